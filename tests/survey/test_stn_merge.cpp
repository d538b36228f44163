// Load Stn File: a station file merged into the survey's stations and curves.
#include <gtest/gtest.h>

#include "survey/stn_merge.h"
#include "test_stn_fixture.h"

namespace kestrel {
namespace {

using testing::StnTest;

// Survey of one line, number 100, with three stations and two curves at each: curves 2i and 2i + 1
// carry the number of station i. Names start as "old" and positions as missing, so a merged value
// can be told from one left alone.
class StnMerge : public StnTest {
protected:
    void SetUp() override {
        StnTest::SetUp();
        sv.CSLine.Line_Number = 100.0;
        sv.CSLine.Line_Azimuth = 90.0f;
        sv.CSLine.ZPositive = 1;
        const double stations[] = {100.0, 101.5, 102.0};
        sv.hCSRx.resize(3);
        sv.NCSRx = 3;
        sv.hMTD.resize(6);
        sv.NMTD = 6;
        for (int i = 0; i < 3; ++i) {
            sv.hCSRx[i].Rx_Stn = stations[i];
            sv.hCSRx[i].Stn_Name = "old";
            for (int j = 0; j < 2; ++j) {
                sv.hMTD[2 * i + j].Rx_Stn = stations[i];
                sv.hMTD[2 * i + j].Stn_Name = "old";
            }
        }
    }

    std::string write_stn(const std::string& text) {
        const std::string path = (dir() / "line.stn").string();
        write_text(path, text);
        return path;
    }

    // Runs the command with a key press queued for the station map.
    int load(std::string path) {
        // The key must be queued before the call, because the map takes it while the call runs. No
        // pending input afterwards shows that the map did come up.
        ui().key('x');
        const int status = MTD_Stn_Read(sv, stn, cft, path);
        EXPECT_EQ(ui().pending_inputs(), 0u);
        return status;
    }

    Survey sv;
};

constexpr const char* FullFile =
    "Station East North Elev Line Heading Pitch Roll Stn.Name\n"
    "100 500000 4000000 10 100 80 2 0 A\n"
    "101 500100 4000000 20 100 100 4 0 B\n"
    "102 500200 4000000 30 100 90 6 0 C\n"
    "100 500000 4001000 50 200 0 0 0 Z\n";

TEST_F(StnMerge, CoordinatesOrientationsAndNamesGoToStationsAndCurves) {
    ASSERT_EQ(load(write_stn(FullFile)), 0);
    // Halfway between rows B and C: easting (500100 + 500200) / 2 = 500150, elevation (20 + 30) /
    // 2 = 25, heading (100 + 90) / 2 = 95, pitch (4 + 6) / 2 = 5.
    const CSRxRecord& rx = sv.hCSRx[1];  // station 101.5 on line 100
    EXPECT_NEAR(rx.Rx_Center[0], 500150.0, 1.0e-3);
    EXPECT_NEAR(rx.Rx_Center[1], 4000000.0, 1.0e-3);
    EXPECT_NEAR(rx.Rx_Center[2], 25.0, 1.0e-4);
    EXPECT_NEAR(rx.Rx_HPR[0], 95.0f, 1.0e-4f);
    EXPECT_NEAR(rx.Rx_HPR[1], 5.0f, 1.0e-5f);
    EXPECT_NEAR(rx.Rx_HPR[2], 0.0f, 1.0e-5f);
    EXPECT_EQ(rx.Stn_Name, "101.5");  // no row at 101.5: its number
    // A merged position is marked level 1 on the station but 2 on its curves; orientation and name
    // get 2 on both.
    EXPECT_EQ(rx.KeyLevel[CSRxRecord::LRxCenter], 1);
    EXPECT_EQ(rx.KeyLevel[CSRxRecord::LRxHPR], 2);
    EXPECT_EQ(rx.KeyLevel[CSRxRecord::LStnName], 2);
    EXPECT_EQ(sv.hCSRx[0].Stn_Name, "A");
    EXPECT_EQ(sv.hCSRx[2].Stn_Name, "C");

    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[i];
        const CSRxRecord& r = sv.hCSRx[i / 2];
        EXPECT_EQ(c.Rx_Center, r.Rx_Center) << i;
        EXPECT_EQ(c.Rx_HPR, r.Rx_HPR) << i;
        EXPECT_EQ(c.Stn_Name, r.Stn_Name) << i;
        EXPECT_EQ(c.KeyLevel[MTDRecord::LRxCenter], 2) << i;
        EXPECT_EQ(c.KeyLevel[MTDRecord::LRxHPR], 2) << i;
        EXPECT_EQ(c.KeyLevel[MTDRecord::LStnName], 2) << i;
    }
    EXPECT_TRUE(
        log_has("Stn file (east,north,elevation) and optional (heading,pitch,roll) merged with avg file data."));
}

TEST_F(StnMerge, ZDownFileWithoutOrientationMergesPositionsOnly) {
    sv.CSLine.ZPositive = 2;
    ASSERT_EQ(load(write_stn("100 500000 4000000 10\n101 500100 4000000 20\n102 500200 4000000 30\n")), 0);
    // With z positive down the default roll is 180 and reaches the station tables. It must not go
    // on to the survey, because the file has no orientation column.
    EXPECT_EQ(stn.fStnRoll[0], 180.0f);
    for (const CSRxRecord& rx : sv.hCSRx) {
        EXPECT_TRUE(is_present(rx.Rx_Center[0]));
        EXPECT_EQ(rx.Rx_HPR, MissingTripleR4);
        EXPECT_EQ(rx.KeyLevel[CSRxRecord::LRxHPR], 0);
        EXPECT_EQ(rx.Stn_Name, "old");  // no name column
        EXPECT_EQ(rx.KeyLevel[CSRxRecord::LStnName], 0);
    }
    EXPECT_EQ(sv.hMTD[5].Rx_HPR, MissingTripleR4);
    EXPECT_EQ(sv.hMTD[5].Stn_Name, "old");
}

TEST_F(StnMerge, CancelledChooserLeavesTheSurveyUnchanged) {
    std::string path = (dir() / "missing.stn").string();
    ui().answer_file(std::nullopt);
    // Called directly, since load() queues a key for a map that a cancelled read does not reach.
    EXPECT_EQ(MTD_Stn_Read(sv, stn, cft, path), 1);
    EXPECT_EQ(sv.hCSRx[0].Rx_Center, MissingTriple);
    EXPECT_EQ(sv.hCSRx[0].KeyLevel[CSRxRecord::LRxCenter], 0);
    EXPECT_EQ(sv.hMTD[0].Stn_Name, "old");
}

// A station the file cannot answer for keeps its values; the merge as a whole
// still succeeds, and the station is logged.
TEST_F(StnMerge, UnmatchedStationIsLoggedAndTheMergeSucceeds) {
    // Curves hold their own station number, so curves 4 and 5 must lose it along with station 2
    // for the whole station to go unmatched.
    sv.hCSRx[2].Rx_Stn = MissingValueR8;
    sv.hMTD[4].Rx_Stn = MissingValueR8;
    sv.hMTD[5].Rx_Stn = MissingValueR8;  // the last curve
    ASSERT_EQ(load(write_stn(FullFile)), 0);
    EXPECT_EQ(sv.hCSRx[2].Rx_Center, MissingTriple);
    EXPECT_EQ(sv.hMTD[5].Rx_Center, MissingTriple);
    EXPECT_EQ(sv.hMTD[5].KeyLevel[MTDRecord::LRxCenter], 0);
    EXPECT_TRUE(is_present(sv.hMTD[3].Rx_Center[0]));
    const std::string log = log_text();
    const std::string line = "No stn file data for station *, its values were left unchanged.";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line));  // once per station number
}

