/*
 * Turns a click or a dragged box into changes of points. in_box and sync_select_point yield
 * indices into d.points, and the two editing functions change both the plotted point and the
 * survey curve it came from, found through the point's curve and freq indices. Both copies have to
 * change together, because the plotted points can be loaded again from the curves. The colour grid
 * is not touched, so the caller has to run Sync_Grid afterwards.
 */
#include "review/sync_edit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "review/sync_draw.h"

namespace kestrel {

namespace {

constexpr double MinBoxArea = 0.01;
constexpr float HalfTurn = 3141.5928f;

float panel_y(const SyncPoint& p, int panel) { return panel == 1 ? p.y1 : p.y2; }

// Every point whose station lies in view and in the box, and whose panel y
// lies in view and in the box; stations are walked left to right.
template <class F>
void in_box(const SyncData& d, const ViewBox& v, double x1, double x2, double y1, double y2, int panel, F f) {
    for (const SyncStation& s : d.stations) {
        // Leaving the loop here needs stations in ascending x. The box's x limits may come in
        // either order, hence max and min.
        if (s.x > v.x2 || s.x > std::max(x1, x2)) break;
        if (s.x < v.x1 || s.x < std::min(x1, x2)) continue;
        for (int i = s.first; i <= s.last; ++i) {
            const float y = panel_y(d.points[static_cast<std::size_t>(i)], panel);
            if (between(y, v.y1, v.y2) && between(y, y1, y2)) f(i);
        }
    }
}

// A phase within half a turn of zero stays there: 1000 becomes -2141.5928 and -1000 becomes
// 2141.5928. A second flip of either gives the first value again, apart from rounding.
float flipped(float phase) { return phase >= 0.0f ? phase - HalfTurn : phase + HalfTurn; }

}  // namespace

int sync_select_point(const SyncData& d, const ViewBox& view, const GraphicsMap& map, double gx, double gy, int panel,
                      double tolerance) {
    if (gx < 0.0 || gx > SyncFrameWidth || gy < 0.0 || gy > SyncFrameHeight) return -1;
    const double h = 0.5 * tolerance;
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    // The box, with sides of one tolerance, only narrows the candidates. Distance is then measured
    // in graphics units, since the two plot axes can have different scales; on a tie the earlier
    // point stays.
    in_box(d, view, map.px(gx - h), map.px(gx + h), map.py(gy - h), map.py(gy + h), panel, [&](int i) {
        const SyncPoint& p = d.points[static_cast<std::size_t>(i)];
        float x = 0.0f;
        // A point does not hold its station, so x comes from the station whose index range
        // contains i.
        for (const SyncStation& s : d.stations)
            if (i >= s.first && i <= s.last) x = s.x;
        const double dx = map.gx(x) - gx, dy = map.gy(panel_y(p, panel)) - gy;
        const double d2 = dx * dx + dy * dy;
        if (d2 < nearest) {
            nearest = d2;
            best = i;
        }
    });
    return best >= 0 && nearest <= tolerance * tolerance ? best : -1;
}

bool sync_set_flag(Survey& sv, SyncData& d, const ViewBox& view, const GraphicsMap& map, int flag, double gx1,
                   double gy1, double gx2, double gy2) {
    const float w = flag == 1 ? 0.0f : 1.0f;
    bool changed = false;
    const auto set = [&](int i, int panel) {
        SyncPoint& p = d.points[static_cast<std::size_t>(i)];
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
        float& weight =
            panel == 1 ? c.E_wgt[static_cast<std::size_t>(p.freq)] : c.B_wgt[static_cast<std::size_t>(p.freq)];
        // A point whose weight already has the wanted value does not count as a change.
        if (weight != w) changed = true;
        weight = w;
        (panel == 1 ? p.skip1 : p.skip2) = flag == 1;
    };
    // A drag of 0.2 by 0.1 has area 0.02 and counts as a box; 0.05 by 0.05 has 0.0025 and counts
    // as a click at its centre.
    if ((gy2 - gy1) * (gx2 - gx1) >= MinBoxArea) {
        for (int panel : {1, 2})
            in_box(d, view, map.px(gx1), map.px(gx2), map.py(gy1), map.py(gy2), panel, [&](int i) { set(i, panel); });
        return changed;
    }
    const double cx = 0.5 * (gx1 + gx2), cy = 0.5 * (gy1 + gy2);
    for (int panel : {1, 2}) {
        const int i = sync_select_point(d, view, map, cx, cy, panel, ClickTolerance);
        if (i >= 0) set(i, panel);
    }
    return changed;
}

bool sync_flip_txsign(Survey& sv, SyncData& d, const ViewBox& view, const GraphicsMap& map, double gx1, double gy1,
                      double gx2, double gy2) {
    std::vector<int> chosen;
    if ((gy2 - gy1) * (gx2 - gx1) >= MinBoxArea) {
        for (int panel : {1, 2})
            in_box(d, view, map.px(gx1), map.px(gx2), map.py(gy1), map.py(gy2), panel,
                   [&](int i) { chosen.push_back(i); });
        // A point can lie in the box in both panels and so be listed twice. Two flips would cancel
        // out, so duplicates are removed.
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    } else {
        const double cx = 0.5 * (gx1 + gx2), cy = 0.5 * (gy1 + gy2);
        int i = sync_select_point(d, view, map, cx, cy, 1, ClickTolerance);
        if (i < 0) i = sync_select_point(d, view, map, cx, cy, 2, ClickTolerance);
        if (i >= 0) chosen.push_back(i);
    }
    for (int i : chosen) {
        SyncPoint& p = d.points[static_cast<std::size_t>(i)];
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(p.curve)];
        const auto q = static_cast<std::size_t>(p.freq);
        // E and B both turn, whichever panel was picked, so their difference stays the same up to
        // a full turn.
        c.E_phz[q] = flipped(c.E_phz[q]);
        c.B_phz[q] = flipped(c.B_phz[q]);
        p.zp1 = flipped(p.zp1);
        p.zp2 = flipped(p.zp2);
    }
    return !chosen.empty();
}

}  // namespace kestrel
