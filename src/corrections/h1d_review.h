// "Review CSAMT H Data": section by section (one transmitter and one H
// component), the real or imaginary part of the controlled-source H field
// as a colour-filled grid of stations by frequencies, with zoom and pan,
// skip flags by the mouse, a lateral filter along the line and the repaired
// H field written back into the curves on Update Data.
#pragma once

#include "interaction/cft_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

// What the review keeps from one call to the next.
struct HFieldReview {
    int width = 1;  // lateral filter width, stations
};

// Status 0 after Exit Review, 1 when there is nothing to review or the
// first section cannot be shown, 3 when the main window is to close.
// DataChanged becomes 1 when skip flags or updated values went into the
// curves.
int H1D_Review(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& DataChanged);

}  // namespace kestrel
