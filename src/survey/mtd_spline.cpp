/*
 * Fits smoothing splines to sounding curves over the logarithm of frequency and evaluates them at
 * the curve's own frequencies. mtd_spline_hmtd fits the resistivity and derives the phase from its
 * slope, while mtd_spline_hmtd_z00 fits the real and imaginary parts of the impedance and fills
 * the DP_ fields. Both go through fit_smoothing_spline, whose error estimate comes from the
 * five-point filter. mtd_spline runs the first of them over the whole table on several threads.
 */
#include "survey/mtd_spline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/prm_data.h"
#include "numerics/sspline.h"

namespace kestrel {

namespace {

constexpr std::array<float, 5> Gauss5 = {0.0644994f, 0.2446892f, 0.381623f, 0.2446892f, 0.0644994f};
// Shortest span of ln(frequency) worth a spline (a factor of about 1.97).
constexpr float MinLogSpan = 0.68f;
// Small but not 0, because the fit divides by the weights: such a point gets a sigma 1000 times
// that of a normal one and hardly pulls the curve.
constexpr float SkippedFitWeight = 0.001f;

bool is_tipper_like(int ZCmp) { return ZCmp >= Tzx; }

// The smoothing spline through n weighted points: the errors are the rms of
// the points about their Gaussian smoothing, divided by each weight, and the
// fit may reach a misfit of n.
void fit_smoothing_spline(int n, std::span<const float> x, std::span<const float> y, std::span<const float> w,
                          std::span<PPCoef> coef) {
    std::array<float, MaxFreq> ys{}, sigma{};
    flt_gaussian5pnt(n, y, w, ys);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = w[i] * std::abs(y[i] - ys[i]);
        sum += d * d;
    }
    const float rms = std::sqrt(sum / static_cast<float>(n));
    for (int i = 0; i < n; ++i) sigma[i] = rms / w[i];
    float p = 0.0f;
    float sfq = 0.0f;
    smthspline(n, x.first(n), y.first(n), std::span<const float>(sigma.data(), n), static_cast<float>(n), coef.first(n),
               p, sfq);
}

float point_weight(const MTDRecord& rec, int k) { return rec.Z_mwgt[k] > SkipWeight ? 1.0f : SkippedFitWeight; }

// The difference quotient over a spacing, with a zero spacing (below 1.0E-6)
// replaced by the larger one.
float spaced(float h, float other) { return std::abs(h) < 1.0E-6f ? other : h; }

}  // namespace

void flt_gaussian5pnt(int n, std::span<const float> y, std::span<const float> w, std::span<float> ys) {
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        float norm = 0.0f;
        for (int j = -2; j <= 2; ++j) {
            // Beyond the ends the end point is repeated. At i = 0 the offsets -2, -1 and 0 all use
            // point 0, which with equal weights gets 0.064 + 0.245 + 0.382, about 0.69 of the
            // total.
            const int m = std::clamp(i + j, 0, n - 1);
            const float g = Gauss5[j + 2] * w[m];
            sum += g * y[m];
            norm += g;
        }
        // Dividing by the sum of the weights used keeps a constant curve constant; where they are
        // all 0 the point is passed through.
        ys[i] = norm != 0.0f ? sum / norm : y[i];
    }
}

int mtd_spline_hmtd(MTDRecord& rec, float ares_low, float ares_high) {
    const int nf = rec.nFreq;
    if (static_cast<int>(rec.CS_ARes.size()) < nf) {
        rec.CS_ARes.resize(nf, MissingValue);
        rec.CS_ZPhz.resize(nf, MissingValue);
    }
    rec.CS_nFreq = nf;
    // The unfitted values go in first, so a curve that returns status 1 below still has its CS_
    // fields filled.
    for (int k = 0; k < nf; ++k) {
        rec.CS_ARes[k] = rec.SRes[k];
        rec.CS_ZPhz[k] = rec.ZPfld[k];
    }

    // Tipper-like curves are fitted on their values (missing ones left out),
    // the others on log resistivity between the limits.
    const bool tipper = is_tipper_like(rec.ZCmp);
    std::array<float, MaxFreq> x{}, y{}, w{};
    int n = 0;
    for (int k = 0; k < nf; ++k) {
        const float a = rec.SRes[k];
        // Written as a negated range test so that a NaN is left out too.
        if (tipper ? !is_present(a) : !(a >= ares_low && a <= ares_high)) continue;
        x[n] = std::log(rec.Freq[k]);
        y[n] = tipper ? a : std::log(a);
        w[n] = point_weight(rec, k);
        ++n;
    }
    // Relies on points sorted from low to high frequency, as a falling order gives a negative
    // span. Points at 1 and 1.9 Hz span 0.64 and are refused; 1 and 2 Hz span 0.69 and pass if
    // there are at least three points.
    if (n < 3 || x[n - 1] - x[0] < MinLogSpan) return 1;

    std::array<PPCoef, MaxFreq> coef{};
    fit_smoothing_spline(n, x, y, w, coef);
    const std::span<const float> xs(x.data(), n);
    const std::span<const PPCoef> cs(coef.data(), n);

    for (int k = 0; k < nf; ++k) {
        const float xk = std::log(rec.Freq[k]);
        float v = 0.0f;
        ppvalue(n, xs, cs, xk, v);
        if (tipper) {
            rec.CS_ARes[k] = v;
            // The slope relation used for the other curves is not applied here, so the phase is
            // the curve's own.
            rec.CS_ZPhz[k] = rec.Z_phz[k];
        } else {
            // The fit is in logarithms, and the clamp keeps the result within float range: exp(72)
            // is about 1.9E31.
            rec.CS_ARes[k] = std::exp(std::clamp(v, -72.0f, 72.0f));
            float s = 0.0f;
            ppderiv(1, n, xs, cs, xk, s);
            s = std::clamp(s, -10.0f, 10.0f);
            // The phase in milliradians follows from the slope of ln resistivity against ln
            // frequency: a flat curve gives 785.4, which is 45 degrees, and a slope of 1 gives
            // 1178.1.
            rec.CS_ZPhz[k] = 1000.0f * (std::atan(s) / 2.0f + 0.7853982f);
        }
    }
    return 0;
}

