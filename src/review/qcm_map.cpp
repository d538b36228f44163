/*
 * Turns the stations and transmitters of a survey into a plan map and draws it with the plotting
 * kit. Setting up fills a PlanMap with outlines, separations, an origin and the extent to show;
 * drawing then reads that state and changes neither it nor the survey, so the setup must come
 * first and must be repeated when positions change. Zooming only replaces the current extent, and
 * the new view appears at the next draw. Everything drawn is taken less the origin, while the
 * outlines are kept in full coordinates.
 */
#include "review/qcm_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
// Text heights in the frame's units, where the window is 24 wide; size() picks one by a number
// from 1 to 5.
constexpr std::array<double, 5> SizeHeights = {0.1412, 0.2824, 0.353, 0.4236, 0.4942};
constexpr float FarTransmitter = 25000.0f;  // metres
constexpr double Degree = 0.017453292519943295;

// The kit takes character sizes as fractions of the window, so the height is divided by the
// frame's height and the width, 0.445 of the height, by its width. With k = 4 and aspect 0.75 the
// frame is 18 high: the height is 0.4236 / 18 = 0.0235 and the width 0.4236 x 0.445 / 24 = 0.0079.
void size(const PlanMap& m, int k) {
    const double h = SizeHeights[static_cast<std::size_t>(k - 1)] / m.frame_height();
    kit::set_text_font(Font, h * 0.445 * m.frame_height() / PlanFrameWidth, h);
}

// The step from |v| to the next larger float: 0.25 at 4000000, 2 at 20000000.
float ulp_at(float v) { return std::nextafter(std::fabs(v), std::numeric_limits<float>::max()) - std::fabs(v); }

// Widens the narrower side equally to the shape height / width = q.
void to_shape(MapExtent& e, float q) {
    // The width must be above zero. With w = 100, h = 150 and q = 0.75 the box is too tall: the
    // width has to become 150 / 0.75 = 200, so each side moves out by 50 and the centre stays.
    const float w = e.x2 - e.x1, h = e.y2 - e.y1;
    if (q <= h / w) {
        const float grow = 0.5f * (h / q - w);
        e.x1 -= grow;
        e.x2 += grow;
    } else {
        const float grow = 0.5f * (w * q - h);
        e.y1 -= grow;
        e.y2 += grow;
    }
}

}  // namespace

