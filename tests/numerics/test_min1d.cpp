#include <cmath>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/linear_wlsq.h"
#include "numerics/min1d.h"

namespace kestrel {
namespace {

TEST(Min1D, BracketsAndFindsTheMinimum) {
    struct Case {
        Function1D f;
        float a, b, expected;
    } cases[] = {
        {[](float x) { return (x - 3.0f) * (x - 3.0f); }, 0.0f, 1.0f, 3.0f},
        {[](float x) { return (x + 20.0f) * (x + 20.0f) + 1.0f; }, 1.0f, 0.0f, -20.0f},  // far, downhill backwards
        {[](float x) { return std::cosh(x - 0.5f); }, -4.0f, -3.0f, 0.5f},
        {[](float x) { return x * x * x * x - 2.0f * x * x; }, 0.5f, 0.6f, 1.0f},  // the nearer of two minima
    };
    for (const Case& c : cases) {
        float a = c.a, b = c.b, cc = 0.0f, fa = 0.0f, fb = 0.0f, fcv = 0.0f;
        mnbrak(a, b, cc, fa, fb, fcv, c.f);
        EXPECT_LE(fb, fa);
        EXPECT_LE(fb, fcv);
        EXPECT_GE(c.expected, std::min(a, cc) - 1e-3f);
        EXPECT_LE(c.expected, std::max(a, cc) + 1e-3f);
        float xmin = 0.0f;
        const float fmin = fbrent(a, b, cc, c.f, 1.0E-4f, xmin);
        EXPECT_NEAR(xmin, c.expected, 2e-3f * std::max(1.0f, std::fabs(c.expected))) << c.expected;
        EXPECT_FLOAT_EQ(fmin, c.f(xmin));
    }
}

// A function without a minimum: the bracketing still ends, after a bounded
// number of evaluations, with its points walked downhill from the start (to
// infinity for one that falls without end, to where floats no longer tell the
// values apart for one that flattens out); Brent's method on what it found
// returns within its iteration limit, the value at the point it returns.
TEST(Min1D, AFunctionThatKeepsFallingEndsTheBracketing) {
    constexpr int MaxBracketCalls = 3 + 3 * 200;  // the start, then at most three a step
    constexpr int MaxBrentCalls = 1 + 100;
    const Function1D falling[] = {
        [](float x) { return -x; },
        [](float x) { return -std::atan(x); },
    };
    for (std::size_t k = 0; k < std::size(falling); ++k) {
        SCOPED_TRACE(k);
        int calls = 0;
        const Function1D counted = [&](float x) {
            ++calls;
            return falling[k](x);
        };
        float a = 0.0f, b = 1.0f, c = 0.0f, fa = 0.0f, fb = 0.0f, fc = 0.0f;
        mnbrak(a, b, c, fa, fb, fc, counted);
        EXPECT_LE(calls, MaxBracketCalls);
        EXPECT_GT(a, 1.0f);
        EXPECT_GE(b, a);
        EXPECT_GE(c, b);
        EXPECT_LE(fb, fa);
        EXPECT_LE(fc, fb);

        calls = 0;
        float xmin = 0.0f;
        const float fmin = fbrent(a, b, c, counted, 1.0E-4f, xmin);
        EXPECT_LE(calls, MaxBrentCalls);
        EXPECT_GE(xmin, a);
        EXPECT_EQ(fmin, falling[k](xmin));
    }
}

TEST(LinearWLSQ, WeightedLineAndARidgeForASingularSystem) {
    // y = 2 x + 1 at four points, one of them off the line with no weight.
    const std::vector<float> A = {0, 1, 1, 1, 2, 1, 3, 1};
    const std::vector<float> b = {1, 3, 50, 7};
    const std::vector<float> w = {1, 1, 0, 1};
    std::vector<float> x, p;
    ASSERT_EQ(LinearWLSQ(A, 4, 2, b, w, x, p), 0);
    EXPECT_NEAR(x[0], 2.0f, 1e-5f);
    EXPECT_NEAR(x[1], 1.0f, 1e-5f);
    EXPECT_NEAR(p[2], 5.0f, 1e-4f);
    // Two equal columns: the plain system is singular, a ridge solves it.
    const std::vector<float> twin = {1, 1, 2, 2};
    ASSERT_EQ(LinearWLSQ(twin, 2, 2, std::vector<float>{2, 4}, std::vector<float>{1, 1}, x, p), 0);
    EXPECT_NEAR(x[0] + x[1], 2.0f, 1e-3f);
    // A column of zeros takes the ridge: x = 0.
    ASSERT_EQ(LinearWLSQ(std::vector<float>{0, 0}, 2, 1, std::vector<float>{1, 1}, std::vector<float>{1, 1}, x, p), 0);
    EXPECT_EQ(x[0], 0.0f);
    // Values that are not numbers never solve.
    const std::vector<float> nan = {std::nanf(""), 1, 1, 1};
    EXPECT_EQ(LinearWLSQ(nan, 2, 2, std::vector<float>{1, 1}, std::vector<float>{1, 1}, x, p), 1);
}

}  // namespace
}  // namespace kestrel
