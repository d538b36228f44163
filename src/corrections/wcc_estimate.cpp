/*
 * Derives wire capacitance from the gap between the spline phase and the observed phase at high
 * frequency. wcc_phase_errors gathers the usable points, and both the estimate and the
 * straight-line fits start from its result, so the curve's spline phases must be filled in
 * beforehand. The estimate searches over the logarithm of the time constant and stores a
 * capacitance in the curve; the fits only read it. The table writers build their whole text in
 * memory and then pass it to save_csv.
 */
#include "corrections/wcc_estimate.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

#include "base/atomic_save.h"
#include "corrections/wcc_model.h"
#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/linear_wlsq.h"
#include "numerics/min1d.h"

namespace kestrel {

namespace {

constexpr float BandLow = 1024.0f, BandHigh = 10000.0f;
constexpr float ULimit = 72.0f;
constexpr float PriorWireCap = 20.0f;
constexpr float CsvFrequency = 8192.0f;

bool in_line(int ZCmp) { return ZCmp == Zxy || ZCmp == Zyx; }

// The weight falls with frequency: 1/2 at 1024 Hz and 1/65 at 8192 Hz, where the ratio is 8.
float weight_of(float f) { return 1.0f / ((f / BandLow) * (f / BandLow) + 1.0f); }

std::string r4(float v, std::string_view format) { return std::string(str_trim(str_write_r4(v, format))); }
std::string r8(double v, std::string_view format) { return std::string(str_trim(str_write_r8(v, format))); }

std::string stn_text(const MTDRecord& c) { return r8(c.Rx_Stn, "(F12.3)") + " " + std::string(str_trim(c.Rx_Cmp)); }

int save_csv(const std::string& path, const std::string& text) {
    logtext(" ");
    logtext("Putting phase error data into");
    logtext(path);
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                out << text;
                return true;
            },
            error) == 0)
        return 0;
    logerr({"ERROR while writing phase error file", path, error});
    return 1;
}

// Solves for the slope, and on request an offset, on the unfolded phase errors, unlike
// wcc_lsq_zperr_hmtd, which uses folded ones.
int fit_linear(const MTDRecord& c, bool offset, PhaseErrorFit& fit) {
    const PhaseErrors e = wcc_phase_errors(c, false);
    const int m = static_cast<int>(e.f.size());
    if (m < 1) return 1;
    const int n = offset ? 2 : 1;
    std::vector<float> A, w;
    for (int k = 0; k < m; ++k) {
        // The matrix is filled row by row, one or two columns to a point. Frequencies are counted
        // from 1024 Hz, so the offset is the phase error at 1024 Hz, and without an offset the
        // line is zero there.
        A.push_back(e.f[static_cast<std::size_t>(k)] - BandLow);
        if (offset) A.push_back(1.0f);
        w.push_back(weight_of(e.f[static_cast<std::size_t>(k)]));
    }
    std::vector<float> x, prediction;
    if (LinearWLSQ(A, m, n, e.d, w, x, prediction) != 0) {
        logerr({"LinearWLSQ.ERROR", "while solving linear system for wire capacitance"});
        return 1;
    }
    fit.a = x[0];
    fit.b = offset ? x[1] : 0.0f;
    float sw = 0.0f, sd = 0.0f, sr = 0.0f;
    for (std::size_t k = 0; k < e.f.size(); ++k) {
        sw += w[k];
        sd += e.d[k] * e.d[k];
        sr += (prediction[k] - e.d[k]) * (prediction[k] - e.d[k]) / w[k];
    }
    fit.signal = std::sqrt(sd / sw);
    fit.noise = std::sqrt(sr / sw);
    return 0;
}

}  // namespace

PhaseErrors wcc_phase_errors(const MTDRecord& c, bool folded) {
    PhaseErrors e;
    // Both counts bound the loop, because the spline may cover fewer frequencies than the curve
    // has.
    for (int k = 0; k < c.nFreq && k < c.CS_nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        const float f = c.Freq[q], rho = c.ARes_mag[q], spline = c.CS_ZPhz[q];
        // The weight test is negated so that a NaN weight drops the point as well.
        if (!(c.Z_mwgt[q] >= 1.0E-5f) || f < BandLow || f > BandHigh || rho < 0.001f || rho > 1.0E9f) continue;
        if (!is_present(spline) || !is_present(c.Z_phz[q])) continue;
        float phase = c.Z_phz[q];
        if (folded) {
            zphz_fold(phase);
            // A folded phase still outside the first quadrant is dropped, not moved.
            if (phase < 0.0f || phase > 1570.8f) continue;
        } else if (phase < -785.4f) {
            // Moving by half a turn, -1000 mrad becomes 2141.59 and 3000 mrad becomes -141.59, so
            // the difference from the spline is not off by pi.
            phase += 3141.59f;
        } else if (phase > 2356.19f) {
            phase -= 3141.59f;
        }
        e.f.push_back(f);
        e.d.push_back(spline - phase);
    }
    return e;
}

