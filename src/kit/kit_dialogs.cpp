// Dialogs: loading, showing and placing them, and their fields and grids.
#include <algorithm>

#include "kit/core.h"
#include "kit/dialog_placement.h"
#include "kit/fortran_format.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

// Looks the model up by id on each call instead of keeping a pointer, because loading or unloading
// destroys models. The result is null, with the error set, when the current id has no loaded
// dialog.
DialogModel* current_model() {
    auto& s = state();
    auto it = s.dialogs.find(s.current_dialog);
    if (it == s.dialogs.end()) {
        set_error(DialogNotLoaded);
        return nullptr;
    }
    return it->second.get();
}

// The current dialog's field `control`; sets the kit error when absent.
FieldModel* field(int control, DialogModel** model = nullptr) {
    // When the dialog exists but the control does not, *model is still filled in; when there is no
    // dialog, it is left alone. Callers therefore test the returned field before using the model.
    DialogModel* d = current_model();
    if (!d) return nullptr;
    FieldModel* f = d->field(control);
    if (!f) set_error(UnknownControl);
    if (model) *model = d;
    return f;
}

CellModel* cell(int control, int column, int row, DialogModel** model = nullptr) {
    DialogModel* d = current_model();
    if (!d) return nullptr;
    CellModel* c = d->cell(control, column, row);
    if (!c) set_error(UnknownControl);
    if (model) *model = d;
    return c;
}

const GridColumn* grid_column(const DialogModel& d, int control, int column) {
    const FieldModel* f = d.field(control);
    // Columns count from 1, so column 1 is columns[0]. A control without columns fails this test
    // for any column and yields null.
    if (!f || column < 1 || column > static_cast<int>(f->control->columns.size())) return nullptr;
    return &f->control->columns[column - 1];
}

void changed(DialogModel& d, int control) { be().dialog_field_changed(d, control); }

// Both limits are inclusive, and a NaN fails both comparisons, so it is rejected.
bool in_range(double v, double min, double max) { return v >= min && v <= max; }

}  // namespace

// ---------------------------------------------------------------- dialogs

void dialog_load(int id) {
    // Loading makes the dialog current but does not show it. If the resource is missing, the
    // loaded dialogs and the current one stay as they were.
    auto& s = state();
    auto it = s.resources.dialogs.find(id);
    if (it == s.resources.dialogs.end()) {
        set_error(ResourceMissing);
        return;
    }
    // Loading an id again starts over from the template and drops the values entered so far. The
    // backend must be told first, while the old model it is handed still exists, and the id leaves
    // shown_order because the new model has not been shown.
    if (auto old = s.dialogs.find(id); old != s.dialogs.end()) {
        be().dialog_unloaded(*old->second);
        s.dialogs.erase(old);
        std::erase(s.shown_order, id);
    }
    s.dialogs[id] = std::make_unique<DialogModel>(it->second);
    s.current_dialog = id;
}

void dialog_select(int id) {
    auto& s = state();
    if (!s.dialogs.count(id)) {
        set_error(DialogNotLoaded);
        return;
    }
    s.current_dialog = id;
}

int dialog_current() { return state().current_dialog; }

namespace {

// A dialog asked for at a point or shown modeless goes beside the window it
// belongs to (see dialog_placement.h); a modal question asked in the middle
// of the screen stays there. Shown again where it was asked before, it stays
// where it was put.
void place(DialogModel& d, Show mode, int x, int y, bool was_visible) {
    const Size size = be().dialog_size_pixels(d);
    // Compares the position asked for, not the one place_dialog chose, so repeating a request
    // keeps the dialog where it is. Only the size is refreshed, since the content may have
    // changed. A modal dialog that was not visible goes on to be placed again, even for the same
    // request.
    if (d.placed && d.asked_x == x && d.asked_y == y && (was_visible || mode != Show::Modal)) {
        d.frame.width = size.width;
        d.frame.height = size.height;
        return;
    }
    Frame owner;
    std::vector<Frame> others;
    // One centred coordinate is enough. The owner frame then stays default and the list of others
    // empty, so place_dialog is given nothing to put the question beside or keep clear of.
    const bool centred_question = mode == Show::Modal && (x == Centred || y == Centred);
    if (!centred_question && window_open(d.owner)) {
        owner = be().window_frame(d.owner);
        for (int id : state().shown_order)
            if (const DialogModel* o = core::dialog(id); o && o != &d && o->visible && o->placed)
                others.push_back(o->frame);
    }
    const Placement p = place_dialog(size, x, y, owner, others, be().screen_size());
    d.placed = true;
    d.asked_x = x;
    d.asked_y = y;
    d.frame = {p.x, p.y, size.width, size.height};
}

}  // namespace

