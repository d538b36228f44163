// Cubic splines against scipy.interpolate.CubicSpline (data/cspline_cases.txt,
// made by data/cspline_make_cases.py), tangent-line extrapolation, the
// integrals and the tension spline.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "numerics/cspline.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// As an end slope this asks for a natural end. The value counts as natural in both cspline_set and
// csplinedx_set, whose limits differ: 1.0E25 is natural only in the second.
constexpr float Natural = 1.0E32f;

// Each test gets its own fixture object, so the table is read again every time. The order of the
// members matters: x, y and t are references into c and are initialised after it, in declaration
// order. A column missing from the table makes at() throw before the test body runs.
class CsplineOracle : public ::testing::Test {
protected:
    std::map<std::string, std::vector<float>> c = testing::read_fixture_table<float>("cspline_cases.txt");
    const std::vector<float>& x = c.at("x");
    const std::vector<float>& y = c.at("y");
    const std::vector<float>& t = c.at("t");
    // Knot count passed to the routines; y and every y2 need at least this many values.
    int n = static_cast<int>(x.size());
};

TEST_F(CsplineOracle, NaturalSplineMatchesScipyValuesAndDerivatives) {
    std::vector<float> y2(n);
    ASSERT_EQ(cspline_set(n, x, y, Natural, Natural, y2), 0);
    // At a natural end the second derivative is zero. The first end must be exactly zero, the last
    // only to within rounding.
    EXPECT_EQ(y2.front(), 0.0f);
    EXPECT_NEAR(y2.back(), 0.0f, 1e-6f);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The last argument picks the order of the derivative: 0 the value, 1 the slope, 2 the
        // second derivative. The tolerance widens with the order, from 2e-6 to 5e-5.
        EXPECT_NEAR(fcspline_get(n, x, y, y2, t[i], 0), c.at("nat_v")[i], 2e-6f) << i;
        EXPECT_NEAR(fcspline_get(n, x, y, y2, t[i], 1), c.at("nat_d1")[i], 2e-5f) << i;
        EXPECT_NEAR(fcspline_get(n, x, y, y2, t[i], 2), c.at("nat_d2")[i], 5e-5f) << i;
    }
}

TEST_F(CsplineOracle, ClampedEndsTakeTheGivenSlopes) {
    const std::vector<float>& slopes = c.at("clamp_slopes");
    std::vector<float> y2(n);
    ASSERT_EQ(cspline_set(n, x, y, slopes[0], slopes[1], y2), 0);
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_NEAR(fcspline_get(n, x, y, y2, t[i], 0), c.at("clamp_v")[i], 2e-6f) << i;
    // One unit outside the knots the curve is the end tangent, so the first derivative there gives
    // back the slope that clamped that end.
    EXPECT_NEAR(fcspline_get(n, x, y, y2, x.front() - 1.0f, 1), slopes[0], 1e-5f);
    EXPECT_NEAR(fcspline_get(n, x, y, y2, x.back() + 1.0f, 1), slopes[1], 1e-5f);
}

TEST_F(CsplineOracle, OutsideTheKnotsTheSplineFollowsTheEndTangents) {
    std::vector<float> y2(n);
    ASSERT_EQ(cspline_set(n, x, y, Natural, Natural, y2), 0);
    // Slopes of the natural spline at the first and last knot, taken from the reference rather
    // than from the code under test.
    const float s1 = c.at("nat_end_slopes")[0], sn = c.at("nat_end_slopes")[1];
    EXPECT_EQ(fcspline_get(n, x, y, y2, x.front(), 0), y.front());
    // Tangent worked by hand: two units left of the first knot the value is y[0] - 2 s1, and 1.5
    // units right of the last it is y[n-1] + 1.5 sn.
    EXPECT_NEAR(fcspline_get(n, x, y, y2, x.front() - 2.0f, 0), y.front() - 2.0f * s1, 2e-5f);
    EXPECT_NEAR(fcspline_get(n, x, y, y2, x.back() + 1.5f, 0), y.back() + 1.5f * sn, 2e-5f);
    EXPECT_NEAR(fcspline_get(n, x, y, y2, x.back() + 1.5f, 1), sn, 2e-5f);
    // A tangent line has no curvature, so this is an exact zero and not a small remainder.
    EXPECT_EQ(fcspline_get(n, x, y, y2, x.front() - 2.0f, 2), 0.0f);
    EXPECT_EQ(fcspline_get(n, x, y, y2, x.back() + 2.0f, 2), 0.0f);
}

