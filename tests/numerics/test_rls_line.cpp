/*
 * Checks a robust straight-line fit through station coordinates, and beside it a tapered mean, a
 * packed Cholesky solver and a rotation into the line frame. Most fit tests generate stations with
 * line(), pass them through fit(), which gathers the outputs of linefit_get in one struct, and
 * compare the centre, azimuth and scatter with the known geometry. Azimuths are in degrees
 * clockwise from north, with x east and y north. Status 0 means a fitted line, 1 that all stations
 * coincide and 2 that there are none. The tests share no state and can run in any order.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "kit/scripted.h"
#include "numerics/rls_line.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// The status starts at -1, which is none of the expected codes, so a call that leaves it unset
// fails the status checks.
struct Fit {
    double x0 = 0.0, y0 = 0.0;
    float azimuth = 0.0f, along_min = 0.0f, along_max = 0.0f, across = 0.0f, straightness = 0.0f;
    int status = -1;
};

Fit fit(const std::vector<double>& x, const std::vector<double>& y) {
    Fit f;
    linefit_get(static_cast<int>(x.size()), x, y, f.x0, f.y0, f.azimuth, f.along_min, f.along_max, f.across,
                f.straightness, f.status);
    return f;
}

// n stations `spacing` apart from (x, y) towards `azimuth` degrees, each moved
// across the line by offsets[i % offsets.size()] (to the right when positive).
void line(int n, double x, double y, double azimuth, double spacing, const std::vector<double>& offsets,
          std::vector<double>& xs, std::vector<double>& ys) {
    const double a = azimuth * std::numbers::pi / 180.0;
    xs.clear();
    ys.clear();
    for (int i = 0; i < n; ++i) {
        // The offsets repeat in a cycle; the empty list is handled first because the remainder by
        // a size of zero is undefined.
        const double off = offsets.empty() ? 0.0 : offsets[static_cast<std::size_t>(i) % offsets.size()];
        // A step along the line is (sin a, cos a) and its right-hand normal is (cos a, -sin a). At
        // azimuth 90 the stations run east and an offset of +1 lowers y by 1, which is to the
        // right.
        xs.push_back(x + i * spacing * std::sin(a) + off * std::cos(a));
        ys.push_back(y + i * spacing * std::cos(a) - off * std::sin(a));
    }
}

TEST(RlsLine, NoStation) {
    const Fit f = fit({}, {});
    EXPECT_EQ(f.status, 2);
    // Without a direction the azimuth falls back to 90, not to the 0 the struct started with.
    EXPECT_EQ(f.azimuth, 90.0f);
    EXPECT_EQ(f.x0, 0.0);
    EXPECT_EQ(f.y0, 0.0);
    EXPECT_EQ(f.along_min, 0.0f);
    EXPECT_EQ(f.along_max, 0.0f);
    EXPECT_EQ(f.across, 0.0f);
    EXPECT_EQ(f.straightness, 0.0f);
}

TEST(RlsLine, OneStationOrAllAtOnePlace) {
    Fit f = fit({512345.25}, {4100000.5});
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.x0, 512345.25);
    EXPECT_EQ(f.y0, 4100000.5);
    EXPECT_EQ(f.azimuth, 90.0f);

    // Stations less than a millimetre apart count as one place. The centre is still their mean:
    // 0.0005 / 3 = 0.0001667 in x and 0.0006 / 3 = 0.0002 in y.
    f = fit({700000.0, 700000.0005, 700000.0}, {5000000.0, 5000000.0, 5000000.0006});
    EXPECT_EQ(f.status, 1);
    EXPECT_NEAR(f.x0, 700000.0001667, 1.0e-6);
    EXPECT_NEAR(f.y0, 5000000.0002, 1.0e-6);
    EXPECT_EQ(f.azimuth, 90.0f);
    EXPECT_EQ(f.across, 0.0f);
}

TEST(RlsLine, ExactLineRunningNorthEast) {
    std::vector<double> x, y;
    line(11, 612000.0, 7320000.0, 45.0, 50.0, {}, x, y);
    const Fit f = fit(x, y);
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR(f.azimuth, 45.0f, 1.0e-4f);
    EXPECT_NEAR(f.across, 0.0f, 1.0e-3f);
    EXPECT_LT(f.straightness, 1.0f);
    // Eleven stations 50 apart span 500, so the centre falls on the middle one, index 5, and the
    // ends lie at -250 and 250.
    EXPECT_NEAR(f.x0, x[5], 1.0e-3);
    EXPECT_NEAR(f.y0, y[5], 1.0e-3);
    EXPECT_NEAR(f.along_min, -250.0f, 1.0e-2f);
    EXPECT_NEAR(f.along_max, 250.0f, 1.0e-2f);
}

TEST(RlsLine, AzimuthFollowsTheStationOrder) {
    std::vector<double> x, y;
    // A line fits equally well in both directions; the order of the stations decides between 0 and
    // 180.
    line(8, 400000.0, 6000000.0, 180.0, 25.0, {0.5, -0.3, 0.1}, x, y);  // listed north to south
    EXPECT_NEAR(fit(x, y).azimuth, 180.0f, 0.5f);
    line(8, 400000.0, 6000000.0, -30.0, 25.0, {0.5, -0.3, 0.1}, x, y);
    const Fit f = fit(x, y);
    // The result is brought into the range from 0 up to but not including 360, so -30 comes back
    // as 330.
    EXPECT_NEAR(f.azimuth, 330.0f, 0.5f);
    EXPECT_GE(f.azimuth, 0.0f);
    EXPECT_LT(f.azimuth, 360.0f);
}

// A station far off the line loses its pull in the Hampel pass.
TEST(RlsLine, OutlierDoesNotTiltTheLine) {
    std::vector<double> x, y;
    line(15, 350000.0, 5500000.0, 70.0, 40.0, {1.0, -1.0, 0.5, -0.5, 0.0}, x, y);
    const double a = 70.0 * std::numbers::pi / 180.0;
    // Moves the station 60 to the right of the line. It sits near the end, where a plain
    // least-squares fit would be tilted most.
    x[12] += 60.0 * std::cos(a);
    y[12] -= 60.0 * std::sin(a);
    const Fit f = fit(x, y);
    EXPECT_EQ(f.status, 0);
    EXPECT_NEAR(f.azimuth, 70.0f, 0.2f);
    // Across is a mean absolute distance: the 60 alone adds 60 / 15 = 4, and the other offsets
    // bring it to about 4.6.
    EXPECT_GT(f.across, 60.0f / 15.0f);  // the outlier still counts in the statistics
    EXPECT_LE(f.along_min, 0.0f);
    EXPECT_GE(f.along_max, 0.0f);
}

// Large UTM coordinates are fitted as offsets from a 64-bit origin: the
// statistics do not depend on where the line lies.
TEST(RlsLine, LargeCoordinatesLoseNoPrecision) {
    const std::vector<double> offsets = {0.03, -0.02, 0.01, -0.04, 0.02, 0.0};
    std::vector<double> xn, yn, xf, yf;
    // Twenty-four stations are four full cycles of the six offsets, so the mean absolute offset
    // stays 0.12 / 6 = 0.02.
    line(24, 100.0, 200.0, 33.0, 20.0, offsets, xn, yn);
    line(24, 655321.0, 9876543.0, 33.0, 20.0, offsets, xf, yf);
    const Fit near = fit(xn, yn);
    const Fit far = fit(xf, yf);
    ASSERT_EQ(far.status, 0);
    EXPECT_NEAR(far.across, near.across, 1.0e-5f);
    EXPECT_NEAR(far.straightness, near.straightness, 1.0e-3f);
    EXPECT_NEAR(far.azimuth, near.azimuth, 1.0e-4f);
    EXPECT_NEAR(far.x0 - 655321.0, near.x0 - 100.0, 1.0e-4);
    EXPECT_NEAR(far.y0 - 9876543.0, near.y0 - 200.0, 1.0e-4);
    // The offsets' mean absolute value is 0.02 m; a 32-bit northing near 1E7 is
    // 1 m apart from its neighbours and could not show it.
    EXPECT_NEAR(far.across, 0.02f, 0.005f);
}

// The robust weights scale with the station spacing, so the fit is the same in
// any length unit.
TEST(RlsLine, SameFitInAnyLengthUnit) {
    std::vector<double> x, y;
    line(20, 1000.0, 2000.0, 120.0, 30.0, {2.0, -1.5, 0.5, -3.0, 1.0}, x, y);
    // One displaced station brings the robust weights into play; a cutoff fixed in metres would
    // treat it differently once the numbers are 3.28 times larger.
    x[7] += 25.0;
    std::vector<double> xf, yf;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xf.push_back(x[i] / 0.3048);
        yf.push_back(y[i] / 0.3048);
    }
    const Fit m = fit(x, y);
    const Fit ft = fit(xf, yf);
    EXPECT_NEAR(ft.azimuth, m.azimuth, 1.0e-3f);
    EXPECT_NEAR(ft.across * 0.3048f, m.across, 1.0e-3f);
    EXPECT_NEAR(ft.x0 * 0.3048, m.x0, 1.0e-2);
    // Straightness is compared without conversion, since it must not depend on the length unit.
    EXPECT_NEAR(ft.straightness, m.straightness, 1.0e-2f);
}

TEST(RlsLine, TaperedAlphaMean) {
    struct Case {
        std::vector<float> v;
        float mean;
    };
    // Weights of the outer and inner pair among the four middle values of eight. They sum to 1, so
    // the divisor in the last case is 2.
    const float w1 = 0.5f * (1.0f + std::cos(0.75f * std::numbers::pi_v<float>));  // 0.146
    const float w2 = 1.0f - w1;                                                    // 0.854
    // The last case sorts to 0, 0, 0, 0, 10, 20, 30, 100. The two at each end are dropped and 0,
    // 0, 10, 20 are weighted w1, w2, w2, w1, giving about 5.73. Three values give the median, and
    // four the mean of the middle two: (2 + 8) / 2 = 5.
    const Case cases[] = {
        {{}, 0.0f},
        {{7.0f}, 7.0f},
        {{9.0f, 2.0f}, 2.0f},
        {{5.0f, 1.0f, 3.0f}, 3.0f},
        {{8.0f, 1.0f, 100.0f, 2.0f}, 5.0f},
        {{0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 100.0f, 0.0f, 0.0f}, (w2 * 10.0f + w1 * 20.0f) / (2.0f * (w1 + w2))},
    };
    for (const auto& c : cases) {
        const std::vector<float> before = c.v;
        EXPECT_NEAR(taperedalphamean(static_cast<int>(c.v.size()), c.v), c.mean, 1.0e-5f);
        // Any sorting must happen on a copy; the caller's order stays.
        EXPECT_EQ(c.v, before);
    }
}

TEST(RlsLine, PackedCholeskySolves) {
    // A = [[4, 2, 0.4], [2, 5, 1], [0.4, 1, 3]], lower triangle row by row.
    std::vector<float> A = {4.0f, 2.0f, 5.0f, 0.4f, 1.0f, 3.0f};
    const std::vector<float> b = {6.4f, 8.0f, 4.4f};  // A * (1, 1, 1)
    // dllt overwrites A with its factor and stores the diagonal as reciprocals, so it must run
    // before bllt, which takes the factor and not the matrix.
    ASSERT_EQ(dllt(3, 6, A), 0);
    EXPECT_NEAR(A[0], 0.5f, 1.0e-7f);  // 1 / sqrt(4)
    std::vector<float> x(3);
    bllt(3, 6, A, b, x);
    for (float v : x) EXPECT_NEAR(v, 1.0f, 1.0e-5f);

    // The first two rows are equal, so the second pivot is 1 - 1 = 0 and the factorisation stops
    // with status 1.
    std::vector<float> singular = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(dllt(3, 6, singular), 1);
}

TEST(RlsLine, RotationIntoTheLineFrame) {
    const std::vector<double> x = {11.0, 10.0}, y = {20.0, 21.0};
    std::vector<double> u(2), v(2);
    // The points lie one unit east and one unit north of the origin (10, 20), which maps to (100,
    // 200). At 90 degrees the step east lowers v by 1 and the step north raises u by 1, which
    // fixes the sense of rotation.
    xy2uv_rotate(2, 90.0, 10.0, 20.0, x, y, 100.0, 200.0, u, v);
    EXPECT_NEAR(u[0], 100.0, 1.0e-12);
    EXPECT_NEAR(v[0], 199.0, 1.0e-12);
    EXPECT_NEAR(u[1], 101.0, 1.0e-12);
    EXPECT_NEAR(v[1], 200.0, 1.0e-12);
}

}  // namespace
}  // namespace kestrel
