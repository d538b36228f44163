/*
 * Draws a prepared page through the plotting kit. PCRV_Plot works first in page centimetres over
 * the whole window, for the legend, the text block and the border, and then calls PCRV_Plot_Panel
 * for the four panels. Each drawn panel replaces the kit's area, units and scales with its own, so
 * whatever needs page units must come before the panels. Points pass from the survey through
 * usable, which drops unfit ones and brings the errors into the form that error_bars expects.
 */
#include "review/pcrv_plot.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/prm_data.h"
#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr const char* Font = "Arial";
// Height and width of a character as fractions of the whole window. The factor 0.75187969 equals
// 20 / 26.6, the page's height over its width, and turns a fraction of the height into one of the
// width.
constexpr double TextHeight = 0.01764;
constexpr double TextWidth = 0.445 * 0.01764 * 0.75187969;
constexpr float Present = 1.0E-20f;
// Heights in centimetres, which text_size converts for the panel at hand.
constexpr double SmallText = 0.28224, NumberText = 0.3528, TitleText = 0.42336;
// A margin round the page inside the window (or image), so that its border
// and the titles and numbers next to it are not cut at the edges.
constexpr double PageMargin = 0.2;  // cm

// Page centimetres to a fraction of the window: 0 gives 0.2 / 27.0, about 0.007, and 26.6 gives
// about 0.993. The margins must match the units set in PCRV_Plot, or the panels shift against the
// border.
double page_x(double cm) { return (cm + PageMargin) / (CurvePageWidth + 2.0 * PageMargin); }
double page_y(double cm) { return (cm + PageMargin) / (CurvePageHeight + 2.0 * PageMargin); }

// err is a fraction of v in the magnitude panels, but in the phase panel it is in the phase's own
// units.
struct Point {
    double f, v, err;
};

// The usable points of a curve in a panel.
std::vector<Point> usable(const MTDRecord& c, int panel) {
    std::vector<Point> pts;
    for (int k = 0; k < c.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        // Percent to fraction, 5 giving 0.05; an error that is not positive becomes 0 and draws no
        // bar.
        const auto fraction = [](float pct) { return pct > 0.0f ? 0.01 * pct : 0.0; };
        switch (panel) {
            case 0:
                if (c.Z_mwgt[q] >= SkipWeight && c.ARes_mag[q] > Present)
                    pts.push_back({c.Freq[q], c.ARes_mag[q], fraction(c.ARes_pcterr[q])});
                break;
            case 1:
                if (c.Z_pwgt[q] >= SkipWeight && c.Z_phz[q] > MissingTestR4) {
                    // Folded in a copy, so the survey keeps its own phase value.
                    float phase = c.Z_phz[q];
                    zphz_fold(phase);
                    pts.push_back({c.Freq[q], phase, c.Z_perr[q] > 0.0f ? c.Z_perr[q] : 0.0});
                }
                break;
            case 2:
                if (c.Z_mwgt[q] >= SkipWeight && c.E_mag[q] > Present)
                    pts.push_back({c.Freq[q], c.E_mag[q], fraction(c.E_pcterr[q])});
                break;
            default:
                if (c.Z_mwgt[q] >= SkipWeight && c.B_mag[q] > Present)
                    pts.push_back({c.Freq[q], c.B_mag[q], fraction(c.B_pcterr[q])});
                break;
        }
    }
    return pts;
}

// The kit takes text sizes relative to the current area, so this has to be called again for a
// panel of another shape. The width works out as 0.445 * height_cm / p.width, which keeps the
// letters' proportions the same in panels of different shape.
void text_size(const PlotPanel& p, double height_cm) {
    const double h = height_cm / p.height;
    kit::set_text_font(Font, h * 0.445 * p.height / p.width, h);
}

// The y numbers are small and the y title close to them, so that both fit
// in the panel's 1.2 cm left margin.
void axes(const PlotPanel& p) {
    kit::set_colour("BLACK");
    kit::TitleStyle title;
    if (!p.xtitle.empty()) {
        // The font is kit state: a size set here holds for the calls that follow, so each group of
        // titles or numbers sets its own first.
        text_size(p, TitleText);
        title.offset = 1.8;
        kit::plot_axis_title(kit::Side::Bottom, p.xtitle, title);
    }
    kit::AxisStyle numbered;
    numbered.number_offset = 0.3;
    kit::AxisStyle bare;
    bare.numbers = false;
    text_size(p, p.number <= 2 ? NumberText : SmallText);
    kit::plot_axis(kit::Side::Bottom, numbered);
    kit::plot_axis(kit::Side::Top, bare);
    text_size(p, SmallText);
    numbered.number_offset = 1.5;
    kit::plot_axis(kit::Side::Left, numbered);
    kit::plot_axis(kit::Side::Right, bare);
    text_size(p, TitleText);
    title.offset = 1.65;
    kit::plot_axis_title(kit::Side::Left, p.ytitle, title);
    kit::plot_border();
}