// The result is divided by the number of points, so e must not be empty; wcc_lsq_hmtd returns
// before it gets here in that case.
float fvcsum(const PhaseErrors& e, float lambda, float u0, float u) {
    // u = 0 stands for T = 1.0E-5. The limit of 72 keeps exp within float range, about 1.9E31 at
    // the top. The prior term below uses the unlimited u, so it goes on rising outside the limits
    // and draws the search back.
    const float T = 1.0E-5f * std::exp(std::clamp(u, -ULimit, ULimit));
    float sum = lambda * (u - u0) * (u - u0);
    for (std::size_t k = 0; k < e.f.size(); ++k) {
        const float r = e.d[k] - fvcphz(e.f[k], T);
        sum += r * r;
    }
    return sum / static_cast<float>(e.f.size());
}

int wcc_lsq_hmtd(MTDRecord& c, WccEstimate& estimate) {
    estimate = WccEstimate{};
    const PhaseErrors e = wcc_phase_errors(c, true);
    if (e.f.empty()) return 1;
    const float W = static_cast<float>(e.f.size());
    float S = 0.0f;
    for (float d : e.d) S += d * d;
    // lambda grows with the number of points, which cancels the division in fvcsum. The pull
    // towards u0 is thus 0.1 per squared unit of u with neither parameter known, 1 with only the
    // setup length, 10 with only the contact resistance and 100 with both.
    float R = 5000.0f, lambda = 0.1f * W;
    if (c.Rx_CntRes > 1.0f) {
        R = c.Rx_CntRes;
        lambda = 10.0f * W;
    }
    float L = c.Rx_Length;
    if (c.Rx_SetupLength > 1.0f) {
        L = c.Rx_SetupLength;
        lambda *= 10.0f;
    }
    const float d_last = e.d.back(), f_last = e.f.back();
    // These tests protect the arithmetic below: a last error of 0 would put ln(0) into the
    // starting point, u0 needs a positive length, and S is a divisor. On this return the curve's
    // capacitance is untouched and the estimate holds its initial values.
    if (!(S > 0.0f) || d_last == 0.0f || !(L > 0.0f) || !is_present(L)) {
        logtext("Stn " + stn_text(c) + ": no capacitance estimate (no phase error or no setup length)");
        return 1;
    }
    const float u0 = std::log(1.0E5f * coupling_time_constant(R, L, PriorWireCap));
    const Function1D objective = [&](float u) { return fvcsum(e, lambda, u0, u); };
    // The first guess of T is the square of the last point's error in radians over its frequency:
    // 100 mrad at 8192 Hz gives (0.1 / 8192)^2 = 1.49E-10, so b is about -11.1.
    const float ratio = 0.001f * d_last / f_last;
    float b = std::log(1.0E5f * ratio * ratio), a = 0.5f * b, cc = 0.0f, fa = 0.0f, fb = 0.0f, fc = 0.0f;
    // mnbrak replaces a, b and cc with three values that enclose a minimum, which fbrent needs
    // before it can refine it.
    mnbrak(a, b, cc, fa, fb, fc, objective);
    float xmin = b;
    const float minimum = fbrent(a, b, cc, objective, 1.0E-4f, xmin);
    const float T = 1.0E-5f * std::exp(std::clamp(xmin, -ULimit, ULimit));
    // The time constant is treated as proportional to capacitance, so dividing T by its value for
    // a capacitance of 1 gives C.
    const float C = std::clamp(T / coupling_time_constant(R, L, 1.0f), 5.0f, 15.0f);
    c.Rx_WireCap = C;
    estimate.WireCap = C;
    // Computed again from the limited C, so it can differ from the T found by the search.
    estimate.TimeConstant = coupling_time_constant(R, L, C);
    estimate.rms = 100.0f * std::sqrt(minimum / S);
    return 0;
}

int wcc_correction_estimate(Survey& sv) {
    logtext(" ");
    logtext("Estimating capacitive coupling correction");
    for (MTDRecord& c : sv.hMTD) {
        if (!in_line(c.ZCmp)) continue;
        WccEstimate estimate;
        // The status is not needed here: a curve that cannot be estimated is logged or passed
        // over, and keeps its capacitance.
        wcc_lsq_hmtd(c, estimate);
    }
    return 0;
}

