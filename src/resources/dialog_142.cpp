/*
 * Stacks a label and text field over a label and drop-down list, with a centred pair of buttons
 * beneath, and returns the filled template by value.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

kit::DialogTemplate dialog_142() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_MATCH_DATUM;
    d.caption = "Select matching datum";
    d.width = 220;
    d.height = 96;
    // The 50-unit buttons cover x 52 to 102 and 118 to 168, which leaves 52 units free on both
    // sides of the 220-unit width.
    d.controls = {
        control(IDF_MATCH_DATUM_PROMPT, ControlType::Label, 8, 8, 204, 10, "Match this datum name"),
        control(IDF_MATCH_DATUM_TEXT, ControlType::TextField, 8, 20, 204, 12),
        control(IDF_MATCH_DATUM_FROM_LABEL, ControlType::Label, 8, 38, 204, 10, "from this list"),
        control(IDF_MATCH_DATUM_LIST, ControlType::DropDown, 8, 50, 204, 120),
        continue_button(IDF_MATCH_DATUM_CONTINUE, 52, 74),
        cancel_button(IDF_MATCH_DATUM_CANCEL, 118, 74),
    };
    return d;
}

}  // namespace kestrel
