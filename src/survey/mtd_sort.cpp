/*
 * Puts the curves into a fixed order and merges those that repeat each other. mtd_average drives
 * the whole path: it sorts, finds runs of equal station, transmitter and Z type, merges each run
 * by weighted means, closes the gaps in the table, then rebuilds the station lists and the
 * statistics. mtd_average_freq uses the same merge on single curves that repeat a frequency.
 * Sorting points and merging runs are spread over threads, with one AverageWork for each worker
 * and the log records replayed afterwards.
 */
#include "survey/mtd_sort.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/sort_util.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel {

namespace {

// An absent error counts as this in the weighted mean of a merged point.
constexpr float AbsentError = 999.0f;

bool is_identity(const std::vector<int>& idx, int n) {
    for (int i = 0; i < n; ++i)
        if (idx[i] != i) return false;
    return true;
}

// Grows the work storage to hold n points, with room to spare.
void reserve_work(AverageWork& w, int n) {
    if (static_cast<int>(w.fFreq.size()) >= n) return;
    const std::size_t size = static_cast<std::size_t>(n) + 64;
    w.fFreq.resize(size);
    w.fTxAmp.resize(size);
    w.fZMwgt.resize(size);
    w.fZPwgt.resize(size);
    w.sTrkTime.resize(size);
    w.iTrkBlk.resize(size);
    w.iTrkBlk2.resize(size);
    w.fTrkChn.resize(size);
    w.fDobs.resize(size);
    w.fDerr.resize(size);
    w.DerrPresent.resize(size);
    w.JSort.resize(size);
    // One entry more than the points, for the end mark behind the last group: 100 points give 164
    // entries in the other arrays and 165 here.
    w.GroupStart.resize(size + 1);
}

using W = AverageWork;

// A NaN fails the callers' comparisons and so becomes MissingValue as well.
float if_above(float v, bool test) { return test ? v : MissingValue; }

void gather_point(AverageWork& w, int p, const MTDRecord& c, int k) {
    w.fFreq[p] = c.Freq[k];
    w.fTxAmp[p] = c.Tx_Amp[k];
    // The floor keeps the sum of weights above 0. A group whose points all have weight 0 then gets
    // their plain mean instead of no value.
    w.fZMwgt[p] = std::max(c.Z_mwgt[k], 1.0E-6f);
    w.fZPwgt[p] = std::max(c.Z_pwgt[k], 1.0E-6f);
    w.sTrkTime[p] = c.Trk_Time[k];
    w.iTrkBlk[p] = c.Trk_Blk[k];
    w.iTrkBlk2[p] = c.Trk_Blk2[k];
    w.fTrkChn[p] = c.Trk_Chn[k];
    auto& v = w.fDobs[p];
    v[W::EMag] = if_above(c.E_mag[k], c.E_mag[k] > 0.0f);
    v[W::EPhz] = if_above(c.E_phz[k], c.E_phz[k] > MissingValue);
    v[W::EWgt] = if_above(c.E_wgt[k], c.E_wgt[k] >= 0.0f);
    v[W::BMag] = if_above(c.B_mag[k], c.B_mag[k] > 0.0f);
    v[W::BPhz] = if_above(c.B_phz[k], c.B_phz[k] > MissingValue);
    v[W::BWgt] = if_above(c.B_wgt[k], c.B_wgt[k] >= 0.0f);
    v[W::ZMag] = if_above(c.Z_mag[k], c.Z_mag[k] > 0.0f);
    v[W::ZPhz] = if_above(c.Z_phz[k], c.Z_phz[k] > MissingValue);
    // Resistivities are averaged as square roots and squared again afterwards: 100 and 400 with
    // equal weights give (10 + 20) / 2 = 15 and so 225, not 250.
    v[W::AResRoot] = c.ARes_mag[k] > 0.0f ? std::sqrt(c.ARes_mag[k]) : MissingValue;
    v[W::SResRoot] = c.SRes[k] > 0.0f ? std::sqrt(c.SRes[k]) : MissingValue;
    v[W::ESP] = if_above(c.E_SP[k], c.E_SP[k] > MissingValue);
    v[W::ARrgh] = if_above(c.ARrgh[k], c.ARrgh[k] > MissingValue);
    v[W::Coher] = if_above(c.Coher[k], c.Coher[k] > MissingValue);
    const float errors[AverageWork::NDerr] = {c.E_pcterr[k], c.E_perr[k], c.B_pcterr[k],   c.B_perr[k],
                                              c.Z_pcterr[k], c.Z_perr[k], c.ARes_pcterr[k]};
    w.DerrPresent[p] = 0;
    for (int e = 0; e < AverageWork::NDerr; ++e) {
        // A negative error counts as absent. Bit e of DerrPresent records which errors were really
        // there, because the 999 put in their place can no longer be told from a given one.
        const bool present = errors[e] >= 0.0f;
        w.fDerr[p][e] = present ? errors[e] : AbsentError;
        if (present) w.DerrPresent[p] |= 1u << e;
    }
}

// A root that is not above 0 passes through unsquared, so a missing mark does not turn into a
// large resistivity.
float square_if_present(float root) { return root > 0.0f ? root * root : root; }

// A frequency within 100 spacings of the first of a group belongs to it.
bool in_group(float group_freq, float f) { return !(std::abs(f - group_freq) > 100.0f * float_spacing(group_freq)); }

// Whether the points of the curve, sorted by frequency, repeat a frequency.
bool repeats_frequency(const MTDRecord& c) {
    // Comparing neighbours is enough because the points are sorted; a curve of 0 or 1 points
    // repeats nothing.
    for (int k = 1; k < c.nFreq; ++k)
        if (in_group(c.Freq[k - 1], c.Freq[k])) return true;
    return false;
}

}  // namespace

