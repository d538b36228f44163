/*
 * Draws one pseudosection on whatever kit target is current, a window or a PNG page. qcs_plot_show
 * fixes the order: units and plot area first, because the later steps read them back, then the
 * colour fill, then the axes and posted values on top of it. qcs_plot_png only wraps the same call
 * in a switch to the hardcopy page and back. The contour step in SectionData is shared by the fill
 * and the contour lines, which is why these functions take the section as changeable data.
 */
#include "review/qcs_draw.h"

#include <algorithm>
#include <cmath>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/colour_levels.h"
#include "interaction/posted_labels.h"
#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
struct TextSize {
    double w, h;
};
// The other two sizes are scaled from this one: the title text is 1.2 times as large and the
// posted text 0.8 times, in both directions.
constexpr TextSize AxisText{0.0065415, 0.0198202};
constexpr TextSize TitleText{0.0078498, 0.0237843};
constexpr TextSize PostText{0.0052332, 0.0158562};
constexpr int MaxFrequencyTicks = 16;
constexpr double ImageWidthCm = 32.0;
constexpr int TickMarker = 3;

void text_size(TextSize t) { kit::set_text_font(Font, t.w, t.h); }

// Halves round away from zero, so 2.5 gives "3" and -2.5 gives "-3".
std::string whole(float v) { return std::to_string(std::lround(v)); }

int qcs_colorfill(SectionData& data, const ColourFillTable& cft) {
    // A fill needs at least one grid cell, so two nodes each way; a smaller grid returns before
    // anything is drawn.
    if (data.NXG < 2 || data.NYG < 2) return 1;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    qcs_levels(data, cft, levels, colours);
    const bool ok =
        kit::plot_contour_fill(data.fXG, data.fYG, data.fZG, std::vector<float>(levels.begin(), levels.end()), colours);
    inqwinterror("QCS_ColorFill 1173");
    return ok ? 0 : 1;
}

void qcs_axes(const Survey& sv, const SectionData& data, std::string_view title) {
    kit::set_colour("BLACK");
    kit::set_plot_mode(kit::PlotMode::Normal);
    kit::set_line_style(kit::LineStyle::Solid);
    kit::plot_border();
    const kit::Rect v = kit::plot_units();
    auto g = [](double px, double py, double& gx, double& gy) { kit::plot_to_graphics(px, py, gx, gy); };

    text_size(AxisText);
    kit::set_marker_size(0.004);
    double gx = 0.0, gy = 0.0;
    // Stations along the top edge, their numbers running upwards.
    kit::set_text_orientation(kit::Justify::Right, -90.0);
    for (const SectionStation& s : data.stations) {
        if (s.x < v.x1 || s.x > v.x2) continue;
        g(s.x, v.y2, gx, gy);
        kit::marker(gx, gy, TickMarker);
        kit::text(gx, gy + 0.5 * kit::char_height(), str_trimmed(str_write_r4(s.number, "(F14.3)")));
    }
    // Frequencies on both sides, every octave or a power of two of them.
    double step = 1.0;
    double first = 0.0, last = 0.0;
    // Doubles the step until at most 16 ticks fit. With y, the base 2 logarithm of frequency, from
    // -3.2 to 20.5, step 1 gives -3 to 20, which is 24 ticks; step 2 gives -2 to 20, which is 12,
    // and is kept.
    for (;;) {
        first = step * std::ceil(v.y1 / step);
        last = step * std::floor(v.y2 / step);
        if (std::lround((last - first) / step) + 1 <= MaxFrequencyTicks) break;
        step *= 2.0;
    }
    // A view lying between two whole octaves gets no ticks: from 3.2 to 3.8, first is 4 and last
    // is 3, so the count is 0.
    const int count = static_cast<int>(std::lround((last - first) / step)) + 1;
    std::size_t widest = 0;
    for (int i = 0; i < count; ++i) {
        const double y = first + step * i;
        if (y < v.y1 || y > v.y2) continue;
        const std::string label = str_trimmed(str_write_r4(static_cast<float>(std::pow(2.0, y)), "(F14.3)"));
        widest = std::max(widest, label.size());
        g(v.x1, y, gx, gy);
        kit::marker(gx, gy, TickMarker);
        kit::set_text_orientation(kit::Justify::Right, 0.0);
        kit::text(gx - kit::char_width(), gy - 0.5 * kit::char_height(), label);
        g(v.x2, y, gx, gy);
        kit::marker(gx, gy, TickMarker);
        kit::set_text_orientation(kit::Justify::Left, 0.0);
        kit::text(gx + kit::char_width(), gy - 0.5 * kit::char_height(), label);
    }
    // Has to be worked out before the title font is set, since the numbers were drawn with the
    // axis font's character width. It is the widest label plus its one-character gap to the frame
    // and half a character to spare.
    const double numbers = kit::char_width() * (static_cast<double>(widest) + 1.5);
    text_size(TitleText);
    double lx = 0.0, ly = 0.0, rx = 0.0, top = 0.0;
    g(v.x1, 0.5 * (v.y1 + v.y2), lx, ly);
    kit::set_text_orientation(kit::Justify::Centre, -90.0);
    kit::text(qcs_side_title_x(lx, numbers), ly, "Frequency (hertz)");
    g(v.x1, v.y2, lx, top);
    g(v.x2, v.y2, rx, top);
    const double cx = 0.5 * (lx + rx);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::text(cx, top + 1.5, str_trimmed(title));
    if (!str_blank(sv.CSLine.Line_Name))
        kit::text(cx, top + 1.5 + kit::char_height(), "Line " + str_trimmed(sv.CSLine.Line_Name));
    inqwinterror("QCS_Axes 1431");
}

