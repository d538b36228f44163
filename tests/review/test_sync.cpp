#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "interaction/colour_levels.h"
#include "kit/kit.h"
#include "review/qcs_draw.h"
#include "review/sync_auto.h"
#include "review/sync_draw.h"
#include "review/sync_edit.h"
#include "review/sync_review.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "support/png_pixels.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// A controlled-source curve with E and B phases and |B| falling as f^-0.5.
MTDRecord sync_curve(int zcmp, double stn, double tx, const std::vector<float>& f) {
    MTDRecord c = make_curve(zcmp, stn, f, tx);
    c.Ch_Cmp = {1, 5};  // Ex, Hy
    for (int k = 0; k < c.nFreq; ++k) {
        c.B_mag[k] = 10.0f / std::sqrt(f[k]);
        c.B_pcterr[k] = 1.0f;
        c.B_perr[k] = 10.0f;
        c.B_phz[k] = -785.4f;
        c.E_phz[k] = c.Z_phz[k] + c.B_phz[k];
        c.E_wgt[k] = c.B_wgt[k] = 1.0f;
    }
    return c;
}

Survey sync_survey(int stations = 3, const std::vector<float>& f = log_freqs(1.0, 8192.0, 14)) {
    std::vector<MTDRecord> curves;
    for (int i = 0; i < stations; ++i) curves.push_back(sync_curve(Zxy, 100.0 + i, 1.0, f));
    Survey sv = make_loaded_survey(curves);
    sv.CSLine.Line_Name = "10N";
    sv.CSLine.Stn_Inc = 1.0;
    return sv;
}

TEST(SyncSections, CurvesAreSectionedByTransmitterAndType) {
    std::vector<MTDRecord> curves = {sync_curve(Zxy, 100, 2.0, {1, 2}), sync_curve(Zxy, 101, 2.01, {1, 2}),
                                     sync_curve(Zxy, 100, 3.0, {1, 2}), sync_curve(Zyx, 100, 3.0, {1, 2})};
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    ASSERT_EQ(Sync_Initialize(sv, d), 0);
    ASSERT_EQ(d.sections.size(), 3u);  // 2.0 and 2.01 differ by no more than 0.01
    EXPECT_EQ(d.sections[0].last, 1);
    EXPECT_EQ(sv.hMTD[3].iView, 3);
    EXPECT_EQ(d.MXG, 2 * 2 + 1);
}

TEST(SyncSections, StationsPointsAndGrids) {
    Survey sv = sync_survey(3);
    SyncData d;
    ASSERT_EQ(Sync_Initialize(sv, d), 0);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    EXPECT_EQ(d.title, "Synchronization Check for Line 10N Tx 1");
    EXPECT_EQ(d.label1, "Ex");
    EXPECT_EQ(d.label2, "Hy");
    ASSERT_EQ(d.stations.size(), 3u);
    EXPECT_FLOAT_EQ(d.stations[2].x, 2.0f);
    EXPECT_FLOAT_EQ(d.offset1, 15.0f);  // 13 octaves + 2
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    EXPECT_EQ(d.NYG, 29);
    EXPECT_FLOAT_EQ(d.yg2.front(), -0.5f);
    EXPECT_FLOAT_EQ(d.yg2.back(), 13.5f);
    EXPECT_FLOAT_EQ(d.yg1.front(), 14.5f);
    EXPECT_EQ(d.NXG, 7);
    EXPECT_FLOAT_EQ(d.xg.front(), -0.5f);
    EXPECT_FLOAT_EQ(d.xg[3], 1.0f);
    // A station column holds the phases of its points, in each panel.
    EXPECT_NEAR(d.zg2[3 + 2 * 7], -785.4f, 1e-3f);
}

