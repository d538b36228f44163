#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

#include <string>
#include <utility>

namespace kestrel {

namespace {

kit::Control check_box(int id, int y, std::string text) {
    return dialog_parts::control(id, kit::ControlType::CheckBox, 8, y, 184, 10, std::move(text));
}

}  // namespace

// "Select output file formats": the base name of the output files and the
// formats the save writes.
kit::DialogTemplate dialog_111() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_OUTPUT_FORMATS;
    d.caption = "Select output file formats";
    d.width = 200;
    d.height = 188;
    kit::Control name = control(IDF_OUTPUT_FILE_NAME, ControlType::TextField, 8, 20, 184, 12);
    name.length = 64;
    d.controls = {
        control(IDF_OUTPUT_FORMATS_NAME_LABEL, ControlType::Label, 8, 8, 184, 10, "Output file name"),
        name,
        check_box(IDF_SAVE_AVG, 40, "Save .AVG file"),
        check_box(IDF_SAVE_LEGACY_AVG, 53, "Save Legacy .AVG"),
        check_box(IDF_SAVE_AVG_BY_STATION, 66, "Save stn-by-stn AVG files"),
        check_box(IDF_SAVE_ZCR_ZSR, 79, "Save Velox .ZCR + .ZSR"),
        check_box(IDF_SAVE_EDI, 92, "Save SEG format .EDI"),
        check_box(IDF_SAVE_UBC, 105, "Save UBC MT3Dinv data"),
        check_box(IDF_SAVE_MARE2DEM, 118, "Save to Scripts EMData Format"),
        check_box(IDF_SAVE_EM_CSV, 131, "Save EM components to csv"),
        check_box(IDF_UPDATE_MDE, 144, "Update .MDE file"),
        continue_button(IDF_OUTPUT_FORMATS_CONTINUE, 40, 166),
        cancel_button(IDF_OUTPUT_FORMATS_CANCEL, 110, 166),
    };
    return d;
}

}  // namespace kestrel