// Without stations the map is left exactly as it was, its ready flag included. Otherwise outlines
// come first, then the receivers' range and mean, then the extent, since each step uses the one
// before.
void qcm_initialize(Survey& sv, PlanMap& m) {
    if (sv.NCSRx < 1) return;
    const CSLineRecord& h = sv.CSLine;
    // Every slot is cleared, also those past NCSTx, so a transmitter that has gone since the last
    // call leaves no outline or separation behind.
    for (int n = 0; n < MaxCSTx; ++n) {
        m.npoints[static_cast<std::size_t>(n)] = 0;
        m.separation[static_cast<std::size_t>(n)] = 0.0f;
    }
    for (int n = 0; n < std::min(sv.NCSTx, MaxCSTx); ++n) {
        CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(n)];
        auto& out = m.outline[static_cast<std::size_t>(n)];
        const double L = tx.Tx_Length, az = tx.Tx_Azimuth * Degree;
        const double cx = tx.Tx_Center[0], cy = tx.Tx_Center[1];
        // The level of the first point speaks for the whole outline. Once it is 1 or more the
        // stored points are drawn as they are, and centre, length and azimuth no longer shape
        // them.
        const bool stored = tx.KeyLevel[CSTxRecord::LTxUTM1] >= 1;
        if (tx.Tx_Type == 2) {
            if (!stored) {
                // Azimuths run clockwise from north, hence sine for east and cosine for north. A
                // bipole of 1000 at azimuth 90 ends 500 east and 500 west of its centre.
                const double dx = 0.5 * L * std::sin(az), dy = 0.5 * L * std::cos(az);
                tx.Tx_UTM[0] = {cx + dx, cy + dy, 0.0};
                tx.Tx_UTM[1] = {cx - dx, cy - dy, 0.0};
                tx.nTxPoint = 2;
                tx.KeyLevel[CSTxRecord::LTxUTM1] = tx.KeyLevel[CSTxRecord::LTxUTM2] = 1;
            }
            for (int k = 0; k < 2; ++k)
                out[static_cast<std::size_t>(k)] = {tx.Tx_UTM[static_cast<std::size_t>(k)][0],
                                                    tx.Tx_UTM[static_cast<std::size_t>(k)][1]};
            m.npoints[static_cast<std::size_t>(n)] = 2;
        } else if (tx.Tx_Type == 3) {
            if (!stored) {
                // A square loop with side L: (ax, ay) is half a side along the azimuth, (bx, by)
                // half a side 90 degrees clockwise from it. With L = 100 and azimuth 0 the corners
                // lie at (50, 50), (50, -50), (-50, -50) and (-50, 50) from the centre, in order
                // round the loop so that joining neighbours draws no diagonal.
                const double ax = 0.5 * L * std::sin(az), ay = 0.5 * L * std::cos(az);
                const double bx = 0.5 * L * std::cos(az), by = -0.5 * L * std::sin(az);
                tx.Tx_UTM[0] = {cx + ax + bx, cy + ay + by, 0.0};
                tx.Tx_UTM[1] = {cx - ax + bx, cy - ay + by, 0.0};
                tx.Tx_UTM[2] = {cx - ax - bx, cy - ay - by, 0.0};
                tx.Tx_UTM[3] = {cx + ax - bx, cy + ay - by, 0.0};
                tx.nTxPoint = 4;
                for (int s = CSTxRecord::LTxUTM1; s <= CSTxRecord::LTxUTM4; ++s)
                    tx.KeyLevel[static_cast<std::size_t>(s)] = 1;
            }
            for (int k = 0; k < 4; ++k)
                out[static_cast<std::size_t>(k)] = {tx.Tx_UTM[static_cast<std::size_t>(k)][0],
                                                    tx.Tx_UTM[static_cast<std::size_t>(k)][1]};
            // The first corner again, so that the plain segment loop in qcm_plot_show closes the
            // square.
            out[4] = out[0];
            m.npoints[static_cast<std::size_t>(n)] = 5;
        }
    }

    // Started the wrong way round so that the first located station sets all four limits.
    m.emin = m.nmin = std::numeric_limits<double>::max();
    m.emax = m.nmax = -std::numeric_limits<double>::max();
    double se = 0.0, sn = 0.0;
    int count = 0;
    for (int j = 0; j < sv.NCSRx; ++j) {
        const auto& c = sv.hCSRx[static_cast<std::size_t>(j)].Rx_Center;
        if (!is_present(c[0]) || !is_present(c[1])) continue;
        m.emin = std::min(m.emin, c[0]);
        m.emax = std::max(m.emax, c[0]);
        m.nmin = std::min(m.nmin, c[1]);
        m.nmax = std::max(m.nmax, c[1]);
        se += c[0];
        sn += c[1];
        ++count;
    }
    // With no located station there is no mean and no range; ready = false makes qcm_plot_show
    // return before it touches the window.
    if (count == 0) {
        m.ready = false;
        return;
    }
    m.emean = se / count;
    m.nmean = sn / count;
    // The extent starts from the receivers and grows by transmitters in a copy, so emin to nmax go
    // on describing the receivers alone.
    double xlo = m.emin, xhi = m.emax, ylo = m.nmin, yhi = m.nmax;
    for (int n = 0; n < std::min(sv.NCSTx, MaxCSTx); ++n) {
        const auto q = static_cast<std::size_t>(n);
        if (m.npoints[q] < 2) continue;
        const auto& c = sv.hCSTx[q].Tx_Center;
        m.separation[q] = static_cast<float>(std::hypot(c[0] - m.emean, c[1] - m.nmean));
        // A transmitter 25 km or more away would shrink the receivers to a dot, so it does not
        // widen the extent. Its separation is already stored and still appears in the title block.
        if (m.separation[q] * metres_per_length_unit(h.Unit_Length) >= FarTransmitter) continue;
        for (int k = 0; k < m.npoints[q]; ++k) {
            xlo = std::min(xlo, m.outline[q][static_cast<std::size_t>(k)][0]);
            xhi = std::max(xhi, m.outline[q][static_cast<std::size_t>(k)][0]);
            ylo = std::min(ylo, m.outline[q][static_cast<std::size_t>(k)][1]);
            yhi = std::max(yhi, m.outline[q][static_cast<std::size_t>(k)][1]);
        }
    }
    // The extent is held in floats, which near a northing of 4512345.6 step by 0.5. Less the
    // origin 4510000 the value is 2345.6, with steps far below a millimetre if the unit is metres.
    // The floor works for negatives too: -23500 gives -30000, so no receiver falls below the
    // origin.
    m.x0 = std::fabs(m.emin) <= 10000.0 ? 0.0 : 10000.0 * std::floor(m.emin / 10000.0);
    m.y0 = std::fabs(m.nmin) <= 10000.0 ? 0.0 : 10000.0 * std::floor(m.nmin / 10000.0);
    MapExtent e{static_cast<float>(xlo - m.x0), static_cast<float>(xhi - m.x0), static_cast<float>(ylo - m.y0),
                static_cast<float>(yhi - m.y0)};
    // A single station or a straight line along an axis has no width of its own. Each side gets at
    // least 100 units, and more where 100 float steps exceed that, which keeps the divisions in
    // to_shape and the plot scales away from zero.
    float wx = std::max({e.x2 - e.x1, 100.0f * ulp_at(e.x2), 100.0f});
    float wy = std::max({e.y2 - e.y1, 100.0f * ulp_at(e.y2), 100.0f});
    wx = std::max(wx, wy / 100.0f);
    wy = std::max(wy, wx / 100.0f);
    const float cx = 0.5f * (e.x1 + e.x2), cy = 0.5f * (e.y1 + e.y2);
    // A tenth of the width as margin on each side, so 1000 becomes 1200 about the same centre.
    e = {cx - 0.5f * wx - 0.1f * wx, cx + 0.5f * wx + 0.1f * wx, cy - 0.5f * wy - 0.1f * wy,
         cy + 0.5f * wy + 0.1f * wy};
    const kit::Size px = kit::window_size(0);
    // A window under 21 pixels either way gives no usable shape, so 0.75 stands in. The frame
    // height and all text sizes follow from this aspect until the next setup.
    m.aspect = px.width >= 21 && px.height >= 21 ? static_cast<float>(px.height) / static_cast<float>(px.width) : 0.75f;
    to_shape(e, m.aspect);
    m.extent = m.full = e;
    m.ready = true;
    inqwinterror("QCM_Initialize 605");
}