TEST_F(CsplineOracle, IntegralsMatchScipyInsideAndTangentsOutside) {
    std::vector<float> y2(n);
    ASSERT_EQ(cspline_set(n, x, y, Natural, Natural, y2), 0);
    // qa and qb hold the lower and upper limits of each reference integral, index by index.
    const std::vector<float>& qa = c.at("qa");
    for (std::size_t i = 0; i < qa.size(); ++i)
        EXPECT_NEAR(fcspline_quad(n, x, y, y2, qa[i], c.at("qb")[i]), c.at("nat_quad")[i], 2e-5f) << i;
    // Below x[0]: the tangent line y0 + s1 (t - x0) integrated from -1 to 0.
    const float s1 = c.at("nat_end_slopes")[0];
    // With the first knot at 0, the integral of y0 + s1 t from -1 to 0 is y0 - s1/2.
    EXPECT_NEAR(fcspline_quad(n, x, y, y2, -1.0f, 0.0f), y[0] - 0.5f * s1, 2e-5f);
    // A range that crosses the first knot must equal the tangent part plus the spline part. The
    // second term comes from the code itself, so this checks that the two join, not the inside
    // integral, which the loop above covers.
    EXPECT_NEAR(fcspline_quad(n, x, y, y2, -1.0f, 5.0f), y[0] - 0.5f * s1 + fcspline_quad(n, x, y, y2, 0.0f, 5.0f),
                2e-5f);
}

TEST_F(CsplineOracle, EquallySpacedSplineMatchesScipy) {
    // No knot array is passed here: knot i lies at x1 + i dx, and the point count is the length of
    // dy.
    const float x1 = c.at("dx_x1")[0], dx = c.at("dx_dx")[0];
    const std::vector<float>& dy = c.at("dx_y");
    const int m = static_cast<int>(dy.size());
    std::vector<float> y2(m);
    csplinedx_set(m, dx, dy, Natural, Natural, y2);
    for (std::size_t i = 0; i < c.at("dx_t").size(); ++i)
        EXPECT_NEAR(fcsplinedx_get(m, x1, dx, dy, y2, c.at("dx_t")[i]), c.at("dx_v")[i], 2e-6f) << i;
    // Neither limit needs to be a knot; the integral takes partial intervals at both ends.
    EXPECT_NEAR(fcsplinedx_quad(m, x1, dx, dy, y2, 1.1f, 3.05f), c.at("dx_quad")[0], 2e-5f);
    EXPECT_EQ(fcsplinedx_get(m, x1, dx, dy, y2, x1), dy[0]);
}

TEST(Cspline, NaturalEndsAndSlopeThresholds) {
    // Unevenly spaced knots whose values rise, fall and rise, so the spline has to bend and a
    // clamped end gets a second derivative other than zero.
    const std::vector<float> x{0.0f, 1.0f, 2.5f, 3.0f}, y{0.0f, 2.0f, 1.0f, 1.5f};
    std::vector<float> y2(4);
    ASSERT_EQ(cspline_set(4, x, y, 1.0E32f, 1.0E32f, y2), 0);
    EXPECT_EQ(y2[0], 0.0f);
    EXPECT_NEAR(y2[3], 0.0f, 1e-6f);
    // A large negative slope is a slope, not a natural end.
    ASSERT_EQ(cspline_set(4, x, y, -1.0E32f, 1.0E32f, y2), 0);
    // Had the limit been applied to the absolute value of the slope, this end would be natural and
    // y2[0] would be 0.
    EXPECT_NE(y2[0], 0.0f);
    // 1.0E25 clamps in cspline_set but is natural in csplinedx_set.
    ASSERT_EQ(cspline_set(4, x, y, 1.0E25f, 1.0E32f, y2), 0);
    EXPECT_NE(y2[0], 0.0f);
    const std::vector<float> ye{0.0f, 2.0f, 1.0f, 1.5f, 0.5f};
    std::vector<float> y2e(5);
    csplinedx_set(5, 0.5f, ye, 1.0E25f, 1.0E25f, y2e);
    EXPECT_EQ(y2e[0], 0.0f);
    EXPECT_NEAR(y2e[4], 0.0f, 1e-6f);
}

