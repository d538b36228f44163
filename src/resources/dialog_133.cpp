#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Review CS H-Field Data": the section slider with its ends and the section
// on show, the real or imaginary part on view, Update Data and Exit Review,
// the mouse help and the lateral filter width. Shown modeless: every button
// is a message.
kit::DialogTemplate dialog_133() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_H_FIELD_REVIEW;
    d.caption = "Review CS H-Field Data";
    d.width = 136;
    d.height = 110;
    kit::Control current = control(IDF_HFIELD_CURRENT, ControlType::Label, 26, 6, 84, 10, "128/8192");
    current.align = kit::Align::Centre;
    kit::Control count = control(IDF_HFIELD_COUNT, ControlType::Label, 110, 6, 20, 10, "8192");
    count.align = kit::Align::Right;
    kit::Control slider = control(IDF_HFIELD_TRACKBAR, ControlType::Trackbar, 6, 16, 124, 14);
    slider.min = 0;
    slider.max = 100;
    kit::Control view = control(IDF_HFIELD_VIEW, ControlType::DropDown, 28, 34, 102, 12);
    kit::Control width = control(IDF_HFIELD_WIDTH, ControlType::IntegerSpin, 80, 92, 30, 12, "1");
    width.min = 1;
    width.max = 999;
    d.controls = {
        control(IDF_HFIELD_FIRST, ControlType::Label, 6, 6, 20, 10, "1"),
        current,
        count,
        slider,
        control(IDF_HFIELD_VIEW_LABEL, ControlType::Label, 6, 36, 20, 10, "View"),
        view,
        without_closing(control(IDF_HFIELD_UPDATE, ControlType::PushButton, 6, 52, 60, 14, "Update Data")),
        without_closing(control(IDF_HFIELD_EXIT, ControlType::PushButton, 70, 52, 60, 14, "Exit Review")),
        control(IDF_HFIELD_HELP_SET, ControlType::Label, 6, 70, 124, 8, "Left click on point to set skip flag."),
        control(IDF_HFIELD_HELP_CLEAR, ControlType::Label, 6, 78, 124, 8, "Right click on point to clear skip flag."),
        control(IDF_HFIELD_HELP_DRAG, ControlType::Label, 6, 86, 124, 8, "Click and drag for multiple points."),
        control(IDF_HFIELD_WIDTH_LABEL, ControlType::Label, 6, 94, 72, 10, "Lateral Filter Width"),
        width,
        control(IDF_HFIELD_WIDTH_UNIT, ControlType::Label, 114, 94, 16, 10, "stn"),
    };
    return d;
}

}  // namespace kestrel