// Fits a line through the origin, so b stays 0. Both coordinates are multiplied by w, which makes
// each point count with the square of its weight.
int wcc_lsq_zperr_hmtd(const MTDRecord& c, PhaseErrorFit& fit) {
    fit = PhaseErrorFit{};
    const PhaseErrors e = wcc_phase_errors(c, true);
    float sxy = 0.0f, sxx = 0.0f, syy = 0.0f, sw = 0.0f;
    std::vector<float> x, y;
    for (std::size_t k = 0; k < e.f.size(); ++k) {
        const float w = weight_of(e.f[k]);
        x.push_back(w * e.f[k]);
        y.push_back(w * e.d[k]);
        sxy += x.back() * y.back();
        sxx += x.back() * x.back();
        syy += y.back() * y.back();
        sw += w;
    }
    // Also the test for an empty point list, since sxx is then still 0.
    if (!(sxx > 0.0f)) return 1;
    fit.a = sxy / sxx;
    float sr = 0.0f;
    for (std::size_t k = 0; k < x.size(); ++k) sr += (y[k] - fit.a * x[k]) * (y[k] - fit.a * x[k]);
    fit.signal = std::sqrt(syy / sw);
    fit.noise = std::sqrt(sr / sw);
    return 0;
}

int wcc_lsq_zperr_hmtd1(const MTDRecord& c, PhaseErrorFit& fit) {
    fit = PhaseErrorFit{};
    return fit_linear(c, false, fit);
}

int wcc_lsq_zperr_hmtd2(const MTDRecord& c, PhaseErrorFit& fit) {
    fit = PhaseErrorFit{};
    return fit_linear(c, true, fit);
}

int wcc_lsq_csv(const Survey& sv, const std::string& path) {
    std::ostringstream out;
    out << "Tx,Station,Rx.Cmp,CntRes,WireLength,WireCapacitance,ZPerrSlope0,Signal,Noise,NSR,VCmag,VCphz\n";
    for (const MTDRecord& c : sv.hMTD) {
        if (!in_line(c.ZCmp)) continue;
        PhaseErrorFit fit;
        const float R = c.Rx_CntRes, L = c.Rx_SetupLength;
        // The fit runs only when R and L are positive, and a signal of 0 is refused because the
        // noise ratio below divides by it.
        if (!(R > 0.0f) || !(L > 0.0f) || wcc_lsq_zperr_hmtd(c, fit) != 0 || !(fit.signal > 0.0f)) {
            logtext("Stn " + stn_text(c) + ": left out (no usable phase error, contact resistance or setup length)");
            continue;
        }
        const float C = fit.a / (CsvFrequency * coupling_time_constant(R, L, 1.0f));
        // Taken at 8192 Hz, the frequency used for C as well, so the last two columns hold for
        // that frequency only; the phase is converted to milliradians.
        const std::complex<float> v = zvcratio(CsvFrequency, R, L, C);
        out << r8(c.Tx_TrkStn, "(F14.3)") << ',' << r8(c.Rx_TrkStn, "(F14.3)") << ',' << str_trim(c.Rx_Cmp) << ','
            << r4(R, "(ES14.3E1)") << ',' << r4(L, "(F14.3)") << ',' << r4(C, "(F14.3)") << ',' << r4(fit.a, "(F14.3)")
            << ',' << r4(fit.signal, "(F14.3)") << ',' << r4(fit.noise, "(F14.3)") << ','
            << r4(100.0f * fit.noise / fit.signal, "(F14.3)") << ',' << r4(std::abs(v), "(ES14.4E1)") << ','
            << r4(1000.0f * std::atan2(v.imag(), v.real()), "(F14.3)") << '\n';
    }
    return save_csv(path, out.str());
}

int mtd_spline_csv(const Survey& sv, const std::string& path, float fmin, float fmax) {
    std::ostringstream out;
    out << "Tx,Station,Rx.Cmp,Frequency,CntRes,SetupLength,ZPobs,ZPspl,ZPerr,ZPcap\n";
    for (const MTDRecord& c : sv.hMTD) {
        if (c.ZCmp == Zxx || c.ZCmp == Zyy) continue;
        // The time constant does not depend on frequency, so one value serves every row of the
        // curve.
        const float T = coupling_time_constant(review_cnt_res(c), review_setup_length(c), review_wire_cap(c));
        for (int k = 0; k < c.nFreq && k < c.CS_nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            const float f = c.Freq[q];
            if (f < fmin || f > fmax) continue;
            const float obs = c.Z_phz[q], spl = c.CS_ZPhz[q];
            // A missing phase on either side gives a missing error rather than a difference with a
            // placeholder. The observed phase is used as stored, without the folding or half turns
            // of wcc_phase_errors.
            const float err = is_present(obs) && is_present(spl) ? spl - obs : MissingValue;
            out << r8(c.Tx_TrkStn, "(F14.3)") << ',' << r8(c.Rx_Stn, "(F14.3)") << ',' << str_trim(c.Rx_Cmp) << ','
                << r4(f, "(1P,G14.6)") << ',' << r4(c.Rx_CntRes, "(ES14.3E1)") << ',' << r4(c.Rx_SetupLength, "(F14.3)")
                << ',' << r4(obs, "(F14.3)") << ',' << r4(spl, "(F14.3)") << ',' << r4(err, "(F14.3)") << ','
                << r4(fvcphz(f, T), "(F14.3)") << '\n';
        }
    }
    return save_csv(path, out.str());
}

}  // namespace kestrel
