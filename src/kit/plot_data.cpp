// Data sets and colour-filled contour plots of the plot layer.
#include <cmath>
#include <vector>

#include "kit/contour_bands.h"
#include "kit/core.h"
#include "kit/plot.h"
#include "kit/plot_draw.h"

namespace kit {
namespace {

using namespace plotting;

// The graphics-unit points of a data set; runs of points that can be shown.
struct Runs {
    // One entry per unbroken run, for lines, while all_x and all_y hold the same points without
    // the gaps, for markers and fills. Points good, missing, good, good give runs of 1 and 2
    // points and 3 points in all.
    std::vector<std::vector<double>> x, y;
    std::vector<double> all_x, all_y;
};

// Surplus values in the longer of x and y are ignored. A point is left out when a coordinate is
// not finite, is at or below ContourMissing, or has no finite place in graphics units; each such
// point ends the current run.
Runs graphics_points(std::span<const double> x, std::span<const double> y) {
    Runs r;
    bool open = false;
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        double gx = 0.0, gy = 0.0;
        const bool shown = std::isfinite(x[i]) && std::isfinite(y[i]) && x[i] > ContourMissing && y[i] > ContourMissing;
        if (shown) plot_to_graphics(x[i], y[i], gx, gy);
        if (!shown || !std::isfinite(gx) || !std::isfinite(gy)) {
            open = false;
            continue;
        }
        // A run is started only when a point is ready for it, so no run is ever empty and back()
        // below is valid.
        if (!open) {
            r.x.emplace_back();
            r.y.emplace_back();
            open = true;
        }
        r.x.back().push_back(gx);
        r.y.back().push_back(gy);
        r.all_x.push_back(gx);
        r.all_y.push_back(gy);
    }
    return r;
}

// A marker size given as a fraction of the graphics area's height, as the kit
// takes it: a fraction of the area's width.
double marker_width_fraction(double of_height) {
    // Goes through pixels: on an area of 800 x 400 px, 0.05 of the height is 20 px, which is 0.05
    // * 400 / 800 = 0.025 of the width. An area without width returns the value unchanged.
    const Rect a = kit::area();
    const Size px = core::target_size();
    const double w = std::fabs(a.x2 - a.x1) * std::max(1, px.width);
    const double h = std::fabs(a.y2 - a.y1) * std::max(1, px.height);
    return w > 0.0 ? of_height * h / w : of_height;
}

double character_height_fraction() {
    const Rect u = kit::units();
    const double span = std::fabs(u.y2 - u.y1);
    return span > 0.0 ? kit::char_height() / span : 0.0;
}

// A grid of nx x ny nodes held with `stride` (0: nx) in z, and its levels,
// as the contour plots take them.
bool contour_grid_ok(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                     std::span<const double> levels, std::size_t& stride) {
    const std::size_t nx = x.size(), ny = y.size();
    // Written back through the reference, so the caller hands the real row length, not 0, to the
    // contour routines.
    if (stride == 0) stride = nx;
    // The last row need not be padded to the full stride: nx = 3, ny = 2 and stride = 4 need 4 * 1
    // + 3 = 7 values. The tests on nx, ny and stride come first, so ny - 1 cannot wrap below zero.
    bool ok = nx >= 2 && ny >= 2 && stride >= nx && z.size() >= stride * (ny - 1) + nx && !levels.empty() &&
              levels.size() <= static_cast<std::size_t>(MaxContourLevels);
    // Levels must not decrease; equal neighbours are accepted.
    for (std::size_t k = 1; ok && k < levels.size(); ++k) ok = levels[k] >= levels[k - 1];
    return ok;
}

// The node positions on the axes' linear coordinates, so that cells are
// straight-sided on logarithmic axes too, and back to graphics units.
struct ContourFrame {
    ContourFrame(std::span<const double> x, std::span<const double> y) : ax(x.size()), ay(y.size()) {
        // A node without a place on the scale becomes NaN here. The drawing callbacks check for
        // that and skip the shapes it reaches.
        for (std::size_t i = 0; i < x.size(); ++i) ax[i] = axis_fraction(Axis::X, x[i]);
        for (std::size_t j = 0; j < y.size(); ++j) ay[j] = axis_fraction(Axis::Y, y[j]);
    }
    // Takes a position across the plot area to a window fraction and then to graphics units: with
    // w.x1 = 0.1 and w.x2 = 0.9, p.x = 0.5 gives 0.5 and p.x = 0 gives 0.1.
    Point units(Point p) const { return to_units({w.x1 + p.x * (w.x2 - w.x1), w.y1 + p.y * (w.y2 - w.y1)}); }

