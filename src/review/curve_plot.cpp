/*
 * Draws the whole review page: both plots with their axes, the optional coherence and roughness
 * scales, and the legend. QCC_Plot_Show settles margins and limits first, then draws the axes of a
 * panel before its curves. The selected panel, plot units, colour and font are state in the kit,
 * so the helpers rely on the panel selected before them, and a helper that changes the plot units
 * puts the panel's own back. Skipped points are drawn a second time over their curve in another
 * colour.
 */
#include "review/curve_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
constexpr float Present = 1.0E-20f;
// Just below minus pi radians in mrad, so a phase of minus pi or more passes as valid.
constexpr float ValidPhase = -3141.6f;
constexpr double HalfPi45 = 785.4;  // mrad
constexpr double ArrowHead = 0.3;
constexpr double LegendLeft = 0.6;  // cm

struct Rgb {
    int r, g, b;
    // Red is the low byte: Purple packs to 191 + 65536 * 191 = 12517567.
    std::int32_t packed() const { return r + 256 * g + 65536 * b; }
};
constexpr Rgb Black{0, 0, 0}, Red{255, 0, 0}, Green{0, 255, 0}, Cyan{0, 255, 255}, Blue{0, 0, 255}, Teal{0, 191, 191},
    Purple{191, 0, 191};

// Character sizes 1 to 5 of the panel: 10, 12, 14, 16 and 20 points.
enum Size { Size10 = 0, Size12, Size14, Size16, Size20 };

constexpr std::array<int, MaxZType> Markers = {14, 16, 15, 17, 18, 3, 2, 5, 4, 19, 20, 21, 6, 7, 8, 9};

void char_size(const CurvePanel& p, Size s) {
    // The sizes are fractions of panel p, so p must be the selected panel. chars holds the height
    // first, while the call takes the width first.
    const auto& c = p.chars[static_cast<std::size_t>(s)];
    kit::set_text_font(Font, c[1], c[0]);
}

// Clipping stays on until QCC_Plot_Show turns it off for the legend, so curves that run past
// zoomed limits are cut at the frame.
void select(const CurvePanel& p) {
    QCC_Set_Panel(p);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    kit::set_plot_clipping(true);
}

kit::DataSet data_set(kit::DataStyle style, Rgb colour, int marker) {
    kit::DataSet d;
    d.style = style;
    d.marker_colour = d.line_colour = colour.packed();
    d.marker = marker;
    return d;
}

// The points of one quantity that pass a test, drawn as one data set.
struct Points {
    std::vector<double> x, y;
    void add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    void draw(const CurvePanel& p, Size size, kit::DataStyle style, Rgb colour, int marker) const {
        if (x.empty()) return;
        char_size(p, size);
        kit::plot_data(x, y, data_set(style, colour, marker));
        kit::set_colour("BLACK");
    }
};

// The test comes first and value is called just for the points that pass, so a missing value is
// not transformed.
template <class Value, class Take>
Points collect(int n, const R4Column& freq, Value value, Take take) {
    Points pts;
    for (int i = 0; i < n; ++i) {
        const auto q = static_cast<std::size_t>(i);
        if (take(q)) pts.add(freq[q], value(q));
    }
    return pts;
}

// A line of the spline, |Z|-from-phase or D+ curves.
// A phase line is folded as the observed phases are, so that it lies over them.
void plot_line_of(const CurvePanel& p, int n, const R4Column& freq, const R4Column& v, bool resistivity, float s,
                  Rgb colour, int marker) {
    const auto value = [&](std::size_t q) {
        if (resistivity) return fypofyd(v[q], s);
        // zphz_fold changes its argument, so a copy is folded and the record stays as it is. The
        // ValidPhase test below looks at the unfolded value.
        float phase = v[q];
        zphz_fold(phase);
        return phase;
    };
    const Points pts =
        collect(n, freq, value, [&](std::size_t q) { return resistivity ? v[q] > Present : v[q] > ValidPhase; });
    pts.draw(p, Size12, kit::DataStyle::Lines, colour, marker);
}

