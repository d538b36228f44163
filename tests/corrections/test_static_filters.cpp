// The moving-average static-correction filters and their command.
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/static_filters.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

// Station positions start at 1000 and rise by the spacing: line_of(3) gives 1000, 1050 and 1100.
std::vector<double> line_of(int n, double spacing = 50.0) {
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j) x[j] = 1000.0 + spacing * j;
    return x;
}

// These tests call the filters directly with positions, resistivities and phases in mrad. A filter
// returns 0 with its result in s, or 1 after reporting through a message box.
class StaticFilters : public KitTest {};

TEST_F(StaticFilters, TmaNeedsFiveStations) {
    const std::vector<float> a(4, 10.0f), p(4, 785.0f);
    std::vector<float> s(4);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(TMA_Filter(line_of(4), a, p, s), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("ERROR: TMA filter requires at least five stations."), std::string::npos);
}

// At 785 mrad the phase adjustment is nil: with five stations every window is
// all five and the trimmed mean drops the smallest and largest.
TEST_F(StaticFilters, TmaOfFiveStationsGivesEachTheTrimmedMean) {
    // Without 1 and 1000 the geometric mean is (2 x 4 x 8)^(1/3) = 4; an arithmetic mean would
    // give 4.67.
    const std::vector<float> a = {1.0f, 2.0f, 4.0f, 8.0f, 1000.0f}, p(5, 785.0f);
    std::vector<float> s(5);
    ASSERT_EQ(TMA_Filter(line_of(5), a, p, s), 0);
    for (float v : s) EXPECT_NEAR(v, 4.0f, 1e-4f);
}

TEST_F(StaticFilters, TmaWindowsAtTheEndsAreTheFirstAndLastFive) {
    // The values double from station to station, so the trimmed geometric mean of any five in a
    // row is the middle one, which shows which window was used.
    const std::vector<float> a = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f}, p(7, 785.0f);
    std::vector<float> s(7);
    ASSERT_EQ(TMA_Filter(line_of(7), a, p, s), 0);
    for (int j : {0, 1, 2}) EXPECT_NEAR(s[j], 4.0f, 1e-4f) << j;   // stations 1 to 5: 2, 4, 8
    EXPECT_NEAR(s[3], 8.0f, 1e-4f);                                // stations 2 to 6
    for (int j : {4, 5, 6}) EXPECT_NEAR(s[j], 16.0f, 1e-3f) << j;  // stations 3 to 7
}

TEST_F(StaticFilters, HanningWeightsAreSymmetricAndEndAtTheWindow) {
    const std::vector<double> x = line_of(11);
    std::vector<double> w(11);
    int first = 0, last = 0;
    // A window of 250 around index 5 reaches 125 to either side. Stations at 50 and 100 fall
    // inside it and the one at 150 falls outside, hence first 3 and last 7.
    hanning_wgt(5 * 50.0, 50.0, x, 5, w, first, last);
    // The centre weight is a little below 1, about 0.976.
    EXPECT_NEAR(w[5], (2.0 + 2.0 * std::cos(3.1415927 / 10.0)) / 4.0, 1e-7);
    // At d = 3 both sides are past the window, so the comparison there is between two zeros.
    for (int d = 1; d <= 3; ++d) EXPECT_NEAR(w[5 - d], w[5 + d], 1e-12) << d;
    EXPECT_EQ(first, 3);  // the window spans 2.5 dipoles on either side
    EXPECT_EQ(last, 7);
    EXPECT_EQ(w[2], 0.0);
    EXPECT_GT(w[7], 0.0);
    EXPECT_LT(w[7], w[6]);
}

TEST_F(StaticFilters, FlmaLeavesAUniformLineAndPullsAShiftedStationIn) {
    std::vector<float> a(9, 100.0f), p(9, 785.0f), s(9);
    ASSERT_EQ(flma_filter(50.0f, 5.0f, line_of(9), 8.0f, a, p, s), 0);
    for (float v : s) EXPECT_NEAR(v, 100.0f, 1e-3f);
    // One station at four times its neighbours. It is pulled below 250, and station 3 rises
    // because its window takes station 4 in. Station 0 lies 200 away, beyond the half window of
    // 125, and must stay at 100.
    a[4] = 400.0f;
    ASSERT_EQ(flma_filter(50.0f, 5.0f, line_of(9), 8.0f, a, p, s), 0);
    EXPECT_LT(s[4], 250.0f);
    EXPECT_GT(s[4], 100.0f);
    EXPECT_GT(s[3], 100.0f);
    EXPECT_NEAR(s[0], 100.0f, 1e-3f);
}

