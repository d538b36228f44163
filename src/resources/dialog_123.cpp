#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Shift Curve": moves the current curve's corrected apparent resistivity up
// or down while the page shows it. Shown modeless: every button is a message.
kit::DialogTemplate dialog_123() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_SHIFT_CURVE;
    d.caption = "Shift Curve";
    d.width = 104;
    d.height = 107;
    const auto button = [](int id, int y, const char* text) {
        return without_closing(control(id, ControlType::PushButton, 22, y, 60, 14, text));
    };
    kit::Control title = control(IDF_SHIFT_LABEL, ControlType::Label, 6, 4, 92, 10, "Move Green Curve");
    title.align = kit::Align::Centre;
    d.controls = {
        title,
        button(IDF_SHIFT_UP_25, 16, "Up 25%"),
        button(IDF_SHIFT_UP_2_5, 32, "Up 2.5%"),
        button(IDF_SHIFT_DOWN_2_5, 48, "Down 2.5%"),
        button(IDF_SHIFT_DOWN_25, 64, "Down 25%"),
        without_closing(continue_button(IDF_SHIFT_CONTINUE, 2, 86)),
        without_closing(cancel_button(IDF_SHIFT_CANCEL, 52, 86)),
    };
    return d;
}

}  // namespace kestrel