// Error bars and phase arrows of an observed impedance curve.
void bars_and_arrows(const CurvePanel& p, const MTDRecord& c, float s) {
    // sx and sy are the lengths in cm of a tenth of a decade and a tenth of a transformed unit: on
    // a 24 by 18 cm plot area with 4 decades and a height of 3, both are 0.6 cm.
    const double decades = std::log10(static_cast<double>(p.xmax) / p.xmin);
    const double sx = 0.1 * p.plot_width / decades;
    const double sy = 0.1 * p.plot_height / (p.ymax - p.ymin);
    for (int i = 0; i < c.nFreq; ++i) {
        const auto q = static_cast<std::size_t>(i);
        const float f = c.Freq[q], v = c.SRes[q];
        if (v < Present || f < p.xmin || f > p.xmax) continue;
        const float t = fypofyd(v, s);
        if (t < p.ymin || t > p.ymax) continue;
        const float err = c.ARes_pcterr[q];
        if (err > 0.0f) {
            // The percent error divides and multiplies, so the bar is even on a logarithmic scale:
            // 100 ohm-m with 25 percent runs from 80 to 125. Ends beyond the frame are cut to the
            // panel's limits.
            const float ratio = 1.0f + err / 100.0f;
            const double lo = std::max(fypofyd(v / ratio, s), p.ymin);
            const double hi = std::min(fypofyd(v * ratio, s), p.ymax);
            kit::plot_line(f, lo, f, hi);
        }
        if (c.Z_phz[q] > MissingTestR4) {
            // A phase of 785.4 mrad gives a level arrow. With sx equal to sy, a phase of 0 gives
            // one falling to the right at 45 degrees, and 1570.8 mrad one rising at 45 degrees.
            const double a = c.Z_phz[q] * 0.001 - 0.7853982;
            double x = 0.0, y = 0.0;
            // The offsets are centimetres, so the arrow is laid out in graphics units about the
            // point and its ends are converted back for plot_arrow.
            kit::plot_to_graphics(f, t, x, y);
            const double dx = std::cos(a) * sx, dy = std::sin(a) * sy;
            double fx1 = 0.0, ty1 = 0.0, fx2 = 0.0, ty2 = 0.0;
            kit::graphics_to_plot(x - dx, y - dy, fx1, ty1);
            kit::graphics_to_plot(x + dx, y + dy, fx2, ty2);
            kit::plot_arrow(fx1, ty1, fx2, ty2, ArrowHead);
        }
    }
}

void QCC_Plot_fARobs(const CurvePanel& p, const MTDRecord& c, float s, Rgb colour, Rgb skip, int marker) {
    const Points pts = collect(
        c.nFreq, c.Freq, [&](std::size_t q) { return fypofyd(c.SRes[q], s); },
        [&](std::size_t q) { return c.SRes[q] > Present; });
    if (pts.x.empty()) return;
    pts.draw(p, Size16, kit::DataStyle::MarkersAndLines, colour, marker);
    // Drawing the data set leaves the colour black, so it is set again for the bars and arrows.
    kit::set_colour_packed(colour.packed());
    if (is_impedance_type(c.ZCmp)) bars_and_arrows(p, c, s);
    // The markers of skipped points come last and at the same size, so they cover those drawn with
    // the curve.
    const Points skipped = collect(
        c.nFreq, c.Freq, [&](std::size_t q) { return fypofyd(c.SRes[q], s); },
        [&](std::size_t q) { return c.SRes[q] > Present && c.Z_mwgt[q] < SkipWeight; });
    skipped.draw(p, Size16, kit::DataStyle::Markers, skip, marker);
}

// The phase weight decides here, not the |Z| weight, so a point can be shown as skipped on this
// panel alone. Its red marker is one size larger, 16 over 14 points, and covers the first one.
void QCC_Plot_fZPfld(const CurvePanel& p, const MTDRecord& c, Rgb colour, int marker) {
    const auto value = [&](std::size_t q) { return c.ZPfld[q]; };
    collect(c.nFreq, c.Freq, value, [&](std::size_t q) {
        return c.ZPfld[q] > ValidPhase;
    }).draw(p, Size14, kit::DataStyle::Markers, colour, marker);
    collect(c.nFreq, c.Freq, value, [&](std::size_t q) {
        return c.ZPfld[q] > ValidPhase && c.Z_pwgt[q] < SkipWeight;
    }).draw(p, Size16, kit::DataStyle::Markers, Red, marker);
}