// The table is indexed by ZCmp - 1, so code 1 sorts fifth and code 2 first. Codes below 1 sort
// ahead of all of these and codes above 8 behind them, each by its own value.
double mtd_ztype_order(int ZCmp) {
    static constexpr double order[8] = {5, 1, 2, 6, 3, 4, 7, 8};
    return ZCmp >= 1 && ZCmp <= 8 ? order[ZCmp - 1] : static_cast<double>(ZCmp);
}

int mtd_sort_hmtd(Survey& sv, int threads) {
    const int n = sv.NMTD;
    if (n < 1) return 1;
    if (n == 1) return 0;
    logtext(" ");
    logtext("Sorting data from low to high by (ZCmp,TxStn,RxStn,Freq).");

    constexpr int nkey = 4;
    std::vector<double> keys(static_cast<std::size_t>(nkey) * n);
    for (int j = 0; j < n; ++j) {
        const MTDRecord& c = sv.hMTD[j];
        keys[nkey * j + 0] = mtd_ztype_order(c.ZCmp);
        keys[nkey * j + 1] = c.Tx_TrkStn;
        keys[nkey * j + 2] = c.Rx_Stn;
        // The table position as last key keeps curves that tie on the other three in their former
        // order, which also settles which curve of a run is merged into.
        keys[nkey * j + 3] = j;
    }
    std::vector<int> perm(n);
    sort_mkey_r8(nkey, n, keys, perm);

    if (!is_identity(perm, n)) {
        // Swap records into place: at[i] is the original curve now at i,
        // pos[c] the position of original curve c.
        std::vector<int> at(n);
        std::iota(at.begin(), at.end(), 0);
        std::vector<int> pos = at;
        // With perm = {2, 0, 1} and curves A, B, C, step 0 swaps places 0 and 2 to C, B, A; step 1
        // wants A, finds it through pos at place 2 and swaps to C, A, B. The last place then holds
        // the right curve without a step of its own.
        for (int i = 0; i + 1 < n; ++i) {
            const int p = pos[perm[i]];
            if (p == i) continue;
            std::swap(sv.hMTD[i], sv.hMTD[p]);
            const int moved = at[i];
            at[p] = moved;
            pos[moved] = p;
            at[i] = perm[i];
            pos[perm[i]] = i;
        }
    }
    // Each task touches only curve j, so the curves can be sorted at the same time. This follows
    // the swaps, after which no record changes its place.
    parallel_in_order(
        n, threads, [&](int j, int) { mtd_sort_freq(sv.hMTD[j]); },
        [](int, std::span<const LogRecord> records) { log_replay(records); });
    return 0;
}

void mtd_sort_freq(MTDRecord& rec) {
    const int n = rec.nFreq;
    if (n <= 1) return;
    std::vector<int> idx(n);
    heapsort_r4(n, rec.Freq, idx);
    if (is_identity(idx, n)) return;
    rec.reorder_points(n, idx);
}

