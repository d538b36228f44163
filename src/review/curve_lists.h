// What the curve and station views of Review Data keep for the run, and the
// builders that choose the curves a page shows and the limits it is drawn
// with.
#pragma once

#include <array>

#include "review/curve_axis.h"
#include "review/curve_panels.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The grid rows of the views: which quantities are drawn.
enum ShowRow { ShowObserved, ShowSplined, ShowZFromPhase, ShowDPlus, ShowCoherence, ShowRoughness, NShowRows };

inline constexpr int MaxCurvesPerPlot = 9;

struct CurveReview {
    int CurvesPerPlot = 1;
    std::array<bool, NShowRows> ShowCurve = {true, false, false, false, false, false};
    int ZoomMode = 1;  // 1 AllLimits, 2 CustomLimits
    bool CustomLimitsSet = false;
    float AsinhScale = 0.1f;
    int TickExponent = -1;
    // Curves drawn (0-based into hMTD), in drawing order; a station page
    // lists every curve of its station.
    std::array<int, MaxZType> PlotList{};
    std::array<bool, MaxZType> PlotListCurrent{};
    int PlotListCount = 0;
    float RoughnessMax = 1.0f;
    AsinhTicks ResistivityTicks;
    PlotLimits AllLimits, CustomLimits, CurrentLimits;
    CurvePanels panels = qcc_initialize();
    bool changed = false;  // skip flags or SRes changed in the curves
};

// The frequency decades D of the pages and the height H of the resistivity
// axis in transformed units, from the survey's frequency range.
void curve_axis_spans(const DataStatsRecord& stats, int& D, int& H);

// The page around curve p (0-based): n curves from (n - 1) / 2 before it,
// fewer at the ends of the list. Status 1 when no listed curve has a
// positive median apparent resistivity or a positive frequency; the list and
// the limits are then as they were.
int qcc_jmtd_initialize(const Survey& sv, CurveReview& r, int p, int n, int D, int H);
// The page of station j (0-based): all its curves. Status 1 as above, and
// when the station has no curve.
int qct_jcsrx_initialize(const Survey& sv, CurveReview& r, int j, int D, int H);

// The panels' axis limits and the resistivity ticks from CurrentLimits.
void qcc_set_panel_limits(CurveReview& r);

}  // namespace kestrel
