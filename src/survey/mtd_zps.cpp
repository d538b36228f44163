/*
 * Integrates a resistivity curve from the phase of a sounding curve and stores it with the
 * smoothed phase in the curve's PS_ block. The all-curves and single-curve commands share one
 * helper, which copies a curve into work arrays, flags points to skip and calls zp_smooth; PSDone
 * records that a run has finished. The frequency list is built separately and shares no state with
 * the smoothing.
 */
#include "survey/mtd_zps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/zp_smth.h"

namespace kestrel {

namespace {

// Work arrays of one curve.
struct ZpsWork {
    std::array<int, MaxFreq> skip{};
    std::array<float, MaxFreq> freq{}, res{}, phz{}, perr{};
    std::array<float, MaxFreq> res_out{}, phz_out{};
};

// Smoothing method of the curve's Z type in the all-curves command.
int zps_method(int zcmp) {
    switch (zcmp) {
        case Zxy:
        case Zyx:
        case Zvec:
        case Zdet: return 1;
        case Zxx:
        case Zyy:
        case Zxxr:
        case Zyyr: return 2;
        default: return 3;
    }
}

// Fills the curve's PS_ block from its points with the smoothing method.
void zps_curve(MTDRecord& rec, int method, int level, ZpsWork& w) {
    const int n = rec.nFreq;
    for (int k = 0; k < n; ++k) {
        // A point is flagged rather than removed, so k means the same frequency in the input, the
        // output and the PS_ block. Any one of the three tests is enough to skip it.
        w.skip[k] = rec.Z_mwgt[k] < SkipWeight || rec.SRes[k] < 1.0E-4f || rec.Z_phz[k] < -3141.6f ? 1 : 0;
        w.freq[k] = rec.Freq[k];
        w.res[k] = rec.SRes[k];
        w.phz[k] = zps_point_phase(rec, k);
        w.perr[k] = rec.Z_perr[k];
    }
    zp_smooth(method, level, n, w.skip, w.freq, w.res, w.phz, w.perr, w.res_out, w.phz_out);
    std::copy_n(w.res_out.begin(), n, rec.PS_ARes.begin());
    std::copy_n(w.phz_out.begin(), n, rec.PS_ZPhz.begin());
    rec.PS_nFreq = n;
}

}  // namespace

float zps_point_phase(const MTDRecord& rec, int k) {
    // CS_nFreq is tested before the spline is read, so CS_ZPhz is not indexed past its points. A
    // weight equal to SkipWeight takes the spline.
    if (rec.Z_pwgt[k] > SkipWeight || k >= rec.CS_nFreq) return rec.Z_phz[k];
    return rec.CS_ZPhz[k];
}

std::string zps_curve_label(const MTDRecord& rec) {
    return std::string(str_trim(fortran_format("(F12.3)", rec.Rx_Stn))) + " " + std::string(str_trim(rec.Rx_Cmp));
}

int zps_to_zmag(Survey& sv, int threads) {
    DPlusSettingsRecord& s = sv.DPlusSettings;
    s.PSDone = 0;
    if (sv.NMTD < 1) return 1;
    // Cleared for all curves first: those under three points are passed over below and would
    // otherwise keep an earlier block.
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].PS_nFreq = 0;
    logtext(" ");
    logtext("Integrated phase slope to apparent resistivity.");
    // One work set per worker, counted from the same arguments as the run below, so curves
    // smoothed at the same time share no arrays.
    std::vector<ZpsWork> work(parallel_workers(sv.NMTD, threads));
    parallel_in_order(
        sv.NMTD, threads,
        [&](int i, int worker) {
            MTDRecord& rec = sv.hMTD[i];
            if (rec.nFreq >= 3) zps_curve(rec, zps_method(rec.ZCmp), s.PhaseSmoothing, work[worker]);
        },
        [&](int i, std::span<const LogRecord> records) {
            if ((i + 1) % 10 == 0) logtext("Point " + std::to_string(i + 1) + "/" + std::to_string(sv.NMTD));
            log_replay(records);
        });
    logtext("|Z| data integrated from phase slope.");
    s.PSDone = 1;
    return 0;
}

int zps_to_zmag_imtd(Survey& sv, int curve) {
    if (curve < 0 || curve >= sv.NMTD) return 1;
    MTDRecord& rec = sv.hMTD[curve];
    logtext(" ");
    logtext("Updating stn " + zps_curve_label(rec) + " |Z| from phase(Z)");
    if (rec.nFreq < 3) return 0;
    ZpsWork w;
    // Zxx and Zyy get method 1 here, where zps_method gives 2. The range test depends on the order
    // of the component codes.
    zps_curve(rec, rec.ZCmp >= Zxx && rec.ZCmp <= Zdet ? 1 : 3, sv.DPlusSettings.PhaseSmoothing, w);
    logtext("|Z| from phase(Z) update is complete.");
    sv.DPlusSettings.PSDone = 1;
    return 0;
}

int MTD_FrqList(const Survey& sv, std::span<float> list, int& count) {
    std::fill(list.begin(), list.end(), 0.0f);
    count = 0;
    if (sv.NMTD < 1) return 1;
    logtext("Building list of data frequencies");
    const int capacity = static_cast<int>(list.size());
    const MTDRecord& first = sv.hMTD[0];
    count = std::min(first.nFreq, capacity);
    // The first curve goes in as it is, whatever its component and without the duplicate check.
    std::copy_n(first.Freq.begin(), count, list.begin());

    auto listed = [&](float f) {
        // The tolerance is 100 float steps at f. Near 1.0 a step is about 1.19E-7, giving 1.19E-5:
        // 1.00001 matches a listed 1.0, while 1.00002 is new.
        const float tolerance = 100.0f * (std::nextafter(f, std::numeric_limits<float>::infinity()) - f);
        return std::any_of(list.begin(), list.begin() + count, [&](float e) { return std::fabs(f - e) < tolerance; });
    };
    for (int i = 1; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        if (rec.ZCmp < Zxx || rec.ZCmp > Zyy) continue;
        for (int k = 0; k < rec.nFreq; ++k) {
            const float f = rec.Freq[k];
            if (f < 1.0E-6f || listed(f)) continue;
            if (count == capacity) {
                logerr({"MTD_FrqList.WARNING:",
                        "More than " + std::to_string(capacity) + " distinct frequencies found in data.",
                        "Some frequencies will be dropped from UBC output file."});
                std::sort(list.begin(), list.begin() + count);
                return 0;
            }
            list[count++] = f;
        }
    }
    // Only the filled part is sorted; including the unused entries would bring their zeros to the
    // front.
    std::sort(list.begin(), list.begin() + count);
    return 0;
}

}  // namespace kestrel
