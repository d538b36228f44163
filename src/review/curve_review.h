// The curve and station views of Review Data. The curve view shows one
// sounding curve with up to eight of its neighbours in the sorted list, the
// station view every curve of one receiver station; in both the mouse sets
// and clears skip flags, the dialog "Review Data Curves" steps through the
// curves or stations, picks the quantities drawn and the plot limits, and
// leaves for the other views.
#pragma once

#include "review/curve_lists.h"
#include "survey/mtd_data.h"

namespace kestrel {

// `curve` (0-based into hMTD) is read on entry and written on return;
// ReviewMode gets the next view's code (qcs_review.h). Status 0, 3 when the
// main window is to close. Edits set r.changed.
int QCC_Review(Survey& sv, CurveReview& r, int& curve, int& ReviewMode);

// The same for `station` (0-based into hCSRx); stations without curves are
// passed over. Status 1 (and ReviewMode 1, back to the pseudosections) when
// no station has a curve.
int QCT_Review(Survey& sv, CurveReview& r, int& station, int& ReviewMode);

// The station at or beyond j (direction +1 or -1) that has a curve with
// points; -1 when there is none that way.
int station_with_curves(const Survey& sv, int j, int direction);

}  // namespace kestrel
