// Robust averages, weighted medians, weight functions and the running median
// filter; the filter's interior is checked against scipy.signal.medfilt
// (data/despike_cases.txt, made by data/despike_make_cases.py).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "foundation/prm_data.h"
#include "numerics/rba_math.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Both functions are even and equal 1 up to 1.5. Beyond that Huber falls as 1.5/|x|, so -3 gives
// 1.5/3 = 0.5. Hampel follows the same curve up to 3.5, then tapers to zero at 8.
TEST(RbaMath, WeightFunctions) {
    EXPECT_EQ(fwgt_huber(1.5f), 1.0f);
    EXPECT_EQ(fwgt_huber(-3.0f), 0.5f);
    // Zero lies in the flat part and must not reach a quotient such as 1.5/|x|.
    EXPECT_EQ(fwgt_huber(0.0f), 1.0f);
    EXPECT_EQ(fwgt_hampel(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(fwgt_hampel(3.5f), 1.5f / 3.5f);
    EXPECT_FLOAT_EQ(fwgt_hampel(-2.0f), 0.75f);
    // Halfway down the taper: 8 - 5.75 = 2.25 of the 4.5 between 3.5 and 8, so 1.5/5.75 is halved
    // to about 0.130.
    EXPECT_FLOAT_EQ(fwgt_hampel(5.75f), 1.5f * 2.25f / (4.5f * 5.75f));
    EXPECT_EQ(fwgt_hampel(8.0f), 0.0f);
    EXPECT_EQ(fwgt_hampel(-20.0f), 0.0f);
}

TEST(RbaMath, WeightedMedianInterpolatesBetweenSortedValues) {
    struct Case {
        std::vector<float> x, w;
        float median;
    };
    // The expected values put each sorted value at the middle of its weight and interpolate at
    // half the total. For weights 1, 1, 2 the middles are 0.5, 1.5 and 3; half the total is 2, a
    // third of the way from 1.5 to 3, which gives 2 + 1/3 = 7/3. The input need not be sorted.
    const Case cases[] = {
        {{1, 2, 3}, {1, 1, 1}, 2.0f},           {{3, 1}, {1, 1}, 2.0f}, {{1, 2, 3}, {1, 1, 2}, 7.0f / 3.0f},
        {{3, 1, 2}, {2, 1, 1}, 7.0f / 3.0f},    {{5}, {0}, 5.0f},       {{4, 1, 9, 7, 2}, {1, 1, 1, 1, 1}, 4.0f},
        {{1, 2, 3}, {0, 0, 0}, 2.0f},            // zero weights still count a little
        {{1, 2, 3}, {-1, -1, -2}, 7.0f / 3.0f},  // a negative weight counts by its size
    };
    for (const Case& c : cases) {
        float median = 0.0f;
        EXPECT_EQ(rba_wgtmedian(static_cast<int>(c.x.size()), c.x, c.w, median), 0);
        EXPECT_NEAR(median, c.median, 1e-6f);
    }
    float median = 0.0f;
    // An empty sample returns status 1 and sets the result to MissingValue, so the zero it started
    // from does not survive.
    EXPECT_EQ(rba_wgtmedian(0, {}, {}, median), 1);
    EXPECT_EQ(median, MissingValue);
}

TEST(RbaMath, WeightedMedianOfEqualWeightsIsTheNumpyMedian) {
    const auto c = testing::read_fixture_table<float>("despike_cases.txt");
    // The sets must be numbered from 0 without a gap, because the loop ends at the first absent
    // key.
    for (int k = 0; c.count("set_" + std::to_string(k)); ++k) {
        const std::vector<float>& x = c.at("set_" + std::to_string(k));
        const std::vector<float> w(x.size(), 1.0f);
        float median = 0.0f;
        ASSERT_EQ(rba_wgtmedian(static_cast<int>(x.size()), x, w, median), 0);
        EXPECT_NEAR(median, c.at("median_" + std::to_string(k))[0], 1e-5f) << k;
    }
}

// The deviations from 3 are -2, -1, 0 and 3, with squares summing to 14. The sum is divided by the
// count 4, not by 3, so sd is about 1.871.
TEST(RbaMath, PlainAverageAndItsDeviation) {
    const std::vector<float> x{1, 2, 3, 6}, w{1, 1, 1, 1};
    std::vector<float> wout(4, 0.0f);
    float avg = 0.0f, sd = 0.0f;
    EXPECT_EQ(rba_r4avg(1, 4, x, w, avg, sd, wout), 0);
    EXPECT_FLOAT_EQ(avg, 3.0f);
    EXPECT_FLOAT_EQ(sd, std::sqrt(14.0f / 4.0f));
    EXPECT_EQ(wout, std::vector<float>(4, 1.0f));
}

TEST(RbaMath, OneValueAndNoWeight) {
    std::vector<float> wout(3, 0.0f);
    // sd starts at 1 so that the zero expected below shows it was written.
    float avg = 0.0f, sd = 1.0f;
    // A single value is returned as it is, even with weight zero, and gets output weight 1.
    EXPECT_EQ(rba_r4avg(2, 1, std::vector<float>{7.5f}, std::vector<float>{0.0f}, avg, sd, wout), 0);
    EXPECT_EQ(avg, 7.5f);
    EXPECT_EQ(sd, 0.0f);
    EXPECT_EQ(wout[0], 1.0f);
    // With several values a total weight of zero leaves nothing to average: status 1 and a missing
    // average, as for an empty sample.
    EXPECT_EQ(rba_r4avg(2, 3, std::vector<float>{1, 2, 3}, std::vector<float>{0, 0, 0}, avg, sd, wout), 1);
    EXPECT_EQ(avg, MissingValue);
    EXPECT_EQ(rba_r4avg(2, 0, {}, {}, avg, sd, wout), 1);
}

TEST(RbaMath, TinyWeightsGiveThePlainMeanWithAWarningStatus) {
    const std::vector<float> x{1, 2, 3}, w{1.0E-6f, 1.0E-6f, 2.0E-6f};
    std::vector<float> wout(3);
    float avg = 0.0f, sd = 0.0f;
    // The weights still count in proportion: (1 + 2 + 2 * 3) / 4 = 2.25, where equal weights would
    // give 2. Status -1 marks a usable result, unlike status 1.
    EXPECT_EQ(rba_r4avg(2, 3, x, w, avg, sd, wout), -1);
    EXPECT_NEAR(avg, 2.25f, 1e-5f);
}

TEST(RbaMath, RobustStageNeedsATotalWeightOf2Point5) {
    // The two weight sets total 2.0 and 2.5. Both 0.5 and 0.625 are exact in binary, so the second
    // total sits exactly on the limit and shows that the limit itself is enough.
    const std::vector<float> x{1, 2, 3, 100}, w2{0.5f, 0.5f, 0.5f, 0.5f}, w25{0.625f, 0.625f, 0.625f, 0.625f};
    std::vector<float> wout(4);
    float avg = 0.0f, sd = 0.0f;
    EXPECT_EQ(rba_r4avg(2, 4, x, w2, avg, sd, wout), 0);
    EXPECT_FLOAT_EQ(avg, 26.5f);  // plain mean
    EXPECT_EQ(rba_r4avg(2, 4, x, w25, avg, sd, wout), 0);
    EXPECT_LT(avg, 3.0f);  // the outlier is weighted down
    // A rejected value keeps a floor weight of 1E-12 instead of zero.
    EXPECT_EQ(wout[3], 1.0E-12f);
}

TEST(RbaMath, RobustAverageIgnoresAnOutlier) {
    std::vector<float> x(10, 10.0f), w(10, 1.0f), wout(10);
    // The plain mean would be (90 + 1000) / 10 = 109. At its floor weight the outlier adds only
    // about 1E-9 to the weighted sum, too little to change a float near 10. The nine equal values
    // leave no spread, a case the scaling of residuals must survive.
    x[9] = 1000.0f;
    float avg = 0.0f, sd = -1.0f;
    EXPECT_EQ(rba_r4avg(2, 10, x, w, avg, sd, wout), 0);
    EXPECT_FLOAT_EQ(avg, 10.0f);
    EXPECT_EQ(wout[9], 1.0E-12f);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(wout[i], 1.0f);
    EXPECT_NEAR(sd, 0.0f, 1e-3f);
}

TEST(RbaMath, RobustAverageOfGaussianLikeData) {
    const std::vector<float> x{9.8f, 10.1f, 10.3f, 9.9f, 10.0f, 10.2f, 9.7f, 10.05f, 14.0f}, w(9, 1.0f);
    std::vector<float> wout(9);
    float avg = 0.0f, sd = 0.0f;
    EXPECT_EQ(rba_r4avg(2, 9, x, w, avg, sd, wout), 0);
    // The first eight values sum to 80.05 and average 10.006; with the 14.0 included the mean
    // would be 10.45.
    EXPECT_NEAR(avg, 10.006f, 0.01f);
    EXPECT_LT(wout[8], 0.01f);
    EXPECT_GT(sd, 0.1f);
    EXPECT_LT(sd, 0.3f);
}

// The fixture gives access to the message boxes and the error text that a refused filter width
// produces.
class MedianFilterTest : public testing::KitTest {};

TEST_F(MedianFilterTest, InteriorMatchesScipyAndEndsRepeatTheEndMedians) {
    const auto c = testing::read_fixture_table<float>("despike_cases.txt");
    const std::vector<float>& series = c.at("series");
    const int n = static_cast<int>(series.size());
    for (int width : {3, 5, 7}) {
        std::vector<float> y = series;
        ASSERT_EQ(MedianFilter(width, n, y), 0);
        const std::vector<float>& ref = c.at("medfilt" + std::to_string(width));
        // Half the window: width 5 gives h = 2, so full windows exist only from index 2 to n - 3.
        // scipy pads the ends with zeros, so its values there are not comparable.
        const int h = (width - 1) / 2;
        // Exact equality is right here, because the median of an odd window is one of its samples
        // and involves no arithmetic.
        for (int k = h; k < n - h; ++k) EXPECT_EQ(y[k], ref[k]) << width << " " << k;
        for (int k = 0; k < h; ++k) EXPECT_EQ(y[k], y[h]);
        for (int k = n - h; k < n; ++k) EXPECT_EQ(y[k], y[n - 1 - h]);
    }
}

TEST_F(MedianFilterTest, SmallSeries) {
    std::vector<float> y{1, 9, 1, 1, 9};
    // The three full windows each hold two ones and a nine, or the same in another order, so each
    // median is 1 and the ends copy it.
    ASSERT_EQ(MedianFilter(3, 5, y), 0);
    EXPECT_EQ(y, std::vector<float>(5, 1.0f));
    std::vector<float> z{4, 8, 1, 6, 2};
    // Width equal to length is the largest allowed. The only window has median 4, which fills both
    // ends too.
    ASSERT_EQ(MedianFilter(5, 5, z), 0);
    EXPECT_EQ(z, std::vector<float>(5, 4.0f));
}

TEST_F(MedianFilterTest, BadWidthsAreReportedAndLeaveTheSeries) {
    const std::vector<float> original{1, 9, 1, 1, 9};
    struct Case {
        int width;
        std::string text;
    };
    // Width 2 is both too small and even; the expected text shows that the size is tested first.
    const Case cases[] = {{2, "Filter width too small: NWidth= 2 < 3"},
                          {4, "Filter width = 4 must be an odd number"},
                          {7, "Filter width = 7 > data array length = 5"}};
    for (const Case& c : cases) {
        std::vector<float> y = original;
        // The answer is set before the call, since the filter raises its box while it runs.
        ui().answer(kit::AnswerOK);
        EXPECT_EQ(MedianFilter(c.width, 5, y), 1);
        EXPECT_EQ(y, original);
        ASSERT_FALSE(ui().boxes().empty());
        EXPECT_NE(ui().boxes().back().text.find("MedianFilter.ERROR"), std::string::npos);
        EXPECT_NE(ui().boxes().back().text.find(c.text), std::string::npos) << ui().boxes().back().text;
    }
    EXPECT_NE(err_text().find("Filter width = 4 must be an odd number"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
