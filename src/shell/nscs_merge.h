// Merging natural-source and controlled-source soundings into natural-source
// soundings over the whole band: natural-source data below one cut-off,
// controlled-source data above another.
#pragma once

#include "shell/program.h"
#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr float NscsCutoffMin = 1.0f;
inline constexpr float NscsCutoffMax = 8192.0f;

// Dialog 125 "Merge NS and CS": both cut-offs (clamped to their range first)
// and the freeze switch. Status 0 for "Continue" (settings read back), 1 for
// "Cancel" or any other close (settings kept).
int NSCS_Merge_Dialog(float& NSCutoff, float& CSCutoff, int& Freeze);

// Cuts every curve to its retained points, marks the controlled-source
// curves as natural source, drops the curves left without points and
// rebuilds the tables. With Freeze on, a point's observed resistivity
// becomes its static-corrected one where that is present.
void nscs_merge_curves(Survey& sv, const NscsMergeSettings& settings);

// The menu command: the dialog, the merge, the merging of the repeated
// frequencies of the overlap, the rebuild; DataChanged becomes 1. A survey
// without controlled-source or without natural-source curves is left as it
// is, the log saying so. Status 0 merged or left, 1 cancelled, else the
// status of the failed sort.
int nscs_merge(Survey& sv, NscsMergeSettings& settings, int& DataChanged);

}  // namespace kestrel
