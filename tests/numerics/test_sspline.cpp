// Smoothing and interpolating splines in piecewise-polynomial form against
// scipy.interpolate (data/sspline_cases.txt, made by
// data/sspline_make_cases.py), and the evaluators' end rules.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "numerics/sspline.h"

namespace kestrel {
namespace {

// Builds splines with smthspline or ppcspline and checks them against reference tables, exact
// small cases and each other. Both builders fill one PPCoef per break with the value and the first
// three derivatives to its right, and ppvalue, ppderiv and ppquad then read that array together
// with the same n and x. A builder must therefore run before an evaluator. An end slope of
// NotAKnot asks ppcspline to choose that end itself instead of taking the number as a slope.
constexpr float NotAKnot = 1.0E32f;

// A non-zero status fails the test without ending it, so the caller still gets a number back.
float value_at(int n, const std::vector<float>& x, const std::vector<PPCoef>& coef, float t) {
    float v = 0.0f;
    EXPECT_EQ(ppvalue(n, x, coef, t, v), 0);
    return v;
}

class SsplineOracle : public ::testing::Test {
protected:
    std::map<std::string, std::vector<float>> c = testing::read_fixture_table<float>("sspline_cases.txt");
    // These references point into the vectors held by c, so c must stay declared above them:
    // members are initialised in order of declaration, and n and coef need x in turn.
    const std::vector<float>& x = c.at("x");
    const std::vector<float>& y = c.at("y");
    const std::vector<float>& dy = c.at("dy");
    int n = static_cast<int>(x.size());
    std::vector<PPCoef> coef = std::vector<PPCoef>(x.size());
};

TEST_F(SsplineOracle, SmoothingSplineMeetsTheMisfitAndMatchesScipy) {
    float p = -1.0f, sfq = -1.0f;
    smthspline(n, x, y, dy, static_cast<float>(n), coef, p, sfq);
    EXPECT_NEAR(sfq, n, 0.01f * n);
    EXPECT_NEAR(p, c.at("smooth_p")[0], 0.05f * c.at("smooth_p")[0]);
    float misfit = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The misfit is summed again from the returned values, so sfq is checked against the
        // spline itself and not just against the target.
        const float r = (y[i] - coef[i][0]) / dy[i];
        misfit += r * r;
        EXPECT_NEAR(coef[i][0], c.at("smooth_v")[i], 0.01f) << i;
        EXPECT_NEAR(value_at(n, x, coef, x[i]), coef[i][0], 1e-5f) << i;
        float slope = 0.0f;
        // The slope is taken just right of the break, inside the interval that starts there. For
        // the last break this lies past the end, where the spline goes on along its tangent.
        ASSERT_EQ(ppderiv(1, n, x, coef, x[i] + 1e-4f, slope), 0);
        EXPECT_NEAR(slope, c.at("smooth_d1")[i], 0.05f) << i;
    }
    EXPECT_NEAR(misfit, sfq, 1e-3f * sfq);
}

TEST_F(SsplineOracle, ZeroTargetGivesTheNaturalInterpolatingSpline) {
    float p = 0.0f, sfq = -1.0f;
    smthspline(n, x, y, dy, 0.0f, coef, p, sfq);
    EXPECT_EQ(p, 1.0f);
    EXPECT_EQ(sfq, 0.0f);
    for (int i = 0; i < n; ++i) EXPECT_EQ(coef[i][0], y[i]);
    const std::vector<float>& t = c.at("interp_t");
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(value_at(n, x, coef, t[i]), c.at("nat_v")[i], 2e-5f);
}

TEST_F(SsplineOracle, LargeTargetGivesTheWeightedLeastSquaresLine) {
    float p = -1.0f, sfq = -1.0f;
    smthspline(n, x, y, dy, 1.0E9f, coef, p, sfq);
    EXPECT_EQ(p, 0.0f);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(coef[i][2], 0.0f, 1e-6f);
        // No interval starts at the last break, so its third derivative is left unchecked.
        if (i < n - 1) {
            EXPECT_NEAR(coef[i][3], 0.0f, 1e-6f);
        }
    }
    // The p = 0 band system is poorly conditioned in 32-bit floats (the same
    // steps in 64 bits give the oracle's line to 9 digits).
    EXPECT_NEAR(coef[0][0], c.at("line")[0], 2e-3f);
    EXPECT_NEAR(coef[0][1], c.at("line")[1], 1e-3f);
}

TEST_F(SsplineOracle, InterpolatingSplineWithNotAKnotAndPrescribedEnds) {
    ASSERT_EQ(ppcspline(n, x, y, NotAKnot, NotAKnot, coef), 0);
    const std::vector<float>& t = c.at("interp_t");
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(value_at(n, x, coef, t[i]), c.at("nak_v")[i], 2e-5f);
    for (int i = 0; i < n; ++i) EXPECT_EQ(coef[i][0], y[i]);

    const std::vector<float>& slopes = c.at("clamp_slopes");
    ASSERT_EQ(ppcspline(n, x, y, slopes[0], slopes[1], coef), 0);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(value_at(n, x, coef, t[i]), c.at("clamp_v")[i], 2e-5f);
    EXPECT_EQ(coef[0][1], slopes[0]);
    EXPECT_EQ(coef[n - 1][1], slopes[1]);
}

