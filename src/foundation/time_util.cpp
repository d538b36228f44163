/*
 * Converts between clock texts, calendar dates held as day numbers, and GPS weeks and seconds. The
 * date readers all end in one parser, which turns year, month and day into a day number with
 * 64-bit arithmetic; the cached variants first compare the text with the last one converted. Texts
 * are written through the Fortran-style formatter. Clock-time failures fill the shared message
 * lines and then pass their count to logerr, so the lines must be set before that call. The two
 * UTC conversions take their offset from the same leap second table.
 */
#include "foundation/time_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {
namespace {

constexpr std::size_t CachedTextWidth = 16;
// gfortran's IOSTAT for a record that overflows its internal text.
constexpr int EndOfRecordError = -2;

// The comparison is strict because a leap second falls at the end of its listed day: 2444786 still
// counts 0, and 2444787 counts 1.
int leap_seconds_before(int jday) {
    return static_cast<int>(
        std::count_if(LeapSecondDays.begin(), LeapSecondDays.end(), [jday](int d) { return d < jday; }));
}

// An asterisk counts as missing, so the "*" that the date writers return for no date reads back as
// status -1.
bool missing(std::string_view s) { return str_blank(s) || s.find('*') != std::string_view::npos; }

enum class DateOrder { MonthDayYear, YearMonthDay };

// The day number in 64 bits, which no 32-bit year, month or day overflows.
std::int64_t jday64(std::int64_t year, std::int64_t month, std::int64_t day) {
    // a is -1 for January and February and 0 for the other months, which moves those two to the
    // end of the previous year, so that the leap day comes last. This relies on division
    // truncating toward zero.
    const std::int64_t a = (month - 14) / 12;
    return (1461 * (year + 4800 + a)) / 4 + (367 * (month - 2 - 12 * a)) / 12 - (3 * ((year + 4900 + a) / 100)) / 4 +
           day - 32075;
}

void read_date(DateOrder order, std::string_view text, int def, int& jday, int& status) {
    status = 1;
    jday = def;
    if (missing(text)) {
        status = -1;
        return;
    }
    const std::string_view t = str_rtrim(text);
    const std::size_t i1 = t.find_first_of("/-");
    const std::size_t i2 = t.find_last_of("/-");
    // With a single separator i1 equals i2, so the last test refuses that as well as an empty
    // middle field.
    if (i1 == std::string_view::npos || i1 == 0 || i2 + 1 >= t.size() || i2 <= i1 + 1) return;
    // At most four characters before the first separator are read; text further left is ignored.
    const std::size_t f1 = i1 >= 4 ? i1 - 4 : 0;
    std::int32_t a = 0, b = 0, c = 0;
    if (!list_read_i4(t.substr(f1, i1 - f1), a) || !list_read_i4(t.substr(i1 + 1, i2 - i1 - 1), b) ||
        !list_read_i4(t.substr(i2 + 1), c))
        return;
    int year = order == DateOrder::MonthDayYear ? c : a;
    const int month = order == DateOrder::MonthDayYear ? a : b;
    const int day = order == DateOrder::MonthDayYear ? b : c;
    // The order matters: 69 becomes 2069 and passes the next test unchanged, while 70 reaches it
    // and becomes 1970.
    if (year < 70) year += 2000;
    if (year < 100) year += 1900;
    // A date whose day number does not fit 32 bits is no date.
    const std::int64_t j = jday64(year, month, day);
    if (j < std::numeric_limits<std::int32_t>::min() || j > std::numeric_limits<std::int32_t>::max()) return;
    jday = static_cast<int>(j);
    status = 0;
}

// Only successful readings are remembered; a failure leaves the earlier entry in place. The cache
// does not record the order, so it must stay with one reader: 01/02/03 is 2003-01-02 in one order
// and 2001-02-03 in the other.
void read_date_cached(DateOrder order, DateTextCache& cache, std::string_view text, int def, int& jday, int& status) {
    const std::string_view t = str_rtrim(text);
    if (cache.valid && t == cache.text) {
        jday = cache.jday;
        status = 0;
        return;
    }
    read_date(order, text, def, jday, status);
    if (status == 0) {
        // Only a text that fits the remembered width can equal it later.
        cache.valid = t.size() <= CachedTextWidth;
        cache.text = std::string(t);
        cache.jday = jday;
    }
}

std::string quoted_cut(std::string_view text, std::size_t n) {
    return "\"" + std::string(str_rtrim(text).substr(0, n)) + "\"";
}

}  // namespace

