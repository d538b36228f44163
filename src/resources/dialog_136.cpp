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

// Its caller runs the message loop, so the buttons report themselves as
// messages instead of closing the dialog.
kit::Control button(int id, int x, const char* caption) {
    kit::Control c = control(id, kit::ControlType::PushButton, x, 106, 50, 14, caption);
    c.closes = false;
    return c;
}

}  // namespace

kit::DialogTemplate dialog_136() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_VERIFY_UTM;
    d.caption = "Verify UTM Datum and Zone";
    d.width = 240;
    d.height = 128;
    d.controls = {
        control(IDF_VERIFY_UTM_DATUM_LABEL, ControlType::Label, 8, 10, 40, 10, "Datum"),
        control(IDF_VERIFY_UTM_DATUM, ControlType::DropDown, 52, 8, 180, 120),
        control(IDF_VERIFY_UTM_ZONE_LABEL, ControlType::Label, 8, 28, 40, 10, "UTM Zone"),
        control(IDF_VERIFY_UTM_ZONE, ControlType::DropDown, 52, 26, 80, 120),
        control(IDF_VERIFY_UTM_HEMISPHERE, ControlType::DropDown, 140, 26, 50, 40),
        control(IDF_VERIFY_UTM_NOTE_UNITS, ControlType::Label, 8, 48, 224, 20,
                "Station location eastings and northings must be in UTM meters to get valid latitude and longitude "
                "values."),
        control(IDF_VERIFY_UTM_NOTE_CANCEL, ControlType::Label, 8, 72, 224, 20,
                "Cancel if station eastings and northings are not UTM m"),
        button(IDF_VERIFY_UTM_CONTINUE, 62, "Continue"),
        button(IDF_VERIFY_UTM_CANCEL, 128, "Cancel"),
    };
    d.controls[7].is_default = true;
    return d;
}

}  // namespace kestrel