// The right-hand scales of coherence and roughness side by side, each a
// column of numbers (at most NumberChars wide) and its title, in character
// widths of size 10 from the frame.
struct OwnScale {
    const char* title;
    int number_chars;
};
constexpr std::array<OwnScale, 2> OwnScales = {{{"Coherence", 3}, {"Roughness", 5}}};
constexpr double ScaleGap = 0.5;  // character widths

// Where scale k of the ones shown starts, in character widths from the frame.
double scale_offset(const std::array<bool, 2>& shown, int k) {
    // A scale that is not shown takes no room. Each one before k adds its numbers, its title and
    // the gaps; the title counts as two character heights, turned into widths by 0.445. With both
    // shown, roughness starts at 0.5 + 3 + 0.5 + 4.49 + 0.5 = 8.99 widths; alone, it starts at
    // 0.5.
    double at = ScaleGap;
    for (int i = 0; i < k; ++i)
        if (shown[static_cast<std::size_t>(i)])
            at += OwnScales[static_cast<std::size_t>(i)].number_chars + ScaleGap + 2.0 / 0.445 + ScaleGap;
    return at;
}

// The right margin in cm that the scales shown need (1 cm without them).
float own_scales_margin(const CurvePanel& p, const std::array<bool, 2>& shown) {
    if (!shown[0] && !shown[1]) return 1.0f;
    // cw is in centimetres and does not depend on the present margin, so a redraw gets the same
    // result: both scales need 19.49 * 0.157 + 0.2 = 3.26 cm.
    const double cw = p.chars[Size10][1] * p.panel_width;
    return static_cast<float>(scale_offset(shown, 2) * cw + 0.2);
}

// One right-hand scale from 0 to top with its title, once for all curves.
void own_scale(const CurvePanel& p, const std::array<bool, 2>& shown, int k, float top, Rgb colour) {
    kit::set_colour_packed(colour.packed());
    // The units run from 0 to top just for this axis and its title; what is drawn next on the
    // panel expects its own units back.
    kit::set_plot_units(p.xmin, 0.0, p.xmax, top);
    char_size(p, Size10);
    const double at = scale_offset(shown, k);
    kit::AxisStyle right;
    right.number_offset = at;
    kit::plot_axis(kit::Side::Right, right);
    kit::TitleStyle title;
    // Title offsets are character heights; the numbers' column is in widths.
    title.offset = (at + OwnScales[static_cast<std::size_t>(k)].number_chars + ScaleGap) * 0.445;
    kit::plot_axis_title(kit::Side::Right, OwnScales[static_cast<std::size_t>(k)].title, title);
    kit::set_plot_units(p.xmin, p.ymin, p.xmax, p.ymax);
    kit::set_colour("BLACK");
}

// Coherence or roughness on the resistivity panel against its own scale.
void plot_on_own_scale(const CurvePanel& p, const MTDRecord& c, const R4Column& v, float top, Rgb colour, int marker) {
    const Points pts = collect(
        c.nFreq, c.Freq, [&](std::size_t q) { return v[q]; }, [&](std::size_t q) { return v[q] > 0.0f; });
    if (pts.x.empty()) return;
    // The units stay switched until both data sets are drawn, the line and the red markers over
    // its skipped points. Values of 0 or less count as missing in both.
    kit::set_plot_units(p.xmin, 0.0, p.xmax, top);
    pts.draw(p, Size10, kit::DataStyle::Lines, colour, marker);
    collect(
        c.nFreq, c.Freq, [&](std::size_t q) { return v[q]; },
        [&](std::size_t q) { return v[q] > 0.0f && c.Z_mwgt[q] < SkipWeight; })
        .draw(p, Size10, kit::DataStyle::Markers, Red, marker);
    kit::set_plot_units(p.xmin, p.ymin, p.xmax, p.ymax);
}

kit::AxisStyle numbered(double offset) {
    kit::AxisStyle a;
    a.number_offset = offset;
    return a;
}

kit::AxisStyle ticks_only() {
    kit::AxisStyle a;
    a.numbers = false;
    return a;
}

