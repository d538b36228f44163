#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "review/curve_axis.h"

namespace kestrel {
namespace {

struct TransformCase {
    float value, transformed;
};

TEST(CurveAxis, TheTransformIsLogarithmicAboveItsScaleAndOddAboutZero) {
    const TransformCase cases[] = {{0.0f, 0.0f}, {1.0f, 1.0043f}, {10.0f, 2.0f}, {100.0f, 3.0f}, {1000.0f, 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(fypofyd(c.value, 0.1f), c.transformed, 2e-4f);
        EXPECT_NEAR(fypofyd(-c.value, 0.1f), -c.transformed, 2e-4f);
        EXPECT_NEAR(fydofyp(fypofyd(c.value, 0.1f), 0.1f), c.value, 1e-3f * (1.0f + c.value));
    }
    EXPECT_GT(fydofyp(40.0f, 0.1f), 1.0e30f);  // held below the float range
}

std::vector<std::string> labels(const AsinhTicks& t) { return {t.labels.begin(), t.labels.begin() + t.nmajor}; }

// 0 to 1000 ohm-m on 18 cm: the linear part 0..0.1 is under 4 cm high, so
// zero is its only tick; decades follow with their multiples.
TEST(CurveAxis, TicksOfZeroToOneThousandOhmMetres) {
    const AsinhTicks t = asinh10_ticks(0.0f, 1000.0f, -1, 18.0f);
    EXPECT_EQ(labels(t), (std::vector<std::string>{"0", "0.1", "       1", "      10", "     100", "    1000"}));
    const float majors[] = {0.0f, fypofyd(0.1f, 0.1f), fypofyd(1.0f, 0.1f), 2.0f, 3.0f, 4.0f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(t.major[i], majors[i], 1e-4f);
    EXPECT_EQ(t.nminor, 1 + 4 * 9 + 1);  // 0, m x 0.1 .. m x 100, 1000
    EXPECT_EQ(t.minor[0], 0.0f);
    EXPECT_NEAR(t.minor[2], fypofyd(0.2f, 0.1f), 1e-6f);
}

TEST(CurveAxis, NegativeDecadesCarryLeftJustifiedLabels) {
    const AsinhTicks t = asinh10_ticks(-100.0f, 100.0f, -1, 18.0f);
    const std::vector<std::string> l = labels(t);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "-100    ");
    EXPECT_EQ(l.back(), "     100");
    for (int i = 1; i < t.nmajor; ++i) EXPECT_GT(t.major[i], t.major[i - 1]);
}

// A linear part more than 4 cm high gets nice steps between -s and s.
TEST(CurveAxis, ATallLinearPartGetsNiceSteps) {
    const AsinhTicks t = asinh10_ticks(0.0f, 0.5f, -1, 18.0f);
    // 0 .. 0.1 is 0.209 of the 0.715 units shown: 5.3 cm, steps of 0.02.
    const std::vector<std::string> l = labels(t);
    EXPECT_EQ(l, (std::vector<std::string>{"0", "0.02", "0.04", "0.06", "0.08", "0.1"}));
}

TEST(CurveAxis, LargeValuesAreLabelledInExponentForm) {
    const AsinhTicks t = asinh10_ticks(1.0e4f, 1.0e10f, -1, 18.0f);
    const std::vector<std::string> l = labels(t);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "  1.0E+4");
    EXPECT_EQ(l.back(), " 1.0E+10");
}

struct TidyCase {
    float lo, hi, n, step;
};

TEST(CurveAxis, TidyStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    const TidyCase cases[] = {
        {0.0f, 0.1f, 5.0f, 0.02f}, {0.0f, 100.0f, 10.0f, 10.0f}, {0.0f, 7.0f, 3.0f, 5.0f}, {-1.0f, 1.0f, 4.0f, 0.5f}};
    for (const auto& c : cases) {
        float start = 0, end = 0, step = 0;
        plt_tidy_axis(c.lo, c.hi, c.n, start, end, step);
        EXPECT_NEAR(step, c.step, 1e-6f) << c.lo << ".." << c.hi << " / " << c.n;
    }
}

}  // namespace
}  // namespace kestrel
