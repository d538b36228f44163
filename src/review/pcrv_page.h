// The pages of the Plot Curves command: a 26.6 by 20 page of four panels
// (apparent resistivity, impedance phase, |E| and |H| against frequency),
// with the legend and the text block beside the two magnitude panels, for
// one or more receiver stations at a time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr float CurvePageWidth = 26.6f;
inline constexpr float CurvePageHeight = 20.0f;
inline constexpr int MaxStationsPerPage = 7;
inline constexpr int TextBlockLines = 16;

enum class ExportType { Hpgl = 1, Wmf = 2, Png = 3 };

// What the command keeps for the run (station indexes 0-based).
struct PlotCurvesState {
    int iPlotStation = 0;  // first station of the page
    int nPlotStations = 1;
    bool error_bars = true;
    ExportType export_type = ExportType::Wmf;
};

struct PlotPanel {
    int number = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // on the page
    float width = 0, height = 0;
    float mleft = 0, mbottom = 0, mright = 0, mtop = 0;
    float fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;  // plot frame in the panel
    float xmin = 1, ymin = 1, xmax = 10000, ymax = 1000;
    std::string xtitle;
    std::string ytitle;
    bool log_y = true;
};

enum PageLimit { FreqMin, FreqMax, AResMin, AResMax, PhaseMin, PhaseMax, EMin, EMax, HMin, HMax, NPageLimits };

// Rebuilt each time the command opens.
struct PlotPage {
    std::array<PlotPanel, 4> panels{};
    std::array<float, NPageLimits> limits = {1.0f,    10000.0f, 1.0f,    1000.0f, 0.0f,
                                             1400.0f, 1.0f,     1000.0f, 1.0f,    1000.0f};
    std::array<std::string, TextBlockLines> text;
};

// Layout, limits and text block from the survey. Status 1 when the survey
// has no positive frequency: the limits stay as they were (the page is
// drawn with them).
int PCRV_Initialize(const Survey& sv, PlotPage& page);
// The four panels' axis limits from the page's limits.
void pcrv_set_panel_limits(PlotPage& page);

// The curves of the page from station `first` (0-based): each station's
// curves in Z-type order.
std::vector<int> pcrv_page_curves(const Survey& sv, int first, int stations);

// A, B, ... Z, then AA, AB, ...
std::string legend_letter(int k);

// The legend line of a curve.
std::string pcrv_legend_text(const MTDRecord& c, int k);

// A line of the legend or the text block on the page: its text stands on
// (x, y), page units.
struct PageText {
    double x = 0.0, y = 0.0;
    std::string text;
};

// The legend and the text block beside the phase panel, at `scale` times the
// page's text size.
struct PageTextLayout {
    double scale = 1.0;
    std::vector<PageText> lines;  // the legend's, then the text block's
};

// The legend's lines from (17.6, 6.0) down and the text block's from
// (21.6, 6.0) down, one line height apart; the i-th lines of both share a
// height. A character is char_width across and char_height up (page units)
// at the page's text size. That size holds unless a legend line would run
// into the text block's line beside it, a line would cross the page's right
// edge or the legend its bottom: then every line takes the one smaller size
// at which each ends half a character short of what it must not reach.
PageTextLayout pcrv_text_layout(const std::vector<std::string>& legend,
                                const std::array<std::string, TextBlockLines>& text, double char_width,
                                double char_height);

}  // namespace kestrel
