/*
 * Places an editable grid under a line of headings and above two buttons. The grid's shape is
 * fixed here, but its cell contents are not.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Autoset skip flags": one grid row per skip criterion, with its apply flag
// and limits.
kit::DialogTemplate dialog_126() {
    using kit::ControlType;
    using kit::GridColumnType;
    using namespace dialog_parts;
    NumberedLabels text(IDF_AUTOSKIP_LABELS);
    kit::DialogTemplate d;
    d.id = IDD_AUTO_SKIP;
    d.caption = "Autoset skip flags";
    d.width = 300;
    d.height = 140;
    kit::Control grid = control(IDF_AUTOSKIP_GRID, ControlType::Grid, 8, 22, 284, 90);
    grid.rows = 6;
    // The widths add up to 30 + 110 + 68 + 68 = 276 of the grid's 284 units. The limit columns
    // start at 8 + 140 = 148 and 216, and the labels above them sit 8 further right at 156 and
    // 224, so a changed width means moving those labels.
    grid.columns = {
        grid_column(GridColumnType::CheckBox, "Apply", 30, "", false),
        grid_column(GridColumnType::Text, "Parameter", 110, "", true),
        grid_column(GridColumnType::Real, "Skip Data <", 68, "(1P,G14.4)", false),
        grid_column(GridColumnType::Real, "Skip Data >", 68, "(1P,G14.4)", false),
    };
    d.controls = {
        text(8, 8, 100, "Skip Data using"),
        text(156, 8, 64, "Skip Data <"),
        text(224, 8, 64, "Skip Data >"),
        grid,
        continue_button(IDF_AUTOSKIP_CONTINUE, 86, 120),
        cancel_button(IDF_AUTOSKIP_CANCEL, 164, 120),
    };
    return d;
}

}  // namespace kestrel
