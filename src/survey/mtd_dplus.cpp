#include "survey/mtd_dplus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log_capture.h"
#include "foundation/log_file.h"
#include "foundation/parallel_in_order.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "foundation/sort_util.h"
#include "kit/kit.h"
#include "numerics/pn_intrp.h"
#include "numerics/rp_math.h"
#include "numerics/zc_intrp.h"
#include "survey/mtd_zps.h"

namespace kestrel {

namespace {

// Half a turn, mrad. The fit folds every phase into -pi/4 .. 3 pi/4 and its
// model phase lies in the first quadrant: a curve whose data lie mostly
// outside that window gets its model phase half a turn back.
constexpr float QuadrantOffset = -3141.593f;

// Work storage of one pass, reused from curve to curve.
struct DPlusWork {
    DPlusWorkspace ws;
    int n = 0;  // usable points gathered
    std::array<float, MaxFreq> f{}, rho{}, rhoErr{}, phi{}, phiErr{}, coh{};
    std::array<float, MaxFreq> rhoOut{}, phiOut{}, rhoErrOut{}, phiErrOut{};
    std::vector<DPlusColumn> fDP = std::vector<DPlusColumn>(DPlusMaxLayers);
    std::vector<float> pcov = std::vector<float>(DPlusCovLength);
};

using Resampler = int (*)(int, std::span<const float>, std::span<const float>, std::span<const float>,
                          std::span<const float>, int, std::span<const float>, std::span<float>, std::span<float>,
                          std::span<float>);

bool is_primary(int zcmp) {
    return zcmp == Zxy || zcmp == Zyx || zcmp == Zvec || zcmp == Zdet || zcmp == Zxyr || zcmp == Zyxr;
}

// The resampler of a curve that no D+ model is fitted to.
Resampler resampler(const DPlusSettingsRecord& s, bool primary) {
    const int choice = primary ? s.DPlusMethod - 1 : s.DPlusDiagMethod;
    if (choice == 2) return zc_spline;
    if (choice == 3) return zc_rspline;
    return zc_linear;
}

bool is_tipper(int zcmp) { return zcmp == Tzx || zcmp == Tzy; }

// A tipper's resistivity column is 0.2 |T|^2 / f, no resistivity: its points
// are resampled as |T|^2, present wherever |T| is, and are never taken from
// |Z| from phase, which has no meaning for a tipper.
float tipper_square(float freq, float sres) { return CagniardFactor * freq * sres; }

// Gathers the usable points of a curve with their errors.
void gather_points(const DPlusSettingsRecord& s, const MTDRecord& rec, DPlusWork& w) {
    w.n = 0;
    const bool tipper = is_tipper(rec.ZCmp);
    for (int k = 0; k < rec.nFreq; ++k) {
        const bool m_skipped = rec.Z_mwgt[k] < SkipWeight;
        const bool p_skipped = rec.Z_pwgt[k] < SkipWeight;
        const bool absent = tipper ? !(rec.SRes[k] > 0.0f) : rec.SRes[k] < 1.0E-4f;
        if ((m_skipped && p_skipped) || absent || rec.Z_phz[k] < -3141.6f) continue;
        // A curve too short for a |Z|-from-phase block keeps its observed values.
        const bool from_phase = s.FitZFromPhase != 0 && !tipper && k < rec.PS_nFreq;
        const float observed = tipper ? tipper_square(rec.Freq[k], rec.SRes[k]) : rec.SRes[k];
        const float rho = from_phase ? rec.PS_ARes[k] : observed;
        const float phi = from_phase ? rec.PS_ZPhz[k] : zps_point_phase(rec, k);
        float e_r = std::max(rec.ARes_pcterr[k], s.DPlusAResFloor);
        float e_p = std::max(rec.Z_perr[k], s.DPlusPhaseFloor);
        if (m_skipped) e_r *= 100.0f;
        if (p_skipped) e_p *= 100.0f;
        const int i = w.n++;
        w.f[i] = rec.Freq[k];
        w.rho[i] = rho;
        w.rhoErr[i] = 0.01f * e_r * rho;
        w.phi[i] = phi;
        w.phiErr[i] = e_p;
        w.coh[i] = rec.Coher[k];
    }
}

// The output frequencies that the gathered points support: those within
// 0.001 octave of their range, so that no value is extrapolated past them.
std::span<const float> supported(std::span<const float> out, const DPlusWork& w) {
    const auto [lo, hi] = std::minmax_element(w.f.begin(), w.f.begin() + w.n);
    const float low = *lo * std::exp2(-0.001f), high = *hi * std::exp2(0.001f);
    const auto first = std::find_if(out.begin(), out.end(), [&](float f) { return f >= low; });
    const auto last = std::find_if(first, out.end(), [&](float f) { return f > high; });
    return {first, last};
}

// The offset that puts the model phase into the quadrant of the points.
float quadrant_offset(std::span<const float> phi) {
    const auto folded = std::count_if(phi.begin(), phi.end(), [](float p) { return izphz_quadrant(p) != 1; });
    return 2 * folded > static_cast<std::ptrdiff_t>(phi.size()) ? QuadrantOffset : 0.0f;
}

// D+ model fitted to the points, evaluated at the output frequencies.
bool fit_model(const DPlusSettingsRecord& s, std::span<const float> out, MTDRecord& rec, DPlusWork& w, int& status) {
    const int n = w.n;
    const int nout = static_cast<int>(out.size());
    int nLayers = 0;
    float sign = 0.0f, misfit = 0.0f;
    rplus_inv(w.ws, s.DPlusMethod, n, std::span(w.f).first(n), std::span(w.rho).first(n), std::span(w.rhoErr).first(n),
              std::span(w.phi).first(n), std::span(w.phiErr).first(n), nLayers, w.fDP, sign, w.pcov, misfit, status);
    if (status != 0 || nLayers < 1) return false;
    rplus_fwd(nLayers, w.fDP, sign, w.pcov, nout, out, w.rhoOut, w.phiOut, w.rhoErrOut, w.phiErrOut, status);
    const float offset = quadrant_offset(std::span(w.phi).first(n));
    rec.set_dp_nfreq(nout);
    for (int j = 0; j < nout; ++j) {
        rec.DP_Freq[j] = out[j];
        rec.DP_ARes[j] = w.rhoOut[j];
        rec.DP_ZPhz[j] = w.phiOut[j] + offset;
        rec.DP_ARes_pcterr[j] =
            is_present(w.rhoErrOut[j]) && w.rhoOut[j] > 0.0f ? 100.0f * w.rhoErrOut[j] / w.rhoOut[j] : MissingValue;
        rec.DP_Zperr[j] = w.phiErrOut[j];
    }
    return true;
}

// Resampling of the points at the output frequencies; false when the
// resampler failed.
bool resample(const DPlusSettingsRecord& s, std::span<const float> out, MTDRecord& rec, bool primary, DPlusWork& w,
              int& status) {
    const int n = w.n;
    const int nout = static_cast<int>(out.size());
    status = resampler(s, primary)(n, std::span(w.f).first(n), std::span(w.rho).first(n), std::span(w.phi).first(n),
                                   std::span(w.phiErr).first(n), nout, out, w.rhoOut, w.phiOut, w.phiErrOut);
    if (status != 0) return false;
    const bool tipper = is_tipper(rec.ZCmp);
    rec.set_dp_nfreq(nout);
    for (int j = 0; j < nout; ++j) {
        rec.DP_Freq[j] = out[j];
        rec.DP_ARes[j] = tipper ? w.rhoOut[j] / (CagniardFactor * out[j]) : w.rhoOut[j];
        rec.DP_ZPhz[j] = w.phiOut[j];
        rec.DP_Zperr[j] = w.phiErrOut[j];
        rec.DP_ARes_pcterr[j] = is_present(w.phiErrOut[j]) ? w.phiErrOut[j] / 10.0f : MissingValue;
    }
    return true;
}

// What the interpolation of one curve came to.
struct CurveFit {
    bool interpolated = false;  // the curve got a DP_ block
    bool solved = false;        // a solver ran; status is its status
    int status = 0;
};

void log_left_out(const MTDRecord& rec, const std::string& why) {
    logtext("Stn " + zps_curve_label(rec) + ": " + why + ", curve not interpolated.");
}

// Interpolates one curve onto the output frequencies its points support; a
// curve left out says why in the log.
CurveFit dplus_curve(const DPlusSettingsRecord& s, std::span<const float> all_out, MTDRecord& rec, DPlusWork& w) {
    CurveFit fit;
    rec.DP_nFreq = 0;
    if (all_out.empty()) return fit;
    gather_points(s, rec, w);
    if (w.n < 2) {
        log_left_out(rec, w.n == 1 ? "one usable point" : "no usable point");
        return fit;
    }
    const std::span<const float> out = supported(all_out, w);
    if (out.empty()) {
        log_left_out(rec, "no output frequency within its usable points");
        return fit;
    }
    fit.solved = true;
    const bool primary = is_primary(rec.ZCmp);
    if (primary && s.DPlusMethod <= 2) {
        if (!fit_model(s, out, rec, w, fit.status)) {
            log_left_out(rec, "no D+ model fits its points");
            return fit;
        }
    } else if (!resample(s, out, rec, primary, w, fit.status)) {
        log_left_out(rec, "resampling failed (status " + std::to_string(fit.status) + ")");
        return fit;
    }
    const float no_slope[2] = {NoEndSlopeR4, NoEndSlopeR4};
    for (int j = 0; j < rec.DP_nFreq; ++j)
        P1Intrp_R4(w.n, std::span(w.f).first(w.n), std::span(w.coh).first(w.n), no_slope, out[j], rec.DP_Coher[j]);
    fit.interpolated = true;
    return fit;
}

// One curve's update on its own D+ frequencies: what is logged before its fit
// (gathered on the calling thread so that it keeps its place) and the fit.
struct CurveUpdate {
    int curve = 0;
    std::vector<float> freq;
    std::vector<LogRecord> opening;
    CurveFit fit;
};

// The updates of the curves, their fits side by side. Returns the status of
// the last curve's update (0 when there is none).
int update_curves(Survey& sv, std::span<const int> curves, int threads) {
    DPlusSettingsRecord& s = sv.DPlusSettings;
    std::vector<CurveUpdate> updates(curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
        CurveUpdate& u = updates[k];
        u.curve = curves[k];
        const MTDRecord& rec = sv.hMTD[u.curve];
        u.freq.assign(rec.DP_Freq.begin(), rec.DP_Freq.begin() + std::max(rec.DP_nFreq, 0));
        if (u.freq.empty()) continue;
        const LogCapture capture(u.opening);
        if (s.FitZFromPhase != 0) zps_to_zmag_imtd(sv, u.curve);
        logtext(" ");
        logtext("Updating stn " + zps_curve_label(rec) + " Parker D+ models.");
    }
    const DPlusSettingsRecord settings = s;
    const int count = static_cast<int>(updates.size());
    std::vector<DPlusWork> work(parallel_workers(count, threads));
    int status = 0;
    parallel_in_order(
        count, threads,
        [&](int k, int worker) {
            CurveUpdate& u = updates[k];
            if (!u.freq.empty()) u.fit = dplus_curve(settings, u.freq, sv.hMTD[u.curve], work[worker]);
        },
        [&](int k, std::span<const LogRecord> records) {
            const CurveUpdate& u = updates[k];
            status = 1;
            if (u.freq.empty()) return;
            s.nDPlusFreq = static_cast<int>(u.freq.size());
            std::copy(u.freq.begin(), u.freq.end(), s.DPlusFreq.begin());
            log_replay(u.opening);
            log_replay(records);
            if (!u.fit.interpolated) return;
            s.DPlusDone = 1;
            logtext("D+ curve has been updated");
            status = u.fit.status;
        });
    return status;
}

// The output list of the settings.
void build_frequency_list(const Survey& sv, DPlusSettingsRecord& s) {
    mtd_dplus_count(s, sv.nDataFreq);
    if (s.DPlusSpacing == 2) {
        std::copy_n(sv.DataFreq.begin(), s.nDPlusFreq, s.DPlusFreq.begin());
        return;
    }
    const float step = std::pow(2.0f, s.DPlusIncrement);
    for (int j = 0; j < s.nDPlusFreq; ++j) s.DPlusFreq[j] = j == 0 ? s.DPlusFreqMin : s.DPlusFreq[j - 1] * step;
}

}  // namespace

int mtd_dplus_initalize(Survey& sv) {
    DPlusSettingsRecord& s = sv.DPlusSettings;
    s.DPlusDone = 0;
    s.nDPlusFreq = 0;
    std::vector<float> lowest, highest;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        if (rec.nFreq < 1 || !(rec.Freq[0] > 0.0f) || !(rec.Freq[rec.nFreq - 1] > 0.0f)) continue;
        lowest.push_back(rec.Freq[0]);
        highest.push_back(rec.Freq[rec.nFreq - 1]);
    }
    const int n = static_cast<int>(lowest.size());
    if (n < 1) return 1;
    const int k = (n + 1) / 2 - 1;
    int status = 0;
    selectk_r4(k, n, lowest, status);
    selectk_r4(k, n, highest, status);
    s.DPlusFreqMin = static_cast<float>(std::exp2(std::ceil(std::log2(double(lowest[k])) - 0.001)));
    s.DPlusFreqMax = static_cast<float>(std::exp2(std::floor(std::log2(double(highest[k])) + 0.001)));
    return 0;
}

