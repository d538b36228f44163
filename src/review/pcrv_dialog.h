// The Plot Curves command: pages of sounding curves by receiver station in
// the main window, stepped through with the dialog "Plot data curves", with
// their limits and text block edited and their pages exported.
#pragma once

#include <string>

#include "review/pcrv_page.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Dialog 115. Status 0 Continue, 2 Cancel. Limits whose minimum is not
// below their maximum are refused with a message and the dialog shown again.
int PCRV_Edit_Limits(PlotPage& page);
// Dialog 116. Status 0 Continue, 2 Cancel.
int PCRV_Edit_Annotation(PlotPage& page);

// Status 0 after "Exit Plot Curves", 1 when there is no station to plot
// (said in a message), 3 when the main window is to close.
int PCRV_Plot_Dialog(const Survey& sv, PlotCurvesState& state, const std::string& DataFile);

}  // namespace kestrel
