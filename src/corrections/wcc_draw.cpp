/*
 * Turns one curve into a log-log plot of apparent resistivity against frequency. The axis ranges
 * come from the curve or, failing that, the survey; wcc_layout computes the points, and wcc_draw
 * paints them. The vectors of a layout are filled together, so one index means the same point in
 * all of them. No state is kept between calls here, so a layout can be drawn again on other axes
 * without being recomputed.
 */
#include "corrections/wcc_draw.h"

#include <algorithm>
#include <cmath>

#include "corrections/wcc_model.h"
#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr double WccTextHeight = 0.0198;

constexpr int DataMarker = 14;
constexpr double MarkerSize = 0.012;  // of the graphics area's height
constexpr float HalfPi = 0.7853982f;  // the 45 degrees a flat phase mark stands for

// A segment of half-lengths dx, dy graphics units at angle a through (gx, gy).
void phase_mark(double gx, double gy, double dx, double dy, double a, bool arrow) {
    // The cosine and sine are scaled separately, so the mark's slope follows the decades of the
    // two axes rather than the shape of the screen.
    const double x1 = gx - dx * std::cos(a), y1 = gy - dy * std::sin(a);
    const double x2 = gx + dx * std::cos(a), y2 = gy + dy * std::sin(a);
    if (arrow)
        kit::arrow(x1, y1, x2, y2, 0.3);
    else
        kit::line(x1, y1, x2, y2);
}

// Both ends of each range count as inside; a NaN coordinate fails the comparisons and is outside.
bool inside(const WccAxes& a, double x, double y) { return x >= a.xmin && x <= a.xmax && y >= a.ymin && y <= a.ymax; }

}  // namespace

int wcc_decades(const Survey& sv) {
    const float lo = sv.DataStats.FreqMin, hi = sv.DataStats.FreqMax;
    if (!(lo > 0.0f) || !(hi > 0.0f)) return 4;
    // The range is widened to whole decades before counting: 3 to 20000 Hz becomes 1 to 100000,
    // five decades, while 3 to 500 Hz gives three, which is raised to 4.
    const double fmin = std::pow(10.0, std::floor(std::log10(lo)));
    const double fmax = std::pow(10.0, std::ceil(std::log10(hi)));
    const int d = static_cast<int>(std::log10(fmax / fmin));
    return std::clamp(d, 4, 12);
}

WccAxes wcc_plot_initialize(const Survey& sv, int curve, int nx, int ny) {
    const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(curve)];
    // The last stored frequency is taken as the highest, so Freq has to ascend. The negative
    // placeholder of an empty curve fails the test below and leads to the survey's maximum.
    float fhigh = c.nFreq > 0 ? c.Freq[static_cast<std::size_t>(c.nFreq - 1)] : -9.0E31f;
    float rmed = c.CurveStats[MTDRecord::SAResMedian];
    if (!(fhigh > 0.0f)) fhigh = sv.DataStats.FreqMax > 0.0f ? sv.DataStats.FreqMax : 1.0E4f;
    if (!(rmed > 0.0f)) {
        const float lo = sv.DataStats.AResMin, hi = sv.DataStats.AResMax;
        // The geometric mean is the middle of the range on a log axis: 10 and 1000 give 100.
        rmed = lo > 0.0f && hi > 0.0f ? std::sqrt(lo * hi) : 100.0f;
    }
    // With 8192 Hz, a median of 100 and four decades each way, ix is 4 and iy is 2 + 2 = 4. Both
    // axes then run from 1 to 10000, with the median at mid-height.
    const double ix = std::ceil(std::log10(fhigh));
    const double iy = std::nearbyint(ny / 2.0 + std::log10(rmed));
    return {std::pow(10.0, ix - nx), std::pow(10.0, ix), std::pow(10.0, iy - ny), std::pow(10.0, iy)};
}

WccLayout wcc_layout(const MTDRecord& c, float T) {
    WccLayout l;
    for (int k = 0; k < c.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        // The negated comparison also drops NaN resistivities, which could not be placed on a log
        // axis.
        if (!(c.SRes[q] >= 1.0E-20f)) continue;
        float phase = c.Z_phz[q];
        zphz_fold(phase);
        float r = c.SRes[q], rc = r, pc = phase;
        if (T != 0.0f) {
            const float m = fvcmag(c.Freq[q], T), p = fvcphz(c.Freq[q], T);
            // Apparent resistivity goes with the square of the impedance magnitude, hence m * m:
            // with m = 0.5 and a positive T, 100 becomes 400, and a negative T turns 400 back into
            // 100 for the same m.
            rc = T > 0.0f ? r / (m * m) : r * (m * m);
            pc = T > 0.0f ? phase + p : phase - p;
        }
        l.f.push_back(c.Freq[q]);
        l.rho.push_back(r);
        l.rhoc.push_back(rc);
        l.phi.push_back(phase);
        l.phic.push_back(pc);
        l.w.push_back(c.Z_mwgt[q]);
        l.e.push_back(c.ARes_pcterr[q]);
    }
    return l;
}

