/*
 * Fills a small template with one list box above two buttons; the list gets no entries here.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Export types": HP-GL plot, Windows metafile or PNG image.
kit::DialogTemplate dialog_117() {
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_EXPORT_TYPES;
    d.caption = "Export types";
    d.width = 99;
    d.height = 65;
    kit::Control continue_ = continue_button(IDF_EXPORT_TYPE_CONTINUE, 4, 46);
    kit::Control cancel = cancel_button(IDF_EXPORT_TYPE_CANCEL, 52, 46);
    // At 43 wide the buttons span 4 to 47 and 52 to 95, which fits the 99-unit dialog. Set this
    // before the list below copies them.
    continue_.width = cancel.width = 43;
    d.controls = {
        control(IDF_EXPORT_TYPE_LIST, kit::ControlType::ListBox, 6, 6, 87, 34),
        continue_,
        cancel,
    };
    return d;
}

}  // namespace kestrel
