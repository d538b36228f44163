/*
 * Finds the section points that a click or box means and applies edits to the curves behind them.
 * Picks are indices into data.points, and each point's curve and freq lead on to the record in
 * sv.hMTD. The indices hold only until the section is built again. A skip is written to the
 * section as well as to the curve, but a flip goes to the curve alone, so the section has to be
 * rebuilt to show it.
 */
#include "review/qcs_edit.h"

#include <algorithm>
#include <cmath>

#include "foundation/prm_data.h"

namespace kestrel {

namespace {

constexpr double MinBoxArea = 0.01;
constexpr float HalfTurn = 3141.593f;    // mrad
constexpr float LowestPhase = -4000.0f;  // mrad: phases below it are not flipped

// Turns the impedance and magnetic phases of point k of a curve by half a
// turn; `changed` is set when one of them was turned.
void flip_point(MTDRecord& c, std::size_t k, bool& changed) {
    for (float* phase : {&c.Z_phz[k], &c.B_phz[k]}) {
        // The negated test also passes over a NaN phase. Otherwise the turn goes towards the other
        // sign, so phases within half a turn of zero stay there: 500 becomes -2641.593 and -500
        // becomes 2641.593.
        if (!(*phase > LowestPhase)) continue;
        *phase += *phase > 0.0f ? -HalfTurn : HalfTurn;
        changed = true;
    }
}

}  // namespace

int qcs_select_point(const SectionData& data, const ViewBox& view, const GraphicsMap& map, double gx, double gy,
                     double tolerance) {
    if (gx < 0.0 || gx > SectionFrameWidth || gy < 0.0 || gy > SectionFrameHeight) return -1;
    const double sx1 = map.px(gx - 0.5 * tolerance), sx2 = map.px(gx + 0.5 * tolerance);
    const double sy1 = map.py(gy - 0.5 * tolerance), sy2 = map.py(gy + 0.5 * tolerance);
    int best = -1;
    double best_d2 = tolerance * tolerance;
    for (const SectionStation& s : data.stations) {
        // Ending the search here relies on stations in ascending x.
        if (s.x > view.x2 || s.x > std::max(sx1, sx2)) break;
        if (!between(s.x, view.x1, view.x2) || !between(s.x, sx1, sx2)) continue;
        for (int i = s.first; i < s.first + s.count; ++i) {
            const SectionPoint& p = data.points[static_cast<std::size_t>(i)];
            if (!between(p.y, view.y1, view.y2) || !between(p.y, sy1, sy2)) continue;
            // Distance is taken in graphics units, as plot x and y have different meanings and
            // scales.
            const double dx = map.gx(s.x) - gx, dy = map.gy(p.y) - gy;
            const double d2 = dx * dx + dy * dy;
            // The first candidate may lie exactly at the limit; later ones must be strictly
            // nearer, so of two equally near points the one with the lower index wins.
            if (d2 <= best_d2 && (best < 0 || d2 < best_d2)) {
                best = i;
                best_d2 = d2;
            }
        }
    }
    return best;
}

std::vector<int> qcs_picked_points(const SectionData& data, const ViewBox& view, const GraphicsMap& map, double gx1,
                                   double gy1, double gx2, double gy2) {
    std::vector<int> picked;
    // Area decides, not length: a drag of 5 by 0.001 units is 0.005 and counts as a click at its
    // middle.
    if (std::fabs((gy2 - gy1) * (gx2 - gx1)) < MinBoxArea) {
        const int i = qcs_select_point(data, view, map, 0.5 * (gx1 + gx2), 0.5 * (gy1 + gy2), ClickTolerance);
        if (i >= 0) picked.push_back(i);
        return picked;
    }
    const double bx1 = map.px(gx1), bx2 = map.px(gx2), by1 = map.py(gy1), by2 = map.py(gy2);
    for (const SectionStation& s : data.stations) {
        // The larger edge is used because a box may be dragged from right to left.
        if (s.x > view.x2 || s.x > std::max(bx1, bx2)) break;
        if (!between(s.x, view.x1, view.x2) || !between(s.x, bx1, bx2)) continue;
        for (int i = s.first; i < s.first + s.count; ++i) {
            const float y = data.points[static_cast<std::size_t>(i)].y;
            if (between(y, view.y1, view.y2) && between(y, by1, by2)) picked.push_back(i);
        }
    }
    return picked;
}

bool qcs_set_skip(Survey& sv, SectionData& data, const std::vector<int>& points, int flag, int iQuantity) {
    // Any flag other than 1 restores, and restoring writes a full weight of 1 whatever was there
    // before.
    const float weight = flag == 1 ? 0.0f : 1.0f;
    bool changed = false;
    for (int i : points) {
        SectionPoint& p = data.points[static_cast<std::size_t>(i)];
        p.skipped = flag == 1;
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
        const auto k = static_cast<std::size_t>(p.freq);
        if (iQuantity == QuantityMagnitude) {
            // The old weight is compared before it is overwritten; setting a flag that is already
            // set reports no change.
            changed = changed || c.Z_mwgt[k] != weight;
            c.Z_mwgt[k] = weight;
        }
        changed = changed || c.Z_pwgt[k] != weight;
        c.Z_pwgt[k] = weight;
    }
    return changed;
}

bool qcs_flip_zp(Survey& sv, const SectionData& data, const std::vector<int>& points) {
    bool changed = false;
    // A point listed twice would be turned back again; qcs_picked_points lists each index once.
    for (int i : points) {
        const SectionPoint& p = data.points[static_cast<std::size_t>(i)];
        flip_point(sv.hMTD[static_cast<std::size_t>(p.curve)], static_cast<std::size_t>(p.freq), changed);
    }
    return changed;
}

bool qcs_flip_zp0(Survey& sv, const PseudosectionRecord& section) {
    bool changed = false;
    // The section's last curve is included, unlike the usual end of a range.
    for (int j = section.first; j <= section.last; ++j) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        for (int k = 0; k < c.nFreq; ++k) flip_point(c, static_cast<std::size_t>(k), changed);
    }
    return changed;
}

}  // namespace kestrel