void resistivity_axes(const CurvePanel& p, const AsinhTicks& t) {
    kit::set_colour("BLACK");
    char_size(p, Size16);
    // The frequency numbers stand at the top, since the bottom edge is shared with the phase
    // panel, which has them at its own bottom.
    kit::plot_axis(kit::Side::Top, numbered(0.3));
    kit::plot_axis(kit::Side::Bottom, ticks_only());
    kit::TitleStyle title;
    title.offset = 4.5;
    kit::plot_axis_title(kit::Side::Left, "Apparent Resistivity (ohm-m)", title);
    char_size(p, Size14);
    const auto nmajor = static_cast<std::size_t>(t.nmajor);
    const std::vector<double> major(t.major.begin(), t.major.begin() + static_cast<std::ptrdiff_t>(nmajor));
    std::vector<std::string> labels(t.labels.begin(), t.labels.begin() + static_cast<std::ptrdiff_t>(nmajor));
    // The bottom edge joins the phase panel, whose top number sits there: no
    // number within a character height of it.
    const double near = p.chars[Size14][0] * p.panel_height / p.plot_height * (p.ymax - p.ymin);
    // The label is emptied, not erased, so labels and major stay the same length and the tick
    // keeps its place. For an axis height of 3 on 18 cm, near is 0.494 / 18 * 3 = 0.082
    // transformed units.
    for (std::size_t i = 0; i < nmajor; ++i)
        if (major[i] - p.ymin < near) labels[i].clear();
    const std::vector<double> minor(t.minor.begin(), t.minor.begin() + t.nminor);
    kit::plot_axis_ticks(kit::Side::Left, major, labels, minor, numbered(0.8));
    kit::plot_axis_ticks(kit::Side::Right, major, {}, minor, ticks_only());
    kit::plot_border();
}

void phase_axes(const CurvePanel& p) {
    kit::set_colour("BLACK");
    char_size(p, Size16);
    kit::TitleStyle below;
    below.offset = 1.6;
    kit::plot_axis_title(kit::Side::Bottom, "Frequency (hertz)", below);
    kit::plot_axis(kit::Side::Bottom, numbered(0.3));
    kit::plot_axis(kit::Side::Top, ticks_only());
    kit::TitleStyle left;
    left.offset = 3.0;
    kit::plot_axis_title(kit::Side::Left, "Impedance Phase (mrad)", left);
    char_size(p, Size14);
    kit::plot_axis(kit::Side::Left, numbered(0.8));
    kit::plot_axis(kit::Side::Right, ticks_only());
    kit::plot_border();
}

void legend(const Survey& sv, const CurveReview& r) {
    const CurvePanel& p = r.panels[PagePanel];
    QCC_Set_Panel(p);
    kit::set_colour("BLACK");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    // Size 12 from the page's left edge: a legend line with a contact
    // resistance still ends left of the phase axis title.
    char_size(p, Size12);
    const double h = p.chars[Size12][0] * p.panel_height;
    // The block grows upwards from a fixed foot, its last line one character height above 1.5 cm:
    // three curves with h = 0.423 put the title at 3.19 cm and the last line at 1.92 cm.
    const double title = (r.PlotListCount + 1) * h + 1.5;
    kit::text(LegendLeft, title, "...Legend...");
    kit::set_marker_size(0.8 * h / p.panel_width);
    for (int k = 0; k < r.PlotListCount; ++k) {
        const auto q = static_cast<std::size_t>(k);
        const double y = title - (k + 1) * h;
        kit::set_colour_packed((r.PlotListCurrent[q] ? Green : Black).packed());
        kit::marker(LegendLeft, y + 0.35 * h, curve_marker(k));
        kit::set_colour("BLACK");
        kit::text(LegendLeft + h, y, curve_legend_text(sv.hMTD[static_cast<std::size_t>(r.PlotList[q])]));
    }
}

}  // namespace

// The marker follows from the position in the plot list, so a curve has the same one in both
// panels and the legend. Positions past the end of the table start again at its front.
int curve_marker(int k) { return Markers[static_cast<std::size_t>(k) % Markers.size()]; }

std::string curve_legend_text(const MTDRecord& c) {
    std::string s = std::string(str_trim(c.Stn_Name)) + " " + std::string(str_trim(c.Rx_Cmp)) + " Tx " +
                    std::string(str_trim(str_write_r8(c.Tx_TrkStn, "(F14.3)")));
    s = std::string(str_trim(s));
    // A contact resistance of 1500 is written as 1.5 kohm; zero or a negative value leaves the
    // entry out.
    if (c.Rx_CntRes > 0.0f) s += "  " + std::string(str_trim(str_write_r4(c.Rx_CntRes * 0.001f, "(F12.1)"))) + " kohm";
    return s;
}

