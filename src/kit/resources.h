// Menu and dialog templates: plain data that both kit backends build their
// menus and dialogs from. The program's own templates live in src/resources/.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kit {

struct MenuItem {
    int id = 0;          // command id; 0 for a popup or a separator
    std::string text;    // with '&' before the mnemonic
    std::string prompt;  // status-line prompt string
    bool separator = false;
    std::vector<MenuItem> items;  // a popup's items
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItem> items;
};

enum class ControlType {
    Label,         // static text
    Group,         // group box
    TextField,     // text of at most `length` characters
    RealField,     // real number within [min, max], written with `format`
    IntegerField,  // integer within [min, max]
    IntegerSpin,   // integer spin box within [min, max]
    Trackbar,      // slider within [min, max], `ticks` apart, `step` per key
    DropDown,      // drop-down list filled at run time
    ComboBox,      // editable drop-down
    ListBox,
    CheckBox,
    Radio,  // radio button; consecutive radios form a group
    PushButton,
    Grid,
};

enum class GridColumnType { Text, Real, Integer, CheckBox, DropDown };

// Where a label's text sits in its box.
enum class Align { Left, Centre, Right };

struct GridColumn {
    GridColumnType type = GridColumnType::Text;
    std::string header;
    int width = 40;      // dialog units
    std::string format;  // real columns
    double min = -1.0e300;
    double max = 1.0e300;
    bool read_only = false;
};

// Positions and sizes are in dialog units (a quarter of the average character
// width horizontally, an eighth of the character height vertically), origin
// top left, as in the program's resource scripts.
struct Control {
    int id = 0;
    ControlType type = ControlType::Label;
    int x = 0, y = 0, width = 50, height = 12;
    std::string text;           // caption of labels, buttons, check boxes, groups
    Align align = Align::Left;  // labels
    int length = 0;             // text fields: maximum characters (0: unlimited)
    double min = -1.0e300;      // real and integer fields, spins, trackbars
    double max = 1.0e300;
    std::string format;  // real fields: edit descriptor, e.g. "(1P,G10.4E1)"
    int ticks = 0;       // trackbars
    int step = 1;
    bool checked = false;     // check boxes and radios: initial state
    bool is_default = false;  // the push button that Return presses
    bool closes = true;       // push buttons: closes a modal dialog when pressed
    int rows = 0;             // grids: initial row count
    std::vector<GridColumn> columns;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 200, height = 100;  // dialog units
    std::string font = "MS Sans Serif";
    int font_points = 8;
    std::vector<Control> controls;

    const Control* control(int control_id) const {
        for (const auto& c : controls)
            if (c.id == control_id) return &c;
        return nullptr;
    }
};

struct ResourceTable {
    std::map<int, MenuTemplate> menus;
    std::map<int, DialogTemplate> dialogs;
};

}  // namespace kit
