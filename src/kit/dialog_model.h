// The state of one loaded dialog, shared by both backends: every field's value
// held as text (with the template's range and edit format beside it), check
// states, list entries and grid cells. The backends show it and write the
// user's edits back into it; the kit's field getters read only from it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

struct CellModel {
    std::string text;
    bool checked = false;
    std::vector<std::string> entries;  // drop-down columns
    int selected = 0;                  // 1-based; 0 none
    FieldState state = FieldState::Enabled;
};

struct FieldModel {
    const Control* control = nullptr;  // the template's control
    std::string text;                  // text, real and integer fields, spins, trackbars, combo text
    bool checked = false;              // check boxes and radio buttons
    std::vector<std::string> entries;  // drop-downs, combo boxes, list boxes
    int selected = 0;                  // 1-based; 0 none
    double min = -1.0e300;
    double max = 1.0e300;
    int ticks = 0;  // trackbars: tick interval and page step (from the template)
    int page = 1;
    FieldState state = FieldState::Enabled;
    // Grids: headers per column, cells by row then column.
    std::vector<std::string> headers;
    std::vector<std::vector<CellModel>> cells;
};

struct DialogModel {
    DialogTemplate tmpl;
    std::string title;
    std::map<int, FieldModel> fields;  // by control id
    bool visible = false;
    Show mode = Show::Modal;
    int owner = 0;  // the window that was current when it was shown: its keys go there
    // Where the kit last put it on the screen, and where the program asked.
    bool placed = false;
    Frame frame;
    int asked_x = 0, asked_y = 0;

    explicit DialogModel(const DialogTemplate& t);
    // Fields point into tmpl, so a model stays where it was made.
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    FieldModel* field(int control);
    const FieldModel* field(int control) const;
    // The members of the radio group that `control` belongs to (consecutive
    // radio buttons of the template), in template order.
    std::vector<int> radio_group(int control) const;
    // Marks `control` selected and clears the other members of its group.
    void select_option(int control);
    // A grid's cell (1-based column and row), nullptr outside the grid.
    CellModel* cell(int control, int column, int row);
    void set_grid_rows(int control, int rows);

    // The text shown for every field (the scripted backend records it).
    std::map<int, std::string> snapshot() const;
};

}  // namespace kit
