// Reading station files: layouts, labels and aliases, rejected rows, sorting,
// lines, duplicates, keywords and the completion of orientations.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "test_stn_fixture.h"

namespace kestrel {
namespace {

using testing::StnTest;

class StnRead : public StnTest {};

// A box's text with its lines separated by newlines.
std::string box_text(const kit::ShownBox& box) {
    std::string t = box.text;
    std::replace(t.begin(), t.end(), '\r', '\n');
    return t;
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Without labels the columns are station, easting, northing and elevation, separated by blanks,
// commas or tabs, and a line starting with "!" is skipped. The line number comes from the
// argument, here 10.
TEST_F(StnRead, FileWithoutLabelsIsReadAsFourColumnsOnTheGivenLine) {
    ASSERT_EQ(read("! four plain columns\n"
                   "100 500000 4000000 812.5\n"
                   "  101,500050,4000000,813\n"
                   "\t102 500100 4000000 814\n",
                   10.0),
              0);
    ASSERT_EQ(stn.nStn, 3);
    ASSERT_EQ(stn.nStnLine, 1);
    EXPECT_EQ(stn.dStnLine[0], 10.0);
    EXPECT_EQ(stn.iStnRefS, 0);
    EXPECT_EQ(stn.iStnRefX, 500000);
    EXPECT_EQ(stn.iStnRefY, 4000000);
    EXPECT_EQ(stn.iStnRefL, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(S(i), 100.0 + i);
        EXPECT_DOUBLE_EQ(X(i), 500000.0 + 50.0 * i);
        EXPECT_DOUBLE_EQ(L(i), 10.0);
        EXPECT_EQ(stn.fStnDpth[i], 0.0f);
    }
    EXPECT_FLOAT_EQ(stn.fStnZ[0], 812.5f);
    EXPECT_EQ(stn.iColLine, ColAbsent);
    EXPECT_EQ(stn.iColHeading, ColAbsent);
    EXPECT_EQ(stn.iColName, ColAbsent);
    EXPECT_TRUE(log_has("Counting station location data in"));
    EXPECT_TRUE(log_has("Reading station location data."));
}

TEST_F(StnRead, LabelsAndTheirAliasesPlaceTheColumns) {
    // The labels are out of the plain order and mix aliases and letter case. All values in the row
    // differ, so two swapped columns cannot go unnoticed.
    ASSERT_EQ(read("Stn XAzm YAzm Pitch Roll Easting Northing Elevation Line Depth Stn.Name EX.AZ HY.AZ\n"
                   "7 45 315 2 0 600000 5000000 100 20 3.5 A7 40 130\n"),
              0);
    ASSERT_EQ(stn.nStn, 1);
    EXPECT_DOUBLE_EQ(S(0), 7.0);
    EXPECT_DOUBLE_EQ(X(0), 600000.0);
    EXPECT_DOUBLE_EQ(Y(0), 5000000.0);
    EXPECT_DOUBLE_EQ(L(0), 20.0);
    EXPECT_EQ(stn.fStnZ[0], 100.0f);
    EXPECT_EQ(stn.fStnXAzm[0], 45.0f);
    EXPECT_EQ(stn.fStnYAzm[0], 315.0f);
    EXPECT_EQ(stn.fStnPtch[0], 2.0f);
    EXPECT_EQ(stn.fStnRoll[0], 0.0f);
    // Depth is stored with its sign turned, 3.5 in the file becoming -3.5 in the table.
    EXPECT_EQ(stn.fStnDpth[0], -3.5f);
    EXPECT_EQ(stn.rDepth.max, 3.5f);  // the range holds the depth as read
    EXPECT_EQ(stn.sStnName[0], "A7");
    EXPECT_EQ(stn.fStnExAzm[0], 40.0f);
    EXPECT_EQ(stn.fStnEyAzm[0], -50.0f);  // Ex - 90 with z up, not reduced
    EXPECT_EQ(stn.fStnHxAzm[0], 45.0f);   // the heading
    EXPECT_EQ(stn.fStnHyAzm[0], 130.0f);
    for (int flag : {stn.iColHeading, stn.iColYAzm, stn.iColPitch, stn.iColRoll, stn.iColLine, stn.iColDepth,
                     stn.iColName, stn.iColExAzm, stn.iColHyAzm})
        EXPECT_EQ(flag, ColInFile);
    // An absent flag does not mean an empty table. The Ey and Hx azimuths were filled in above
    // from Ex and the heading, yet their flags still say that the file had no such column.
    EXPECT_EQ(stn.iColEyAzm, ColAbsent);
    EXPECT_EQ(stn.iColHxAzm, ColAbsent);
    EXPECT_TRUE(log_has("Have found correct column labels, now reading numerical data."));
}

TEST_F(StnRead, DefaultOrientationFillsAbsentColumns) {
    // Heading -30 becomes 330; roll 180 (z down) puts y 90 degrees clockwise of x.
    ASSERT_EQ(read("1 0 0 5\n", 3.0, {-30.0f, 4.0f, 180.0f}), 0);
    EXPECT_EQ(stn.fStnXAzm[0], 330.0f);
    // 330 + 90 = 420, brought back into one turn as 60. The Ey azimuth below is the same sum but
    // stays at 420, so code that compares the two must reduce it first.
    EXPECT_EQ(stn.fStnYAzm[0], 60.0f);
    EXPECT_EQ(stn.fStnPtch[0], 4.0f);
    EXPECT_EQ(stn.fStnRoll[0], 180.0f);
    EXPECT_EQ(stn.fStnExAzm[0], 330.0f);
    EXPECT_EQ(stn.fStnEyAzm[0], 420.0f);
}

// The y azimuth is worked out from the heading, so a missing heading has to make it missing as
// well; plain arithmetic on the missing value would yield a number that looks real.
TEST_F(StnRead, MissingDefaultHeadingStaysMissing) {
    ASSERT_EQ(read("1 0 0 5\n", 3.0, {MissingValue, 0.0f, 0.0f}), 0);
    EXPECT_FALSE(is_present(stn.fStnXAzm[0]));
    EXPECT_FALSE(is_present(stn.fStnYAzm[0]));
}

TEST_F(StnRead, IncompleteLabelLineIgnoresRowsUntilACompleteOne) {
    // The first label line lacks a northing, so the row for station 100 has no usable layout and
    // is skipped, not read as plain columns. The next complete label line starts the reading
    // again.
    ASSERT_EQ(read("Station East Elev\n"
                   "100 1 2 3\n"
                   "Station East North Elev\n"
                   "101 500000 4000000 10\n"),
              0);
    ASSERT_EQ(stn.nStn, 1);
    EXPECT_DOUBLE_EQ(S(0), 101.0);
    EXPECT_TRUE(err_has("ERROR: Missing station, easting, northing or elevation data on record 1"));
    EXPECT_TRUE(ui().boxes().empty());  // quiet
}

TEST_F(StnRead, IncompleteLabelLineShowsTheErrorWhenInteractive) {
    // The 0 passed last to read() turns quiet mode off, so the error also comes up in a box and
    // needs an answer queued beforehand. The box adds the offending label line to the message.
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("Station North Elev\n"
                   "Station East North Elev\n"
                   "101 500000 4000000 10\n",
                   10.0, {0.0f, 0.0f, 0.0f}, 0),
              0);
    ASSERT_EQ(ui().boxes().size(), 1u);  // once, though both passes meet it
    EXPECT_EQ(box_text(ui().boxes()[0]),
              "ERROR: Missing station, easting, northing or elevation data on record 1\nStation North Elev");
}

TEST_F(StnRead, RowsWithAMissingFieldAreDropped) {
    // Four ways to miss a field: a "*", nothing between two commas, a row that ends early, and a
    // "*" in an optional column once a label has announced it. Each costs the whole row but counts
    // as no error, so neither a box nor the error file mentions it.
    ASSERT_EQ(read("100 * 4000000 5\n"
                   "101 500000 4000000 5\n"
                   "102,,4000000,5\n"
                   "103 500000 4000000\n"
                   "Station East North Elev Heading\n"
                   "104 500000 4000000 5 *\n"
                   "105 500000 4000100 5 10\n"),
              0);
    ASSERT_EQ(stn.nStn, 2);
    EXPECT_DOUBLE_EQ(S(0), 101.0);
    EXPECT_DOUBLE_EQ(S(1), 105.0);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_EQ(err_text(), "");
}

// The file is counted, then read: its error is given once, not per pass.
TEST_F(StnRead, UnreadableFieldIsReportedOnceThoughTheFileIsReadTwice) {
    // Unlike a missing field, an unreadable one raises a box even in quiet mode, so an answer has
    // to be waiting.
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("100 5000x0 4000000 5\n"
                   "101 500000 4000000 5\n"),
              0);
    EXPECT_EQ(stn.nStn, 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    // The opening 20 characters of the box serve as the search text, which ties the error file to
    // the box without fixing the wording here.
    EXPECT_EQ(count_of(err_text(), box_text(ui().boxes()[0]).substr(0, 20)), 1);
}

// The limit applies to the size of the value, so -3E12 is rejected like 2.0E12, and the message
// prints it with its sign. Both rows reach the error file, but only the first raises a box, which
// is why one answer is enough.
TEST_F(StnRead, HugeValuesAreDroppedAndReportedOnceInThePassThatCounts) {
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("100 2.0E12 4000000 5\n"
                   "101 500000 -3E12 5\n"
                   "102 500000 4000000 6\n"),
              0);
    ASSERT_EQ(stn.nStn, 1);
    EXPECT_DOUBLE_EQ(S(0), 102.0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(box_text(ui().boxes()[0]), "ERROR: |Easting|=| 0.20000E+13| > 1.0E12 on test.stn line 1");
    const std::string err = err_text();
    EXPECT_EQ(count_of(err, "ERROR: |Easting|=| 0.20000E+13| > 1.0E12 on test.stn line 1"), 1);
    EXPECT_EQ(count_of(err, "ERROR: |Northing|=|-0.30000E+13| > 1.0E12 on test.stn line 2"), 1);
}

// A line number too large for the line's reference value is a clear error
// and its row is dropped, not an overflow.
TEST_F(StnRead, AHugeLineNumberIsReportedAndDropped) {
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("Station, Easting, Northing, Elevation, Line\n"
                   "100, 500000, 4000000, 5, 1e30\n"
                   "101, 500050, 4000000, 5, 10\n"),
              0);
    ASSERT_EQ(stn.nStn, 1);
    EXPECT_DOUBLE_EQ(S(0), 101.0);
    EXPECT_DOUBLE_EQ(L(0), 10.0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(box_text(ui().boxes()[0]), "ERROR: |Line|=| 0.10000E+31| > 1.0E12 on test.stn line 2");
}

TEST_F(StnRead, HugeElevationReportAddsTheDropLine) {
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("100 0 0 5E12\n101 0 0 5\n"), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(box_text(ui().boxes()[0]),
              "ERROR: |Elevation|=| 0.50000E+13| > 1.0E12 on test.stn line 1\nSpurious data will be fDRopped.");
}

TEST_F(StnRead, AllRowsRejectedFailsWithTheNoValidLineError) {
    // The only row lacks its easting, so nothing is left to read. The call returns 1 with both
    // counts at zero, and the message names the line number passed in, 10.
    EXPECT_EQ(read("Station East North Elev\n100 * 1 2\n", 10.0), 1);
    EXPECT_EQ(stn.nStn, 0);
    EXPECT_EQ(stn.nStnLine, 0);
    EXPECT_TRUE(err_has("ERROR: No valid line 10.000 data recovered from test.stn"));
    EXPECT_TRUE(
        err_has("Expecting space or comma separated columns of station,easting,northing,elevation for line "
                "10.000"));
    EXPECT_TRUE(err_has("(and optional heading, pitch, roll, depth, line columns)."));
}

TEST_F(StnRead, LinesInAnyOrderComeOutSortedWithTheirOwnFields) {
    ASSERT_EQ(read("Station East North Elev Line Stn.Name\n"
                   "5 1000 2000 30 200 E\n"
                   "3 1000 1000 10 100 C\n"
                   "1 0 1000 11 200 A\n"
                   "2 500 1000 12 100 B\n"),
              0);
    ASSERT_EQ(stn.nStnLine, 2);
    EXPECT_EQ(stn.dStnLine[0], 100.0);
    EXPECT_EQ(stn.dStnLine[1], 200.0);
    EXPECT_EQ(stn.iStnBeg[0], 0);
    EXPECT_EQ(stn.iStnEnd[0], 1);
    EXPECT_EQ(stn.iStnBeg[1], 2);
    EXPECT_EQ(stn.iStnEnd[1], 3);
    // Easting, elevation and name have to move with their station; a table left out of the sort
    // would show up here against the wrong row.
    const struct {
        double s;
        double x;
        float z;
        const char* name;
    } expected[] = {{2, 500, 12, "B"}, {3, 1000, 10, "C"}, {1, 0, 11, "A"}, {5, 1000, 30, "E"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(S(i), expected[i].s) << i;
        EXPECT_DOUBLE_EQ(X(i), expected[i].x) << i;
        EXPECT_EQ(stn.fStnZ[i], expected[i].z) << i;
        EXPECT_EQ(stn.sStnName[i], expected[i].name) << i;
    }
}

TEST_F(StnRead, DuplicatePointsAreDroppedWithAtMostTwoWarnings) {
    // One answer for each of the two warnings allowed. The third close pair, 105 and 106, is
    // dropped without a box, and so is the second row of station 100.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("100 500000 4000000 5\n"
                   "100 500010 4000000 6\n"  // same station number: the first row stays
                   "101 500050 4000000 5\n"
                   "102 500050.001 4000000 5\n"  // 1 mm from 101
                   "103 500100 4000000 5\n"
                   "104 500100 4000000.005 5\n"  // 5 mm from 103
                   "105 500150 4000000 5\n"
                   "106 500150 4000000 5\n",  // a third warning is not shown
                   10.0, {0.0f, 0.0f, 0.0f}, 0),
              0);
    // Dropping duplicates does not lower nStn. The rows that remain are found through the begin
    // and end indices of each line, so a loop over a line must use those and not the total.
    EXPECT_EQ(stn.nStn, 8);  // rows accepted
    ASSERT_EQ(stn.nStnLine, 1);
    ASSERT_EQ(stn.iStnEnd[0] - stn.iStnBeg[0] + 1, 4);
    // The formula gives 100, 101, 103 and 105: from each close pair the lower station number
    // stays.
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(S(i), 100.0 + 2 * i - (i > 0 ? 1 : 0)) << i;
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(box_text(ui().boxes()[0]),
              "WARNING: Line 10.0, Near zero station separation between\n"
              "Stn     102.00 at  500050.00 E, 4000000.00 N and\n"
              "Stn     101.00 at  500050.00 E, 4000000.00 N, will fDRop this data.");
    EXPECT_EQ(count_of(log_text(), "fDRopping (stn,x,y,z) data due to near 0 stn separation."), 2);
}

// Every station listed twice, the second rows in another order: whatever
// the sort does, the row earlier in the file stays, and the error file names
// the station and both lines where the coordinates differ.
TEST_F(StnRead, OfTwoRowsOfAStationTheFirstInTheFileStays) {
    std::string text = "Station East North Elev\n";
    const int n = 9;
    for (int k = 0; k < n; ++k)  // lines 2 .. 10: the rows that stay
        text +=
            std::to_string(100 + k) + " " + std::to_string(500000 + 50 * k) + " 4000000 " + std::to_string(k) + "\n";
    for (int k = n - 1; k >= 0; --k)  // lines 11 .. 19, 1 m north, but station 104's, which agrees
        text += std::to_string(100 + k) + " " + std::to_string(500000 + 50 * k) + (k == 4 ? " 4000000 " : " 4000001 ") +
                std::to_string(k) + "\n";
    ASSERT_EQ(read(text), 0);
    ASSERT_EQ(stn.iStnEnd[0] - stn.iStnBeg[0] + 1, n);
    for (int k = 0; k < n; ++k) {
        EXPECT_DOUBLE_EQ(S(k), 100.0 + k);
        EXPECT_DOUBLE_EQ(Y(k), 4000000.0) << "station " << 100 + k;
        EXPECT_EQ(stn.fStnZ[k], static_cast<float>(k));
    }
    EXPECT_TRUE(
        err_has("WARNING: Line 10.0, station     100.00 is listed twice with different coordinates:\n"
                " the row of line 2 is kept, that of line 19 dropped."))
        << err_text();
    EXPECT_TRUE(err_has("station     108.00 is listed twice"));
    EXPECT_FALSE(err_has("station     104.00"));  // the rows agree: silent
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(StnRead, SurveyKeywords) {
    // Keywords match in any letter case and with blanks around the equals sign, while the value
    // keeps its own case. Each record field holds the file line that set the value, and zone -75
    // is limited to -60.
    ASSERT_EQ(read("$Survey.Datum=nad83\n"
                   "$survey.proj = TM\n"
                   "$SURVEY.UTMZONE=-75\n"
                   "100 1 2 3\n"),
              0);
    EXPECT_EQ(stn.sDatum, "nad83");
    EXPECT_EQ(stn.iDatumRec, 1);
    EXPECT_EQ(stn.sProj, "TM");
    EXPECT_EQ(stn.iProjRec, 2);
    EXPECT_EQ(stn.iUTMZone, -60);
    EXPECT_EQ(stn.iZoneRec, 3);

    // Zone 0 is raised to 1. An empty value, or a keyword without an equals sign, leaves the
    // default with record 0. As the first read had set the datum and projection, this also shows
    // that a new read starts from the defaults.
    ASSERT_EQ(read("$Survey.UTMZone=0\n$Survey.Datum=\n$Survey.Proj\n100 1 2 3\n"), 0);
    EXPECT_EQ(stn.iUTMZone, 1);
    EXPECT_EQ(stn.sDatum, "WGS84");
    EXPECT_EQ(stn.iDatumRec, 0);
    EXPECT_EQ(stn.sProj, "UTM");
    EXPECT_EQ(stn.iProjRec, 0);
}

TEST_F(StnRead, KeywordAloneSetsNothingElse) {
    StationFile s;
    // Only the text before the equals sign can be a keyword. A keyword's name standing as the
    // value, with another name or nothing before it, changes no field, and the call still returns
    // 0.
    EXPECT_EQ(stn_keyword(s, 4, "$Job.Name=Survey.Datum"), 0);
    EXPECT_EQ(s.sDatum, "WGS84");
    EXPECT_EQ(stn_keyword(s, 5, "=Survey.Datum"), 0);
    EXPECT_EQ(s.iDatumRec, 0);
}

TEST_F(StnRead, StraightLineHeadingsFollowTheTrend) {
    std::string text;
    // Eleven points 50 m apart along azimuth 60, so the line is 10 * 50 = 500 m long. The default
    // heading of 33 passed below is there to be replaced by the trend.
    for (int k = 0; k <= 10; ++k)
        text += std::to_string(100 + k) + " " + std::to_string(500000.0 + 50.0 * k * std::sin(60.0 * DegToRad)) + " " +
                std::to_string(4000000.0 + 50.0 * k * std::cos(60.0 * DegToRad)) + " 5\n";
    ASSERT_EQ(read(text, 10.0, {33.0f, 0.0f, 0.0f}), 0);
    const LineStatRecord& ls = stn.hLineStat[0];
    // A trend has no direction of its own: 60 and 240 describe the same line, and the remainder by
    // 180 accepts either.
    EXPECT_NEAR(std::fmod(ls.fAzimuth, 180.0f), 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(ls.fStnInc, 1.0f);
    EXPECT_NEAR(ls.fLenPerStn, 50.0f, 1.0e-3f);
    EXPECT_NEAR(ls.fLenPerStnDev, 0.0f, 1.0e-3f);
    EXPECT_NEAR(ls.fAcrossDev, 0.0f, 1.0e-2f);
    EXPECT_EQ(ls.iQuality, 1);
    EXPECT_NEAR(ls.fAlongMax - ls.fAlongMin, 500.0f, 0.05f);
    EXPECT_EQ(ls.fStnMin, 100.0f);
    EXPECT_EQ(ls.fStnMax, 110.0f);
    for (int i = 0; i < stn.nStn; ++i) EXPECT_EQ(stn.fStnXAzm[i], ls.fAzimuth);
    // Headings taken from the trend do not change the flag, which still says that the file gave
    // none.
    EXPECT_EQ(stn.iColHeading, ColAbsent);
}

TEST_F(StnRead, IrregularLinesKeepTheDefaultHeading) {
    // Spacing of 10, 90 and 10 metres per station: a line of points.
    ASSERT_EQ(read("1 0 0 5\n2 10 0 5\n3 100 0 5\n4 110 0 5\n", 10.0, {33.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(stn.hLineStat[0].iQuality, 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stn.fStnXAzm[i], 33.0f);
}

TEST_F(StnRead, ZigzagLineIsAMeander) {
    std::string text;
    // Stations step 50 m east and swing between 20 m south and 20 m north. Each step is equally
    // long, about 64 m, so the spacing is regular and only the scatter across the line marks it,
    // giving quality 2 and not 3.
    for (int k = 0; k <= 10; ++k)
        text += std::to_string(k) + " " + std::to_string(50 * k) + " " + (k % 2 ? "20" : "-20") + " 5\n";
    ASSERT_EQ(read(text), 0);
    EXPECT_GT(stn.hLineStat[0].fNSR, 10.0f);
    EXPECT_EQ(stn.hLineStat[0].iQuality, 2);
}

TEST_F(StnRead, YAzimuthGivesTheRollAndRollGivesTheYAzimuth) {
    ASSERT_EQ(read("Station East North Elev Heading YAzimuth\n"
                   "1 0 0 5 0 270\n"
                   "2 10 0 5 0 90\n"),
              0);
    EXPECT_EQ(stn.fStnRoll[0], 0.0f);  // y 90 degrees anticlockwise of x: z up
    EXPECT_EQ(stn.fStnRoll[1], 180.0f);
    EXPECT_EQ(stn.iColRoll, ColDerived);

    ASSERT_EQ(read("Station East North Elev Heading Roll\n"
                   "1 0 0 5 10 180\n"
                   "2 10 0 5 10 0\n"),
              0);
    // Roll 180 puts y clockwise of x, 10 + 90 = 100; roll 0 puts it the other way, 10 - 90 = -80,
    // stored as 280. ColDerived tells such a computed column from one read from the file.
    EXPECT_EQ(stn.fStnYAzm[0], 100.0f);
    EXPECT_EQ(stn.fStnYAzm[1], 280.0f);
    EXPECT_EQ(stn.iColYAzm, ColDerived);
    EXPECT_EQ(stn.iColRoll, ColInFile);
}

// One point has no trend or spacing, so the record keeps its starting values: azimuth 90 and
// length 1 are placeholders here, not measurements. The missing origin is what gives this away.
TEST_F(StnRead, SingleStationKeepsTheInitialLineRecord) {
    ASSERT_EQ(read("5 100 200 3\n"), 0);
    ASSERT_EQ(stn.nStnLine, 1);
    const LineStatRecord& ls = stn.hLineStat[0];
    EXPECT_EQ(ls.fAzimuth, 90.0f);
    EXPECT_EQ(ls.iQuality, 1);
    EXPECT_FALSE(is_present(ls.fOriginX));
    EXPECT_EQ(ls.fLenPerStn, 1.0f);
}

// Both passes read the rows before the first label line in the plain
// four-column layout, whatever the label lines after them say.
TEST_F(StnRead, EachPassStartsFromThePlainLayout) {
    // If the second pass kept the layout in which the first one ended, the first row would be read
    // as elevation 100, northing 500000, easting 4000000 and station 5.
    ASSERT_EQ(read("100 500000 4000000 5\n"
                   "Elev North East Station\n"
                   "6 4000000 500050 101\n"),
              0);
    ASSERT_EQ(stn.nStn, 2);
    EXPECT_DOUBLE_EQ(S(0), 100.0);
    EXPECT_DOUBLE_EQ(X(0), 500000.0);
    EXPECT_DOUBLE_EQ(S(1), 101.0);
    EXPECT_DOUBLE_EQ(X(1), 500050.0);
    EXPECT_EQ(stn.fStnZ[1], 6.0f);

    // Here the last label line has no elevation. Carried over into the second pass, it would make
    // the reader ignore the two good rows that the first pass had counted.
    ASSERT_EQ(read("100 500000 4000000 5\n"
                   "101 500050 4000000 6\n"
                   "Station East North\n"
                   "102 1 2\n"),
              0);
    EXPECT_EQ(stn.nStn, 2);
}

TEST_F(StnRead, CoordinatesBeyondThirtyTwoBitsKeepTheirPrecision) {
    // Both references exceed 2147483647, the largest signed 32-bit value, so they need a wider
    // integer. A float alone could not hold 3000000000.25 to the millimetre.
    ASSERT_EQ(read("100 3000000000.25 90000000000 5\n101 3000000010.5 90000000020 5\n"), 0);
    EXPECT_EQ(stn.iStnRefX, 3000000000);
    EXPECT_EQ(stn.iStnRefY, 90000000000);
    EXPECT_NEAR(X(0), 3000000000.25, 1.0e-3);
    EXPECT_NEAR(X(1), 3000000010.5, 1.0e-3);
    EXPECT_NEAR(Y(1), 90000000020.0, 1.0e-3);
}

TEST_F(StnRead, ReferencesAreMeansRoundedToTenThousand) {
    ASSERT_EQ(read("Station East North Elev Line\n"
                   "-14000 -15000 25000 1 35000\n"
                   "-16000 -15000 25000 1 35000\n"),
              0);
    EXPECT_EQ(stn.iStnRefS, -20000);  // -1.5 rounds away from zero
    EXPECT_EQ(stn.iStnRefX, -20000);
    EXPECT_EQ(stn.iStnRefY, 30000);
    EXPECT_EQ(stn.iStnRefL, 40000);
    EXPECT_EQ(stn.fStnL[0], -5000.0f);
}

TEST_F(StnRead, ALaterReadReplacesTheTables) {
    ASSERT_EQ(read("Station East North Elev Line Heading\n1 0 0 5 7 10\n"), 0);
    EXPECT_EQ(stn.iColHeading, ColInFile);
    // A failed read also clears what the earlier one left, so the old station and column flags are
    // not taken for the new file's. The third read then gets heading 90 and not the first file's
    // 10.
    EXPECT_EQ(read("nothing here\n"), 1);
    EXPECT_EQ(stn.nStn, 0);
    EXPECT_EQ(stn.iColHeading, ColAbsent);
    ASSERT_EQ(read("1 0 0 5\n"), 0);
    EXPECT_EQ(stn.iColLine, ColAbsent);
    EXPECT_EQ(stn.fStnXAzm[0], 90.0f);
}

TEST(StnIncStats, IncrementsAndLengthsPerStation) {
    struct Case {
        std::vector<float> s, x, y;
        float inc, len, dev;
    };
    // A single station gives 1 for all three results. In the last case the lengths per station are
    // 10, 30 and 10: the result is the middle value 10, not the mean, and the deviation is the
    // mean distance from it, (0 + 20 + 0) / 3. With two increments, 1 and 2, the larger is
    // returned.
    const Case cases[] = {
        {{5}, {0}, {0}, 1.0f, 1.0f, 1.0f},
        {{1, 2, 4}, {0, 10, 30}, {0, 0, 0}, 2.0f, 10.0f, 0.0f},
        {{1, 1, 2}, {0, 3, 7}, {0, 4, 4}, 1.0f, 4.0f, 0.0f},  // the repeated number gives no ratio
        {{0, 1, 2, 3}, {0, 10, 40, 50}, {0, 0, 0, 0}, 1.0f, 10.0f, 20.0f / 3.0f},
    };
    for (const Case& c : cases) {
        float inc = 0, len = 0, dev = 0;
        stn_inc_stats(static_cast<int>(c.s.size()), c.s, c.x, c.y, inc, len, dev);
        EXPECT_FLOAT_EQ(inc, c.inc);
        EXPECT_FLOAT_EQ(len, c.len);
        EXPECT_FLOAT_EQ(dev, c.dev);
    }
}

class StnReadFile : public StnTest {
protected:
    std::string fixture(const char* name) const { return std::string(KESTREL_TEST_DATA_DIR) + "/" + name; }
};

TEST_F(StnReadFile, MissingFileInQuietModeFailsWithoutAChooser) {
    std::string path = (dir() / "none.stn").string();
    // The last argument is the quiet flag. With 1 a missing file fails at once; with 0, as in the
    // next test, the user is asked for another.
    EXPECT_EQ(Stn_Read(stn, cft, path, 1.0, {0, 0, 0}, 1, 1), 1);
    EXPECT_TRUE(ui().choosers().empty());
    EXPECT_TRUE(log_has("Did not find stn file " + path));
    EXPECT_TRUE(log_has("Stn file import canceled."));
}

TEST_F(StnReadFile, MissingFileOffersAChooserAndCancelFails) {
    std::string path = (dir() / "none.stn").string();
    ui().answer_file(std::nullopt);
    EXPECT_EQ(Stn_Read(stn, cft, path, 1.0, {0, 0, 0}, 1, 0), 1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].filter, "Select optional stn file |*.stn|");
    EXPECT_EQ(ui().choosers()[0].title, "Select optional .stn file or select Cancel");
    EXPECT_EQ(ui().choosers()[0].start, "");
    EXPECT_TRUE(log_has("Stn file import canceled."));
    // The path is both input and output: a chosen file replaces it, but cancelling must leave the
    // caller's path as it was.
    EXPECT_EQ(path, (dir() / "none.stn").string());
}

TEST_F(StnReadFile, ChosenFileIsReadAndShownOnTheMap) {
    std::string path = (dir() / "none.stn").string();
    const std::string chosen = fixture("stn_two_lines.stn");
    ui().answer_file(chosen);
    // Outside quiet mode a successful read ends in the map, which needs this key to close.
    // Afterwards window 1 must be gone and window 0 current again, so that later drawing goes to
    // the right place.
    ui().key('x');
    EXPECT_EQ(Stn_Read(stn, cft, path, 100.0, {0, 0, 0}, 1, 0), 0);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(stn.nStn, 6);
    EXPECT_EQ(stn.nStnLine, 2);
    EXPECT_EQ(stn.sDatum, "NAD83");
    EXPECT_EQ(stn.iUTMZone, 12);
    EXPECT_EQ(stn.iColHeading, ColInFile);
    EXPECT_EQ(ui().pending_inputs(), 0u);
    EXPECT_FALSE(kit::window_open(1));
    EXPECT_EQ(kit::current_window(), 0);
    EXPECT_TRUE(log_has("6 distinct points read from " + chosen));
}

TEST_F(StnReadFile, WindowsLineEndsAreRead) {
    std::string path = fixture("stn_plain.stn");
    EXPECT_EQ(Stn_Read(stn, cft, path, 7.0, {0, 0, 0}, 1, 1), 0);
    ASSERT_EQ(stn.nStn, 4);
    // A carriage return left at the end of a row would cling to its last field, so the values of
    // the final row are worth checking.
    EXPECT_EQ(stn.fStnZ[3], 818.0f);
    EXPECT_EQ(stn.dStnLine[0], 7.0);
}

}  // namespace
}  // namespace kestrel