TEST(Cspline, KnotsTooCloseOrNoDataFail) {
    // The sevens are a marker: a call that fails must leave them as they are.
    std::vector<float> y2{7.0f, 7.0f, 7.0f};
    const std::vector<float> y{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(cspline_set(3, std::vector<float>{0.0f, 1.0f, 1.0f}, y, Natural, Natural, y2), 1);
    // Two float steps above 1000, a gap of about 1.2e-4. The knots differ and are in order, yet
    // they are refused, so the check needs more than inequality.
    const float a = 1000.0f, b = std::nextafter(std::nextafter(a, 2000.0f), 2000.0f);
    EXPECT_EQ(cspline_set(3, std::vector<float>{0.0f, a, b}, y, Natural, Natural, y2), 1);
    EXPECT_EQ(y2, (std::vector<float>{7.0f, 7.0f, 7.0f}));  // unchanged
    // With no points the arrays may be empty; the call returns the failure status.
    EXPECT_EQ(cspline_set(0, {}, {}, Natural, Natural, {}), 1);
    std::vector<float> one{5.0f};
    // One knot is enough. There is nothing to bend, so its second derivative is 0. The output
    // array may be longer than n.
    EXPECT_EQ(cspline_set(1, one, one, Natural, Natural, y2), 0);
    EXPECT_EQ(y2[0], 0.0f);
}

TEST(Cspline, IntegralOfTheLineThroughThreePoints) {
    // The data lie on y = x, so every second derivative is 0 and the expected integrals are those
    // of the line, (b*b - a*a)/2.
    const std::vector<float> x{0.0f, 1.0f, 2.0f}, y{0.0f, 1.0f, 2.0f};
    std::vector<float> y2(3);
    ASSERT_EQ(cspline_set(3, x, y, Natural, Natural, y2), 0);
    EXPECT_NEAR(fcspline_quad(3, x, y, y2, 0.0f, 2.0f), 2.0f, 1e-6f);
    // Swapping the limits changes the sign.
    EXPECT_NEAR(fcspline_quad(3, x, y, y2, 2.0f, 0.0f), -2.0f, 1e-6f);
    EXPECT_NEAR(fcspline_quad(3, x, y, y2, -1.0f, 0.0f), -0.5f, 1e-6f);
    // Wholly beyond the last knot the tangent is still y = x: (16 - 4)/2 = 6.
    EXPECT_NEAR(fcspline_quad(3, x, y, y2, 2.0f, 4.0f), 6.0f, 1e-5f);
    EXPECT_EQ(fcspline_quad(3, x, y, y2, 1.5f, 1.5f), 0.0f);
}

TEST(Cspline, SinglePointSplines) {
    // A single point makes a constant: its value at any distance, with slope 0. With no points at
    // all the value is 0.
    const std::vector<float> x{2.0f}, y{4.5f}, y2{0.0f};
    EXPECT_EQ(fcspline_get(1, x, y, y2, 9.0f, 0), 4.5f);
    EXPECT_EQ(fcspline_get(1, x, y, y2, 9.0f, 1), 0.0f);
    EXPECT_EQ(fcspline_get(0, {}, {}, {}, 9.0f, 0), 0.0f);
    // One equally spaced knot: the value, without reading past the arrays.
    EXPECT_EQ(fcsplinedx_get(1, 2.0f, 0.5f, y, y2, 3.0f), 4.5f);
    EXPECT_EQ(fcsplinedx_get(1, 2.0f, 0.5f, y, y2, 1.0f), 4.5f);
}

TEST(TensionSpline, SmallTensionIsTheCubicSplineWithGivenSlopes) {
    const std::vector<float> x{0.0f, 0.7f, 1.5f, 2.0f, 3.1f}, y{1.0f, 0.2f, 0.9f, 1.4f, 0.3f};
    std::vector<float> yp(5), y2(5);
    // Mode 0 takes the two end slopes from the arguments; with mode 3, used further down, the
    // routine works them out itself. Zero tension leaves a plain cubic, so the two splines must
    // agree between knots and at the knot 0.7.
    ASSERT_EQ(tspline_set(5, x, y, 0.5f, -0.25f, 0, 0.0f, yp), 0);
    ASSERT_EQ(cspline_set(5, x, y, 0.5f, -0.25f, y2), 0);
    for (float t : {0.1f, 0.7f, 1.1f, 1.9f, 2.5f, 3.0f})
        EXPECT_NEAR(ftspline_get(5, x, y, yp, 0.0f, t), fcspline_get(5, x, y, y2, t, 0), 2e-6f) << t;
}

TEST(TensionSpline, InterpolatesAndApproachesThePolygonUnderHighTension) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 4.0f}, y{0.0f, 2.0f, 1.0f, 3.0f};
    std::vector<float> yp(4);
    for (float sigma : {1.0f, 5.0f, 30.0f}) {
        // yp belongs to the tension it was computed with, so the evaluator must get the same
        // sigma. The loop ends with 30, and the checks after it rely on yp still holding that
        // solution.
        ASSERT_EQ(tspline_set(4, x, y, 0.0f, 0.0f, 3, sigma, yp), 0);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(ftspline_get(4, x, y, yp, sigma, x[i]), y[i], 1e-5f);
    }
    // Halfway between knots 1 and 2 the polygon is at 1.5.
    EXPECT_NEAR(ftspline_get(4, x, y, yp, 30.0f, 1.5f), 1.5f, 0.02f);
    // Beyond the ends: the chords through the two end points.
    EXPECT_NEAR(ftspline_get(4, x, y, yp, 30.0f, -1.0f), -2.0f, 1e-5f);
    // The last chord rises (3 - 1)/(4 - 2) = 1 per unit, so 5 gives 3 + 1 = 4. The first rises 2
    // per unit, which gives -2 at -1.
    EXPECT_NEAR(ftspline_get(4, x, y, yp, 30.0f, 5.0f), 4.0f, 1e-5f);
}

