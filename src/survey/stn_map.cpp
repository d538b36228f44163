// The station location map shown after each interactive read of a station
// file: the stations coloured by elevation with a bar along each heading, a
// colour bar, the statistics of the requested line, and a wait for a key, a
// close of the window or 30 seconds.
//
// The window is laid out in character units: Wc by Hc units with the origin
// at its lower left.
#include <algorithm>
#include <cmath>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "survey/stn_file.h"

namespace kestrel {

namespace {

constexpr const char* MapTitle = "Station data check, press any key to continue.";
constexpr int MapTimerId = 31;
constexpr int MapTimeoutMs = 30000;
constexpr double WindowAspect = 0.7;  // height / width
constexpr int MinWindowHeight = 10;

// Text heights in character units, and the width of a character per unit of
// its height.
constexpr double SmallText = 0.3528;
constexpr double MediumText = 0.42336;
constexpr double LargeText = 0.49392;
constexpr double TextAspect = 0.445;
constexpr const char* Font = "Arial";

constexpr double TickLength = 0.15;  // character units

// The window in character units and the map area inside it.
struct Layout {
    double Wc = 24.0, Hc = 18.0;
    double mx1 = 1.5, my1 = 1.5, mx2 = 22.0, my2 = 17.0;  // map area
    double bx1 = 22.25, bx2 = 22.75;                      // colour bar
    double map_width() const { return mx2 - mx1; }
    double map_height() const { return my2 - my1; }
};

Layout layout_for(kit::Size px) {
    Layout l;
    const double r = static_cast<double>(px.height) / std::max(px.width, 1);
    l.Wc = std::max(18.0 / r, 24.0);
    l.Hc = std::max(24.0 * r, 18.0);
    l.mx2 = std::max(l.Wc - 2.0, l.mx1 + 1.0);
    l.my2 = std::max(l.Hc - 1.0, l.my1 + 1.0);
    l.bx1 = l.Wc - 1.75;
    l.bx2 = l.Wc - 1.25;
    return l;
}

// Text `height` character units high on an area `area_w` by `area_h`
// character units.
void text_size(double height, double area_w, double area_h) {
    kit::set_text_font(Font, TextAspect * height / area_w, height / area_h);
}

// Drawing on the whole window in character units.
void select_window_units(const Layout& l) {
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, l.Wc, l.Hc);
}

std::string f_text(std::string_view format, double value) {
    return std::string(str_trim(fortran_format(format, value)));
}

// 1, 2 or 5 times a power of ten, at least range / max_steps.
double nice_step(double range, int max_steps) {
    const double raw = range / max_steps;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw * (1.0 - 1.0e-9)) return m * p;
    return 10.0 * p;
}

std::string tick_text(double v) { return str_write_r8(v, "(F14.2)"); }

// The frame, its title, axis labels and ticks; the map area's units are the
// frame's on return.
void draw_frame(const Layout& l, double x1, double y1, double x2, double y2, std::string_view name) {
    select_window_units(l);
    kit::set_colour("BLACK");
    text_size(LargeText, l.Wc, l.Hc);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::text(0.5 * (l.mx1 + l.mx2), l.my2 + 0.3, "Station Location Map, data from " + std::string(name));
    text_size(MediumText, l.Wc, l.Hc);
    kit::text(0.5 * (l.mx1 + l.mx2), 0.3, "Easting");
    kit::set_text_orientation(kit::Justify::Centre, 90.0);
    kit::text(0.75, 0.5 * (l.my1 + l.my2), "Northing");

    kit::set_area(l.mx1 / l.Wc, l.my1 / l.Hc, l.mx2 / l.Wc, l.my2 / l.Hc);
    kit::set_units(x1, y1, x2, y2);
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(x1, y1, x2, y2);

    // Frame units per character unit.
    const double ux = (x2 - x1) / l.map_width();
    const double uy = (y2 - y1) / l.map_height();
    text_size(SmallText, l.map_width(), l.map_height());

    const double sx = nice_step(x2 - x1, 6);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    for (double v = sx * std::ceil(x1 / sx); v <= x2; v += sx) {
        kit::line(v, y1, v, y1 + TickLength * uy);
        kit::line(v, y2, v, y2 - TickLength * uy);
        kit::text(v, y1 - 0.45 * uy, tick_text(v));
    }
    const double sy = nice_step(y2 - y1, 6);
    kit::set_text_orientation(kit::Justify::Centre, 90.0);
    for (double v = sy * std::ceil(y1 / sy); v <= y2; v += sy) {
        kit::line(x1, v, x1 + TickLength * ux, v);
        kit::line(x2, v, x2 - TickLength * ux, v);
        kit::text(x1 - 0.12 * ux, v, tick_text(v));
    }
    kit::set_text_orientation(kit::Justify::Left, 0.0);
}

