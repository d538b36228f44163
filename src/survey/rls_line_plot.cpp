// A map of the stations of one line with the fitted line through them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "numerics/rls_line.h"
#include "survey/rls_line_plot.h"

namespace kestrel {

namespace {

constexpr int PlotTimerId = 821;
constexpr int PlotTimeoutMs = 15000;

// The graphics area as fractions of the window, leaving room for the titles.
constexpr double AreaLeft = 0.12, AreaBottom = 0.12, AreaRight = 0.95, AreaTop = 0.9;

}  // namespace

void linefit_plot(int n, std::span<const double> x, std::span<const double> y, double x0, double y0, float azimuth,
                  int& status) {
    status = 0;
    if (n < 2) {
        status = 1;
        return;
    }
    kit::select_window(0);
    kit::clear_window();
    inqwinterror("LineFit_Plot 821");

    const auto [xmin, xmax] = std::minmax_element(x.begin(), x.begin() + n);
    const auto [ymin, ymax] = std::minmax_element(y.begin(), y.begin() + n);
    const double cx = 0.5 * (*xmin + *xmax);
    const double cy = 0.5 * (*ymin + *ymax);
    // The two lower limits keep the range above zero when stations share a coordinate, and the
    // factor 1.1 leaves a margin inside the frame. With every easting at 500000 the half-width is
    // max(0, 0.1, 10) * 1.1 = 11.
    double hx = std::max({0.5 * (*xmax - *xmin), 0.1, 1.0e-5 * std::fabs(*xmin + *xmax)}) * 1.1;
    double hy = std::max({0.5 * (*ymax - *ymin), 0.1, 1.0e-5 * std::fabs(*ymin + *ymax)}) * 1.1;

    // Equal scales in both directions on the window's pixels.
    const kit::Size px = kit::window_size(0);
    const double area_w = (AreaRight - AreaLeft) * std::max(px.width, 1);
    const double area_h = (AreaTop - AreaBottom) * std::max(px.height, 1);
    // Only the half-extent that is too small for the area's shape grows, so no station leaves the
    // frame. A 1000 x 800 window has an area of 830 x 624 pixels; with hx = hy = 100, hx becomes
    // about 133.
    if (hy / hx < area_h / area_w)
        hy = hx * area_h / area_w;
    else
        hx = hy * area_w / area_h;

    kit::set_area(AreaLeft, AreaBottom, AreaRight, AreaTop);
    kit::set_units(cx - hx, cy - hy, cx + hx, cy + hy);
    inqwinterror("LineFit_Plot 850");

    kit::set_colour("BLACK");
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(cx - hx, cy - hy, cx + hx, cy + hy);
    kit::set_text_font("Arial", 0.015, 0.03);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    // Titles are placed in map units beyond the frame, in the margins left by the Area fractions:
    // 1.08 hy above the centre is about 0.93 of the window height, where the frame ends at 0.9.
    kit::text(cx, cy + hy * 1.08, "Station Location Map");
    kit::text(cx, cy - hy * 1.14, "Easting");
    kit::set_text_orientation(kit::Justify::Centre, 90.0);
    kit::text(cx - hx * 1.1, cy, "Northing");
    inqwinterror("LineFit_Plot 880");

    kit::set_colour("BLUE");
    kit::set_marker_size(0.01);
    for (int i = 0; i < n; ++i) kit::marker(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], 15);

    // From the foot of the first station on the line to the foot of the last.
    const double theta = azimuth * std::numbers::pi / 180.0;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    auto along = [&](int i) {
        return s * (x[static_cast<std::size_t>(i)] - x0) + c * (y[static_cast<std::size_t>(i)] - y0);
    };
    // First and last go by array order, not by position along the line, so the segment spans all
    // stations only when they come in order.
    const double a1 = along(0);
    const double a2 = along(n - 1);
    kit::set_colour("RED");
    kit::line(x0 + a1 * s, y0 + a1 * c, x0 + a2 * s, y0 + a2 * c);
    inqwinterror("LineFit_Plot 921");

    kit::set_colour("BLACK");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::text(cx - hx, cy - hy * 1.22, "Press any key to continue.");
    inqwinterror("LineFit_Plot 930");

    kit::set_timer(PlotTimeoutMs, PlotTimerId);
    for (;;) {
        const kit::Message m = kit::wait_message();
        if (m.kind == kit::KeyDown || m.kind == kit::MouseButtonDown) break;
        // The id is compared so that another timer's expiry doesn't end the wait; other messages
        // are ignored.
        if (m.kind == kit::TimerExpired && m.value1 == PlotTimerId) break;
    }
    kit::set_timer(0, PlotTimerId);
    inqwinterror("LineFit_Plot 953");
    logtext_reset();
}

}  // namespace kestrel
