/*
 * Derives the plot-to-graphics mapping from two probe points and computes view boxes for zooming
 * and panning, held within an extent.
 */
#include "interaction/graphics_map.h"

#include <algorithm>

#include "kit/plot.h"

namespace kestrel {

GraphicsMap current_graphics_map() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    // For a linear mapping the image of (0, 0) is the offset, and the difference to that of (1, 1)
    // is the scale.
    kit::plot_to_graphics(0.0, 0.0, x0, y0);
    kit::plot_to_graphics(1.0, 1.0, x1, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Within 0 to 10, -2 to 3 becomes 0 to 5, while -2 to 12 is cut to 0 to 10.
void hold_inside(double& lo, double& hi, double elo, double ehi) {
    if (lo < elo) {
        const double d = elo - lo;
        lo += d;
        hi = std::min(hi + d, ehi);
    } else if (hi > ehi) {
        const double d = hi - ehi;
        hi -= d;
        lo = std::max(lo - d, elo);
    }
}

ViewBox zoomed_view(const GraphicsMap& map, double aspect, double gx1, double gy1, double gx2, double gy2,
                    const ViewBox& extent) {
    const double cx = 0.5 * (gx1 + gx2), cy = 0.5 * (gy1 + gy2);
    double hw = std::max(0.5 * (gx2 - gx1), 1.0), hh = std::max(0.5 * (gy2 - gy1), 0.7);
    if (hh / hw >= aspect)
        hw = hh / aspect;
    else
        hh = aspect * hw;
    ViewBox v{map.px(cx - hw), map.px(cx + hw), map.py(cy - hh), map.py(cy + hh)};
    // A negative scale reverses the ends, which hold_inside needs ascending.
    if (v.x1 > v.x2) std::swap(v.x1, v.x2);
    if (v.y1 > v.y2) std::swap(v.y1, v.y2);
    hold_inside(v.x1, v.x2, extent.x1, extent.x2);
    hold_inside(v.y1, v.y2, extent.y1, extent.y2);
    return v;
}

void pan_view(ViewBox& view, const ViewBox& extent, int direction, double step) {
    const double w = view.x2 - view.x1;
    if (direction < 0) {
        // The leading edge is clamped first and the other follows from it: with an extent from 0,
        // a view of 1 to 5 moved by half its width stops at 0 to 4.
        view.x1 = std::max(view.x1 - step * w, extent.x1);
        view.x2 = std::min(view.x1 + w, extent.x2);
    } else {
        view.x2 = std::min(view.x2 + step * w, extent.x2);
        view.x1 = std::max(view.x2 - w, extent.x1);
    }
}

}  // namespace kestrel
