// The variance-matched smoothing spline against scipy's make_smoothing_spline
// at the same mean square scaled residual (data/gcvspline_cases.txt, made by
// data/gcvspline_make_cases.py), and its status codes.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "numerics/gcvspline.h"

namespace kestrel {
namespace {

// Output arrays for one fit, filled with -7 so that a call which writes nothing can be told from
// one that writes zeros. The statistics start at zero.
struct Fit {
    explicit Fit(std::size_t n) : y(n, -7.0f), y2(n, -7.0f), se(n, -7.0f) {}
    std::vector<float> y, y2, se;
    GcvStats stat{};
};

TEST(Gcvspline, MatchesScipyAtOneStandardErrorPerPoint) {
    const auto c = testing::read_fixture_table<float>("gcvspline_cases.txt");
    const std::vector<float>& x = c.at("x");
    const std::vector<float>& f = c.at("f");
    const std::vector<float>& df = c.at("df");
    const int n = static_cast<int>(x.size());
    // Passing the mean of df squared as the variance makes each df the actual standard error of
    // its point. The smoothing then has to bring the mean square of the scaled residuals to 1.
    float var = 0.0f;
    for (float d : df) var += d * d;
    var /= static_cast<float>(n);

    Fit fit(x.size());
    ASSERT_EQ(cubgcv(n, x, f, df, var, fit.y, fit.y2, fit.se, fit.stat), 0);
    float msr = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float r = (f[i] - fit.y[i]) / df[i];
        msr += r * r;
    }
    msr /= static_cast<float>(n);
    EXPECT_NEAR(msr, 1.0f, 0.02f);
    // stat[3] is the mean square residual in data units, so it reaches var where msr reaches 1;
    // stat[6] hands back the variance that was passed in.
    EXPECT_NEAR(fit.stat[3], var, 0.02f * var);
    EXPECT_NEAR(fit.stat[6], var, 1e-6f * var + 1e-12f);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(fit.y[i], c.at("fit_y")[i], 0.005f) << i;
        // The last second derivative is left out here and must be exactly 0 below. The others get
        // an absolute allowance plus 5 percent, much looser than for the values.
        if (i < n - 1) {
            EXPECT_NEAR(fit.y2[i], c.at("fit_y2")[i], 0.1f + 0.05f * std::fabs(c.at("fit_y2")[i])) << i;
        }
        EXPECT_GT(fit.se[i], 0.0f);
        // Smoothing borrows from neighbouring points, so a fitted value is less uncertain than its
        // own measurement.
        EXPECT_LT(fit.se[i], df[i]);
    }
    EXPECT_EQ(fit.y2[n - 1], 0.0f);
    // The evaluator passes through the fitted values and follows the tangent beyond x[n-1].
    EXPECT_NEAR(fcspline(n, x, fit.y, fit.y2, x[5], 0), fit.y[5], 1e-6f);
    const float slope = fcspline(n, x, fit.y, fit.y2, x[n - 1], 1);
    EXPECT_NEAR(fcspline(n, x, fit.y, fit.y2, x[n - 1] + 0.5f, 0), fit.y[n - 1] + 0.5f * slope, 1e-5f);
}

TEST(Gcvspline, ZeroVarianceInterpolates) {
    const std::vector<float> x{0, 1, 2, 3, 4}, f{1, 3, 2, 5, 4}, df{0.1f, 0.2f, 0.1f, 0.3f, 0.1f};
    Fit fit(5);
    // No variance allows no residual, so the curve must pass through the data, and the standard
    // errors are exactly zero whatever df says.
    ASSERT_EQ(cubgcv(5, x, f, df, 0.0f, fit.y, fit.y2, fit.se, fit.stat), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(fit.y[i], f[i], 1e-6f);
        EXPECT_EQ(fit.se[i], 0.0f);
    }
    EXPECT_EQ(fit.y2[0], 0.0f);  // natural ends
    EXPECT_EQ(fit.y2[4], 0.0f);
}

TEST(Gcvspline, StraightLineDataNeedNoSearch) {
    // The points lie on 2x + 1. The smoothest curve already has no residual, below the allowed
    // 0.25, so it is accepted as it stands.
    const std::vector<float> x{0, 1, 2, 3, 4, 5}, f{1, 3, 5, 7, 9, 11}, df(6, 0.5f);
    Fit fit(6);
    ASSERT_EQ(cubgcv(6, x, f, df, 0.25f, fit.y, fit.y2, fit.se, fit.stat), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(fit.y[i], f[i], 1e-4f);
        EXPECT_NEAR(fit.y2[i], 0.0f, 1e-4f);
    }
    EXPECT_NEAR(fit.stat[3], 0.0f, 1e-6f);
    EXPECT_NEAR(fit.stat[0], 1.0f, 1e-6f);  // the smoothest fit, r = 2^23
}

TEST(Gcvspline, BadInputLeavesTheOutputs) {
    const std::vector<float> x{0, 1, 1, 3}, f{1, 2, 3, 4}, df{1, 1, 1, 1}, bad_df{1, 0, 1, 1};
    const std::vector<float> good_x{0, 1, 2, 3};
    struct Case {
        int n;
        // References, not copies: the vectors they name must outlive the table of cases.
        const std::vector<float>& x;
        const std::vector<float>& df;
        int status;
    };
    // In turn: fewer than three points, a repeated knot, a zero standard error, and a count larger
    // than the four values supplied.
    const Case cases[] = {{2, good_x, df, 130}, {4, x, df, 131}, {4, good_x, bad_df, 132}, {5, good_x, df, 124}};
    for (const Case& c : cases) {
        Fit fit(4);
        EXPECT_EQ(cubgcv(c.n, c.x, f, c.df, 1.0f, fit.y, fit.y2, fit.se, fit.stat), c.status);
        EXPECT_EQ(fit.y, std::vector<float>(4, -7.0f));
        EXPECT_EQ(fit.se, std::vector<float>(4, -7.0f));
        EXPECT_EQ(fit.stat, GcvStats{});
    }
    // The inputs hold four points but the outputs only three, which has a status of its own.
    Fit small(3);
    EXPECT_EQ(cubgcv(4, good_x, f, df, 1.0f, small.y, small.y2, small.se, small.stat), 127);
}

}  // namespace
}  // namespace kestrel