// Bars under one percent of the value are not drawn. On the linear axis a phase of 800 with error
// 40 runs from 780 to 820. On a log axis the half error is a factor, so 100 with error 0.2 runs
// from 90.9 to 110, equally far each way on the paper, and the lower end stays above zero.
void error_bars(const std::vector<Point>& pts, bool linear) {
    for (const Point& pt : pts) {
        const bool big = linear ? pt.err >= 0.01 * std::fabs(pt.v) : pt.err >= 0.01;
        if (!big) continue;
        if (linear)
            kit::plot_line(pt.f, pt.v - 0.5 * pt.err, pt.f, pt.v + 0.5 * pt.err);
        else
            kit::plot_line(pt.f, pt.v / (1.0 + 0.5 * pt.err), pt.f, pt.v * (1.0 + 0.5 * pt.err));
    }
}

}  // namespace

int PCRV_Plot_Panel(const Survey& sv, const PlotCurvesState& state, const PlotPage& page, int panel, int first) {
    const PlotPanel& p = page.panels[static_cast<std::size_t>(panel)];
    std::vector<std::vector<Point>> curves;
    for (int c : pcrv_page_curves(sv, first, state.nPlotStations)) {
        std::vector<Point> pts = usable(sv.hMTD[static_cast<std::size_t>(c)], panel);
        if (!pts.empty()) curves.push_back(std::move(pts));
    }
    // The points are gathered before any kit call, so an empty panel leaves the page untouched,
    // without even its axes.
    if (curves.empty()) return 0;
    kit::set_area(page_x(p.x1), page_y(p.y1), page_x(p.x2), page_y(p.y2));
    kit::set_units(0.0, 0.0, p.width, p.height);
    // The frame is given as fractions of the panel, and the axes are drawn against these units and
    // scales, so all of them are set before axes().
    kit::set_plot_area(p.fx1 / p.width, p.fy1 / p.height, p.fx2 / p.width, p.fy2 / p.height);
    kit::set_plot_units(p.xmin, p.ymin, p.xmax, p.ymax);
    kit::set_plot_scales(kit::Scale::Log, p.log_y ? kit::Scale::Log : kit::Scale::Linear);
    axes(p);
    // Clipping covers the markers and error bars alone. The axes' titles and numbers lie outside
    // the frame, so they are drawn before it is switched on, and it is off again before the next
    // panel.
    kit::set_plot_clipping(true);
    text_size(p, NumberText);
    int marker = 0;
    for (const auto& pts : curves) {
        ++marker;
        std::vector<double> x, y;
        for (const Point& pt : pts) {
            x.push_back(pt.f);
            y.push_back(pt.v);
        }
        kit::DataSet set;
        set.style = kit::DataStyle::Markers;
        set.marker = marker;
        kit::plot_data(x, y, set);
        if (state.error_bars) error_bars(pts, !p.log_y);
    }
    kit::set_plot_clipping(false);
    inqwinterror("PCRV_Plot_Panel 1068");
    return 0;
}

int PCRV_Plot(const Survey& sv, const PlotCurvesState& state, const PlotPage& page, int first) {
    kit::set_colour("BLACK");
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    // Widening the units by the margin keeps (0, 0) at the page's lower left corner, so the
    // layout's coordinates can be used as they are.
    kit::set_units(-PageMargin, -PageMargin, CurvePageWidth + PageMargin, CurvePageHeight + PageMargin);
    kit::clear_window();
    std::vector<std::string> legend;
    const std::vector<int> curves = pcrv_page_curves(sv, first, state.nPlotStations);
    for (std::size_t k = 0; k < curves.size(); ++k)
        legend.push_back(pcrv_legend_text(sv.hMTD[static_cast<std::size_t>(curves[k])], static_cast<int>(k)));
    // The layout works in page units, so the window fractions are multiplied by the window's size
    // in centimetres: about 0.16 across and 0.36 up.
    const PageTextLayout layout = pcrv_text_layout(legend, page.text, TextWidth * (CurvePageWidth + 2.0 * PageMargin),
                                                   TextHeight * (CurvePageHeight + 2.0 * PageMargin));
    // The same scale goes to the font as to the layout's line spacing; otherwise the lines would
    // overrun the space worked out for them.
    kit::set_text_font(Font, layout.scale * TextWidth, layout.scale * TextHeight);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    for (const PageText& line : layout.lines) kit::text(line.x, line.y, line.text);
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(0.0, 0.0, CurvePageWidth, CurvePageHeight);
    inqwinterror("PCRV_Plot 742");
    for (int panel = 0; panel < 4; ++panel) PCRV_Plot_Panel(sv, state, page, panel, first);
    return 0;
}

}  // namespace kestrel
