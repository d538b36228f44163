#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Select matching label": a word from a file that matches no label of a
// table, and the table to choose its label from.
kit::DialogTemplate dialog_108() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_MATCH_LABEL;
    d.caption = "Select matching label";
    d.width = 200;
    d.height = 96;
    d.controls = {
        control(IDF_MATCH_LABEL_PROMPT, ControlType::Label, 8, 8, 184, 10, "Match this label"),
        control(IDF_MATCH_LABEL_WORD, ControlType::TextField, 8, 20, 184, 12),
        control(IDF_MATCH_LABEL_FROM_LABEL, ControlType::Label, 8, 38, 184, 10, "from this list"),
        control(IDF_MATCH_LABEL_LIST, ControlType::DropDown, 8, 50, 184, 120),
        continue_button(IDF_MATCH_LABEL_CONTINUE, 40, 74),
        cancel_button(IDF_MATCH_LABEL_CANCEL, 110, 74),
    };
    return d;
}

}  // namespace kestrel
