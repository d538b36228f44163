/*
 * Draws one part of the section held in H1DData: a contour fill of its grid, the axis labels and
 * the point values. h1d_plot runs the steps in a fixed order, because h1d_window sets the plot
 * units by which the fill, the axes and the posted values are placed. Grid column i and row j sit
 * at plot position (i, j), counted from 1, and the view box decides what is shown. A failed fill
 * stops the rest, so axes and values do not appear without a grid.
 */
#include "corrections/h1d_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/edit_format.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/colour_levels.h"
#include "interaction/posted_labels.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
constexpr double FrameWidth = 24.0;
constexpr double FrameHeight = 17.8;
// About 0.33: 0.445 scaled by the frame's 17.8 / 24, so a text height of 0.0198 goes with a
// character width of about 0.0065.
constexpr double TextAspect = 0.445 * FrameHeight / FrameWidth;
constexpr int MaxLevels = 128;
constexpr int TickMarker = 2;

void text_height(double h) { kit::set_text_font(Font, h * TextAspect, h); }

// Fits the plot area to the view so that one grid unit is as long across as it is up on the
// screen, which needs h * r / w to equal a. A zero width of window or view is replaced before it
// divides.
void h1d_window(const ViewBox& v) {
    const kit::Size px = kit::window_size(kit::current_window());
    const double r = static_cast<double>(px.height) / std::max(px.width, 1);
    const double a = (v.y2 - v.y1) / std::max(v.x2 - v.x1, 1.0e-30);
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, FrameWidth, FrameHeight);
    kit::clear_window();
    // The largest area of the grid's aspect that leaves room for the labels.
    double w = 0.80, h = 0.80 * a / r;
    // Too tall, so the height rules. In a 1000 by 500 pixel window a 10 by 10 view has r = 0.5 and
    // a = 1; h comes out at 1.6, is cut to 0.78, and w becomes 0.39, giving 390 by 390 pixels.
    if (h > 0.78) {
        h = 0.78;
        w = 0.78 * r / a;
    }
    // Centred low enough that the title 2.2 units above the frame stays in
    // the window (0.05 to 0.83 up at the tallest).
    kit::set_plot_area(0.55 - 0.5 * w, 0.44 - 0.5 * h, 0.55 + 0.5 * w, 0.44 + 0.5 * h);
    kit::set_plot_units(v.x1, v.y1, v.x2, v.y2);
    kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Linear);
    kit::set_plot_clipping(true);
}

int h1d_colorfill(H1DData& d, const ColourFillTable& cft, int part) {
    if (d.NXG < 2 || d.NYG < 2) return 1;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    float step = d.interval;
    colour_levels(d.value_min, d.value_max, step, d.colour_low, d.colour_high, false, cft, levels, colours, MaxLevels);
    colours[0] = kit::packed_from_rrggbb(0);
    inqwinterror("H1D_ColorFill 899");
    const std::vector<float> lv(levels.begin(), levels.end());
    const bool ok = kit::plot_contour_fill(d.xg, d.yg, part == H1DImaginaryPart ? d.hig : d.hrg, lv, colours);
    inqwinterror("H1D_ColorFill 930");
    kit::set_colour("BLACK");
    kit::set_fill(kit::Fill::Hollow);
    inqwinterror("H1D_ColorFill 935");
    // The frame runs half a cell outside the outer grid nodes, the same limits H1D_Grid returns as
    // the full view.
    kit::plot_rectangle(0.5, 0.5, d.NXG + 0.5, d.NYG + 0.5);
    inqwinterror("H1D_ColorFill 937");
    return ok ? 0 : 1;
}

