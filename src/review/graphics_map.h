// The linear mapping between a review window's plot units and its graphics
// units, as the window last set it up, for the mouse edits.
#pragma once

namespace kestrel {

// Graphics units of a plot point: x0 + sx * x, y0 + sy * y.
struct GraphicsMap {
    double x0 = 0.0, y0 = 0.0, sx = 1.0, sy = 1.0;
    double gx(double x) const { return x0 + sx * x; }
    double gy(double y) const { return y0 + sy * y; }
    double px(double gx) const { return (gx - x0) / sx; }
    double py(double gy) const { return (gy - y0) / sy; }
};

// Tolerance of a click, graphics units.
inline constexpr double ClickTolerance = 0.5;

// The mapping the kit's plot area now has.
GraphicsMap current_graphics_map();

}  // namespace kestrel