int dialog_show(Show mode, int x, int y) {
    auto& s = state();
    DialogModel* d = current_model();
    if (!d) return 0;
    // The id is copied now because d may no longer be valid once the backend call below returns.
    const int id = d->tmpl.id;
    const bool was_visible = d->visible;
    d->visible = true;
    d->mode = mode;
    // place reads the owner, so it has to be set before that call.
    d->owner = s.current_window;
    // Removing the id before appending it keeps it unique and moves it to the end: with 3, 5, 7
    // shown, showing 5 again gives 3, 7, 5.
    std::erase(s.shown_order, id);
    place(*d, mode, x, y, was_visible);
    s.shown_order.push_back(id);
    const int result = be().dialog_show(*d, mode, d->frame.x, d->frame.y);
    // A modal dialog is finished when the backend returns, so it is marked hidden here. A modeless
    // one stays visible and listed until it is hidden, unloaded or loaded again.
    if (mode == Show::Modal) {
        // the model may have been unloaded while the dialog ran
        if (DialogModel* still = core::dialog(id)) still->visible = false;
        std::erase(s.shown_order, id);
    }
    return result;
}

// The model stays loaded and current, so its fields can still be read after hiding.
void dialog_hide() {
    DialogModel* d = current_model();
    if (!d) return;
    d->visible = false;
    std::erase(state().shown_order, d->tmpl.id);
    be().dialog_hidden(*d);
}

void dialog_unload() {
    auto& s = state();
    DialogModel* d = current_model();
    if (!d) return;
    // Erasing the entry destroys the model behind d, so the id is saved first and the backend is
    // told before the erase. Afterwards no dialog is current, even if others are still loaded.
    const int id = d->tmpl.id;
    be().dialog_unloaded(*d);
    s.dialogs.erase(id);
    std::erase(s.shown_order, id);
    s.current_dialog = 0;
}

bool dialog_loaded(int id) { return state().dialogs.count(id) != 0; }

Size dialog_size_pixels() {
    DialogModel* d = current_model();
    return d ? be().dialog_size_pixels(*d) : Size{};
}

void dialog_set_title(std::string_view title) {
    DialogModel* d = current_model();
    if (!d) return;
    d->title = std::string(title);
    // The title belongs to no control, so the backend is notified with control 0.
    changed(*d, 0);
}

void put_string(int control, std::string_view s) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->text = std::string(s);
    // A length of 0 means no limit. The cut counts bytes: with length 5, "abcdefg" is stored as
    // "abcde".
    if (f->control->type == ControlType::TextField && f->control->length > 0 &&
        f->text.size() > static_cast<std::size_t>(f->control->length))
        f->text.resize(static_cast<std::size_t>(f->control->length));
    changed(*d, control);
}

// Drop-downs and list boxes answer with the selected entry, or an empty string when nothing is
// selected. Other types return their stored text.
std::string get_string(int control) {
    FieldModel* f = field(control);
    if (!f) return {};
    const ControlType t = f->control->type;
    if (t == ControlType::DropDown || t == ControlType::ListBox)
        return f->selected >= 1 && f->selected <= static_cast<int>(f->entries.size()) ? f->entries[f->selected - 1]
                                                                                      : std::string();
    return f->text;
}

// The number is kept only as formatted text, which get_real parses again, so digits the control's
// format leaves out are not recovered. The range is not checked here but on reading.
void put_real(int control, double value) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->text = trim(format_value(value, f->control->format));
    changed(*d, control);
}

// On a missing control, unreadable text or a number outside the limits, value is left untouched,
// so a caller can preset it with a default.
bool get_real(int control, double& value) {
    FieldModel* f = field(control);
    if (!f) return false;
    double v = 0.0;
    if (!parse_real(f->text, f->control->format, v) || !in_range(v, f->min, f->max)) return false;
    value = v;
    return true;
}

void put_integer(int control, int value) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->text = std::to_string(value);
    changed(*d, control);
}

bool get_integer(int control, int& value) {
    FieldModel* f = field(control);
    if (!f) return false;
    int v = 0;
    if (!parse_integer(f->text, v) || !in_range(v, f->min, f->max)) return false;
    value = v;
    return true;
}

void put_checkbox(int control, bool on) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->checked = on;
    changed(*d, control);
}

bool get_checkbox(int control) {
    FieldModel* f = field(control);
    return f && f->checked;
}

void put_option(int control) {
    DialogModel* d = nullptr;
    if (!field(control, &d)) return;
    d->select_option(control);
    // Choosing one radio button can alter the others in its group, so the backend is notified for
    // each member, not just the chosen one.
    for (int id : d->radio_group(control)) changed(*d, id);
}

// Returns the id of the first checked button in the group, not its position; 0 means none is
// checked or the control is missing.
int get_option(int first_control_of_group) {
    DialogModel* d = nullptr;
    if (!field(first_control_of_group, &d)) return 0;
    for (int id : d->radio_group(first_control_of_group))
        if (d->field(id)->checked) return id;
    return 0;
}

