#include "foundation/resource.h"
#include "resources/dialogs.h"

#include <string>
#include <utility>

namespace kestrel {

namespace {

kit::Control control(int id, kit::ControlType type, int x, int y, int width, int height, std::string text = {}) {
    kit::Control c;
    c.id = id;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    return c;
}

}  // namespace

// "Select matching label": a word from a file that matches no label of a
// table, and the table to choose its label from.
kit::DialogTemplate dialog_108() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_MATCH_LABEL;
    d.caption = "Select matching label";
    d.width = 200;
    d.height = 96;
    kit::Control continue_button = control(IDF_MATCH_LABEL_CONTINUE, ControlType::PushButton, 40, 74, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_MATCH_LABEL_PROMPT, ControlType::Label, 8, 8, 184, 10, "Match this label"),
        control(IDF_MATCH_LABEL_WORD, ControlType::TextField, 8, 20, 184, 12),
        control(IDF_MATCH_LABEL_FROM_LABEL, ControlType::Label, 8, 38, 184, 10, "from this list"),
        control(IDF_MATCH_LABEL_LIST, ControlType::DropDown, 8, 50, 184, 120),
        continue_button,
        control(IDF_MATCH_LABEL_CANCEL, ControlType::PushButton, 110, 74, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