// All points are copied into w before anything is written, because the first curve is both a
// source and the destination. Its header is kept for the result, and the other curves are left as
// they are. One w may serve many calls in turn but not two at once.
void mtd_average_hmtd(Survey& sv, std::span<const int> curves, AverageWork& w) {
    if (curves.empty()) return;
    int total = 0;
    for (int j : curves) total += sv.hMTD[j].nFreq;
    reserve_work(w, total);
    int p = 0;
    for (int j : curves) {
        const MTDRecord& c = sv.hMTD[j];
        for (int k = 0; k < c.nFreq; ++k) gather_point(w, p++, c, k);
    }
    if (total > 0) heapsort_r4(total, w.fFreq, w.JSort);

    // Groups of points within 100 spacings of the group's first frequency.
    int ngroup = 0;
    // The missing mark stands for no group yet, so the first point opens one.
    float group_freq = MissingTestR4;
    for (int s = 0; s < total; ++s) {
        const float f = w.fFreq[w.JSort[s]];
        // The comparison is with the first frequency of the group, not the previous point, so a
        // chain of slowly rising values cannot stretch a group. Near 1000 Hz floats lie about
        // 6.1E-5 apart, so a group spans at most about 0.0061 Hz.
        if (!in_group(group_freq, f)) {
            w.GroupStart[ngroup++] = s;
            group_freq = f;
        }
    }
    // This end mark lets the last group use GroupStart[g + 1] like the others.
    w.GroupStart[ngroup] = total;

    MTDRecord& out = sv.hMTD[curves.front()];
    // The groups run from low to high frequency, so when there are more than MaxFreq it is the
    // highest ones that are left out.
    const int nout = std::min(ngroup, MaxFreq);
    out.set_nfreq(nout);
    for (int g = 0; g < nout; ++g) {
        const int first = w.JSort[w.GroupStart[g]];
        // Both weights and the transmitter amplitude become the largest of the group. Frequency,
        // time, block and channel values come from its first point, and the rest are means
        // weighted by fZMwgt.
        float zm = w.fZMwgt[first], zp = w.fZPwgt[first], amp = w.fTxAmp[first];
        std::array<double, AverageWork::NDobs> vsum{}, vwgt{};
        std::array<double, AverageWork::NDerr> esum{}, ewgt{};
        std::array<bool, AverageWork::NDerr> any_error{};
        for (int s = w.GroupStart[g]; s < w.GroupStart[g + 1]; ++s) {
            const int q = w.JSort[s];
            const double wq = w.fZMwgt[q];
            if (s > w.GroupStart[g]) {
                zm = std::max(zm, w.fZMwgt[q]);
                zp = std::max(zp, w.fZPwgt[q]);
                amp = std::max(amp, w.fTxAmp[q]);
            }
            for (int c = 0; c < AverageWork::NDobs; ++c) {
                // Each quantity has its own sum of weights, so a missing value drops out of its
                // own mean only. Values 2 and 4 with weights 1 and 3 give 14 / 4 = 3.5; with the
                // second missing the result is 2.
                if (w.fDobs[q][c] > MissingTestR4) {
                    vsum[c] += w.fDobs[q][c] * wq;
                    vwgt[c] += wq;
                }
            }
            for (int e = 0; e < AverageWork::NDerr; ++e) {
                esum[e] += w.fDerr[q][e] * wq;
                ewgt[e] += wq;
                if (w.DerrPresent[q] & (1u << e)) any_error[e] = true;
            }
        }
        std::array<float, AverageWork::NDobs> v;
        for (int c = 0; c < AverageWork::NDobs; ++c)
            v[c] = vwgt[c] > 0.0 ? static_cast<float>(vsum[c] / vwgt[c]) : MissingValue;
        std::array<float, AverageWork::NDerr> e;
        // The mean error shrinks with the square root of the summed weight, but never grows when
        // that sum is below 1. Two errors of 4 with weight 1 each give 4 / sqrt(2), about 2.83;
        // with weight 0.25 each they give 4. An absent error beside a 4 counts as 999, and a group
        // without any error stays missing.
        for (int k = 0; k < AverageWork::NDerr; ++k)
            e[k] = ewgt[k] > 0.0 && any_error[k]
                       ? static_cast<float>(esum[k] / ewgt[k] / std::sqrt(std::max(ewgt[k], 1.0)))
                       : MissingValue;

        out.Freq.set(g, w.fFreq[first]);
        out.Tx_Amp.set(g, amp);
        out.Z_mwgt.set(g, zm);
        out.Z_pwgt.set(g, zp);
        out.Trk_Time.set(g, w.sTrkTime[first]);
        out.Trk_Blk.set(g, w.iTrkBlk[first]);
        out.Trk_Blk2.set(g, w.iTrkBlk2[first]);
        out.Trk_Chn.set(g, w.fTrkChn[first]);
        out.E_mag.set(g, v[W::EMag]);
        out.E_phz.set(g, v[W::EPhz]);
        out.E_wgt.set(g, v[W::EWgt]);
        out.B_mag.set(g, v[W::BMag]);
        out.B_phz.set(g, v[W::BPhz]);
        out.B_wgt.set(g, v[W::BWgt]);
        out.Z_mag.set(g, v[W::ZMag]);
        out.Z_phz.set(g, v[W::ZPhz]);
        // The fold works on a copy, so Z_phz keeps the mean phase as it is and ZPfld is derived
        // from it anew.
        float folded = v[W::ZPhz];
        zphz_fold(folded);
        out.ZPfld.set(g, folded);
        out.ARes_mag.set(g, square_if_present(v[W::AResRoot]));
        out.SRes.set(g, square_if_present(v[W::SResRoot]));
        out.E_SP.set(g, v[W::ESP]);
        out.ARrgh.set(g, v[W::ARrgh]);
        out.Coher.set(g, v[W::Coher]);
        out.E_pcterr.set(g, e[W::EPctErr]);
        out.E_perr.set(g, e[W::EPErr]);
        out.B_pcterr.set(g, e[W::BPctErr]);
        out.B_perr.set(g, e[W::BPErr]);
        out.Z_pcterr.set(g, e[W::ZPctErr]);
        out.Z_perr.set(g, e[W::ZPErr]);
        out.ARes_pcterr.set(g, e[W::AResPctErr]);
    }
    // The spline values of CS_ belong to the points before the merge, so the counts are set to 0
    // until a new fit is made.
    out.PS_nFreq = 0;
    out.CS_nFreq = 0;
}

