#include "foundation/prm_data.h"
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

kit::Control real_field(int id, int x, int y, const char* format) {
    kit::Control c = control(id, kit::ControlType::RealField, x, y, 64, 12);
    c.format = format;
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

kit::Control drop_grid(int id, int x, int rows, kit::GridColumn second) {
    kit::Control g = control(id, kit::ControlType::Grid, x, 112, 100, 92);
    g.rows = rows;
    g.columns = {column(kit::GridColumnType::CheckBox, "Drop", 30, "", false), std::move(second)};
    return g;
}

}  // namespace

// "Window Data and Drop": station, frequency, resistivity and phase windows, and
// the transmitters and Z types to drop whole.
kit::DialogTemplate dialog_122() {
    using kit::ControlType;
    using kit::GridColumnType;
    int label = IDF_WINDOW_LABELS;
    auto text = [&label](int x, int y, int width, const char* s) {
        return control(++label, ControlType::Label, x, y, width, 10, s);
    };
    kit::DialogTemplate d;
    d.id = IDD_WINDOW_DATA;
    d.caption = "Window Data and Drop";
    d.width = 290;
    d.height = 236;
    kit::Control continue_button = control(IDF_WINDOW_CONTINUE, ControlType::PushButton, 80, 214, 50, 14, "Continue");
    continue_button.is_default = true;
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
        drop_grid(IDF_WINDOW_TX_GRID, 8, 0, column(GridColumnType::Real, "Tx #", 60, "(F12.1)", true)),
        drop_grid(IDF_WINDOW_ZTYPE_GRID, 150, MaxZType, column(GridColumnType::Text, "Cmp", 60, "", true)),
        continue_button,
        control(IDF_WINDOW_CANCEL, ControlType::PushButton, 160, 214, 50, 14, "Cancel"),
    };
    return d;
}

}  // namespace kestrel
