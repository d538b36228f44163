// The plot layer: plot frame, conversions, clipping and plot-unit primitives.
// Axes are in plot_axes.cpp, data sets and contour fills in plot_data.cpp.
#include "kit/plot.h"

#include <cmath>

#include "kit/core.h"
#include "kit/plot_draw.h"

namespace kit {

namespace plotting {

// Gives the coordinate in which positions along the axis are evenly spaced. A logarithmic axis
// yields NaN at or below 0; it passes through the later arithmetic, and the drawing functions test
// for it. A user scale without a function acts as linear.
double to_axis(Axis axis, double v) {
    const PlotFrame& f = core::plot_frame();
    const Scale s = axis == Axis::X ? f.x_scale : f.y_scale;
    const UserScale& u = axis == Axis::X ? f.x_user : f.y_user;
    switch (s) {
        case Scale::Log: return v > 0.0 ? std::log10(v) : std::nan("");
        case Scale::User: return u.to_axis ? u.to_axis(v) : v;
        default: return v;
    }
}

double from_axis(Axis axis, double t) {
    const PlotFrame& f = core::plot_frame();
    const Scale s = axis == Axis::X ? f.x_scale : f.y_scale;
    const UserScale& u = axis == Axis::X ? f.x_user : f.y_user;
    switch (s) {
        case Scale::Log: return std::pow(10.0, t);
        case Scale::User: return u.from_axis ? u.from_axis(t) : t;
        default: return t;
    }
}

namespace {
// The sign is kept, so units that run from high to low give a reversed axis. An empty or
// non-finite span becomes 1, which keeps the divisions defined.
double safe_span(double a, double b) { return b - a == 0.0 || !std::isfinite(b - a) ? 1.0 : b - a; }
}  // namespace

// Interpolates in axis coordinates, not in plot values: with logarithmic units 1 to 100, the value
// 10 gives (1 - 0) / (2 - 0) = 0.5. Values beyond the limits give fractions outside 0 to 1 and are
// not clamped.
double axis_fraction(Axis axis, double v) {
    const Rect& u = core::plot_frame().units;
    const double lo = to_axis(axis, axis == Axis::X ? u.x1 : u.y1);
    const double hi = to_axis(axis, axis == Axis::X ? u.x2 : u.y2);
    return (to_axis(axis, v) - lo) / safe_span(lo, hi);
}

// Inverse of axis_fraction: on the same axis 0.5 gives coordinate 1 and so the value 10.
double fraction_value(Axis axis, double t) {
    const Rect& u = core::plot_frame().units;
    const double lo = to_axis(axis, axis == Axis::X ? u.x1 : u.y1);
    const double hi = to_axis(axis, axis == Axis::X ? u.x2 : u.y2);
    return from_axis(axis, lo + t * (hi - lo));
}

// The plot area is nested in the graphics area: if that spans 0.2 to 0.8 across, a plot edge at
// 0.5 lies at 0.2 + 0.5 * 0.6 = 0.5 of the window.
Rect plot_window_fractions() {
    const Rect a = kit::area();
    const Rect& p = core::plot_frame().area;
    return {a.x1 + p.x1 * (a.x2 - a.x1), a.y1 + p.y1 * (a.y2 - a.y1), a.x1 + p.x2 * (a.x2 - a.x1),
            a.y1 + p.y2 * (a.y2 - a.y1)};
}

// Uses the area and units held by the object, so one object converts a run of points on the same
// basis.
Point FractionsToUnits::operator()(Point f) const {
    const Rect& a = area;
    const Rect& u = units;
    return {u.x1 + (f.x - a.x1) / safe_span(a.x1, a.x2) * (u.x2 - u.x1),
            u.y1 + (f.y - a.y1) / safe_span(a.y1, a.y2) * (u.y2 - u.y1)};
}

Point fraction_to_units(Point f) { return FractionsToUnits{}(f); }

Point plot_to_fraction(double px, double py) {
    const Rect w = plot_window_fractions();
    return {w.x1 + axis_fraction(Axis::X, px) * (w.x2 - w.x1), w.y1 + axis_fraction(Axis::Y, py) * (w.y2 - w.y1)};
}

// State and marker size are saved in the initialisers, before the body touches the clip. The
// caller's own clip is always lifted inside the scope; the plot area replaces it only when the
// scope asks for clipping and the frame has it switched on.
DrawingScope::DrawingScope(bool clipped) : saved_(core::graphics_state()), marker_size_(core::marker_size()) {
    Clip& clip = core::graphics_state().clip;
    clip = Clip{};
    if (clipped && core::plot_frame().clip) {
        const Rect w = plot_window_fractions();
        clip = {true, {w.x1, w.y1}, {w.x2, w.y2}};
    }
}

// Also runs when a primitive returns early or throws, so the caller's state comes back in every
// case.
DrawingScope::~DrawingScope() {
    core::graphics_state() = saved_;
    core::marker_size() = marker_size_;
}

}  // namespace plotting

using namespace plotting;

// The setters only store values, without checking them. Conversions read the frame at each call,
// so points already converted stay where they are.
void set_plot_area(double x1, double y1, double x2, double y2) { core::plot_frame().area = {x1, y1, x2, y2}; }
Rect plot_area() { return core::plot_frame().area; }
void set_plot_units(double x1, double y1, double x2, double y2) { core::plot_frame().units = {x1, y1, x2, y2}; }
Rect plot_units() { return core::plot_frame().units; }

void set_plot_scales(Scale x, Scale y) {
    PlotFrame& f = core::plot_frame();
    f.x_scale = x;
    f.y_scale = y;
}

void set_user_scale(Axis axis, UserScale scale) {
    PlotFrame& f = core::plot_frame();
    if (axis == Axis::X) {
        f.x_user = std::move(scale);
        // Installing the functions also selects them. A later set_plot_scales can switch away from
        // them, but they stay stored and apply again once Scale::User is chosen.
        f.x_scale = Scale::User;
    } else {
        f.y_user = std::move(scale);
        f.y_scale = Scale::User;
    }
}

Scale plot_scale(Axis axis) { return axis == Axis::X ? core::plot_frame().x_scale : core::plot_frame().y_scale; }

// Goes by way of window fractions, the one measure that the plot area and the graphics area share.
void plot_to_graphics(double px, double py, double& gx, double& gy) {
    const Point g = fraction_to_units(plot_to_fraction(px, py));
    gx = g.x;
    gy = g.y;
}

// Takes the steps of plot_to_graphics backwards: graphics units to window fraction, to fraction of
// the plot area, to plot value. Points outside the plot area are extrapolated.
void graphics_to_plot(double gx, double gy, double& px, double& py) {
    const Rect a = kit::area();
    const Rect u = kit::units();
    const double fx = a.x1 + (gx - u.x1) / safe_span(u.x1, u.x2) * (a.x2 - a.x1);
    const double fy = a.y1 + (gy - u.y1) / safe_span(u.y1, u.y2) * (a.y2 - a.y1);
    const Rect w = plot_window_fractions();
    px = fraction_value(Axis::X, (fx - w.x1) / safe_span(w.x1, w.x2));
    py = fraction_value(Axis::Y, (fy - w.y1) / safe_span(w.y1, w.y2));
}

void set_plot_clipping(bool on) { core::plot_frame().clip = on; }
bool plot_clipping() { return core::plot_frame().clip; }

void plot_line(double x1, double y1, double x2, double y2) {
    const double x[2] = {x1, x2};
    const double y[2] = {y1, y2};
    plot_polyline(x, y);
}

void plot_polyline(std::span<const double> x, std::span<const double> y) {
    // The scope must be a named object, so that it lasts until the final run of points has been
    // drawn.
    DrawingScope scope(true);
    std::vector<double> gx, gy;
    // Surplus values in the longer span are ignored.
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        double ux = 0.0, uy = 0.0;
        plot_to_graphics(x[i], y[i], ux, uy);
        // A point that cannot be shown ends the run: with the third of five points bad, 1-2 and
        // 4-5 are drawn as two lines. A single point between two gaps draws nothing.
        if (!std::isfinite(ux) || !std::isfinite(uy)) {
            if (gx.size() >= 2) kit::polyline(gx, gy);
            gx.clear();
            gy.clear();
            continue;
        }
        gx.push_back(ux);
        gy.push_back(uy);
    }
    // The last run has no gap after it to trigger its drawing.
    if (gx.size() >= 2) kit::polyline(gx, gy);
}

