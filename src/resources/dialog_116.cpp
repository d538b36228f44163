#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Edit plot text block annotation": the 16 lines of a Plot Curves page's
// text block.
kit::DialogTemplate dialog_116() {
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_PLOT_TEXT_BLOCK;
    d.caption = "Edit plot text block annotation";
    d.width = 289;
    d.height = 233;
    kit::Control grid = control(IDF_PLOT_TEXT_GRID, kit::ControlType::Grid, 6, 6, 277, 200);
    grid.rows = 16;
    grid.columns = {grid_column(kit::GridColumnType::Text, "Text", 255, "", false)};
    d.controls = {
        grid,
        continue_button(IDF_PLOT_TEXT_CONTINUE, 80, 213),
        cancel_button(IDF_PLOT_TEXT_CANCEL, 160, 213),
    };
    return d;
}

}  // namespace kestrel
