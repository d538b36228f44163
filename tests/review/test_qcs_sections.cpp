#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "review/qcs_sections.h"
#include "section_builders.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::section_survey;
using testing::SectionCurve;

class Sections : public testing::KitTest {};

TEST_F(Sections, CurvesSplitByTransmitterAndZType) {
    Survey sv = section_survey({{Zxy, 1.0, 100.0},
                                {Zxy, 1.005, 150.0},  // within 0.01 of the transmitter: the same section
                                {Zxy, 2.0, 100.0},
                                {Zyx, 2.0, 100.0},
                                {Zyx, 2.0, 150.0, {}},  // no points: in no section
                                {Zyx, 2.0, 200.0}});
    SectionTable t;
    ASSERT_EQ(QCS_Initialize(sv, t), 0);
    ASSERT_EQ(t.NSection, 3);
    EXPECT_EQ(t.hSection[0].first, 0);
    EXPECT_EQ(t.hSection[0].last, 1);
    EXPECT_EQ(t.hSection[0].nPoints, 6);
    EXPECT_EQ(t.hSection[2].first, 3);
    EXPECT_EQ(t.hSection[2].last, 5);
    EXPECT_EQ(t.hSection[2].nPoints, 6);
    EXPECT_EQ(t.MaxSectionCurves, 3);
    const int views[] = {1, 1, 2, 3, 0, 3};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(sv.hMTD[static_cast<std::size_t>(j)].iView, views[j]) << j;

    Survey empty;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(QCS_Initialize(empty, t), 1);
    EXPECT_EQ(ui().boxes().at(0).text, "QCS_InitializeERROR: no data\nNMTD=0 < 1");
}

TEST_F(Sections, StationsPointsAndValuesOfEachQuantity) {
    // Two curves at one station (a repeated sounding) and one at the next.
    Survey sv = section_survey({{Zxy, 1.0, 100.0, {1.0f, 4.0f}, {10.0f, 0.0f}, {300.0f, 700.0f}},
                                {Zxy, 1.0, 100.0, {4.0f, 4.0f}, {1000.0f, 2.0e7f}, {800.0f, -1.0e32f}},
                                {Zxy, 1.0, 150.0, {2.0f}, {100.0f}, {900.0f}}},
                               25.0);
    sv.hMTD[0].Z_mwgt[1] = 0.0f;  // skipped magnitude
    SectionTable t;
    ASSERT_EQ(QCS_Initialize(sv, t), 0);
    SectionData d;
    ASSERT_EQ(qcs_plot_initialize(sv, t, 0, QuantityMagnitude, d), 0);
    ASSERT_EQ(d.stations.size(), 2u);
    EXPECT_EQ(d.stations[0].count, 4);
    EXPECT_FLOAT_EQ(d.stations[1].x, 2.0f);  // 50 / 25
    // Sorted up the station; the repeated 4 Hz points spread by 0.01 octave each.
    const float ys[] = {0.0f, 2.0f, 2.01f, 2.02f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.points[static_cast<std::size_t>(i)].y, ys[i], 1e-5f) << i;
    // log10 of the resistivity held inside 1e-4 .. 1e6; 0 ohm-m shows as -4.
    EXPECT_FLOAT_EQ(d.points[0].value, 1.0f);
    std::vector<float> at_4hz;
    int skipped = 0;
    for (int i = 1; i < 4; ++i) {
        at_4hz.push_back(d.points[static_cast<std::size_t>(i)].value);
        skipped += d.points[static_cast<std::size_t>(i)].skipped;
    }
    std::sort(at_4hz.begin(), at_4hz.end());
    EXPECT_EQ(at_4hz, (std::vector<float>{-4.0f, 3.0f, 6.0f}));
    EXPECT_EQ(skipped, 1);
    EXPECT_FLOAT_EQ(d.ValueMax, 6.0f);
    EXPECT_TRUE(d.LogValues);
    EXPECT_FLOAT_EQ(d.ColourMin, 0.0f);  // the smallest value is below 0
    EXPECT_FLOAT_EQ(d.ColourMax, 3.0f);

    // A missing phase is no point and stays out of the scale.
    ASSERT_EQ(qcs_plot_initialize(sv, t, 0, QuantityPhase, d), 0);
    EXPECT_EQ(d.stations[0].count, 3);
    EXPECT_FLOAT_EQ(d.ValueMin, 300.0f);
    EXPECT_FLOAT_EQ(d.ColourMax, 1600.0f);
    EXPECT_FLOAT_EQ(d.ContourStep, 100.0f);
    EXPECT_FALSE(d.LogValues);
}

