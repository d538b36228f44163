/*
 * Shows the modal dialog that asks for the output base name and the output formats, and repeats it
 * until the name is accepted or the user leaves. The caller's name and switches are written only
 * on acceptance (status 0); any other way out returns 2 and leaves both as they were.
 */
#include <string>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

// True when the last field read raised no kit error; an error goes to the
// kit-error report under `tag`.
bool read_ok(std::string_view tag) {
    // The error is set again after being read, so that inqwinterror still finds it.
    const int error = kit::last_error();
    if (error == kit::NoError) return true;
    kit::set_error(error);
    inqwinterror(tag);
    return false;
}

struct SwitchBox {
    int control;
    int OutputFormatSwitches::*value;
};

// One table drives both filling and reading the checkboxes, so a new format needs a single row
// here besides its control and its switch.
constexpr SwitchBox SwitchBoxes[] = {
    {IDF_SAVE_AVG, &OutputFormatSwitches::Avg},
    {IDF_SAVE_LEGACY_AVG, &OutputFormatSwitches::LegacyAvg},
    {IDF_SAVE_AVG_BY_STATION, &OutputFormatSwitches::AvgByStn},
    {IDF_SAVE_ZCR_ZSR, &OutputFormatSwitches::ZcrZsr},
    {IDF_SAVE_EDI, &OutputFormatSwitches::Edi},
    {IDF_SAVE_UBC, &OutputFormatSwitches::Ubc},
    {IDF_SAVE_MARE2DEM, &OutputFormatSwitches::Mare2dem},
    {IDF_SAVE_EM_CSV, &OutputFormatSwitches::EmCsv},
    {IDF_UPDATE_MDE, &OutputFormatSwitches::UpdateMde},
};

void read_back(std::string& base_name, const std::string& typed, OutputFormatSwitches& switches) {
    base_name = typed;
    for (const auto& box : SwitchBoxes) {
        const bool on = kit::get_checkbox(box.control);
        // A checkbox that could not be read keeps its previous switch value.
        if (read_ok("FileOutput_Dialog 529")) switches.*box.value = on ? 1 : 0;
    }
}

}  // namespace

int FileOutput_Dialog(std::string& base_name, OutputFormatSwitches& switches) {
    kit::dialog_load(IDD_OUTPUT_FORMATS);
    inqwinterror("FileOutput_Dialog 505");
    kit::put_string(IDF_OUTPUT_FILE_NAME, base_name);
    for (const auto& box : SwitchBoxes) kit::put_checkbox(box.control, switches.*box.value > 0);

    int status = 2;
    for (;;) {
        const int button = kit::dialog_show(kit::Show::Modal, kit::Centred, kit::Centred);
        inqwinterror("FileOutput_Dialog 509");
        if (button != IDF_OUTPUT_FORMATS_CONTINUE) break;
        std::string typed(str_trim(kit::get_string(IDF_OUTPUT_FILE_NAME)));
        // If the field cannot be read, the name passed in is checked and used instead.
        if (!read_ok("FileOutput_Dialog 525")) typed = base_name;
        const std::string problem = output_base_name_problem(typed);
        if (problem.empty()) {
            read_back(base_name, typed, switches);
            status = 0;
            break;
        }
        // After the message the loop shows the same loaded dialog again, without refilling its
        // fields.
        kit::message_box(kit::OK, kit::ExclamationIcon, 1, problem, "Output file name");
    }

    kit::dialog_unload();
    inqwinterror("FileOutput_Dialog 562");
    return status;
}

}  // namespace kestrel