void set_range(int control, double min, double max) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    // The text already in the field is not checked again; new limits count from the next get_real
    // or get_integer.
    f->min = min;
    f->max = max;
    changed(*d, control);
}

void put_list(int control, const std::vector<std::string>& entries, int selected) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->entries = entries;
    // A selection outside the new list becomes 0: with three entries, 3 is kept and 4 gives 0. A
    // combo box's text then follows the selection, replacing anything typed.
    f->selected = selected >= 1 && selected <= static_cast<int>(entries.size()) ? selected : 0;
    if (f->control->type == ControlType::ComboBox) f->text = f->selected ? entries[f->selected - 1] : std::string();
    changed(*d, control);
}

int get_list_selection(int control) {
    FieldModel* f = field(control);
    return f ? f->selected : 0;
}

std::string get_list_text(int control) {
    FieldModel* f = field(control);
    if (!f) return {};
    // A combo box may hold typed text that is not among its entries, so its text is returned
    // instead of the selected entry.
    if (f->control->type == ControlType::ComboBox) return f->text;
    return get_string(control);
}

void put_trackbar(int control, int value) { put_integer(control, value); }

// The position is stored as the field's text, as put_trackbar writes it through put_integer. A
// result of 0 can also mean a missing control or unreadable text.
int get_trackbar(int control) {
    FieldModel* f = field(control);
    int v = 0;
    return f && parse_integer(f->text, v) ? v : 0;
}

void set_trackbar_steps(int control, int tick_interval, int page_step) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    // Both steps are raised to at least 1, so zero or negative arguments never reach the model.
    f->ticks = std::max(1, tick_interval);
    f->page = std::max(1, page_step);
    changed(*d, control);
}

void set_field_state(int control, FieldState st) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->state = st;
    changed(*d, control);
}

// A missing control reports Enabled, but the kit error is set as well.
FieldState field_state(int control) {
    FieldModel* f = field(control);
    return f ? f->state : FieldState::Enabled;
}

void grid_set_rows(int control, int rows) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    d->set_grid_rows(control, rows);
    changed(*d, control);
}

int grid_rows(int control) {
    FieldModel* f = field(control);
    return f ? static_cast<int>(f->cells.size()) : 0;
}

// Columns and rows are looked up in the current dialog's model. The backend is told only which
// grid changed, not which cell, and the other grid setters do the same.
void grid_put_string(int control, int column, int row, std::string_view s) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return;
    c->text = std::string(s);
    changed(*d, control);
}

std::string grid_get_string(int control, int column, int row) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return {};
    const GridColumn* col = grid_column(*d, control, column);
    // The column's type decides where the text comes from: a drop-down cell answers with its
    // selected entry, any other with its stored text.
    if (col && col->type == GridColumnType::DropDown)
        return c->selected >= 1 && c->selected <= static_cast<int>(c->entries.size()) ? c->entries[c->selected - 1]
                                                                                      : std::string();
    return c->text;
}

void grid_put_real(int control, int column, int row, double value) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return;
    c->text = trim(format_value(value, grid_column(*d, control, column)->format));
    changed(*d, control);
}

bool grid_get_real(int control, int column, int row, double& value) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return false;
    const GridColumn* col = grid_column(*d, control, column);
    double v = 0.0;
    // Format and limits belong to the column, so all its rows share them; the range given to
    // set_range is not consulted. On failure value keeps its old content.
    if (!parse_real(c->text, col->format, v) || !in_range(v, col->min, col->max)) return false;
    value = v;
    return true;
}

void grid_put_checkbox(int control, int column, int row, bool on) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return;
    c->checked = on;
    changed(*d, control);
}

bool grid_get_checkbox(int control, int column, int row) {
    CellModel* c = cell(control, column, row);
    return c && c->checked;
}

void grid_put_list(int control, int column, int row, const std::vector<std::string>& entries, int selected) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return;
    c->entries = entries;
    // Each cell has its own entry list, so two rows of one column can offer different choices. The
    // selection follows the same rule as put_list, with 0 for none.
    c->selected = selected >= 1 && selected <= static_cast<int>(entries.size()) ? selected : 0;
    changed(*d, control);
}

int grid_get_list(int control, int column, int row) {
    CellModel* c = cell(control, column, row);
    return c ? c->selected : 0;
}

void grid_set_column_header(int control, int column, std::string_view header) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    // Headers count from 1 and are kept in the loaded model, so loading the dialog again brings
    // back the template's own.
    if (column < 1 || column > static_cast<int>(f->headers.size())) {
        set_error(UnknownControl);
        return;
    }
    f->headers[column - 1] = std::string(header);
    changed(*d, control);
}

void grid_set_cell_state(int control, int column, int row, FieldState st) {
    DialogModel* d = nullptr;
    CellModel* c = cell(control, column, row, &d);
    if (!c) return;
    c->state = st;
    changed(*d, control);
}

}  // namespace kit
