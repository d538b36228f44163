/*
 * Smooths a magnitude and phase curve over u = ln(2 pi f) and fills its masked points from the
 * used ones. zp_smooth normalises the choices, gathers the points whose mask is 0 and returns the
 * input unchanged when they are too few. Method 1 smooths the phase, derives the shape of the log
 * magnitude from it and takes just the level from the measured magnitudes. Methods 2 and 3 filter
 * the real and imaginary parts instead. Both routes end in spread, which walks the mask in the
 * same order as gather, so the packed arrays must keep that order.
 */
#include "numerics/zp_smth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "numerics/cspline.h"
#include "numerics/despike.h"
#include "numerics/rba_math.h"
#include "numerics/rfft.h"
#include "numerics/sspline.h"

namespace kestrel {

namespace {

constexpr float TwoPiF = 6.2831855f;         // frequency to angular frequency
constexpr float MinLogMagnitude = 1.0E-13f;  // floor of the magnitude before its logarithm
constexpr float MinErrorMagnitude = 0.01f;   // floor of the magnitude in the error estimate
constexpr float MradToRad = 0.001f;
constexpr float RadToMrad = 1000.0f;
constexpr float FoldLow = -785.3982f;   // -pi/4 in mrad
constexpr float FoldHigh = 2356.1946f;  // 3pi/4 in mrad
constexpr float FoldStep = 3141.5928f;  // pi in mrad
constexpr float SpikeFactor = 3.0f;
constexpr float MinSpikeThreshold = 100.0f;  // mrad
constexpr float SpikeLow = -200.0f;          // range of phases accepted by the despike step, mrad
constexpr float SpikeHigh = 1800.0f;
constexpr float GridMargin = 6.4874415f;  // beyond the first and last used abscissa
constexpr int GridPoints = 128;
constexpr float QuarterPi = 0.78539819f;  // phase at both outer ends of the grid
constexpr float HalfPi = 1.5707964f;      // scale of the slope kernel
constexpr float FourOverPi = 1.2732395f;  // phase-to-slope factor
constexpr float NaturalSlope = 1.0E32f;   // end slope selecting natural / not-a-knot ends
constexpr float MinModulus = 1.0E-6f;     // smallest output modulus with a computed phase
constexpr float VanishedPhase = 785.3982f;
constexpr float WrapLimit = 3141.5925f;
constexpr float WrapStep = 6283.185f;
constexpr int MinUsedPoints = 4;

// The used (unmasked) points of the curve.
struct UsedPoints {
    int m = 0;
    std::vector<float> x, logmag, phase, perr, sigma;
};

// Packs the used points and folds each phase by at most one step of pi into -pi/4..3pi/4, so that
// opposite signs of the same response lie on one branch: -2356 mrad becomes 785.6. The caller's
// phase array stays unfolded, and phase_slope_method needs it later to undo the fold.
UsedPoints gather(int n, std::span<const int> mask, std::span<const float> u, std::span<const float> mag,
                  std::span<const float> phase, std::span<const float> perr) {
    UsedPoints pts;
    for (int k = 0; k < n; ++k) {
        if (mask[k] != 0) continue;
        float p = phase[k];
        if (p < FoldLow)
            p += FoldStep;
        else if (p > FoldHigh)
            p -= FoldStep;
        pts.x.push_back(u[k]);
        pts.logmag.push_back(std::log(std::max(mag[k], MinLogMagnitude)));
        pts.phase.push_back(p);
        pts.perr.push_back(perr[k]);
        // Phase error in radians times the modulus, the error of re and im when mag itself is the
        // modulus; complex_method replaces it for method 2.
        pts.sigma.push_back(MradToRad * perr[k] * std::max(mag[k], MinErrorMagnitude));
    }
    pts.m = static_cast<int>(pts.x.size());
    return pts;
}

void copy_input(int n, std::span<const float> mag, std::span<const float> phase, std::span<float> magout,
                std::span<float> phaseout) {
    std::copy_n(mag.begin(), n, magout.begin());
    std::copy_n(phase.begin(), n, phaseout.begin());
}

// Values at every frequency: the used points' own values in order, the masked
// points' from natural cubic splines through the used points.
void spread(int n, std::span<const int> mask, std::span<const float> u, const UsedPoints& pts, std::span<const float> a,
            std::span<const float> b, std::span<float> aout, std::span<float> bout) {
    const int m = pts.m;
    std::vector<float> a2(m, 0.0f), b2(m, 0.0f);
    // With no masked point the second derivatives are never read, so the spline setup is skipped.
    if (m < n) {
        cspline_set(m, pts.x, a, NaturalSlope, NaturalSlope, a2);
        cspline_set(m, pts.x, b, NaturalSlope, NaturalSlope, b2);
    }
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (mask[k] != 0) {
            aout[k] = fcspline_get(m, pts.x, a, a2, u[k], 0);
            bout[k] = fcspline_get(m, pts.x, b, b2, u[k], 0);
        } else {
            // j counts used points only; it stays in step with a and b because gather packed them
            // with the same mask in the same order.
            aout[k] = a[j];
            bout[k] = b[j];
            ++j;
        }
    }
}

// Replaces the values by those of the smoothing spline through them.
void smooth_values(const UsedPoints& pts, std::span<float> values, std::span<const float> dy) {
    std::vector<PPCoef> coef(pts.m);
    float p = 0.0f, sfq = 0.0f;
    smthspline(pts.m, pts.x, values, dy, static_cast<float>(pts.m), coef, p, sfq);
    // The constant term of row j is the spline's value at point j, so the last row must be filled
    // too, although no segment starts there.
    for (int j = 0; j < pts.m; ++j) values[j] = coef[j][0];
}

// Smooths the phase on an even grid, turns it into the slope of the log magnitude by a spectral
// kernel, integrates that slope and shifts the result to the level of the data. The grid arrays
// have a fixed length whatever m is; pts.phase is changed on the way, while phase keeps the input
// values.
void phase_slope_method(int option, int n, std::span<const int> mask, std::span<const float> u,
                        std::span<const float> phase, UsedPoints& pts, std::span<float> magout,
                        std::span<float> phaseout) {
    const int m = pts.m;

    // Despike the folded phases.
    std::vector<float> e(pts.perr);
    float median_err = 0.0f;
    get_median(m, e, median_err);
    // A median error of 50 mrad gives a threshold of 150; one of 20 would give 60 and is raised to
    // 100.
    const float thr = std::max(SpikeFactor * median_err, MinSpikeThreshold);
    // The window spans 2 * hw + 1 points, 5 for options 2 and 3, which is why zp_smooth demands 5
    // used points for them.
    const int hw = (option == 2 || option == 3) ? 2 : 1;
    std::vector<float> residual(m, 0.0f);
    DeSpike(hw, thr, SpikeLow, SpikeHigh, 1, m, pts.phase, residual);

    // Grid in u with margins on both sides.
    const float tmin = pts.x[0] - GridMargin;
    const float tmax = pts.x[m - 1] + GridMargin;
    const float dt = (tmax - tmin) / static_cast<float>(GridPoints - 1);
    const float dnu = TwoPiF / (tmax - tmin);
    std::array<float, GridPoints> t{}, g{}, h{}, d{};
    for (int i = 0; i < GridPoints; ++i) t[i] = tmin + static_cast<float>(i) * dt;

    // Phase spline through the used points.
    std::vector<PPCoef> coef(m);
    if (option == 3) {
        float p = 0.0f, sfq = 0.0f;
        smthspline(m, pts.x, pts.phase, pts.perr, static_cast<float>(m), coef, p, sfq);
    } else {
        if (option == 2) MedianFilter(3, m, pts.phase);
        ppcspline(m, pts.x, pts.phase, NaturalSlope, NaturalSlope, coef);
    }
    const float p1 = coef[0][0];
    const float pm = coef[m - 1][0];

    // Phase series in radians, blended to pi/4 at both outer ends.
    const float x1 = pts.x[0], xm = pts.x[m - 1];
    // The cosine weight w runs from 1 to 0 on the left and on the right: at t[0] g is pi/4, at x1
    // it is the first fitted phase, and halfway it is their mean. Ending both sides on the same
    // value matters because the transform treats the grid as periodic, and a jump between the ends
    // would ring through the result.
    for (int i = 0; i < GridPoints; ++i) {
        if (t[i] < x1) {
            const float r = (t[i] - t[0]) / (x1 - t[0]);
            const float w = 0.5f * std::cos(Pi * r) + 0.5f;
            g[i] = QuarterPi * w + MradToRad * (1.0f - w) * p1;
        } else if (t[i] > xm) {
            const float r = (t[i] - xm) / (t[GridPoints - 1] - xm);
            const float w = 0.5f * std::cos(Pi * r) + 0.5f;
            g[i] = MradToRad * w * pm + QuarterPi * (1.0f - w);
        } else {
            float v = 0.0f;
            ppvalue(m, pts.x, coef, t[i], v);
            g[i] = MradToRad * v;
        }
    }

    // Low-pass filter and the minimum-phase slope kernel in one spectral pass.
    RfftState fft;
    // The coefficients come back packed: the mean term at index 0, then pairs of real and
    // imaginary parts, and the highest frequency alone at index 127. A forward and backward pass
    // multiplies by 128, hence the division by scale.
    rfftf(fft, GridPoints, g);
    const float scale = static_cast<float>(GridPoints);
    g[0] = g[0] / scale;
    g[GridPoints - 1] = 0.0f;
    // The mean passes unchanged because the kernel xt / tanh(xt) tends to 1 as xt goes to 0;
    // starting the loop at k = 2 avoids evaluating 0 / 0.
    h[0] = g[0];
    h[GridPoints - 1] = 0.0f;
    // Half the highest angular frequency the grid can carry. Since dt and dnu scale together, nuc
    // is 31.75 dnu for any curve: harmonics 1 to 31 are kept and 32 to 63 are zeroed.
    const float nuc = 0.5f * Pi / dt;
    for (int k = 2; k <= GridPoints / 2; ++k) {
        const float nu = static_cast<float>(k - 1) * dnu;
        // k = 2 gives indices 1 and 2, k = 64 gives 125 and 126; index 127 has been cleared above.
        const int re = 2 * k - 3, im = 2 * k - 2;  // the coefficient pair of harmonic k-1
        if (nu < nuc) {
            const float a = (0.5f * std::cos(Pi * nu / nuc) + 0.5f) / scale;
            g[re] *= a;
            g[im] *= a;
            const float xt = HalfPi * nu;
            // The kernel grows almost linearly with frequency and would amplify noise, so it is
            // applied to the coefficients already tapered by a.
            const float kappa = xt / std::tanh(xt);
            h[re] = kappa * g[re];
            h[im] = kappa * g[im];
        } else {
            g[re] = g[im] = 0.0f;
            h[re] = h[im] = 0.0f;
        }
    }
    rfftb(fft, GridPoints, g);
    rfftb(fft, GridPoints, h);

    // Slope of ln(rho) against u, integrated by trapezoids.
    d[0] = 0.0f;
    // A steady phase of pi/4 gives slope 0, a flat curve; pi/2 gives slope 1.
    float qprev = FourOverPi * h[0] - 1.0f;
    for (int i = 1; i < GridPoints; ++i) {
        const float q = FourOverPi * h[i] - 1.0f;
        d[i] = d[i - 1] + 0.5f * dt * (q + qprev);
        qprev = q;
    }

    // Smoothed phase and log magnitude at the used points.
    std::array<float, GridPoints> g2{}, d2{};
    csplinedx_set(GridPoints, dt, g, NaturalSlope, NaturalSlope, g2);
    csplinedx_set(GridPoints, dt, d, NaturalSlope, NaturalSlope, d2);
    std::vector<float> phs(m), lambda(m);
    for (int j = 0; j < m; ++j) {
        phs[j] = fcsplinedx_get(GridPoints, tmin, dt, g, g2, pts.x[j]);
        lambda[j] = fcsplinedx_get(GridPoints, tmin, dt, d, d2, pts.x[j]);
    }
    // The integral started from an arbitrary 0, so its level is unknown until here. A median
    // offset lets a few bad magnitudes pass without moving the whole curve.
    const float z = median_zoffset(m, pts.logmag, lambda);
    for (float& l : lambda) l += z;

    std::vector<float> lam_out(n), phs_out(n);
    spread(n, mask, u, pts, lambda, phs, lam_out, phs_out);
    for (int k = 0; k < n; ++k) {
        magout[k] = std::exp(lam_out[k]);
        float ph = RadToMrad * phs_out[k];
        // Reverses the fold made in gather, judged by the input phase, for masked points as well.
        // Smoothing can then push a value past pi: input -3135 folds to 6.6, and if smoothed to
        // -10 it returns as -3151.6, which the wrap turns into 3131.6.
        if (phase[k] < FoldLow)
            ph = RadToMrad * (phs_out[k] - Pi);
        else if (phase[k] > FoldHigh)
            ph = RadToMrad * (phs_out[k] + Pi);
        if (ph < -WrapLimit) ph += WrapStep;
        if (ph > WrapLimit) ph -= WrapStep;
        phaseout[k] = ph;
    }
}

// Works from the unfolded phase, since a shift by pi would flip the signs of re and im. Method 2
// takes mag as a squared modulus, as its root goes in and the square comes out; method 3 takes it
// as the modulus itself.
void complex_method(int method, int option, int n, std::span<const int> mask, std::span<const float> u,
                    std::span<const float> mag, std::span<const float> phase, std::span<const float> perr,
                    const UsedPoints& pts, std::span<float> magout, std::span<float> phaseout) {
    const int m = pts.m;
    std::vector<float> re(m), im(m), sigma(pts.sigma);
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (mask[k] != 0) continue;
        const float a = method == 2 ? std::sqrt(mag[k]) : mag[k];
        const float ph = MradToRad * phase[k];
        re[j] = a * std::cos(ph);
        im[j] = a * std::sin(ph);
        if (method == 2) sigma[j] = MradToRad * a * perr[k];
        ++j;
    }
    // Method 2 adds the smoothing spline for option 3 only, method 3 for options 2 and 3. The
    // median filter runs in all cases and comes first, so that single outliers do not pull the
    // spline.
    const bool smooth = method == 2 ? option == 3 : (option == 2 || option == 3);
    const int width = (method != 2 && option == 3) ? 5 : 3;
    MedianFilter(width, m, re);
    MedianFilter(width, m, im);
    if (smooth) {
        smooth_values(pts, re, sigma);
        smooth_values(pts, im, sigma);
    }

