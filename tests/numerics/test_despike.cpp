// Spike replacement and the medians of the curve smoother; medians against
// numpy.median and scipy.stats.median_abs_deviation (data/despike_cases.txt,
// made by data/despike_make_cases.py).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "numerics/despike.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Limits wide enough that, in tests using these defaults, only the threshold decides what is a
// spike.
constexpr float Lo = -1000.0f, Hi = 1000.0f;

// Takes the series by value and returns it after the in-place repair; the residuals are dropped.
// The status is checked with EXPECT because ASSERT would need a function returning void.
std::vector<float> despiked(int hw, int mode, std::vector<float> y, float thr = 5.0f, float lo = Lo, float hi = Hi) {
    std::vector<float> r(y.size(), 0.0f);
    EXPECT_EQ(DeSpike(hw, thr, lo, hi, mode, static_cast<int>(y.size()), y, r), 0);
    return y;
}

TEST(DeSpike, LinearReplacementOfRunsInsideAndAtTheEnds) {
    // One spike: the mean of its neighbours.
    EXPECT_EQ(despiked(1, 1, {1, 2, 30, 4, 5, 6, 7}), (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
    // A run of two: a third and two thirds of the way.
    const std::vector<float> two = despiked(2, 1, {0, 0, 0, 30, 30, 3, 3, 3, 3});
    // The good values on either side are 0 and 3, so the steps are 3 * 1/3 and 3 * 2/3.
    EXPECT_NEAR(two[3], 1.0f, 1e-6f);
    EXPECT_NEAR(two[4], 2.0f, 1e-6f);
    // At point 1: the value of point 2.
    EXPECT_EQ(despiked(1, 1, {40, 2, 2, 3, 3, 4}), (std::vector<float>{2, 2, 2, 3, 3, 4}));
    // At point n: the value of point n-1.
    EXPECT_EQ(despiked(1, 1, {1, 1, 2, 2, 3, 50}), (std::vector<float>{1, 1, 2, 2, 3, 3}));
}

TEST(DeSpike, RaisedCosineReplacement) {
    EXPECT_NEAR(despiked(1, 2, {1, 2, 30, 4, 5, 6, 7})[2], 3.0f, 1e-6f);
    const std::vector<float> two = despiked(2, 2, {0, 0, 0, 30, 30, 4, 4, 4, 4});
    // The weight of the right-hand value is (1 - cos(pi k/3))/2 for point k of the run: 0.25 for k
    // = 1 and 0.75 for k = 2. A single spike gets one half, the same as linear replacement.
    EXPECT_NEAR(two[3], 0.75f * 0.0f + 0.25f * 4.0f, 1e-5f);
    EXPECT_NEAR(two[4], 0.25f * 0.0f + 0.75f * 4.0f, 1e-5f);
}

TEST(DeSpike, ValuesOutOfRangeAreSpikesWhateverTheThreshold) {
    const std::vector<float> y = despiked(1, 1, {1, 2, 3, 4, 5, 6}, 1000.0f, 0.0f, 3.5f);
    // 4, 5 and 6 all exceed 3.5 and form a run up to the last point. With no good value on its
    // right, the whole run takes the last good one, 3.
    EXPECT_EQ(y, (std::vector<float>{1, 2, 3, 3, 3, 3}));
}

TEST(DeSpike, ModeZeroGivesResidualsAndModeMinusOneUsesThem) {
    std::vector<float> y{1, 2, 30, 4, 5}, r(5, 0.0f);
    ASSERT_EQ(DeSpike(1, 5.0f, Lo, Hi, 0, 5, y, r), 0);
    EXPECT_EQ(y, (std::vector<float>{1, 2, 30, 4, 5}));
    // Each residual is the value less the median of three points: 30 - median(2, 30, 4) = 26. At
    // the ends the window stays three wide and shifts inwards, so the first is 1 - median(1, 2,
    // 30) = -1.
    EXPECT_EQ(r, (std::vector<float>{-1, 0, 26, -1, 0}));

    // In mode -1 the second array is input: 9 exceeds the threshold of 5 and marks the fourth
    // point. Its replacement, (3 + 5)/2 = 4, equals what was there; the second series, with 40 in
    // that place, shows the change.
    std::vector<float> z{1, 2, 3, 4, 5}, marks{0, 0, 0, 9, 0};
    ASSERT_EQ(DeSpike(1, 5.0f, Lo, Hi, -1, 5, z, marks), 0);
    EXPECT_EQ(z, (std::vector<float>{1, 2, 3, 4, 5}));
    std::vector<float> w{1, 2, 3, 40, 5}, marks2{0, 0, 0, 9, 0};
    ASSERT_EQ(DeSpike(1, 5.0f, Lo, Hi, -1, 5, w, marks2), 0);
    EXPECT_EQ(w, (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(DeSpike, AllSpikesLeaveTheSeries) {
    // Every residual is over the threshold, so no good point is left to interpolate from. That
    // still counts as success.
    std::vector<float> y{1, 2, 3}, r{9, 9, 9};
    ASSERT_EQ(DeSpike(1, 5.0f, Lo, Hi, -1, 3, y, r), 0);
    EXPECT_EQ(y, (std::vector<float>{1, 2, 3}));
}

class DeSpikeErrors : public testing::KitTest {};

TEST_F(DeSpikeErrors, ArgumentErrorsAreReportedAndChangeNothing) {
    struct Case {
        int hw;
        float thr;
        int n;
        std::string text;
    };
    // Each row breaks one rule: a width of at least 1, a threshold above 0, and enough points for
    // the width. Width 2 is refused with four points.
    const Case cases[] = {{0, 5.0f, 4, "Maximum spike width = 0 < 0"},
                          {1, 0.0f, 4, "Spike detection threshold = "},
                          {2, 5.0f, 4, "Number data points = 4 < 2*MaxDur=4"}};
    for (const Case& c : cases) {
        // 20 would be replaced under valid arguments, so finding it intact shows that the check
        // comes before any work.
        std::vector<float> y{1, 20, 3, 4}, r{7, 7, 7, 7};
        ui().answer(kit::AnswerOK);
        EXPECT_EQ(DeSpike(c.hw, c.thr, Lo, Hi, 1, c.n, y, r), 1);
        EXPECT_EQ(y, (std::vector<float>{1, 20, 3, 4}));
        EXPECT_EQ(r, (std::vector<float>{7, 7, 7, 7}));
        ASSERT_FALSE(ui().boxes().empty());
        // Boxes pile up over the loop, so the newest one belongs to this case.
        EXPECT_NE(ui().boxes().back().text.find("DeSpike.ERROR"), std::string::npos);
        EXPECT_NE(ui().boxes().back().text.find(c.text), std::string::npos) << ui().boxes().back().text;
    }
    EXPECT_NE(err_text().find("Spike detection threshold =     0.0000     <= 0"), std::string::npos) << err_text();
}

TEST(Medians, SmallCases) {
    float med = -1.0f;
    // With an even count the median is the mean of the middle two, (2 + 3)/2.
    std::vector<float> a{3, 1, 2, 4};
    EXPECT_EQ(get_median(4, a, med), 0);
    EXPECT_EQ(med, 2.5f);
    std::vector<float> one{7};
    EXPECT_EQ(get_median(1, one, med), 0);
    EXPECT_EQ(med, 7.0f);
    EXPECT_EQ(get_median(0, one, med), 1);
    // An empty set returns status 1 and also overwrites the result with 0.
    EXPECT_EQ(med, 0.0f);

    float mad = -1.0f;
    EXPECT_EQ(get_medabsdev(2, std::vector<float>{1, 3}, med, mad), 0);
    EXPECT_EQ(med, 2.0f);
    EXPECT_EQ(mad, 1.0f);
    // The median is 3 and the distances from it are 2, 1, 0, 1 and 97, whose median is 1: the
    // outlier moves neither result. The input keeps its order and values.
    const std::vector<float> five{1, 2, 3, 4, 100};
    EXPECT_EQ(get_medabsdev(5, five, med, mad), 0);
    EXPECT_EQ(med, 3.0f);
    EXPECT_EQ(mad, 1.0f);
    EXPECT_EQ(five, (std::vector<float>{1, 2, 3, 4, 100}));
    EXPECT_EQ(get_medabsdev(0, five, med, mad), 1);
    EXPECT_EQ(med, 0.0f);
    EXPECT_EQ(mad, 0.0f);

    // Median of the differences, first array less second: 1, 2, 3 and -6 give (1 + 2)/2 = 1.5.
    EXPECT_EQ(median_zoffset(4, std::vector<float>{1, 2, 3, 4}, std::vector<float>{0, 0, 0, 10}), 1.5f);
    EXPECT_EQ(median_zoffset(3, std::vector<float>{5, 1, 9}, std::vector<float>{1, 1, 1}), 4.0f);
}

TEST(Medians, MatchNumpyAndScipy) {
    const auto c = testing::read_fixture_table<float>("despike_cases.txt");
    // Sets are numbered from 0 without gaps; the first missing number ends the loop.
    for (int k = 0; c.count("set_" + std::to_string(k)); ++k) {
        const std::vector<float>& x = c.at("set_" + std::to_string(k));
        const int n = static_cast<int>(x.size());
        float med = 0.0f, mad = 0.0f;
        // get_median works on a modifiable array, so it gets a copy and x stays intact for the
        // next call.
        std::vector<float> work = x;
        ASSERT_EQ(get_median(n, work, med), 0);
        EXPECT_NEAR(med, c.at("median_" + std::to_string(k))[0], 1e-5f) << k;
        ASSERT_EQ(get_medabsdev(n, x, med, mad), 0);
        EXPECT_NEAR(med, c.at("median_" + std::to_string(k))[0], 1e-5f) << k;
        EXPECT_NEAR(mad, c.at("mad_" + std::to_string(k))[0], 1e-5f) << k;
    }
}

}  // namespace
}  // namespace kestrel
