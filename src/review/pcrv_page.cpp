/*
 * Prepares what a curve page needs before it is drawn: panel geometry, axis limits, the text block
 * and the placed legend lines. PCRV_Initialize fills the PlotPage from the survey. The limits
 * array in it is the source of the axis ranges, and pcrv_set_panel_limits copies it into the
 * panels, so that call must follow a change of a limit. pcrv_page_curves fixes the order of the
 * curves, and a curve's position there serves as the k of its legend line. pcrv_text_layout then
 * fits the legend and the text block into the space under the right-hand panels.
 */
#include "review/pcrv_page.h"

#include <algorithm>
#include <cmath>

#include "foundation/enm_data.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

// A frequency below this counts as absent, in the survey's statistics and in the curves alike: the
// axis is logarithmic and zero has no logarithm.
constexpr float LowestFrequency = 1.0E-8f;
constexpr float Positive = 1.0E-30f;
constexpr std::size_t LineLength = 128;
constexpr double LegendX = 17.6;
constexpr double TextBlockX = 21.6;
constexpr double LegendTop = 6.0;
// What a line keeps clear of the next column, the page's edge or its bottom,
// in characters of its own size.
constexpr double ClearWidth = 0.5;
constexpr double ClearHeight = 0.25;

// Corners on the page, then the margins in the order left, bottom, right, top; PCRV_Initialize
// derives the plot frame from them.
struct PanelSpec {
    float x1, y1, x2, y2;
    float ml, mb, mr, mt;
};

// The right column ends at 6.8, above LegendTop, which leaves the space below it to the legend and
// the text block.
constexpr std::array<PanelSpec, 4> Panels = {{
    {0.0f, 7.0f, 17.3f, 20.0f, 1.2f, 0.9f, 0.1f, 0.1f},
    {0.0f, 0.0f, 17.3f, 7.0f, 1.2f, 1.2f, 0.1f, 0.3f},
    {17.3f, 13.6f, 26.6f, 20.0f, 1.2f, 0.8f, 0.1f, 0.1f},
    {17.3f, 6.8f, 26.6f, 13.6f, 1.2f, 1.2f, 0.1f, 0.1f},
}};

// The power of ten at or below v, which must be positive: 30 gives 10, and decade_above gives 100
// for it.
float decade_below(float v) { return std::pow(10.0f, std::floor(std::log10(v))); }
float decade_above(float v) { return std::pow(10.0f, std::ceil(std::log10(v))); }

// r is the least ratio of max to min. With lo 30, hi 80 and r 31.6 the range is 10 to 316, because
// r * min lies above the decade 100. The tests are written negated so that a NaN also takes the
// default range.
void magnitude_range(float lo, float hi, float r, float& min, float& max) {
    if (!(lo > Positive) || !(hi > Positive)) {
        min = 1.0f;
        max = 1000.0f;
        return;
    }
    min = decade_below(lo);
    max = std::max(r * min, decade_above(hi));
}

std::string unit_text(const std::vector<std::string>& units, int i) {
    return std::string(str_trim(units[static_cast<std::size_t>(std::clamp(i, 1, 6) - 1)]));
}

// The frequency range: the survey's, else that of the curves' positive
// frequencies.
bool frequency_range(const Survey& sv, float& lo, float& hi) {
    lo = sv.DataStats.FreqMin;
    hi = sv.DataStats.FreqMax;
    if (lo >= LowestFrequency && hi >= LowestFrequency && lo <= hi) return true;
    // Starting with lo above hi makes the final test fail when no curve has a usable frequency.
    lo = HugeValue;
    hi = 0.0f;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        for (int k = 0; k < c.nFreq; ++k) {
            const float f = c.Freq[static_cast<std::size_t>(k)];
            if (f < LowestFrequency) continue;
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
    }
    return hi >= lo;
}

}  // namespace

