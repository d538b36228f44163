// "Review CSAMT H Data": section by section (one transmitter and one H
// component), the real or imaginary part of the controlled-source H field
// as a colour-filled grid of stations by frequencies, with zoom and pan,
// skip flags by the mouse, a lateral filter along the line and the repaired
// H field written back into the curves on Update Data.
#pragma once

#include <array>
#include <string>

#include "corrections/h1d_draw.h"
#include "corrections/h1d_sections.h"
#include "interaction/cft_data.h"
#include "interaction/graphics_map.h"
#include "survey/mtd_data.h"

namespace kestrel {

// What the review works on while it runs; each call starts it afresh.
struct H1DView {
    H1DData data;
    int section = 0;  // 0-based, the section on show
    int set_up = -1;  // the section `data` holds
    int part = H1DRealPart, drawn_part = H1DRealPart;
    int drawn_width = 1;  // the filter width of the grid drawn
    bool regrid = false;
    ViewBox view, full;
    std::array<std::string, 2> titles;  // the view list's entries, real and imaginary part
};

// What the review keeps, the program owning it: the filter width from one
// call to the next, and the view of the call running.
struct HFieldReview {
    int width = 1;  // lateral filter width, stations
    H1DView shown;
};

// Status 0 after Exit Review, 1 when there is nothing to review or the
// first section cannot be shown, 3 when the main window is to close.
// DataChanged becomes 1 when skip flags or updated values went into the
// curves.
int H1D_Review(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& DataChanged);

}  // namespace kestrel
