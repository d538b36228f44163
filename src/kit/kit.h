// The program's GUI and graphics layer.
//
// Everything above src/kit/ talks to windows, menus, dialogs, messages and
// drawing through these free functions only; no Qt type appears here. The
// functions act on one process-wide kit whose backend is installed at start-up:
// the Qt backend for the real program, the scripted backend for tests
// (see scripted.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/resources.h"

namespace kit {

class Backend;

// ---------------------------------------------------------------- set-up

// Installs a backend and the resource table its menus and dialogs come from.
// Replaces (and discards) any backend installed before.
void install(std::unique_ptr<Backend> backend, const ResourceTable& resources);
// The installed backend (tests reach the scripted one through it).
Backend& backend();
bool installed();
const ResourceTable& resources();

// ---------------------------------------------------------------- messages

enum MessageKind : int {
    NoMessage = -1,
    KeyDown = 1,
    MenuSelect = 2,
    PushButton = 3,
    MouseButtonDown = 4,
    MouseButtonUp = 5,
    MouseMove = 6,
    Expose = 7,
    Resize = 8,
    CloseRequest = 9,
    FieldChanged = 10,
    TabChanged = 11,
    DialogClosed = 12,  // a dialog was closed other than through its buttons
    TimerExpired = 13,
};

// Key codes besides plain characters.
inline constexpr int KeyEscape = 27;
inline constexpr int KeyReturn = 13;
inline constexpr int KeyCursorUp = 258;
inline constexpr int KeyCursorDown = 259;
inline constexpr int KeyCursorRight = 260;
inline constexpr int KeyCursorLeft = 261;

// Mouse buttons.
inline constexpr int MouseLeft = 1;
inline constexpr int MouseMiddle = 2;
inline constexpr int MouseRight = 3;
// The wheel, one press per notch.
inline constexpr int MouseWheelAway = 4;    // away from the user
inline constexpr int MouseWheelToward = 5;  // towards the user

struct Message {
    int kind = NoMessage;
    int window = 0;  // handle of the window the message is for (0: the main window)
    // KeyDown: key code; MenuSelect: command id; PushButton: control id;
    // FieldChanged: id of the control that changed; mouse: button;
    // TimerExpired: timer id; DialogClosed: dialog id.
    int value1 = 0;
    // FieldChanged: id of the control that lost the focus (or value1);
    // PushButton / FieldChanged / DialogClosed: 0.
    int value2 = 0;
    int value3 = 0;  // mouse and key modifiers (0: none)
    int dialog = 0;  // dialog id of PushButton / FieldChanged / DialogClosed
    double x = 0.0;  // mouse point in the current user units of that window
    double y = 0.0;
};

// Blocks until a message is pending and removes it.
Message wait_message();
// Removes and returns the next pending message; kind NoMessage when none.
Message peek_message();
// Switches the delivery of one message kind on or off (MouseMove and
// FieldChanged start off; every other kind is always delivered).
void enable_messages(int kind, bool on);
// True when messages of the kind are delivered.
bool messages_enabled(int kind);
// Starts (milliseconds > 0) or stops (0) the message timer with an id.
void set_timer(int milliseconds, int id);

// ---------------------------------------------------------------- message boxes

enum Buttons : int { OK = 0, OKCancel = 1, RetryCancel = 2, YesNo = 3, YesNoCancel = 4, AbortRetryIgnore = 5 };
enum Icon : int { NoIcon = 0, StopIcon = 1, QuestionIcon = 2, ExclamationIcon = 3, InformationIcon = 4 };
// Answers.
inline constexpr int AnswerOK = 1;      // OK, Yes or Retry
inline constexpr int AnswerCancel = 0;  // Cancel or Ignore
inline constexpr int AnswerNo = 2;      // No or Abort

// Shows a modal box; lines of text are separated by '\r' or '\n'.
// default_button is 1, 2 or 3. Returns one of the answers above.
int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title);
void bell();
// Shows a line in the main window's status bar, where it stays until the
// next one or a menu hint replaces it: what a command did, said without a box.
void show_status(std::string_view text);

// ---------------------------------------------------------------- file choosers

enum class FileMode { Open, Save };
// filter: descriptions and patterns separated by '|' ("CSAMT/MT file|*.avg|").
// Returns the chosen path, or nothing for Cancel.
std::optional<std::string> select_file(FileMode mode, std::string_view filter, std::string_view title,
                                       std::string_view start_path);
std::optional<std::string> select_directory(std::string_view title, std::string_view start_dir);

// ---------------------------------------------------------------- windows

struct Size {
    int width = 0;
    int height = 0;
};

Size screen_size();

struct WindowSpec {
    std::string title;
    int x = -1;  // -1, -1: centred on the screen
    int y = -1;
    int width = 640;
    int height = 480;
};

// The main window has handle 0; child windows get handles from 1.
void open_main_window(const WindowSpec& spec);
int open_child_window(const WindowSpec& spec);
void close_window(int handle);
bool window_open(int handle);
void set_window_title(int handle, std::string_view title);
std::string window_title(int handle);
Size window_size(int handle);  // client area in pixels
// The window's outer frame on the screen, in pixels from the screen's top left.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
};
Frame window_frame(int handle);
// Brings the window to the front and gives it the keyboard.
void raise_window(int handle);
// Selects the window that drawing and graphics queries go to.
void select_window(int handle);
int current_window();
// Clears the current window (its display list) to the background colour.
void clear_window();

// ---------------------------------------------------------------- menus

// Installs menu bar `menu_id` of the resource table on the main window.
void install_menu(int menu_id);
int installed_menu();
void set_menu_item_enabled(int command_id, bool enabled);
void set_menu_item_checked(int command_id, bool checked);
bool menu_item_enabled(int command_id);
bool menu_item_checked(int command_id);