// Two soundings of one station in a section form one station; their equal
// frequencies are spread by 0.01 octave.
TEST(SyncSections, RepeatedSoundingsShareAStation) {
    std::vector<MTDRecord> curves = {sync_curve(Zxy, 100, 1.0, {1, 2, 4}), sync_curve(Zxy, 100, 1.0, {1, 2, 4})};
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(d.stations.size(), 1u);
    EXPECT_EQ(d.stations[0].last - d.stations[0].first + 1, 6);
    EXPECT_NEAR(d.points[1].y2 - d.points[0].y2, 0.01f, 1e-6f);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    EXPECT_EQ(d.NXG, 3);
}

TEST(SyncSections, WideSectionsTickEveryOtherOctave) {
    Survey sv = sync_survey(1, log_freqs(0.001, 8192.0, 20));
    SyncData d;
    Sync_Initialize(sv, d);
    Sync_Plot_Initialize(sv, d, 0);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    ASSERT_GE(d.ticks.size(), 2u);
    EXPECT_LE(d.ticks.size(), 16u);
    EXPECT_FLOAT_EQ(d.ticks[1] - d.ticks[0], 2.0f);
}

TEST(SyncDraw, LevelsAndLabels) {
    ColourFillTable cft;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    float step = 100.0f;
    colour_levels(-500.0f, 800.0f, step, -3200.0f, 3200.0f, false, cft, levels, colours);
    ASSERT_EQ(levels.size(), 15u);
    EXPECT_DOUBLE_EQ(levels[0], -1500.0);
    EXPECT_DOUBLE_EQ(levels[1], -500.0);
    step = 100.0f;
    colour_levels(-12800.0f, 12800.0f, step, -3200.0f, 3200.0f, false, cft, levels, colours);
    EXPECT_GT(step, 100.0f);
    EXPECT_EQ(sync_point_label(-1234.4f, true), "[-1234]");
    EXPECT_EQ(sync_point_label(785.6f, false), "786");
    EXPECT_EQ(sync_png_name((fs::path("d") / "L10.avg").string()), (fs::path("d") / "L10resync.png").string());
    EXPECT_EQ(sync_png_name("L10"), "L10resync.png");
}

// A grid without values has its range reversed (lowest 1E30, highest -1E30);
// a range far wider than its steps doubles the step until the levels fit.
TEST(SyncDraw, LevelsOfAnEmptyOrVastRange) {
    ColourFillTable cft;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    float step = 100.0f;
    colour_levels(1.0E30f, -1.0E30f, step, -3200.0f, 3200.0f, false, cft, levels, colours);
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(step, 100.0f);
    step = 100.0f;
    colour_levels(-1.0E30f, 1.0E30f, step, -3200.0f, 3200.0f, false, cft, levels, colours);
    EXPECT_LE(levels.size(), 256u);
    EXPECT_GE(levels.size(), 2u);
    EXPECT_GT(step, 1.0E27f);
}

// One plot unit a graphics unit from the origin.
class SyncEdit : public ::testing::Test {
protected:
    void SetUp() override {
        sv = sync_survey(3);
        Sync_Initialize(sv, d);
        Sync_Plot_Initialize(sv, d, 0);
        Sync_Grid(d, 0);
        view = {-0.5, 2.5, -0.5, 30.0};
        map = {1.0, 0.0, 1.0, 0.5};  // x: gx = 1 + x, y: gy = 0.5 y
    }
    Survey sv;
    SyncData d;
    ViewBox view;
    GraphicsMap map;
};

TEST_F(SyncEdit, AClickSkipsTheNearestEAndBPoints) {
    const SyncPoint& p = d.points[3];
    const double gx = map.gx(0.0) + 0.1, gy = map.gy(p.y2) + 0.1;
    EXPECT_TRUE(sync_set_flag(sv, d, view, map, 1, gx, gy, gx, gy));
    EXPECT_TRUE(d.points[3].skip2);
    EXPECT_EQ(sv.hMTD[0].B_wgt[3], 0.0f);
    // A click 0.6 units from any point changes nothing.
    EXPECT_FALSE(sync_set_flag(sv, d, view, map, 0, map.gx(0.6), map.gy(p.y2), map.gx(0.6), map.gy(p.y2)));
    EXPECT_TRUE(sync_set_flag(sv, d, view, map, 0, gx, gy, gx, gy));
    EXPECT_EQ(sv.hMTD[0].B_wgt[3], 1.0f);
}