namespace {

// The station's E dipole ends and H sensor arrow in map units; false when
// the station has no Zxy curve or no azimuth is known.
struct StationArrows {
    // Point 2 lies from point 1 in the direction of the azimuth, so each pair is passed to the
    // arrow call in that order.
    double e1x = 0, e1y = 0, e2x = 0, e2y = 0;
    double h1x = 0, h1y = 0, h2x = 0, h2y = 0;
};

// The curve's own channel azimuths win, then its Rx_HPR, then the line's x azimuth. On false the
// arrows are not to be used.
bool station_arrows(const Survey& sv, const PlanMap& m, const CSRxRecord& rx, StationArrows& a) {
    const CSLineRecord& h = sv.CSLine;
    const double px = rx.Rx_Center[0] - m.x0, py = rx.Rx_Center[1] - m.y0;
    const int ci = rx.iMTD[Zxy - 1];
    if (ci < 0 || ci >= sv.NMTD) return false;
    const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(ci)];
    // The receiver length is in metres and is brought to the map's unit here; transmitter lengths
    // are used unconverted.
    const double L = c.Rx_Length / metres_per_length_unit(h.Unit_Length);
    double ae = 0.0, ah = 0.0;
    if (c.KeyLevel[MTDRecord::LChAzimuth] >= 1) {
        ae = c.Ch_Azimuth[0];
        ah = c.Ch_Azimuth[1];
    } else if (c.KeyLevel[MTDRecord::LRxHPR] >= 1) {
        ae = c.Rx_HPR[0];
        // The H sensor is at right angles to E, and its side depends on the third Rx_HPR value: 90
        // or more in size puts it clockwise, less puts it anticlockwise.
        ah = std::fabs(c.Rx_HPR[2]) >= 90.0f ? c.Rx_HPR[0] + 90.0 : c.Rx_HPR[0] - 90.0;
    } else {
        ae = h.XAzimuth;
        // Matches the Y azimuth shown in the dialog: x azimuth 30 with ZPositive 1 gives -60, the
        // same direction as 300. No wrapping is needed, as only sine and cosine are taken.
        ah = h.ZPositive == 1 ? h.XAzimuth - 90.0 : h.XAzimuth + 90.0;
    }
    if (!is_present(static_cast<float>(ae)) || !is_present(static_cast<float>(ah))) return false;
    double hx = px, hy = py;
    // Known electrode positions replace the dipole worked out from centre and azimuth, and the H
    // arrow moves to its sensor's own position. The H direction still comes from the azimuth.
    if (c.KeyLevel[MTDRecord::LRxUTM1] >= 1 && c.KeyLevel[MTDRecord::LRxUTM2] >= 1) {
        a.e1x = c.Rx_UTM[1][0][0] - m.x0;
        a.e1y = c.Rx_UTM[1][0][1] - m.y0;
        a.e2x = c.Rx_UTM[1][1][0] - m.x0;
        a.e2y = c.Rx_UTM[1][1][1] - m.y0;
        hx = c.Rx_UTM[2][0][0] - m.x0;
        hy = c.Rx_UTM[2][0][1] - m.y0;
    } else {
        const double dx = 0.5 * L * std::sin(ae * Degree), dy = 0.5 * L * std::cos(ae * Degree);
        a.e1x = px - dx;
        a.e1y = py - dy;
        a.e2x = px + dx;
        a.e2y = py + dy;
    }
    // A quarter of the length to each side makes the H arrow half as long as the dipole: 50 for a
    // dipole of 100.
    const double dx = 0.25 * L * std::sin(ah * Degree), dy = 0.25 * L * std::cos(ah * Degree);
    a.h1x = hx - dx;
    a.h1y = hy - dy;
    a.h2x = hx + dx;
    a.h2y = hy + dy;
    return true;
}