// Each keyword is weighed against its own field: levels 1 and 2 give way and take StnKeywordLevel,
// while the projection at level 3 keeps both value and level.
TEST_F(StnMerge, KeywordsReplaceTheLineHeaderUpToAvgLevel) {
    sv.CSLine.Survey_Datum = "NAD27";
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum] = 2;
    sv.CSLine.Survey_Proj = "LCC";
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyProj] = 3;  // the user's
    sv.CSLine.Survey_UTMZone = 11;
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyUTMZone] = 1;
    ASSERT_EQ(load(write_stn(std::string("$Survey.Datum=NAD83\n$Survey.Proj=UTM\n$Survey.UTMZone=-12\n") + FullFile)),
              0);
    EXPECT_EQ(sv.CSLine.Survey_Datum, "NAD83");
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum], StnKeywordLevel);
    EXPECT_EQ(sv.CSLine.Survey_Proj, "LCC");
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyProj], 3);
    EXPECT_EQ(sv.CSLine.Survey_UTMZone, -12);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyUTMZone], StnKeywordLevel);
}

TEST_F(StnMerge, FileWithoutKeywordsLeavesTheHeaderAlone) {
    // The reader falls back to WGS84 when the file names no datum. That default must not pass for
    // a keyword, or it would replace NAD27 at level 1.
    sv.CSLine.Survey_Datum = "NAD27";
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum] = 1;
    ASSERT_EQ(load(write_stn(FullFile)), 0);
    EXPECT_EQ(sv.CSLine.Survey_Datum, "NAD27");
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum], 1);
    EXPECT_EQ(sv.CSLine.Survey_UTMZone, 0);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyUTMZone], 0);
}

TEST_F(StnMerge, MergeWithoutAStationFileFails) {
    EXPECT_EQ(MTD_Stn_Merge(sv, stn), 1);
    EXPECT_EQ(sv.hCSRx[0].Rx_Center, MissingTriple);
}

}  // namespace
}  // namespace kestrel