void jday_from_smmddyyyy(std::string_view text, int def, int& jday, int& status) {
    read_date(DateOrder::MonthDayYear, text, def, jday, status);
}

void jday_from_syyyymmdd(std::string_view text, int def, int& jday, int& status) {
    read_date(DateOrder::YearMonthDay, text, def, jday, status);
}

void jday_from_smmddyyyy(DateTextCache& cache, std::string_view text, int def, int& jday, int& status) {
    read_date_cached(DateOrder::MonthDayYear, cache, text, def, jday, status);
}

void jday_from_syyyymmdd(DateTextCache& cache, std::string_view text, int def, int& jday, int& status) {
    read_date_cached(DateOrder::YearMonthDay, cache, text, def, jday, status);
}

int jday_from_iyyyymmdd(int year, int month, int day) { return static_cast<int>(jday64(year, month, day)); }

void jday_to_iyyyymmdd(int jday, int& year, int& month, int& day) {
    int l = jday + 68569;
    // n counts centuries, i years within them and j months starting from March. For 2451545 they
    // are 68, 99 and 11; j / 11 is then 1, which carries January into the next year and gives
    // 2000-01-01.
    const int n = (4 * l) / 146097;
    l = l - (146097 * n + 3) / 4;
    const int i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    const int j = (80 * l) / 2447;
    day = l - (2447 * j) / 80;
    l = j / 11;
    month = j + 2 - 12 * l;
    year = 100 * (n - 49) + i + l;
}

std::string jday_to_syyyymmdd(int jday) {
    if (jday < 1) return "*";
    int y = 0, m = 0, d = 0;
    jday_to_iyyyymmdd(jday, y, m, d);
    return fortran_write("(I0,2(A,I2.2))", {y, "-", m, "-", d}).value_or("*");
}

std::string jday_to_smmddyyyy(int jday) {
    if (jday < 1) return "*";
    int y = 0, m = 0, d = 0;
    jday_to_iyyyymmdd(jday, y, m, d);
    return fortran_write("(2(I2.2,A),I0)", {m, "/", d, "/", y}).value_or("*");
}

void dhours_from_shhmmss(std::string_view text, double def, double& hours, int& status) {
    status = 0;
    hours = def;
    if (missing(text)) {
        status = -1;
        return;
    }
    const std::string_view t = str_rtrim(text);
    const std::string not_found = "ERROR: Did not find expected hh:mm:ss.s format in " + quoted_cut(t, 77);
    const std::size_t i1 = t.find(':'), i2 = t.rfind(':');
    if (i1 == std::string_view::npos) {
        double seconds = 0.0;
        if (list_read_r8(t, seconds)) {
            hours = seconds / 3600.0;
            return;
        }
        status = 1;
        MessageLines()[0] = not_found;
        MessageLines()[1] = "Was also unable to read as seconds.";
        logerr(2, MessageLines());
        return;
    }
    // Both colons are required and no field may be empty, so 12:30 is refused.
    if (i1 == 0 || i2 + 1 >= t.size() || i2 <= i1 + 1) {
        status = 1;
        MessageLines()[0] = not_found;
        logerr(1, MessageLines());
        return;
    }
    const std::string_view hours_field = t.substr(0, i1);
    // The sign is taken from the text because -00 reads as the integer 0: -00:30:00 must give
    // -0.5.
    const bool negative = hours_field.find('-') != std::string_view::npos;
    std::int32_t h = 0, m = 0;
    double s = 0.0;
    if (list_read_i4(hours_field, h) && list_read_i4(t.substr(i1 + 1, i2 - i1 - 1), m) &&
        list_read_r8(t.substr(i2 + 1), s)) {
        const double v = std::abs(h) + (m + s / 60.0) / 60.0;
        hours = negative ? -v : v;
        return;
    }
    status = 1;
    MessageLines()[0] = "ERROR reading hh:mm:ss.s value from " + std::string(t.substr(0, 92)) + "\"";
    logerr(1, MessageLines());
}

void dhours_from_ihhmmss(int sign, int ihours, int minutes, float seconds, double& hours) {
    hours = sign * (ihours + (minutes + static_cast<double>(seconds) / 60.0) / 60.0);
}

