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

kit::Control frequency_field(int id, int y) {
    kit::Control c = control(id, kit::ControlType::RealField, 100, y, 56, 12);
    c.min = 1.0;
    c.max = 8192.0;
    c.format = "(1P,G10.4E1)";
    return c;
}

}  // namespace

// "Merge NS and CS": the two cut-off frequencies of the natural-source and
// controlled-source merge, and whether the static shifts are frozen in.
kit::DialogTemplate dialog_125() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_NSCS_MERGE;
    d.caption = "Merge NS and CS";
    d.width = 200;
    d.height = 84;
    kit::Control continue_button = control(IDF_NSCS_CONTINUE, ControlType::PushButton, 40, 62, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_NSCS_CS_LABEL, ControlType::Label, 8, 10, 88, 10, "Use CSAMT data above"),
        frequency_field(IDF_NSCS_CS_CUTOFF, 8),
        control(IDF_NSCS_CS_UNIT, ControlType::Label, 162, 10, 30, 10, "hertz"),
        control(IDF_NSCS_NS_LABEL, ControlType::Label, 8, 26, 88, 10, "Use NSAMT data below"),
        frequency_field(IDF_NSCS_NS_CUTOFF, 24),
        control(IDF_NSCS_NS_UNIT, ControlType::Label, 162, 26, 30, 10, "hertz"),
        control(IDF_NSCS_FREEZE, ControlType::CheckBox, 8, 44, 184, 10, "Freeze static shift corrections"),
        continue_button,
        control(IDF_NSCS_CANCEL, ControlType::PushButton, 110, 62, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