TEST_F(SyncEdit, ABoxOverTheUpperPanelSkipsEOnly) {
    EXPECT_TRUE(sync_set_flag(sv, d, view, map, 1, map.gx(-0.5), map.gy(d.offset1 - 1.0), map.gx(2.5), map.gy(30.0)));
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 14; ++k) {
            EXPECT_EQ(sv.hMTD[c].E_wgt[k], 0.0f);
            EXPECT_EQ(sv.hMTD[c].B_wgt[k], 1.0f);
        }
}

TEST_F(SyncEdit, FlippingTwiceRestoresAndZeroGoesToMinusPi) {
    sv.hMTD[1].E_phz[0] = 0.0f;
    Sync_Plot_Initialize(sv, d, 0);
    const int i = d.stations[1].first;
    const double gx = map.gx(1.0), gy = map.gy(d.points[i].y1);
    ASSERT_TRUE(sync_flip_txsign(sv, d, view, map, gx, gy, gx, gy));
    EXPECT_FLOAT_EQ(sv.hMTD[1].E_phz[0], -3141.5928f);
    EXPECT_NEAR(sv.hMTD[1].B_phz[0], -785.4f + 3141.5928f, 1e-3f);
    ASSERT_TRUE(sync_flip_txsign(sv, d, view, map, gx, gy, gx, gy));
    EXPECT_NEAR(sv.hMTD[1].E_phz[0], 0.0f, 1e-3f);
    EXPECT_NEAR(sv.hMTD[1].B_phz[0], -785.4f, 1e-3f);
}

TEST(SyncAuto, AConstantSlopePredictsItsQuarterTurnShare) {
    const std::vector<float> f = log_freqs(1.0, 8192.0, 20);
    std::vector<float> bmag, pct(f.size(), 1.0f), w(f.size(), 1.0f), out1(f.size()), out2(f.size());
    for (float v : f) bmag.push_back(std::pow(v, -0.5f));
    ASSERT_EQ(bmag_to_bphz(static_cast<int>(f.size()), f, bmag, pct, w, out1, out2), 0);
    for (std::size_t i = 0; i < f.size(); ++i) {
        EXPECT_NEAR(out1[i], -785.4f, 0.5f);
        EXPECT_NEAR(out2[i], -785.4f, 5.0f) << i;  // the integral stops at e^8
    }
    std::vector<float> few(3, 1.0f);
    EXPECT_EQ(bmag_to_bphz(3, std::span(f).first(3), std::span(bmag).first(3), few, few, out1, out2), 1);
}

TEST(SyncAuto, AnOffsetIsFoundAndWholePeriodsAreUndone) {
    const std::vector<float> f = log_freqs(1.0, 64.0, 7);
    std::vector<float> predicted(f.size(), -785.4f), measured, perr(f.size(), 10.0f), w(f.size(), 1.0f);
    for (float v : f) measured.push_back(-785.4f + 6.2831855f * v * 0.5f);
    float offset = 0.0f, spread = 0.0f;
    bphz_to_msecoffset(static_cast<int>(f.size()), f, measured, predicted, perr, w, offset, spread);
    EXPECT_NEAR(offset, -0.5f, 1e-3f);
    // One period off at the third frequency: moved back by 1000/f ms.
    measured[2] += 6283.1855f;
    bphz_to_msecoffset(static_cast<int>(f.size()), f, measured, predicted, perr, w, offset, spread);
    EXPECT_NEAR(offset, -0.5f, 1e-3f);
}

