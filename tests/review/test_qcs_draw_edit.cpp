#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "review/qcs_draw.h"
#include "review/qcs_edit.h"
#include "review/qcs_sections.h"
#include "section_builders.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::section_survey;

// The view's own shape inside the band from 0.03 to 0.85 up and 0.08 to
// 0.95 across: a margin below the frame, room above it for the titles.
TEST(QcsPlotArea, TheViewsOwnShapeFillingTheLimitingDirection) {
    struct Case {
        double r;  // window height / width
        ViewBox view;
        kit::Rect area;
    };
    const Case cases[] = {
        {0.5, {0, 10, 0, 5}, {0.105, 0.03, 0.925, 0.85}},    // a = r: the band's height
        {0.5, {0, 10, 0, 10}, {0.31, 0.03, 0.72, 0.85}},     // taller data: full height
        {1.0, {0, 10, 0, 5}, {0.08, 0.2225, 0.95, 0.6575}},  // wider: centred in the band
    };
    for (const Case& c : cases) {
        const kit::Rect a = qcs_plot_area(c.r, c.view);
        EXPECT_NEAR(a.x1, c.area.x1, 1e-12) << c.r;
        EXPECT_NEAR(a.y1, c.area.y1, 1e-12) << c.r;
        EXPECT_NEAR(a.x2, c.area.x2, 1e-12) << c.r;
        EXPECT_NEAR(a.y2, c.area.y2, 1e-12) << c.r;
    }
}

// Every how many stations a label of width 5 with a gap of 1 fits.
TEST(QcsLevels, CountStepAndColours) {
    ColourFillTable cft;
    SectionData d;
    d.ValueMin = 0.0f;
    d.ValueMax = 1500.0f;
    d.ContourStep = 100.0f;
    d.ColourMin = 0.0f;
    d.ColourMax = 1600.0f;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    qcs_levels(d, cft, levels, colours);
    EXPECT_EQ(levels.size(), 17u);
    EXPECT_DOUBLE_EQ(levels[0], -1000.0);
    EXPECT_DOUBLE_EQ(levels[1], 0.0);
    EXPECT_EQ(colours[1], kit::packed_from_rrggbb(0x0000FF));  // blue at 0 %
    d.ValueMax = 30000.0f;
    qcs_levels(d, cft, levels, colours);
    EXPECT_FLOAT_EQ(d.ContourStep, 200.0f);
    EXPECT_EQ(levels.size(), 152u);
    // Log resistivity from 0.75, step 0.2: L0 0.8, the colours reversed.
    d.ValueMin = 0.75f;
    d.ValueMax = 3.0f;
    d.ContourStep = 0.2f;
    d.ColourMin = 0.75f;
    d.ColourMax = 3.75f;
    d.LogValues = true;
    qcs_levels(d, cft, levels, colours);
    EXPECT_NEAR(levels[1], 0.8, 1e-6);
    EXPECT_NEAR(levels[0], -1.2, 1e-6);
    EXPECT_EQ(colours[0], kit::packed_from_rrggbb(0xFF0000));  // low resistivity red
}

TEST(QcsPointLabel, ByQuantityWithSkippedInBrackets) {
    SectionData d;
    d.LogValues = true;
    struct Case {
        float value;
        bool skipped;
        const char* label;
    };
    for (const Case& c : {Case{std::log10(123.4f), true, "[123]"}, Case{std::log10(0.05f), false, "0.05"},
                          Case{std::log10(5.26f), false, "5.3"}}) {
        SectionPoint p;
        p.value = c.value;
        p.skipped = c.skipped;
        EXPECT_EQ(qcs_point_label(d, p), c.label);
    }
    d.LogValues = false;
    d.ZCmp = Tzx;
    SectionPoint p;
    p.value = 0.256f;
    EXPECT_EQ(qcs_point_label(d, p), "0.26");
    d.ZCmp = Zxy;
    p.value = 785.4f;
    EXPECT_EQ(qcs_point_label(d, p), "785");
}

// Three stations one unit apart, points at 1, 2 and 4 Hz, graphics units
// twice the plot units.
class QcsEdit : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        sv = section_survey({{Zxy, 1.0, 100.0, {1.0f, 2.0f, 4.0f}, {}, {0.0f, 500.0f, -5000.0f}},
                             {Zxy, 1.0, 101.0, {1.0f, 2.0f, 4.0f}},
                             {Zxy, 1.0, 102.0, {1.0f, 2.0f, 4.0f}}},
                            1.0);
        QCS_Initialize(sv, t);
        qcs_plot_initialize(sv, t, 0, QuantityMagnitude, d);
        view = {-0.5, 2.5, -0.5, 2.5};
    }
    std::vector<int> pick(double x1, double y1, double x2, double y2) {
        return qcs_picked_points(d, view, map, x1, y1, x2, y2);
    }
    Survey sv;
    SectionTable t;
    SectionData d;
    ViewBox view;
    GraphicsMap map{2.0, 2.0, 2.0, 2.0};
};

