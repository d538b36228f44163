// The linear mapping between a review window's plot units and its graphics
// units, as the window last set it up, for the mouse edits; the view of a
// window in plot units, with its zoom box and pan.
#pragma once

#include <algorithm>

namespace kestrel {

// Graphics units of a plot point: x0 + sx * x, y0 + sy * y.
struct GraphicsMap {
    double x0 = 0.0, y0 = 0.0, sx = 1.0, sy = 1.0;
    double gx(double x) const { return x0 + sx * x; }
    double gy(double y) const { return y0 + sy * y; }
    double px(double gx) const { return (gx - x0) / sx; }
    double py(double gy) const { return (gy - y0) / sy; }
};

// True when v lies between a and b, whichever is the larger: the sides of
// a zoom or selection box come in either order.
inline bool between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// Tolerance of a click, graphics units.
inline constexpr double ClickTolerance = 0.5;

// The mapping the kit's plot area now has.
GraphicsMap current_graphics_map();

// What a window shows, plot units.
struct ViewBox {
    double x1 = 0.0, x2 = 1.0, y1 = 0.0, y2 = 1.0;
};

// Shifts [lo, hi] back inside [elo, ehi], cutting it to that range when it
// is wider.
void hold_inside(double& lo, double& hi, double elo, double ehi);
// The view a zoom box asks for (corners in graphics units): its centre
// kept, its half width at least 1.0 and half height at least 0.7 graphics
// units, widened in one direction to the height-to-width ratio `aspect`,
// then held inside `extent`.
ViewBox zoomed_view(const GraphicsMap& map, double aspect, double gx1, double gy1, double gx2, double gy2,
                    const ViewBox& extent);
// Moves the view left (direction < 0) or right by `step` of its width,
// keeping its width and not passing the extent.
void pan_view(ViewBox& view, const ViewBox& extent, int direction, double step);

}  // namespace kestrel
