/*
 * Checks conversions between calendar dates, Julian day numbers, decimal hours, clock text, NMEA
 * time and GPS weeks with seconds. The text parsers hand back a status, which the cases here show
 * as 0 for success, 1 for text that cannot be read and -1 for a starred value, along with a
 * fallback value chosen by the caller. The day number conversions come first because the GPS tests
 * build their expected values from them. Tests whose conversions may show a message box run on the
 * kit fixture, where the answer has to be queued before the call.
 */
#include "foundation/time_util.h"

#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// data/julian_days.txt: Julian day numbers from Python's datetime
// (data/julian_days.py).
TEST(JulianDay, MatchesPythonDatetimeBothWays) {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/julian_days.txt");
    int y = 0, m = 0, d = 0, jdn = 0, rows = 0;
    while (in >> y >> m >> d >> jdn) {
        ++rows;
        EXPECT_EQ(jday_from_iyyyymmdd(y, m, d), jdn) << y << "-" << m << "-" << d;
        int yy = 0, mm = 0, dd = 0;
        jday_to_iyyyymmdd(jdn, yy, mm, dd);
        EXPECT_EQ(yy, y);
        EXPECT_EQ(mm, m);
        EXPECT_EQ(dd, d);
    }
    // A missing file, or a row that is not four integers, ends the loop early without failing a
    // comparison, so this count is what catches it.
    EXPECT_GT(rows, 70);
}

TEST(JulianDay, DateTexts) {
    // Each row holds the text, the expected status and the expected day number; -7 is the fallback
    // passed in and must come back whenever the status is not 0. Two-digit years 18, 70 and 00
    // give 2018, 1970 and 2000. Year 6000000 would need about 2.19 billion days, more than the
    // 2147483647 an int can hold.
    const std::tuple<const char*, int, int> mdy[] = {
        {"12/25/2018", 0, 2458478},
        {"12/25/18", 0, 2458478},
        {"1/2/70", 0, 2440589},
        {"12-25/2018", 0, 2458478},
        {"12/2018", 1, -7},
        {"*", -1, -7},
        {"", -1, -7},
        {"/12/2018", 1, -7},
        {"12//2018", 1, -7},
        {"12/25/", 1, -7},
        {"ab/cd/efgh", 1, -7},
        {"1/1/00", 0, 2451545},
        {"  01/01/2000 extra", 0, 2451545},
        // Day numbers past 32 bits are no date; below that the count is exact.
        {"1/1/1500000", 0, 549584810},
        {"1/1/6000000", 1, -7},
        {"1/2147483000/2000", 1, -7},
    };
    for (const auto& [text, status, jdn] : mdy) {
        // No row expects 99, so a status the parser forgets to set fails the comparison.
        int j = 0, s = 99;
        jday_from_smmddyyyy(text, -7, j, s);
        EXPECT_EQ(s, status) << text;
        EXPECT_EQ(j, jdn) << text;
    }
    int j = 0, s = 0;
    jday_from_syyyymmdd("2018-12-25", -7, j, s);
    EXPECT_EQ(j, 2458478);
    // Year-first text takes two-digit years as well: 99 is read as 1999.
    jday_from_syyyymmdd("99-12-31", -7, j, s);
    EXPECT_EQ(j, jday_from_iyyyymmdd(1999, 12, 31));
}

TEST(JulianDay, CacheRemembersTheLastConversion) {
    DateTextCache cache;
    int j = 0, s = 0;
    jday_from_syyyymmdd(cache, "2018-12-25", -7, j, s);
    ASSERT_TRUE(cache.valid);
    cache.jday = 12345;  // a remembered answer is returned without reading the text
    // Trailing blanks do not make it a different text, so the planted 12345 comes back instead of
    // 2458478.
    jday_from_syyyymmdd(cache, "2018-12-25  ", -7, j, s);
    EXPECT_EQ(j, 12345);
    // A different text is converted afresh and replaces the planted value in the cache.
    jday_from_syyyymmdd(cache, "2018-12-26", -7, j, s);
    EXPECT_EQ(j, 2458479);
    // A failed conversion must leave the remembered day alone, or one bad text would spoil the
    // last good answer.
    jday_from_syyyymmdd(cache, "junk", -7, j, s);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(cache.jday, 2458479);
}