TEST(TensionSpline, TwoPointsWithComputedSlopesGiveTheLine) {
    const std::vector<float> x{1.0f, 3.0f}, y{2.0f, 6.0f};
    std::vector<float> yp(2);
    ASSERT_EQ(tspline_set(2, x, y, 0.0f, 0.0f, 3, 1.0f, yp), 0);
    // The line has slope 2 but yp is 0: yp holds second derivatives, not slopes. At 2.5 the line
    // gives 2 + 2 * 1.5 = 5.
    EXPECT_NEAR(yp[0], 0.0f, 1e-5f);
    EXPECT_NEAR(yp[1], 0.0f, 1e-5f);
    EXPECT_NEAR(ftspline_get(2, x, y, yp, 1.0f, 2.5f), 5.0f, 1e-5f);
}

TEST(TensionSpline, HyperbolicHelpersMatchTheirDefinitions) {
    for (float v : {0.3f, 1.7f, 3.0f, 6.0f, 9.0f, 12.0f}) {
        // The expected values are worked out in double, since subtracting 1 and d*d/2 from cosh(d)
        // would cost a float most of its digits when d is small.
        const double d = v;
        float sinhm = 0.0f, coshm = 0.0f;
        tspline_snhcsh(v, 0, sinhm, coshm);
        // The tolerance is relative to the size before the 1 is subtracted, as these functions
        // grow to tens of thousands at 12.
        EXPECT_NEAR(sinhm, std::sinh(d) / d - 1.0, 2e-6 * (std::sinh(d) / d)) << v;
        EXPECT_NEAR(coshm, std::cosh(d) - 1.0, 2e-6 * std::cosh(d)) << v;
        // Only sinhm is checked for mode -1; for mode 2 only coshm, which then has the d*d/2 term
        // removed as well and is divided by d*d.
        tspline_snhcsh(v, -1, sinhm, coshm);
        EXPECT_NEAR(sinhm, std::sinh(d) / d - 1.0, 2e-6 * (std::sinh(d) / d)) << v;
        tspline_snhcsh(v, 2, sinhm, coshm);
        const double coshmm = (std::cosh(d) - 1.0 - d * d / 2.0) / (d * d);
        EXPECT_NEAR(coshm, coshmm, 2e-6 * std::max(1.0, coshmm)) << v;
    }
    float diag = 0.0f, sdiag = 0.0f;
    tspline_terms(0.0f, 3.0f, diag, sdiag);
    // At zero tension the terms are those of a cubic spline for a width of 3: 3/3 = 1 and 3/6 =
    // 0.5. A tiny tension must come close to the same values.
    EXPECT_EQ(diag, 1.0f);
    EXPECT_EQ(sdiag, 0.5f);
    tspline_terms(1.0E-3f, 3.0f, diag, sdiag);
    EXPECT_NEAR(diag, 1.0f, 1e-4f);
    EXPECT_NEAR(sdiag, 0.5f, 1e-4f);
}

