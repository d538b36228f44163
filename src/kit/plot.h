// Presentation graphics on top of the kit's drawing: a plot area inside the
// graphics area with its own units and a linear, logarithmic or user-defined
// scale per axis, axes on any side, data sets of (x, y) pairs and
// colour-filled contour plots of grids with uneven node positions.
//
// Everything is drawn through the kit's primitives into the current window's
// display list (or the hardcopy page, see hardcopy.h), in the graphics state
// the caller set (colour, line style, text font and orientation), which each
// call leaves as it found it. Text sizes are those of kit::set_text_font.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

// ---------------------------------------------------------------- plot area, units and scales

enum class Scale { Linear, Log, User };
enum class Axis { X, Y };

// A user-defined scale: to_axis maps a plot value onto a linear axis
// coordinate, from_axis maps it back. Both must be monotonic.
struct UserScale {
    std::function<double(double)> to_axis;
    std::function<double(double)> from_axis;
};

// The plot area as fractions of the current graphics area (0..1, origin lower
// left). A new window's plot area is its whole graphics area.
void set_plot_area(double x1, double y1, double x2, double y2);
Rect plot_area();
// Plot units: the values at the plot area's lower left (x1, y1) and upper
// right (x2, y2); on a logarithmic axis the values themselves (not their
// logarithms), which must be positive.
void set_plot_units(double x1, double y1, double x2, double y2);
// The current plot limits, as set.
Rect plot_units();
void set_plot_scales(Scale x, Scale y);
// Installs a user-defined scale on one axis and selects Scale::User for it.
void set_user_scale(Axis axis, UserScale scale);
Scale plot_scale(Axis axis);

// Conversions between plot units and the graphics units of the graphics area.
void plot_to_graphics(double px, double py, double& gx, double& gy);
void graphics_to_plot(double gx, double gy, double& px, double& py);

// Clips what the plot layer draws next (data sets, contour fills and the plot_
// primitives below) to the plot area, following the plot area when it moves.
// Axes, titles, borders and the plain kit primitives are never clipped.
void set_plot_clipping(bool on);
bool plot_clipping();

// Primitives in plot units, clipped when plot clipping is on.
void plot_line(double x1, double y1, double x2, double y2);
void plot_polyline(std::span<const double> x, std::span<const double> y);
void plot_marker(double x, double y, int shape);
void plot_arrow(double x1, double y1, double x2, double y2, double head_fraction);
void plot_rectangle(double x1, double y1, double x2, double y2);  // filled or hollow by set_fill
void plot_text(double x, double y, std::string_view s);           // as kit::text, at a plot point

// ---------------------------------------------------------------- axes

enum class Side { Bottom, Left, Top, Right };

struct AxisStyle {
    bool ticks = true;    // tick marks pointing into the plot area
    bool numbers = true;  // scale numbers outside the plot area
    // Gap between the frame and the numbers: character heights below or above
    // an x axis, character widths beside a y axis.
    double number_offset = 0.5;
    // Major tick length as a fraction of the plot area's shorter side in
    // pixels; minor ticks are half as long.
    double tick_length = 0.015;
};

// An axis along one side of the plot area with automatic ticks: nice linear
// steps (1, 2 or 5 times a power of ten, as many as leave eight character
// widths across or three character heights up for each number), decades with
// their 2..9 minor ticks on a logarithmic axis.
void plot_axis(Side side, const AxisStyle& style = {});
// An axis with the caller's ticks: major ticks at `major` carrying `labels`
// (a missing or empty label leaves a tick unnumbered), minor ticks at `minor`
// without labels. Positions in plot units.
void plot_axis_ticks(Side side, std::span<const double> major, std::span<const std::string> labels,
                     std::span<const double> minor, const AxisStyle& style = {});

struct TitleStyle {
    // Gap between the frame and the title's nearer edge, in character heights.
    double offset = 1.5;
    // On the left and right sides: reading upwards (left) or downwards (right);
    // otherwise horizontal.
    bool rotated = true;
    // Centred along the side; otherwise ending at the side's far end (the
    // right end of an x axis, the top of a y axis).
    bool centred = true;
};
void plot_axis_title(Side side, std::string_view title, const TitleStyle& style = {});
// A rectangle around the plot area.
void plot_border();

// ---------------------------------------------------------------- data sets

enum class DataStyle {
    MarkersAndLines = 0,  // markers joined by lines
    Lines = 1,
    Markers = 2,
    Filled = 3,  // the points as a closed polygon filled in the line colour
};

struct DataSet {
    DataStyle style = DataStyle::MarkersAndLines;
    std::int32_t marker_colour = 0;  // red + 256 green + 65536 blue
    std::int32_t line_colour = 0;
    int marker = 14;  // a kit marker number (kit.h)
    // Marker size across as a fraction of the graphics area's height; 0: the
    // current character height.
    double marker_size = 0.0;
};

// Draws the points in order. Points that cannot be shown (not finite, or not
// positive on a logarithmic axis) are left out and break the line there.
void plot_data(std::span<const double> x, std::span<const double> y, const DataSet& set);
void plot_data(std::span<const float> x, std::span<const float> y, const DataSet& set);

// ---------------------------------------------------------------- colour-filled contours

inline constexpr int MaxContourLevels = 256;
// Grid nodes at or below this value hold no data and stay unfilled.
inline constexpr double ContourMissing = -9.0e31;

// Fills the grid z over the node positions x (columns) and y (rows), which may
// be unevenly spaced but must be ascending, by linear interpolation over four
// triangles per cell (two corners and the cell's centre; a cell with one
// missing corner keeps the triangle of its other three, a cell with more
// keeps nothing). Node (i, j) is z[i + j * stride] (stride 0: x.size()).
// With n = levels.size() ascending levels (1 .. MaxContourLevels) and one
// packed colour per level, colour k (k >= 1) fills the values above level
// k - 1 up to level k, and the last colour also everything above the last
// level; values at or below the first level stay unfilled, so colours[0] is
// drawn only when there is a single level (for everything above it).
// Returns false and sets GraphicsError on inconsistent arguments.
bool plot_contour_fill(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                       std::span<const double> levels, std::span<const std::int32_t> colours, std::size_t stride = 0);
bool plot_contour_fill(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                       std::span<const float> levels, std::span<const std::int32_t> colours, std::size_t stride = 0);
// Draws the contour lines of the same grid at the levels (ascending, 1 ..
// MaxContourLevels), in the current colour, line style and width: on each
// triangle of the fill the straight piece where it crosses a level. Returns
// false and sets GraphicsError on inconsistent arguments.
bool plot_contour_lines(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                        std::span<const double> levels, std::size_t stride = 0);
bool plot_contour_lines(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                        std::span<const float> levels, std::size_t stride = 0);

}  // namespace kit
