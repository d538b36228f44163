/*
 * Checks linear and parabola-based interpolation in tables, in float and double, and the
 * coefficients of a polynomial through given points. Small tables worked by hand come first and
 * pin down the ends, points on a knot, repeated knots and empty tables, along with the status each
 * call reports. The last test reads a text fixture line by line, keeping the latest table in local
 * variables, and checks each probe against it. A probe therefore depends on the table lines before
 * it.
 */
#include "numerics/pn_intrp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using V4 = std::vector<float>;
using V8 = std::vector<double>;
// Stands for "no slope given" at the low end [0] and the high end [1]; a smaller number is used as
// the slope beyond that end.
constexpr float NoSlopes[2] = {2.0e6f, 2.0e6f};

TEST(P1Intrp, TableOfCases) {
    const V4 x{1, 2, 3};
    const V4 y{10, 20, 30};
    // Only the low end has a slope: at 0 the result is 10 + 5 * (0 - 1) = 5.
    const float slope5[2] = {5.0f, 2.0e6f};
    struct Case {
        float xi;
        const float* slope;
        float yi;
        int status;
    };
    // Status 2 is a point between knots and 1 a point reached with a given end slope. Status 3 is
    // a point on a knot, but also one beyond an end without a given slope, where the end
    // interval's line is carried on. 1.005 counts as on the knot too, though its value is still
    // interpolated to 10.05.
    const Case cases[] = {
        {2.5f, NoSlopes, 25.0f, 2}, {2.0f, NoSlopes, 20.0f, 3}, {0.0f, NoSlopes, 0.0f, 3},     {0.0f, slope5, 5.0f, 1},
        {1.0f, slope5, 10.0f, 3},   {4.0f, NoSlopes, 40.0f, 3}, {1.005f, NoSlopes, 10.05f, 3},
    };
    for (const Case& c : cases) {
        float yi = -1;
        int status = -1;
        P1Intrp_R4(3, x, y, c.slope, c.xi, yi, &status);
        EXPECT_FLOAT_EQ(yi, c.yi) << c.xi;
        EXPECT_EQ(status, c.status) << c.xi;
    }
    float yi = 0;
    P1Intrp_R4(3, x, y, NoSlopes, 1.5f, yi);  // no status wanted
    EXPECT_FLOAT_EQ(yi, 15.0f);
}

TEST(P1Intrp, OnePointAndZeroWidth) {
    float yi = 0;
    int status = 0;
    // One point gives a constant at any distance; the status still tells a point off the knot (1)
    // from one on it (3).
    for (float xi : {-5.0f, 0.0f, 7.0f}) {
        P1Intrp_R4(1, V4{2}, V4{42}, NoSlopes, xi, yi, &status);
        EXPECT_EQ(yi, 42.0f);
        EXPECT_EQ(status, 1);
    }
    P1Intrp_R4(1, V4{2}, V4{42}, NoSlopes, 2.0f, yi, &status);
    EXPECT_EQ(status, 3);
    double yd = 0;
    const double flat[2] = {0.0, 0.0};
    P1Intrp_R8(3, V8{1, 1, 2}, V8{4, 6, 8}, flat, 1.0, yd, &status);
    EXPECT_EQ(yd, 4.0);  // at or below x[0]: the given end slope
    P1Intrp_R8(4, V8{0, 1, 1, 2}, V8{0, 4, 6, 8}, flat, 1.0, yd, &status);
    EXPECT_EQ(yd, 6.0);  // the bracket [1, 2] starts at the last 1
}

class PnIntrpErrors : public testing::KitTest {};

TEST_F(PnIntrpErrors, NoTableIsReported) {
    float yi = 3;
    int status = -1;
    // Each failing call puts up a box, so its answer is queued first.
    ui().answer(kit::AnswerOK);
    P1Intrp_R4(0, V4{}, V4{}, NoSlopes, 1.0f, yi, &status);
    // yi started at 3, so the 0 was written by the failing call.
    EXPECT_EQ(yi, 0.0f);
    EXPECT_EQ(status, 0);
    EXPECT_NE(err_text().find("P1Intrp_R4.ERROR: NP<1, no tabulated values to interpolate."), std::string::npos);

    ui().answer(kit::AnswerOK);
    double yd = 3;
    // Without a table the slopes are not needed, and a null pointer is accepted for them.
    P2Intrp_R8(0, V8{}, V8{}, nullptr, 0.0, 1.0, yd, &status);
    EXPECT_EQ(yd, 0.0);
    EXPECT_NE(err_text().find("P2Intrp_R8.ERROR: NP < 1"), std::string::npos);

    ui().answer(kit::AnswerOK);
    P2Intrp0_DX_R4(0, 0.0f, 1.0f, V4{}, 0.0f, 1.0f, yi, &status);
    EXPECT_NE(err_text().find("P2Intrp0_DX_R4.ERROR: NP < 1"), std::string::npos);
}