// Save Data after Auto Sync turns B and E of every curve of the station by
// the same amount and keeps the impedance phase; a missing B stays missing.
TEST(SyncAuto, SaveKeepsTheImpedancePhase) {
    std::vector<MTDRecord> curves;
    for (int z : {Zxy, Zyx}) curves.push_back(sync_curve(z, 100.0, 1.0, log_freqs(1.0, 8192.0, 14)));
    for (int k = 0; k < 14; ++k) curves[0].B_phz[k] += 6.2831855f * curves[0].Freq[k] * 0.01f;
    curves[1].B_phz[5] = MissingValue;
    const float e5 = curves[1].E_phz[5];
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    Sync_Plot_Initialize(sv, d, 0);
    sync_auto_phase(sv, d);
    EXPECT_TRUE(is_present(d.stations[0].time_offset));
    const MTDRecord before0 = sv.hMTD[0], before1 = sv.hMTD[1];
    sync_update_hmtd(sv, d);
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(sv.hMTD[0].Z_phz[k], before0.Z_phz[k]);
        EXPECT_NEAR(phase_wrap(sv.hMTD[0].E_phz[k] - sv.hMTD[0].B_phz[k]), phase_wrap(before0.Z_phz[k]), 1e-2f);
        if (k == 5) continue;
        const float d0 = phase_wrap(sv.hMTD[0].B_phz[k] - before0.B_phz[k]);
        const float d1 = phase_wrap(sv.hMTD[1].B_phz[k] - before1.B_phz[k]);
        EXPECT_NEAR(d0, d1, 1e-2f) << k;
    }
    EXPECT_NE(sv.hMTD[0].B_phz[0], before0.B_phz[0]);
    EXPECT_EQ(sv.hMTD[1].B_phz[5], MissingValue);
    EXPECT_EQ(sv.hMTD[1].E_phz[5], e5);
}

// Auto Sync moves phases out of the range the section opened with; the next
// grid widens the colour range to them, so no point is left unfilled.
TEST(SyncAuto, TheColourRangeFollowsTheAdjustedPhases) {
    std::vector<MTDRecord> curves;
    for (int i = 0; i < 3; ++i) curves.push_back(sync_curve(Zxy, 100.0 + i, 1.0, log_freqs(1.0, 8192.0, 14)));
    for (int k = 0; k < 14; ++k) curves[1].B_phz[k] += 6.2831855f * curves[1].Freq[k] * 0.05f;
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    Sync_Plot_Initialize(sv, d, 0);
    sync_auto_phase(sv, d);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    for (const SyncPoint& p : d.points)
        for (float v : {p.zp1, p.zp2}) {
            if (!is_present(v)) continue;
            EXPECT_GE(v, d.phase_low);
            EXPECT_LE(v, d.phase_high);
        }
}

// The review of 21 stations with values like -1263 at the main window's
// sizes on the laptop and desktop screens and the PNG's shape, whole and
// zoomed: no value, number or title over another, none off the window.
class SyncLabels : public testing::KitTest {};

TEST_F(SyncLabels, NoLabelOverAnother) {
    kit::open_main_window({"kestrel", -1, -1, 818, 700});
    std::vector<MTDRecord> curves;
    for (int i = 0; i < 21; ++i) {
        curves.push_back(sync_curve(Zxy, 100.0 + i, 1.0, log_freqs(4.0, 8192.0, 22)));
        for (int k = 0; k < 22; ++k) curves.back().E_phz[k] = -1263.0f + 10.0f * static_cast<float>(k);
        for (int k = 0; k < 22; ++k) curves.back().B_phz[k] = -485.0f;  // four digits: the closest rows
    }
    Survey sv = make_loaded_survey(curves);
    sv.CSLine.Line_Name = "10N";
    sv.CSLine.Stn_Inc = 1.0;
    SyncData d;
    ASSERT_EQ(Sync_Initialize(sv, d), 0);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    ColourFillTable cft;
    const ViewBox all{d.xg.front(), d.xg.back(), std::min(d.yg1.front(), d.yg2.front()),
                      std::max(d.yg1.back(), d.yg2.back())};
    const ViewBox zoomed{all.x1 + 0.25f * (all.x2 - all.x1), all.x2 - 0.25f * (all.x2 - all.x1), all.y1, all.y2};
    std::string faults;
    for (const kit::Size size : {kit::Size{818, 700}, kit::Size{1228, 940}, kit::Size{1260, 934}})
        for (const auto& [view, name] : {std::pair{all, "whole"}, std::pair{zoomed, "zoomed"}}) {
            ui().resize(0, size.width, size.height);
            ASSERT_EQ(Sync_Plot_Show(d, cft, view), 0);
            // Thinned where the stations are close, but still posted.
            const auto& c = ui().display(0).commands();
            EXPECT_GE(std::count_if(c.begin(), c.end(), [](const kit::Command& k) { return k.text == "-1263"; }), 5)
                << name << " " << size.width;
            // Values in a row keep more than a character apart (after Auto
            // Sync they were four digits wide and ran together).
            for (const std::string& f : testing::crowded_rows(ui().display(0), size, 1.2 * 0.0053 * size.width))
                faults += "synchronization review " + std::string(name) + ": " + f + "\n";
            faults += testing::label_report("synchronization review " + std::string(name) + " at " +
                                                std::to_string(size.width) + "x" + std::to_string(size.height),
                                            ui().display(0), size);
        }
    EXPECT_TRUE(faults.empty()) << faults;
}

