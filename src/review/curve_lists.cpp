/*
 * Chooses the curves of a page and the limits it is drawn with. Both page builders fill the plot
 * list, gather the medians, extremes and highest frequency of its curves, and pass them to
 * set_limits, which derives the limits and hands them on to the panels. The transform scale is set
 * before gathering, since the medians are summed in transformed units. A builder that fails puts
 * back the copy it took on entry.
 */
#include "review/curve_lists.h"

#include <algorithm>
#include <cmath>

#include "foundation/prm_data.h"

namespace kestrel {

namespace {

constexpr float PositiveMedian = 1.0E-20f;

// What the builders gather over the listed curves.
struct Gathered {
    float highest = -9.0E31f;
    int count = 0;
    float sum = 0.0f;
    float ares_min = HugeValue, ares_max = -HugeValue;
    float phase_min = 0.0f, phase_max = 1600.0f;
    float roughness_max = 1.0f;

    // Needs nFreq of at least 1 and takes the last frequency as the highest, so Freq must ascend.
    // A curve without a positive median still widens the ranges but does not enter the mean.
    void widen(const MTDRecord& c, float s) {
        const auto& st = c.CurveStats;
        highest = std::max(highest, c.Freq[static_cast<std::size_t>(c.nFreq - 1)]);
        const float median = st[MTDRecord::SAResMedian];
        if (median > PositiveMedian) {
            sum += fypofyd(median, s);
            ++count;
        }
        if (is_present(st[MTDRecord::SAResMin])) ares_min = std::min(ares_min, st[MTDRecord::SAResMin]);
        if (is_present(st[MTDRecord::SAResMax])) ares_max = std::max(ares_max, st[MTDRecord::SAResMax]);
    }
    void widen_phase(const MTDRecord& c) {
        const auto& st = c.CurveStats;
        if (is_present(st[MTDRecord::SZPhzMin])) phase_min = std::min(phase_min, st[MTDRecord::SZPhzMin]);
        if (is_present(st[MTDRecord::SZPhzMax])) phase_max = std::max(phase_max, st[MTDRecord::SZPhzMax]);
        if (is_present(st[MTDRecord::SARrghMax])) roughness_max = std::max(roughness_max, st[MTDRecord::SARrghMax]);
    }
};

// The limits from what was gathered; false when there is nothing to scale.
bool set_limits(CurveReview& r, const Gathered& g, bool impedance, int D, int H) {
    if (g.count < 1 || !(g.highest > 0.0f)) return false;
    const float s = r.AsinhScale;
    const float mean = g.sum / static_cast<float>(g.count);
    // The axis ends on whole decades: a highest frequency of 8192 gives K = 4, and with D = 4 the
    // axis runs from 1 to 10000 Hz.
    const int K = static_cast<int>(std::ceil(std::log10(g.highest)));
    PlotLimits& a = r.AllLimits;
    a.FreqMax = std::pow(10.0f, static_cast<float>(K));
    a.FreqMin = std::pow(10.0f, static_cast<float>(K - D));
    if (impedance) {
        // A span of H transformed units is placed about the mean median on whole units: H = 3 and
        // a mean of 2.2 give T = 4 and a bottom of 1. The top is counted from the bottom after its
        // clamp to 0 ohm-m, so the clamp does not shorten the axis.
        const float T = std::nearbyint(0.5f * static_cast<float>(H) + mean);
        a.AResMin = std::max(fydofyp(T - static_cast<float>(H), s), 0.0f);
        const float B = std::floor(fypofyd(a.AResMin, s));
        a.AResMax = fydofyp(B + static_cast<float>(H), s);
    } else {
        a.AResMin = 0.0f;
        a.AResMax = std::ceil(g.ares_max / 0.01f) * 0.01f;
    }
    a.ZPhzMin = std::floor(g.phase_min / 100.0f) * 100.0f;
    a.ZPhzMax = std::ceil(g.phase_max / 100.0f) * 100.0f;
    r.RoughnessMax = g.roughness_max;
    // Until custom limits are set they follow the full ones, so ZoomMode 2 then shows the same
    // range.
    if (!r.CustomLimitsSet) r.CustomLimits = a;
    r.CurrentLimits = r.ZoomMode == 2 ? r.CustomLimits : a;
    qcc_set_panel_limits(r);
    return true;
}

}  // namespace

void curve_axis_spans(const DataStatsRecord& stats, int& D, int& H) {
    int n = 0;
    if (stats.FreqMin > 0.0f && stats.FreqMax > 0.0f) {
        const double lo = std::floor(std::log10(static_cast<double>(stats.FreqMin)));
        const double hi = std::ceil(std::log10(static_cast<double>(stats.FreqMax)));
        n = static_cast<int>(hi - lo);
    }
    D = std::clamp(n, 4, 12);
    // On the default plot area of 24 by 18 cm this ratio makes a decade about as long as a
    // transformed unit: D = 4 gives H = 3, 6 cm each.
    H = static_cast<int>(std::lround(0.75 * D));
}

void qcc_set_panel_limits(CurveReview& r) {
    const PlotLimits& c = r.CurrentLimits;
    for (CurvePanel& p : r.panels) {
        p.xmin = c.FreqMin;
        p.xmax = c.FreqMax;
        p.ymin = c.ZPhzMin;
        p.ymax = c.ZPhzMax;
    }
    CurvePanel& res = r.panels[ResistivityPanel];
    res.ymin = fypofyd(c.AResMin, r.AsinhScale);
    res.ymax = fypofyd(c.AResMax, r.AsinhScale);
    r.ResistivityTicks = asinh10_ticks(c.AResMin, c.AResMax, r.TickExponent, res.plot_height);
}

int qcc_jmtd_initialize(const Survey& sv, CurveReview& r, int p, int n, int D, int H) {
    const CurveReview kept = r;
    const MTDRecord& current = sv.hMTD[static_cast<std::size_t>(p)];
    const bool impedance = is_impedance_type(current.ZCmp);
    r.AsinhScale = impedance ? 0.1f : 10.0f;
    r.TickExponent = impedance ? -1 : 1;
    Gathered g;
    // In the curve view the phase and roughness ranges come from the current curve alone; its
    // neighbours do not widen them.
    g.widen_phase(current);
    // For p = 10 and n = 4 the page covers curves 9 to 12; those without frequencies are left out
    // of the list.
    const int first = std::max(p - (n - 1) / 2, 0);
    const int last = std::min(p + n / 2, sv.NMTD - 1);
    r.PlotListCount = 0;
    for (int i = first; i <= last; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.nFreq < 1) continue;
        const auto k = static_cast<std::size_t>(r.PlotListCount++);
        r.PlotList[k] = i;
        r.PlotListCurrent[k] = i == p;
        g.widen(c, r.AsinhScale);
    }
    if (!set_limits(r, g, impedance, D, H)) {
        r = kept;
        return 1;
    }
    return 0;
}