TEST(P2Intrp, TensionOneIsLinearAndZeroKeepsParabolas) {
    const V4 x{0, 1, 2, 3, 4, 5};
    V4 y;
    for (float v : x) y.push_back(v * v);
    for (float xi = 0.1f; xi < 5.0f; xi += 0.37f) {
        // Mind the names: cub receives the result for tension 1, which must equal the linear ref,
        // and lin the result for tension 0.
        float lin = 0, cub = 0, ref = 0;
        P2Intrp_R4(6, x, y, NoSlopes, 1.0f, xi, cub);
        P1Intrp_R4(6, x, y, NoSlopes, xi, ref);
        EXPECT_NEAR(cub, ref, 1e-4f) << xi;
        if (xi > 1.0f && xi < 4.0f) {  // interior intervals: both slopes three-point
            P2Intrp_R4(6, x, y, NoSlopes, 0.0f, xi, lin);
            // The three-point slope of x*x is exact, 2x, and a cubic with exact values and slopes
            // at both ends reproduces the parabola. In the first and last intervals one end has no
            // outer neighbour, so they are left out.
            EXPECT_NEAR(lin, xi * xi, 1e-4f) << xi;
        }
    }
}

TEST(P2Intrp, StatusesAndEnds) {
    const V4 x{1, 2, 3, 4};
    const V4 y{1, 2, 3, 4};
    const float slopes[2] = {0.5f, 3.0f};
    struct Case {
        float xi;
        float yi;
        int status;
    };
    // Beyond the ends the given slopes apply: 1 + 0.5 * (0 - 1) = 0.5 at 0 and 4 + 3 * (5 - 4) = 7
    // at 5.
    const Case cases[] = {{0.0f, 0.5f, 1}, {5.0f, 7.0f, 1}, {1.0f, 1.0f, 3}, {2.5f, 2.5f, 2}, {3.0f, 3.0f, 3}};
    for (const Case& c : cases) {
        float yi = 0;
        int status = 0;
        P2Intrp_R4(4, x, y, slopes, 1.0f, c.xi, yi, &status);
        EXPECT_FLOAT_EQ(yi, c.yi) << c.xi;
        EXPECT_EQ(status, c.status) << c.xi;
    }
    float yi = 0;
    int status = 0;
    P2Intrp_R4(2, V4{1, 3}, V4{2, 6}, slopes, 0.0f, 5.0f, yi, &status);  // two points: the line
    // The given slopes play no part with two points: the line gives 2 * 5 = 10, while the end
    // slope of 3 would give 12.
    EXPECT_FLOAT_EQ(yi, 10.0f);
    EXPECT_EQ(status, 1);
    P2Intrp_R4(2, V4{1, 3}, V4{2, 6}, slopes, 0.0f, 2.0f, yi, &status);
    EXPECT_EQ(status, 2);
    P2Intrp_R4(3, V4{1, 1, 2}, V4{5, 7, 9}, NoSlopes, 0.0f, 1.0f, yi, &status);  // zero-width interval
    // On an interval of zero width the result is the mean of its two values, (5 + 7)/2, which
    // avoids dividing by the width.
    EXPECT_FLOAT_EQ(yi, 6.0f);
    EXPECT_EQ(status, 2);
}

TEST(P2Intrp0DX, FlatBeyondTheEnds) {
    const V4 y{3, 5, 4, 8};
    float yi = 0;
    int status = 0;
    // The knots are 10, 12, 14 and 16. Positions 7 and 30 lie outside and take the end values 3
    // and 8, with no slope carried on.
    P2Intrp0_DX_R4(4, 10.0f, 2.0f, y, 0.0f, 7.0f, yi, &status);
    EXPECT_FLOAT_EQ(yi, 3.0f);
    P2Intrp0_DX_R4(4, 10.0f, 2.0f, y, 0.0f, 30.0f, yi, &status);
    EXPECT_FLOAT_EQ(yi, 8.0f);
    P2Intrp0_DX_R4(4, 10.0f, 2.0f, y, 0.0f, 12.0f, yi, &status);
    EXPECT_FLOAT_EQ(yi, 5.0f);
    EXPECT_EQ(status, 3);
    double yd = 0;
    P2Intrp0_DX_R8(4, 10.0, 2.0, V8{3, 5, 4, 8}, 1.0, 13.0, yd, &status);
    // Tension 1 is linear, and 13 lies halfway between 5 and 4.
    EXPECT_DOUBLE_EQ(yd, 4.5);
    EXPECT_EQ(status, 2);
}