// The B phases are the same everywhere and the E phases change with
// frequency: contour lines, black, over the upper panel only.
class SyncContours : public testing::KitTest {};

TEST_F(SyncContours, LinesWhereThePhasesChange) {
    kit::open_main_window({"kestrel", -1, -1, 1000, 740});
    Survey sv = sync_survey(3);
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    const ViewBox view{-0.5, 2.5, d.grid_bottom, d.offset1 + d.grid_top};
    ColourFillTable cft;
    ASSERT_EQ(Sync_Plot_Show(d, cft, view), 0);
    const std::size_t drawn = ui().display(0).commands().size();
    ASSERT_EQ(Sync_Contours(d), 0);
    const auto& commands = ui().display(0).commands();
    ASSERT_GT(commands.size(), drawn);
    // Between the panels, as a fraction of the window's height.
    const kit::Size px = kit::window_size(0);
    const kit::Rect area = qcs_plot_area(static_cast<double>(px.height) / px.width, view);
    const double between = 0.5 * (d.grid_top + d.offset1 + d.grid_bottom);
    const double cut = area.y1 + (between - view.y1) / (view.y2 - view.y1) * (area.y2 - area.y1);
    for (std::size_t i = drawn; i < commands.size(); ++i) {
        const kit::Command& c = commands[i];
        EXPECT_EQ(c.shape, kit::Shape::Polyline);
        EXPECT_EQ(c.state.colour, 0x000000);
        for (const kit::Point& p : c.points) EXPECT_GT(p.y, cut);
    }
    // B phases that change with frequency bring lines into the lower panel.
    for (MTDRecord& c : sv.hMTD)
        for (int k = 0; k < c.nFreq; ++k) c.B_phz[k] = -785.4f + 100.0f * static_cast<float>(k);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(Sync_Grid(d, 0), 0);
    const std::size_t before = commands.size();
    ASSERT_EQ(Sync_Contours(d), 0);
    EXPECT_TRUE(std::any_of(commands.begin() + static_cast<std::ptrdiff_t>(before), commands.end(),
                            [&](const kit::Command& c) { return c.points[0].y < cut; }));
    SyncData empty;
    EXPECT_EQ(Sync_Contours(empty), 1);
}

class SyncReviewTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 1000, 740});
        kit::install_menu(IDR_MAIN_MENU);
        file = (dir() / "L10.avg").string();
    }
    int review(Survey& sv) { return Sync_Review(sv, state, cft, file, changed); }
    SyncReview state;
    std::string file;
    ColourFillTable cft;
    bool changed = false;
};

