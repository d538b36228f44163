/*
 * Describes a prompt, a list box, a note and two buttons; the list is created empty, so the survey
 * lines have to be added by whoever shows the dialog.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Select Survey Line": the lines of a sounding file, one to keep.
kit::DialogTemplate dialog_132() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_SELECT_LINE;
    d.caption = "Select Survey Line";
    d.width = 200;
    d.height = 150;
    // The note is 20 high, twice the prompt, to give its long sentence room to wrap. It ends at
    // 124, 4 units above the buttons.
    d.controls = {
        control(IDF_SELECT_LINE_PROMPT, ControlType::Label, 8, 8, 184, 10, "Select Line to Process"),
        control(IDF_SELECT_LINE_LIST, ControlType::ListBox, 8, 20, 184, 80),
        control(IDF_SELECT_LINE_NOTE, ControlType::Label, 8, 104, 184, 20,
                "Data for all other lines will be dropped from output avg file."),
        continue_button(IDF_SELECT_LINE_CONTINUE, 40, 128),
        cancel_button(IDF_SELECT_LINE_CANCEL, 110, 128),
    };
    return d;
}

}  // namespace kestrel
