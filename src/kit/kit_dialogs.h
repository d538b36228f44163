// The kit's dialogs and their fields (part of kit/kit.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit_windows.h"

namespace kit {

// ---------------------------------------------------------------- dialogs

enum class Show { Modal, Modeless, SemiModeless };
inline constexpr int Centred = -1;  // position of a dialog centred on the screen

// Loads dialog `id` from the resource table (its fields take their template
// defaults). A dialog stays loaded until unloaded; loading it again resets it.
void dialog_load(int id);
// Selects the loaded dialog that the field operations address.
void dialog_select(int id);
int dialog_current();
// Shows the current dialog at a screen pixel (or Centred). Modal blocks until
// a push button closes it and returns that button's id (0 when closed other
// than through a button); modeless and semi-modeless return 0 at once and
// report buttons and field changes as messages.
int dialog_show(Show mode, int x = Centred, int y = Centred);
void dialog_hide();
void dialog_unload();  // unloads the current dialog
bool dialog_loaded(int id);
Size dialog_size_pixels();  // size of the current dialog on the screen
void dialog_set_title(std::string_view title);

// Field access on the current dialog. Getters of numbers return false when
// the field holds no valid value (blank, unreadable, or outside the field's
// range): the caller keeps its old value.
void put_string(int control, std::string_view s);
std::string get_string(int control);
void put_real(int control, double value);
bool get_real(int control, double& value);
void put_integer(int control, int value);
bool get_integer(int control, int& value);
void put_checkbox(int control, bool on);
bool get_checkbox(int control);
// Radio buttons: selects one of a group (the group is named by any member).
void put_option(int control);
int get_option(int first_control_of_group);  // id of the selected member
void set_range(int control, double min, double max);
// Drop-down list, combo box or list box: its entries and the selection
// (1-based; 0 none).
void put_list(int control, const std::vector<std::string>& entries, int selected);
int get_list_selection(int control);
std::string get_list_text(int control);  // a combo box's text
void put_trackbar(int control, int value);
int get_trackbar(int control);
// A trackbar's tick interval and the step of a page key or click (both at
// least 1), set at run time.
void set_trackbar_steps(int control, int tick_interval, int page_step);

enum class FieldState { Enabled, Greyed, Hidden };
void set_field_state(int control, FieldState state);
FieldState field_state(int control);

// Grids: rows and cells (row and column 1-based).
void grid_set_rows(int control, int rows);
int grid_rows(int control);
void grid_put_string(int control, int column, int row, std::string_view s);
std::string grid_get_string(int control, int column, int row);
void grid_put_real(int control, int column, int row, double value);
bool grid_get_real(int control, int column, int row, double& value);
void grid_put_checkbox(int control, int column, int row, bool on);
bool grid_get_checkbox(int control, int column, int row);
void grid_put_list(int control, int column, int row, const std::vector<std::string>& entries, int selected);
int grid_get_list(int control, int column, int row);
void grid_set_column_header(int control, int column, std::string_view header);
void grid_set_cell_state(int control, int column, int row, FieldState state);

}  // namespace kit