TEST_F(QcsEdit, AClickPicksTheNearestPointWithinTheTolerance) {
    // Station 101 (x 1 -> 4 graphics units), 2 Hz (y 1 -> 4).
    EXPECT_EQ(pick(4.1, 4.1, 4.1, 4.1), std::vector<int>{4});
    EXPECT_TRUE(pick(4.9, 4.9, 4.9, 4.9).empty());    // beyond 0.5
    EXPECT_TRUE(pick(30.0, 4.0, 30.0, 4.0).empty());  // outside the frame
    // A box: the 2 and 4 Hz points of the first two stations.
    EXPECT_EQ(pick(1.5, 3.5, 4.5, 6.5), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(QcsEdit, SkipFlagsByQuantity) {
    const auto box = pick(1.5, 3.5, 4.5, 6.5);
    EXPECT_TRUE(qcs_set_skip(sv, d, box, 1, QuantityMagnitude));
    EXPECT_EQ(sv.hMTD[0].Z_mwgt[1], 0.0f);
    EXPECT_EQ(sv.hMTD[0].Z_pwgt[1], 0.0f);
    EXPECT_EQ(sv.hMTD[2].Z_mwgt[1], 1.0f);
    EXPECT_TRUE(d.points[1].skipped);
    EXPECT_FALSE(qcs_set_skip(sv, d, box, 1, QuantityMagnitude));  // nothing new
    EXPECT_TRUE(qcs_set_skip(sv, d, box, 0, QuantityPhase));
    EXPECT_EQ(sv.hMTD[0].Z_pwgt[1], 1.0f);
    EXPECT_EQ(sv.hMTD[0].Z_mwgt[1], 0.0f);  // a phase view leaves the magnitude
}

TEST_F(QcsEdit, PhaseFlipsTwiceRestore) {
    const auto first_station = pick(1.5, 1.5, 2.5, 6.5);
    ASSERT_EQ(first_station.size(), 3u);
    EXPECT_TRUE(qcs_flip_zp(sv, d, first_station));
    EXPECT_FLOAT_EQ(sv.hMTD[0].Z_phz[0], 3141.593f);  // 0 goes up
    EXPECT_FLOAT_EQ(sv.hMTD[0].Z_phz[1], 500.0f - 3141.593f);
    EXPECT_FLOAT_EQ(sv.hMTD[0].Z_phz[2], -5000.0f);  // below -4000: left alone
    EXPECT_FLOAT_EQ(sv.hMTD[0].B_phz[0], 100.0f - 3141.593f);
    qcs_flip_zp(sv, d, first_station);
    EXPECT_NEAR(sv.hMTD[0].Z_phz[0], 0.0f, 1e-3f);
    EXPECT_NEAR(sv.hMTD[0].Z_phz[1], 500.0f, 1e-3f);
}

// Flipping a whole section turns every point of its curves and no other.
TEST_F(QcsEdit, ASectionFlipTurnsEveryPointOfItsCurves) {
    sv = section_survey({{Zxy, 1.0, 100.0, {1.0f, 2.0f, 4.0f}, {}, {0.0f, 500.0f, -5000.0f}},
                         {Zxy, 1.0, 101.0, {1.0f, 2.0f}, {}, {-2400.0f, 785.0f}},
                         {Zyx, 1.0, 100.0, {1.0f, 2.0f}}},
                        1.0);
    QCS_Initialize(sv, t);
    ASSERT_EQ(t.NSection, 2);
    const Survey before = sv;
    EXPECT_TRUE(qcs_flip_zp0(sv, t.hSection[0]));
    const std::vector<std::vector<float>> turned = {{3141.593f, 500.0f - 3141.593f, -5000.0f},
                                                    {-2400.0f + 3141.593f, 785.0f - 3141.593f}};
    for (std::size_t j = 0; j < turned.size(); ++j)
        for (std::size_t k = 0; k < turned[j].size(); ++k) {
            EXPECT_FLOAT_EQ(sv.hMTD[j].Z_phz[k], turned[j][k]) << j << " " << k;
            EXPECT_FLOAT_EQ(sv.hMTD[j].B_phz[k], 100.0f - 3141.593f) << j << " " << k;
            EXPECT_EQ(sv.hMTD[j].ZPfld[k], before.hMTD[j].ZPfld[k]);
        }
    for (int k = 0; k < 2; ++k) EXPECT_EQ(sv.hMTD[2].Z_phz[k], before.hMTD[2].Z_phz[k]);
    // A section whose phases all lie below -4000 mrad is left as it is.
    sv = section_survey({{Zxy, 1.0, 100.0, {1.0f}, {}, {-5000.0f}}}, 1.0);
    sv.hMTD[0].B_phz[0] = MissingValue;
    QCS_Initialize(sv, t);
    EXPECT_FALSE(qcs_flip_zp0(sv, t.hSection[0]));
    EXPECT_EQ(sv.hMTD[0].Z_phz[0], -5000.0f);
}

}  // namespace
}  // namespace kestrel
