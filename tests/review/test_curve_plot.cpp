#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/display_list.h"
#include "kit/kit.h"
#include "review/curve_plot.h"
#include "support/golden.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

constexpr std::int32_t PackedGreen = 255 * 256;
constexpr std::int32_t PackedRed = 255;
constexpr std::int32_t PackedCyan = 255 * 256 + 255 * 65536;

class CurvePlotTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 1200, 900});
        MTDRecord a = make_curve(Zxy, 100.0, log_freqs(1.0, 8192.0, 8));
        a.Stn_Name = "100";
        a.Rx_Cmp = "ZXY";
        MTDRecord b = make_curve(Zxy, 101.0, log_freqs(1.0, 8192.0, 8));
        b.Stn_Name = "101";
        b.Rx_Cmp = "ZXY";
        b.Rx_CntRes = 2500.0f;
        sv = make_loaded_survey({a, b});
        ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 2, 4, 3), 0);
    }
    const std::vector<kit::Command>& drawn() { return ui().display(0).commands(); }
    std::vector<const kit::Command*> of(kit::Shape shape, std::int32_t colour) {
        std::vector<const kit::Command*> out;
        for (const auto& c : drawn())
            if (c.shape == shape && c.state.colour == colour) out.push_back(&c);
        return out;
    }
    bool shows(const std::string& text) {
        return std::any_of(drawn().begin(), drawn().end(),
                           [&](const kit::Command& c) { return c.shape == kit::Shape::Text && c.text == text; });
    }
    // One line per command: shape, colour, marker, text and points.
    std::string dump() {
        std::ostringstream out;
        for (const auto& c : drawn()) {
            char head[96];
            std::snprintf(head, sizeof head, "%d %06x m%d s%.4f", static_cast<int>(c.shape), c.state.colour, c.marker,
                          c.size);
            out << head;
            for (const auto& p : c.points) {
                char pt[48];
                std::snprintf(pt, sizeof pt, " %.4f,%.4f", p.x, p.y);
                out << pt;
            }
            if (!c.text.empty()) out << " \"" << c.text << '"';
            out << '\n';
        }
        return out.str();
    }

    Survey sv;
    CurveReview r;
};

TEST_F(CurvePlotTest, ThePageHasItsTitlesLegendAndCurves) {
    sv.hMTD[0].Z_mwgt[2] = 0.0f;
    sv.hMTD[0].Z_pwgt[3] = 0.0f;
    sv.hMTD[1].Z_mwgt[4] = 0.0f;
    EXPECT_EQ(QCC_Plot_Show(sv, r), 0);
    for (const char* t : {"Apparent Resistivity (ohm-m)", "Impedance Phase (mrad)", "Frequency (hertz)", "...Legend...",
                          "100 ZXY Tx 1", "101 ZXY Tx 1  2.5 kohm"})
        EXPECT_TRUE(shows(t)) << t;
    // The current curve in green: its resistivity and phase markers, the
    // legend marker; a skipped point again in red (the current curve) or
    // cyan (the others); a skipped phase in red.
    EXPECT_EQ(of(kit::Shape::Marker, PackedGreen).size(), 8u + 8u + 1u);
    EXPECT_EQ(of(kit::Shape::Marker, PackedRed).size(), 2u);
    EXPECT_EQ(of(kit::Shape::Marker, PackedCyan).size(), 1u);
    // Error bars and phase arrows for every observed point of both curves.
    std::size_t arrows = 0;
    for (const auto& c : drawn()) arrows += c.shape == kit::Shape::Arrow;
    EXPECT_EQ(arrows, 16u);
    // The page panel is left selected: mouse positions arrive in page cm.
    const kit::Rect u = kit::units();
    EXPECT_DOUBLE_EQ(u.x2, 34.0);
    EXPECT_DOUBLE_EQ(u.y2, 30.5);
}

TEST_F(CurvePlotTest, TipperCurvesHaveNoErrorBarsOrArrows) {
    Survey t = make_loaded_survey({make_curve(Tzx, 100.0, log_freqs(1.0, 8192.0, 8))});
    for (auto& v : t.hMTD[0].SRes) v = 0.3f;
    t.hMTD[0].CurveStats[MTDRecord::SAResMedian] = 0.3f;
    t.hMTD[0].CurveStats[MTDRecord::SAResMax] = 0.3f;
    ASSERT_EQ(qcc_jmtd_initialize(t, r, 0, 1, 4, 3), 0);
    QCC_Plot_Show(t, r);
    for (const auto& c : drawn()) EXPECT_NE(c.shape, kit::Shape::Arrow);
    EXPECT_EQ(of(kit::Shape::Marker, PackedGreen).size(), 8u + 8u + 1u);
}