namespace {

// The graphics point of a plot point; false where the scale has none (a
// logarithmic axis at or below 0).
bool graphics_point(double x, double y, double& gx, double& gy) {
    plot_to_graphics(x, y, gx, gy);
    return std::isfinite(gx) && std::isfinite(gy);
}

}  // namespace

void plot_marker(double x, double y, int shape) {
    DrawingScope scope(true);
    double gx = 0.0, gy = 0.0;
    if (graphics_point(x, y, gx, gy)) kit::marker(gx, gy, shape);
}

void plot_arrow(double x1, double y1, double x2, double y2, double head_fraction) {
    DrawingScope scope(true);
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    // Both ends must have a graphics point, otherwise nothing is drawn, not even part of the
    // arrow.
    if (graphics_point(x1, y1, ax, ay) && graphics_point(x2, y2, bx, by)) kit::arrow(ax, ay, bx, by, head_fraction);
}

void plot_rectangle(double x1, double y1, double x2, double y2) {
    DrawingScope scope(true);
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    // The corners are converted separately, so on a logarithmic axis the sides still fall on the
    // plot values given.
    if (graphics_point(x1, y1, ax, ay) && graphics_point(x2, y2, bx, by)) kit::rectangle(ax, ay, bx, by);
}

void plot_text(double x, double y, std::string_view s) {
    DrawingScope scope(true);
    double gx = 0.0, gy = 0.0;
    // Only the anchor is converted; the text's size does not follow the plot units.
    if (graphics_point(x, y, gx, gy)) kit::text(gx, gy, s);
}

}  // namespace kit
