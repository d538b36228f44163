/*
 * Combines four on/off windows, each a check box with a low and a high field, with two grids for
 * dropping whole groups. The grids share a local helper and differ in id, position, row count and
 * second column. The caller gets a self-contained template by value and fills in the data itself.
 */
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

#include <utility>

namespace kestrel {

namespace {

// The y position and size are fixed so that both grids line up: they end at 112 + 92 = 204, above
// the buttons at 214. The column widths, 30 for the check box and 60 for the second, use 90 of the
// 100 units.
kit::Control drop_grid(int id, int x, int rows, kit::GridColumn second) {
    kit::Control g = dialog_parts::control(id, kit::ControlType::Grid, x, 112, 100, 92);
    g.rows = rows;
    // The by-value parameter is moved from here, so it must not be read after this line.
    g.columns = {dialog_parts::grid_column(kit::GridColumnType::CheckBox, "Drop", 30, "", false), std::move(second)};
    return g;
}

}  // namespace

// "Window Data and Drop": station, frequency, resistivity and phase windows, and
// the transmitters and Z types to drop whole.
kit::DialogTemplate dialog_122() {
    using kit::ControlType;
    using kit::GridColumnType;
    using namespace dialog_parts;
    NumberedLabels text(IDF_WINDOW_LABELS);
    kit::DialogTemplate d;
    d.id = IDD_WINDOW_DATA;
    d.caption = "Window Data and Drop";
    d.width = 290;
    d.height = 236;
    // A window's low field sits under "Drop Data <" and its high field under "Drop Data >", so 10
    // and 1000 there mean keeping 10 to 1000. The transmitter grid starts with 0 rows, whereas the
    // Z type grid takes its row count from MaxZType.
    d.controls = {
        text(8, 8, 100, "Window Data using"),
        text(112, 8, 64, "Drop Data <"),
        text(184, 8, 64, "Drop Data >"),
        control(IDF_WINDOW_STN_ON, ControlType::CheckBox, 8, 24, 100, 12, "Station"),
        real_field(IDF_WINDOW_STN_LOW, 112, 24, "(F14.1)"),
        real_field(IDF_WINDOW_STN_HIGH, 184, 24, "(F14.1)"),
        control(IDF_WINDOW_FREQ_ON, ControlType::CheckBox, 8, 42, 100, 12, "Frequency"),
        real_field(IDF_WINDOW_FREQ_LOW, 112, 42, "(1P,G14.4E1)"),
        real_field(IDF_WINDOW_FREQ_HIGH, 184, 42, "(1P,G14.4E1)"),
        text(252, 44, 36, "hertz"),
        control(IDF_WINDOW_ARES_ON, ControlType::CheckBox, 8, 60, 100, 12, "Apparent Resistivity"),
        real_field(IDF_WINDOW_ARES_LOW, 112, 60, "(1P,G14.4E1)"),
        real_field(IDF_WINDOW_ARES_HIGH, 184, 60, "(1P,G14.4E1)"),
        text(252, 62, 36, "ohm-m"),
        control(IDF_WINDOW_PHASE_ON, ControlType::CheckBox, 8, 78, 100, 12, "Impedance Phase"),
        real_field(IDF_WINDOW_PHASE_LOW, 112, 78, "(F12.1)"),
        real_field(IDF_WINDOW_PHASE_HIGH, 184, 78, "(F12.1)"),
        text(252, 80, 36, "mrad"),
        drop_grid(IDF_WINDOW_TX_GRID, 8, 0, grid_column(GridColumnType::Real, "Tx #", 60, "(F12.1)", true)),
        drop_grid(IDF_WINDOW_ZTYPE_GRID, 150, MaxZType, grid_column(GridColumnType::Text, "Cmp", 60, "", true)),
        continue_button(IDF_WINDOW_CONTINUE, 80, 214),
        cancel_button(IDF_WINDOW_CANCEL, 160, 214),
    };
    return d;
}

}  // namespace kestrel
