/*
 * Turns a mouse box on the curve page into skip-flag edits or new plot limits. Boxes arrive in
 * window units, are matched against the resistivity and phase panels, and pass through centimetres
 * on the page to the plot units in which the points are compared. A box of some size acts on the
 * points inside it, a tiny one on the nearest point. The edits change point weights only;
 * refitting the spline is left to the caller.
 */
#include "review/curve_edit.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/prm_data.h"
#include "survey/mtd_spline.h"

namespace kestrel {

namespace {

// Divides a drag from a click: a box of 0.1 by 0.1 cm sits at the limit, while 0.05 by 0.1 cm
// counts as a click.
constexpr float MinBoxArea = 0.01f;  // cm^2
constexpr float ClickReach = 0.5f;   // cm
constexpr float MinZoomHalf = 0.5f;  // cm
constexpr float SplineLow = 0.001f;  // ohm-m
constexpr float SplineHigh = 1.0E9f;

struct Span {
    float lo, hi;
};

// Touching edges count as overlap, so a click exactly on a panel's border still reaches that
// panel.
bool overlaps(Span a, Span b) { return a.lo <= b.hi && b.lo <= a.hi; }

// The -1 in curve marks that no point has been found.
struct Hit {
    int curve = -1;
    int point = -1;
};

// Edits the points of one panel. It holds references to the survey and the panel, so it must not
// outlive them; callers use it as a temporary. Its const methods still change the survey, through
// the reference.
class PanelWalk {
public:
    PanelWalk(Survey& sv, const CurveReview& r, CurvePanelId id)
        : sv_(sv), p_(r.panels[id]), id_(id), s_(r.AsinhScale) {}

    // Gives the height at which the point is plotted, in the panel's plot units, so resistivity
    // has to go through the asinh10 transform before it is compared with a box.
    float value(const MTDRecord& c, std::size_t q) const {
        return id_ == ResistivityPanel ? fypofyd(c.SRes[q], s_) : c.ZPfld[q];
    }

    // Every point of the curve inside the plot-unit box, ascending in
    // frequency.
    template <class F>
    void inside(int curve, Span f, Span v, F f_each) const {
        const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(curve)];
        for (int i = 0; i < c.nFreq; ++i) {
            const auto q = static_cast<std::size_t>(i);
            // Skipping below and stopping above the range relies on frequencies that ascend within
            // the record; in any other order the break would lose points.
            if (c.Freq[q] < f.lo) continue;
            if (c.Freq[q] > f.hi) break;
            const float y = value(c, q);
            if (y >= v.lo && y <= v.hi) f_each(q);
        }
    }

    bool set(const Hit& h, int flag) const {
        MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(h.curve)];
        const auto q = static_cast<std::size_t>(h.point);
        // Flag 1 means skip and stores weight 0; any other flag stores weight 1.
        const float w = flag == 1 ? 0.0f : 1.0f;
        bool changed = c.Z_pwgt[q] != w;
        c.Z_pwgt[q] = w;
        // An edit on the resistivity panel sets both the magnitude and the phase weight, one on
        // the phase panel only the phase weight. A point skipped on the phase panel thus keeps its
        // resistivity.
        if (id_ == ResistivityPanel) {
            changed = changed || c.Z_mwgt[q] != w;
            c.Z_mwgt[q] = w;
        }
        return changed;
    }

    bool edit(int flag, std::span<const int> curves, const WindowBox& b) const {
        float gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;
        // Window y grows downward and plot y upward, so the smallest x goes with the largest
        // window y to give the lower left corner.
        qcc_winunits_to_grunits(p_, static_cast<float>(std::min(b.x1, b.x2)), static_cast<float>(std::max(b.y1, b.y2)),
                                gx1, gy1);
        qcc_winunits_to_grunits(p_, static_cast<float>(std::max(b.x1, b.x2)), static_cast<float>(std::min(b.y1, b.y2)),
                                gx2, gy2);
        bool changed = false;
        if ((gx2 - gx1) * (gy2 - gy1) >= MinBoxArea) {
            float f1 = 0, v1 = 0, f2 = 0, v2 = 0;
            qcc_grunits_to_pgunits(p_, gx1, gy1, f1, v1);
            qcc_grunits_to_pgunits(p_, gx2, gy2, f2, v2);
            for (int curve : curves)
                inside(curve, {f1, f2}, {v1, v2}, [&](std::size_t q) {
                    if (set({curve, static_cast<int>(q)}, flag)) changed = true;
                });
            return changed;
        }
        // A click searches a square of 1 cm by 1 cm around the centre of the tiny box.
        const float cx = 0.5f * (gx1 + gx2), cy = 0.5f * (gy1 + gy2);
        float f1 = 0, v1 = 0, f2 = 0, v2 = 0;
        qcc_grunits_to_pgunits(p_, cx - ClickReach, cy - ClickReach, f1, v1);
        qcc_grunits_to_pgunits(p_, cx + ClickReach, cy + ClickReach, f2, v2);
        Hit best;
        float nearest = std::numeric_limits<float>::max();
        for (int curve : curves) {
            const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(curve)];
            inside(curve, {f1, f2}, {v1, v2}, [&](std::size_t q) {
                float x = 0, y = 0;
                qcc_pgunits_to_grunits(p_, c.Freq[q], value(c, q), x, y);
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                // The strict comparison keeps the first of equally near points, so the order of
                // the curves decides a tie.
                if (d < nearest) {
                    nearest = d;
                    best = {curve, static_cast<int>(q)};
                }
            });
        }
        // Narrows the square to a circle of 0.5 cm: a point 0.4 cm off in both directions has a
        // squared distance of 0.32, above 0.25, and is passed over. The result is true only if the
        // weight really changed.
        return best.curve >= 0 && nearest < ClickReach * ClickReach && set(best, flag);
    }

