#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log_file.h"
#include "survey/mtd_edit.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel {

namespace {

// Keeps the points of a curve for which keep(k) holds, in order, with their
// PS_ and CS_ entries; the DP_ block is left as it is. Returns the number of
// points dropped.
template <class Keep>
int compact_points(MTDRecord& rec, Keep keep) {
    std::vector<int> kept;
    for (int k = 0; k < rec.nFreq; ++k)
        if (keep(k)) kept.push_back(k);
    const int dropped = rec.nFreq - static_cast<int>(kept.size());
    if (dropped > 0) rec.keep_points(kept);
    return dropped;
}

// Moves the curve at position i down to the next free position.
void keep_curve(Survey& sv, int i, int& kept) {
    if (i != kept) std::swap(sv.hMTD[kept], sv.hMTD[i]);
    ++kept;
}

// The tables, statistics and splines after curves or points were removed.
int rebuild_after_drop(Survey& sv) {
    int status = mtd_txrx_list_reset(sv);
    status = mtd_data_stats(sv);
    status = mtd_spline(sv);
    return status;
}

bool outside(float v, float low, float high) { return v < low || v > high; }

}  // namespace

int mtd_drop_skipped_data(Survey& sv, int& DataChanged) {
    if (sv.NMTD < 1) return 1;
    logtext("Dropping skipped data.");
    int kept = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        compact_points(rec, [&rec](int k) { return rec.Z_mwgt[k] >= SkipWeight; });
        if (rec.nFreq > 0) keep_curve(sv, i, kept);
    }
    sv.NMTD = kept;
    const int status = rebuild_after_drop(sv);
    logtext("Skipped data has been dropped.");
    DataChanged = 1;
    return status;
}

int mtd_drop_windowed_data(Survey& sv, int& DataChanged) {
    const int dialog_status = MTD_DropWinData_Dialog(sv);
    if (dialog_status != 0) return dialog_status;
    DataChanged = 1;
    logtext(" ");
    logtext("Applying data windowing criteria.");
    const DataWindowRecord& w = sv.DataWindow;
    int points = 0;
    int curves = 0;
    int kept = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        if (rec.Rx_Stn < w.WindowStnLow || rec.Rx_Stn > w.WindowStnHigh) {
            ++curves;
            continue;
        }
        const bool diagonal = rec.ZCmp == Zxx || rec.ZCmp == Zyy;
        const MTDRecord& c = rec;  // read without giving arrays storage
        points += compact_points(rec, [&](int k) {
            if (w.FreqWindowOn && outside(c.Freq[k], w.FreqLow, w.FreqHigh)) return false;
            if (diagonal) return true;
            if (w.AResWindowOn && outside(c.ARes_mag[k], w.AResLow, w.AResHigh)) return false;
            // The limits are folded phases (the statistics' range of ZPfld): a
            // raw third-quadrant phase would lie outside any of them.
            return !(w.PhaseWindowOn && outside(c.ZPfld[k], w.PhaseLow, w.PhaseHigh));
        });
        const int tx = std::max(0, std::min(rec.iCSTx, sv.NCSTx - 1));
        const bool ztype_dropped = rec.ZCmp >= 1 && rec.ZCmp <= MaxZType && w.ZTypeDrop[rec.ZCmp - 1];
        if (rec.nFreq == 0 || ztype_dropped || w.TxDrop[tx]) {
            ++curves;
            continue;
        }
        keep_curve(sv, i, kept);
    }
    sv.NMTD = kept;
    const int status = rebuild_after_drop(sv);
    logtext(std::to_string(points) + " data points and " + std::to_string(curves) + " soundings have been dropped.");
    return status;
}

}  // namespace kestrel
