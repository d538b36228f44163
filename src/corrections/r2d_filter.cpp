/*
 * Smooths resistivity and phase over station and log frequency with weighted means that favour
 * near points and middle-ranked values. r2d_filter asks for the settings, runs r2d_smooth, then
 * renews statistics and splines from the smoothed data. For each target curve r2d_smooth first
 * picks the curves within station reach, then at each frequency gathers their points and passes
 * them to robust_mean. Results go straight into the curves, so later targets draw on values
 * already smoothed and the curve order matters.
 */
#include "corrections/r2d_filter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/resource.h"
#include "foundation/sort_util.h"
#include "interaction/dialog_fields.h"
#include "kit/kit.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {
namespace {

// A limit of 3 in scaled distance. With width 100, cs is 0.02, so curves up to 150 station units
// away take part; one at 50 has weight 0.5, one at 150 has 0.1.
constexpr double Reach = 9.0;  // squared scaled distance beyond which a point is not gathered
constexpr float MinPointWeight = 1.0E-5f;
constexpr double MinWeightSum = 1.0E-9;

// Points gathered for one target: values and their distance weights.
struct Gathered {
    std::vector<float> value;
    std::vector<float> weight;
    std::vector<int> order;
    void clear() {
        value.clear();
        weight.clear();
    }
    void add(float v, float w) {
        value.push_back(v);
        weight.push_back(w);
    }
};

// The rank-weighted mean of the gathered values; false when it is not defined
// (fewer than two points, or weights summing to nothing).
bool robust_mean(Gathered& g, float min_weight, double& mean) {
    const int n = static_cast<int>(g.value.size());
    if (n < 2) return false;
    g.order.resize(static_cast<std::size_t>(n));
    heapsort_r4(n, g.value, g.order);
    // The scale is set so that the lowest and highest values get rank weight min_weight. For n = 5
    // and 0.1, r0 is 3 and scale 2 / 3, so t is -3 at rank 1 and its weight 1 / 10, while rank 3
    // has weight 1. min_weight must lie strictly between 0 and 1.
    const double r0 = (n + 1) * 0.5;
    const double scale = (r0 - 1.0) / std::sqrt(1.0 / min_weight - 1.0);
    double s = 0.0, v = 0.0;
    for (int j = 1; j <= n; ++j) {
        const double t = (j - r0) / scale;
        const double rank = 1.0 / (t * t + 1.0);
        const auto i = static_cast<std::size_t>(g.order[static_cast<std::size_t>(j - 1)]);
        s += rank * g.weight[i];
        v += rank * g.weight[i] * g.value[i];
    }
    if (s <= MinWeightSum) return false;
    mean = v / s;
    return true;
}

bool folds_phase(int zcmp) { return zcmp == Zxy || zcmp == Zyx || zcmp == Zvec; }

}  // namespace

int R2D_Filter_Verify(R2dSettings& s) {
    // The starting width comes from the data's median station spacing and may lie outside the
    // dialog's ranges, so the values are clamped before they are shown.
    s.width = std::clamp(s.width, 0.01f, 1.0E5f);
    s.ratio = std::clamp(s.ratio, 0.01f, 10.0f);
    s.min_weight = std::clamp(s.min_weight, 0.01f, 0.99f);
    kit::dialog_load(IDD_R2D_FILTER);
    inqwinterror("R2D_Filter_Verify 211");
    kit::set_range(IDF_R2D_WIDTH, 0.01, 1.0E5);
    kit::set_range(IDF_R2D_RATIO, 0.01, 10.0);
    kit::set_range(IDF_R2D_MIN_WEIGHT, 0.01, 0.99);
    kit::put_real(IDF_R2D_WIDTH, s.width);
    kit::put_real(IDF_R2D_RATIO, s.ratio);
    kit::put_real(IDF_R2D_MIN_WEIGHT, s.min_weight);
    inqwinterror("R2D_Filter_Verify 215");
    const int x = std::max(kit::screen_size().width - kit::dialog_size_pixels().width - 2, 0);
    const int button = kit::dialog_show(kit::Show::Modal, x, 26);
    inqwinterror("R2D_Filter_Verify 231");
    int status = 1;
    if (button == IDF_R2D_CONTINUE) {
        read_real_field(IDF_R2D_WIDTH, s.width);
        read_real_field(IDF_R2D_RATIO, s.ratio);
        read_real_field(IDF_R2D_MIN_WEIGHT, s.min_weight);
        status = 0;
    }
    kit::dialog_unload();
    inqwinterror("R2D_Filter_Verify 255");
    return status;
}