    std::vector<float> re_out(n), im_out(n);
    spread(n, mask, u, pts, re, im, re_out, im_out);
    for (int k = 0; k < n; ++k) {
        const float sq = re_out[k] * re_out[k] + im_out[k] * im_out[k];
        magout[k] = method == 2 ? sq : std::sqrt(sq);
        if (magout[k] > MinModulus)
            phaseout[k] = RadToMrad * std::atan2(im_out[k], re_out[k]);
        else
            phaseout[k] = method == 2 ? VanishedPhase : 0.0f;
    }
}

}  // namespace

void zp_smooth(int method, int option, int n, std::span<const int> mask, std::span<const float> freq,
               std::span<const float> mag, std::span<const float> phase, std::span<const float> perr,
               std::span<float> magout, std::span<float> phaseout) {
    if (n < 1) return;
    // Unknown choices are replaced, not refused: any other option acts as 1 and any other method
    // as 3.
    if (option != 2 && option != 3) option = 1;
    if (method != 1 && method != 2) method = 3;
    std::vector<float> u(n);
    // Frequencies must be positive for the logarithm, masked ones included, because spread
    // evaluates its splines at their u as well.
    for (int k = 0; k < n; ++k) u[k] = std::log(TwoPiF * freq[k]);
    UsedPoints pts = gather(n, mask, u, mag, phase, perr);

    // Too few points for the splines; the copy covers masked points too, which keep their input
    // values.
    if (pts.m < MinUsedPoints) {
        copy_input(n, mag, phase, magout, phaseout);
        return;
    }
    // The despike window (method 1) and the width-5 median filter (method 3)
    // need 5 used points; a shorter curve keeps its values, as one with fewer
    // than 4 points does.
    const bool needs_five = (method == 1 && option != 1) || (method == 3 && option == 3);
    // With exactly 4 used points, method 1 with option 1, method 2 with any option and method 3
    // with options 1 and 2 still go ahead.
    if (needs_five && pts.m < 5) {
        logerr_file({"zp_smooth.WARNING: " + std::to_string(pts.m) +
                     " used points are too few for the smoothing window of 5; curve left unsmoothed"});
        copy_input(n, mag, phase, magout, phaseout);
        return;
    }

    if (method == 1)
        phase_slope_method(option, n, mask, u, phase, pts, magout, phaseout);
    else
        complex_method(method, option, n, mask, u, mag, phase, perr, pts, magout, phaseout);
}

}  // namespace kestrel
