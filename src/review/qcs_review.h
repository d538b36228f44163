// The pseudosection view of Review Data: one section at a time as a colour
// fill with its values, stepped through by keys, slider, wheel and menu,
// zoomed and panned, with skip flags set and cleared and phases flipped by
// the mouse, exported as PNG. Runs in the main window with its own menu bar
// and the modeless dialog "Review Data Pseudosections".
#pragma once

#include <array>
#include <string>

#include "interaction/cft_data.h"
#include "review/qcs_draw.h"
#include "review/qcs_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Next-view codes of Review Data.
enum ReviewModeCode {
    ReviewPseudosection = 1,
    ReviewCurve = 2,
    ReviewStation = 3,
    ReviewSave = 4,
    ReviewLeave = 5,
    ReviewMainClosed = 6,
};

// What the pseudosection view keeps: the sections of the review, the one on
// show with its quantity and view, and what has been set up for it.
struct PseudosectionReview {
    SectionTable sections;
    SectionData data;
    int iSection = 0;  // 0-based
    int iQuantity = QuantityMagnitude;
    int set_up_section = -1;
    int set_up_quantity = -1;
    int entry_curve = 0;
    std::array<std::string, 3> quantities;
    ViewBox view{MissingValue, 0.0, 0.0, 0.0};  // x1 missing: the whole extent
    ViewBox extent{MissingValue, 0.0, 0.0, 0.0};
    bool changed = false;  // skip flags or phases changed in the curves
};

// The PNG file of the view on show: the data file up to its extension, the Z
// type and the quantity (line1ZxyARes.png), with the transmitter when the
// sections show more than one (line1Tx2ZxyARes.png).
std::string qcs_png_name(const std::string& DataFile, const PseudosectionReview& r);

// Runs the view. `curve` (0-based into hMTD) is read on entry and written on
// return; ReviewMode gets the next view's code. Status 0, 1 when there is
// nothing to show, 3 when the main window is to close.
int QCS_Review(Survey& sv, PseudosectionReview& r, const ColourFillTable& cft, const std::string& DataFile, int& curve,
               int& ReviewMode);

}  // namespace kestrel