TEST_F(StaticFilters, FlmaReportsSixBadStationsThenStops) {
    const std::vector<float> a(7, 10.0f), p(7, MissingValue);
    // The -1 fill shows whether a failed run has written to the output.
    std::vector<float> s(7, -1.0f);
    // One answer per station is queued, one more than the six boxes expected, so the box count
    // shows that the filter itself stopped.
    for (int i = 0; i < 7; ++i) ui().answer(kit::AnswerOK);
    EXPECT_EQ(flma_filter(50.0f, 5.0f, line_of(7), 8.0f, a, p, s), 1);
    EXPECT_EQ(ui().boxes().size(), 6u);
    EXPECT_EQ(s[0], -1.0f);
}

// A line of one earth whose stations carry known static shifts (an RMS of
// 0.28 in ln resistivity); the filters bring it below 0.08.
class StaticFilterCommand : public KitTest {
protected:
    // Builds twelve stations 50 apart, each with the same model curve times its own entry of
    // shifts.
    void SetUp() override {
        KitTest::SetUp();
        const auto f = testing::log_freqs(1.0, 1000.0, 13);
        std::vector<MTDRecord> curves;
        for (int j = 0; j < 12; ++j) {
            MTDRecord c = testing::make_curve(Zxy, 1000.0 + 50.0 * j, f);
            // The chained assignment multiplies SRes once and hands the same product to ARes_mag,
            // so the observed and corrected curves start out equal.
            for (int k = 0; k < c.nFreq; ++k) c.ARes_mag[k] = c.SRes[k] = c.SRes[k] * shifts[j];
            curves.push_back(c);
        }
        sv = testing::make_loaded_survey(curves);
        // Set by hand to agree with the station step of 50 used above.
        sv.StaticCorrection.MedianStnSpacing = 50.0f;
        sv.StaticCorrection.MedianDipoleLength = 50.0f;
    }
    // RMS of ln(SRes / unshifted) over every point.
    double misfit() const {
        // Logarithms make a shift up count as much as the same shift down: a factor of 1.6 and one
        // of 1/1.6 both contribute 0.47 squared. Perfectly restored curves would give 0.
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i < sv.NMTD; ++i) {
            const MTDRecord& c = sv.hMTD[i];
            for (int k = 0; k < c.nFreq; ++k) {
                float rho = 0.0f, phz = 0.0f;
                testing::two_layer(c.Freq[k], rho, phz);
                sum += std::pow(std::log(c.SRes[k] / rho), 2.0);
                ++n;
            }
        }
        return std::sqrt(sum / n);
    }
    // One factor per station, so the list must be as long as the twelve-station loop in SetUp.
    const std::vector<float> shifts = {1.0f, 1.6f, 0.7f, 1.0f, 1.3f, 0.6f, 1.0f, 1.5f, 0.8f, 1.0f, 1.2f, 0.9f};
    Survey sv;
    int DataChanged = 0, StaticsChanged = 0;
    std::string title = "old title";
};

TEST_F(StaticFilterCommand, TmaBringsTheShiftedCurvesBack) {
    const double before = misfit();
    // Dialog input is queued before the command runs, since static_filter shows its dialog and
    // reads the answers within the call.
    ui().field(IDF_FILTER_FREQ, "10");
    ui().push(IDF_FILTER_CONTINUE);
    // The command number picks the filter: 40008 is TMA, 40009 FLMA and 40010 AMA.
    ASSERT_EQ(static_filter(sv, 40008, DataChanged, StaticsChanged, title), 0);
    const double after = misfit();
    // Makes sure there is a real shift to remove; otherwise the relative limit on the next line
    // would mean little.
    EXPECT_GT(before, 0.25);
    EXPECT_LT(after, 0.3 * before) << before << " -> " << after;
    EXPECT_EQ(title, "5-point TMA Filter at 10 hertz");
    EXPECT_EQ(StaticsChanged, 1);
    EXPECT_EQ(DataChanged, 1);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    // The recorded field holds what the dialog offered when it opened, not the 10 entered
    // afterwards.
    EXPECT_EQ(ui().dialogs_shown()[0].fields.at(IDF_FILTER_FREQ), "1000.");
}

