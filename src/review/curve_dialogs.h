// The two dialogs of the curve view: "Shift Curve", which moves the current
// curve's corrected apparent resistivity up or down while the page shows
// it, and "Edit Curve Plot Limits", which sets the custom limits.
#pragma once

#include "review/curve_lists.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Status 0 after Continue, 1 after Cancel (the curve and the diagonal curve
// of its station as they were), 3 when the main window is to close. The
// shift carries over to the diagonal curve of the same row (Zxx for Zxy,
// Zyy for Zyx).
int QCC_Shift_Curve(Survey& sv, CurveReview& r, int curve);

// Status 2 after Cancel, else 0; confirmed limits become the custom and the
// current ones.
int QCC_Custom_Limits(CurveReview& r);

}  // namespace kestrel
