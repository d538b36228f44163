#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Capacitive Coupling Correction": the default wire capacitance, whether
// to read a ".wcc" file and which, and the station tolerance of its rows.
// Its caller runs the message loop: every button is a message.
kit::DialogTemplate dialog_129() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_WCC_CORRECTION;
    d.caption = "Capacitive Coupling Correction";
    d.width = 250;
    d.height = 128;
    kit::Control cap = real_field(IDF_WCC_DEFAULT_CAP, 100, 8, "(F12.1)");
    cap.min = -10000.0;
    cap.max = 10000.0;
    kit::Control tolerance = real_field(IDF_WCC_TOLERANCE, 120, 86, "(F12.1)");
    tolerance.min = 0.0;
    tolerance.max = 1.0E6;
    d.controls = {
        control(IDF_WCC_DEFAULT_LABEL, ControlType::Label, 8, 10, 90, 10, "Default Wire Capacitance"),
        cap,
        control(IDF_WCC_DEFAULT_UNIT, ControlType::Label, 168, 10, 24, 10, "pF/m"),
        control(IDF_WCC_SIGN_NOTE, ControlType::Label, 8, 24, 234, 10, ", if  WirCap < 0 1/correction is used"),
        control(IDF_WCC_FILE_NOTE, ControlType::Label, 8, 38, 234, 10,
                "WCC input sets CntRes, SetupLength, WireCap for each (stn,cmp)"),
        control(IDF_WCC_READ_FILE, ControlType::CheckBox, 8, 52, 70, 12, "Read WCC File"),
        without_closing(control(IDF_WCC_SELECT_FILE, ControlType::PushButton, 80, 51, 64, 14, "Select WCC File")),
        control(IDF_WCC_FILE_NAME, ControlType::Label, 8, 70, 234, 10, "filename.wcc"),
        control(IDF_WCC_TOLERANCE_LABEL, ControlType::Label, 8, 88, 110, 10, "Max |Ey-Zyx| stn difference"),
        tolerance,
        without_closing(continue_button(IDF_WCC_CONTINUE, 60, 106)),
        without_closing(cancel_button(IDF_WCC_CANCEL, 140, 106)),
    };
    return d;
}

}  // namespace kestrel
