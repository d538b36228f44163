#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Adjust CSAMT Synchronization": the section slider with its ends and the
// section on show, Auto Sync and the buttons that leave. Shown modeless:
// every button is a message.
kit::DialogTemplate dialog_141() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_SYNC_REVIEW;
    d.caption = "Adjust CSAMT Synchronization";
    d.width = 112;
    d.height = 79;
    kit::Control current = control(IDF_SYNC_CURRENT, ControlType::Label, 24, 6, 64, 10, "128/8192");
    current.align = kit::Align::Centre;
    kit::Control count = control(IDF_SYNC_COUNT, ControlType::Label, 88, 6, 18, 10, "8192");
    count.align = kit::Align::Right;
    kit::Control slider = control(IDF_SYNC_TRACKBAR, ControlType::Trackbar, 6, 16, 100, 14);
    slider.min = 0;
    slider.max = 100;
    d.controls = {
        control(IDF_SYNC_FIRST, ControlType::Label, 6, 6, 18, 10, "1"),
        current,
        count,
        slider,
        without_closing(control(IDF_SYNC_AUTO, ControlType::PushButton, 6, 36, 100, 14, "Auto Sync")),
        without_closing(control(IDF_SYNC_SAVE, ControlType::PushButton, 6, 56, 48, 14, "Save Data")),
        without_closing(control(IDF_SYNC_EXIT, ControlType::PushButton, 58, 56, 48, 14, "Exit Review")),
    };
    return d;
}

}  // namespace kestrel