// Posts the values station by station: a station shows its values in view or none at all, so
// columns are thinned as a whole rather than value by value.
void qcs_post(const SectionData& data) {
    kit::set_colour("BLACK");
    const kit::Rect v = kit::plot_units();
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    kit::plot_to_graphics(v.x1, v.y1, x0, y0);
    kit::plot_to_graphics(v.x2, v.y2, x1, y1);
    // Horizontal graphics units per plot unit; the floor on the divisor avoids dividing by zero
    // for a view without width.
    const double graphics_per_plot = (x1 - x0) / std::max(v.x2 - v.x1, 1.0e-30);
    // The size test turns eight small characters into plot units. At a character width of 0.1 and
    // 3 graphics units per plot unit, that is 0.27, below 0.4, so the larger size is taken; at 1
    // graphics unit per plot unit it is 0.8 and the small one stays.
    text_size(PostText);
    // Zoomed in far: the larger size.
    if (8.0 * kit::char_width() / graphics_per_plot < 0.4) text_size(TitleText);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    // Read only after the size is settled; the label spacing further down depends on the chosen
    // font in the same way.
    const double half = 0.5 * kit::char_height();
    std::vector<double> gxs;
    std::size_t widest = 0;
    for (const SectionStation& s : data.stations) {
        // A station out of view still gets an entry, NAN, so that the index k means the same
        // station in gxs, posted and data.stations.
        gxs.push_back(s.x < v.x1 || s.x > v.x2 ? NAN : x0 + (s.x - v.x1) * graphics_per_plot);
        for (int i = s.first; i < s.first + s.count; ++i)
            widest = std::max(widest, qcs_point_label(data, data.points[static_cast<std::size_t>(i)]).size());
    }
    // Two characters apart: drawn digits are wider than the average character.
    const std::vector<bool> posted =
        posted_stations(gxs, x0, x1, kit::char_width() * static_cast<double>(widest), 2.0 * kit::char_width());
    for (std::size_t k = 0; k < data.stations.size(); ++k) {
        if (!posted[k]) continue;
        const SectionStation& s = data.stations[k];
        for (int i = s.first; i < s.first + s.count; ++i) {
            const SectionPoint& p = data.points[static_cast<std::size_t>(i)];
            if (p.y < v.y1 || p.y > v.y2) continue;
            double gx = 0.0, gy = 0.0;
            kit::plot_to_graphics(s.x, p.y, gx, gy);
            kit::text(gx, gy - half, qcs_point_label(data, p));
        }
    }
    inqwinterror("QCS_Post 1540");
}

}  // namespace

// Compares the view's shape with the room in the band to see which direction limits. For a view 10
// wide and 5 high in a window with r = 0.75, a / r is 0.67, less than 0.82 / 0.87 = 0.94, so the
// width limits: h is 0.29, mid is 0.44, and the frame runs from 0.08 to 0.95 across and 0.15 to
// 0.73 up. In the other case the frame is centred on 0.515, midway between Left and Right.
kit::Rect qcs_plot_area(double r, const ViewBox& view) {
    // The frame stays inside a band that leaves room above it for the station
    // numbers and the two title lines, and a margin below it.
    constexpr double Left = 0.08, Right = 0.95, Bottom = 0.03, Top = 0.85;
    const double a = (view.y2 - view.y1) / std::max(view.x2 - view.x1, 1.0e-30);
    if ((Top - Bottom) / (Right - Left) <= a / r) {
        const double w = 0.5 * (Top - Bottom) * r / a;
        return {0.515 - w, Bottom, 0.515 + w, Top};
    }
    const double h = 0.5 * (Right - Left) * a / r, mid = 0.5 * (Bottom + Top);
    return {Left, mid - h, Right, mid + h};
}