TEST_F(Sections, ColourScaleOfLogResistivity) {
    struct Case {
        float rho;
        float low;
    };
    for (const Case& c : {Case{5.0119f, 0.7f}, Case{31622.8f, 4.0f}, Case{0.5f, 0.0f}}) {
        Survey sv = section_survey({{Zxy, 1.0, 100.0, {1.0f, 8.0f}, {c.rho, 1.0e5f}}});
        SectionTable t;
        QCS_Initialize(sv, t);
        SectionData d;
        qcs_plot_initialize(sv, t, 0, QuantityMagnitude, d);
        EXPECT_NEAR(d.ColourMin, c.low, 1e-4f) << c.rho;
        EXPECT_NEAR(d.ColourMax, c.low + 3.0f, 1e-4f) << c.rho;
    }
}

TEST_F(Sections, OutOfRangeSectionIsReported) {
    Survey sv = section_survey({{}});
    SectionTable t;
    QCS_Initialize(sv, t);
    SectionData d;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(qcs_plot_initialize(sv, t, 4, QuantityMagnitude, d), 1);
    EXPECT_EQ(ui().boxes().at(0).text, "QCS_Plot_Initialize.ERROR: iSection=5 < 1 or > NSection=1");
}

TEST_F(Sections, GridColumnsRowsAndBlanking) {
    // One station: three columns, its value extrapolated outwards.
    Survey one = section_survey({{Zxy, 1.0, 100.0, {1.0f, 4.0f, 16.0f}, {10.0f, 100.0f, 1000.0f}}});
    SectionTable t;
    QCS_Initialize(one, t);
    SectionData d;
    qcs_plot_initialize(one, t, 0, QuantityMagnitude, d);
    ASSERT_EQ(qcs_grid(d), 0);
    ASSERT_EQ(d.NXG, 3);
    EXPECT_EQ(d.fXG, (std::vector<float>{-0.5f, 0.0f, 0.5f}));
    // Rows half an octave apart, one beyond the data (0 .. 4 octaves).
    ASSERT_EQ(d.NYG, 11);
    EXPECT_FLOAT_EQ(d.fYG.front(), -0.5f);
    EXPECT_FLOAT_EQ(d.fYG.back(), 4.5f);
    auto z = [&](int i, int j) { return d.fZG[static_cast<std::size_t>(i + j * d.NXG)]; };
    EXPECT_FLOAT_EQ(z(1, 1), 1.0f);  // 1 Hz: log10 10
    EXPECT_FLOAT_EQ(z(1, 5), 2.0f);  // 4 Hz
    EXPECT_FLOAT_EQ(z(0, 5), 2.0f);
    EXPECT_FLOAT_EQ(z(1, 0), 1.0f);  // the end value holds
    EXPECT_FLOAT_EQ(d.x_min, -0.5f);
    EXPECT_FLOAT_EQ(d.y_max, 4.5f);

    // A station of a narrower band is blanked beyond one row of its own band.
    Survey two = section_survey({{Zxy, 1.0, 100.0, {1.0f, 16.0f}}, {Zxy, 1.0, 150.0, {4.0f, 8.0f}}});
    QCS_Initialize(two, t);
    qcs_plot_initialize(two, t, 0, QuantityMagnitude, d);
    ASSERT_EQ(qcs_grid(d), 0);
    ASSERT_EQ(d.NYG, 11);
    for (int c : {2, 3, 4}) {
        EXPECT_EQ(z(c, 3), MissingValue) << c;  // y = 1.0, below 4 Hz less a row
        EXPECT_NE(z(c, 4), MissingValue) << c;
        EXPECT_NE(z(c, 8), MissingValue) << c;  // y = 3.5
        EXPECT_EQ(z(c, 9), MissingValue) << c;
    }
    EXPECT_NE(z(1, 3), MissingValue);  // the wider station keeps its column
}

TEST_F(Sections, AStationWhollySkippedIsFilledFromAllItsPoints) {
    Survey sv = section_survey(
        {{Zxy, 1.0, 100.0, {1.0f, 16.0f}, {10.0f, 1000.0f}}, {Zxy, 1.0, 150.0, {1.0f, 16.0f}, {100.0f, 100.0f}}});
    sv.hMTD[1].Z_mwgt[0] = sv.hMTD[1].Z_mwgt[1] = 0.0f;
    sv.hMTD[0].Z_mwgt[1] = 0.0f;  // the 16 Hz point of station 100 is skipped: its column holds 1
    SectionTable t;
    QCS_Initialize(sv, t);
    SectionData d;
    qcs_plot_initialize(sv, t, 0, QuantityMagnitude, d);
    ASSERT_EQ(qcs_grid(d), 0);
    ASSERT_EQ(d.NXG, 5);
    auto z = [&](int i, int j) { return d.fZG[static_cast<std::size_t>(i + j * d.NXG)]; };
    const int row_16hz = 9;  // y = 4 from the bottom at -0.5
    EXPECT_FLOAT_EQ(z(1, row_16hz), 1.0f);
    EXPECT_FLOAT_EQ(z(3, row_16hz), 2.0f);
}

}  // namespace
}  // namespace kestrel