private:
    Survey& sv_;
    const CurvePanel& p_;
    CurvePanelId id_;
    float s_;
};

Span xs(const CurvePanel& p) { return {static_cast<float>(p.wleft), static_cast<float>(p.wright)}; }
Span ys(const CurvePanel& p) { return {static_cast<float>(p.wtop), static_cast<float>(p.wbottom)}; }

}  // namespace

bool qcc_skip_flags(Survey& sv, const CurveReview& r, int flag, std::span<const int> curves, const WindowBox& b) {
    const Span bx{static_cast<float>(std::min(b.x1, b.x2)), static_cast<float>(std::max(b.x1, b.x2))};
    const Span by{static_cast<float>(std::min(b.y1, b.y2)), static_cast<float>(std::max(b.y1, b.y2))};
    bool changed = false;
    // Both panels are tried, so a box that spans the two edits points in each of them.
    for (CurvePanelId id : {ResistivityPanel, PhasePanel}) {
        const CurvePanel& p = r.panels[id];
        if (!overlaps(bx, xs(p)) || !overlaps(by, ys(p))) continue;
        if (PanelWalk(sv, r, id).edit(flag, curves, b)) changed = true;
    }
    return changed;
}

bool qcc_skip_flags(Survey& sv, const CurveReview& r, int flag, int curve, const WindowBox& box) {
    const int one[] = {curve};
    return qcc_skip_flags(sv, r, flag, one, box);
}

// Only the first PlotListCount entries of the plot list are in use, so the span stops there. All
// curves on the page take part, and a click changes the nearest point among them.
bool qct_skip_flags(Survey& sv, const CurveReview& r, int flag, const WindowBox& box) {
    return qcc_skip_flags(sv, r, flag,
                          std::span<const int>(r.PlotList.data(), static_cast<std::size_t>(r.PlotListCount)), box);
}

// Converts through the page panel, which gives one box that can be tested against either plot
// panel. The corners are not sorted; the functions that take the box order them themselves.
WindowBox page_window_box(const CurveReview& r, float x1, float y1, float x2, float y2) {
    WindowBox b;
    qcc_grunits_to_winunits(r.panels[PagePanel], x1, y1, b.x1, b.y1);
    qcc_grunits_to_winunits(r.panels[PagePanel], x2, y2, b.x2, b.y2);
    return b;
}

// Call it after a change of corrected resistivity or weights, as QCC_Shift_Curve does; nothing
// else here refits the curve.
void qcc_refit_spline(MTDRecord& c) { mtd_spline_hmtd(c, SplineLow, SplineHigh); }

bool qcc_zoom_in(CurveReview& r, const WindowBox& b) {
    const Span bx{static_cast<float>(std::min(b.x1, b.x2)), static_cast<float>(std::max(b.x1, b.x2))};
    const Span by{static_cast<float>(std::min(b.y1, b.y2)), static_cast<float>(std::max(b.y1, b.y2))};
    std::optional<CurvePanelId> chosen;
    float largest = 0.0f;
    for (CurvePanelId id : {ResistivityPanel, PhasePanel}) {
        const CurvePanel& p = r.panels[id];
        // Width and height of the part shared with the panel; they are zero or negative when box
        // and panel do not overlap, so a box without area never zooms.
        const float w = std::min(bx.hi, xs(p).hi) - std::max(bx.lo, xs(p).lo);
        const float h = std::min(by.hi, ys(p).hi) - std::max(by.lo, ys(p).lo);
        if (w <= 0.0f || h <= 0.0f) continue;
        // The panel that shares the larger area wins, and with equal areas the resistivity panel,
        // which is tried first.
        if (!chosen || w * h > largest) {
            chosen = id;
            largest = w * h;
        }
    }
    if (!chosen) return false;
    const CurvePanel& p = r.panels[*chosen];
    float gx1 = 0, gy1 = 0, gx2 = 0, gy2 = 0;
    // The whole box is converted, not just the part inside the chosen panel, so the new limits can
    // reach past the present ones.
    qcc_winunits_to_grunits(p, bx.lo, by.hi, gx1, gy1);
    qcc_winunits_to_grunits(p, bx.hi, by.lo, gx2, gy2);
    const float cx = 0.5f * (gx1 + gx2), cy = 0.5f * (gy1 + gy2);
    // Widens a thin box about its centre to at least 1 cm: one 0.2 cm wide has a half-width of
    // 0.1, which is raised to 0.5.
    const float hw = std::max(0.5f * (gx2 - gx1), MinZoomHalf);
    const float hh = std::max(0.5f * (gy2 - gy1), MinZoomHalf);
    float f1 = 0, v1 = 0, f2 = 0, v2 = 0;
    qcc_grunits_to_pgunits(p, cx - hw, cy - hh, f1, v1);
    qcc_grunits_to_pgunits(p, cx + hw, cy + hh, f2, v2);
    PlotLimits& c = r.CurrentLimits;
    c.FreqMin = f1;
    c.FreqMax = f2;
    if (*chosen == ResistivityPanel) {
        // Limits are kept in ohm-m, so the transformed values go back through the inverse with the
        // same scale that drew the panel. Phase limits need no such step, and the limits of the
        // other panel's vertical axis stay as they are.
        c.AResMin = fydofyp(v1, r.AsinhScale);
        c.AResMax = fydofyp(v2, r.AsinhScale);
    } else {
        c.ZPhzMin = v1;
        c.ZPhzMax = v2;
    }
    return true;
}

}  // namespace kestrel
