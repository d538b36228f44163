// Resampling of resistivity and phase: linear, spline and despiked spline.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/prm_data.h"
#include "numerics/zc_intrp.h"

namespace kestrel {
namespace {

using Resampler = int (*)(int, std::span<const float>, std::span<const float>, std::span<const float>,
                          std::span<const float>, int, std::span<const float>, std::span<float>, std::span<float>,
                          std::span<float>);

// Parallel arrays, one entry per frequency. run takes the point count from f alone, so rho, phz
// and err must be as long as f. Phases are in milliradians.
struct Curve {
    std::vector<float> f, rho, phz, err;
};

// A smooth curve on 20 frequencies from 1 Hz to 10 kHz.
Curve smooth_curve(int n = 20, float err = 10.0f) {
    Curve c;
    for (int i = 0; i < n; ++i) {
        // Even steps in log10 of frequency, from 0 to 4, so 20 points lie 4/19 of a decade apart.
        // n must be at least 2, or the divisor is zero.
        const float lf = 4.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        c.f.push_back(std::pow(10.0f, lf));
        c.rho.push_back(100.0f * (1.0f + 0.5f * std::sin(lf)));
        c.phz.push_back(785.0f + 200.0f * std::cos(lf));
        c.err.push_back(err);
    }
    return c;
}

struct Output {
    // The fill of 1.0 differs from what the tests look for, so a MissingValue found later was
    // written by the resampler. The 256 entries exceed the number of output frequencies in these
    // tests, which leaves a tail to inspect.
    explicit Output(std::size_t n = 256) : rho(n, 1.0f), phz(n, 1.0f), err(n, 1.0f) {}
    std::vector<float> rho, phz, err;
};

// Passes out through without resetting it, so a second call with the same Output starts from the
// earlier results. FailedFitLeavesEveryOutputMissing relies on this.
int run(Resampler fn, const Curve& c, const std::vector<float>& fo, Output& out) {
    return fn(static_cast<int>(c.f.size()), c.f, c.rho, c.phz, c.err, static_cast<int>(fo.size()), fo, out.rho, out.phz,
              out.err);
}

TEST(ZcIntrp, LinearReturnsTheInputAtItsOwnFrequencies) {
    const Curve c = smooth_curve();
    Output out;
    ASSERT_EQ(run(zc_linear, c, c.f, out), 0);
    for (std::size_t i = 0; i < c.f.size(); ++i) {
        EXPECT_NEAR(out.rho[i], c.rho[i], 1e-4f * c.rho[i]) << i;
        EXPECT_NEAR(out.phz[i], c.phz[i], 0.05f) << i;
        EXPECT_NEAR(out.err[i], c.err[i], 1e-5f) << i;
    }
    EXPECT_EQ(out.rho[c.f.size()], MissingValue);  // the rest of the arrays
    EXPECT_EQ(out.phz[255], MissingValue);
}

TEST(ZcIntrp, LinearExtendsTheEndSegments) {
    // The error rises from 5 to 15 over one decade, so the line in log frequency gives 15 + 10 =
    // 25 at 100 Hz and 5 - 10 = -5 at 0.1 Hz. Extrapolated errors are not clamped at zero, and the
    // output frequencies need not ascend.
    const Curve c{{1.0f, 10.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {5.0f, 15.0f}};
    Output out;
    ASSERT_EQ(run(zc_linear, c, {100.0f, 0.1f}, out), 0);
    EXPECT_NEAR(out.rho[0], 100.0f, 1e-3f);
    EXPECT_NEAR(out.err[0], 25.0f, 1e-4f);
    EXPECT_NEAR(out.err[1], -5.0f, 1e-4f);
}

TEST(ZcIntrp, NoInputOrNoOutputFrequencies) {
    Output out;
    // Missing input returns 1 but must still clear the arrays. An empty output list, tested below,
    // counts as success with 0 and clears them too.
    EXPECT_EQ(zc_linear(0, {}, {}, {}, {}, 3, std::vector<float>{1, 2, 3}, out.rho, out.phz, out.err), 1);
    EXPECT_EQ(out.rho, std::vector<float>(256, MissingValue));
    const Curve c = smooth_curve();
    for (Resampler fn : {zc_linear, zc_spline, zc_rspline}) {
        Output none;
        EXPECT_EQ(run(fn, c, {}, none), 0);
        EXPECT_EQ(none.rho, std::vector<float>(256, MissingValue));
        EXPECT_EQ(none.phz, std::vector<float>(256, MissingValue));
        EXPECT_EQ(none.err, std::vector<float>(256, MissingValue));
    }
}

TEST(ZcIntrp, VanishingResistivityGetsAQuarterPiPhase) {
    // Interpolating these phases at 3 Hz would give about 148 mrad. The exact 1000*pi/4 shows that
    // the phase is replaced when the resistivity vanishes.
    const Curve c{{1.0f, 10.0f}, {1.0E-8f, 1.0E-8f}, {100.0f, 200.0f}, {5.0f, 5.0f}};
    Output out;
    ASSERT_EQ(run(zc_linear, c, {3.0f}, out), 0);
    EXPECT_LE(out.rho[0], 1.0E-6f);
    EXPECT_EQ(out.phz[0], 785.3982f);
}

TEST(ZcIntrp, PhasesAtPlusAndMinusPiResampleWithoutAJump) {
    // Both phases point in almost the same direction, yet their plain average, at the logarithmic
    // midpoint 3.1623 Hz, is zero. Either sign of pi is a correct answer, hence the fabs below.
    const Curve c{{1.0f, 10.0f}, {100.0f, 100.0f}, {3141.6f, -3141.6f}, {5.0f, 5.0f}};
    Output out;
    ASSERT_EQ(run(zc_linear, c, {3.1623f}, out), 0);
    EXPECT_NEAR(std::fabs(out.phz[0]), 3141.59f, 0.1f);
    EXPECT_NEAR(out.rho[0], 100.0f, 1e-3f);
    // The input 3141.6 slightly exceeds 1000*pi, but the result may not.
    EXPECT_LE(out.phz[0], 1000.0f * 3.1415927f);
}

TEST(ZcIntrp, FourPointsHandOverToLinear) {
    const Curve c = smooth_curve(4);
    // 20000 Hz lies beyond the last input at 10 kHz, so the extrapolated value has to agree as
    // well. The comparisons are exact and include the unused tails.
    const std::vector<float> fo{1.5f, 20.0f, 700.0f, 20000.0f};
    Output lin, spl, rspl;
    ASSERT_EQ(run(zc_linear, c, fo, lin), 0);
    ASSERT_EQ(run(zc_spline, c, fo, spl), 0);
    ASSERT_EQ(run(zc_rspline, c, fo, rspl), 0);
    EXPECT_EQ(spl.rho, lin.rho);
    EXPECT_EQ(spl.phz, lin.phz);
    EXPECT_EQ(spl.err, lin.err);
    EXPECT_EQ(rspl.rho, lin.rho);
}

TEST(ZcIntrp, SplineFollowsASmoothCurve) {
    // Small errors: the fits may miss each point by only about 1 mrad.
    const Curve c = smooth_curve(20, 1.0f);
    std::vector<float> fo;
    // Runs from 10^0.1 to 10^3.87 Hz, which stays inside the input range, so nothing here is
    // extrapolated.
    for (int i = 0; i < 30; ++i) fo.push_back(std::pow(10.0f, 0.1f + 0.13f * static_cast<float>(i)));
    for (Resampler fn : {zc_spline, zc_rspline}) {
        Output out;
        ASSERT_EQ(run(fn, c, fo, out), 0);
        for (std::size_t k = 0; k < fo.size(); ++k) {
            // The median filter's ends repeat the end medians: compare the interior only.
            if (fn == zc_rspline && (fo[k] < c.f[1] || fo[k] > c.f[c.f.size() - 2])) continue;
            const float lf = std::log10(fo[k]);
            EXPECT_NEAR(out.rho[k], 100.0f * (1.0f + 0.5f * std::sin(lf)), 3.0f) << k;
            EXPECT_NEAR(out.phz[k], 785.0f + 200.0f * std::cos(lf), 15.0f) << k;
            EXPECT_GT(out.err[k], 0.0f);
            EXPECT_LT(out.err[k], 1.0f);
        }
    }
}

TEST(ZcIntrp, DespikedSplineIgnoresASinglePointSpike) {
    Curve c = smooth_curve();
    // Sampling right at the spiked point is the hardest case. The plain spline has to stay above
    // twice the true value, which proves that the spike is strong enough for the despiked result
    // to mean something.
    c.rho[9] *= 30.0f;
    const std::vector<float> fo{c.f[9]};
    const float lf = std::log10(c.f[9]);
    const float truth = 100.0f * (1.0f + 0.5f * std::sin(lf));
    Output plain, despiked;
    ASSERT_EQ(run(zc_spline, c, fo, plain), 0);
    ASSERT_EQ(run(zc_rspline, c, fo, despiked), 0);
    EXPECT_NEAR(despiked.rho[0], truth, 0.1f * truth);
    EXPECT_GT(plain.rho[0], 2.0f * truth);
}

TEST(ZcIntrp, FailedFitLeavesEveryOutputMissing) {
    const Curve good = smooth_curve();
    Curve bad = good;
    bad.f[5] = bad.f[4];  // duplicate frequency
    const std::vector<float> fo{2.0f, 50.0f, 3000.0f};
    for (Resampler fn : {zc_spline, zc_rspline}) {
        Output out;
        // Fills the outputs with valid numbers first, so the failing call has to overwrite them
        // and cannot pass by leaving them untouched.
        ASSERT_EQ(run(fn, good, fo, out), 0);  // a previous curve in the same arrays
        EXPECT_EQ(run(fn, bad, fo, out), 131);
        EXPECT_EQ(out.rho, std::vector<float>(256, MissingValue));
        EXPECT_EQ(out.phz, std::vector<float>(256, MissingValue));
        EXPECT_EQ(out.err, std::vector<float>(256, MissingValue));
    }
    Curve zero_err = good;
    // A zero error is reported with a code of its own, distinct from the 131 for repeated
    // frequencies.
    zero_err.err[3] = 0.0f;
    Output out;
    EXPECT_EQ(run(zc_spline, zero_err, fo, out), 132);
    EXPECT_EQ(out.rho[0], MissingValue);
}

}  // namespace
}  // namespace kestrel
