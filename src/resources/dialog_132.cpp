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

// "Select Survey Line": the lines of a sounding file, one to keep.
kit::DialogTemplate dialog_132() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_SELECT_LINE;
    d.caption = "Select Survey Line";
    d.width = 200;
    d.height = 150;
    kit::Control continue_button = control(IDF_SELECT_LINE_CONTINUE, ControlType::PushButton, 40, 128, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_SELECT_LINE_PROMPT, ControlType::Label, 8, 8, 184, 10, "Select Line to Process"),
        control(IDF_SELECT_LINE_LIST, ControlType::ListBox, 8, 20, 184, 80),
        control(IDF_SELECT_LINE_NOTE, ControlType::Label, 8, 104, 184, 20,
                "Data for all other lines will be dropped from output avg file."),
        continue_button,
        control(IDF_SELECT_LINE_CANCEL, ControlType::PushButton, 110, 128, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