bool located(const CSRxRecord& rx) { return is_present(rx.Rx_Center[0]) && is_present(rx.Rx_Center[1]); }

}  // namespace

void qcm_post_csrx(const Survey& sv, const PlanMap& m) {
    // Every marker first, then every arrow: a neighbour's marker never hides
    // a station's dipole. Heads a tenth of the arrow's length.
    const auto arrow = [](double x1, double y1, double x2, double y2) { kit::plot_arrow(x1, y1, x2, y2, 0.1); };
    // Draws in whatever plot units and clipping are in force, so the caller must have set those up
    // for the current extent.
    kit::set_colour("BLACK");
    size(m, 1);
    for (int j = 0; j < sv.NCSRx; ++j) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        if (located(rx)) kit::plot_marker(rx.Rx_Center[0] - m.x0, rx.Rx_Center[1] - m.y0, 14);
    }
    for (int j = 0; j < sv.NCSRx; ++j) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        StationArrows a;
        if (!located(rx) || !station_arrows(sv, m, rx, a)) continue;
        arrow(a.e1x, a.e1y, a.e2x, a.e2y);
        kit::set_colour("CYAN");
        arrow(a.h1x, a.h1y, a.h2x, a.h2y);
        // Back to black, or the next station's E dipole would come out in the H colour.
        kit::set_colour("BLACK");
    }
    inqwinterror("QCM_Post_CSRx 1162");
}