void mtd_dplus_count(DPlusSettingsRecord& s, int nDataFreq) {
    if (s.DPlusFreqMin > s.DPlusFreqMax) std::swap(s.DPlusFreqMin, s.DPlusFreqMax);
    const double octaves = std::log2(double(s.DPlusFreqMax) / double(s.DPlusFreqMin));
    double n = std::round(octaves / s.DPlusIncrement) + 1.0;
    while (n > MaxFreq) {
        s.DPlusIncrement *= 2.0f;
        n = std::round(octaves / s.DPlusIncrement) + 1.0;
    }
    s.nDPlusFreq = s.DPlusSpacing == 2 ? nDataFreq : static_cast<int>(n);
}

int mtd_dplus(Survey& sv, int& DataChanged) {
    if (sv.NMTD < 1) return 1;
    const int status = MTD_DPlus_Dialog(sv);
    if (status != 0) return status;
    return mtd_dplus_apply(sv, DataChanged);
}

int mtd_dplus_apply(Survey& sv, int& DataChanged, int threads) {
    const kit::BusyCursor busy;
    DPlusSettingsRecord& s = sv.DPlusSettings;
    build_frequency_list(sv, s);
    if (s.FitZFromPhase != 0) zps_to_zmag(sv, threads);
    logtext(" ");
    logtext("Interpolating Zxy & Zyx sounding curves to equal-interval frequencies with Parker D+ models.");
    logtext("Point 1/" + std::to_string(sv.NMTD));
    const DPlusSettingsRecord settings = s;
    const std::span<const float> out = std::span(settings.DPlusFreq).first(std::max(settings.nDPlusFreq, 0));
    std::vector<DPlusWork> work(parallel_workers(sv.NMTD, threads));
    std::vector<CurveFit> fits(sv.NMTD);
    parallel_in_order(
        sv.NMTD, threads, [&](int i, int worker) { fits[i] = dplus_curve(settings, out, sv.hMTD[i], work[worker]); },
        [&](int i, std::span<const LogRecord> records) {
            if ((i + 1) % 10 == 0) logtext("Point " + std::to_string(i + 1) + "/" + std::to_string(sv.NMTD));
            log_replay(records);
        });
    int status = 0;
    int interpolated = 0;
    for (const CurveFit& fit : fits) {
        if (fit.interpolated) ++interpolated;
        if (fit.solved) status = fit.status;
    }
    s.DPlusDone = interpolated > 0 ? 1 : 0;
    if (interpolated > 0) DataChanged = 1;
    logtext("Data interpolated to equal-interval frequencies on " + std::to_string(interpolated) + " sounding curves.");
    return status;
}

int mtd_dplus_imtd(Survey& sv, int curve) {
    if (curve < 0 || curve >= sv.NMTD) return 1;
    return update_curves(sv, std::array{curve}, 1);
}

int mtd_dplus_icsrx(Survey& sv, int station, int threads) {
    if (station < 0 || station >= sv.NCSRx) return 1;
    // A curve belongs to one component slot of one station, so no curve comes twice.
    std::vector<int> curves;
    for (const int j : sv.hCSRx[station].iMTD)
        if (j >= 0 && j < sv.NMTD) curves.push_back(j);
    return update_curves(sv, curves, threads);
}

}  // namespace kestrel
