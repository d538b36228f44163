// Curve smoothing against log frequency: the phase-slope method and the two
// complex smoothers, with masked points and short curves.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/cspline.h"
#include "numerics/zp_smth.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Parallel arrays again, with the count taken from freq. A nonzero mask entry keeps a point out of
// the fit, though it still gets an output value.
struct Curve {
    std::vector<int> mask;
    std::vector<float> freq, mag, phase, perr;
    int n() const { return static_cast<int>(freq.size()); }
};

// n frequencies, 4 per decade from 1 Hz, with the given magnitude and phase.
template <class Mag, class Phase>
Curve make_curve(int n, Mag mag, Phase phase) {
    // The callbacks receive the index k, not the frequency: k = 4 means 10 Hz. Points start
    // unmasked, and tests set mask entries afterwards.
    Curve c;
    for (int k = 0; k < n; ++k) {
        const float f = std::pow(10.0f, 0.25f * static_cast<float>(k));
        c.mask.push_back(0);
        c.freq.push_back(f);
        c.mag.push_back(mag(k));
        c.phase.push_back(phase(k));
        c.perr.push_back(20.0f);
    }
    return c;
}

struct Result {
    std::vector<float> mag, phase;
};

Result smooth(int method, int option, const Curve& c) {
    // The outputs start at -1, a magnitude that none of the test curves contains, so an entry that
    // was not written fails the comparisons of magnitude.
    Result r{std::vector<float>(c.n(), -1.0f), std::vector<float>(c.n(), -1.0f)};
    zp_smooth(method, option, c.n(), c.mask, c.freq, c.mag, c.phase, c.perr, r.mag, r.phase);
    return r;
}

// The base fixture supplies ui() and err_text(), through which the tests see message boxes and
// logged warnings.
class ZpSmooth : public testing::KitTest {};

TEST_F(ZpSmooth, FewerThanFourUsedPointsReturnTheInput) {
    Curve c = make_curve(
        5, [](int k) { return 10.0f + k; }, [](int k) { return 700.0f + 10.0f * k; });
    // Two masked points out of five leave three in use, one short of the minimum. Whole vectors
    // are compared below, so the masked points must come back unchanged too.
    c.mask[1] = 1;
    c.mask[3] = 1;
    for (int method : {1, 2, 3}) {
        const Result r = smooth(method, 2, c);
        EXPECT_EQ(r.mag, c.mag);
        EXPECT_EQ(r.phase, c.phase);
    }
}

