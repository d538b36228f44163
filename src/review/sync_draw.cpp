/*
 * Draws one section's phases as two stacked panels, one grid above the other, from a SyncData that
 * is already complete: nothing here computes grids, ticks or offsets. Sync_Plot_Show sets the
 * window from the view, fills both panels with colour, then adds axes and the phase of each posted
 * point; those two steps are skipped when the fill fails. Sync_Plot_PNG wraps the same drawing in
 * a switch of the kit's output to an image file. The steps share the kit's current window, colour,
 * fill and text size, so their order matters.
 */
#include "review/sync_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "interaction/colour_levels.h"
#include "interaction/posted_labels.h"
#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "review/qcs_draw.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
constexpr float ColourLow = -3200.0f, ColourHigh = 3200.0f;
constexpr double TextAspect = 0.445 * SyncFrameHeight / SyncFrameWidth;

void text_height(double h) { kit::set_text_font(Font, h * TextAspect, h); }

void sync_window(const ViewBox& v) {
    qcs_view_window(v, SyncFrameWidth, SyncFrameHeight);
    inqwinterror("Sync_Window 1625");
}

// Both panels get one set of levels from the shared phase range, so a colour means the same phase
// in each. Returns 1 without drawing when either grid dimension is below 2, which covers the zero
// sizes Sync_Grid leaves when it rejects a grid size.
int sync_colorfill(SyncData& d, const ColourFillTable& cft) {
    if (d.NXG < 2 || d.NYG < 2) return 1;
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    colour_levels(d.phase_low, d.phase_high, d.interval, ColourLow, ColourHigh, false, cft, levels, colours);
    const std::vector<float> lv(levels.begin(), levels.end());
    bool ok = kit::plot_contour_fill(d.xg, d.yg1, d.zg1, lv, colours);
    // The call stands before "&& ok" so that the lower panel is drawn even when the upper one
    // failed.
    ok = kit::plot_contour_fill(d.xg, d.yg2, d.zg2, lv, colours) && ok;
    kit::set_colour("BLACK");
    // Hollow, or the frames would paint over the colours just drawn.
    kit::set_fill(kit::Fill::Hollow);
    kit::plot_rectangle(d.xg.front(), d.yg1.front(), d.xg.back(), d.yg1.back());
    kit::plot_rectangle(d.xg.front(), d.yg2.front(), d.xg.back(), d.yg2.back());
    inqwinterror("Sync_ColorFill 1168");
    return ok ? 0 : 1;
}

void sync_axes(const SyncData& d, const ViewBox& v) {
    kit::set_colour("BLACK");
    const auto g = [](double x, double y, double& gx, double& gy) { kit::plot_to_graphics(x, y, gx, gy); };
    double gx = 0.0, gy = 0.0;
    text_height(0.0198);
    // Station numbers read upwards, so that close stations keep apart.
    kit::set_text_orientation(kit::Justify::Right, -90.0);
    for (const SyncStation& s : d.stations) {
        if (s.x < v.x1 || s.x > v.x2) continue;
        g(s.x, v.y2, gx, gy);
        kit::text(gx, gy + 0.5 * kit::char_height(), str_trimmed(s.label));
    }
    std::size_t widest = 0;
    // Ticks hold log2 of frequency as placed in the lower panel; adding offset1 gives their place
    // in the upper one. With offset1 12, the tick at 10 is drawn at y 22 and at y 10 with the same
    // label.
    for (float offset : {d.offset1, 0.0f})
        for (std::size_t t = 0; t < d.ticks.size(); ++t) {
            const double y = d.ticks[t] + offset;
            if (y < v.y1 || y > v.y2) continue;
            const std::string label = str_trimmed(d.tick_labels[t]);
            widest = std::max(widest, label.size());
            g(v.x1, y, gx, gy);
            kit::set_text_orientation(kit::Justify::Right, 0.0);
            kit::text(gx - kit::char_width(), gy - 0.5 * kit::char_height(), label);
            g(v.x2, y, gx, gy);
            kit::set_text_orientation(kit::Justify::Left, 0.0);
            kit::text(gx + kit::char_width(), gy - 0.5 * kit::char_height(), label);
        }
    // Measured before the text size changes, since the character width has to be that of the tick
    // numbers.
    const double numbers = kit::char_width() * (static_cast<double>(widest) + 1.5);
    text_height(0.0238);
    kit::set_text_orientation(kit::Justify::Centre, -90.0);
    for (float offset : {d.offset1, 0.0f}) {
        g(v.x1, offset + 0.5 * (d.grid_bottom + d.grid_top), gx, gy);
        kit::text(qcs_side_title_x(gx, numbers), gy, "Frequency (hertz)");
    }
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    double top1 = 0.0, top2 = 0.0;
    const double mid = 0.5 * (v.x1 + v.x2);
    g(mid, d.offset1 + d.grid_top, gx, top1);
    kit::text(gx, top1 + 1.5, d.label1);
    kit::text(gx, top1 + 1.5 + kit::char_height(), str_trimmed(d.title));
    // The lower panel's title in the middle of the gap between the panels.
    double bottom1 = 0.0;
    // The gap runs from the lower grid's top to the upper grid's bottom; taking off one character
    // height before halving centres the text in it.
    g(mid, d.grid_top, gx, top2);
    g(mid, d.offset1 + d.grid_bottom, gx, bottom1);
    kit::text(gx, 0.5 * (top2 + bottom1 - kit::char_height()), d.label2);
    inqwinterror("Sync_Axes 1383");
}

