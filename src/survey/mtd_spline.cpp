#include "survey/mtd_spline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/sspline.h"

namespace kestrel {

namespace {

constexpr std::array<float, 5> Gauss5 = {0.0644994f, 0.2446892f, 0.381623f, 0.2446892f, 0.0644994f};
// Shortest span of ln(frequency) worth a spline (a factor of about 1.97).
constexpr float MinLogSpan = 0.68f;
constexpr float SkippedFitWeight = 0.001f;

bool is_tipper_like(int ZCmp) { return ZCmp >= Tzx; }

}  // namespace

void flt_gaussian5pnt(int n, std::span<const float> y, std::span<const float> w, std::span<float> ys) {
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        float norm = 0.0f;
        for (int j = -2; j <= 2; ++j) {
            const int m = std::clamp(i + j, 0, n - 1);
            const float g = Gauss5[j + 2] * w[m];
            sum += g * y[m];
            norm += g;
        }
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
    for (int k = 0; k < nf; ++k) {
        rec.CS_ARes[k] = rec.SRes[k];
        rec.CS_ZPhz[k] = rec.ZPfld[k];
    }

    // Tipper-like curves are fitted on their values (missing ones left out),
    // the others on log resistivity between the limits.
    const bool tipper = is_tipper_like(rec.ZCmp);
    std::array<float, MaxFreq> x{}, y{}, w{}, ys{}, sigma{};
    int n = 0;
    for (int k = 0; k < nf; ++k) {
        const float a = rec.SRes[k];
        if (tipper ? !is_present(a) : !(a >= ares_low && a <= ares_high)) continue;
        x[n] = std::log(rec.Freq[k]);
        y[n] = tipper ? a : std::log(a);
        w[n] = rec.Z_mwgt[k] > SkipWeight ? 1.0f : SkippedFitWeight;
        ++n;
    }
    if (n < 3 || x[n - 1] - x[0] < MinLogSpan) return 1;

    flt_gaussian5pnt(n, y, w, ys);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = w[i] * std::abs(y[i] - ys[i]);
        sum += d * d;
    }
    const float rms = std::sqrt(sum / static_cast<float>(n));
    for (int i = 0; i < n; ++i) sigma[i] = rms / w[i];

    std::array<PPCoef, MaxFreq> coef{};
    float p = 0.0f;
    float sfq = 0.0f;
    const std::span<const float> xs(x.data(), n);
    const std::span<const PPCoef> cs(coef.data(), n);
    smthspline(n, xs, std::span<const float>(y.data(), n), std::span<const float>(sigma.data(), n),
               static_cast<float>(n), std::span<PPCoef>(coef.data(), n), p, sfq);

    for (int k = 0; k < nf; ++k) {
        const float xk = std::log(rec.Freq[k]);
        float v = 0.0f;
        ppvalue(n, xs, cs, xk, v);
        if (tipper) {
            rec.CS_ARes[k] = v;
            rec.CS_ZPhz[k] = rec.Z_phz[k];
        } else {
            rec.CS_ARes[k] = std::exp(std::clamp(v, -72.0f, 72.0f));
            float s = 0.0f;
            ppderiv(1, n, xs, cs, xk, s);
            s = std::clamp(s, -10.0f, 10.0f);
            rec.CS_ZPhz[k] = 1000.0f * (std::atan(s) / 2.0f + 0.7853982f);
        }
    }
    return 0;
}

int mtd_spline(Survey& sv) {
    if (sv.NMTD < 1) return 1;
    int status = 0;
    for (int j = 0; j < sv.NMTD; ++j) {
        MTDRecord& rec = sv.hMTD[j];
        if (rec.nFreq >= 4)
            status = mtd_spline_hmtd(rec, SplineAResLow, SplineAResHigh);
        else
            rec.CS_nFreq = 0;
    }
    return status;
}

}  // namespace kestrel
