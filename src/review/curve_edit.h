// Mouse edits of the curve and station pages: skip flags set or cleared by a
// click or a dragged box, and the zoom box. Boxes arrive in window units of
// the page (curve_panels.h).
#pragma once

#include <span>

#include "review/curve_lists.h"
#include "survey/mtd_data.h"

namespace kestrel {

struct WindowBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Flag 1 sets, 0 clears. On the resistivity panel a point's |Z| and phase
// weights change, on the phase panel its phase weight alone. A box of at
// least 0.01 cm^2 edits every point inside it in every curve; a smaller one
// is a click that edits the one point nearest it, over all the curves,
// within 0.5 cm. True when a weight changed.
bool qcc_skip_flags(Survey& sv, const CurveReview& r, int flag, std::span<const int> curves, const WindowBox& box);
// The current curve of the curve view, and every listed curve of the
// station view.
bool qcc_skip_flags(Survey& sv, const CurveReview& r, int flag, int curve, const WindowBox& box);
bool qct_skip_flags(Survey& sv, const CurveReview& r, int flag, const WindowBox& box);

// A mouse box in page centimetres (the units the page leaves selected) in
// window units.
WindowBox page_window_box(const CurveReview& r, float x1, float y1, float x2, float y2);

// Refits a curve's smoothing spline after an edit.
void qcc_refit_spline(MTDRecord& c);

// CurrentLimits from a box over the panel it covers most, at least 1 cm by
// 1 cm of the old plot about the box's centre. False when the box covers no
// panel.
bool qcc_zoom_in(CurveReview& r, const WindowBox& box);

}  // namespace kestrel