void set_percent_colour(const ColourFillTable& cft, double percent) {
    int r = 0, g = 0, b = 0;
    cft_get(cft, static_cast<float>(percent), r, g, b);
    kit::set_colour_rgb(r, g, b);
}

void draw_stations(const StationFile& stn, const ColourFillTable& cft, float zLow, float zHigh) {
    const kit::Rect u = kit::units();
    const double h = 0.5 * kit::char_height();
    kit::set_marker_size(0.005);
    for (int i = 0; i < stn.nStn; ++i) {
        const double x = static_cast<double>(stn.fStnX[i]) + static_cast<double>(stn.iStnRefX);
        const double y = static_cast<double>(stn.fStnY[i]) + static_cast<double>(stn.iStnRefY);
        if (x < u.x1 || x > u.x2 || y < u.y1 || y > u.y2) continue;
        if (stn.fStnXAzm[i] > -360.1f) {
            const double t = stn.fStnXAzm[i] * DegToRad;
            kit::set_colour("BLACK");
            kit::line(x - h * std::sin(t), y - h * std::cos(t), x + h * std::sin(t), y + h * std::cos(t));
        }
        set_percent_colour(cft, (stn.fStnZ[i] - zLow) * 100.0 / (zHigh - zLow));
        kit::marker(x, y, 14);
    }
}

// The bar over the given rectangle of character units: box k from the
// bottom shows the colour of zLow + k zInc; fewer than 11 labels at its right.
void stn_plot_map_color_bar(const Layout& l, const ColourFillTable& cft, double left, double bottom, double width,
                            double height, float zLow, float zHigh, float zInc, std::string_view title) {
    select_window_units(l);
    const int n = static_cast<int>(std::lround((zHigh - zLow) / zInc));
    const double box = height / (n + 1);
    kit::set_fill(kit::Fill::Solid);
    for (int k = 0; k <= n; ++k) {
        set_percent_colour(cft, (k * static_cast<double>(zInc)) * 100.0 / (zHigh - zLow));
        kit::rectangle(left, bottom + k * box, left + width, bottom + (k + 1) * box);
    }
    kit::set_colour("BLACK");
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(left, bottom, left + width, bottom + height);

    double step = zInc;
    auto labels = [&] { return std::lround(zHigh / step) - std::lround(zLow / step) + 1; };
    while (labels() >= 11) step *= 2.0;
    text_size(SmallText, l.Wc, l.Hc);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    const double right = left + width;
    const double tolerance = 1.0e-4 * zInc;
    for (double v = step * std::lround(zLow / step); v <= zHigh + tolerance; v += step) {
        if (v < zLow - tolerance) continue;
        const double y = bottom + ((v - zLow) / zInc + 0.5) * box;
        kit::line(right, y, right + 0.12, y);
        // A long label (elevations of 1000 m and more) moves left so that it
        // ends inside the window instead of being cut at its edge.
        const std::string label = f_text("(F14.2)", v);
        const double x =
            std::min(right + TextAspect * SmallText, l.Wc - 0.5 * TextAspect * SmallText - kit::text_width(label));
        kit::text(x, y - 0.35 * SmallText, label);
    }
    text_size(1.2 * SmallText, l.Wc, l.Hc);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::text(left + 0.5 * width, bottom + height + 0.15, title);
}

// The statistics, bottom line first, from two character widths right of and
// 1.2 character heights above the map's lower left corner.
void stn_plot_annotation(const StationFile& stn, double dLine) {
    const std::vector<std::string> lines = stn_annotation_lines(stn, dLine);
    const kit::Rect u = kit::units();
    const double dy = 1.2 * kit::char_height();
    const double x = u.x1 + 2.0 * kit::char_width();
    kit::set_colour("BLACK");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    for (std::size_t i = 0; i < lines.size(); ++i) kit::text(x, u.y1 + dy * static_cast<double>(i + 1), lines[i]);
}