void qcm_plot_show(const Survey& sv, const PlanMap& m) {
    if (sv.NCSRx < 1 || !m.ready) return;
    const CSLineRecord& h = sv.CSLine;
    const float fh = m.frame_height();
    kit::select_window(0);
    kit::set_colour("BLACK");
    kit::set_plot_mode(kit::PlotMode::Normal);
    // First the whole window in frame units for the background and the outer border, then the plot
    // frame as fractions of the window with the extent as its units. The frame calls below depend
    // on the first, everything plotted on the second.
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, PlanFrameWidth, fh);
    kit::clear_window();
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(0.0, 0.0, PlanFrameWidth, fh);
    kit::set_plot_area(PlanPlotLeft / PlanFrameWidth, PlanPlotBottom / fh, PlanPlotRight / PlanFrameWidth,
                       m.plot_top() / fh);
    kit::set_plot_units(m.extent.x1, m.extent.y1, m.extent.x2, m.extent.y2);
    kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Linear);
    kit::plot_border();
    inqwinterror("QCM_Plot_Show 845");

    // The title block at the frame's top left.
    size(m, 4);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    // Read after size(), because the line spacing is the height of the characters just chosen.
    const double cw = kit::char_width(), ch = kit::char_height();
    double y = m.plot_top() - ch;
    const auto line = [&](const std::string& text) {
        kit::text(PlanPlotLeft + cw, y, text);
        y -= ch;
    };
    line("Plan View of Survey Configuration");
    if (!str_blank(h.Job_Name) && !str_blank(h.Line_Name))
        line(str_cut(std::string(str_trim(h.Job_Name)) + " Line " + std::string(str_trim(h.Line_Name)), 128));
    line("Black vectors = E dipole orientation");
    line("Cyan vectors = H antenna orientation");
    for (int n = 0; n < std::min(sv.NCSTx, MaxCSTx); ++n) {
        const float sep = m.separation[static_cast<std::size_t>(n)];
        // Unused slots hold 0 and get no line.
        if (sep <= 1.0f) continue;
        // Held to 1..3 so that an odd type still finds an entry in the name table.
        const int type = std::clamp(sv.hCSTx[static_cast<std::size_t>(n)].Tx_Type, 1, 3);
        kit::set_colour(sep * metres_per_length_unit(h.Unit_Length) <= FarTransmitter ? "BLACK" : "RED");
        line(std::string(str_trim(sTxType[static_cast<std::size_t>(type - 1)])) + " Tx - Rx separation " +
             std::to_string(std::lround(sep)) + " " + length_unit_label(h.Unit_Length));
    }
    kit::set_colour("BLACK");
    inqwinterror("QCM_Plot_Show 865");

    size(m, 4);
    kit::plot_axis_title(kit::Side::Bottom, "Easting (" + length_unit_label(h.Unit_Length) + ")");
    kit::plot_axis_title(kit::Side::Left, "Northing (" + length_unit_label(h.Unit_Length) + ")");
    size(m, 3);
    for (kit::Side s : {kit::Side::Bottom, kit::Side::Left, kit::Side::Top, kit::Side::Right}) kit::plot_axis(s);
    inqwinterror("QCM_Plot_Show 877");

    // After zooming, or with a distant transmitter, parts of the survey lie outside the extent;
    // clipping keeps them off the axis numbers and margins.
    kit::set_plot_clipping(true);
    qcm_post_csrx(sv, m);
    for (int n = 0; n < std::min(sv.NCSTx, MaxCSTx); ++n) {
        const auto q = static_cast<std::size_t>(n);
        if (m.npoints[q] < 2) continue;
        for (int k = 1; k < m.npoints[q]; ++k) {
            const auto& a = m.outline[q][static_cast<std::size_t>(k - 1)];
            const auto& b = m.outline[q][static_cast<std::size_t>(k)];
            kit::plot_line(a[0] - m.x0, a[1] - m.y0, b[0] - m.x0, b[1] - m.y0);
        }
        if (m.npoints[q] == 2) {
            size(m, 3);
            for (int k = 0; k < 2; ++k)
                kit::plot_marker(m.outline[q][static_cast<std::size_t>(k)][0] - m.x0,
                                 m.outline[q][static_cast<std::size_t>(k)][1] - m.y0, 14);
        }
        // The markers above may have changed the text size, so it is set again for each label.
        size(m, 4);
        kit::set_text_orientation(kit::Justify::Centre, 0.0);
        const auto& c = sv.hCSTx[q].Tx_Center;
        kit::plot_text(c[0] - m.x0, c[1] - m.y0, "Tx " + std::to_string(n + 1));
        kit::set_text_orientation(kit::Justify::Left, 0.0);
    }
    kit::set_plot_clipping(false);
    inqwinterror("QCM_Plot_Show 986");
}

