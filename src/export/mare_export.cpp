/*
 * Carries out the MARE2DEM export, from placing the receivers to calling the two file writers.
 * dat_write fills one MareGeometry with the line, offsets, trend and station interval,
 * dat_map_initialize builds the profile and transmitter ends from these, and Dat_Write_Verify asks
 * for the settings while Dat_Map_Plot draws the same geometry. Positions are held as floats
 * relative to g.offset, and the tick labels add the offset back. The order matters: the map and
 * both writers read arrays that dat_map_initialize sizes, and both files take the dModelY1
 * confirmed in the dialog.
 */
#include "export/mare_export.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/dialog_fields.h"
#include "interaction/igr_util.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
// Text heights in graphics units for sizes 1 to 4. Dat_Map_Plot also reads entries 1 and 2
// directly to space labels and titles set in sizes 2 and 3.
constexpr std::array<double, 4> SizeHeights = {0.28224, 0.3528, 0.42336, 0.49392};
// The map frame's margins in graphics units: on the left, room for
// seven-digit northings and the "Northing" title beside them.
constexpr double MapLeft = 2.2, MapRight = 2.0;

// The map's drawing area and ranges, made with the profile.
struct MapFrame {
    // Extent of the whole window in graphics units, never below 24 by 18.
    double W = 24.0, H = 18.0;
    double x1 = 0, x2 = 1, y1 = 0, y2 = 1;  // offset easting and northing
};

// Chooses window units that match the screen's shape, then coordinate ranges that hold the
// transmitter ends and the whole profile, extension points included.
MapFrame map_frame(const Survey& sv, const MareGeometry& g) {
    MapFrame m;
    const kit::Size px = kit::screen_size();
    const double r = static_cast<double>(px.height) / std::max(px.width, 1);
    // One side stays at its minimum while the other grows: 1600 by 900 pixels give r = 0.5625, so
    // W = 18 / 0.5625 = 32 and H = 18; 1024 by 768 give 24 by 18.
    m.W = std::max(18.0 / r, 24.0);
    m.H = std::max(24.0 * r, 18.0);
    // Height over width of the plot area. The 2.5 is the 1.5 below and the 1.0 above the plot in
    // Dat_Map_Plot, so these must change together; at 24 by 18 the ratio is 15.5 / 19.8 = 0.78.
    const double a = std::max(m.H - 2.5, 1.0) / std::max(m.W - MapLeft - MapRight, 1.0);
    // The limits start inverted so that the first point sets all four.
    double xlo = 1e300, xhi = -1e300, ylo = 1e300, yhi = -1e300;
    const auto widen = [&](double x, double y) {
        xlo = std::min(xlo, x);
        xhi = std::max(xhi, x);
        ylo = std::min(ylo, y);
        yhi = std::max(yhi, y);
    };
    // The ends of a natural source stay at zero in the arrays; taking them in would stretch the
    // map to the offset origin.
    for (int t = 0; t < sv.NCSTx; ++t)
        if (sv.hCSTx[static_cast<std::size_t>(t)].Tx_Type > 1)
            for (int e = 0; e < 2; ++e)
                widen(g.xtx[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)],
                      g.ytx[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)]);
    for (int p = 0; p < g.nprofile(); ++p) widen(g.x[static_cast<std::size_t>(p)], g.y[static_cast<std::size_t>(p)]);
    const double cx = 0.5 * (xlo + xhi), cy = 0.5 * (ylo + yhi);
    // A single point, or a line due north or east, would have no extent in one direction. The half
    // range is therefore at least 0.1, and more far from the origin: 1.0 where cx is 50000.
    double hx = std::max(0.5 * (xhi - xlo), std::max(cx * 2.0E-5, 0.1));
    double hy = std::max(0.5 * (yhi - ylo), std::max(cy * 2.0E-5, 0.1));
    // Widens the ranges to suit the plot area and adds a margin. The second line needs the new hx,
    // so the order counts: a = 0.8, hx = 1000 and hy = 2000 become hx = 1.1 * 2500 = 2750 and hy =
    // 1.1 * 2200 = 2420.
    hx = 1.1 * std::max(hy / a, hx);
    hy = 1.1 * std::max(hx * a, hy);
    m.x1 = cx - hx;
    m.x2 = cx + hx;
    m.y1 = cy - hy;
    m.y2 = cy + hy;
    return m;
}