// A curve without resistivities draws its phases only.
TEST_F(CurvePlotTest, ACurveWithoutResistivitiesStillDrawsItsPhase) {
    for (auto& v : sv.hMTD[0].SRes) v = MissingValue;
    QCC_Plot_Show(sv, r);
    EXPECT_EQ(of(kit::Shape::Marker, PackedGreen).size(), 8u + 1u);
}

TEST_F(CurvePlotTest, TheOtherQuantitiesFollowTheirSwitches) {
    r.ShowCurve = {false, true, false, false, true, true};
    QCC_Plot_Show(sv, r);
    constexpr std::int32_t Blue = 255 * 65536, Teal = 191 * 256 + 191 * 65536, Purple = 191 + 191 * 65536;
    EXPECT_EQ(of(kit::Shape::Polyline, Blue).size(), 2u);  // the spline's resistivity and phase
    EXPECT_FALSE(of(kit::Shape::Polyline, Teal).empty());
    EXPECT_FALSE(of(kit::Shape::Polyline, Purple).empty());
    EXPECT_TRUE(of(kit::Shape::Marker, PackedGreen).size() == 1u);  // the legend's alone
}

// The phases are drawn folded as the observed ones are: a D+ curve of
// third-quadrant data lies over its data, not half a turn below the panel.
TEST_F(CurvePlotTest, TheDPlusPhaseLiesOverTheData) {
    MTDRecord c = make_curve(Zyx, 100.0, log_freqs(1.0, 8192.0, 8));
    for (int k = 0; k < c.nFreq; ++k) c.Z_phz[k] -= 3141.593f;
    Survey t = make_loaded_survey({c});
    MTDRecord& yx = t.hMTD[0];
    yx.set_dp_nfreq(yx.nFreq);
    for (int k = 0; k < yx.nFreq; ++k) {
        yx.DP_Freq[k] = yx.Freq[k];
        yx.DP_ARes[k] = yx.SRes[k];
        yx.DP_ZPhz[k] = yx.Z_phz[k];
    }
    ASSERT_EQ(qcc_jmtd_initialize(t, r, 0, 1, 4, 3), 0);
    r.ShowCurve = {true, false, false, true, false, false};
    QCC_Plot_Show(t, r);
    constexpr std::int32_t Blue = 255 * 65536;
    const auto lines = of(kit::Shape::Polyline, Blue);
    ASSERT_EQ(lines.size(), 2u);  // resistivity, phase
    const auto markers = of(kit::Shape::Marker, PackedGreen);
    ASSERT_EQ(markers.size(), 8u + 8u + 1u);
    const auto& phase = lines[1]->points;
    ASSERT_EQ(phase.size(), 8u);
    // The phase markers come after the resistivity ones.
    for (std::size_t k = 0; k < phase.size(); ++k) EXPECT_NEAR(phase[k].y, markers[8 + k]->points[0].y, 0.5) << k;
}

// Two curves with coherence and roughness: each right-hand scale once, with
// its title, the roughness one beside (not over) the coherence one.
TEST_F(CurvePlotTest, CoherenceAndRoughnessScalesStandSideBySide) {
    r.ShowCurve = {true, false, false, false, true, true};
    QCC_Plot_Show(sv, r);
    constexpr std::int32_t Teal = 191 * 256 + 191 * 65536, Purple = 191 + 191 * 65536;
    const auto coherence = of(kit::Shape::Text, Teal), roughness = of(kit::Shape::Text, Purple);
    const auto titled = [](const std::vector<const kit::Command*>& t, const std::string& title) {
        return std::count_if(t.begin(), t.end(), [&](const kit::Command* c) { return c->text == title; });
    };
    EXPECT_EQ(titled(coherence, "Coherence"), 1);
    EXPECT_EQ(titled(roughness, "Roughness"), 1);
    // No two numbers at one place: the scale is drawn once, not per curve.
    for (const auto* set : {&coherence, &roughness})
        for (std::size_t i = 0; i < set->size(); ++i)
            for (std::size_t j = i + 1; j < set->size(); ++j)
                EXPECT_FALSE((*set)[i]->points == (*set)[j]->points) << (*set)[i]->text;
    double coherence_right = 0.0, roughness_left = 1.0;
    for (const auto* c : coherence) coherence_right = std::max(coherence_right, c->points[0].x);
    for (const auto* c : roughness) roughness_left = std::min(roughness_left, c->points[0].x);
    EXPECT_LT(coherence_right, roughness_left);
}

// The whole page of two curves, command by command, against the picture
// kept in tests/review/data.
TEST_F(CurvePlotTest, ThePageMatchesItsGoldenDisplayList) {
    sv.hMTD[0].Z_mwgt[2] = 0.0f;
    QCC_Plot_Show(sv, r);
    testing::expect_golden_file(std::filesystem::path(KESTREL_TEST_DATA_DIR) / "curve_page.txt", dump());
}

}  // namespace
}  // namespace kestrel
