// "Correct capacitive coupling": the settings dialog, the parameters each
// Zxx..Zyy curve starts the review with (from a ".wcc" file, from the
// sounding file or the curvature default), and the review that applies them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "corrections/wcc_draw.h"
#include "corrections/wcc_file.h"
#include "corrections/wcc_model.h"
#include "survey/mtd_data.h"
#include "survey/mtd_edit_fields.h"

namespace kestrel {

// A curve's coupling parameters: contact resistance (ohm), setup-wire
// length (m), wire capacitance.
struct WccParams {
    float R = 5000.0f, L = 1.0f, C = 20.0f;
};

// What the review works on while it runs; each call starts it afresh.
struct WccView {
    std::vector<float> T;  // each curve's time constant
    int decades = 4;       // of both axes
    int last = -1;         // the last Zxx..Zyy curve
    int current = 0, previous = 0;
    WccParams params;  // the current curve's, as the dialog holds them
    WccAxes axes;
    std::array<ShownReal, 3> shown;  // the parameter fields as shown
};

// What the command keeps for the run.
struct CapacitiveCoupling {
    WccSettings settings;
    WCCTable table;
    int current = 0;  // the curve the review showed last
    WccView shown;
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
