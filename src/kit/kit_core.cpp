// The kit core's hooks for its backends (core.h).
#include <algorithm>

#include "kit/core.h"
#include "kit/kit_state.h"

namespace kit {

// ---------------------------------------------------------------- backend hooks

namespace core {

GraphicsState& graphics_state() { return state().gs; }
double& marker_size() { return state().marker_size; }

// With no current window the caller gets a shared fallback frame. It is reset on each such call,
// so values written through an earlier reference are discarded.
PlotFrame& plot_frame() {
    static PlotFrame none;
    WindowState* w = current();
    if (!w) {
        none = PlotFrame{};
        return none;
    }
    return w->plot;
}

// While a hardcopy is being drawn, its page is the target whichever window is current. Otherwise
// the backend supplies the window's size, and a missing window gives a default Size.
Size target_size() {
    auto& s = state();
    if (s.hardcopy.drawing) return s.hardcopy.page;
    return window(s.current_window) ? be().window_size(s.current_window) : Size{};
}

Point to_fraction(double x, double y) {
    WindowState* w = current();
    return w ? kit::to_fraction(*w, x, y) : Point{};
}

// A disabled kind is dropped here rather than filtered on reading, so enabling it later does not
// bring the message back.
void post(const Message& m) {
    auto& s = state();
    if (!message_enabled(m.kind)) return;
    s.queue.push_back(m);
}

bool has_messages() { return !state().queue.empty(); }

bool message_enabled(int kind) {
    const auto& e = state().enabled;
    // A negative kind, or one past the end of the table, has no switch and counts as enabled.
    // These tests must precede e[kind], which does no bounds check.
    return kind < 0 || kind >= static_cast<int>(e.size()) || e[kind];
}

const DisplayList& display_list(int handle) {
    static const DisplayList empty;
    auto& s = state();
    auto it = s.windows.find(handle);
    return it == s.windows.end() ? empty : it->second.list;
}

void to_units(int handle, double px, double py, Size size, double& x, double& y) {
    auto& s = state();
    auto it = s.windows.find(handle);
    const WindowState none;
    pixels_to_fraction_units(it == s.windows.end() ? none : it->second, px, py, size, x, y);
}

void to_pixels(int handle, double x, double y, Size size, double& px, double& py) {
    auto& s = state();
    auto it = s.windows.find(handle);
    if (it == s.windows.end()) {
        px = py = 0.0;
        return;
    }
    const Point f = to_fraction(it->second, x, y);
    px = f.x * size.width;
    // Fractions grow upwards while pixel rows grow downwards, hence the flip: f.y = 0.25 in a
    // height of 400 gives py = 300.
    py = (1.0 - f.y) * size.height;
}

DialogModel* dialog(int id) {
    auto& s = state();
    auto it = s.dialogs.find(id);
    return it == s.dialogs.end() ? nullptr : it->second.get();
}

int current_dialog() { return state().current_dialog; }

// shown_order holds the latest shown dialog last, so walking it backwards puts that one first in
// the result. Ids without a loaded model are skipped.
std::vector<DialogModel*> shown_dialogs() {
    std::vector<DialogModel*> out;
    const auto& order = state().shown_order;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (DialogModel* d = dialog(*it)) out.push_back(d);
    return out;
}

const MenuTemplate* menu() {
    auto& s = state();
    auto it = s.resources.menus.find(s.menu_id);
    return it == s.resources.menus.end() ? nullptr : &it->second;
}

bool menu_item_enabled(int command_id) { return kit::menu_item_enabled(command_id); }
bool menu_item_checked(int command_id) { return kit::menu_item_checked(command_id); }

// Stores what the user typed without notifying the backend, unlike put_string, and posts no
// message; field_changed does that separately.
void user_text(DialogModel& d, int control, const std::string& text) {
    FieldModel* f = d.field(control);
    if (!f) return;
    f->text = text;
    if (f->control->type == ControlType::TextField && f->control->length > 0 &&
        f->text.size() > static_cast<std::size_t>(f->control->length))
        f->text.resize(static_cast<std::size_t>(f->control->length));
    if (f->control->type == ControlType::ComboBox) {
        auto it = std::find(f->entries.begin(), f->entries.end(), text);
        // Selections count from 1 and 0 means none: with entries A, B, C the text B gives 2, and
        // text that matches no entry gives 0. Duplicates resolve to the first match.
        f->selected = it == f->entries.end() ? 0 : static_cast<int>(it - f->entries.begin()) + 1;
    }
}

void user_check(DialogModel& d, int control, bool on) {
    if (FieldModel* f = d.field(control)) f->checked = on;
}

void user_choose(DialogModel& d, int control, int entry) {
    FieldModel* f = d.field(control);
    if (!f) return;
    // An entry outside 1 to the list size becomes 0, which also clears a combo box's text on the
    // next line.
    f->selected = entry >= 1 && entry <= static_cast<int>(f->entries.size()) ? entry : 0;
    if (f->control->type == ControlType::ComboBox) f->text = f->selected ? f->entries[f->selected - 1] : "";
}

void user_option(DialogModel& d, int control) { d.select_option(control); }

void user_cell(DialogModel& d, int control, int column, int row, const std::string& text) {
    if (CellModel* c = d.cell(control, column, row)) c->text = text;
}

void user_cell_check(DialogModel& d, int control, int column, int row, bool on) {
    if (CellModel* c = d.cell(control, column, row)) c->checked = on;
}

void user_cell_choose(DialogModel& d, int control, int column, int row, int entry) {
    if (CellModel* c = d.cell(control, column, row))
        c->selected = entry >= 1 && entry <= static_cast<int>(c->entries.size()) ? entry : 0;
}

// Both values carry the control id, and the dialog id tells equal control ids in different dialogs
// apart. The message still passes through post, so it is lost while FieldChanged is disabled.
void field_changed(const DialogModel& d, int control) {
    Message m;
    m.kind = FieldChanged;
    m.value1 = control;
    m.value2 = control;
    m.dialog = d.tmpl.id;
    post(m);
}

}  // namespace core
}  // namespace kit