TEST_F(SyncReviewTest, StepsSavesExitsAndExports) {
    std::vector<MTDRecord> curves;
    for (double tx : {1.0, 2.0})
        for (int i = 0; i < 3; ++i) curves.push_back(sync_curve(Zxy, 100.0 + i, tx, log_freqs(1.0, 8192.0, 14)));
    Survey sv = make_loaded_survey(curves);
    ui().key('n');
    ui().key('n');  // already the last section
    ui().menu(ID_EXPORT_PNG);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 2);
    EXPECT_TRUE(fs::exists(dir() / "L10resync.png"));
    const testing::PngResolution dpi = testing::read_png_resolution((dir() / "L10resync.png").string());
    EXPECT_EQ(dpi.unit, 1);
    EXPECT_EQ(dpi.x, 11811u);  // 300 dots per inch
    EXPECT_EQ(dpi.y, 11811u);
    EXPECT_EQ(ui().status_lines(),
              std::vector<std::string>{"Synchronization plot written to " + (dir() / "L10resync.png").string()});
    const auto& shown = ui().dialogs_shown().at(0);
    EXPECT_EQ(shown.id, IDD_SYNC_REVIEW);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(kit::dialog_loaded(IDD_SYNC_REVIEW));

    for (int k = 0; k < 14; ++k) sv.hMTD[0].B_phz[k] += 6.2831855f * sv.hMTD[0].Freq[k] * 0.01f;
    const float before = sv.hMTD[0].B_phz[0];
    ui().push(IDF_SYNC_AUTO);
    ui().push(IDF_SYNC_SAVE);
    EXPECT_EQ(review(sv), 0);
    EXPECT_NE(sv.hMTD[0].B_phz[0], before);

    ui().close_request(0);
    EXPECT_EQ(review(sv), 3);
    Survey empty;
    EXPECT_EQ(review(empty), 1);
}

TEST_F(SyncReviewTest, APolarityFlipStaysAfterExit) {
    Survey sv = sync_survey(3);
    const float e = sv.hMTD[0].E_phz[0];
    ui().menu(ID_ZOOM_ALL);
    ui().menu(ID_FLIP_TX_POLARITY);
    ui().mouse_down(0.0, 0.0);
    ui().rubber_band_end(24.0, 17.8);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 2);
    EXPECT_NE(sv.hMTD[0].E_phz[0], e);
    EXPECT_TRUE(changed);  // flips are changed data though the review was left without saving
}

// A box abandoned with ESC (any completion code but 5) neither flips nor skips.
TEST_F(SyncReviewTest, AnAbandonedBoxEditsNothing) {
    Survey sv = sync_survey(3);
    const Survey before = sv;
    ui().menu(ID_ZOOM_ALL);
    ui().menu(ID_FLIP_TX_POLARITY);
    ui().mouse_down(0.0, 0.0);
    ui().rubber_band_end(24.0, 17.8, 0);
    ui().mouse_down(0.0, 0.0);
    ui().rubber_band_end(24.0, 17.8, 0);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 2);
    EXPECT_FALSE(changed);
    for (std::size_t j = 0; j < sv.hMTD.size(); ++j) {
        EXPECT_EQ(sv.hMTD[j].E_phz, before.hMTD[j].E_phz) << j;
        EXPECT_EQ(sv.hMTD[j].E_wgt, before.hMTD[j].E_wgt) << j;
        EXPECT_EQ(sv.hMTD[j].B_wgt, before.hMTD[j].B_wgt) << j;
    }
}

// Auto Sync results stay with their section when the user moves on, and
// Save Data writes every section that has them.
TEST_F(SyncReviewTest, AutoSyncResultsOfEverySectionAreSaved) {
    std::vector<MTDRecord> curves;
    for (double tx : {1.0, 2.0})
        for (int i = 0; i < 3; ++i) curves.push_back(sync_curve(Zxy, 100.0 + i, tx, log_freqs(1.0, 8192.0, 14)));
    for (auto& c : curves)
        for (int k = 0; k < c.nFreq; ++k) c.B_phz[k] = phase_wrap(c.B_phz[k] + 6.2831855f * c.Freq[k] * 0.01f);
    Survey sv = make_loaded_survey(curves);
    const float first = sv.hMTD[0].B_phz[2], second = sv.hMTD[3].B_phz[2];
    ui().push(IDF_SYNC_AUTO);
    ui().key('n');
    ui().push(IDF_SYNC_AUTO);
    ui().key('p');
    ui().key('n');
    ui().push(IDF_SYNC_SAVE);
    EXPECT_EQ(review(sv), 0);
    EXPECT_NE(sv.hMTD[0].B_phz[2], first);
    EXPECT_NE(sv.hMTD[3].B_phz[2], second);
    EXPECT_FALSE(changed);
}