// All four panels share the frequency limits; the y pairs below stand in the order of the panels.
void pcrv_set_panel_limits(PlotPage& page) {
    const auto& l = page.limits;
    for (PlotPanel& p : page.panels) {
        p.xmin = l[FreqMin];
        p.xmax = l[FreqMax];
    }
    const std::array<std::pair<PageLimit, PageLimit>, 4> y = {
        {{AResMin, AResMax}, {PhaseMin, PhaseMax}, {EMin, EMax}, {HMin, HMax}}};
    for (std::size_t i = 0; i < 4; ++i) {
        page.panels[i].ymin = l[y[i].first];
        page.panels[i].ymax = l[y[i].second];
    }
}

int PCRV_Initialize(const Survey& sv, PlotPage& page) {
    const CSLineRecord& h = sv.CSLine;
    const std::array<std::string, 4> xtitles = {"", "Frequency (hertz)", "", "Frequency (hertz)"};
    const std::array<std::string, 4> ytitles = {"Apparent Resistivity (ohm-m)", "Impedance Phase (mrad)",
                                                "E-Magnitude (" + unit_text(sEUnit, h.Unit_E) + ")",
                                                "H-Magnitude (" + unit_text(sBUnit, h.Unit_B) + ")"};
    for (std::size_t i = 0; i < 4; ++i) {
        const PanelSpec& s = Panels[i];
        PlotPanel& p = page.panels[i];
        p.number = static_cast<int>(i) + 1;
        p.x1 = s.x1;
        p.y1 = s.y1;
        p.x2 = s.x2;
        p.y2 = s.y2;
        p.width = s.x2 - s.x1;
        p.height = s.y2 - s.y1;
        p.mleft = s.ml;
        p.mbottom = s.mb;
        p.mright = s.mr;
        p.mtop = s.mt;
        p.fx1 = s.ml;
        p.fy1 = s.mb;
        p.fx2 = p.width - s.mr;
        p.fy2 = p.height - s.mt;
        p.xtitle = xtitles[i];
        p.ytitle = ytitles[i];
        p.log_y = i != 1;
    }

    // Cleared first, so that no line of an earlier filling remains. A blank field takes no row,
    // and at most six of the lines are used, job number and date sharing one.
    page.text.fill("");
    std::size_t n = 0;
    const auto add = [&](const std::string& line) { page.text[n++] = str_cut(line, LineLength); };
    if (!str_blank(h.Line_Name)) add("Line " + str_trimmed(h.Line_Name));
    if (!str_blank(h.Job_Name)) add(str_trimmed(h.Job_Name));
    if (!str_blank(h.Job_Area)) add(str_trimmed(h.Job_Area));
    if (!str_blank(h.Job_For)) add("For " + str_trimmed(h.Job_For));
    if (!str_blank(h.Job_By)) add("By " + str_trimmed(h.Job_By));
    if (!str_blank(h.Job_Number)) {
        std::string s = "Job # " + str_trimmed(h.Job_Number);
        if (!str_blank(h.Job_Date)) s += ", Data acquired " + str_trimmed(h.Job_Date);
        add(s);
    } else if (!str_blank(h.Job_Date)) {
        add("Data acquired " + str_trimmed(h.Job_Date));
    }

    float flo = 0.0f, fhi = 0.0f;
    // Leaves before any limit is changed, but the panels still need the limits the page already
    // holds.
    if (!frequency_range(sv, flo, fhi)) {
        pcrv_set_panel_limits(page);
        return 1;
    }
    auto& l = page.limits;
    const DataStatsRecord& ds = sv.DataStats;
    l[FreqMin] = decade_below(flo);
    // The axis spans at least two decades: 3 to 50 Hz gives 1 to 100. The magnitude axes then span
    // at least three quarters as many decades, here r = 10^1.5, about 31.6.
    l[FreqMax] = std::max(100.0f * l[FreqMin], decade_above(fhi));
    const float r = std::pow(10.0f, 0.75f * std::log10(l[FreqMax] / l[FreqMin]));
    magnitude_range(ds.AResMin, ds.AResMax, r, l[AResMin], l[AResMax]);
    magnitude_range(ds.EMagMin, ds.EMagMax, r, l[EMin], l[EMax]);
    magnitude_range(ds.BMagMin, ds.BMagMax, r, l[HMin], l[HMax]);
    if (ds.ZPhzMax <= MissingTestR4) {
        l[PhaseMin] = 0.0f;
        l[PhaseMax] = 1400.0f;
    } else {
        l[PhaseMin] = 100.0f * std::floor(ds.ZPhzMin / 100.0f);
        // Whole hundreds, at least 500 apart: phases from 230 to 410 give an axis from 200 to 700.
        l[PhaseMax] = std::max(l[PhaseMin] + 500.0f, 100.0f * std::ceil(ds.ZPhzMax / 100.0f));
    }
    pcrv_set_panel_limits(page);
    return 0;
}

