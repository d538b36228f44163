#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Capacitive Coupling": the curve slider with the first and last station,
// the curve on show, its contact resistance, setup length and wire
// capacitance, the time constant they give, and the buttons. Its caller runs
// the message loop: every button is a message.
kit::DialogTemplate dialog_131() {
    using kit::ControlType;
    using namespace dialog_parts;
    NumberedLabels text(IDF_WCCR_LABELS);
    kit::DialogTemplate d;
    d.id = IDD_WCC_REVIEW;
    d.caption = "Capacitive Coupling";
    d.width = 180;
    d.height = 170;
    kit::Control first = control(IDF_WCCR_FIRST, ControlType::Label, 6, 6, 60, 10, "1");
    kit::Control last = control(IDF_WCCR_LAST, ControlType::Label, 114, 6, 60, 10, "8192");
    last.align = kit::Align::Right;
    kit::Control slider = control(IDF_WCCR_TRACKBAR, ControlType::Trackbar, 6, 16, 168, 14);
    slider.min = 0;
    slider.max = 100;
    kit::Control curve = control(IDF_WCCR_CURVE, ControlType::Label, 6, 34, 168, 10, "Stn Zxy Tx");
    curve.align = kit::Align::Centre;
    kit::Control cap = real_field(IDF_WCCR_WIRE_CAP, 100, 50, "(1P,G12.3E1)");
    kit::Control length = real_field(IDF_WCCR_SETUP_LENGTH, 100, 66, "(F12.1)");
    kit::Control res = real_field(IDF_WCCR_CNT_RES, 100, 82, "(EN10.2E1)");
    d.controls = {
        first,
        last,
        slider,
        curve,
        text(6, 52, 92, "Wire Capacitance (pF/m)"),
        cap,
        text(6, 68, 92, "Setup Length (m)"),
        length,
        text(6, 84, 92, "Contact Resistance (ohm)"),
        res,
        control(IDF_WCCR_TIME_CONSTANT, ControlType::Label, 6, 100, 168, 10, "Capacitive Coupling T = "),
        without_closing(control(IDF_WCCR_PREVIOUS, ControlType::PushButton, 6, 114, 54, 14, "&Previous")),
        without_closing(control(IDF_WCCR_UPDATE_PLOT, ControlType::PushButton, 63, 114, 54, 14, "Update Plot")),
        without_closing(control(IDF_WCCR_NEXT, ControlType::PushButton, 120, 114, 54, 14, "&Next")),
        without_closing(control(IDF_WCCR_WRITE_FILE, ControlType::PushButton, 6, 132, 168, 14, "Write WCC File")),
        without_closing(continue_button(IDF_WCCR_CONTINUE, 30, 150)),
        without_closing(cancel_button(IDF_WCCR_CANCEL, 100, 150)),
    };
    return d;
}

}  // namespace kestrel