// Reads whatever is left on the line after its tag, up to the end or the first text that is not a
// number. The result may be empty.
std::vector<double> numbers(std::istringstream& s) {
    std::vector<double> v;
    double d;
    while (s >> d) v.push_back(d);
    return v;
}

// Fixture from numpy.interp, scipy CubicHermiteSpline and numpy.polyfit
// (intrp_make_fixtures.py).
TEST(Interpolation, MatchesNumpyAndScipy) {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/intrp_cases.txt");
    ASSERT_TRUE(in);
    std::string line, mode;
    // These keep the latest table from line to line; mode tells a probe which kind it belongs to.
    V8 x, y;
    double x0 = 0, dx = 0;
    int probes = 0, polys = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "table" || tag == "poly") {
            mode = tag;
        } else if (tag == "dxtable") {
            int n;
            // The count is read only to get past it; the probes take n from the number of y
            // values.
            s >> n >> x0 >> dx;
            mode = tag;
        } else if (tag == "x") {
            x = numbers(s);
        } else if (tag == "y") {
            y = numbers(s);
        } else if (tag == "probe") {
            // The first number is the position. For a plain table the linear and the cubic result
            // follow, for an equally spaced one only the cubic.
            const V8 v = numbers(s);
            const int n = static_cast<int>(y.size());
            const V4 y4(y.begin(), y.end());
            if (mode == "table") {
                const V4 x4(x.begin(), x.end());
                float lin = 0, cub = 0;
                P1Intrp_R4(n, x4, y4, NoSlopes, static_cast<float>(v[0]), lin);
                P2Intrp_R4(n, x4, y4, NoSlopes, 0.0f, static_cast<float>(v[0]), cub);
                // The tolerance is relative for large values and absolute near zero: 2e-5 for
                // float here, 1e-12 for the double versions below.
                EXPECT_NEAR(lin, v[1], 2e-5 * (1 + std::fabs(v[1])));
                EXPECT_NEAR(cub, v[2], 2e-5 * (1 + std::fabs(v[2])));
                double lin8 = 0, cub8 = 0;
                const double none[2] = {2.0e6, 2.0e6};
                P1Intrp_R8(n, x, y, none, v[0], lin8);
                P2Intrp_R8(n, x, y, none, 0.0, v[0], cub8);
                EXPECT_NEAR(lin8, v[1], 1e-12 * (1 + std::fabs(v[1])));
                EXPECT_NEAR(cub8, v[2], 1e-12 * (1 + std::fabs(v[2])));
            } else {
                float cub = 0;
                P2Intrp0_DX_R4(n, static_cast<float>(x0), static_cast<float>(dx), y4, 0.0f, static_cast<float>(v[0]),
                               cub);
                EXPECT_NEAR(cub, v[1], 2e-5 * (1 + std::fabs(v[1])));
                double cub8 = 0;
                P2Intrp0_DX_R8(n, x0, dx, y, 0.0, v[0], cub8);
                EXPECT_NEAR(cub8, v[1], 1e-12 * (1 + std::fabs(v[1])));
            }
            ++probes;
        } else if (tag == "c") {
            const V8 c = numbers(s);
            // A polynomial through n points has n coefficients, so the length of this line also
            // gives the number of points.
            const int n = static_cast<int>(c.size());
            V4 got(c.size());
            pn_polycoef(n, V4(x.begin(), x.end()), V4(y.begin(), y.end()), got);
            for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], c[i], 1e-3 * (1 + std::fabs(c[i]))) << i;
            ++polys;
        }
    }
    // Guards against a fixture that is cut short or whose tags are not recognised, when the loop
    // would otherwise pass with little or nothing checked.
    EXPECT_GT(probes, 80);
    EXPECT_EQ(polys, 4);
}

}  // namespace
}  // namespace kestrel