std::vector<int> pcrv_page_curves(const Survey& sv, int first, int stations) {
    std::vector<int> curves;
    // The end is taken from `first` before it is raised to 0, so first -1 with 3 stations gives
    // stations 0 and 1. Curve indexes outside the survey's curves are passed over.
    const int last = std::min(first + stations, sv.NCSRx);
    for (int j = std::max(first, 0); j < last; ++j)
        for (int c : sv.hCSRx[static_cast<std::size_t>(j)].iMTD)
            if (c >= 0 && c < sv.NMTD) curves.push_back(c);
    return curves;
}

// Counts in base 26 without a zero digit, hence the n - 1 in both places: k 25 gives Z, and k 26
// (n 27) gives A, then n 1 and another A.
std::string legend_letter(int k) {
    std::string s;
    for (int n = k + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

std::string pcrv_legend_text(const MTDRecord& c, int k) {
    std::string s = legend_letter(k) + ": " + str_trimmed(c.Stn_Name) + " " + str_trimmed(c.Rx_Cmp) + " Tx " +
                    str_trimmed(str_write_r8(c.Tx_TrkStn, "(F14.3)"));
    // Left out unless positive; 2500 is written as 2.5 kohm.
    if (c.Rx_CntRes > 0.0f) s += "  " + str_trimmed(str_write_r4(c.Rx_CntRes / 1000.0f, "(F12.1)")) + " kohm";
    return str_cut(s, LineLength);
}

PageTextLayout pcrv_text_layout(const std::vector<std::string>& legend,
                                const std::array<std::string, TextBlockLines>& text, double char_width,
                                double char_height) {
    // The legend may have more lines than the text block, so the index is tested before the text
    // is read.
    const auto beside = [&](std::size_t k) { return k < text.size() && !str_blank(text[k]); };
    double scale = 1.0;
    // At most the scale at which the line from x ends in time for `limit`.
    const auto fit = [&](double x, std::string_view line, double limit) {
        const double n = static_cast<double>(str_rtrim(line).size());
        // The scale can only shrink from 1. A legend line of 40 characters, 0.16 wide, with text
        // beside it has 4.0 to itself and gives 4.0 / (0.16 * 40.5), about 0.62.
        scale = std::min(scale, (limit - x) / (char_width * (n + ClearWidth)));
    };
    std::size_t rows = legend.size();
    for (std::size_t k = 0; k < legend.size(); ++k) fit(LegendX, legend[k], beside(k) ? TextBlockX : CurvePageWidth);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (beside(i)) {
            fit(TextBlockX, text[i], CurvePageWidth);
            rows = std::max(rows, i + 1);
        }
    // The last line stands rows - 1 line heights below the first and keeps a quarter of a height
    // above the page's bottom. With a height of 0.36, 17 rows fit at full size and 18 give about
    // 0.97.
    if (rows > 0) scale = std::min(scale, LegendTop / (char_height * (static_cast<double>(rows - 1) + ClearHeight)));

    PageTextLayout layout;
    layout.scale = scale;
    const double line = scale * char_height;
    const auto row = [&](std::size_t k) { return LegendTop - static_cast<double>(k) * line; };
    for (std::size_t k = 0; k < legend.size(); ++k) layout.lines.push_back({LegendX, row(k), legend[k]});
    for (std::size_t i = 0; i < text.size(); ++i)
        if (beside(i)) layout.lines.push_back({TextBlockX, row(i), text[i]});
    return layout;
}

}  // namespace kestrel