// Sets text size k, which must be 1 to 4. The height is a fraction of the window's height and the
// character width a fraction of its width, hence the factor H / W; a character is 0.445 of its
// height wide.
void size(const MapFrame& m, int k) {
    const double h = SizeHeights[static_cast<std::size_t>(k - 1)] / m.H;
    kit::set_text_font(Font, h * (m.H / m.W) * 0.445, h);
}

// Round ticks of an axis in offset coordinates, labelled with the full
// coordinate.
void ticks(double lo, double hi, double offset, double length, std::vector<double>& at,
           std::vector<std::string>& labels) {
    // The axis is tidied in full coordinates, so round numbers fall on the labels and not on the
    // offset values. Results are appended, and at and labels stay parallel.
    double start = 0.0, end = 0.0, step = 1.0;
    plt_tidy_axisr8(lo + offset, hi + offset, length, start, end, step);
    // Counts both ends: 500000 to 502000 in steps of 500 gives 5 ticks. Each value is then taken
    // from start, so rounding errors do not add up.
    const int n = static_cast<int>(std::floor((end - start) / step)) + 1;
    for (int i = 0; i < n; ++i) {
        const double v = start + i * step;
        at.push_back(v - offset);
        labels.push_back(str_write_i4(static_cast<int>(std::lround(v))));
    }
}

// dz/du from profile point a to b; 0 where they lie at one u.
float slope_between(const MareGeometry& g, std::size_t a, std::size_t b) {
    const float du = g.u[b] - g.u[a];
    // The gap between neighbouring floats at u[b]. Differences up to 1000 gaps count as rounding
    // noise: near u = 10000 the gap is about 0.00098, so points less than about 0.98 apart get
    // slope 0 and not a huge quotient.
    const float spacing = std::nextafter(std::fabs(g.u[b]), 1.0E38f) - std::fabs(g.u[b]);
    return std::fabs(du) <= 1000.0f * spacing ? 0.0f : (g.z[b] - g.z[a]) / du;
}

// A receiver's slope is that of its station along the line, whichever
// transmitter its entry belongs to: the entries of one station count as one
// point, the slope runs between the neighbouring stations, and at the ends
// of the line from the end station to the next (beyond the ends the station
// file holds the end's elevation, which would halve it).
void receiver_slopes(const Survey& sv, MareGeometry& g) {
    std::vector<std::size_t> first;  // profile point of each station's first entry
    std::vector<std::size_t> station_of(static_cast<std::size_t>(sv.NCSRx));
    for (int j = 0; j < sv.NCSRx; ++j) {
        const auto q = static_cast<std::size_t>(j);
        // Entries of one station must be adjacent to count as one. Stations 100, 100, 200 give
        // first = 0 and 2, each plus ProfileExtension, and station_of = 0, 0, 1.
        if (j == 0 || sv.hCSRx[q].Rx_Stn != sv.hCSRx[q - 1].Rx_Stn) first.push_back(q + ProfileExtension);
        station_of[q] = first.size() - 1;
    }
    if (first.size() < 2) return;  // one station: the extension points give its slope
    for (std::size_t q = 0; q < station_of.size(); ++q) {
        const std::size_t k = station_of[q];
        // At either end of the line the station itself stands in for the missing neighbour, which
        // also keeps k - 1 from wrapping below zero. With two stations or more, a and b are never
        // the same point.
        const std::size_t a = first[k > 0 ? k - 1 : k];
        const std::size_t b = first[k + 1 < first.size() ? k + 1 : k];
        g.dzdu[q + ProfileExtension] = slope_between(g, a, b);
    }
}