void r2d_smooth(Survey& sv, const R2dSettings& s) {
    // Taken once from the statistics, which are not renewed until the pass is over.
    const int qxy = izphz_quadrant(sv.DataStats.MedianZPhz[0]);
    const int qyx = izphz_quadrant(sv.DataStats.MedianZPhz[1]);
    const double cs = 2.0 / s.width;
    const double cf = 2.0 / s.ratio;
    const int n = sv.NMTD;

    // ln of every frequency, taken once.
    std::vector<std::vector<double>> log_freq(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        const MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(c)];
        auto& lf = log_freq[static_cast<std::size_t>(c)];
        lf.resize(static_cast<std::size_t>(rec.nFreq));
        for (int q = 0; q < rec.nFreq; ++q)
            lf[static_cast<std::size_t>(q)] = std::log(rec.Freq[static_cast<std::size_t>(q)]);
    }

    Gathered values, phases;
    std::vector<std::pair<int, float>> near;  // curves in reach and their station weights
    for (int i = 0; i < n; ++i) {
        if ((i + 1) % 50 == 0) logtext("Filtering sounding curve " + std::to_string(i + 1) + "/" + std::to_string(n));
        MTDRecord& target = sv.hMTD[static_cast<std::size_t>(i)];
        const int type = target.ZCmp;
        near.clear();
        for (int c = 0; c < n; ++c) {
            const MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(c)];
            // Curves must share both Z type and transmitter with the target; the target itself
            // passes, with weight 1.
            if (rec.ZCmp != type || std::fabs(rec.Tx_TrkStn - target.Tx_TrkStn) > 0.001) continue;
            const double d = (target.Rx_Stn - rec.Rx_Stn) * cs;
            if (d * d <= Reach) near.emplace_back(c, static_cast<float>(1.0 / (d * d + 1.0)));
        }
        for (int k = 0; k < target.nFreq; ++k) {
            const double lf0 = log_freq[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            values.clear();
            phases.clear();
            for (const auto& [c, ws] : near) {
                const MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(c)];
                const auto& lf = log_freq[static_cast<std::size_t>(c)];
                for (int q = 0; q < rec.nFreq; ++q) {
                    const auto p = static_cast<std::size_t>(q);
                    // Written as a negation so that a NaN weight is rejected too.
                    if (!(rec.Z_mwgt[p] >= MinPointWeight)) continue;
                    const double d = (lf0 - lf[p]) * cf;
                    if (!(d * d <= Reach)) continue;  // a frequency of 0 or below gives NaN
                    const float w = ws * static_cast<float>(1.0 / (d * d + 1.0));
                    // Missing or negative values would poison the means: left out.
                    if (is_present(rec.SRes[p]) && rec.SRes[p] >= 0.0f) values.add(std::sqrt(rec.SRes[p]), w);
                    if (is_present(rec.Z_phz[p])) {
                        // Folding works on a copy, so the neighbour's stored phase keeps its
                        // branch.
                        float phase = rec.Z_phz[p];
                        if (folds_phase(type)) zphz_fold(phase);
                        phases.add(phase, w);
                    }
                }
            }
            const auto kk = static_cast<std::size_t>(k);
            double mean = 0.0;
            // Means are of square roots and are squared here: 1 and 100 with equal weights give
            // 5.5 and so 30.25, not 50.5. With fewer than two usable points the old value stays.
            if (robust_mean(values, s.min_weight, mean)) target.SRes[kk] = static_cast<float>(mean * mean);
            if (robust_mean(phases, s.min_weight, mean)) {
                float phase = static_cast<float>(mean);
                // The mean is of folded phases, so where the survey's median phase for this type
                // lies in a quadrant above 1 it is flipped to match.
                if ((type == Zxy && qxy > 1) || (type == Zyx && qyx > 1)) zphz_flip(phase);
                target.Z_phz[kk] = phase;
            }
        }
    }
}

int r2d_filter(Survey& sv, int& DataChanged) {
    logtext_reset();
    R2dSettings s;
    s.width = sv.StaticCorrection.MedianStnSpacing;
    logtext("Robust 2D smoothing filter.");
    // A cancelled dialog leaves before any curve or DataChanged is touched.
    if (R2D_Filter_Verify(s) != 0) return 1;
    r2d_smooth(sv, s);
    mtd_data_stats(sv);
    mtd_spline(sv);
    DataChanged = 1;
    logtext(" ");
    logtext("Robust 2D smoothing filter finished.");
    return 0;
}

}  // namespace kestrel
