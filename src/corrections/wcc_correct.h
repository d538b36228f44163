// "Correct capacitive coupling": the settings dialog, the parameters each
// Zxx..Zyy curve starts the review with (from a ".wcc" file, from the
// sounding file or the curvature default), and the review that applies them.
#pragma once

#include <string>

#include "corrections/wcc_file.h"
#include "corrections/wcc_model.h"
#include "survey/mtd_data.h"

namespace kestrel {

// What the command keeps for the run.
struct CapacitiveCoupling {
    WccSettings settings;
    WCCTable table;
    int current = 0;  // the curve the review showed last
};

// Dialog 129. Status 0 Continue, 1 Cancel, 3 when the main window is to
// close; `path` becomes the file the user selects.
int wcc_correct_dialog(const Survey& sv, WccSettings& settings, std::string& path);

// Gives every Zxx..Zyy curve its parameters: with a file, those of its row
// (else only the curvature default capacitance); without, its own
// capacitance when set, else the default. Other curves get no capacitance
// when no file is read.
void wcc_set_parameters(Survey& sv, const CapacitiveCoupling& cc, bool from_file);

// The command. Once a correction was applied (WCC_Correction) it goes
// straight to the review with the parameters the curves hold. Status 0
// after the review, 1 on Cancel or a failed file read, 3 when the main
// window is to close.
int wcc_correct(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, std::string& path);

}  // namespace kestrel