TEST(JulianDay, ToText) {
    EXPECT_EQ(jday_to_syyyymmdd(2458478), "2018-12-25");
    EXPECT_EQ(jday_to_smmddyyyy(2451545), "01/01/2000");
    // Day numbers of zero and below have no date text and give the star, which the month-first
    // parser answers with status -1.
    EXPECT_EQ(jday_to_smmddyyyy(0), "*");
    EXPECT_EQ(jday_to_syyyymmdd(-3), "*");
}

class Hours : public testing::KitTest {};

TEST_F(Hours, FromText) {
    double h = 0.0;
    int s = 0;
    // The sign covers the whole value: -(1 + 30/60) is -1.5, not -1 + 0.5.
    dhours_from_shhmmss("-1:30:00", -5.0, h, s);
    EXPECT_EQ(s, 0);
    EXPECT_DOUBLE_EQ(h, -1.5);
    // A number without colons is taken as seconds: 5400 / 3600 = 1.5.
    dhours_from_shhmmss("5400", -5.0, h, s);
    EXPECT_DOUBLE_EQ(h, 1.5);
    // Minutes and seconds above 59 are accepted and added up: 1 + 75/60 + 90/3600 = 2.275.
    dhours_from_shhmmss("1:75:90", -5.0, h, s);
    EXPECT_DOUBLE_EQ(h, 2.275);
    dhours_from_shhmmss("*", -5.0, h, s);
    EXPECT_EQ(s, -1);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(Hours, FromTextFailuresReport) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"12:30", "ERROR: Did not find expected hh:mm:ss.s format in \"12:30\"", ""},
        {"1::30", "ERROR: Did not find expected hh:mm:ss.s format in \"1::30\"", ""},
        {"abc", "ERROR: Did not find expected hh:mm:ss.s format in \"abc\"", "Was also unable to read as seconds."},
        {"1:xx:30", "ERROR reading hh:mm:ss.s value from 1:xx:30\"", ""},
    };
    for (const auto& [text, line1, line2] : cases) {
        ui().answer(kit::AnswerOK);
        // The message lines outlive a case, so the second one is cleared to keep an earlier row's
        // text from passing as this row's.
        MessageLines()[1].clear();
        double h = 0.0;
        int s = 0;
        dhours_from_shhmmss(text, -5.0, h, s);
        EXPECT_EQ(s, 1) << text;
        EXPECT_EQ(h, -5.0);
        EXPECT_EQ(MessageLines()[0], line1);
        // An empty third entry makes no claim about the second line.
        if (*line2) {
            EXPECT_EQ(MessageLines()[1], line2);
        }
        EXPECT_NE(err_text().find(line1), std::string::npos);
    }
}

