/*
 * Turns a click or a dragged box into skip flags. in_view walks the points inside the view box,
 * and both the nearest-point search and the box selection use it, so points out of view cannot be
 * picked. Distances are measured in graphics units, box membership in plot units. The grid is not
 * rebuilt here; the caller has to do that.
 */
#include "corrections/h1d_edit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrel {

namespace {

constexpr double MinBoxArea = 0.01;

template <class F>
void in_view(const H1DData& d, const ViewBox& v, F f) {
    for (const H1DEntry& e : d.entries) {
        if (!between(e.x, v.x1, v.x2)) continue;
        for (int k = e.first; k < e.first + e.count; ++k) {
            const H1DPoint& p = d.points[static_cast<std::size_t>(k)];
            if (between(p.y, v.y1, v.y2)) f(e, k);
        }
    }
}

}  // namespace

int h1d_select_point(const H1DData& d, const ViewBox& view, const GraphicsMap& map, double gx, double gy,
                     double radius) {
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    in_view(d, view, [&](const H1DEntry& e, int k) {
        const double dx = map.gx(e.x) - gx, dy = map.gy(d.points[static_cast<std::size_t>(k)].y) - gy;
        const double d2 = dx * dx + dy * dy;
        // Strict, so the first of equally distant points wins; with none in view nearest stays at
        // its maximum and the radius test gives -1.
        if (d2 < nearest) {
            nearest = d2;
            best = k;
        }
    });
    return nearest <= radius * radius ? best : -1;
}

bool h1d_set_skip(Survey& sv, H1DData& d, const ViewBox& view, const GraphicsMap& map, bool flag, double gx1,
                  double gy1, double gx2, double gy2) {
    const float w = flag ? 0.0f : 1.0f;
    bool changed = false;
    const auto set = [&](int k) {
        // The curve's weight and the point's flag change together: H1D_Grid reads the flag, while
        // H1D_Plot_Initialize derives it again from the weight.
        H1DPoint& p = d.points[static_cast<std::size_t>(k)];
        float& weight = sv.hMTD[static_cast<std::size_t>(p.curve)].B_wgt[static_cast<std::size_t>(p.freq)];
        if (weight != w) changed = true;
        weight = w;
        p.skip = flag;
    };
    // A box of 5 by 0.001 units has area 0.005 and counts as a click at its centre.
    if (std::fabs((gx2 - gx1) * (gy2 - gy1)) < MinBoxArea) {
        const int k = h1d_select_point(d, view, map, 0.5 * (gx1 + gx2), 0.5 * (gy1 + gy2), ClickTolerance);
        if (k >= 0) set(k);
        return changed;
    }
    const double x1 = map.px(gx1), x2 = map.px(gx2), y1 = map.py(gy1), y2 = map.py(gy2);
    std::vector<int> inside;
    in_view(d, view, [&](const H1DEntry& e, int k) {
        if (between(e.x, x1, x2) && between(d.points[static_cast<std::size_t>(k)].y, y1, y2)) inside.push_back(k);
    });
    for (int k : inside) set(k);
    return changed;
}

}  // namespace kestrel