void h1d_axes(const H1DData& d, const ViewBox& v, const std::string& title) {
    const H1DSection& sec = d.sections[static_cast<std::size_t>(d.section)];
    kit::set_colour("BLACK");
    double gx = 0.0, gy = 0.0;
    text_height(0.0198);
    kit::set_marker_size(0.006);
    kit::set_text_orientation(kit::Justify::Right, -90.0);
    for (int i = 0; i < d.NXG; ++i) {
        const double x = i + 1;
        if (x < v.x1 || x > v.x2) continue;
        kit::plot_to_graphics(x, v.y2, gx, gy);
        kit::marker(gx, gy, TickMarker);
        kit::text(gx, gy + 0.5 * kit::char_height(),
                  str_trimmed(str_write_r8(sec.stations[static_cast<std::size_t>(i)], "(F14.3)")));
    }
    kit::set_text_orientation(kit::Justify::Right, 0.0);
    for (int j = 0; j < d.NYG; ++j) {
        const double y = j + 1;
        if (y < v.y1 || y > v.y2) continue;
        kit::plot_to_graphics(v.x1, y, gx, gy);
        kit::marker(gx, gy, TickMarker);
        kit::text(gx - kit::char_width(), gy - 0.5 * kit::char_height(),
                  h1d_frequency_label(sec.freqs[static_cast<std::size_t>(j)]));
    }
    text_height(0.0238);
    kit::set_text_orientation(kit::Justify::Centre, -90.0);
    kit::plot_to_graphics(v.x1, 0.5 * (v.y1 + v.y2), gx, gy);
    // At its widest the plot area starts at 0.15 of the window, and 2.4 of 24 units takes off 0.1,
    // which leaves this label at 0.05.
    kit::text(gx - 2.4, gy, "Frequency (hertz)");
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::plot_to_graphics(0.5 * (v.x1 + v.x2), v.y2, gx, gy);
    kit::text(gx, gy + 2.2, title);
    inqwinterror("H1D_Axes 974");
}

void h1d_post(const H1DData& d, const ViewBox& v, int part) {
    kit::set_colour("BLACK");
    text_height(0.0159);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    const double half = 0.5 * kit::char_height();
    const auto label = [&](const H1DPoint& p) {
        return h1d_value_label(part == H1DImaginaryPart ? p.hi : p.hr, p.skip);
    };
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    kit::plot_to_graphics(v.x1, v.y1, x0, y0);
    kit::plot_to_graphics(v.x2, v.y2, x1, y1);
    std::vector<double> gxs;
    std::size_t widest = 0;
    for (const H1DEntry& e : d.entries) {
        double gx = NAN, gy = 0.0;
        if (e.x >= v.x1 && e.x <= v.x2) kit::plot_to_graphics(e.x, 0.0, gx, gy);
        // Entries outside the view still add a NaN here, so that gxs and posted keep the same
        // indices as d.entries.
        gxs.push_back(gx);
        for (int k = e.first; k < e.first + e.count; ++k)
            widest = std::max(widest, label(d.points[static_cast<std::size_t>(k)]).size());
    }
    // Two characters apart, as in the pseudosections: drawn digits are wider
    // than the average character.
    const std::vector<bool> posted =
        posted_stations(gxs, x0, x1, kit::char_width() * static_cast<double>(widest), 2.0 * kit::char_width());
    for (std::size_t j = 0; j < d.entries.size(); ++j) {
        if (!posted[j]) continue;
        const H1DEntry& e = d.entries[j];
        for (int k = e.first; k < e.first + e.count; ++k) {
            const H1DPoint& p = d.points[static_cast<std::size_t>(k)];
            if (p.y < v.y1 || p.y > v.y2) continue;
            double gx = 0.0, gy = 0.0;
            kit::plot_to_graphics(e.x, p.y, gx, gy);
            kit::text(gx, gy - half, label(p));
        }
    }
    inqwinterror("H1D_Post 1081");
}

}  // namespace

// The limits are strict and the sign counts: 10 gives 10.0, 1 gives 1.00 and -25.3 gives -25.30,
// since a negative value fails both tests.
std::string h1d_value_label(float v, bool skipped) {
    std::string s;
    if (v > 10.0f)
        s = std::to_string(std::lround(v));
    else if (v > 1.0f)
        s = str_trimmed(fortran_format("(F14.1)", v));
    else
        s = str_trimmed(fortran_format("(F14.2)", v));
    return skipped ? "[" + s + "]" : s;
}

// 2.5 gives 3, 0.125 gives 0.125 and 0.0625 gives 6.250E-2.
std::string h1d_frequency_label(float f) {
    if (f >= 1.0f) return std::to_string(std::lround(f));
    if (f >= 0.1f) return str_trimmed(fortran_format("(F14.3)", f));
    return str_trimmed(fortran_format("(ES14.3E1)", f));
}

int h1d_plot(H1DData& d, const ColourFillTable& cft, const ViewBox& view, int part, const std::string& title) {
    h1d_window(view);
    const int status = h1d_colorfill(d, cft, part);
    // Labels and title lie outside the plot area and would be cut off if clipping stayed on.
    kit::set_plot_clipping(false);
    if (status == 0) {
        h1d_axes(d, view, title);
        h1d_post(d, view, part);
    }
    kit::set_colour("BLACK");
    return status;
}

}  // namespace kestrel