// An empty name is refused too. Single dots pass, so "line7.v2" is accepted and "line7..2" is not.
bool safe_name(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// Expects line, offset, trend, stn_interval and len_factor to be set in g already. The profile
// arrays are laid out as ProfileExtension points before the line, one point per receiver entry,
// then ProfileExtension points after it, so entry j sits at j + ProfileExtension.
int dat_map_initialize(const Survey& sv, const StationFile& stn, MareGeometry& g) {
    if (sv.NCSTx < 1 || sv.NCSRx < 1) return 1;
    const kit::Size px = kit::screen_size();
    // Without a usable screen there is no map to confirm, so the export stops before any array is
    // filled.
    if (px.width < 16 || px.height < 16) return 1;
    const auto n = static_cast<std::size_t>(sv.NCSRx + 2 * ProfileExtension);
    for (auto* v : {&g.s, &g.x, &g.y, &g.z, &g.u, &g.v, &g.dzdu}) v->assign(n, 0.0f);
    // The offset is taken off in double precision before the value is narrowed: near 5000000 a
    // float moves in steps of 0.5, which would lose the decimals of a northing. Elevation has no
    // offset.
    const auto put = [&](std::size_t p, double s, const std::array<double, 3>& xyz) {
        g.s[p] = static_cast<float>(s - g.offset[0]);
        g.x[p] = static_cast<float>(xyz[0] - g.offset[2]);
        g.y[p] = static_cast<float>(xyz[1] - g.offset[3]);
        g.z[p] = static_cast<float>(xyz[2]);
        const float dx = g.x[p] - g.trend_org[0], dy = g.y[p] - g.trend_org[1];
        g.u[p] = g.along(dx, dy);
        g.v[p] = g.across(dx, dy);
    };
    const double first = sv.hCSRx[0].Rx_Stn;
    const double last = sv.hCSRx[static_cast<std::size_t>(sv.NCSRx - 1)].Rx_Stn;
    for (int i = 0; i < ProfileExtension; ++i) {
        std::array<double, 3> xyz{};
        std::array<int, 2> info{};
        // Steps outward from both ends of the line. With two extension points, an interval of 50
        // and a line from 1000 to 2000, the stations are 900 and 950 before it, 2050 and 2100
        // after it.
        const double s1 = first - (ProfileExtension - i) * static_cast<double>(g.stn_interval);
        stn_get_dxyz(stn, s1, g.line, xyz, info);
        put(static_cast<std::size_t>(i), s1, xyz);
        const double s2 = last + (i + 1) * static_cast<double>(g.stn_interval);
        stn_get_dxyz(stn, s2, g.line, xyz, info);
        put(n - ProfileExtension + static_cast<std::size_t>(i), s2, xyz);
    }
    // Receivers take their own recorded centres; the station file is asked only for the extension
    // points.
    for (int j = 0; j < sv.NCSRx; ++j) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        put(static_cast<std::size_t>(j + ProfileExtension), rx.Rx_Stn, rx.Rx_Center);
    }
    // Central differences for the inner points; the two outermost keep slope 0. This must run
    // before receiver_slopes, which replaces the receivers' values but leaves them alone when the
    // line has a single station.
    for (std::size_t p = 1; p + 1 < n; ++p) g.dzdu[p] = slope_between(g, p - 1, p + 1);
    receiver_slopes(sv, g);
    const auto nt = static_cast<std::size_t>(sv.NCSTx);
    // Zero ends remain for natural sources, so readers of these arrays must test Tx_Type first.
    for (auto* v : {&g.xtx, &g.ytx, &g.utx, &g.vtx}) v->assign(nt, {0.0f, 0.0f});
    for (std::size_t t = 0; t < nt; ++t) {
        const CSTxRecord& tx = sv.hCSTx[t];
        // A natural source has no ends; its record is left as it is.
        if (tx.Tx_Type <= 1) continue;
        const float cx = static_cast<float>(tx.Tx_Center[0] - g.offset[2]);
        const float cy = static_cast<float>(tx.Tx_Center[1] - g.offset[3]);
        // Dividing by len_factor turns a length in metres into the survey's unit: with a factor of
        // 0.3048, a 100 m dipole has a half length of 164.04 ft.
        const float h = 0.5f * tx.Tx_Length / g.len_factor;
        const float a = tx.Tx_Azimuth * 0.017453292f;
        for (int e = 0; e < 2; ++e) {
            // End 0 lies behind the centre and end 1 ahead of it along the azimuth, which is
            // counted clockwise from north: at 90 degrees the ends are at cx - h and cx + h.
            const float sgn = e == 0 ? -1.0f : 1.0f;
            const auto q = static_cast<std::size_t>(e);
            g.xtx[t][q] = cx + sgn * h * std::sin(a);
            g.ytx[t][q] = cy + sgn * h * std::cos(a);
            const float dx = g.xtx[t][q] - g.trend_org[0], dy = g.ytx[t][q] - g.trend_org[1];
            g.utx[t][q] = g.along(dx, dy);
            g.vtx[t][q] = g.across(dx, dy);
        }
    }
    return 0;
}