int QCC_Plot_Show(const Survey& sv, CurveReview& r) {
    kit::set_plot_mode(kit::PlotMode::Normal);
    kit::set_colour("BLACK");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::select_window(0);
    kit::clear_window();
    const auto& show = r.ShowCurve;
    const std::array<bool, 2> scales = {show[ShowCoherence], show[ShowRoughness]};
    // The margin comes first because it rebuilds the panels. The limits and ticks are then taken
    // afresh from CurrentLimits, so a changed zoom shows at this redraw.
    qcc_set_right_margin(r.panels, own_scales_margin(r.panels[ResistivityPanel], scales));
    qcc_set_panel_limits(r);
    const float s = r.AsinhScale;
    const auto entries = [&](auto&& draw) {
        for (int k = 0; k < r.PlotListCount; ++k) {
            const auto q = static_cast<std::size_t>(k);
            draw(sv.hMTD[static_cast<std::size_t>(r.PlotList[q])], r.PlotListCurrent[q], curve_marker(k));
        }
    };

    const CurvePanel& res = r.panels[ResistivityPanel];
    select(res);
    resistivity_axes(res, r.ResistivityTicks);
    entries([&](const MTDRecord& c, bool current, int marker) {
        // The calculated lines go down before the observed points, so a curve's own markers lie on
        // top. The spline and phase-derived lines share Freq with the data but have their own
        // counts; the D+ line has its own frequencies too.
        if (show[ShowSplined])
            plot_line_of(res, c.CS_nFreq, c.Freq, c.CS_ARes, true, s, current ? Blue : Black, marker);
        if (show[ShowZFromPhase])
            plot_line_of(res, c.PS_nFreq, c.Freq, c.PS_ARes, true, s, current ? Cyan : Black, marker);
        if (show[ShowDPlus])
            plot_line_of(res, c.DP_nFreq, c.DP_Freq, c.DP_ARes, true, s, current ? Blue : Black, marker);
        if (show[ShowObserved]) QCC_Plot_fARobs(res, c, s, current ? Green : Black, current ? Red : Cyan, marker);
    });

    const CurvePanel& phase = r.panels[PhasePanel];
    select(phase);
    phase_axes(phase);
    kit::set_line_style(kit::LineStyle::Dotted);
    kit::plot_line(phase.xmin, HalfPi45, phase.xmax, HalfPi45);
    kit::set_line_style(kit::LineStyle::Solid);
    entries([&](const MTDRecord& c, bool current, int marker) {
        if (show[ShowSplined])
            plot_line_of(phase, c.CS_nFreq, c.Freq, c.CS_ZPhz, false, s, current ? Blue : Black, marker);
        if (show[ShowZFromPhase])
            plot_line_of(phase, c.PS_nFreq, c.Freq, c.PS_ZPhz, false, s, current ? Cyan : Black, marker);
        if (show[ShowDPlus])
            plot_line_of(phase, c.DP_nFreq, c.DP_Freq, c.DP_ZPhz, false, s, current ? Blue : Black, marker);
        if (show[ShowObserved]) QCC_Plot_fZPfld(phase, c, current ? Green : Black, marker);
    });

    // The kit still holds the phase panel's units, so the resistivity panel is selected again
    // before anything is drawn on its extra scales.
    select(res);
    // A top of 1.1 keeps a coherence of 1 below the frame. The curves below must be given the same
    // top as their scale, or the numbers would not fit them.
    if (show[ShowCoherence]) own_scale(res, scales, 0, 1.1f, Teal);
    if (show[ShowRoughness]) own_scale(res, scales, 1, r.RoughnessMax, Purple);
    if (show[ShowCoherence])
        entries([&](const MTDRecord& c, bool current, int marker) {
            plot_on_own_scale(res, c, c.Coher, 1.1f, current ? Teal : Black, marker);
        });
    if (show[ShowRoughness])
        entries([&](const MTDRecord& c, bool current, int marker) {
            plot_on_own_scale(res, c, c.ARrgh, r.RoughnessMax, current ? Purple : Black, marker);
        });
    // The legend starts at 0.6 cm, left of the page panel's plot area at 1.5 cm, so clipping has
    // to be off before it is drawn.
    kit::set_plot_clipping(false);
    legend(sv, r);
    kit::set_colour("BLACK");
    inqwinterror("QCC_Plot_Show 1480");
    return 0;
}

}  // namespace kestrel
