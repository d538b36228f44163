/*
 * Assembles a compact panel from top to bottom: position labels, slider, quantity selector, four
 * buttons and three help lines. Controls that need more than a position and text are built as
 * locals first, then copied into the list in display order. The list holds no Continue or Cancel
 * button.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Review Data Pseudosections": the section slider with its ends and the
// section on show, the displayed quantity, the buttons that leave the view
// and the mouse help. Shown modeless: every button is a message.
kit::DialogTemplate dialog_124() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_REVIEW_PSEUDOSECTIONS;
    d.caption = "Review Data Pseudosections";
    d.width = 122;
    d.height = 112;
    // The three labels tile the slider's width without a gap: 6 to 26, 26 to 96 and 96 to 116.
    // Widening one means moving its neighbours.
    kit::Control first = control(IDF_SECTION_FIRST, ControlType::Label, 6, 6, 20, 10, "1");
    kit::Control current = control(IDF_SECTION_CURRENT, ControlType::Label, 26, 6, 70, 10, "128/8192");
    current.align = kit::Align::Centre;
    kit::Control count = control(IDF_SECTION_COUNT, ControlType::Label, 96, 6, 20, 10, "8192");
    count.align = kit::Align::Right;
    kit::Control slider = control(IDF_SECTION_TRACKBAR, ControlType::Trackbar, 6, 16, 110, 14);
    // The scale is a fixed 0 to 100 and not a section number, so the two have to be converted or
    // the range replaced when the dialog is used.
    slider.min = 0;
    slider.max = 100;
    slider.ticks = 10;
    slider.step = 10;
    kit::Control quantity = control(IDF_SECTION_QUANTITY, ControlType::DropDown, 28, 34, 88, 12);
    // A new button needs the without_closing wrapper too. The last help line ends at 104 + 8 =
    // 112, exactly the dialog's height, so another line needs a taller dialog.
    d.controls = {
        first,
        current,
        count,
        slider,
        control(IDF_SECTION_VIEW_LABEL, ControlType::Label, 6, 36, 20, 10, "View"),
        quantity,
        without_closing(control(IDF_SECTION_BY_CURVE, ControlType::PushButton, 6, 52, 53, 14, "View by Curve")),
        without_closing(control(IDF_SECTION_BY_STATION, ControlType::PushButton, 63, 52, 53, 14, "View by Stn")),
        without_closing(control(IDF_SECTION_SAVE, ControlType::PushButton, 6, 70, 53, 14, "Save Data")),
        without_closing(control(IDF_SECTION_EXIT, ControlType::PushButton, 63, 70, 53, 14, "Exit Review")),
        control(IDF_SECTION_HELP_SET, ControlType::Label, 6, 88, 110, 8, "Left click on point to set skip flag."),
        control(IDF_SECTION_HELP_CLEAR, ControlType::Label, 6, 96, 110, 8, "Right click on point to clear skip flag."),
        control(IDF_SECTION_HELP_DRAG, ControlType::Label, 6, 104, 110, 8, "Click and drag for multiple points."),
    };
    return d;
}

}  // namespace kestrel
