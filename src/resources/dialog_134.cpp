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

kit::Control number(int id, int x, int y) {
    kit::Control c = control(id, kit::ControlType::RealField, x, y, 64, 12);
    c.format = "(F14.2)";
    return c;
}

}  // namespace

// "Rescale trk & client stn #": the current client numbering and the one
// wanted.
kit::DialogTemplate dialog_134() {
    using kit::ControlType;
    int label = IDF_RESCALE_LABELS;
    auto text = [&label](int x, int y, int width, const char* s) {
        return control(++label, ControlType::Label, x, y, width, 10, s);
    };
    kit::DialogTemplate d;
    d.id = IDD_RESCALE_STATIONS;
    d.caption = "Rescale trk & client stn #";
    d.width = 250;
    d.height = 104;
    kit::Control continue_button = control(IDF_RESCALE_CONTINUE, ControlType::PushButton, 56, 82, 50, 14, "Continue");
    continue_button.is_default = true;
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
        continue_button,
        control(IDF_RESCALE_CANCEL, ControlType::PushButton, 144, 82, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