TEST_F(ZpSmooth, FourUsedPointsAreSmoothedWhereTheWindowsFit) {
    Curve c = make_curve(
        5, [](int k) { return 10.0f + 3.0f * k; }, [](int k) { return 700.0f + 20.0f * k; });
    c.mask[2] = 1;
    for (int method : {1, 2, 3}) {
        const Result r = smooth(method, 1, c);
        for (int k = 0; k < 5; ++k) {
            EXPECT_TRUE(std::isfinite(r.mag[k])) << method;
            EXPECT_TRUE(std::isfinite(r.phase[k])) << method;
        }
    }
    // Finite values alone would also pass if the input were simply handed back, so this confirms
    // that smoothing took place.
    EXPECT_NE(smooth(1, 1, c).mag, c.mag);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(ZpSmooth, FourUsedPointsTooFewForAWindowOfFiveAreLeftAndLoggedWithoutABox) {
    Curve c = make_curve(
        5, [](int k) { return 10.0f + 3.0f * k; }, [](int k) { return 700.0f + 20.0f * k; });
    c.mask[2] = 1;
    // Method and option pairs whose window does not fit on four used points. The input must come
    // back as it was, with a warning in the log and no message box to stop the user.
    const struct { int method, option; } cases[] = {{1, 2}, {1, 3}, {3, 3}};
    for (const auto& cs : cases) {
        const Result r = smooth(cs.method, cs.option, c);
        EXPECT_EQ(r.mag, c.mag) << cs.method << " " << cs.option;
        EXPECT_EQ(r.phase, c.phase) << cs.method << " " << cs.option;
    }
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_NE(err_text().find("zp_smooth.WARNING"), std::string::npos);
    // The complex smoothers need no despike window: method 2 still smooths.
    EXPECT_NE(smooth(2, 3, c).mag, c.mag);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(ZpSmooth, QuarterPiPhaseGivesAFlatCurveAtTheMedianLevel) {
    // Sorted, the sixth and seventh of these twelve values are both 100, so the median of the
    // logarithms is ln(100) without any rounding between neighbours. A phase of pi/4 means zero
    // slope, which leaves only this level to determine.
    const float mags[] = {80, 120, 95, 110, 100, 90, 130, 105, 70, 100, 115, 98};
    const Curve c = make_curve(
        12, [&](int k) { return mags[k]; }, [](int) { return 785.3982f; });
    const Result r = smooth(1, 2, c);
    const float level = std::exp(0.5f * (std::log(100.0f) + std::log(100.0f)));  // median of ln(mag): 100
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(r.phase[k], 785.3982f, 0.05f) << k;
        EXPECT_NEAR(r.mag[k], level, 0.01f * level) << k;
    }
}

TEST_F(ZpSmooth, PhaseSlopeMethodGivesAResistivityConsistentWithThePhase) {
    // ln(rho) rising with slope 0.2 against ln(omega) belongs to a phase of
    // (pi/4)(1 + 0.2); the middle of a long curve shows that slope.
    const float alpha = 0.2f;
    // 785.4 * 1.2 gives about 942.5 mrad. The magnitude below grows as frequency to the power 0.2,
    // because each step of k is a quarter decade.
    const float phase = 1000.0f * 0.78539816f * (1.0f + alpha);
    const Curve c = make_curve(
        24, [&](int k) { return 50.0f * std::pow(10.0f, alpha * 0.25f * k); }, [&](int) { return phase; });
    const Result r = smooth(1, 1, c);
    // Seven steps of a quarter decade separate points 8 and 15. The factor 2*pi in omega cancels
    // in the difference, so ln(frequency) serves equally well. Points near the ends are left out.
    const float slope = (std::log(r.mag[15]) - std::log(r.mag[8])) / (7.0f * 0.25f * std::log(10.0f));
    EXPECT_NEAR(slope, alpha, 0.03f);
    for (int k = 6; k < 18; ++k) EXPECT_NEAR(r.phase[k], phase, 20.0f) << k;
}

TEST_F(ZpSmooth, FoldedPhasesComeBackNearThemselves) {
    // Both starting phases lie outside 0 to 1000*pi/2. The result must return to the branch of the
    // input, so a value left folded would miss the 60 mrad tolerance by far.
    for (float p0 : {-1000.0f, 2500.0f}) {
        const Curve c = make_curve(
            16, [](int) { return 100.0f; }, [&](int k) { return p0 + 5.0f * k; });
        const Result r = smooth(1, 1, c);
        for (int k = 4; k < 12; ++k) EXPECT_NEAR(r.phase[k], p0 + 5.0f * k, 60.0f) << p0 << " " << k;
    }
}

TEST_F(ZpSmooth, PhaseOutsideTheDespikeRangeIsReplaced) {
    Curve c = make_curve(
        12, [](int) { return 100.0f; }, [](int) { return 785.0f; });
    // A lone outlier among phases of 785. A plain mean of three would still give (785 + 1900 +
    // 785)/3, about 1157, so the 5 mrad tolerance demands that the point be discarded and not
    // merely averaged down.
    c.phase[6] = 1900.0f;
    const Result r = smooth(1, 1, c);
    EXPECT_NEAR(r.phase[6], 785.0f, 5.0f);
}

TEST_F(ZpSmooth, ZeroMagnitudes) {
    // A zero magnitude has no logarithm, and a zero complex number has no direction, so the input
    // phases cannot survive. The two complex smoothers settle on different phases: method 2 gives
    // pi/4 and method 3 gives zero.
    const Curve c = make_curve(
        8, [](int) { return 0.0f; }, [](int k) { return 500.0f + k; });
    const Result r2 = smooth(2, 2, c);
    const Result r3 = smooth(3, 1, c);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r2.mag[k], 0.0f);
        EXPECT_EQ(r2.phase[k], 785.3982f);
        EXPECT_EQ(r3.mag[k], 0.0f);
        EXPECT_EQ(r3.phase[k], 0.0f);
    }
}

