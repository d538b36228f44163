#include "shell/nscs_merge.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/sort_util.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "survey/mtd_sort.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel {

namespace {

constexpr int DialogTop = 26;    // pixels below the top of the screen
constexpr int DialogMargin = 2;  // pixels from the right edge of the screen
constexpr std::size_t LogLineLength = 128;

float clamp_cutoff(float f) { return std::clamp(f, NscsCutoffMin, NscsCutoffMax); }

bool natural_source(const MTDRecord& c) { return c.Tx_TrkStn <= 0.0; }

// The points of one curve (or of its D+ block) that the merge keeps.
std::vector<int> kept_points(int n, const R4Column& freq, bool natural, const NscsMergeSettings& s) {
    std::vector<int> kept;
    for (int k = 0; k < n; ++k) {
        const float f = freq[static_cast<std::size_t>(k)];
        if (natural ? f <= s.NSCutoff : f >= s.CSCutoff) kept.push_back(k);
    }
    return kept;
}

void compact(R4Column& a, const std::vector<int>& kept) {
    if (!a.stored()) return;  // one value throughout
    for (std::size_t i = 0; i < kept.size(); ++i) a[i] = a[static_cast<std::size_t>(kept[i])];
}

void merge_curve(MTDRecord& c, const NscsMergeSettings& s) {
    const bool natural = natural_source(c);
    if (!natural) c.Tx_TrkStn = 0.0;

    // The |Z|-from-phase and spline entries go with their points.
    const std::vector<int> kept = kept_points(c.nFreq, c.Freq, natural, s);
    c.keep_points(kept);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        c.Tx_Amp[k] = -1.0f;
        // A missing corrected value leaves the observed one as it is.
        if (s.Freeze != 0 && is_present(c.SRes[k])) c.ARes_mag[k] = c.SRes[k];
    }

    const std::vector<int> dp_kept = kept_points(c.DP_nFreq, c.DP_Freq, natural, s);
    for (auto* a : {&c.DP_Freq, &c.DP_ARes, &c.DP_ZPhz, &c.DP_ARes_pcterr, &c.DP_Zperr, &c.DP_Coher})
        compact(*a, dp_kept);
    c.DP_nFreq = static_cast<int>(dp_kept.size());
}

// Receiver stations within 100 spacings of each other are one station, as
// the sounding-file rows of a curve are.
bool same_station(double a, double b) { return a == b || std::abs(a - b) <= 100.0 * float_spacing(a); }

// The natural-source and controlled-source halves of a station's curve of
// one Z type become one curve over the whole band, so that every view and
// export sees it whole; both points of a frequency in the overlap stay.
void join_halves(Survey& sv) {
    for (int i = 0; i < sv.NMTD; ++i) {
        auto& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.nFreq <= 0) continue;
        for (int j = i + 1; j < sv.NMTD; ++j) {
            auto& other = sv.hMTD[static_cast<std::size_t>(j)];
            if (other.nFreq <= 0 || other.ZCmp != c.ZCmp || !same_station(c.Rx_TrkStn, other.Rx_TrkStn)) continue;
            if (c.append_points(other)) other.nFreq = 0;
        }
    }
}

bool has_source(const Survey& sv, bool natural) {
    for (int i = 0; i < sv.NMTD; ++i)
        if (natural_source(sv.hMTD[static_cast<std::size_t>(i)]) == natural) return true;
    return false;
}

// Curves without points would reach the review windows empty: they go.
void drop_empty_curves(Survey& sv) {
    int kept = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        auto& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.nFreq <= 0) continue;
        if (kept != i) std::swap(sv.hMTD[static_cast<std::size_t>(kept)], c);
        ++kept;
    }
    sv.NMTD = kept;
}

}  // namespace

int NSCS_Merge_Dialog(float& NSCutoff, float& CSCutoff, int& Freeze) {
    NSCutoff = clamp_cutoff(NSCutoff);
    CSCutoff = clamp_cutoff(CSCutoff);

    kit::dialog_load(IDD_NSCS_MERGE);
    kit::put_real(IDF_NSCS_CS_CUTOFF, CSCutoff);
    kit::put_real(IDF_NSCS_NS_CUTOFF, NSCutoff);
    kit::put_checkbox(IDF_NSCS_FREEZE, Freeze > 0);
    inqwinterror("NSCS_Merge_Dialog 626");

    const int x = std::max(kit::screen_size().width - kit::dialog_size_pixels().width - DialogMargin, DialogMargin);
    const int button = kit::dialog_show(kit::Show::Modal, x, DialogTop);
    int status = 1;
    if (button == IDF_NSCS_CONTINUE) {
        status = 0;
        double value = 0.0;
        if (kit::get_real(IDF_NSCS_NS_CUTOFF, value) && kit::last_error() == kit::NoError)
            NSCutoff = static_cast<float>(value);
        if (kit::get_real(IDF_NSCS_CS_CUTOFF, value) && kit::last_error() == kit::NoError)
            CSCutoff = static_cast<float>(value);
        const bool freeze = kit::get_checkbox(IDF_NSCS_FREEZE);
        if (kit::last_error() == kit::NoError) Freeze = freeze ? 1 : 0;
    }
    kit::dialog_unload();
    inqwinterror("NSCS_Merge_Dialog 637");
    return status;
}

void nscs_merge_curves(Survey& sv, const NscsMergeSettings& settings) {
    for (int i = 0; i < sv.NMTD; ++i) merge_curve(sv.hMTD[static_cast<std::size_t>(i)], settings);
    join_halves(sv);
    drop_empty_curves(sv);
}

int nscs_merge(Survey& sv, NscsMergeSettings& settings, int& DataChanged) {
    int status = NSCS_Merge_Dialog(settings.NSCutoff, settings.CSCutoff, settings.Freeze);
    if (status != 0) return status;

    logtext_reset();
    logtext(" ");
    // Without controlled-source curves there is nothing to merge, and a
    // second merge would cut the band the first one joined. Without
    // natural-source curves the cut would only throw away the low band and
    // join the transmitters' curves into one.
    if (!has_source(sv, false)) {
        logtext("No CS data to merge: the data are unchanged.");
        return 0;
    }
    if (!has_source(sv, true)) {
        logtext("No NS data to merge: the data are unchanged.");
        return 0;
    }
    logtext("Merging CS and NS data.");

    nscs_merge_curves(sv, settings);
    status = mtd_sort_hmtd(sv);
    if (status != 0) return status;
    // Both points of a frequency in the overlap become one, as the load of
    // the saved survey would make them.
    mtd_average_freq(sv);
    // The controlled-source transmitters have no curve left: the table, and
    // so the side file a save writes, no longer holds them.
    mtd_cstx_drop_unused(sv);
    mtd_txrx_list_reset(sv);
    mtd_data_stats(sv);
    mtd_spline(sv);

    std::string done = "CS and NS data merged for " + str_write_i4(sv.NCSRx) + " stations.";
    if (done.size() > LogLineLength) done.resize(LogLineLength);
    logtext(done);
    DataChanged = 1;
    return 0;
}

}  // namespace kestrel