// Closes the map, goes back to the window that was current and drains the
// messages left; the kit's error code is the map's status.
int close_map(int map, int previous) {
    kit::close_window(map);
    if (kit::window_open(previous)) kit::select_window(previous);
    const int status = kit::last_error();
    logtext_reset();
    return status;
}

}  // namespace

void stn_cf_increment(int nMax, float& zLow, float& zHigh, float& zInc, int& n) {
    zInc = std::max(zInc, 0.001f);
    zHigh = std::max(zHigh, zLow + zInc);
    n = static_cast<int>(std::lround((zHigh - zLow) / zInc));
    if (nMax > 0) {
        constexpr float factors[3] = {2.0f, 2.5f, 2.0f};
        for (int i = 0; i < 1001; ++i) {
            n = static_cast<int>(std::lround((zHigh - zLow) / zInc));
            if (n < nMax) break;
            zInc *= factors[i % 3];
        }
    }
    zLow = zInc * std::floor(zLow / zInc);
    zHigh = zInc * std::ceil(zHigh / zInc);
}

std::vector<std::string> stn_annotation_lines(const StationFile& stn, double dLine) {
    const int k = stn_line_match(stn, dLine);
    if (k < 0) return {};
    const LineStatRecord& ls = stn.hLineStat[k];
    auto range = [](const StnRange& r, std::int64_t ref) {
        return f_text("(F0.1)", static_cast<double>(r.min) + static_cast<double>(ref)) + " to " +
               f_text("(F0.1)", static_cast<double>(r.max) + static_cast<double>(ref));
    };
    const int quality = std::clamp(ls.iQuality, 1, static_cast<int>(sLineType.size()));
    return {
        "Median station interval " + f_text("(F0.1)", ls.fStnInc) + ", median length/stn scale " +
            f_text("(F0.2)", ls.fLenPerStn) + " +/-" + f_text("(F0.2)", ls.fLenPerStnDev),
        "Average across-line |deviation| " + f_text("(F0.1)", ls.fAcrossDev) + " => NSR " + f_text("(F0.1)", ls.fNSR) +
            " %",
        sLineType[quality - 1] + " line trending " + f_text("(F0.1)", ls.fAzimuth) + " deg E of N",
        "Depth range " + range(stn.rDepth, 0),
        "Elevation range " + range(stn.rZ, 0),
        "Northing  range " + range(stn.rY, stn.iStnRefY),
        "Easting   range " + range(stn.rX, stn.iStnRefX),
        "Station   range " + range(stn.rStn, stn.iStnRefS),
        std::to_string(stn.nStn) + " points for line " + f_text("(F12.2)", dLine),
    };
}

