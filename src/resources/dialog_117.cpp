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
    d.controls = {
        control(IDF_EXPORT_TYPE_LIST, kit::ControlType::ListBox, 6, 6, 87, 34),
        continue_button(IDF_EXPORT_TYPE_CONTINUE, 2, 46),
        cancel_button(IDF_EXPORT_TYPE_CANCEL, 50, 46),
    };
    return d;
}

}  // namespace kestrel
