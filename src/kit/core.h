// The kit core's hooks for its backends (not for the rest of the program):
// posting messages, reading what a window shows, converting between a
// window's pixels and its user units, and the dialog models.
#pragma once

#include "kit/dialog_model.h"
#include "kit/display_list.h"
#include "kit/kit.h"
#include "kit/plot_frame.h"

namespace kit::core {

// Queues a message unless its kind is switched off.
void post(const Message& m);
bool has_messages();
bool message_enabled(int kind);

const DisplayList& display_list(int window);
// Pixel (origin top left) to user units of the window's current area, and back.
void to_units(int window, double px, double py, Size size, double& x, double& y);
void to_pixels(int window, double x, double y, Size size, double& px, double& py);

// The drawing target of the kit's drawing calls: the current window, or the
// hardcopy page while one is drawn. Its graphics state, plot frame, pixel
// size (the page's during a hardcopy) and the conversion of its graphics
// units to window fractions.
GraphicsState& graphics_state();
double& marker_size();  // fraction of the graphics area's width
PlotFrame& plot_frame();
Size target_size();
Point to_fraction(double x, double y);

// The loaded dialog `id`, nullptr when not loaded.
DialogModel* dialog(int id);
int current_dialog();
// The shown dialogs, most recently shown first.
std::vector<DialogModel*> shown_dialogs();
// The current menu bar (nullptr: none) and an item's state.
const MenuTemplate* menu();
bool menu_item_enabled(int command_id);
bool menu_item_checked(int command_id);

// A user's edits of a field, as both backends apply them: the typed text (cut
// to a text field's length), a check box, a list selection, a radio button.
void user_text(DialogModel& d, int control, const std::string& text);
void user_check(DialogModel& d, int control, bool on);
void user_choose(DialogModel& d, int control, int entry);
void user_option(DialogModel& d, int control);
void user_cell(DialogModel& d, int control, int column, int row, const std::string& text);
void user_cell_check(DialogModel& d, int control, int column, int row, bool on);
void user_cell_choose(DialogModel& d, int control, int column, int row, int entry);
// Posts the FieldChanged message of a dialog's control.
void field_changed(const DialogModel& d, int control);

}  // namespace kit::core