TEST_F(StaticFilterCommand, FlmaBringsTheShiftedCurvesBack) {
    const double before = misfit();
    ui().field(IDF_FILTER_FREQ, "10");
    ui().push(IDF_FILTER_CONTINUE);
    ASSERT_EQ(static_filter(sv, 40009, DataChanged, StaticsChanged, title), 0);
    EXPECT_LT(misfit(), 0.3 * before) << before << " -> " << misfit();
    EXPECT_EQ(title, "5.0 dipole FLMA Filter at 10 hertz.");
}

TEST_F(StaticFilterCommand, AmaBringsTheShiftedCurvesBack) {
    const double before = misfit();
    ui().field(IDF_FILTER_FREQ, "10");
    ui().push(IDF_FILTER_CONTINUE);
    ASSERT_EQ(static_filter(sv, 40010, DataChanged, StaticsChanged, title), 0);
    // A looser limit than for the other two filters: AMA has to remove half of the misfit, not 70
    // percent.
    EXPECT_LT(misfit(), 0.5 * before) << before << " -> " << misfit();
    EXPECT_EQ(title, "2.0 skin depth AMA Filter at 10 hertz.");
    EXPECT_TRUE(log_has("\\Station   App_Res  FilterWidth"));
}

TEST_F(StaticFilters, AmaLeavesAUniformLine) {
    std::vector<float> a(9, 100.0f), p(9, 785.0f), s(9);
    ASSERT_EQ(ama_filter(50.0f, 50.0f, 2.0f, line_of(9), 8.0f, a, p, s), 0);
    for (float v : s) EXPECT_NEAR(v, 100.0f, 1e-2f);
}

// 2 skin depths of 100 ohm-m at 8 Hz are over 3500 m, more than twice this
// line: the search limits come out inverted and are put in order.
TEST_F(StaticFilters, AmaOnAShortLineOrdersItsSearchLimits) {
    // Three stations are accepted here, unlike in TMA, which needs five. One skin depth is about
    // 503 x sqrt(100 / 8) = 1780 m, while the whole line is 100 m long.
    std::vector<float> a = {100.0f, 400.0f, 100.0f}, p(3, 785.0f), s(3);
    ASSERT_EQ(ama_filter(50.0f, 50.0f, 2.0f, line_of(3), 8.0f, a, p, s), 0);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_LT(s[1], 400.0f);
}

// The receiver list holds a station once per transmitter; each transmitter's
// stations are filtered on their own.
TEST_F(StaticFilterCommand, ALineOfTwoTransmitters) {
    // Copied out first because sv is replaced below; the range stops at NMTD, the number of curves
    // in use.
    std::vector<MTDRecord> curves(sv.hMTD.begin(), sv.hMTD.begin() + sv.NMTD);
    for (int i = 0; i < 12; ++i) {
        MTDRecord c = curves[i];
        c.Tx_TrkStn = 2.0;
        curves.push_back(c);
    }
    sv = testing::make_loaded_survey(curves);
    // The new survey does not carry over the spacings from SetUp, so they are set again.
    sv.StaticCorrection.MedianStnSpacing = 50.0f;
    sv.StaticCorrection.MedianDipoleLength = 50.0f;
    // Twelve stations under two transmitters give 24 receiver entries.
    ASSERT_EQ(sv.NCSRx, 24);
    const double before = misfit();
    ui().field(IDF_FILTER_FREQ, "10");
    ui().push(IDF_FILTER_CONTINUE);
    ASSERT_EQ(static_filter(sv, 40008, DataChanged, StaticsChanged, title), 0);
    EXPECT_LT(misfit(), 0.3 * before);
    EXPECT_FALSE(log_has("mismatch"));
}

TEST_F(StaticFilterCommand, CancelChangesNothing) {
    const float before = sv.hMTD[1].SRes[0];
    // Cancelling returns 1 and leaves curves and flags alone, but the old title is still cleared.
    ui().push(IDF_FILTER_CANCEL);
    EXPECT_EQ(static_filter(sv, 40008, DataChanged, StaticsChanged, title), 1);
    EXPECT_EQ(sv.hMTD[1].SRes[0], before);
    EXPECT_EQ(StaticsChanged, 0);
    EXPECT_EQ(title, "");
}

}  // namespace
}  // namespace kestrel
