#include "foundation/resource.h"
#include "resources/dialogs.h"

#include <string>
#include <utility>

namespace kestrel {

namespace {

kit::Control control(int id, kit::ControlType type, int x, int y, int width, int height, std::string text = {}) {
    kit::Control c;
    c.id = id;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.text = std::move(text);
    return c;
}

kit::GridColumn column(kit::GridColumnType type, const char* header, int width, bool read_only) {
    kit::GridColumn c;
    c.type = type;
    c.header = header;
    c.width = width;
    c.read_only = read_only;
    return c;
}

}  // namespace

// "Verify input file column labels.": one grid row per program variable, with
// the file column that feeds it chosen from a drop-down list.
kit::DialogTemplate dialog_109() {
    using kit::ControlType;
    kit::DialogTemplate d;
    d.id = IDD_VERIFY_COLUMN_LABELS;
    d.caption = "Verify input file column labels.";
    d.width = 320;
    d.height = 220;
    kit::Control grid = control(IDF_VERIFY_COLUMNS_GRID, ControlType::Grid, 8, 26, 304, 164);
    grid.rows = 1;
    grid.columns = {
        column(kit::GridColumnType::Text, "Program variable", 150, true),
        column(kit::GridColumnType::Text, "Need", 40, true),
        column(kit::GridColumnType::DropDown, "File column", 100, false),
    };
    kit::Control continue_button =
        control(IDF_VERIFY_COLUMNS_CONTINUE, ControlType::PushButton, 96, 198, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_VERIFY_COLUMNS_TEXT, ControlType::Label, 8, 8, 304, 14),
        grid,
        continue_button,
        control(IDF_VERIFY_COLUMNS_CANCEL, ControlType::PushButton, 174, 198, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
