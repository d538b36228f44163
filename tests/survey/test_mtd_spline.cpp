/*
 * Runs the smoothing fits on synthetic sounding curves whose answer is known in closed form. The
 * resistivity follows a power of frequency, the fit writes its result into the CS_ fields of the
 * same record, and the tests compare these with the input and with the phase that the slope
 * implies. The impedance fit, which writes to the DP_ fields, and the numeric helpers for
 * smoothing and derivatives are tested separately.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "survey/mtd_spline.h"
#include "survey_builders.h"

namespace kestrel {
namespace {

using testing::make_curve;
using testing::make_survey;

std::vector<float> decades(int n, float first = 1.0f) {
    std::vector<float> f(n);
    for (int k = 0; k < n; ++k) f[k] = first * std::pow(10.0f, 0.5f * static_cast<float>(k));
    return f;
}

// A curve rho = 100 f^slope at n frequencies, half a decade apart.
MTDRecord power_curve(int n, float slope, int ZCmp = Zxy) {
    const std::vector<float> f = decades(n);
    std::vector<float> rho(n);
    for (int k = 0; k < n; ++k) rho[k] = 100.0f * std::pow(f[k], slope);
    return make_curve({.ZCmp = ZCmp, .freq = f, .ares = rho});
}

// Phase in milliradians for the slope s = d ln rho / d ln f. Slope 0 gives 785.4, 0.5 gives
// 1017.2, and the limits -10 and 10 give 49.8 and 1521.0.
float phase_of_slope(float s) { return 1000.0f * (std::atan(s) / 2.0f + 0.7853982f); }

TEST(MtdSpline, AFlatCurveHasTheQuarterTurnPhase) {
    MTDRecord c = power_curve(8, 0.0f);
    ASSERT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 0);
    ASSERT_EQ(c.CS_nFreq, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(c.CS_ARes[k], 100.0f, 1e-3f);
        EXPECT_NEAR(c.CS_ZPhz[k], 785.3982f, 1e-2f);
    }
}

TEST(MtdSpline, APowerLawKeepsItsSlope) {
    MTDRecord c = power_curve(10, 0.5f);
    ASSERT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 0);
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(c.CS_ARes[k] / c.SRes[k], 1.0f, 1e-3f) << k;
        EXPECT_NEAR(c.CS_ZPhz[k], phase_of_slope(0.5f), 0.5f) << k;
    }
}

TEST(MtdSpline, TheSlopeIsClampedToTen) {
    MTDRecord c = power_curve(6, 1.0f);
    // A steep step: ln rho climbs 60 over one half decade.
    for (int k = 3; k < 6; ++k) c.SRes[k] = 1.0E8f;
    // From 1 to 1.0E8 ln rho rises by 18.4 while ln f rises by 1.15, a slope of about 16 and well
    // beyond the limit of 10.
    c.SRes[2] = 1.0f;
    // These limits take in both 1 and 1.0E8, so the step stays part of the fit.
    ASSERT_EQ(mtd_spline_hmtd(c, 1.0E-3f, 1.0E9f), 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_GE(c.CS_ZPhz[k], phase_of_slope(-10.0f) - 1e-3f);
        EXPECT_LE(c.CS_ZPhz[k], phase_of_slope(10.0f) + 1e-3f);
    }
}

TEST(MtdSpline, TooFewPointsFailWithCopies) {
    // The survey routine passes over a three-point curve: it returns 0 and CS_nFreq is 0. The
    // direct call below returns 1 and fills the block with copies of SRes and ZPfld.
    MTDRecord c = power_curve(3, 0.0f);
    Survey sv = make_survey({c});
    ASSERT_EQ(mtd_spline(sv), 0);
    EXPECT_EQ(sv.hMTD[0].CS_nFreq, 0);

    // Three points of which one lies below the resistivity limit.
    c.SRes = {100.0f, 0.0005f, 120.0f};
    c.ZPfld = {700.0f, 710.0f, 720.0f};
    EXPECT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 1);
    EXPECT_EQ(c.CS_nFreq, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.CS_ARes[k], c.SRes[k]);
        EXPECT_EQ(c.CS_ZPhz[k], c.ZPfld[k]);
    }
}

TEST(MtdSpline, ANarrowFrequencySpanFails) {
    // The ratio of last to first frequency decides: 1.9 is refused, 2.0 accepted.
    MTDRecord c = make_curve({.freq = {1.0f, 1.3f, 1.6f, 1.9f}});
    EXPECT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 1);
    MTDRecord d = make_curve({.freq = {1.0f, 1.3f, 1.6f, 2.0f}});
    EXPECT_EQ(mtd_spline_hmtd(d, SplineAResLow, SplineAResHigh), 0);
}

TEST(MtdSpline, PointsOutsideTheLimitsGetSplineValuesToo) {
    MTDRecord c = power_curve(8, 0.0f);
    c.SRes[3] = MissingValue;
    // Points 3 and 5 drop out of the fit, yet the spline is still evaluated at their frequencies,
    // where the neighbours at 100 set the result.
    c.SRes[5] = 0.001f * 0.5f;
    ASSERT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 0);
    EXPECT_NEAR(c.CS_ARes[3], 100.0f, 1e-2f);
    EXPECT_NEAR(c.CS_ARes[5], 100.0f, 1e-2f);
}

TEST(MtdSpline, SkippedPointsHardlyPullTheFit) {
    MTDRecord c = power_curve(9, 0.0f);
    c.SRes[4] = 10000.0f;
    // Weight 0 marks the outlier as skipped; the bounds 80 and 120 leave room for a small
    // remaining pull.
    c.Z_mwgt[4] = 0.0f;
    ASSERT_EQ(mtd_spline_hmtd(c, SplineAResLow, SplineAResHigh), 0);
    EXPECT_LT(c.CS_ARes[4], 120.0f);
    EXPECT_GT(c.CS_ARes[4], 80.0f);
}

TEST(MtdSpline, TippersAreFittedOnTheirValues) {
    // Tipper values can be negative, so they are fitted without a logarithm, and CS_ZPhz repeats
    // Z_phz instead of following from the slope.
    MTDRecord t = power_curve(6, 0.0f, Tzx);
    for (int k = 0; k < 6; ++k) {
        t.SRes[k] = 0.2f;
        t.Z_phz[k] = 100.0f + static_cast<float>(k);
    }
    t.SRes[2] = MissingValue;  // left out of the fit
    t.SRes[4] = -0.1f;         // a tipper value may be negative
    ASSERT_EQ(mtd_spline_hmtd(t, SplineAResLow, SplineAResHigh), 0);
    EXPECT_NEAR(t.CS_ARes[0], 0.2f, 0.05f);
    EXPECT_NEAR(t.CS_ARes[2], 0.15f, 0.1f);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(t.CS_ZPhz[k], t.Z_phz[k]);
}

TEST(MtdSpline, TheSurveyStatusIsThatOfTheLastFit) {
    // The status says nothing about earlier curves: with the narrow curve last it is 1, although
    // the first one has its 6 fitted points.
    MTDRecord good = power_curve(6, 0.0f);
    MTDRecord narrow = make_curve({.rx = 200.0, .freq = {1.0f, 1.1f, 1.2f, 1.3f}});
    Survey sv = make_survey({good, narrow});
    EXPECT_EQ(mtd_spline(sv), 1);
    EXPECT_EQ(sv.hMTD[0].CS_nFreq, 6);
    Survey reversed = make_survey({narrow, good});
    EXPECT_EQ(mtd_spline(reversed), 0);
    Survey empty;
    EXPECT_EQ(mtd_spline(empty), 1);
}

TEST(Gaussian5, WeightedMeanWithRepeatedEnds) {
    const std::array<float, 5> y = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    const std::array<float, 5> ones = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 5> ys{};
    flt_gaussian5pnt(5, y, ones, ys);
    EXPECT_NEAR(ys[2], 3.0f, 1e-6f);
    // First point: y(1) three times (j = -2, -1, 0), then y(2), y(3).
    const float g0 = 0.0644994f, g1 = 0.2446892f, g2 = 0.381623f;
    const float first = ((g0 + g1 + g2) * 1.0f + g1 * 2.0f + g0 * 3.0f) / (g0 + g1 + g2 + g1 + g0);
    EXPECT_NEAR(ys[0], first, 1e-6f);

    std::array<float, 5> w = ones;
    w[3] = 0.0f;
    flt_gaussian5pnt(5, y, w, ys);
    // With the weight of y(4) at 0 its kernel factor leaves the divisor too: 2.0212 / 0.7553 =
    // 2.676. Dividing by the full kernel sum would give 2.021.
    const float third = (g0 * 1.0f + g1 * 2.0f + g2 * 3.0f + g0 * 5.0f) / (g0 + g1 + g2 + g0);
    EXPECT_NEAR(ys[2], third, 1e-6f);
}

// The impedance fit of a layered response gives back its resistivity and
// phase at the curve's frequencies, in the D+ block.
TEST(MtdSplineZ, AHalfspaceComesBackInTheDPlusBlock) {
    MTDRecord c = power_curve(9, 0.0f);
    for (int k = 0; k < c.nFreq; ++k) {
        // Inverse of rho = |Z|^2 / (5 f): at f = 1 and rho = 100 the magnitude is sqrt(500) =
        // 22.36.
        c.Z_mag[k] = std::sqrt(5.0f * c.Freq[k] * 100.0f);
        c.Z_phz[k] = 785.3982f;
    }
    ASSERT_EQ(mtd_spline_hmtd_z00(c), 0);
    ASSERT_EQ(c.DP_nFreq, 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(c.DP_Freq[k], c.Freq[k]);
        EXPECT_NEAR(c.DP_ARes[k], 100.0f, 1e-2f) << k;
        EXPECT_NEAR(c.DP_ZPhz[k], 785.3982f, 0.05f) << k;
    }
    // A refused impedance fit leaves DP_nFreq at 0, whereas a refused mtd_spline_hmtd leaves
    // copies.
    MTDRecord narrow = make_curve({.freq = {10.0f, 12.0f, 15.0f}});
    for (int k = 0; k < 3; ++k) narrow.Z_mag[k] = 10.0f;
    EXPECT_EQ(mtd_spline_hmtd_z00(narrow), 1);
    EXPECT_EQ(narrow.DP_nFreq, 0);
}

TEST(ThreePointDerivatives, SlopeAndCurvatureOfAParabola) {
    // y = 3 x^2 - 2 x + 1 at unequal spacings: slope 6 x - 2, curvature 6.
    const auto y = [](float x) { return 3.0f * x * x - 2.0f * x + 1.0f; };
    struct Case {
        float x1, x2, x3;
    };
    // Both helpers give the derivative at the middle abscissa. For x = 0, 1, 3 the values are 1,
    // 2, 22 and the one-sided slopes 1 and 10; weighted by the opposite spacing they give (2 * 1 +
    // 1 * 10) / 3 = 4, and the curvature is 2 * (10 - 1) / 3 = 6.
    for (const Case& c : {Case{0.0f, 1.0f, 3.0f}, Case{-2.0f, 0.5f, 1.0f}, Case{1.0f, 1.5f, 4.0f}}) {
        EXPECT_NEAR(fp2slope(c.x1, c.x2, c.x3, y(c.x1), y(c.x2), y(c.x3)), 6.0f * c.x2 - 2.0f, 1e-4f);
        EXPECT_NEAR(fp2curvature(c.x1, c.x2, c.x3, y(c.x1), y(c.x2), y(c.x3)), 6.0f, 1e-4f);
    }
    // A zero spacing takes the difference over the other one; none at all gives 0.
    EXPECT_FLOAT_EQ(fp2slope(1.0f, 1.0f, 3.0f, 5.0f, 5.0f, 9.0f), 2.0f);
    EXPECT_FLOAT_EQ(fp2slope(1.0f, 3.0f, 3.0f, 5.0f, 9.0f, 9.0f), 2.0f);
    EXPECT_FLOAT_EQ(fp2curvature(1.0f, 1.0f, 3.0f, 5.0f, 5.0f, 9.0f), 1.0f);  // both differences over 2
    // With three equal abscissas there is no spacing to divide by, so 0 comes back although the
    // ordinates differ.
    EXPECT_FLOAT_EQ(fp2slope(2.0f, 2.0f, 2.0f, 1.0f, 5.0f, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(fp2curvature(2.0f, 2.0f, 2.0f, 1.0f, 5.0f, 9.0f), 0.0f);
}

}  // namespace
}  // namespace kestrel
