/*
 * Arranges four number fields as a two-by-two table, with the current and needed numbering as rows
 * and beginning and increment as columns. No renumbering happens here.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Rescale trk & client stn #": the current client numbering and the one
// wanted.
kit::DialogTemplate dialog_134() {
    using namespace dialog_parts;
    NumberedLabels text(IDF_RESCALE_LABELS);
    // Keeps the four fields on one format, with two decimals. It sets no minimum or maximum, so
    // whatever range real_field gives applies.
    auto number = [](int id, int x, int y) { return real_field(id, x, y, "(F14.2)"); };
    kit::DialogTemplate d;
    d.id = IDD_RESCALE_STATIONS;
    d.caption = "Rescale trk & client stn #";
    d.width = 250;
    d.height = 104;
    d.controls = {
        text(8, 8, 234, "TRK and Client Station Number Rescaling"),
        text(100, 24, 64, "Beginning"),
        text(172, 24, 64, "Increment"),
        text(8, 40, 40, "Current"),
        text(48, 40, 50, "old client stn #"),
        number(IDF_RESCALE_CURRENT_BEG, 100, 38),
        number(IDF_RESCALE_CURRENT_INC, 172, 38),
        text(8, 58, 40, "Needed"),
        text(48, 58, 50, "new stn #"),
        number(IDF_RESCALE_NEEDED_BEG, 100, 56),
        number(IDF_RESCALE_NEEDED_INC, 172, 56),
        continue_button(IDF_RESCALE_CONTINUE, 56, 82),
        cancel_button(IDF_RESCALE_CANCEL, 144, 82),
    };
    return d;
}

}  // namespace kestrel