namespace {

struct Frame {
    double x1, y1, x2, y2;
};

// When a station would lie under the statistics in the frame's lower left,
// the frame grows downwards (and sideways, keeping its shape about its
// centre across) until every station is above the block.
void clear_of_annotation(const Layout& l, const StationFile& stn, const std::vector<std::string>& lines, Frame& f) {
    if (lines.empty()) return;
    std::size_t widest = 0;
    for (const std::string& s : lines) widest = std::max(widest, s.size());
    // The block's share of the frame: up to the top of its last line, and
    // two character widths plus its widest line across.
    const double up = (1.2 * static_cast<double>(lines.size()) + 1.0) * SmallText / l.map_height();
    const double across = (2.0 + static_cast<double>(widest)) * TextAspect * SmallText / l.map_width();
    const auto under = [&](const Frame& g) {
        for (int i = 0; i < stn.nStn; ++i) {
            const double x = static_cast<double>(stn.fStnX[i]) + static_cast<double>(stn.iStnRefX);
            const double y = static_cast<double>(stn.fStnY[i]) + static_cast<double>(stn.iStnRefY);
            if (x <= g.x1 + across * (g.x2 - g.x1) && y <= g.y1 + up * (g.y2 - g.y1)) return true;
        }
        return false;
    };
    if (!under(f) || up >= 0.9) return;
    double lowest = f.y2;
    for (int i = 0; i < stn.nStn; ++i)
        lowest = std::min(lowest, static_cast<double>(stn.fStnY[i]) + static_cast<double>(stn.iStnRefY));
    // A margin of half a line below the lowest station.
    const double bottom = lowest - 0.5 * SmallText / l.map_height() * (f.y2 - f.y1);
    const double y1 = (bottom - up * f.y2) / (1.0 - up);
    const double grow = 0.5 * ((f.y2 - y1) * (f.x2 - f.x1) / (f.y2 - f.y1) - (f.x2 - f.x1));
    f = {f.x1 - grow, y1, f.x2 + grow, f.y2};
}

// Draws the whole map for the window's present size.
void draw_map(int map, const StationFile& stn, const ColourFillTable& cft, std::string_view sFileName, double dLine) {
    kit::select_window(map);
    kit::clear_window();
    const Layout l = layout_for(kit::window_size(map));

    // The frame: the stations' extent with a margin, widened to the shape of
    // the map area.
    const double xlo = static_cast<double>(stn.rX.min) + static_cast<double>(stn.iStnRefX);
    const double xhi = static_cast<double>(stn.rX.max) + static_cast<double>(stn.iStnRefX);
    const double ylo = static_cast<double>(stn.rY.min) + static_cast<double>(stn.iStnRefY);
    const double yhi = static_cast<double>(stn.rY.max) + static_cast<double>(stn.iStnRefY);
    const double cx = 0.5 * (xlo + xhi);
    const double cy = 0.5 * (ylo + yhi);
    const double hx = std::max(0.5 * (xhi - xlo), std::max(2.0e-5 * cx, 0.1));
    const double hy = std::max(0.5 * (yhi - ylo), std::max(2.0e-5 * cy, 0.1));
    const double a = l.map_height() / l.map_width();
    const double hx1 = 1.1 * std::max(hx, hy / a);
    const double hy1 = 1.1 * std::max(a * hx1, hy);
    Frame f{cx - hx1, cy - hy1, cx + hx1, cy + hy1};
    clear_of_annotation(l, stn, stn_annotation_lines(stn, dLine), f);
    draw_frame(l, f.x1, f.y1, f.x2, f.y2, sFileName);
    inqwinterror("Stn_Plot_Map 120");

    float zLow = stn.rZ.min;
    float zHigh = stn.rZ.max;
    float zInc = 1.0f;
    int n = 0;
    stn_cf_increment(50, zLow, zHigh, zInc, n);
    draw_stations(stn, cft, zLow, zHigh);
    stn_plot_annotation(stn, dLine);
    stn_plot_map_color_bar(l, cft, l.bx1, l.my1, l.bx2 - l.bx1, l.map_height(), zLow, zHigh, zInc, "Elevation");

    select_window_units(l);
    kit::set_colour("BLACK");
    text_size(SmallText, l.Wc, l.Hc);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::text(0.3, 0.3, "Press any key to continue.");
    inqwinterror("Stn_Plot_Map 140");
}

}  // namespace

int Stn_Plot_Map(const StationFile& stn, const ColourFillTable& cft, std::string_view sFileName, double dLine) {
    if (stn.nStn < 1) return 0;
    const int previous = kit::current_window();
    const kit::Size screen = kit::screen_size();
    int width = static_cast<int>(std::lround(0.9 * screen.width));
    int height = static_cast<int>(std::lround(0.9 * screen.height));
    if (height / WindowAspect < width)
        width = static_cast<int>(std::lround(height / WindowAspect));
    else
        height = static_cast<int>(std::lround(WindowAspect * width));
    const int map = kit::open_child_window({MapTitle, -1, -1, width, height});
    if (kit::window_size(map).height < MinWindowHeight) return close_map(map, previous);
    draw_map(map, stn, cft, sFileName, dLine);
    // The statistics go to the run log once, however often the map is redrawn.
    for (const auto& line : stn_annotation_lines(stn, dLine)) logtext_file(line);

    int status = 0;
    {
        WindowScope scope;
        scope.enable(kit::TimerExpired);
        kit::set_timer(MapTimeoutMs, MapTimerId);
        WindowLoop loop;
        loop.window = map;
        loop.redraw = [&] { draw_map(map, stn, cft, sFileName, dLine); };
        loop.message = [](const kit::Message& m, int&) {
            const bool done = m.kind == kit::KeyDown || (m.kind == kit::TimerExpired && m.value1 == MapTimerId);
            return done ? Next::Leave : Next::Stay;
        };
        loop.window_closed = [](int) { return 0; };
        status = run_window_loop(loop);
        kit::set_timer(0, MapTimerId);
    }
    const int closed = close_map(map, previous);
    return status == MainWindowClosed ? status : closed;
}

}  // namespace kestrel
