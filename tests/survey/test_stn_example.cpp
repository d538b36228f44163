// The bundled example survey's station file (made by tools/synth_survey.py
// with --stn) reads back as generated: two lines of eight client stations in
// one UTM zone, elevations over a hill.
#include <filesystem>

#include <gtest/gtest.h>

#include "test_stn_fixture.h"

namespace kestrel {
namespace {

using testing::StnTest;

// The examples directory stands beside the shared data directory. The macro must not end in a
// slash, because parent_path() would then only strip the slash and stay in the same directory.
std::string example_stn() {
    return (std::filesystem::path(KESTREL_SHARED_DATA_DIR).parent_path() / "examples" / "example.stn").string();
}

class StnExample : public StnTest {
protected:
    int read_example(int quiet) {
        std::string path = example_stn();
        return Stn_Read(stn, cft, path, 10.0, {90.0f, 0.0f, 0.0f}, 1, quiet);
    }
};

// Line and station are whole numbers, which a double holds exactly, so the test below can pick
// rows with ==.
struct Row {
    double line, station, east, north;
    float elev;
};

// The first and last station of each line, as the generator wrote them.
constexpr Row EndRows[] = {
    {10, 1000, 512400.21, 4008249.95, 1492.2f},
    {10, 1350, 512750.05, 4008249.93, 1511.6f},
    {20, 1000, 512399.78, 4008349.67, 1494.4f},
    {20, 1350, 512748.76, 4008319.50, 1514.9f},
};

TEST_F(StnExample, ReadsTwoLinesOfEightStationsInOneZone) {
    ASSERT_EQ(read_example(1), 0) << err_text();
    EXPECT_EQ(err_text(), "");
    ASSERT_EQ(stn.nStn, 16);
    ASSERT_EQ(stn.nStnLine, 2);
    EXPECT_EQ(stn.sDatum, "WGS84");
    EXPECT_EQ(stn.sProj, "UTM");
    EXPECT_EQ(stn.iUTMZone, 13);
    EXPECT_EQ(stn.iDatumRec, 3);
    EXPECT_EQ(stn.iProjRec, 4);
    EXPECT_EQ(stn.iZoneRec, 5);
    EXPECT_EQ(stn.iColLine, ColInFile);
    EXPECT_EQ(stn.iColHeading, ColAbsent);

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(stn.dStnLine[k], 10.0 * (k + 1));
        // Both ends are inclusive, hence the + 1. The check stops the test on failure because the
        // loop below indexes by this count.
        ASSERT_EQ(stn.iStnEnd[k] - stn.iStnBeg[k] + 1, 8);
        for (int j = 0; j < 8; ++j) {
            const int i = stn.iStnBeg[k] + j;
            EXPECT_DOUBLE_EQ(S(i), 1000.0 + 50.0 * j);
            EXPECT_DOUBLE_EQ(L(i), 10.0 * (k + 1));
        }
    }
    for (const Row& r : EndRows) {
        const int k = r.line == 10 ? 0 : 1;
        const int i = r.station == 1000 ? stn.iStnBeg[k] : stn.iStnEnd[k];
        SCOPED_TRACE(r.station);
        // X() and Y() add the references back in double. A float near 4008250 moves in steps of
        // 0.25 and could not show a difference of 0.01.
        EXPECT_NEAR(X(i), r.east, 0.01);
        EXPECT_NEAR(Y(i), r.north, 0.01);
        EXPECT_FLOAT_EQ(stn.fStnZ[i], r.elev);
    }
    // Enough relief for the map's colours to spread.
    EXPECT_GT(stn.rZ.max - stn.rZ.min, 20.0f);
}

TEST_F(StnExample, LinesAreStraightAlongTheirAzimuthsAtOneMetrePerStationUnit) {
    ASSERT_EQ(read_example(1), 0);
    const float azimuth[] = {90.0f, 95.0f};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const LineStatRecord& ls = stn.hLineStat[k];
        EXPECT_EQ(ls.iQuality, 1);
        EXPECT_NEAR(ls.fAzimuth, azimuth[k], 1.0f);
        EXPECT_EQ(ls.fStnInc, 50.0f);
        EXPECT_NEAR(ls.fLenPerStn, 1.0f, 0.05f);
        EXPECT_LT(ls.fAcrossDev, 1.0f);
        EXPECT_LT(ls.fNSR, 10.0f);
        // No heading column: every station takes its straight line's trend.
        for (int i = stn.iStnBeg[k]; i <= stn.iStnEnd[k]; ++i) EXPECT_EQ(stn.fStnXAzm[i], ls.fAzimuth);
    }
}

TEST_F(StnExample, InteractiveReadShowsEveryStationOnTheMap) {
    // The key must be queued before the read, which waits on the map until an input ends it.
    ui().key('q');
    ASSERT_EQ(read_example(0), 0);
    const auto& shown = static_cast<kit::ScriptedBackend&>(kit::backend()).display(1);
    int markers = 0;
    bool titled = false;
    for (const auto& c : shown.commands()) {
        if (c.shape == kit::Shape::Marker) ++markers;
        if (c.shape == kit::Shape::Text && c.text == "Station Location Map, data from example.stn") titled = true;
    }
    EXPECT_EQ(markers, 16);
    EXPECT_TRUE(titled);
    EXPECT_TRUE(log_has("16 distinct points read from"));
}

// Colour-bar labels of four-digit elevations once ran past the window's right edge.
TEST_F(StnExample, MapTextEndsInsideTheWindow) {
    ui().key('q');
    ASSERT_EQ(read_example(0), 0);
    const auto& shown = static_cast<kit::ScriptedBackend&>(kit::backend()).display(1);
    int labels = 0;
    for (const auto& c : shown.commands()) {
        // The end is worked out as start plus width, which holds only for level, left-justified
        // text.
        if (c.shape != kit::Shape::Text || c.state.angle != 0.0 || c.state.justify != kit::Justify::Left) continue;
        // The window is 1.0 wide in these coordinates: seven characters of width 0.01 that start
        // at 0.93 end exactly at the edge.
        const double end = c.points.at(0).x + c.state.char_width * static_cast<double>(c.text.size());
        EXPECT_LE(end, 1.0 + 1e-9) << c.text;
        if (c.text.find('.') != std::string::npos && c.text.size() >= 7) ++labels;
    }
    // Without this the test would also pass on a map that drew no elevation labels; "1500.00" has
    // the seven characters counted above.
    EXPECT_GT(labels, 0);
}

}  // namespace
}  // namespace kestrel