TEST_F(ZpSmooth, MedianFilterOfMonotonicPartsKeepsTheInterior) {
    // The real and imaginary parts both rise with k, so the median of three neighbours is the
    // middle one. At the ends there is no full window and the nearest median is repeated:
    // magnitude 0 becomes 12, the value at k = 1, and phase 7 becomes 340, the value at k = 6.
    const Curve c = make_curve(
        8, [](int k) { return 10.0f + 2.0f * k; }, [](int k) { return 100.0f + 40.0f * k; });
    const Result r = smooth(3, 1, c);
    for (int k = 1; k < 7; ++k) {
        EXPECT_NEAR(r.mag[k], c.mag[k], 1e-4f * c.mag[k]) << k;
        EXPECT_NEAR(r.phase[k], c.phase[k], 0.01f) << k;
    }
    EXPECT_NEAR(r.mag[0], c.mag[1], 1e-4f * c.mag[1]);
    EXPECT_NEAR(r.phase[7], c.phase[6], 0.01f);
}

TEST_F(ZpSmooth, MaskedPointBelowTheUsedRangeFollowsTheTangent) {
    // Real and imaginary parts linear in ln(omega). The width-3 median keeps
    // the interior and repeats the end medians; the masked point lies on the
    // tangent, at the first used point, of the natural splines through that.
    const float step = 0.25f * std::log(10.0f);
    auto re = [&](int k) { return 5.0f + 2.0f * step * k; };
    auto im = [&](int k) { return 3.0f + step * k; };
    // The smoother takes polar input, so the linear parts are converted to magnitude and to phase
    // in milliradians.
    Curve c = make_curve(
        8, [&](int k) { return std::hypot(re(k), im(k)); }, [&](int k) { return 1000.0f * std::atan2(im(k), re(k)); });
    c.mask[0] = 1;
    // An absurd magnitude at the masked point, which would upset the result visibly if it entered
    // the fit.
    c.mag[0] = 999.0f;
    const Result r = smooth(3, 1, c);

    std::vector<float> u, fre, fim;
    for (int k = 1; k < 8; ++k) {
        // k = 1 reads from 2 and k = 7 reads from 6, which imitates the repeated end medians.
        // Entry 0 of these arrays therefore belongs to k = 1, the first used point.
        const int src = std::clamp(k, 2, 6);  // ends of the median filter
        u.push_back(std::log(6.2831855f * c.freq[k]));
        fre.push_back(re(src));
        fim.push_back(im(src));
    }
    std::vector<float> y2re(7), y2im(7);
    // The huge end slopes request natural ends, where the second derivative is zero.
    ASSERT_EQ(cspline_set(7, u, fre, 1.0E32f, 1.0E32f, y2re), 0);
    ASSERT_EQ(cspline_set(7, u, fim, 1.0E32f, 1.0E32f, y2im), 0);
    const float u0 = std::log(6.2831855f * c.freq[0]);
    const float ere = fcspline_get(7, u, fre, y2re, u0, 0), eim = fcspline_get(7, u, fim, y2im, u0, 0);
    // Checks the expectation itself first: below the first node the spline value has to equal the
    // node value plus slope times distance. Only then are the smoother's magnitude and phase
    // compared with it.
    EXPECT_NEAR(ere, fre[0] + (u0 - u[0]) * fcspline_get(7, u, fre, y2re, u[0], 1), 1e-4f);
    EXPECT_NEAR(r.mag[0], std::hypot(ere, eim), 1e-4f);
    EXPECT_NEAR(r.phase[0], 1000.0f * std::atan2(eim, ere), 0.05f);
}

}  // namespace
}  // namespace kestrel
