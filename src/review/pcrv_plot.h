// Drawing a page of the Plot Curves command, on the main window or on a
// hardcopy page.
#pragma once

#include "review/pcrv_page.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The page from station `first` (0-based). Status 0.
int PCRV_Plot(const Survey& sv, const PlotCurvesState& state, const PlotPage& page, int first);

// One panel (0-based); a panel in which no curve of the page has a point is
// not drawn.
int PCRV_Plot_Panel(const Survey& sv, const PlotCurvesState& state, const PlotPage& page, int panel, int first);

}  // namespace kestrel