// Stations whose B phases carry known timing errors: Auto Sync finds them
// (as the correction, of the opposite sign) within the phase errors.
TEST(SyncAuto, KnownOffsetsAreRecovered) {
    const std::vector<double> offsets = {0.1, -0.3, 0.5};  // ms
    std::vector<MTDRecord> curves;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        MTDRecord c = sync_curve(Zxy, 100.0 + static_cast<double>(i), 1.0, log_freqs(1.0, 2048.0, 24));
        for (int k = 0; k < c.nFreq; ++k)
            c.B_phz[k] = phase_wrap(-785.4f + 6.2831855f * c.Freq[k] * static_cast<float>(offsets[i]));
        curves.push_back(c);
    }
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    sync_avg_timeoffset(sv, d);
    ASSERT_EQ(d.stations.size(), 3u);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        // The Bode integral stops at e^8, which leaves the prediction 0.3 mrad
        // high: 0.005 ms over this band, far inside the 10 mrad phase errors.
        EXPECT_NEAR(d.stations[i].time_offset, -offsets[i], 0.01) << i;
}

// A station of one frequency has no offset or taper: it is left as it is,
// and nothing undefined reaches the curves.
TEST(SyncAuto, AStationOfOneFrequencyIsLeftAsItIs) {
    std::vector<MTDRecord> curves = {sync_curve(Zxy, 100.0, 1.0, {64.0f})};
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    const MTDRecord before = sv.hMTD[0];
    sync_auto_phase(sv, d);
    sync_update_hmtd(sv, d);
    EXPECT_EQ(sv.hMTD[0].B_phz[0], before.B_phz[0]);
    EXPECT_EQ(sv.hMTD[0].E_phz[0], before.E_phz[0]);
}

// A weighted mean of two angles goes the shorter way round, whole turns
// between them not counting, and lands inside -pi .. pi.
TEST(SyncAuto, APhaseBlendTakesTheShorterArc) {
    struct Case {
        float from, to, c, expected;
    };
    const Case cases[] = {
        {-1100.0f, -3193.7f, 0.0f, -1100.0f},
        {-1100.0f, -3193.7f, 1.0f, 3089.5f},
        {-1100.0f, -3193.7f, 0.5f, -2146.85f},
        {-1100.0f, 3089.5f, 0.5f, -2146.85f},  // the same angle, wrapped
        {3000.0f, -3000.0f, 0.25f, 3070.8f},
        {3000.0f, -3000.0f, 0.75f, -3070.8f},
        {-785.4f, -785.4f + 3.0f * 6283.1855f, 0.3f, -785.4f},
    };
    for (const Case& t : cases)
        EXPECT_NEAR(phase_blend(t.from, t.to, t.c), t.expected, 0.05f) << t.from << " " << t.to << " " << t.c;
}

