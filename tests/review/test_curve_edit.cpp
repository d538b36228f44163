#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "review/curve_edit.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// Two Zxy curves with the same values at stations 100 and 101, both on the
// page around the first.
class CurveEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        sv = make_loaded_survey(
            {make_curve(Zxy, 100.0, log_freqs(1.0, 8192.0, 14)), make_curve(Zxy, 101.0, log_freqs(1.0, 8192.0, 14))});
        ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 2, 4, 3), 0);
        ASSERT_EQ(r.PlotListCount, 2);
    }
    // Window units of a point given in plot units, moved by (dx, dy) cm.
    void window_of(CurvePanelId id, float freq, float value, float dx, float dy, int& wx, int& wy) const {
        const CurvePanel& p = r.panels[id];
        float x = 0, y = 0;
        qcc_pgunits_to_grunits(p, freq, value, x, y);
        x += dx;
        y += dy;
        wx = p.wleft + static_cast<int>(std::lround(x / p.panel_width * (p.wright - p.wleft)));
        wy = p.wbottom + static_cast<int>(std::lround(y / p.panel_height * (p.wtop - p.wbottom)));
    }
    WindowBox click_near(int curve, int k, CurvePanelId id, float dy) const {
        const MTDRecord& c = sv.hMTD[curve];
        const float v = id == ResistivityPanel ? fypofyd(c.SRes[k], r.AsinhScale) : c.ZPfld[k];
        WindowBox b;
        window_of(id, c.Freq[k], v, 0.0f, dy, b.x1, b.y1);
        b.x2 = b.x1;
        b.y2 = b.y1;
        return b;
    }
    int skipped(int curve, bool magnitude) const {
        const auto& w = magnitude ? sv.hMTD[curve].Z_mwgt : sv.hMTD[curve].Z_pwgt;
        int n = 0;
        for (int k = 0; k < sv.hMTD[curve].nFreq; ++k) n += w[k] < SkipWeight;
        return n;
    }
    static constexpr WindowBox Both{2206, 0, 9999, 9999};

    Survey sv;
    CurveReview r;
};

struct ClickCase {
    CurvePanelId panel;
    float offset;  // cm from the point
    bool edits;
};

TEST_F(CurveEditTest, AClickEditsThePointWithinHalfACentimetre) {
    const ClickCase cases[] = {
        {ResistivityPanel, 0.4f, true},
        {ResistivityPanel, 0.6f, false},
        {PhasePanel, -0.4f, true},
        {PhasePanel, 0.6f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " at " + std::to_string(c.offset));
        SetUp();
        EXPECT_EQ(qcc_skip_flags(sv, r, 1, 0, click_near(0, 5, c.panel, c.offset)), c.edits);
        EXPECT_EQ(sv.hMTD[0].Z_pwgt[5], c.edits ? 0.0f : 1.0f);
        // Only the resistivity panel skips |Z| too.
        EXPECT_EQ(sv.hMTD[0].Z_mwgt[5], c.edits && c.panel == ResistivityPanel ? 0.0f : 1.0f);
        EXPECT_EQ(skipped(0, false), c.edits ? 1 : 0);
    }
}

TEST_F(CurveEditTest, ABoxOverThePhasePanelSkipsPhasesAlone) {
    EXPECT_TRUE(qcc_skip_flags(sv, r, 1, 0, WindowBox{2206, 6800, 9999, 9999}));
    EXPECT_EQ(skipped(0, false), 14);
    EXPECT_EQ(skipped(0, true), 0);
}

// The curve view edits its current curve only, though both are drawn; the
// station view every listed curve. The right button clears again.
TEST_F(CurveEditTest, ABoxOverBothPanelsEditsTheCurvesOfTheView) {
    EXPECT_TRUE(qcc_skip_flags(sv, r, 1, 0, Both));
    EXPECT_EQ(skipped(0, true), 14);
    EXPECT_EQ(skipped(1, true), 0);
    EXPECT_TRUE(qct_skip_flags(sv, r, 1, Both));
    EXPECT_EQ(skipped(1, true), 14);
    EXPECT_TRUE(qct_skip_flags(sv, r, 0, Both));
    EXPECT_EQ(skipped(0, true) + skipped(1, true) + skipped(0, false) + skipped(1, false), 0);
    EXPECT_FALSE(qct_skip_flags(sv, r, 0, Both));  // nothing left to change
}

TEST_F(CurveEditTest, AClickPicksTheNearestPointOverAllListedCurves) {
    sv.hMTD[1].SRes[5] *= 1.1f;  // a little higher
    const WindowBox b = click_near(1, 5, ResistivityPanel, 0.05f);
    EXPECT_TRUE(qct_skip_flags(sv, r, 1, b));
    EXPECT_EQ(skipped(1, true), 1);
    EXPECT_EQ(skipped(0, true), 0);
}

// A box of 0.2 by 0.2 cm still zooms to 1 by 1 cm of the old plot about its
// centre; a box beside the panels changes nothing.
TEST_F(CurveEditTest, ZoomBoxesAreAtLeastOneCentimetreEachWay) {
    const CurvePanel p = r.panels[ResistivityPanel];
    const PlotLimits before = r.CurrentLimits;
    WindowBox b;
    window_of(ResistivityPanel, 100.0f, 2.0f, -0.1f, -0.1f, b.x1, b.y1);
    window_of(ResistivityPanel, 100.0f, 2.0f, 0.1f, 0.1f, b.x2, b.y2);
    ASSERT_TRUE(qcc_zoom_in(r, b));
    const PlotLimits& z = r.CurrentLimits;
    const double decades_per_cm = std::log10(p.xmax / p.xmin) / p.plot_width;
    EXPECT_NEAR(std::log10(z.FreqMax / z.FreqMin), decades_per_cm, 2e-3);
    EXPECT_NEAR(std::sqrt(z.FreqMax * z.FreqMin), 100.0, 0.5);
    const double units_per_cm = (p.ymax - p.ymin) / p.plot_height;
    EXPECT_NEAR(fypofyd(z.AResMax, 0.1f) - fypofyd(z.AResMin, 0.1f), units_per_cm, 2e-3);
    EXPECT_FLOAT_EQ(z.ZPhzMin, before.ZPhzMin);  // the phase panel keeps its limits

    r.CurrentLimits = before;
    EXPECT_FALSE(qcc_zoom_in(r, WindowBox{100, 100, 2000, 9000}));
    EXPECT_FLOAT_EQ(r.CurrentLimits.FreqMin, before.FreqMin);
}

TEST_F(CurveEditTest, AZoomOverMostlyThePhasePanelZoomsThePhase) {
    const PlotLimits before = r.CurrentLimits;
    ASSERT_TRUE(qcc_zoom_in(r, WindowBox{3000, 6500, 6000, 9000}));
    EXPECT_FLOAT_EQ(r.CurrentLimits.AResMax, before.AResMax);
    EXPECT_LT(r.CurrentLimits.ZPhzMax - r.CurrentLimits.ZPhzMin, before.ZPhzMax - before.ZPhzMin);
}

}  // namespace
}  // namespace kestrel