void dhours_to_ihhmmss(double hours, int& sign, int& ihours, int& minutes, float& seconds) {
    constexpr double e = 1.6666667E-8;  // one microsecond, in minutes
    sign = hours < 0 ? -1 : 1;
    const double a = std::fabs(hours);
    double whole = std::floor(a);
    const double t = 60.0 * (a - whole);
    // If t is within e of 60, fmod wraps to nearly zero and subtracting e makes it negative, so m
    // becomes -1 and marks the next hour. Elsewhere e cancels out and m is the whole minutes of t.
    double m = std::floor(std::fmod(t + e, 60.0) - e);
    double s = 60.0 * (t - m);
    if (m < 0) {
        // Within a microsecond of the next hour: that hour, nothing over.
        whole += 1.0;
        m = 0.0;
        s = 0.0;
    }
    ihours = static_cast<int>(whole);
    minutes = static_cast<int>(m);
    seconds = static_cast<float>(s);
}

std::string dHours_to_sHHMMSS(double hours, int decimals) {
    int sign = 1, h = 0, m = 0;
    float seconds = 0.0f;
    dhours_to_ihhmmss(hours, sign, h, m, seconds);
    // Rounding to milliseconds can give 60 full seconds, hence the carries below. For 1.99999999
    // hours the split is 1 h, 59 min and 59.99996 s; that rounds to 60000 ms and ends as
    // 02:00:00.000.
    const long ms = std::lround(seconds * 1000.0f);
    const long msec = ms % 1000;
    long sec = (ms - msec) / 1000;
    if (sec >= 60) {
        sec -= 60;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++h;
    }
    const char* format = h < 100 ? "(3(I2.2,A),I3.3)" : "(I0,A,2(I2.2,A),I3.3)";
    std::string work = fortran_write(format, {h, ":", m, ":", sec, ".", msec}).value_or("");
    if (work.size() > WriterWidth) {
        // The record overflows the work text: report, and keep what fitted.
        work.resize(WriterWidth);
        MessageLines()[0] = "dHours_to_sHHMMSS.IOERR = " + std::to_string(EndOfRecordError);
        MessageLines()[1] =
            "iHour=" + fortran_format("(I6)", std::int64_t{h}) + ", iMin=" + fortran_format("(I6)", std::int64_t{m});
        MessageLines()[2] = "iSec=" + fortran_format("(I6)", std::int64_t{sec}) +
                            ", MSec=" + fortran_format("(I6)", std::int64_t{msec});
        logerr(3, MessageLines());
    }
    if (hours < 0) work.insert(0, "-");
    int k = std::clamp(decimals, 0, 3);
    // With no decimals the point must go too, so four characters are dropped instead of three:
    // 01:02:03.456 becomes 01:02:03.
    if (k == 0) k = -1;
    const std::size_t n = str_rtrim(work).size();
    const std::size_t drop = static_cast<std::size_t>(3 - k);
    return work.substr(0, n > drop ? n - drop : 0);
}

double nmea_dhhmmss_from_dhours(double hours) {
    return 10000.0 * std::trunc(hours) + 100.0 * std::trunc(std::fmod(60.0 * hours, 60.0)) +
           std::fmod(3600.0 * hours, 60.0);
}

std::string nmea_shhmmss_from_dhours(double hours) {
    const double v = nmea_dhhmmss_from_dhours(hours);
    const double whole = std::trunc(v);
    // I7.6 keeps one column for the sign, and F0.2 writes a fraction such as 0.25 without its
    // leading zero, so the two texts join into one number.
    return fortran_format("(I7.6)", static_cast<std::int64_t>(whole)) + fortran_format("(F0.2)", std::fabs(v - whole));
}

void gps_to_jdaydhour(int week, int seconds, int& jday, double& hours) {
    const int days = seconds / 86400;
    jday = 7 * week + GpsEpochJday + days;
    hours = (seconds - 86400 * days) / 3600.0;
}

void gps_to_utc(int week, int seconds, int& jday, double& hours) {
    const int j0 = 7 * week + GpsEpochJday + seconds / 86400;
    const int s = seconds - leap_seconds_before(j0);
    const int days = s / 86400;
    jday = 7 * week + GpsEpochJday + days;
    hours = (s - 86400 * days) / 3600.0;
}

void gps_from_utc(int jday, double hours, int& week, int& seconds) {
    const int leap = leap_seconds_before(jday);
    int d = jday - GpsEpochJday;
    double h = hours + leap / 3600.0;
    // Adding the leap seconds can pass midnight: 23:59:50 with 18 of them becomes second 8 of the
    // next day.
    if (h > 24.0) {
        d += 1;
        h -= 24.0;
    }
    week = d / 7;
    d -= 7 * week;
    seconds = 86400 * d + static_cast<int>(std::lround(3600.0 * h));
}

}  // namespace kestrel