void qcs_view_window(const ViewBox& view, double frame_width, double frame_height) {
    const kit::Size px = kit::window_size(kit::current_window());
    const double r = static_cast<double>(px.height) / std::max(px.width, 1);
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, frame_width, frame_height);
    kit::clear_window();
    const kit::Rect a = qcs_plot_area(r, view);
    kit::set_plot_area(a.x1, a.y1, a.x2, a.y2);
    kit::set_plot_units(view.x1, view.y1, view.x2, view.y2);
    kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Linear);
    kit::set_plot_clipping(true);
}

void qcs_levels(SectionData& data, const ColourFillTable& cft, std::vector<double>& levels,
                std::vector<std::int32_t>& colours) {
    colour_levels(data.ValueMin, data.ValueMax, data.ContourStep, data.ColourMin, data.ColourMax, data.LogValues, cft,
                  levels, colours);
}

double qcs_side_title_x(double frame_x, double numbers) {
    // Turned, the title's height runs across.
    const kit::Size px = kit::window_size(kit::current_window());
    // Converts a character height, measured in vertical graphics units, to horizontal ones through
    // the window's pixels. A height of 0.42 in a window 1000 by 750 pixels gives about 0.42
    // across; with numbers reaching 0.9 the title goes 1.32 left of the frame, with numbers
    // reaching 0.5 it stays at 1.2.
    const double across = kit::char_height() * (SectionFrameWidth / SectionFrameHeight) *
                          static_cast<double>(px.height) / std::max(px.width, 1);
    return std::min(frame_x - 1.2, frame_x - numbers - across);
}

std::string qcs_point_label(const SectionData& data, const SectionPoint& p) {
    std::string label;
    // Logarithmic values are posted as the quantity itself, with fewer decimals as it grows: 0.5
    // becomes 3.162 and is posted as "3.2", 2 becomes 100 and is posted as "100".
    if (data.LogValues) {
        const float rho = std::pow(10.0f, p.value);
        if (rho <= 1.0f)
            label = str_trimmed(str_write_r4(rho, "(F14.2)"));
        else if (rho <= 10.0f)
            label = str_trimmed(str_write_r4(rho, "(F14.1)"));
        else
            label = whole(rho);
    } else if (data.ZCmp == Tzx || data.ZCmp == Tzy) {
        label = p.value <= 100.0f ? str_trimmed(str_write_r4(p.value, "(F14.2)")) : whole(p.value);
    } else {
        label = whole(p.value);
    }
    // Brackets mark a skipped point. The cut keeps the text to 17 characters, brackets included.
    if (p.skipped) label = "[" + label.substr(0, 15) + "]";
    return label;
}

// Sets up no window or units of its own, so it has to follow a qcs_view_window call for the same
// view, such as the one in qcs_plot_show.
int QCS_Contours(SectionData& data) {
    if (data.NXG < 2 || data.NYG < 2) return 1;
    return contour_lines_at_fill_levels(data.fXG, data.fYG, data.fZG, data.ValueMin, data.ValueMax, data.ContourStep)
               ? 0
               : 1;
}

int qcs_plot_show(const Survey& sv, SectionData& data, const ColourFillTable& cft, std::string_view title,
                  const ViewBox& view) {
    qcs_view_window(view, SectionFrameWidth, SectionFrameHeight);
    // The fill goes first because it would cover the frame, ticks and values if drawn after them.
    const int status = qcs_colorfill(data, cft);
    if (status != 0) return status;
    qcs_axes(sv, data, title);
    qcs_post(data);
    return 0;
}

kit::Size review_image_size() {
    // Both sides are rounded from the unrounded width, so rounding the width does not carry over
    // into the height.
    const double width = ImageWidthCm * kit::PngUnitsPerCm;
    return {static_cast<int>(std::lround(width)),
            static_cast<int>(std::lround(width * SectionFrameHeight / SectionFrameWidth))};
}

int qcs_plot_png(const std::string& path, const Survey& sv, SectionData& data, const ColourFillTable& cft,
                 std::string_view title, const ViewBox& view) {
    const std::string name = path.substr(static_cast<std::size_t>(index_fname(path))).substr(0, 32);
    const kit::Size image = review_image_size();
    kit::set_hardcopy(kit::HardcopyDriver::Png, image.width, image.height);
    kit::switch_to_hardcopy();
    bool ok = kit::hardcopy_start(path, name);
    inqwinterror("QCS_Plot_PNG 1053");
    if (ok) {
        qcs_plot_show(sv, data, cft, title, view);
        ok = kit::hardcopy_end();
        inqwinterror("QCS_Plot_PNG 1071");
    }
    // Runs even when the page could not be started, so that later drawing goes to the window
    // again.
    kit::switch_to_screen();
    inqwinterror("QCS_Plot_PNG 1075");
    if (ok) logtext_status("Pseudosection plot written to " + path);
    return ok ? 0 : 1;
}

}  // namespace kestrel