// A station whose B phases carry a timing error of 115.887 ms, and whose 4 Hz
// phase (-281.1 mrad) lies so far from the prediction that, shifted by the
// correction, it crosses -pi: -281.1 + 2 pi 4 (-115.887) = -3193.7 mrad.
TEST(SyncAuto, AShiftedPhaseAcrossTheWrapIsBlendedTheShortWay) {
    MTDRecord c = sync_curve(Zxy, 100.0, 1.0, log_freqs(1.0, 8192.0, 14));
    for (int k = 0; k < c.nFreq; ++k) c.B_phz[k] = phase_wrap(-785.4f + 6.2831855f * c.Freq[k] * 115.887f);
    constexpr int At4Hz = 2;
    ASSERT_EQ(c.Freq[At4Hz], 4.0f);
    c.B_phz[At4Hz] = -281.1f;
    c.B_perr[At4Hz] = 1000.0f;  // an uncertain point, which leaves the offset alone
    Survey sv = make_loaded_survey({c});
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    SyncData predicted = d;
    sync_avg_timeoffset(sv, predicted);
    sync_auto_phase(sv, d);
    ASSERT_NEAR(d.stations[0].time_offset, -115.887f, 0.01f);
    const SyncPoint& p = d.points[At4Hz];
    ASSERT_EQ(p.freq, At4Hz);
    const float prediction = predicted.points[At4Hz].zb2;
    ASSERT_NEAR(prediction, -785.2f, 1.0f);
    // 4 Hz sits 0.215 of the way into the taper from 1 Hz: the target moves
    // that share of the 2408.5 mrad from the prediction down to the measured
    // phase (the wrapped +3089.5 would pull it up past zero, to about +50).
    EXPECT_NEAR(p.zb2, -785.2f - 0.2153f * 2408.5f, 3.0f);
    EXPECT_NEAR(p.zp2, p.zb2, 0.01f);
    for (const SyncPoint& q : d.points)
        for (float v : {q.zb2, q.zp1, q.zp2}) {
            EXPECT_GE(v, -3141.6f);
            EXPECT_LE(v, 3141.6f);
        }
    sync_update_hmtd(sv, d);
    EXPECT_NEAR(sv.hMTD[0].B_phz[At4Hz], p.zb2, 0.01f);
    EXPECT_EQ(sv.hMTD[0].Z_phz[At4Hz], c.Z_phz[At4Hz]);
}

// The older Auto Sync turns every point by its station's whole offset: a
// station whose B phases carry a timing error of 0.3 ms shows the phases
// without it at every frequency; E turns with B.
TEST(SyncAuto, TheOlderAutoSyncTurnsEveryPointByTheWholeOffset) {
    MTDRecord c = sync_curve(Zxy, 100.0, 1.0, log_freqs(1.0, 64.0, 13));
    for (int k = 0; k < c.nFreq; ++k) {
        c.B_phz[k] = phase_wrap(-785.4f + 6.2831855f * c.Freq[k] * 0.3f);
        c.E_phz[k] = phase_wrap(c.Z_phz[k] + c.B_phz[k]);
    }
    c.E_phz[4] = MissingValue;
    std::vector<MTDRecord> curves = {c, sync_curve(Zxy, 101.0, 1.0, {64.0f})};
    Survey sv = make_loaded_survey(curves);
    SyncData d;
    Sync_Initialize(sv, d);
    ASSERT_EQ(Sync_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(d.stations.size(), 2u);
    const SyncData shown = d;
    sync_auto_timeoffset00(sv, d);
    EXPECT_NEAR(d.stations[0].time_offset, -0.3f, 0.01f);
    const SyncStation& st = d.stations[0];
    for (int i = st.first; i <= st.last; ++i) {
        const SyncPoint& p = d.points[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(p.freq);
        const float f = sv.hMTD[0].Freq[k];
        // Within the offset's own error of 0.01 ms at this frequency.
        const float tolerance = 6.2831855f * f * 0.01f + 0.5f;
        EXPECT_NEAR(phase_wrap(p.zp2 - -785.4f), 0.0f, tolerance) << f;
        if (k == 4)
            EXPECT_EQ(p.zp1, shown.points[static_cast<std::size_t>(i)].zp1);
        else
            EXPECT_NEAR(phase_wrap(p.zp1 - p.zp2 - sv.hMTD[0].Z_phz[k]), 0.0f, 0.01f) << f;
    }
    // The station of one frequency has no offset and keeps its phases.
    const SyncPoint& single = d.points[static_cast<std::size_t>(d.stations[1].first)];
    EXPECT_FALSE(is_present(d.stations[1].time_offset));
    EXPECT_EQ(single.zp1, shown.points[static_cast<std::size_t>(d.stations[1].first)].zp1);
    EXPECT_EQ(single.zp2, shown.points[static_cast<std::size_t>(d.stations[1].first)].zp2);
}

}  // namespace
}  // namespace kestrel