// ---------------------------------------------------------------- drawing

struct Rect {
    double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
};

// The graphics area as fractions of the window (0..1, origin lower left).
void set_area(double x1, double y1, double x2, double y2);
// User units of the graphics area: (x1, y1) at its lower left, (x2, y2) upper right.
void set_units(double x1, double y1, double x2, double y2);
Rect area();
Rect units();

// Colours by name ("BLACK", "WHITE", "RED", "GREEN", "BLUE", "YELLOW", "CYAN",
// "MAGENTA", "GREY"/"GRAY", "ORANGE", ...) or packed as red + 256 green + 65536 blue.
void set_colour(std::string_view name);
void set_colour_rgb(int red, int green, int blue);
void set_colour_packed(std::int32_t rgb);
// The kit's packing of a colour given as red x 65536 + green x 256 + blue
// (0xRRGGBB), as the program's colour tables write colours.
constexpr std::int32_t packed_from_rrggbb(std::int32_t rrggbb) {
    return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}
std::int32_t current_colour();

enum class LineStyle { Solid = 0, Dotted = 1, Dashed = 2, DashDot = 3 };
void set_line_style(LineStyle style);
void set_line_width(double pixels);
enum class Fill { Hollow, Solid };
void set_fill(Fill fill);
// Normal drawing, or exclusive-or so that drawing a figure twice erases it.
enum class PlotMode { Normal, Xor };
void set_plot_mode(PlotMode mode);

void move_to(double x, double y);
void line_to(double x, double y);
void line(double x1, double y1, double x2, double y2);
void polyline(const std::vector<double>& x, const std::vector<double>& y);
void polygon(const std::vector<double>& x, const std::vector<double>& y);  // filled or hollow by set_fill
void rectangle(double x1, double y1, double x2, double y2);                // filled or hollow by set_fill
void circle(double x, double y, double radius_x);
// Markers by number: 0 point, 1 plus, 2 cross, 3 asterisk, 4 hollow square,
// 5 hollow circle, 6 hollow triangle, 7 hollow diamond, 8 hollow inverted
// triangle, 9 hollow pentagon, 10 hollow star, 11 hollow hexagon, 12 square
// with a cross, 13 circle with a plus, 14 filled square, 15 filled circle,
// 16 filled triangle, 17 filled diamond, 18 filled inverted triangle,
// 19 filled pentagon, 20 filled star, 21 filled hexagon; higher numbers repeat
// the shapes from 1 on.
void set_marker_size(double fraction_of_area_width);
void marker(double x, double y, int shape);
void arrow(double x1, double y1, double x2, double y2, double head_fraction);

// Text size as fractions of the area's width and height; family is a face name
// ("Microsoft Sans Serif", "Arial", "Courier New").
void set_text_font(std::string_view family, double width_fraction, double height_fraction, bool bold = false,
                   bool italic = false);
enum class Justify { Left, Centre, Right };
void set_text_orientation(Justify justify, double angle_degrees);
void text(double x, double y, std::string_view s);
// Width and height of one character of the current font, in user units.
double char_width();
double char_height();
double text_width(std::string_view s);

// Conversions between user units of the current area and window pixels
// (pixel origin top left).
void units_to_pixels(double x, double y, int& px, int& py);
void pixels_to_units(int px, int py, double& x, double& y);

// Cursor shapes: 0 standard arrow, 1 cross-hair, 2 wait, 8 the pointing hand
// of the flip boxes, 2001-2003 and 20001 the program's own cursors.
void set_cursor(int shape);
// Moves the mouse cursor to a point in user units.
void move_cursor(double x, double y);

// The busy cursor over all the program's windows while the scope lives: for
// work on the GUI thread that may take more than half a second (a large load,
// D+ of many curves). Scopes nest; the outermost one shows and clears it.
// Without an installed kit it does nothing.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool counted_;
};

// Rubber-band input: drags a box (kind Box) or line (kind Line) from an anchor
// until a button is released; returns the end point and a completion code
// (5 completed, anything else abandoned).
enum class RubberBand { Line = 2, Box = 3 };
struct RubberBandResult {
    int code = 0;
    double x = 0.0;
    double y = 0.0;
};
RubberBandResult rubber_band(RubberBand kind, double anchor_x, double anchor_y);

// Saves and restores the pixels of the current area (expose handling of modal
// point pickers). Returns a handle; 0 on failure.
int save_area_bitmap();
void restore_area_bitmap(int handle);
void destroy_bitmap(int handle);

// Writes what window `handle` shows to a 24-bit RGB PNG of the given size.
// Returns false and sets the kit error on failure.
bool hardcopy_png(int handle, const std::string& path, int width_px, int height_px);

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

// ---------------------------------------------------------------- errors

// The kit's last error: its class and the operating system's error code.
enum KitError : int {
    NoError = 0,
    FileOpenError = 1,  // 1 to 3: file input/output
    FileReadError = 2,
    FileWriteError = 3,
    OsError = 13,          // see last_os_error()
    GraphicsError = 20,    // anything else:
    DialogNotLoaded = 21,  // a dialog operation without that dialog loaded
    UnknownControl = 22,   // a control the current dialog does not hold
    WindowNotOpen = 23,    // a window operation on a closed window
    ResourceMissing = 24,  // a menu or dialog id the resource table lacks
    UnknownColour = 25,    // a colour name the kit does not know
};
// Reads and clears the kit's last error number.
int last_error();
// Reads and clears the operating system's error code of the last OsError.
int last_os_error();
// The kit's wording of an error number (or of an operating-system code).
std::string error_message(int error, bool system_code = false);
void set_error(int error, int os_code = 0);

}  // namespace kit