TEST(TensionSpline, IntervalSearch) {
    const std::vector<float> x{0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // The result is the zero-based index of the left knot, held within 0 to n-2: points below the
    // first knot give 0, points above the last give 4 for six knots. A single knot gives 0.
    EXPECT_EQ(itspline_intrvl(-3.0f, 6, x), 0);
    EXPECT_EQ(itspline_intrvl(0.5f, 6, x), 0);
    EXPECT_EQ(itspline_intrvl(2.5f, 6, x), 2);
    EXPECT_EQ(itspline_intrvl(3.5f, 6, x), 3);
    EXPECT_EQ(itspline_intrvl(4.5f, 6, x), 4);
    EXPECT_EQ(itspline_intrvl(9.0f, 6, x), 4);
    EXPECT_EQ(itspline_intrvl(9.0f, 1, x), 0);
}

// The kit fixture supplies the scripted message boxes and the captured error text that the failing
// calls below write to.
class TensionSplineErrors : public testing::KitTest {};

TEST_F(TensionSplineErrors, NoDataAndUnorderedKnotsAreReported) {
    std::vector<float> yp(3, 9.0f);
    // The answer has to be queued before the call, because the failing routine puts up a box and
    // waits for a reply. One is queued for each of the two boxes counted below.
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(tspline_set(0, {}, {}, 0.0f, 0.0f, 3, 1.0f, yp), 1);
    ui().answer(kit::AnswerOK);
    // The third knot falls back from 2 to 1, which gives status 2; having no data gives 1.
    const std::vector<float> x{0.0f, 2.0f, 1.0f}, y{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(tspline_set(3, x, y, 0.0f, 0.0f, 3, 1.0f, yp), 2);
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_NE(ui().boxes()[0].text.find("TSpline_Set.ERROR: No XA(1:NX),YA(1:NX) data, NX<1"), std::string::npos);
    EXPECT_NE(ui().boxes()[1].text.find("TSpline_Set: XA("), std::string::npos);
    EXPECT_NE(err_text().find("XA(1:NX) must be ordered low to high with no repeats for spline interpolation."),
              std::string::npos);
    // Neither failure writes to yp.
    EXPECT_EQ(yp, (std::vector<float>(3, 9.0f)));
}

}  // namespace
}  // namespace kestrel
