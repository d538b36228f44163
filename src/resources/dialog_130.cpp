#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Shift Zyx and Zyy stn #s": the offset added to the receiver station numbers
// of the Ey curves.
kit::DialogTemplate dialog_130() {
    using namespace dialog_parts;
    NumberedLabels text(IDF_EYSHIFT_LABELS);
    kit::DialogTemplate d;
    d.id = IDD_EY_SHIFT;
    d.caption = "Shift Zyx and Zyy stn #s";
    d.width = 220;
    d.height = 80;
    d.controls = {
        text(8, 8, 204, "Add this value to Zyx and Zyy trk stn #s."),
        text(8, 28, 80, "Ey Stn # Offset"),
        real_field(IDF_EYSHIFT_OFFSET, 90, 26, "(F14.2)"),
        text(160, 28, 52, "trk stn #"),
        continue_button(IDF_EYSHIFT_CONTINUE, 46, 58),
        cancel_button(IDF_EYSHIFT_CANCEL, 124, 58),
    };
    return d;
}

}  // namespace kestrel