// Draws the complete map on each call, because the window loop calls it again for every redraw. It
// changes nothing in g and needs the arrays from dat_map_initialize.
int Dat_Map_Plot(const Survey& sv, const MareGeometry& g) {
    if (sv.NCSTx < 1 || sv.NCSRx < 1) return 1;
    const MapFrame m = map_frame(sv, g);
    kit::select_window(0);
    kit::set_colour("BLACK");
    kit::set_plot_mode(kit::PlotMode::Normal);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, m.W, m.H);
    kit::clear_window();
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(0.0, 0.0, m.W, m.H);
    // The area is given as fractions of the window; its margins are those map_frame and the tick
    // lengths below assume.
    kit::set_plot_area(MapLeft / m.W, 1.5 / m.H, (m.W - MapRight) / m.W, (m.H - 1.0) / m.H);
    kit::set_plot_units(m.x1, m.y1, m.x2, m.y2);
    kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Linear);
    kit::plot_border();
    size(m, 4);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::text(0.5 * m.W, m.H - 0.7, "Tx & Rx Location Map");
    std::vector<double> xt, yt;
    std::vector<std::string> xl, yl;
    ticks(m.x1, m.x2, g.offset[2], m.W - MapLeft - MapRight, xt, xl);
    ticks(m.y1, m.y2, g.offset[3], m.H - 2.5, yt, yl);
    // The title offset further down is computed from SizeHeights[2], so the titles must be drawn
    // in size 3.
    size(m, 3);
    kit::plot_axis_title(kit::Side::Bottom, "Easting");
    // Beside the northings: the title's offset counts its own heights, the
    // numbers are size-2 widths, and the window need not have the screen's
    // shape, so both are measured in its pixels.
    std::size_t north_chars = 0;
    for (const std::string& s : yl) north_chars = std::max(north_chars, s.size());
    const kit::Size px = kit::window_size(kit::current_window());
    // Seven digits plus one blank in a window 1200 by 900 pixels, with W = 24 and H = 18, take 8 *
    // 0.445 * 0.3528 / 24 * 1200 = 62.8 pixels. A title height is 21.2 pixels, so the offset
    // becomes about 2.97 heights.
    const double number_px = (static_cast<double>(north_chars) + 1.0) * 0.445 * SizeHeights[1] / m.W * px.width;
    const double title_px = SizeHeights[2] / m.H * std::max(px.height, 1);
    kit::TitleStyle beside;
    beside.offset = number_px / title_px;
    kit::plot_axis_title(kit::Side::Left, "Northing", beside);
    // Easting labels are as wide as seven digits: every k-th tick keeps its
    // label so that neighbours stay two characters apart (drawn digits are
    // wider than the average character).
    std::size_t widest = 0;
    for (const std::string& s : xl) widest = std::max(widest, s.size());
    const double room = (static_cast<double>(widest) + 2.0) * 0.445 * SizeHeights[1];
    // Distance between ticks in graphics units. A lone tick has no neighbour, so it gets the full
    // room and keeps its label.
    const double spacing = xt.size() > 1 ? std::fabs(xt[1] - xt[0]) / (m.x2 - m.x1) * (m.W - MapLeft - MapRight) : room;
    // Six characters need room = 8 * 0.445 * 0.3528 = 1.26; ticks 0.9 apart give 1.40, rounded up
    // to every second label. The 1e-9 keeps a ratio that is whole but for rounding from skipping
    // one label more.
    const auto every = static_cast<std::size_t>(std::max(1.0, std::ceil(room / spacing - 1e-9)));
    // Labels are blanked, not removed, so that xl still matches xt and every tick is drawn.
    for (std::size_t i = 0; i < xl.size(); ++i)
        if (i % every != 0) xl[i].clear();
    size(m, 2);
    for (kit::Side s : {kit::Side::Bottom, kit::Side::Top})
        kit::plot_axis_ticks(s, xt, s == kit::Side::Bottom ? xl : std::vector<std::string>{}, {});
    for (kit::Side s : {kit::Side::Left, kit::Side::Right})
        kit::plot_axis_ticks(s, yt, s == kit::Side::Left ? yl : std::vector<std::string>{}, {});
    kit::set_plot_clipping(true);
    size(m, 3);
    for (int j = 0; j < sv.NCSRx; ++j) {
        const auto p = static_cast<std::size_t>(j + ProfileExtension);
        kit::plot_marker(g.x[p], g.y[p], 14);
    }
    kit::set_line_width(2.0);
    // Turns a distance u along the trend back into offset easting and northing, the reverse of
    // g.along for a point on the trend line.
    const auto end = [&](float u) {
        return std::pair(g.trend_org[0] + u * g.trend_sin, g.trend_org[1] + u * g.trend_cos);
    };
    const auto [ax, ay] = end(g.trend_u[0]);
    const auto [bx, by] = end(g.trend_u[1]);
    kit::plot_line(ax, ay, bx, by);
    kit::set_line_width(1.0);
    for (int t = 0; t < sv.NCSTx; ++t) {
        const auto q = static_cast<std::size_t>(t);
        if (sv.hCSTx[q].Tx_Type <= 1) continue;
        kit::plot_line(g.xtx[q][0], g.ytx[q][0], g.xtx[q][1], g.ytx[q][1]);
        // The two ends get different markers, so the map shows which way the azimuth points.
        kit::plot_marker(g.xtx[q][0], g.ytx[q][0], 2);
        kit::plot_marker(g.xtx[q][1], g.ytx[q][1], 14);
    }
    kit::set_plot_clipping(false);
    inqwinterror("Dat_Map_Plot 1197");
    return 0;
}

