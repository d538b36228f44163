/*
 * Reduces the curves to ranges, medians and roughness, and gathers these into the survey's
 * figures. The work has two stages: a worker turns one curve into a CurveSummary, writing to that
 * curve and its own scratch, and the gathering step then merges the summaries into DataStats and
 * DataFreq in curve order. Within a curve the roughness is computed first, because the statistics
 * read it. The static sync is separate from this and relies on the links from stations to curves
 * in the receiver table.
 */
#include "survey/mtd_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/list_util.h"
#include "foundation/log_file.h"
#include "foundation/parallel_in_order.h"
#include "foundation/phase.h"
#include "foundation/sort_util.h"

namespace kestrel {

namespace {

// "Present" for frequencies, resistivities and roughness.
constexpr float PositiveFloor = 1.0E-20f;

// Slot of a Z type in MedianZPhz: Zxy, Zyx, Zxx, Zyy; -1 for the others.
int median_slot(int ZCmp) {
    switch (ZCmp) {
        case Zxy: return 0;
        case Zyx: return 1;
        case Zxx: return 2;
        case Zyy: return 3;
        default: return -1;
    }
}

// The k-th smallest (k = (n + 1) / 2) of the first n values, or missing.
float median_of(std::vector<float>& a, int n) {
    if (n < 1) return MissingValue;
    int status = 0;
    // Zero-based rank of the lower median: n = 5 gives 2 and n = 4 gives 1, so an even count
    // yields the lower middle value, not a mean. The value is read back from a[k], so callers must
    // treat a as scratch.
    const int k = (n + 1) / 2 - 1;
    selectk_r4(k, n, a, status);
    return status == 0 ? a[k] : MissingValue;
}

// Starts inverted, so that the first ordinary value sets both ends and merging an empty range by
// min and max changes nothing. A NaN fails both comparisons and leaves the ends as they were.
struct Range {
    float lo = HugeValue;
    float hi = MissingTestR4;
    void widen(float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// Roughness at each of m points (x ascending): the larger of the local
// curvature and twice the smaller neighbouring slope.
void roughness(int m, const std::vector<double>& x, const std::vector<double>& y, std::vector<float>& r) {
    constexpr double Tiny = 1.0E-6;
    for (int i = 0; i < m; ++i) {
        const int iL = std::max(i - 1, 0);
        const int iR = std::min(i + 1, m - 1);
        // An end point has no neighbour on one side; the huge slope there makes the minimum below
        // pick the side that exists.
        const double sL = i >= 1 ? std::abs((y[i] - y[iL]) / (x[i] - x[iL])) : 1.0E9;
        const double sR = i < m - 1 ? std::abs((y[iR] - y[i]) / (x[iR] - x[i])) : 1.0E9;
        const double dL = x[i] - x[iL];
        const double dR = x[iR] - x[i];
        const double dLR = x[iR] - x[iL];
        double c = 0.0;
        // An end point has a zero spacing on its open side and comes here too, since the
        // unequal-spacing formula would divide by zero. The largest spacing then stands in for
        // both sides.
        if (std::abs(dL) < Tiny || std::abs(dR) < Tiny || std::abs(dLR) < Tiny) {
            const double h = std::max({std::abs(dR), std::abs(dL), std::abs(dLR) / 2.0});
            if (std::abs(h) >= Tiny) c = (y[iL] - 2.0 * y[i] + y[iR]) / (h * h);
        } else {
            c = 2.0 * (y[iL] / (dL * dLR) - y[i] / (dR * dL) + y[iR] / (dR * dLR));
        }
        // For x = 0, 1, 2 and y = 0, 1, 3 the middle point has curvature 1 and slopes 1 and 2, so
        // its roughness is max(1, 2 * 1) = 2.
        r[i] = static_cast<float>(std::max(std::abs(c), 2.0 * std::min(sL, sR)));
    }
}

// Scratch of the roughness of one curve.
struct RoughnessWork {
    std::vector<double> x = std::vector<double>(MaxFreq), y = std::vector<double>(MaxFreq);
    std::vector<float> r = std::vector<float>(MaxFreq);
    std::vector<int> at = std::vector<int>(MaxFreq);
};

// ARrgh of a curve of more than two usable points.
void curve_roughness(MTDRecord& curve, RoughnessWork& w) {
    const MTDRecord& c = curve;  // read without giving arrays storage
    if (c.nFreq <= 2 || c.ZCmp < 1) return;
    const bool tipper = c.ZCmp >= Tzx;
    int m = 0;
    for (int k = 0; k < c.nFreq; ++k) {
        // Values that do not compare (NaN) are taken.
        if (tipper ? c.Z_mag[k] < 0.0f : c.SRes[k] < 1.0E-6f) continue;
        // Skipped points are closed up in x and y, and w.at remembers the frequency index each
        // kept point came from. Resistivity enters as a logarithm, so a doubling is the same step
        // at any level; tipper magnitude stays linear.
        w.x[m] = std::log(static_cast<double>(c.Freq[k]));
        w.y[m] = tipper ? c.Z_mag[k] : std::log(static_cast<double>(c.SRes[k]));
        w.at[m++] = k;
    }
    // With fewer than three usable points ARrgh keeps its former contents, as do the skipped
    // frequencies of a curve that is computed.
    if (m <= 2) return;
    roughness(m, w.x, w.y, w.r);
    for (int i = 0; i < m; ++i) curve.ARrgh.set(w.at[i], w.r[i]);
}

// What one curve adds to the survey's statistics.
struct CurveSummary {
    Range res, phz, rgh, bmag, emag;
    float type_median = MissingValue;  // median phase of a Zxy, Zyx, Zxx or Zyy curve
    bool has_type_median = false;
};

// Scratch of the statistics of one curve.
struct StatsWork {
    RoughnessWork roughness;
    // The other buffers copy ares for their size, so ares has to stay declared first.
    std::vector<float> ares = std::vector<float>(MaxFreq), phase = ares, rough = ares, type_phase = ares;
};

// The roughness, ZPfld and CurveStats of one curve, and its summary.
CurveSummary curve_stats(MTDRecord& curve, StatsWork& w) {
    // Must precede the loop, which reads ARrgh for the range and median of the roughness.
    curve_roughness(curve, w.roughness);
    const MTDRecord& c = curve;  // read without giving arrays storage
    CurveSummary sum;
    const int n = c.nFreq;
    const int slot = median_slot(c.ZCmp);
    int ntype = 0;
    for (int k = 0; k < n; ++k) {
        w.ares[k] = c.ARes_mag[k];
        if (c.ARes_mag[k] > PositiveFloor) sum.res.widen(c.ARes_mag[k]);
        if (c.SRes[k] > PositiveFloor) sum.res.widen(c.SRes[k]);
        if (c.Z_phz[k] > MissingTestR4) {
            float p = c.Z_phz[k];
            // A phase of 3000 becomes -3283.1855, while 2000 stays. The type median takes this
            // value before folding; ZPfld, the phase range and the curve's phase median take the
            // folded one.
            if (p > 2356.19f) p -= 6283.1855f;
            if (slot >= 0) w.type_phase[ntype++] = p;
            zphz_fold(p);
            curve.ZPfld.set(k, p);
            w.phase[k] = p;
            sum.phz.widen(p);
            w.rough[k] = c.ARrgh[k];
            if (c.ARrgh[k] > PositiveFloor) sum.rgh.widen(c.ARrgh[k]);
        } else {
            w.phase[k] = MissingValue;
            w.rough[k] = MissingValue;
        }
        if (c.E_mag[k] > 0.0f) sum.emag.widen(c.E_mag[k]);
        if (c.B_mag[k] > 0.0f) sum.bmag.widen(c.B_mag[k]);
    }
    // These three medians rank all n frequencies, with missing entries among them, whereas the
    // type median ranks just the phases present. A curve without frequencies gets missing medians.
    const float ares_median = median_of(w.ares, n);
    const float phase_median = median_of(w.phase, n);
    const float rough_median = median_of(w.rough, n);
    if (slot >= 0 && ntype > 0) {
        sum.type_median = median_of(w.type_phase, ntype);
        sum.has_type_median = true;
    }
    curve.CurveStats = {sum.bmag.lo,  sum.bmag.hi, sum.res.lo, ares_median,  sum.res.hi, sum.phz.lo,
                        phase_median, sum.phz.hi,  sum.rgh.lo, rough_median, sum.rgh.hi};
    return sum;
}

}  // namespace

int mtd_data_roughness(Survey& sv) {
    if (sv.NMTD < 1) return 1;
    RoughnessWork w;
    for (int j = 0; j < sv.NMTD; ++j) curve_roughness(sv.hMTD[j], w);
    return 0;
}

int mtd_data_stats(Survey& sv, int threads) {
    DataStatsRecord& ds = sv.DataStats;
    // The extremes start inverted like an empty Range and keep these values when there are no
    // curves.
    ds.StnMin = HugeValueR8;
    ds.StnMax = MissingTestR8;
    ds.FreqMin = ds.AResMin = ds.ZPhzMin = ds.EMagMin = ds.BMagMin = HugeValue;
    ds.FreqMax = ds.AResMax = ds.ZPhzMax = ds.EMagMax = ds.BMagMax = MissingTestR4;
    ds.MedianZPhz.fill(MissingValue);
    sv.nDataFreq = 0;
    if (sv.NMTD < 1) return 1;
    // Scratch is per worker and summaries are per curve, so curves computed at the same time do
    // not share a buffer.
    std::vector<StatsWork> work(parallel_workers(sv.NMTD, threads));
    std::vector<CurveSummary> sums(sv.NMTD);
    std::array<std::vector<float>, 4> curve_medians;
    // The survey's figures gather the curves' in the curves' order.
    parallel_in_order(
        sv.NMTD, threads, [&](int j, int worker) { sums[j] = curve_stats(sv.hMTD[j], work[worker]); },
        [&](int j, std::span<const LogRecord> records) {
            log_replay(records);
            const MTDRecord& c = sv.hMTD[j];
            const CurveSummary& sum = sums[j];
            ds.StnMin = std::min(ds.StnMin, c.Rx_Stn);
            ds.StnMax = std::max(ds.StnMax, c.Rx_Stn);
            const int n = c.nFreq;
            if (n >= 1) {
                // Reads the extremes from the two ends of the curve, which counts on its
                // frequencies being in ascending order.
                if (c.Freq[0] > PositiveFloor) ds.FreqMin = std::min(ds.FreqMin, c.Freq[0]);
                if (c.Freq[n - 1] > PositiveFloor) ds.FreqMax = std::max(ds.FreqMax, c.Freq[n - 1]);
            }
            // Most curves share their frequencies: one already in the list
            // (equal bit for bit, found walking up the list) needs no insert.
            int at = 0;
            for (int k = 0; k < n; ++k) {
                const float f = c.Freq[k];
                while (at < sv.nDataFreq && sv.DataFreq[at] < f) ++at;
                if (at < sv.nDataFreq && sv.DataFreq[at] == f) continue;
                int status = 0;
                list_insert_r4(f, sv.nDataFreq, sv.DataFreq, status);
                // The insert changes the list, so the walk for the next frequency starts again
                // from the bottom.
                at = 0;
            }
            if (sum.has_type_median) curve_medians[median_slot(c.ZCmp)].push_back(sum.type_median);
            ds.EMagMin = std::min(ds.EMagMin, sum.emag.lo);
            ds.EMagMax = std::max(ds.EMagMax, sum.emag.hi);
            ds.BMagMin = std::min(ds.BMagMin, sum.bmag.lo);
            ds.BMagMax = std::max(ds.BMagMax, sum.bmag.hi);
            ds.AResMin = std::min(ds.AResMin, sum.res.lo);
            ds.AResMax = std::max(ds.AResMax, sum.res.hi);
            ds.ZPhzMin = std::min(ds.ZPhzMin, sum.phz.lo);
            ds.ZPhzMax = std::max(ds.ZPhzMax, sum.phz.hi);
        });
    // A median of curve medians: a curve counts once however many frequencies it has. Medians 700,
    // 750 and 900 give 750, and a type without curves gets the missing value.
    for (int t = 0; t < 4; ++t)
        ds.MedianZPhz[t] = median_of(curve_medians[t], static_cast<int>(curve_medians[t].size()));
    return 0;
}

int mtd_sync_sres(Survey& sv) {
    if (sv.NMTD < 1) return 1;
    if (sv.NMTD < 2) return 0;
    logtext("Synchronizing Zxx<=Zxy and Zyy<=Zyx static-correction offsets.");
    constexpr float Floor = 1.0E-6f;
    for (int j = 0; j < sv.NMTD; ++j) {
        const MTDRecord& c = sv.hMTD[j];
        if (c.ZCmp != Zxy && c.ZCmp != Zyx && c.ZCmp != Zvec && c.ZCmp != Zdet) continue;
        if (c.iCSRx < 0 || c.iCSRx >= sv.NCSRx) continue;
        // The shift is one factor for the whole curve, taken at the first frequency where both
        // resistivities are usable. SRes 50 over ARes_mag 100 gives 0.5, which turns a diagonal
        // value of 20 into 10. Without such a frequency the factor stays 1.
        float factor = 1.0f;
        for (int k = 0; k < c.nFreq; ++k) {
            if (c.SRes[k] > Floor && c.ARes_mag[k] > Floor) {
                factor = c.SRes[k] / c.ARes_mag[k];
                break;
            }
        }
        int target = -1;
        // iMTD is indexed by type minus one and holds curve numbers, so the station table must
        // have been rebuilt since curves were last added, removed or reordered.
        if (c.ZCmp == Zxy) target = sv.hCSRx[c.iCSRx].iMTD[Zxx - 1];
        if (c.ZCmp == Zyx) target = sv.hCSRx[c.iCSRx].iMTD[Zyy - 1];
        if (target < 0 || target >= sv.NMTD) continue;
        MTDRecord& t = sv.hMTD[target];
        for (int k = 0; k < t.nFreq; ++k) t.SRes[k] = t.ARes_mag[k] >= 0.0f ? t.ARes_mag[k] * factor : MissingValue;
    }
    return 0;
}

}  // namespace kestrel
