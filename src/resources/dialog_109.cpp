#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Verify input file column labels.": one grid row per program variable, with
// the file column that feeds it chosen from a drop-down list.
kit::DialogTemplate dialog_109() {
    using kit::ControlType;
    using kit::GridColumnType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_VERIFY_COLUMN_LABELS;
    d.caption = "Verify input file column labels.";
    d.width = 320;
    d.height = 220;
    kit::Control grid = control(IDF_VERIFY_COLUMNS_GRID, ControlType::Grid, 8, 26, 304, 164);
    grid.rows = 1;
    grid.columns = {
        grid_column(GridColumnType::Text, "Program variable", 150, "", true),
        grid_column(GridColumnType::Text, "Need", 40, "", true),
        grid_column(GridColumnType::DropDown, "File column", 100, "", false),
    };
    d.controls = {
        control(IDF_VERIFY_COLUMNS_TEXT, ControlType::Label, 8, 8, 304, 14),
        grid,
        continue_button(IDF_VERIFY_COLUMNS_CONTINUE, 96, 198),
        cancel_button(IDF_VERIFY_COLUMNS_CANCEL, 174, 198),
    };
    return d;
}

}  // namespace kestrel