TEST_F(Hours, ToClockText) {
    EXPECT_EQ(dHours_to_sHHMMSS(1.5, 3), "01:30:00.000");
    EXPECT_EQ(dHours_to_sHHMMSS(1.5, 0), "01:30:00");
    // The hours are zero here, so the minus sign has to be written separately from the hour
    // number.
    EXPECT_EQ(dHours_to_sHHMMSS(-0.25, 1), "-00:15:00.0");
    EXPECT_EQ(dHours_to_sHHMMSS(123.0, 3), "123:00:00.000");
    // Decimal counts outside 0 to 3 are pulled to the nearer limit: 9 acts as 3 and -2 as 0.
    EXPECT_EQ(dHours_to_sHHMMSS(1.5, 9), "01:30:00.000");
    EXPECT_EQ(dHours_to_sHHMMSS(1.5, -2), "01:30:00");
    EXPECT_EQ(dHours_to_sHHMMSS(12.0 + 34.0 / 60 + 56.789 / 3600, 2), "12:34:56.78");
    // Seconds that round up to a whole minute carry into the minutes and hours.
    EXPECT_EQ(dHours_to_sHHMMSS(1.0 - 0.0001 / 3600, 3), "01:00:00.000");
    EXPECT_EQ(dHours_to_sHHMMSS(1.0 - 1e-12, 3), "01:00:00.000");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(Hours, ToClockTextThatOverflowsIsReported) {
    ui().answer(kit::AnswerOK);
    const std::string text = dHours_to_sHHMMSS(1234567890.0, 3);
    // Ten digits do not fit the six-character field of the message, which shows asterisks, while
    // the returned text keeps the full hours and drops the decimals.
    EXPECT_EQ(text, "1234567890:00:00");
    EXPECT_EQ(MessageLines()[0], "dHours_to_sHHMMSS.IOERR = -2");
    EXPECT_EQ(MessageLines()[1], "iHour=******, iMin=     0");
}

TEST(HoursSplit, CarriesJustBelowAWholeHour) {
    int sign = 0, h = 0, m = 0;
    float sec = 0.0f;
    dhours_to_ihhmmss(1.75, sign, h, m, sec);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 45);
    EXPECT_NEAR(sec, 0.0f, 1e-6f);
    dhours_to_ihhmmss(-2.5, sign, h, m, sec);
    EXPECT_EQ(sign, -1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(m, 30);
    // These shortfalls are at most 3.6e-7 seconds, and a float near 60 cannot hold 59.9999996, so
    // without a carry the split would give 2 hours, 59 minutes and 60 seconds.
    for (double below : {1e-12, 1e-11, 1e-10}) {
        dhours_to_ihhmmss(3.0 - below, sign, h, m, sec);
        EXPECT_EQ(h, 3) << below;
        EXPECT_EQ(m, 0) << below;
        EXPECT_GE(sec, 0.0f) << below;
        EXPECT_LT(sec, 0.001f) << below;
    }
    double back = 0.0;
    dhours_from_ihhmmss(-1, 2, 30, 36.0f, back);
    EXPECT_DOUBLE_EQ(back, -2.51);
}

TEST(Nmea, HoursToHhmmss) {
    // The clock digits are packed into one number: 12 * 10000 + 30 * 100 = 123000.
    EXPECT_DOUBLE_EQ(nmea_dhhmmss_from_dhours(12.5), 123000.0);
    EXPECT_NEAR(nmea_dhhmmss_from_dhours(1.0 + 2.0 / 60 + 3.5 / 3600), 10203.5, 1e-6);
    EXPECT_EQ(nmea_shhmmss_from_dhours(12.5), " 123000.00");
    EXPECT_EQ(nmea_shhmmss_from_dhours(1.0 + 2.0 / 60 + 3.25 / 3600), " 010203.25");
}

TEST(Gps, LeapSecondsAndRoundTrips) {
    const int d20150630 = jday_from_iyyyymmdd(2015, 6, 30);
    const int d20170101 = jday_from_iyyyymmdd(2017, 1, 1);
    int week = 0, sec = 0;
    // 2015-06-30 counts 16 leap seconds, 2015-07-01 17, 2017-01-01 18.
    gps_from_utc(d20150630, 12.0, week, sec);
    int week2 = 0, sec2 = 0;
    gps_from_utc(d20150630 + 1, 12.0, week2, sec2);
    // Weeks are flattened to seconds so the difference also holds across a week boundary; one
    // calendar day spans 86401 GPS seconds here.
    EXPECT_EQ((week2 * 604800 + sec2) - (week * 604800 + sec), 86400 + 1);
    gps_from_utc(d20170101, 0.5, week, sec);
    EXPECT_EQ(week * 604800 + sec, (d20170101 - GpsEpochJday) * 86400 + 1800 + 18);
    EXPECT_EQ(week, 1930);  // 2017-01-01 is the first day of GPS week 1930
    for (int jd : {2444300, 2450000, d20150630, d20150630 + 1, d20170101, 2460000}) {
        for (double h : {0.01, 6.5, 23.99}) {
            gps_from_utc(jd, h, week, sec);
            int j = 0;
            double hh = 0.0;
            gps_to_utc(week, sec, j, hh);
            EXPECT_EQ(j, jd);
            // GPS seconds are whole numbers, so the hour may move by up to half a second, while
            // the day must match exactly.
            EXPECT_NEAR(hh, h, 0.5 / 3600);
        }
    }
    int j = 0;
    double h = 0.0;
    gps_to_utc(10, 3600, j, h);  // before 1981-07-01: no leap second
    EXPECT_EQ(j, GpsEpochJday + 70);
    EXPECT_DOUBLE_EQ(h, 1.0);
    // The seconds run past one day: week 1 gives 7 days, 86400 seconds one more, and 5400 seconds
    // are 1.5 hours.
    gps_to_jdaydhour(1, 86400 + 5400, j, h);
    EXPECT_EQ(j, GpsEpochJday + 8);
    EXPECT_DOUBLE_EQ(h, 1.5);
}

}  // namespace
}  // namespace kestrel
