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

// "Shift Zyx and Zyy stn #s": the offset added to the receiver station numbers
// of the Ey curves.
kit::DialogTemplate dialog_130() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_EY_SHIFT;
    d.caption = "Shift Zyx and Zyy stn #s";
    d.width = 220;
    d.height = 80;
    kit::Control offset = control(IDF_EYSHIFT_OFFSET, ControlType::RealField, 90, 26, 64, 12);
    offset.format = "(F14.2)";
    kit::Control continue_button = control(IDF_EYSHIFT_CONTINUE, ControlType::PushButton, 46, 58, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_EYSHIFT_LABELS + 1, ControlType::Label, 8, 8, 204, 10, "Add this value to Zyx and Zyy trk stn #s."),
        control(IDF_EYSHIFT_LABELS + 2, ControlType::Label, 8, 28, 80, 10, "Ey Stn # Offset"),
        offset,
        control(IDF_EYSHIFT_LABELS + 3, ControlType::Label, 160, 28, 52, 10, "trk stn #"),
        continue_button,
        control(IDF_EYSHIFT_CANCEL, ControlType::PushButton, 124, 58, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