TEST_F(SsplineOracle, IntegralMatchesScipy) {
    ASSERT_EQ(ppcspline(n, x, y, NotAKnot, NotAKnot, coef), 0);
    const std::vector<float>& a = c.at("quad_a");
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(ppquad(n, x, coef, a[i], c.at("quad_b")[i]), c.at("nak_quad")[i], 2e-4f) << i;
    EXPECT_EQ(ppquad(n, x, coef, 3.0f, 3.0f), 0.0f);
    // Swapped limits change the sign of the integral.
    EXPECT_NEAR(ppquad(n, x, coef, 5.0f, 2.0f), -ppquad(n, x, coef, 2.0f, 5.0f), 1e-6f);
}

TEST(Sspline, ConstantDataGiveAConstantSplineEvenWithZeroErrors) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 3.5f, 4.0f, 6.0f};
    const std::vector<float> y(6, 2.5f);
    for (float err : {0.0f, 0.1f}) {
        const std::vector<float> dy(6, err);
        std::vector<PPCoef> coef(6);
        float p = -1.0f, sfq = -1.0f;
        // With errors of 0 a residual divided by its error would be 0/0, so finite values here
        // show that the constant case gets through without a NaN. The points -1 and 7 lie outside
        // the breaks.
        smthspline(6, x, y, dy, 6.0f, coef, p, sfq);
        EXPECT_EQ(sfq, 0.0f) << err;
        for (float t : {-1.0f, 0.5f, 3.0f, 7.0f}) {
            const float v = value_at(6, x, coef, t);
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_NEAR(v, 2.5f, 1e-6f) << err << " " << t;
        }
    }
}

TEST(Sspline, UnreachableTargetStillReturnsASpline) {
    // A target far below the noise with tiny errors: the secant search cannot
    // reach 1 % in ten fits and keeps the last.
    const std::vector<float> x{0, 1, 2, 3, 4, 5, 6, 7}, y{0, 3, -2, 4, -1, 5, -3, 2};
    const std::vector<float> dy(8, 1.0E-3f);
    std::vector<PPCoef> coef(8);
    float p = -1.0f, sfq = -1.0f;
    // The target allows a root mean square residual of sqrt(1e-4 / 8) * 1e-3 = 3.5e-6 on data that
    // swing by several units, so p must end close to interpolation yet stay within (0, 1].
    smthspline(8, x, y, dy, 1.0E-4f, coef, p, sfq);
    EXPECT_GT(p, 0.0f);
    EXPECT_LE(p, 1.0f);
    EXPECT_TRUE(std::isfinite(sfq));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(std::isfinite(coef[i][0]));
}

TEST(Sspline, InterpolatingSplineSmallCases) {
    std::vector<PPCoef> coef(3);
    const std::vector<float> x{1.0f, 3.0f, 4.0f}, y{2.0f, 6.0f, 3.0f};
    ASSERT_EQ(ppcspline(2, x, y, NotAKnot, NotAKnot, coef), 0);
    // Only the first two points count: (6 - 2) / (3 - 1) = 2.
    EXPECT_EQ(coef[0][1], 2.0f);  // the straight line
    EXPECT_EQ(value_at(2, x, coef, 2.0f), 4.0f);
    ASSERT_EQ(ppcspline(1, x, y, NotAKnot, NotAKnot, coef), 0);
    EXPECT_EQ(coef[0], (PPCoef{2.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ppcspline(0, x, y, NotAKnot, NotAKnot, coef), 1);
    // Three points, not-a-knot: the parabola through them.
    ASSERT_EQ(ppcspline(3, x, y, NotAKnot, NotAKnot, coef), 0);
    // The chord slopes are 2 and -3, so the second divided difference is (-3 - 2) / (4 - 1) =
    // -5/3. At t = 4 this gives 2 + 6 - 5 = 3, the third value.
    const auto parabola = [](float t) { return 2.0f + 2.0f * (t - 1.0f) - (t - 1.0f) * (t - 3.0f) * 5.0f / 3.0f; };
    for (float t : {1.5f, 2.0f, 3.5f}) EXPECT_NEAR(value_at(3, x, coef, t), parabola(t), 1e-5f);
    // One prescribed slope with two points.
    ASSERT_EQ(ppcspline(2, x, y, 0.0f, NotAKnot, coef), 0);
    EXPECT_EQ(coef[0][1], 0.0f);
    EXPECT_NEAR(value_at(2, x, coef, 3.0f - 1e-3f), 6.0f, 1e-2f);
}

TEST(Sspline, SlopeThresholdBetweenPrescribedAndNotAKnot) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 3.0f}, y{0.0f, 1.0f, 0.0f, 1.0f};
    std::vector<PPCoef> coef(4);
    // 1e30 is still stored as a slope, while 1e31 already selects not-a-knot, so the limit lies
    // between them and NotAKnot is well above it.
    ASSERT_EQ(ppcspline(4, x, y, 1.0E30f, NotAKnot, coef), 0);
    EXPECT_EQ(coef[0][1], 1.0E30f);
    ASSERT_EQ(ppcspline(4, x, y, 1.0E31f, NotAKnot, coef), 0);
    EXPECT_LT(std::fabs(coef[0][1]), 100.0f);
}

