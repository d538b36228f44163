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

kit::GridColumn column(kit::GridColumnType type, const char* header, int width, const char* format, bool read_only) {
    kit::GridColumn c;
    c.type = type;
    c.header = header;
    c.width = width;
    c.format = format;
    c.read_only = read_only;
    return c;
}

}  // namespace

// "Autoset skip flags": one grid row per skip criterion, with its apply flag
// and limits.
kit::DialogTemplate dialog_126() {
    using kit::ControlType;
    using kit::GridColumnType;
    kit::DialogTemplate d;
    d.id = IDD_AUTO_SKIP;
    d.caption = "Autoset skip flags";
    d.width = 300;
    d.height = 140;
    kit::Control grid = control(IDF_AUTOSKIP_GRID, ControlType::Grid, 8, 22, 284, 90);
    grid.rows = 6;
    grid.columns = {
        column(GridColumnType::CheckBox, "Apply", 30, "", false),
        column(GridColumnType::Text, "Parameter", 110, "", true),
        column(GridColumnType::Real, "Skip Data <", 68, "(1P,G14.4)", false),
        column(GridColumnType::Real, "Skip Data >", 68, "(1P,G14.4)", false),
    };
    kit::Control continue_button = control(IDF_AUTOSKIP_CONTINUE, ControlType::PushButton, 86, 120, 50, 14, "Continue");
    continue_button.is_default = true;
    d.controls = {
        control(IDF_AUTOSKIP_LABELS + 1, ControlType::Label, 8, 8, 100, 10, "Skip Data using"),
        control(IDF_AUTOSKIP_LABELS + 2, ControlType::Label, 156, 8, 64, 10, "Skip Data <"),
        control(IDF_AUTOSKIP_LABELS + 3, ControlType::Label, 224, 8, 64, 10, "Skip Data >"),
        grid,
        continue_button,
        control(IDF_AUTOSKIP_CANCEL, ControlType::PushButton, 164, 120, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