// Proposes a model origin, brings the settings into range, then runs a modeless dialog beside the
// map. Edits go straight into s, dModelY1, ZPositive and name while the loop runs, and are put
// back unless it ends with status 0.
int Dat_Write_Verify(const Survey& sv, EMDataSettings& s, const MareGeometry& g, double& dModelY1, int& ZPositive,
                     std::string& name) {
    if (sv.NCSTx < 1 || sv.NCSRx < 1) return 1;
    const CSRxRecord& first = sv.hCSRx[0];
    const double metres = metres_per_length_unit(sv.CSLine.Unit_Length);
    const double east = first.Rx_Center[0] * metres, north = first.Rx_Center[1] * metres;
    double azimuth = 0.0;
    // A sine above 0.99 means a trend within about 8 degrees of east. The model axis then starts
    // at the first receiver's easting and the azimuth shown is 90, even for a trend of 85. North
    // is treated alike; other directions start at the station number.
    if (std::fabs(g.trend_sin - 1.0f) < 0.01f) {
        dModelY1 = east;
        azimuth = 90.0;
    } else if (std::fabs(g.trend_cos - 1.0f) < 0.01f) {
        dModelY1 = north;
        azimuth = 0.0;
    } else {
        dModelY1 = first.Rx_Stn;
        azimuth = std::atan2(g.trend_sin, g.trend_cos) * 57.29578;
    }
    s.fErrScale = std::clamp(s.fErrScale, 1.0f, 100.0f);
    for (float* f : {&s.fEFloor, &s.fBFloor, &s.fZFloor}) *f = std::clamp(*f, 0.0f, 100.0f);
    s.fMTZFreq = std::clamp(s.fMTZFreq, 0.0f, 1.0E9f);
    s.fDropFreq = std::clamp(s.fDropFreq, 1.0E-6f, 1.0E9f);
    // Lists number their entries from 1, so these limits make sure a selection exists when the
    // dialog opens.
    s.iDataType = std::clamp(s.iDataType, 1, 3);
    ZPositive = std::clamp(ZPositive, 1, 2);
    // Copied after the limits and the proposed origin are applied, so Cancel returns the limited
    // settings and not the values passed in.
    const EMDataSettings saved = s;
    const double saved_y1 = dModelY1;
    const int saved_z = ZPositive;
    const std::string saved_name = name;

    WindowScope scope;
    kit::dialog_load(IDD_MARE2DEM_SECTION);
    // Field changes must arrive as messages, since loop.message reads the dialog on them.
    scope.enable(kit::FieldChanged);
    kit::put_real(IDF_MARE_STATION, first.Rx_Stn);
    kit::put_real(IDF_MARE_EASTING, east);
    kit::put_real(IDF_MARE_NORTHING, north);
    kit::put_real(IDF_MARE_MODEL_Y1, dModelY1);
    kit::put_string(IDF_MARE_UNIT, sv.CSLine.Unit_Length == 2 ? "ft" : "m");
    kit::put_real(IDF_MARE_AZIMUTH, azimuth);
    // These four are for information; read() never takes them back.
    for (int id : {IDF_MARE_STATION, IDF_MARE_EASTING, IDF_MARE_NORTHING, IDF_MARE_AZIMUTH})
        kit::set_field_state(id, kit::FieldState::Greyed);
    kit::put_list(IDF_MARE_Z_POSITIVE, {"up", "down"}, ZPositive);
    kit::put_list(IDF_MARE_DATA_TYPE, {"Real(EM), Imag(EM)", "log10|EM|, Phase(EM)", "log10|Z|, Phase(Z)"},
                  s.iDataType);
    kit::put_real(IDF_MARE_ERROR_SCALE, s.fErrScale);
    kit::put_real(IDF_MARE_E_FLOOR, s.fEFloor);
    kit::put_real(IDF_MARE_B_FLOOR, s.fBFloor);
    kit::put_real(IDF_MARE_Z_FLOOR, s.fZFloor);
    kit::put_checkbox(IDF_MARE_USE_MT_Z, s.bUseMTZ);
    kit::put_real(IDF_MARE_MT_Z_FREQ, s.fMTZFreq);
    kit::put_real(IDF_MARE_DROP_FREQ, s.fDropFreq);
    kit::put_string(IDF_MARE_NAME, str_trim(name));
    // Places the dialog at the right edge, 4 pixels in; one wider than the screen starts at 0.
    const int x = std::max(kit::screen_size().width - kit::dialog_size_pixels().width - 4, 0);
    kit::dialog_show(kit::Show::Modeless, x, 4);
    inqwinterror("Dat_Write_Verify 1061");
    Dat_Map_Plot(sv, g);

    // Takes over each field only if reading it left no error, so a half-typed number leaves the
    // former value in place.
    const auto read = [&] {
        kit::dialog_select(IDD_MARE2DEM_SECTION);
        double y1 = 0.0;
        if (kit::get_real(IDF_MARE_MODEL_Y1, y1) && kit::last_error() == kit::NoError) dModelY1 = y1;
        for (auto [id, into] :
             {std::pair(IDF_MARE_Z_POSITIVE, &ZPositive), std::pair(IDF_MARE_DATA_TYPE, &s.iDataType)}) {
            const int v = kit::get_list_selection(id);
            if (kit::last_error() == kit::NoError && v >= 1) *into = v;
        }
        read_real_field(IDF_MARE_ERROR_SCALE, s.fErrScale);
        read_real_field(IDF_MARE_E_FLOOR, s.fEFloor);
        read_real_field(IDF_MARE_B_FLOOR, s.fBFloor);
        read_real_field(IDF_MARE_Z_FLOOR, s.fZFloor);
        const bool mtz = kit::get_checkbox(IDF_MARE_USE_MT_Z);
        if (kit::last_error() == kit::NoError) s.bUseMTZ = mtz;
        read_real_field(IDF_MARE_MT_Z_FREQ, s.fMTZFreq);
        read_real_field(IDF_MARE_DROP_FREQ, s.fDropFreq);
        const std::string typed(str_trim(kit::get_string(IDF_MARE_NAME)));
        // An unchanged name ends here, which avoids rewriting the field on every change made
        // elsewhere.
        if (kit::last_error() != kit::NoError || typed == std::string(str_trim(name))) return;
        // The name is a file name beside the data file, nothing more.
        if (safe_name(typed)) {
            name = typed;
        } else {
            kit::message_box(kit::OK, kit::ExclamationIcon, 1,
                             "The output name may not hold a folder, \":\" or \"..\": " + typed, "MARE2DEM export");
            kit::dialog_select(IDD_MARE2DEM_SECTION);
        }
        // Shows the accepted name without outer blanks or, after a refusal, the former one.
        kit::put_string(IDF_MARE_NAME, str_trim(name));
    };
    WindowLoop loop;
    loop.redraw = [&] { Dat_Map_Plot(sv, g); };
    loop.message = [&](const kit::Message& m, int& status) {
        if (m.kind == kit::PushButton && m.value1 == IDF_MARE_CONTINUE) {
            // Reads once more, so an edit that has sent no message yet still counts. If the name
            // is refused here, the one accepted last is used.
            read();
            status = 0;
            return Next::Leave;
        }
        if ((m.kind == kit::PushButton && m.value1 == IDF_MARE_CANCEL) ||
            (m.kind == kit::DialogClosed && m.value1 == IDD_MARE2DEM_SECTION)) {
            status = 2;
            return Next::Leave;
        }
        if (m.kind == kit::FieldChanged) read();
        return Next::Stay;
    };
    const int status = run_window_loop(loop);
    if (status != 0) {
        s = saved;
        dModelY1 = saved_y1;
        ZPositive = saved_z;
        name = saved_name;
    }
    // The dialog may be gone by now, for example when it was closed by its own button.
    if (kit::dialog_loaded(IDD_MARE2DEM_SECTION)) {
        kit::dialog_select(IDD_MARE2DEM_SECTION);
        kit::dialog_unload();
    }
    kit::select_window(0);
    kit::clear_window();
    return status;
}

