/*
 * Tests the survey configuration map and its editor by running them against a scripted user
 * interface. The fixture builds a four-station survey; a test changes it, queues field entries,
 * menu picks and button pushes, and then calls the code, which takes them in as its input. Results
 * are read from the survey records, from the recorded dialogs, or from the drawing commands of
 * display 0. Map tests run qcm_initialize before qcm_plot_show, since drawing uses the origin,
 * outlines and extent worked out there.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/display_list.h"
#include "kit/kit.h"
#include "resources/resource_table.h"
#include "review/qcm_map.h"
#include "review/qcm_review.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::make_curve;
using testing::make_loaded_survey;

// A zone is 6 degrees wide and zone 1 starts at 180 W, so zone n starts at 6(n - 1) - 180: zone 13
// gives -108, shown as 108:102W. Zone 31 is the first one east of Greenwich.
TEST(QcmZones, TheZoneListNamesEachZonesLongitudes) {
    EXPECT_EQ(qcm_zone_label(1), " 1  180:174W");
    EXPECT_EQ(qcm_zone_label(31), "31    0:  6E");
    EXPECT_EQ(qcm_zone_label(60), "60  174:180E");
    EXPECT_EQ(qcm_zone_label(13), "13  108:102W");
}

// Four Zxy and Zyx stations 50 m apart along an east-west line at
// (512300, 7251000) and, as asked, a transmitter.
class QcmTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 1000, 750});
        kit::install_menu(IDR_MAIN_MENU);
        std::vector<MTDRecord> curves;
        for (int i = 0; i < 4; ++i)
            for (int z : {Zxy, Zyx}) curves.push_back(make_curve(z, 100.0 + i, {1.0f, 10.0f}, 1.0));
        // Eight curves at four station numbers are grouped into four receiver stations, so tests
        // may index hCSRx from 0 to 3.
        sv = make_loaded_survey(curves);
        for (int j = 0; j < sv.NCSRx; ++j) {
            sv.hCSRx[j].Rx_Center = {512300.0 + 50.0 * j, 7251000.0, 100.0};
            // The position needs a level above 0 to count as known; the zoom test sets it to 0 to
            // take the map away.
            sv.hCSRx[j].KeyLevel[CSRxRecord::LRxCenter] = 2;
        }
        sv.CSLine.Job_Name = "Hill";
        sv.CSLine.Line_Name = "10N";
    }
    // The first call adds a transmitter and later calls overwrite the same one, so a test can move
    // it without adding a second. Type 1 is a natural source, 2 a bipole and 3 a loop. Clearing
    // the levels drops what an earlier qcm_initialize marked as computed.
    void transmitter(int type, double length, float azimuth, double east, double north) {
        CSTxRecord& tx = sv.hCSTx[sv.NCSTx > 0 ? 0 : sv.NCSTx++];
        tx.Tx_Type = type;
        tx.Tx_Length = static_cast<float>(length);
        tx.Tx_Azimuth = azimuth;
        tx.Tx_Center = {east, north, 0.0};
        tx.KeyLevel.fill(0);
    }
    // A negative colour matches text of any colour. Colours hold red in the low byte, so 255 is
    // red and 0 is black. The whole string must match, not a part of it.
    bool shows(const std::string& text, std::int32_t colour = -1) {
        const auto& c = ui().display(0).commands();
        return std::any_of(c.begin(), c.end(), [&](const kit::Command& k) {
            return k.shape == kit::Shape::Text && k.text == text && (colour < 0 || k.state.colour == colour);
        });
    }

    Survey sv;
    PlanMap map;
    // Filled in by QCM_Review; the Cancel test checks it to tell whether anything outlasted the
    // Cancel.
    bool changed = false;
};

// On a wide screen the height is the limit (0.85 of the screen's), on a tall
// one the width (the screen's whole width).
TEST_F(QcmTest, TheChildWindowTakesItsShapeFromTheScreen) {
    struct Case {
        kit::Size screen, window;
    };
    // The window is 1.25 times as wide as high. On 1920 x 1080 the height is 0.85 * 1080 = 918 and
    // the width 1147.5, cut to 1147. On 800 x 1280 that height would need a width of 1360, so the
    // width is held at 800 and the height becomes 640.
    for (const Case& c : {Case{{1920, 1080}, {1147, 918}}, Case{{800, 1280}, {800, 640}}}) {
        SCOPED_TRACE(c.screen.width);
        // The screen size is given when the scripted interface is installed, so each case installs
        // a new one and must then open its own main window and menu again.
        kit::install_scripted(resource_table(), c.screen);
        kit::open_main_window({"kestrel", -1, -1, 700, 500});
        kit::install_menu(IDR_MAIN_MENU);
        int window = -1;
        ASSERT_EQ(qcm_plot_childwindow(window), 0);
        EXPECT_GT(window, 0);
        EXPECT_EQ(kit::window_title(window), "Survey Configuration Plot");
        EXPECT_EQ(kit::window_size(window).width, c.window.width);
        EXPECT_EQ(kit::window_size(window).height, c.window.height);
        EXPECT_EQ(kit::installed_menu(), IDR_SURVEY_CONFIG_MENU);
    }
}

// Rounding down to a multiple of 10000 gives the values expected here: 512300 becomes 510000 and
// 7251000 becomes 7250000. Offsets from this origin stay small enough for the float extents to
// keep their precision.
TEST_F(QcmTest, TheOriginRoundsTheLowestCoordinatesDown) {
    qcm_initialize(sv, map);
    ASSERT_TRUE(map.ready);
    EXPECT_DOUBLE_EQ(map.x0, 510000.0);
    EXPECT_DOUBLE_EQ(map.y0, 7250000.0);
    for (auto& rx : sv.hCSRx) rx.Rx_Center[0] -= 503000.0;  // lowest 9 300
    qcm_initialize(sv, map);
    EXPECT_DOUBLE_EQ(map.x0, 0.0);
}

// The expected points are east and north in metres, in drawing order. The loop repeats its first
// corner to close the outline, so it has five points.
struct OutlineCase {
    int type;
    double length;
    float azimuth;
    std::vector<std::array<double, 2>> points;
};

// The first bipole end lies along the azimuth: half of 1000 m at 90 degrees is 500 m east, and the
// other end mirrors it. A loop's length is its side, so 400 m puts the corners 200 m from the
// centre on each axis.
TEST_F(QcmTest, BipoleEndsAndLoopCornersAreStoredInTheTransmitter) {
    const OutlineCase cases[] = {
        {2, 1000.0, 90.0f, {{500.0, 0.0}, {-500.0, 0.0}}},
        {3, 400.0, 0.0f, {{200.0, 200.0}, {200.0, -200.0}, {-200.0, -200.0}, {-200.0, 200.0}, {200.0, 200.0}}},
    };
    for (const auto& c : cases) {
        transmitter(c.type, c.length, c.azimuth, 0.0, 0.0);
        for (auto& rx : sv.hCSRx) rx.Rx_Center = {100.0, 100.0, 0.0};
        qcm_initialize(sv, map);
        ASSERT_EQ(map.npoints[0], static_cast<int>(c.points.size()));
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_NEAR(map.outline[0][k][0], c.points[k][0], 1e-9) << c.type << " " << k;
            EXPECT_NEAR(map.outline[0][k][1], c.points[k][1], 1e-9) << c.type << " " << k;
        }
        // Level 1 marks a value the program worked out, as against 3 for one the user entered.
        EXPECT_EQ(sv.hCSTx[0].KeyLevel[CSTxRecord::LTxUTM1], 1);
        EXPECT_NEAR(sv.hCSTx[0].Tx_UTM[0][0], c.points[0][0], 1e-9);
    }
}

// A transmitter 30 km off is listed in red and left out of the extent.
TEST_F(QcmTest, AFarTransmitterIsRedAndOutsideTheExtent) {
    // East 512375 is the middle of the line, whose stations run from 512300 to 512450, so the
    // separation is the plain difference in north: 7281000 - 7251000 = 30000.
    transmitter(2, 1000.0, 0.0f, 512375.0, 7281000.0);
    qcm_initialize(sv, map);
    EXPECT_NEAR(map.separation[0], 30000.0f, 1.0f);
    // The extent is relative to the map's origin, so y0 is added back before comparing with a UTM
    // north.
    EXPECT_LT(map.full.y2 + map.y0, 7260000.0);
    qcm_plot_show(sv, map);
    EXPECT_TRUE(shows("Bipole Tx - Rx separation 30000 m", 255));
    EXPECT_TRUE(shows("Plan View of Survey Configuration"));
    EXPECT_TRUE(shows("Hill Line 10N"));
    EXPECT_TRUE(shows("Easting (m)"));

    // At 5 km the bipole belongs to the map. With azimuth 0 its north end is at 7256000 + 500, and
    // the extent has to reach past that end, not just the centre.
    transmitter(2, 1000.0, 0.0f, 512375.0, 7256000.0);
    qcm_initialize(sv, map);
    EXPECT_GT(map.full.y2 + map.y0, 7256500.0);
    qcm_plot_show(sv, map);
    EXPECT_TRUE(shows("Bipole Tx - Rx separation 5000 m", 0));
    EXPECT_TRUE(shows("Tx 1"));
}

// Stations that all share one position have no spread, which without a least width would leave the
// map scale dividing by zero.
TEST_F(QcmTest, OnePointStillGivesAHundredUnitsAndZoomBackReturns) {
    for (auto& rx : sv.hCSRx) rx.Rx_Center = {512300.0, 7251000.0, 0.0};
    qcm_initialize(sv, map);
    EXPECT_GE(map.full.x2 - map.full.x1, 120.0f - 1e-3f);
    EXPECT_GE(map.full.y2 - map.full.y1, 120.0f - 1e-3f);

    // A quarter of the width at the low end, then back twice.
    const MapExtent full = map.full;
    // Two steps back must undo a cut to a quarter, as doubling does: 0.25, 0.5, 1. The cut sits in
    // the low corner, so widening about its centre would run past full.x1; the result has to be
    // held to the full extent.
    map.extent = {full.x1, full.x1 + 0.25f * (full.x2 - full.x1), full.y1, full.y1 + 0.25f * (full.y2 - full.y1)};
    qcm_zoom_back(map);
    qcm_zoom_back(map);
    EXPECT_NEAR(map.extent.x1, full.x1, 1e-3f);
    EXPECT_NEAR(map.extent.x2, full.x2, 1e-3f);
    qcm_zoom_in(map, 5.0f, 5.0f, 10.0f, 8.0f);
    EXPECT_LT(map.extent.x2 - map.extent.x1, full.x2 - full.x1);
    // The zoomed extent must have the height to width ratio of the plot frame, so that a metre is
    // equally long on both axes. The box asked for, 5 wide by 3 high, is therefore adjusted to the
    // frame's shape.
    const float q = (map.plot_top() - PlanPlotBottom) / (PlanPlotRight - PlanPlotLeft);
    EXPECT_NEAR((map.extent.y2 - map.extent.y1) / (map.extent.x2 - map.extent.x1), q, 1e-4f);
    qcm_zoom_all(map);
    EXPECT_EQ(map.extent.x1, full.x1);
}

TEST_F(QcmTest, StationsAreDrawnWithTheirDipoleAndSensorArrows) {
    sv.CSLine.XAzimuth = 0.0f;
    // An index of -1 means the station has no Zxy curve. Components count from 1, hence the - 1.
    // This leaves three stations with two arrows each, but still four markers.
    sv.hCSRx[3].iMTD[Zxy - 1] = -1;  // a station drawn as a marker only
    qcm_initialize(sv, map);
    qcm_plot_show(sv, map);
    const auto& c = ui().display(0).commands();
    const auto count = [&](kit::Shape s, std::int32_t colour) {
        return std::count_if(c.begin(), c.end(),
                             [&](const kit::Command& k) { return k.shape == s && k.state.colour == colour; });
    };
    // Green and blue at full strength, with red in the low byte left at 0.
    constexpr std::int32_t Cyan = 255 * 256 + 255 * 65536;
    EXPECT_EQ(count(kit::Shape::Arrow, 0), 3);
    EXPECT_EQ(count(kit::Shape::Arrow, Cyan), 3);
    EXPECT_EQ(count(kit::Shape::Marker, 0), 4);
    // The arrows lie over every marker, a neighbour's too.
    const auto last_marker =
        std::find_if(c.rbegin(), c.rend(), [](const kit::Command& k) { return k.shape == kit::Shape::Marker; }).base();
    const auto first_arrow =
        std::find_if(c.begin(), c.end(), [](const kit::Command& k) { return k.shape == kit::Shape::Arrow; });
    // The command list is in drawing order, so later commands lie on top. base() of the reverse
    // search points just past the last marker, which is why equality is allowed. The counts above
    // make sure that arrows were found at all.
    EXPECT_LE(last_marker - c.begin(), first_arrow - c.begin());
}

TEST_F(QcmTest, TheEditorShowsReadsAndContinues) {
    sv.CSLine.Stn_Inc = 0.0;
    sv.CSLine.Stn_Left = 100.0;
    sv.CSLine.Stn_Right = 200.0;
    sv.CSLine.XAzimuth = 0.0f;
    sv.CSLine.ZPositive = 1;
    // A negative zone means the southern hemisphere, so -55 is shown as zone 55 and South.
    sv.CSLine.Survey_UTMZone = -55;
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    ui().field(IDF_CFG_STN_INC, "25");
    ui().field(IDF_CFG_LINE_NAME, "11N");
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    const auto& d = ui().dialogs_shown().at(0);
    EXPECT_EQ(d.id, IDD_SURVEY_CONFIG);
    EXPECT_EQ(d.fields.at(IDF_CFG_STN_INC), "0.00");  // 0 held at 0.001
    // With z positive set to 1 the y axis lies 90 degrees anticlockwise of x: 0 - 90 wraps to 270.
    EXPECT_EQ(d.fields.at(IDF_CFG_Y_AZIMUTH_TEXT), "Y azimuth = 270, phase(Zxy) should be in third quadrant,");
    EXPECT_EQ(d.fields.at(IDF_CFG_ZONE), "55  144:150E");
    EXPECT_EQ(d.fields.at(IDF_CFG_HEMISPHERE), "South");
    EXPECT_DOUBLE_EQ(sv.CSLine.Stn_Inc, 25.0);
    EXPECT_EQ(sv.CSLine.Line_Name, "11N");
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LLineName], 3);
    // Continue gives level 3 to the line name, while the projection, which nobody entered, keeps
    // level 0.
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LSurveyProj], 0);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(kit::dialog_loaded(IDD_SURVEY_CONFIG));
}

// Cancel gives back the header, the transmitters edited and the outlines
// computed; the orientations the default button set stay, with the x
// azimuth and the sense of z they were set from, as changed data.
TEST_F(QcmTest, CancelKeepsOnlyTheOrientationsTheDefaultButtonSet) {
    sv.CSLine.XAzimuth = 20.0f;
    sv.CSLine.ZPositive = 2;
    transmitter(2, 1000.0, 90.0f, 512375.0, 7256000.0);
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    ui().field(IDF_CFG_LINE_NAME, "99S");
    ui().choose(IDF_CFG_Z_POSITIVE, 1);
    ui().push(IDF_CFG_DEFAULT_ORIENTATION);
    // The stations were oriented with choice 1, so that is the sense of z Cancel must keep;
    // keeping 2 would make the header disagree with the orientations.
    ui().choose(IDF_CFG_Z_POSITIVE, 2);  // changed again after the button
    // Column 3 of the first transmitter's row is its azimuth. The 45 must be gone after Cancel,
    // which gives back 90.
    ui().grid_cell(IDF_CFG_TX_GRID, 3, 1, "45");
    ui().push(IDF_CFG_CANCEL);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 2);
    EXPECT_TRUE(changed);
    EXPECT_EQ(sv.CSLine.Line_Name, "10N");
    EXPECT_FLOAT_EQ(sv.hCSTx[0].Tx_Azimuth, 90.0f);
    // Showing the map worked out the bipole's ends and raised this level, so 0 here shows that the
    // computed outline was undone too.
    EXPECT_EQ(sv.hCSTx[0].KeyLevel[CSTxRecord::LTxUTM1], 0);
    EXPECT_EQ(sv.CSLine.ZPositive, 1);
    EXPECT_FLOAT_EQ(sv.CSLine.XAzimuth, 20.0f);
    for (int j = 0; j < sv.NCSRx; ++j) {
        EXPECT_EQ(sv.hCSRx[j].Rx_HPR, (std::array<float, 3>{20.0f, 0.0f, 0.0f})) << j;
        EXPECT_EQ(sv.hCSRx[j].KeyLevel[CSRxRecord::LRxHPR], 1);
    }
    for (int i = 0; i < sv.NMTD; ++i) {
        EXPECT_EQ(sv.hMTD[i].Rx_HPR, (std::array<float, 3>{20.0f, 0.0f, 0.0f})) << i;
        EXPECT_EQ(sv.hMTD[i].KeyLevel[MTDRecord::LRxHPR], 1);
    }

    // Without the button Cancel keeps nothing.
    const std::array<float, 3> hpr = sv.hCSRx[1].Rx_HPR;
    ui().choose(IDF_CFG_Z_POSITIVE, 2);
    ui().push(IDF_CFG_CANCEL);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 2);
    EXPECT_FALSE(changed);
    EXPECT_EQ(sv.CSLine.ZPositive, 1);
    EXPECT_EQ(sv.hCSRx[1].Rx_HPR, hpr);

    // Continue keeps them.
    ui().choose(IDF_CFG_Z_POSITIVE, 2);
    ui().push(IDF_CFG_DEFAULT_ORIENTATION);
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    // The heading is the x azimuth, and choice 2 for z turns the sensor over, a roll of 180. The
    // curves hold their own copy, so the next check reaches one through the station's index.
    EXPECT_EQ(sv.hCSRx[1].Rx_HPR, (std::array<float, 3>{20.0f, 0.0f, 180.0f}));
    EXPECT_EQ(sv.hMTD[sv.hCSRx[1].iMTD[Zyx - 1]].Rx_HPR[2], 180.0f);
}

// A survey without a zone or a datum of its own shows "no zone", and an
// untouched Continue gives it neither; the fields the user changes are taken
// as theirs.
TEST_F(QcmTest, AnUntouchedContinueInventsNoZoneDatumOrOrientation) {
    using L = CSLineRecord;
    sv.CSLine.XAzimuth = 90.0f;
    sv.CSLine.ZPositive = 2;
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    EXPECT_EQ(ui().dialogs_shown().at(0).fields.at(IDF_CFG_ZONE), "no zone");
    EXPECT_EQ(sv.CSLine.Survey_UTMZone, 0);
    // These header values were set directly with level 0. Showing them in the form and reading
    // them back must not turn them into user entries.
    for (int w : {L::LSurveyDatum, L::LSurveyUTMZone, L::LXAzimuth, L::LZPositive})
        EXPECT_EQ(sv.CSLine.KeyLevel[static_cast<std::size_t>(w)], 0) << w;
    EXPECT_EQ(sv.CSLine.KeyLevel[L::LLineName], 3);

    // zone_entry is the position in the zone list, where "no zone" comes first, so zone 13 is
    // entry 14; 0 leaves the list alone. Hemisphere 2 is south and makes the zone negative. A null
    // datum types nothing.
    struct Case {
        const char* what;
        int zone_entry, hemisphere;
        const char* datum;
        int zone;
        int datum_level;
    };
    const Case cases[] = {
        {"zone 13 chosen", 14, 1, nullptr, 13, 0},
        {"zone 55 south chosen", 56, 2, nullptr, -55, 0},
        {"datum typed", 0, 0, "NAD83", 0, 3},
        {"no zone chosen for a zone", 1, 2, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // The last case starts from zone 13, so that picking "no zone" is a real change. The
        // levels are cleared as well, since an earlier case leaves its 3 behind.
        sv.CSLine.Survey_UTMZone = c.zone == 0 && c.zone_entry == 1 ? 13 : 0;
        sv.CSLine.Survey_Datum = "WGS84";
        sv.CSLine.KeyLevel.fill(0);
        if (c.zone_entry > 0) {
            ui().choose(IDF_CFG_ZONE, c.zone_entry);
            ui().choose(IDF_CFG_HEMISPHERE, c.hemisphere);
        }
        if (c.datum) ui().field(IDF_CFG_DATUM, c.datum);
        ui().push(IDF_CFG_CONTINUE);
        EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0) << c.what;
        EXPECT_EQ(sv.CSLine.Survey_UTMZone, c.zone) << c.what;
        // Choosing "no zone" counts as an entry like any other: the zone becomes 0 but its level
        // is 3.
        EXPECT_EQ(sv.CSLine.KeyLevel[L::LSurveyUTMZone], c.zone_entry > 0 ? 3 : 0) << c.what;
        EXPECT_EQ(sv.CSLine.Survey_Datum, c.datum ? c.datum : "WGS84") << c.what;
        EXPECT_EQ(sv.CSLine.KeyLevel[L::LSurveyDatum], c.datum_level) << c.what;
    }
}

// Missing or huge station ranges and a missing X azimuth are shown without
// overflowing or inventing a number.
TEST_F(QcmTest, MissingValuesStayMissing) {
    // The range of 1.98E10 over an increment of 0.001 is about 2E13 stations, far beyond an int,
    // so the count shown is held at 2147483647.
    sv.CSLine.Stn_Left = -9.9E9;
    sv.CSLine.Stn_Right = 9.9E9;
    sv.CSLine.Stn_Inc = 0.001;
    sv.CSLine.XAzimuth = MissingValue;
    // The orientations of stations and curves go too, so that no other record can supply an
    // azimuth for the arrows.
    for (auto& rx : sv.hCSRx) rx.Rx_HPR[0] = MissingValue;
    for (auto& c : sv.hMTD) c.KeyLevel[MTDRecord::LRxHPR] = 0;
    // The level of this position is still 2, so the map has to notice the missing value itself.
    // Taken as a coordinate it would stretch the extent far past the 1000 checked below.
    sv.hCSRx[2].Rx_Center = MissingTriple;
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    const auto& d = ui().dialogs_shown().at(0);
    EXPECT_EQ(d.fields.at(IDF_CFG_STN_COUNT), "2147483647");
    EXPECT_EQ(d.fields.at(IDF_CFG_Y_AZIMUTH_TEXT), "Y azimuth = *, phase(Zxy) should be in third quadrant,");
    EXPECT_EQ(sv.CSLine.XAzimuth, MissingValue);

    PlanMap m;
    qcm_initialize(sv, m);
    EXPECT_LT(m.full.x2 - m.full.x1, 1000.0f);  // the station without a position is left out
    qcm_plot_show(sv, m);
    for (const auto& c : ui().display(0).commands()) EXPECT_NE(c.shape, kit::Shape::Arrow);
}

// A transmitter length is shown and taken in the length unit chosen.
TEST_F(QcmTest, TransmitterLengthsFollowTheLengthUnit) {
    transmitter(2, 1000.0, 90.0f, 512375.0, 7256000.0);
    sv.CSLine.Unit_Length = 2;
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    // Column 2 is the length. Unit 2 is feet and the record holds metres, so 1000 becomes 304.8.
    // Since the length was already 1000, a conversion left out would show up.
    ui().grid_cell(IDF_CFG_TX_GRID, 2, 1, "1000");
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    EXPECT_NEAR(sv.hCSTx[0].Tx_Length, 304.8f, 1e-3f);
}

TEST_F(QcmTest, ANaturalSourceSurveyNeverReadsTheTransmitterGrid) {
    // A transmitter station of 0 on the curves, with type 1 on the transmitter, makes this a
    // natural source survey. The 5 put in the grid must leave the length at 1000.
    for (auto& c : sv.hMTD) c.Tx_TrkStn = 0.0;
    transmitter(1, 1000.0, 90.0f, 0.0, 0.0);
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file;
    ui().grid_cell(IDF_CFG_TX_GRID, 2, 1, "5");
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    EXPECT_FLOAT_EQ(sv.hCSTx[0].Tx_Length, 1000.0f);
}

// Without station positions there is no map, and nothing to zoom: the zoom
// commands are greyed until a station file gives positions; the file's zone
// then shows in the form.
TEST_F(QcmTest, ZoomWaitsForAMapAndTheStationFileZoneIsShown) {
    for (int j = 0; j < sv.NCSRx; ++j) sv.hCSRx[j].KeyLevel[CSRxRecord::LRxCenter] = 0;
    for (int j = 0; j < sv.NCSRx; ++j) sv.hCSRx[j].Rx_Center = {MissingValueR8, MissingValueR8, MissingValueR8};
    sv.CSLine.Line_Number = 10.0;
    // Zone 1 differs from the 13 in the station file, so the zone shown later can have come from
    // nowhere but the file. The line number and stations 100 to 103 match the file's rows.
    sv.CSLine.Survey_UTMZone = 1;
    StationFile stn;
    ColourFillTable cft;
    std::string stn_file = (dir() / "line.stn").string();
    std::ofstream(stn_file) << "$Survey.UTMZone = 13\nLine Station East North Elev\n"
                               "10 100 512300 7251000 100\n10 101 512350 7251000 101\n"
                               "10 102 512400 7251000 102\n10 103 512450 7251000 103\n";
    // Picking a greyed command makes the script throw, which is how the test sees that zooming is
    // off.
    ui().menu(ID_ZOOM_IN);
    EXPECT_THROW(QCM_Review(sv, stn, cft, stn_file, changed), kit::ScriptError);

    ui().push(IDF_CFG_READ_STN);
    ui().key('q');  // the station map shown after the read
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(QCM_Review(sv, stn, cft, stn_file, changed), 0);
    EXPECT_EQ(ui().dialogs_shown().back().fields.at(IDF_CFG_ZONE), "13  108:102W");
    EXPECT_EQ(sv.CSLine.Survey_UTMZone, 13);
}

TEST_F(QcmTest, ANaturalSourceHasNoOutlineSeparationOrLabel) {
    transmitter(1, 100.0, 90.0f, 0.0, 0.0);
    qcm_initialize(sv, map);
    qcm_plot_show(sv, map);
    EXPECT_EQ(map.npoints[0], 0);
    EXPECT_EQ(map.separation[0], 0.0f);
    EXPECT_FALSE(shows("Tx 1"));
    const auto& c = ui().display(0).commands();
    EXPECT_FALSE(std::any_of(c.begin(), c.end(),
                             [](const kit::Command& k) { return k.text.find("separation") != std::string::npos; }));
    // The source lies at (0, 0), which is 510000 m west of the map's origin. Counting it would
    // pull x1 far below zero.
    EXPECT_GT(map.full.x1, 0.0f);  // the extent stays round the stations
}

// The map with a bipole beside the line at the main window's sizes on the
// laptop and desktop screens: no label over another or off the window.
TEST_F(QcmTest, NoLabelOverAnother) {
    transmitter(2, 1000.0, 90.0f, 512375.0, 7256000.0);
    // The reports of both sizes are collected before the check, so one failure lists the faults of
    // each.
    std::string faults;
    for (const kit::Size size : {kit::Size{818, 700}, kit::Size{1228, 940}}) {
        ui().resize(0, size.width, size.height);
        qcm_initialize(sv, map);
        qcm_plot_show(sv, map);
        faults += testing::label_report("plan map", ui().display(0), size);
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

// Returns follow the editor with the map: 2 for Cancel, 0 for Continue. The same entry is scripted
// twice because the first run uses up its input.
TEST_F(QcmTest, TheFormWithoutTheMapReadsBackOnContinueOnly) {
    ui().field(IDF_CFG_JOB_AREA, "North ridge");
    ui().push(IDF_CFG_CANCEL);
    EXPECT_EQ(CSLine_Dialog00(sv), 2);
    EXPECT_EQ(sv.CSLine.Job_Area, "");
    ui().field(IDF_CFG_JOB_AREA, "North ridge");
    ui().push(IDF_CFG_CONTINUE);
    EXPECT_EQ(CSLine_Dialog00(sv), 0);
    EXPECT_EQ(sv.CSLine.Job_Area, "North ridge");
}

}  // namespace
}  // namespace kestrel
