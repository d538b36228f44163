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

kit::DialogTemplate dialog_142() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_MATCH_DATUM;
    d.caption = "Select matching datum";
    d.width = 220;
    d.height = 96;
    d.controls = {
        control(IDF_MATCH_DATUM_PROMPT, ControlType::Label, 8, 8, 204, 10, "Match this datum name"),
        control(IDF_MATCH_DATUM_TEXT, ControlType::TextField, 8, 20, 204, 12),
        control(IDF_MATCH_DATUM_FROM_LABEL, ControlType::Label, 8, 38, 204, 10, "from this list"),
        control(IDF_MATCH_DATUM_LIST, ControlType::DropDown, 8, 50, 204, 120),
        control(IDF_MATCH_DATUM_CONTINUE, ControlType::PushButton, 52, 74, 50, 14, "Continue"),
        control(IDF_MATCH_DATUM_CANCEL, ControlType::PushButton, 118, 74, 50, 14, "Cancel"),
    };
    d.controls[4].is_default = true;
    return d;
}

}  // namespace kestrel