void qcm_zoom_in(PlanMap& m, float x1, float y1, float x2, float y2) {
    const MapExtent& c = m.extent;
    const float w = PlanPlotRight - PlanPlotLeft, h = m.plot_top() - PlanPlotBottom;
    // Linear from the plot frame to the current extent: with x from 0 to 2130, the frame position
    // 12.15 is halfway along the 21.3 units and gives 1065. Both helpers read m.extent by
    // reference, so the new box is built apart and assigned last.
    const auto ex = [&](float g) { return c.x1 + ((g - PlanPlotLeft) / w) * (c.x2 - c.x1); };
    const auto ey = [&](float g) { return c.y1 + ((g - PlanPlotBottom) / h) * (c.y2 - c.y1); };
    MapExtent e{ex(std::min(x1, x2)), ex(std::max(x1, x2)), ey(std::min(y1, y2)), ey(std::max(y1, y2))};
    to_shape(e, h / w);
    m.extent = e;
}

void qcm_zoom_back(PlanMap& m) {
    // A view that would run past an edge is shifted rather than cut: in a full range of 0 to 100,
    // the view 80 to 100 doubles to 70 to 110 and is moved to 60 to 100.
    const auto widen = [](float& from, float& to, float full_from, float full_to) {
        const float c = 0.5f * (from + to), w = to - from;
        from = std::max(c - w, full_from);
        to = from + 2.0f * w;
        if (to > full_to) {
            to = full_to;
            from = to - 2.0f * w;
        }
    };
    widen(m.extent.x1, m.extent.x2, m.full.x1, m.full.x2);
    widen(m.extent.y1, m.extent.y2, m.full.y1, m.full.y2);
}

void qcm_zoom_all(PlanMap& m) { m.extent = m.full; }

int qcm_plot_childwindow(int& window) {
    const kit::Size screen = kit::screen_size();
    // On a screen of 1920 x 1080 the height is min(1536, 918) = 918 and the width min(1147.5,
    // 1920), cut to 1147.
    const int height = static_cast<int>(std::min(0.8 * screen.width, 0.85 * screen.height));
    const int width = static_cast<int>(std::min(1.25 * height, static_cast<double>(screen.width)));
    window = kit::open_child_window({"Survey Configuration Plot", -1, -1, width, height});
    inqwinterror("QCM_Plot_ChildWindow 1292");
    if (!kit::window_open(window)) return 1;
    kit::install_menu(IDR_SURVEY_CONFIG_MENU);
    inqwinterror("QCM_Plot_ChildWindow 1308");
    return 0;
}

}  // namespace kestrel