// Labels are dropped by whole station, not by point: posted_stations decides from the stations'
// graphics x and the widest label of the section.
void sync_post(const SyncData& d, const ViewBox& v) {
    kit::set_colour("BLACK");
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    kit::plot_to_graphics(v.x1, v.y1, x0, y0);
    kit::plot_to_graphics(v.x2, v.y2, x1, y1);
    // The lower bound keeps a view of zero width from dividing by zero.
    const double graphics_per_plot = (x1 - x0) / std::max(v.x2 - v.x1, 1.0e-30);
    text_height(0.0159);
    // Zoomed in far: the larger size.
    if (8.0 * kit::char_width() / graphics_per_plot < 0.4) text_height(0.0238);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    const double half = 0.5 * kit::char_height();
    std::vector<double> gxs;
    std::size_t widest = 0;
    for (const SyncStation& s : d.stations) {
        // NAN marks a station out of view and keeps gxs index for index with d.stations, which
        // posted[k] below relies on.
        gxs.push_back(s.x < v.x1 || s.x > v.x2 ? NAN : x0 + (s.x - v.x1) * graphics_per_plot);
        for (int i = s.first; i <= s.last; ++i) {
            const SyncPoint& p = d.points[static_cast<std::size_t>(i)];
            widest =
                std::max({widest, sync_point_label(p.zp1, p.skip1).size(), sync_point_label(p.zp2, p.skip2).size()});
        }
    }
    // Two characters apart: drawn digits are wider than the average character.
    const std::vector<bool> posted =
        posted_stations(gxs, x0, x1, kit::char_width() * static_cast<double>(widest), 2.0 * kit::char_width());
    for (std::size_t k = 0; k < d.stations.size(); ++k) {
        if (!posted[k]) continue;
        const SyncStation& s = d.stations[k];
        for (int i = s.first; i <= s.last; ++i) {
            const SyncPoint& p = d.points[static_cast<std::size_t>(i)];
            double gx = 0.0, gy = 0.0;
            // Each panel is tested by itself, because a point can be in view in one and out of
            // view in the other. A missing phase gets no label.
            if (p.y1 >= v.y1 && p.y1 <= v.y2 && is_present(p.zp1)) {
                kit::plot_to_graphics(s.x, p.y1, gx, gy);
                kit::text(gx, gy - half, sync_point_label(p.zp1, p.skip1));
            }
            if (p.y2 >= v.y1 && p.y2 <= v.y2 && is_present(p.zp2)) {
                kit::plot_to_graphics(s.x, p.y2, gx, gy);
                kit::text(gx, gy - half, sync_point_label(p.zp2, p.skip2));
            }
        }
    }
    inqwinterror("Sync_Post 1505");
}

}  // namespace

// lround takes halves away from zero, so 1234.5 gives 1235, or [1235] when skipped.
std::string sync_point_label(float phase, bool skipped) {
    const std::string v = std::to_string(std::lround(phase));
    return skipped ? "[" + v + "]" : v;
}

int Sync_Plot_Show(SyncData& d, const ColourFillTable& cft, const ViewBox& view) {
    sync_window(view);
    int status = sync_colorfill(d, cft);
    // Station numbers, tick labels and titles lie outside the view, so clipping has to be off
    // before they are drawn.
    kit::set_plot_clipping(false);
    if (status == 0) sync_axes(d, view);
    if (status == 0) sync_post(d, view);
    kit::set_colour("BLACK");
    inqwinterror("Sync_Plot_Show 1076");
    return status;
}

// Sets no window of its own, so Sync_Plot_Show has to come first.
int Sync_Contours(SyncData& d) {
    if (d.NXG < 2 || d.NYG < 2) return 1;
    bool ok = contour_lines_at_fill_levels(d.xg, d.yg1, d.zg1, d.phase_low, d.phase_high, d.interval);
    ok = contour_lines_at_fill_levels(d.xg, d.yg2, d.zg2, d.phase_low, d.phase_high, d.interval) && ok;
    return ok ? 0 : 1;
}

int Sync_Plot_PNG(const std::string& path, SyncData& d, const ColourFillTable& cft, const ViewBox& view) {
    const std::string name = path.substr(static_cast<std::size_t>(index_fname(path))).substr(0, 64);
    const kit::Size image = review_image_size();
    kit::set_hardcopy(kit::HardcopyDriver::Png, image.width, image.height);
    // From here to switch_to_screen all drawing goes to the image. The switch back runs even when
    // the file cannot be started, or later screen drawing would go there too.
    kit::switch_to_hardcopy();
    bool ok = kit::hardcopy_start(path, name);
    inqwinterror("Sync_Plot_PNG 1028");
    if (ok) {
        Sync_Plot_Show(d, cft, view);
        ok = kit::hardcopy_end();
        inqwinterror("Sync_Plot_PNG 1046");
    }
    kit::switch_to_screen();
    inqwinterror("Sync_Plot_PNG 1050");
    if (ok) logtext_status("Synchronization plot written to " + path);
    return ok ? 0 : 1;
}

}  // namespace kestrel