int qct_jcsrx_initialize(const Survey& sv, CurveReview& r, int j, int D, int H) {
    const CurveReview kept = r;
    r.AsinhScale = 0.1f;
    r.TickExponent = -1;
    r.PlotListCount = 0;
    for (int curve : sv.hCSRx[static_cast<std::size_t>(j)].iMTD) {
        if (curve < 0 || curve >= sv.NMTD) continue;
        const auto k = static_cast<std::size_t>(r.PlotListCount++);
        r.PlotList[k] = curve;
        r.PlotListCurrent[k] = true;
    }
    Gathered g;
    if (r.PlotListCount > 0) {
        // The phase range follows the station's data alone.
        const auto& st = sv.hMTD[static_cast<std::size_t>(r.PlotList[0])].CurveStats;
        // A missing value starts the range inverted, so the first present one replaces it; a range
        // still inverted after the loop gets the 0 to 1600 default.
        g.phase_min = is_present(st[MTDRecord::SZPhzMin]) ? st[MTDRecord::SZPhzMin] : HugeValue;
        g.phase_max = is_present(st[MTDRecord::SZPhzMax]) ? st[MTDRecord::SZPhzMax] : -HugeValue;
        g.roughness_max = is_present(st[MTDRecord::SARrghMax]) ? st[MTDRecord::SARrghMax] : 1.0f;
    }
    for (int k = 0; k < r.PlotListCount; ++k) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(r.PlotList[static_cast<std::size_t>(k)])];
        // Such a curve keeps its place in the list but adds nothing to the limits.
        if (c.nFreq < 1) continue;
        g.widen(c, r.AsinhScale);
        g.widen_phase(c);
    }
    if (g.phase_min > g.phase_max) {
        g.phase_min = 0.0f;
        g.phase_max = 1600.0f;
    }
    if (!set_limits(r, g, true, D, H)) {
        r = kept;
        return 1;
    }
    return 0;
}

}  // namespace kestrel