void WCC_Plot(const Survey& sv, int curve, float T, const WccAxes& a) {
    wcc_draw(wcc_layout(sv.hMTD[static_cast<std::size_t>(curve)], T), a);
}

void wcc_draw(const WccLayout& l, const WccAxes& a) {
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, 27.5, 21.0);
    kit::clear_window();
    kit::set_plot_area(7.5 / 27.5, 2.0 / 21.0, 26.0 / 27.5, 20.0 / 21.0);
    kit::set_plot_units(a.xmin, a.ymin, a.xmax, a.ymax);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Log);
    kit::set_plot_clipping(true);
    kit::set_colour_rgb(0, 0, 0);
    // The axis text of the other review plots: 0.0198 of the height, the
    // width by the same character shape.
    kit::set_text_font("Arial", WccTextHeight * 0.445 * 21.0 / 27.5, WccTextHeight);
    kit::set_marker_size(MarkerSize * 21.0 / 27.5);
    kit::plot_axis(kit::Side::Bottom);
    kit::plot_axis(kit::Side::Left);
    kit::plot_axis_title(kit::Side::Bottom, "Frequency (hertz)");
    // Clear of the numbers beside the axis, five digits wide.
    kit::TitleStyle left;
    left.offset = 3.0;
    kit::plot_axis_title(kit::Side::Left, "Apparent Resistivity (ohm-m)", left);
    kit::plot_border();
    inqwinterror("WCC_Plot 656");

    // A curve without usable points still shows its empty axes; the data sets and marks below need
    // at least one point.
    if (l.f.empty()) return;
    kit::DataSet observed;
    observed.style = kit::DataStyle::Markers;
    observed.marker = DataMarker;
    observed.marker_size = MarkerSize;
    kit::plot_data(l.f, l.rho, observed);
    kit::DataSet corrected;
    corrected.style = kit::DataStyle::Lines;
    corrected.line_colour = 0x00FF00;
    kit::set_line_width(3.0);
    kit::plot_data(l.f, l.rhoc, corrected);
    kit::set_line_width(1.0);
    inqwinterror("WCC_Plot 723");

    // The plot area is 18.5 by 18 graphics units, so these half-lengths are about a tenth of a
    // decade on either axis. With four decades of frequency dx is 1.85 / 4 = 0.4625, against 4.625
    // units per decade.
    const double dx = 1.85 / std::log10(a.xmax / a.xmin), dy = 1.8 / std::log10(a.ymax / a.ymin);
    double gx = 0.0, gy = 0.0;
    for (std::size_t i = 0; i < l.f.size(); ++i) {
        if (!inside(a, l.f[i], l.rho[i])) continue;
        // Set again for each point, because a skipped point before it leaves the colour red.
        kit::set_colour_rgb(0, 0, 0);
        if (l.e[i] > 0.0) {
            // Dividing and multiplying by the same factor gives a bar of equal arms on a log axis:
            // 100 with 25 per cent runs from 80 to 125. The ends are held to the axis range.
            kit::plot_line(l.f[i], std::max(l.rho[i] / (1.0 + l.e[i] / 100.0), a.ymin), l.f[i],
                           std::min(l.rho[i] * (1.0 + l.e[i] / 100.0), a.ymax));
        }
        kit::plot_to_graphics(l.f[i], l.rho[i], gx, gy);
        // The phase is in milliradians: 785.4 gives angle 0 and a level arrow, and larger phases
        // tilt it upwards. Values at or below -9.0E31 stand for a missing phase and get no arrow.
        if (l.phi[i] > -9.0E31) phase_mark(gx, gy, dx, dy, l.phi[i] * 0.001 - HalfPi, true);
        if (l.w[i] < 1.0E-5) {
            kit::set_colour_rgb(255, 0, 0);
            kit::plot_marker(l.f[i], l.rho[i], DataMarker);
        }
    }
    // A second pass, so the corrected marks lie over the observed ones. The range test uses the
    // corrected resistivity, so a point can appear in one pass and not in the other.
    for (std::size_t i = 0; i < l.f.size(); ++i) {
        if (!inside(a, l.f[i], l.rhoc[i])) continue;
        kit::set_colour_rgb(0, 255, 0);
        kit::plot_to_graphics(l.f[i], l.rhoc[i], gx, gy);
        if (l.phi[i] > -9.0E31) phase_mark(gx, gy, dx, dy, l.phic[i] * 0.001 - HalfPi, false);
        if (l.w[i] < 1.0E-5) {
            kit::set_colour_rgb(255, 0, 0);
            kit::plot_marker(l.f[i], l.rho[i], DataMarker);
        }
    }
    kit::set_colour("BLACK");
    inqwinterror("WCC_Plot 808");
}

}  // namespace kestrel