    std::vector<double> ax, ay;
    // Looked up when the frame is built, as are the area and units in to_units, so a frame serves
    // one drawing call and must not be kept across a change of them.
    Rect w = plot_window_fractions();
    FractionsToUnits to_units;
};

// A float grid in double precision.
struct ContourGrid {
    ContourGrid(std::span<const float> fx, std::span<const float> fy, std::span<const float> fz,
                std::span<const float> fl)
        : x(fx.begin(), fx.end()), y(fy.begin(), fy.end()), z(fz.begin(), fz.end()), levels(fl.begin(), fl.end()) {}
    std::vector<double> x, y, z, levels;
};

}  // namespace

void plot_data(std::span<const double> x, std::span<const double> y, const DataSet& set) {
    DrawingScope scope(true);
    const Runs r = graphics_points(x, y);
    GraphicsState& gs = core::graphics_state();
    if (set.style == DataStyle::Filled) {
        // The fill is one polygon through all shown points, so gaps are bridged: five points with
        // the third missing give a polygon of four. Fewer than three enclose nothing.
        if (r.all_x.size() < 3) return;
        gs.colour = set.line_colour & 0xFFFFFF;
        gs.fill = Fill::Solid;
        kit::polygon(r.all_x, r.all_y);
        return;
    }
    if (set.style == DataStyle::MarkersAndLines || set.style == DataStyle::Lines) {
        gs.colour = set.line_colour & 0xFFFFFF;
        for (std::size_t k = 0; k < r.x.size(); ++k)
            if (r.x[k].size() >= 2) kit::polyline(r.x[k], r.y[k]);
    }
    // Markers come after the lines, so that they lie on top of them.
    if (set.style == DataStyle::MarkersAndLines || set.style == DataStyle::Markers) {
        gs.colour = set.marker_colour & 0xFFFFFF;
        // Set only now, so that the lines above keep the style in force while marker outlines are
        // solid.
        gs.line_style = LineStyle::Solid;
        // A size of zero or less asks for the current character height.
        const double size = set.marker_size > 0.0 ? set.marker_size : character_height_fraction();
        kit::set_marker_size(marker_width_fraction(size));
        for (std::size_t i = 0; i < r.all_x.size(); ++i) kit::marker(r.all_x[i], r.all_y[i], set.marker);
    }
}

void plot_data(std::span<const float> x, std::span<const float> y, const DataSet& set) {
    const std::vector<double> dx(x.begin(), x.end()), dy(y.begin(), y.end());
    // The explicit spans pick the overload for doubles, which does all the drawing.
    plot_data(std::span<const double>(dx), std::span<const double>(dy), set);
}

bool plot_contour_fill(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                       std::span<const double> levels, std::span<const std::int32_t> colours, std::size_t stride) {
    // Checked before any drawing, so a refused call leaves the picture as it was. There must be at
    // least one colour per level, as the band number is used as an index into colours without a
    // further test.
    if (!contour_grid_ok(x, y, z, levels, stride) || colours.size() < levels.size()) {
        set_error(GraphicsError);
        return false;
    }
    const ContourFrame frame(x, y);
    DrawingScope scope(true);
    GraphicsState& gs = core::graphics_state();
    gs.fill = Fill::Solid;
    gs.line_style = LineStyle::Solid;
    gs.line_width = 1.0;
    gs.mode = PlotMode::Normal;
    // Kept outside the callback so that their storage is reused from polygon to polygon.
    std::vector<double> px, py;
    contour_bands(frame.ax, frame.ay, z, stride, levels, [&](int band, const std::vector<Point>& polygon) {
        px.clear();
        py.clear();
        for (const Point& p : polygon) {
            // Leaves only the callback: this polygon is skipped as a whole and the next one still
            // comes.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            const Point u = frame.units(p);
            px.push_back(u.x);
            py.push_back(u.y);
        }
        gs.colour = colours[static_cast<std::size_t>(band)] & 0xFFFFFF;
        kit::polygon(px, py);
    });
    return true;
}

bool plot_contour_fill(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                       std::span<const float> levels, std::span<const std::int32_t> colours, std::size_t stride) {
    const ContourGrid g(x, y, z, levels);
    // g holds the converted copies that the spans point into, so it has to live until this call
    // returns.
    return plot_contour_fill(g.x, g.y, g.z, g.levels, colours, stride);
}

bool plot_contour_lines(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                        std::span<const double> levels, std::size_t stride) {
    if (!contour_grid_ok(x, y, z, levels, stride)) {
        set_error(GraphicsError);
        return false;
    }
    const ContourFrame frame(x, y);
    DrawingScope scope(true);
    // Unlike the fill, this sets no colour, width or style of its own. Segments arrive one at a
    // time, and one with an end that is not finite is dropped without affecting the others.
    contour_lines(frame.ax, frame.ay, z, stride, levels, [&](Point a, Point b) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
        const Point ua = frame.units(a), ub = frame.units(b);
        kit::line(ua.x, ua.y, ub.x, ub.y);
    });
    return true;
}

bool plot_contour_lines(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                        std::span<const float> levels, std::size_t stride) {
    const ContourGrid g(x, y, z, levels);
    return plot_contour_lines(g.x, g.y, g.z, g.levels, stride);
}

}  // namespace kit
