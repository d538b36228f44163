// Axes of the plot layer: automatic linear and decade ticks, the caller's
// ticks, numbers, titles and the border.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/core.h"
#include "kit/plot.h"
#include "kit/plot_draw.h"
#include "kit/plot_ticks.h"

namespace kit {
namespace {

using namespace plotting;

bool along_x(Side side) { return side == Side::Bottom || side == Side::Top; }

// Sizes of the current text and of the ticks, in window fractions.
struct Layout {
    Rect p;             // plot area
    double ch_y = 0.0;  // character height, of the window's height
    double ch_x = 0.0;  // the same length across, of the window's width
    double cw_x = 0.0;  // character width, of the window's width
    double tick_x = 0.0;
    double tick_y = 0.0;

    // Character sizes come in graphics units: dividing by the units' span and multiplying by the
    // area's share of the window makes them window fractions. With units 0..100, an area covering
    // half the window's height and a character height of 4, ch_y is 4 / 100 * 0.5 = 0.02. A zero
    // span gives size 0 instead of a division by zero.
    explicit Layout(double tick_length = 0.0) : p(plot_window_fractions()) {
        const Rect a = kit::area();
        const Rect u = kit::units();
        const Size px = core::target_size();
        const double width = std::max(1, px.width), height = std::max(1, px.height);
        const double uy = std::fabs(u.y2 - u.y1), ux = std::fabs(u.x2 - u.x1);
        ch_y = uy > 0.0 ? kit::char_height() / uy * std::fabs(a.y2 - a.y1) : 0.0;
        cw_x = ux > 0.0 ? kit::char_width() / ux * std::fabs(a.x2 - a.x1) : 0.0;
        // Equal in pixels to ch_y: on an 800 x 400 target, ch_y = 0.04 is 16 px, and ch_x = 0.04 *
        // 400 / 800 = 0.02 is 16 px too.
        ch_x = ch_y * height / width;
        // Ticks are a share of the plot area's shorter side in pixels, so they are equally long on
        // all four sides whatever the area's shape.
        const double shorter = std::min(std::fabs(p.x2 - p.x1) * width, std::fabs(p.y2 - p.y1) * height);
        tick_x = tick_length * shorter / width;
        tick_y = tick_length * shorter / height;
    }

