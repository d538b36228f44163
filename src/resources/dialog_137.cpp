/*
 * Builds a form with two bounded error settings, a frequency grid and a file name. The labels at
 * the top only tell the user about the rotation and the sign convention; the template itself
 * converts nothing.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Verify UBC E3DMT output": the error floor and scale of the impedance
// errors, the frequencies to write and the output file's base name.
kit::DialogTemplate dialog_137() {
    using kit::ControlType;
    using kit::GridColumnType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_VERIFY_UBC;
    d.caption = "Verify UBC E3DMT output";
    d.width = 220;
    d.height = 232;
    NumberedLabels label(IDF_UBC_LABELS);
    kit::Control floor = real_field(IDF_UBC_ERROR_FLOOR, 84, 30, "(F14.1)");
    // The lower bounds match what the formats can show: 0.1 with one decimal here and 0.01 with
    // two for the scale. Zero is outside both ranges, and the labels beside the fields repeat
    // these limits.
    floor.min = 0.1;
    floor.max = 100.0;
    kit::Control scale = real_field(IDF_UBC_ERROR_SCALE, 84, 46, "(F14.2)");
    scale.min = 0.01;
    scale.max = 100.0;
    kit::Control grid = control(IDF_UBC_FREQUENCIES, ControlType::Grid, 8, 64, 204, 112);
    // No row count is set, since the number of frequencies is not known here.
    grid.columns = {grid_column(GridColumnType::CheckBox, "Use", 30, "", false),
                    grid_column(GridColumnType::Real, "Frequency", 90, "(1P,G15.4E1)", true)};
    kit::Control name = control(IDF_UBC_FILE_NAME, ControlType::TextField, 84, 184, 100, 12);
    name.length = 64;
    d.controls = {
        label(8, 4, 204, "Rotates Z tensor to X=North, Y=East, Z+=Down"),
        label(8, 14, 204, "and changes Z to exp(-i*w*t) time dependence"),
        label(8, 32, 74, "Z % Error Floor"),
        floor,
        label(152, 32, 64, "% (0.1 to 100)"),
        label(8, 48, 74, "Scale Z error by"),
        scale,
        label(152, 48, 64, "  (0.01 to 100)"),
        grid,
        label(8, 186, 74, "Output File Name"),
        name,
        label(188, 186, 24, ".ubc"),
        continue_button(IDF_UBC_CONTINUE, 50, 208),
        cancel_button(IDF_UBC_CANCEL, 120, 208),
    };
    return d;
}

}  // namespace kestrel