TEST(Sspline, EvaluatorsContinueAlongTheEndTangents) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 4.0f}, y{1.0f, 3.0f, 2.0f, 5.0f};
    std::vector<PPCoef> coef(4);
    ASSERT_EQ(ppcspline(4, x, y, NotAKnot, NotAKnot, coef), 0);
    EXPECT_EQ(value_at(4, x, coef, 0.0f), coef[0][0]);
    EXPECT_NEAR(value_at(4, x, coef, 4.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(value_at(4, x, coef, -2.0f), coef[0][0] - 2.0f * coef[0][1], 1e-5f);

    // d2 starts at 1 so that the first zero expected of it must have been written by ppderiv.
    float sn = 0.0f, v = 0.0f, d2 = 1.0f;
    ASSERT_EQ(ppderiv(1, 4, x, coef, 4.0f, sn), 0);
    EXPECT_NEAR(sn, coef[3][1], 1e-4f);  // the slope at the last break
    EXPECT_NEAR(value_at(4, x, coef, 6.0f), 5.0f + 2.0f * sn, 1e-4f);
    ASSERT_EQ(ppderiv(0, 4, x, coef, 6.0f, v), 0);
    EXPECT_NEAR(v, 5.0f + 2.0f * sn, 1e-4f);
    ASSERT_EQ(ppderiv(2, 4, x, coef, -1.0f, d2), 0);
    EXPECT_EQ(d2, 0.0f);
    ASSERT_EQ(ppderiv(2, 4, x, coef, 5.0f, d2), 0);
    EXPECT_EQ(d2, 0.0f);
    // The coefficients are derivatives, not Taylor terms, so the second derivative half a unit
    // into the interval is c2 + 0.5 * c3, with no factors of 2 or 6.
    ASSERT_EQ(ppderiv(2, 4, x, coef, 0.5f, d2), 0);
    EXPECT_NEAR(d2, coef[0][2] + 0.5f * coef[0][3], 1e-5f);
    ASSERT_EQ(ppderiv(3, 4, x, coef, 1.5f, d2), 0);
    EXPECT_EQ(d2, coef[1][3]);

    float out = 7.0f;
    // An order above 3 is valid and gives 0, as a cubic has no higher derivatives; a negative
    // order is refused with status 2, and so is a spline of one break.
    EXPECT_EQ(ppderiv(4, 4, x, coef, 1.5f, out), 0);
    EXPECT_EQ(out, 0.0f);
    EXPECT_EQ(ppderiv(-1, 4, x, coef, 1.5f, out), 2);
    EXPECT_EQ(ppvalue(1, x, coef, 1.5f, out), 2);
    EXPECT_EQ(out, 0.0f);
}

TEST(Sspline, IntervalSearchFlags) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 3.0f};
    struct Case {
        float t;
        int left, mflag;
    };
    // left counts from 0, and mflag is -1 below the first break, 0 inside and 1 from the last
    // break on. So 3.0 itself already counts as past the end, while 2.999 still belongs to
    // interval 2.
    const Case cases[] = {{-1.0f, 0, -1}, {0.0f, 0, 0}, {1.5f, 1, 0}, {2.999f, 2, 0}, {3.0f, 3, 1}, {9.0f, 3, 1}};
    for (const Case& c : cases) {
        // The starting guess of 99 lies outside the four breaks; the search must cope with it and
        // leave the interval found in ilo.
        int ilo = 99, left = -5, mflag = -5;
        ppintrv(4, x, c.t, ilo, left, mflag);
        EXPECT_EQ(left, c.left) << c.t;
        EXPECT_EQ(mflag, c.mflag) << c.t;
        EXPECT_EQ(ilo, left);
    }
}

TEST(Sspline, CsvTableHasAHeaderAndOneLinePerPoint) {
    const std::vector<float> a{1.0f, 2.5f}, b{10.0f, -3.25f}, e{0.5f, 0.125f};
    std::ostringstream out;
    EXPECT_EQ(csv_write(out, 2, a, b, e), 0);
    EXPECT_EQ(out.str(), "Xdata,Fdata,Ferror\n1,10,0.5\n2.5,-3.25,0.125\n");
    std::ostringstream none;
    // With no points even the header is left out.
    EXPECT_EQ(csv_write(none, 0, a, b, e), 1);
    EXPECT_TRUE(none.str().empty());
}

}  // namespace
}  // namespace kestrel