int mtd_spline_hmtd_z00(MTDRecord& rec) {
    const int nf = rec.nFreq;
    // The impedance over sqrt(f), whose squared magnitude is 5 x resistivity:
    // its real and imaginary parts vary smoothly with ln f.
    std::array<float, MaxFreq> x{}, re{}, im{}, w{};
    int n = 0;
    for (int k = 0; k < nf; ++k) {
        const float f = rec.Freq[k];
        const float z = rec.Z_mag[k];
        const float phase = rec.Z_phz[k];
        if (!(f > 0.0f && z > 0.0f && is_present(phase))) continue;
        const float r = z / std::sqrt(f);
        x[n] = std::log(f);
        // The phase is in milliradians, hence the 0.001. Fitting the two parts instead of the
        // phase keeps a wrap of the angle from showing up as a jump in the fit.
        re[n] = r * std::cos(0.001f * phase);
        im[n] = r * std::sin(0.001f * phase);
        w[n] = point_weight(rec, k);
        ++n;
    }
    if (n < 3 || x[n - 1] - x[0] < MinLogSpan) return 1;

    std::array<PPCoef, MaxFreq> re_coef{}, im_coef{};
    fit_smoothing_spline(n, x, re, w, re_coef);
    fit_smoothing_spline(n, x, im, w, im_coef);
    const std::span<const float> xs(x.data(), n);
    // Comes after the early return, so a curve with too few points or too short a span keeps its
    // former DP_ values.
    rec.set_dp_nfreq(nf);
    for (int k = 0; k < nf; ++k) {
        const float xk = std::log(rec.Freq[k]);
        float a = 0.0f, b = 0.0f;
        ppvalue(n, xs, std::span<const PPCoef>(re_coef.data(), n), xk, a);
        ppvalue(n, xs, std::span<const PPCoef>(im_coef.data(), n), xk, b);
        rec.DP_Freq[k] = rec.Freq[k];
        rec.DP_ARes[k] = (a * a + b * b) / CagniardFactor;
        rec.DP_ZPhz[k] = 1000.0f * std::atan2(b, a);
    }
    return 0;
}

// When one spacing is close to 0 the slope is that of the other side, and when both are it is 0.
// For y = x * x at 1, 2 and 4 the result is (1 * 12 + 4 * 3) / (1 * 2 * 3) = 4.
float fp2slope(float x1, float x2, float x3, float y1, float y2, float y3) {
    const float h1 = x2 - x1;
    const float h2 = x3 - x2;
    const float wide = std::abs(h1) > std::abs(h2) ? h1 : h2;
    if (std::abs(wide) < 1.0E-6f) return 0.0f;
    if (std::abs(h1) < 1.0E-6f) return (y3 - y2) / h2;
    if (std::abs(h2) < 1.0E-6f) return (y2 - y1) / h1;
    // The derivative of the parabola through the three points at the middle one.
    return (h1 * h1 * (y3 - y2) + h2 * h2 * (y2 - y1)) / (h1 * h2 * (h1 + h2));
}

// Twice the change of slope over the whole width: y = x * x at 1, 2 and 4 gives 2 * (12 / 2 - 3 /
// 1) / 3 = 2. A spacing close to 0 is replaced by the wider one, so neither quotient divides by
// it.
float fp2curvature(float x1, float x2, float x3, float y1, float y2, float y3) {
    const float h1 = x2 - x1;
    const float h2 = x3 - x2;
    const float wide = std::abs(h1) > std::abs(h2) ? h1 : h2;
    if (std::abs(wide) < 1.0E-6f) return 0.0f;
    const float a = spaced(h1, wide);
    const float b = spaced(h2, wide);
    return 2.0f * ((y3 - y2) / b - (y2 - y1) / a) / (a + b);
}

int mtd_spline(Survey& sv, int threads) {
    if (sv.NMTD < 1) return 1;
    std::vector<int> statuses(sv.NMTD, -1);  // -1: not fitted
    parallel_in_order(
        sv.NMTD, threads,
        [&](int j, int) {
            MTDRecord& rec = sv.hMTD[j];
            // Each task writes only its own curve and status entry. A curve of fewer than four
            // points gets no CS_ values and keeps -1.
            if (rec.nFreq >= 4)
                statuses[j] = mtd_spline_hmtd(rec, SplineAResLow, SplineAResHigh);
            else
                rec.CS_nFreq = 0;
        },
        [](int, std::span<const LogRecord> records) { log_replay(records); });
    // The result is the status of the last curve in table order that was tried, whichever thread
    // ended last: {0, 1, -1} gives 1, and a table where none was tried gives 0.
    const auto fitted = std::find_if(statuses.rbegin(), statuses.rend(), [](int s) { return s >= 0; });
    return fitted == statuses.rend() ? 0 : *fitted;
}

}  // namespace kestrel
