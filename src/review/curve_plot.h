// The page of the curve and station views: apparent resistivity on its
// asinh10 axis with error bars and phase arrows, phase below it, coherence
// and roughness on their own right-hand scales, and the legend in the
// page's left strip. Drawn on the main window from the list and the limits
// the view keeps; the page panel stays selected, so that mouse positions
// arrive in page centimetres.
#pragma once

#include <string>

#include "review/curve_lists.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The kit marker of list entry k (0-based).
int curve_marker(int k);

// "<station> <component> Tx <transmitter>", with "  <r> kohm" when the
// curve's contact resistance is known.
std::string curve_legend_text(const MTDRecord& c);

// Draws the page. Status 0.
int QCC_Plot_Show(const Survey& sv, CurveReview& r);

}  // namespace kestrel