int mtd_average_freq(Survey& sv) {
    AverageWork w;
    int averaged = 0;
    for (int j = 0; j < sv.NMTD; ++j) {
        if (!repeats_frequency(sv.hMTD[j])) continue;
        // A list of one curve merges its points into itself; w keeps its storage from curve to
        // curve.
        mtd_average_hmtd(sv, std::array{j}, w);
        ++averaged;
    }
    return averaged;
}

int mtd_average(Survey& sv, int threads) {
    if (sv.NMTD < 1) return 1;
    // A single curve has nothing to be merged with and goes straight to the statistics.
    if (sv.NMTD > 1) {
        mtd_sort_hmtd(sv, threads);
        logtext("Averaging duplicate values.");
        // Run r: the curves from first[r] up to first[r + 1] of one (station,
        // transmitter, Z type), merged into curve first[r] and then moved to r.
        std::vector<int> first;
        for (int j = 0; j < sv.NMTD; ++j) {
            const MTDRecord& c = sv.hMTD[j];
            const MTDRecord* head = first.empty() ? nullptr : &sv.hMTD[first.back()];
            // Only the head of the current run is compared, so equal curves must already be
            // neighbours; the sort above sees to that.
            if (!head || c.iCSRx != head->iCSRx || c.iCSTx != head->iCSTx || c.ZCmp != head->ZCmp) first.push_back(j);
        }
        const int runs = static_cast<int>(first.size());
        // The end mark closes the last run and is added after the runs are counted: five curves in
        // runs of 2, 1 and 2 give first = {0, 2, 3, 5} and runs = 3.
        first.push_back(sv.NMTD);
        std::vector<AverageWork> work(parallel_workers(runs, threads));
        // Every curve before first[r] belongs to a run already finished, so
        // the move touches no curve that a run still being merged reads.
        parallel_in_order(
            runs, threads,
            [&](int r, int worker) {
                std::vector<int> curves(first[r + 1] - first[r]);
                std::iota(curves.begin(), curves.end(), first[r]);
                mtd_average_hmtd(sv, curves, work[worker]);
            },
            [&](int r, std::span<const LogRecord> records) {
                log_replay(records);
                // Needs the runs in ascending order. With first = {0, 2, 3, 5}, run 1 moves curve
                // 2 to place 1 and run 2 then moves curve 3 to place 2, which the run before has
                // left.
                if (first[r] != r) std::swap(sv.hMTD[r], sv.hMTD[first[r]]);
            });
        // The merged-away curves stay allocated behind the new count. It is set before the rebuild
        // and the name loop, so that both work on the merged curves.
        sv.NMTD = runs;
        mtd_txrx_list_reset(sv);
        // A station has one name: the curves of an entry carry the one the
        // table took from them by level, as a save writes it for each.
        for (int j = 0; j < sv.NMTD; ++j) {
            MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
            if (c.iCSRx < 0 || c.iCSRx >= sv.NCSRx) continue;
            const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(c.iCSRx)];
            c.Stn_Name = rx.Stn_Name;
            c.KeyLevel[MTDRecord::LStnName] = rx.KeyLevel[CSRxRecord::LStnName];
        }
    }
    return mtd_data_stats(sv);
}

}  // namespace kestrel