// Runs the steps in a fixed order and returns the first status that is not 0; neither writer runs
// until the dialog has been confirmed.
int dat_write(Survey& sv, EMDataSettings& s, StationFile& stn, const ColourFillTable& cft,
              const std::string& DataFile) {
    logtext_reset();
    if (sv.NCSRx < 1) return 1;
    CSLineRecord& h = sv.CSLine;
    // A local copy, so the choice made in the dialog holds for this export and is not stored in
    // the line record; changes to s do reach the caller.
    int ZPositive = h.ZPositive;
    // Must come first: the geometry below is read from stn and the receiver records.
    if (const int status = stn_place_receivers(sv, stn, cft, DataFile,
                                               {"Scripts EMData files", "Write Scripts EMData File", 0, true, true});
        status != 0)
        return status;
    MareGeometry g;
    g.line = h.Line_Number;
    g.len_factor = static_cast<float>(metres_per_length_unit(h.Unit_Length));
    int quality = 0;
    float dev = 0, nsr = 0, inc = 0, lps = 0, lpsd = 0;
    stn_get_stats(stn, g.line, quality, dev, nsr, inc, lps, lpsd);
    // The limits keep the extension points apart from the line and from each other when the
    // station file reports no interval.
    g.stn_interval = std::clamp(inc, 0.1f, 10000.0f);
    std::int64_t rs = 0, rl = 0, rx = 0, ry = 0;
    stn_get_xyoffset(stn, rs, rl, rx, ry);
    g.offset = {static_cast<double>(rs), static_cast<double>(rl), static_cast<double>(rx), static_cast<double>(ry)};
    double s0 = 0, x0 = 0, y0 = 0;
    stn_get_trend(stn, g.line, s0, x0, y0, g.trend_azm, g.trend_u[0], g.trend_u[1]);
    // The origin goes into the same offset coordinates as the profile, subtracted before
    // narrowing, or along() and across() would mix two systems.
    g.trend_org = {static_cast<float>(x0 - g.offset[2]), static_cast<float>(y0 - g.offset[3])};
    g.trend_sin = std::sin(g.trend_azm * 0.017453292f);
    g.trend_cos = std::cos(g.trend_azm * 0.017453292f);
    if (dat_map_initialize(sv, stn, g) != 0) return 1;

    // Everything before the file name is kept, so both outputs land beside the data file.
    const std::string folder = DataFile.substr(0, static_cast<std::size_t>(index_fname(DataFile)));
    std::string name = str_cut(DataFile.substr(static_cast<std::size_t>(index_fname(DataFile)),
                                               static_cast<std::size_t>(index_fext(DataFile) - index_fname(DataFile))),
                               64);
    double dModelY1 = 0.0;
    if (const int status = Dat_Write_Verify(sv, s, g, dModelY1, ZPositive, name); status != 0) return status;

    // What a reader of the files should know.
    if (s.iDataType == 3)
        logtext(
            "Data types 52, 53, 62 and 63 (CSEM log apparent resistivity and phase) are not known to every "
            "MARE2DEM reader.");
    if (is_present(h.XAzimuth)) {
        // Compares directions as undirected lines: azimuths 2 and 178 differ by 176, which folds
        // to 4 and gives no message.
        float d = std::fmod(std::fabs(g.trend_azm - h.XAzimuth), 180.0f);
        d = std::min(d, 180.0f - d);
        if (d > 5.0f)
            logtext("The survey X axis (azimuth " + std::string(str_trim(str_write_r4(h.XAzimuth, "(F8.1)"))) +
                    ") is not along the profile (azimuth " +
                    std::string(str_trim(str_write_r4(g.trend_azm, "(F8.1)"))) +
                    "): the MT types 123, 125, 104 and 106 assume it is.");
    }
    // The profile is attempted even if the data file failed; the data file's status is reported
    // first.
    const int data = dat_write_emdata(folder + name + ".EMdata", sv, s, g, dModelY1, ZPositive);
    const int profile = dat_write_prfl(folder + name + ".prfl", g, dModelY1);
    return data != 0 ? data : profile;
}

}  // namespace kestrel