    // How many numbered intervals fit along a side with room for their
    // numbers: eight character widths each across, three heights up. In
    // character sizes, so that a picture gets the same ticks on the screen and
    // on any hardcopy.
    double intervals(Side side) const {
        // A plot area 0.8 wide with characters 0.01 wide gives 0.8 / 0.08 = 10 intervals. The
        // result need not be whole; linear_ticks rounds it down and limits it. Without a character
        // size to go by, 5 is used.
        if (along_x(side)) return cw_x > 0.0 ? std::fabs(p.x2 - p.x1) / (8.0 * cw_x) : 5.0;
        return ch_y > 0.0 ? std::fabs(p.y2 - p.y1) / (3.0 * ch_y) : 5.0;
    }
};

void line(Point a, Point b) {
    const Point ua = fraction_to_units(a), ub = fraction_to_units(b);
    // The qualifier is needed: inside this unnamed namespace the plain name finds the function
    // above and hides the kit's own.
    kit::line(ua.x, ua.y, ub.x, ub.y);
}

void label(Point at, Justify justify, double angle, std::string_view s) {
    // Set before each text, so that no label takes over the justification or angle of the one
    // before.
    kit::set_text_orientation(justify, angle);
    const Point u = fraction_to_units(at);
    kit::text(u.x, u.y, s);
}

// Where along the side a plot value lies (0..1), or nothing outside it.
bool place(Side side, double v, double& t) {
    t = axis_fraction(along_x(side) ? Axis::X : Axis::Y, v);
    // The small tolerance keeps a tick that rounding puts just past the end of the axis. The
    // finite test drops values that the scale has no place for. t is written even when the result
    // is false, so use it only after true.
    return std::isfinite(t) && t >= -1e-9 && t <= 1.0 + 1e-9;
}

// Ticks start on the border and run into the plot area for a positive tick length, hence plus at
// Bottom and Left and minus at Top and Right; a negative tick length turns them outwards. length
// scales the style's tick: 1.0 for major, 0.5 for minor.
void tick(const Layout& l, Side side, double t, double length) {
    const Rect& p = l.p;
    switch (side) {
        case Side::Bottom: {
            const double x = p.x1 + t * (p.x2 - p.x1);
            line({x, p.y1}, {x, p.y1 + length * l.tick_y});
            break;
        }
        case Side::Top: {
            const double x = p.x1 + t * (p.x2 - p.x1);
            line({x, p.y2}, {x, p.y2 - length * l.tick_y});
            break;
        }
        case Side::Left: {
            const double y = p.y1 + t * (p.y2 - p.y1);
            line({p.x1, y}, {p.x1 + length * l.tick_x, y});
            break;
        }
        case Side::Right: {
            const double y = p.y1 + t * (p.y2 - p.y1);
            line({p.x2, y}, {p.x2 - length * l.tick_x, y});
            break;
        }
    }
}

// offset counts character heights below and above the plot, but character widths beside it. Bottom
// takes one height more because the text stands on its anchor: with p.y1 = 0.1, offset 0.5 and
// ch_y = 0.02 the anchor is at 0.07. Left and Right go down half a height to centre the number on
// its tick.
void number(const Layout& l, Side side, double t, double offset, std::string_view s) {
    const Rect& p = l.p;
    const double x = p.x1 + t * (p.x2 - p.x1);
    const double y = p.y1 + t * (p.y2 - p.y1);
    switch (side) {
        case Side::Bottom: label({x, p.y1 - (offset + 1.0) * l.ch_y}, Justify::Centre, 0.0, s); break;
        case Side::Top: label({x, p.y2 + offset * l.ch_y}, Justify::Centre, 0.0, s); break;
        case Side::Left: label({p.x1 - offset * l.cw_x, y - l.ch_y / 2.0}, Justify::Right, 0.0, s); break;
        case Side::Right: label({p.x2 + offset * l.cw_x, y - l.ch_y / 2.0}, Justify::Left, 0.0, s); break;
    }
}

void axis_line(const Layout& l, Side side) {
    const Rect& p = l.p;
    switch (side) {
        case Side::Bottom: line({p.x1, p.y1}, {p.x2, p.y1}); break;
        case Side::Top: line({p.x1, p.y2}, {p.x2, p.y2}); break;
        case Side::Left: line({p.x1, p.y1}, {p.x1, p.y2}); break;
        case Side::Right: line({p.x2, p.y1}, {p.x2, p.y2}); break;
    }
}

void draw_axis(Side side, const TickSet& ticks, const AxisStyle& style) {
    // Unclipped, since the numbers lie outside the plot area.
    DrawingScope scope(false);
    const Layout l(style.tick_length);
    axis_line(l, side);
    double t = 0.0;
    if (style.ticks) {
        for (double v : ticks.minor)
            if (place(side, v, t)) tick(l, side, t, 0.5);
        for (double v : ticks.major)
            if (place(side, v, t)) tick(l, side, t, 1.0);
    }
    if (!style.numbers) return;
    // Stops at the shorter list, so ticks beyond the last label stay bare. An empty label also
    // leaves its tick without a number, which decade_ticks uses to thin out crowded decades.
    for (std::size_t i = 0; i < ticks.major.size() && i < ticks.labels.size(); ++i)
        if (!ticks.labels[i].empty() && place(side, ticks.major[i], t))
            number(l, side, t, style.number_offset, ticks.labels[i]);
}

}  // namespace

void plot_axis(Side side, const AxisStyle& style) {
    const Axis axis = along_x(side) ? Axis::X : Axis::Y;
    const Rect u = core::plot_frame().units;
    const double lo = axis == Axis::X ? u.x1 : u.y1;
    const double hi = axis == Axis::X ? u.x2 : u.y2;
    // Needed only for intervals(), so no tick length is given; draw_axis makes its own with the
    // style's length.
    const Layout l;
    // Limits may run from high to low: both tick functions sort them, and place() finds the
    // positions from the axis itself. When they return an empty set, as for a logarithmic range
    // reaching zero, just the axis line is drawn.
    const TickSet ticks =
        plot_scale(axis) == Scale::Log ? decade_ticks(lo, hi) : linear_ticks(lo, hi, l.intervals(side));
    draw_axis(side, ticks, style);
}

void plot_axis_ticks(Side side, std::span<const double> major, std::span<const std::string> labels,
                     std::span<const double> minor, const AxisStyle& style) {
    TickSet ticks;
    ticks.major.assign(major.begin(), major.end());
    ticks.minor.assign(minor.begin(), minor.end());
    // Labels beyond the last major tick are dropped; fewer labels than ticks are fine.
    ticks.labels.assign(labels.begin(),
                        labels.begin() + static_cast<std::ptrdiff_t>(std::min(labels.size(), major.size())));
    draw_axis(side, ticks, style);
}

void plot_axis_title(Side side, std::string_view title, const TitleStyle& style) {
    DrawingScope scope(false);
    const Layout l;
    const Rect& p = l.p;
    const double mid_x = (p.x1 + p.x2) / 2.0, mid_y = (p.y1 + p.y2) / 2.0;
    // The upper end of the plot area, even if its corners are given in reverse order.
    const double top = std::max(p.y1, p.y2);
    const double gap = style.offset;
    switch (side) {
        case Side::Bottom:
        case Side::Top: {
            const double y = side == Side::Bottom ? p.y1 - (gap + 1.0) * l.ch_y : p.y2 + gap * l.ch_y;
            if (style.centred)
                label({mid_x, y}, Justify::Centre, 0.0, title);
            else
                label({std::max(p.x1, p.x2), y}, Justify::Right, 0.0, title);
            break;
        }
        case Side::Left:
            if (style.rotated) {
                // Reading upwards: the line's bottom faces the frame.
                const double x = p.x1 - gap * l.ch_x;
                if (style.centred)
                    label({x, mid_y}, Justify::Centre, 90.0, title);
                else
                    label({x, top}, Justify::Right, 90.0, title);
            } else {
                const double x = p.x1 - gap * l.ch_x;
                label({x, style.centred ? mid_y - l.ch_y / 2.0 : top - l.ch_y}, Justify::Right, 0.0, title);
            }
            break;
        case Side::Right:
            // Reading downwards, so a title that is not centred starts at the top with
            // Justify::Left, where the left side's upward title ends there with Justify::Right.
            if (style.rotated) {
                const double x = p.x2 + gap * l.ch_x;
                if (style.centred)
                    label({x, mid_y}, Justify::Centre, -90.0, title);
                else
                    label({x, top}, Justify::Left, -90.0, title);
            } else {
                const double x = p.x2 + gap * l.ch_x;
                label({x, style.centred ? mid_y - l.ch_y / 2.0 : top - l.ch_y}, Justify::Left, 0.0, title);
            }
            break;
    }
}

void plot_border() {
    DrawingScope scope(false);
    // Only the outline is wanted; a solid fill would cover the plot. The scope gives the caller's
    // fill back.
    core::graphics_state().fill = Fill::Hollow;
    const Rect p = plot_window_fractions();
    const Point a = fraction_to_units({p.x1, p.y1}), b = fraction_to_units({p.x2, p.y2});
    kit::rectangle(a.x, a.y, b.x, b.y);
}

}  // namespace kit
