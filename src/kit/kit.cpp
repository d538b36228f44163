// The kit core: the state both backends share, and the free functions of
// kit.h that act on it.
#include "kit/kit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>

#include "base/utf8_text.h"
#include "kit/backend.h"
#include "kit/core.h"
#include "kit/dialog_model.h"
#include "kit/dialog_placement.h"
#include "kit/display_list.h"
#include "kit/fortran_format.h"
#include "kit/hardcopy.h"
#include "kit/page_file.h"
#include "kit/plot_frame.h"
#include "kit/png_render.h"

namespace kit {
namespace {

// What one window, or the hardcopy page, needs to be drawn again. The area is in window fractions
// with y upwards, the units are the user coordinates at its corners. Commands in the list are
// already converted to fractions, so changing area or units later leaves them where they are.
struct WindowState {
    bool open = false;
    std::string title;
    DisplayList list;
    Rect area{0.0, 0.0, 1.0, 1.0};
    Rect units{0.0, 0.0, 1.0, 1.0};
    PlotFrame plot;
};

// A hardcopy page: drawn like a window, written to a file at its end.
struct HardcopyState {
    HardcopyDriver driver = HardcopyDriver::Png;
    Size page;
    bool selected = false;  // switched to hardcopy
    bool drawing = false;   // between start and end
    std::string path;
    std::string title;
    WindowState target;
};

// Everything the free functions act on. Colour, text size, marker size and the current point
// belong to the kit and not to a window, so they carry over when another window is selected or a
// hardcopy page starts.
struct KitState {
    std::unique_ptr<Backend> backend;
    ResourceTable resources;

    std::map<int, WindowState> windows;
    int current_window = 0;
    int next_child = 1;

    GraphicsState gs;
    // Kept as fractions of the area, not in gs, because the final size depends on the target's
    // area; record works it out for each command.
    double text_width_fraction = 0.0125;  // of the area
    double text_height_fraction = 0.025;
    double marker_size = 0.01;  // of the area's width
    Point pen;                  // current point, user units

    std::deque<Message> queue;
    std::array<bool, 32> enabled{};

    std::map<int, std::unique_ptr<DialogModel>> dialogs;
    int current_dialog = 0;
    // Ids of dialogs on show. An id is removed before it is added again, so it appears once, at
    // its latest position.
    std::vector<int> shown_order;  // most recent last

    int menu_id = 0;
    // Stored as "disabled" so that an item without an entry, or one just created by operator[],
    // counts as enabled.
    std::map<int, bool> item_disabled;
    std::map<int, bool> item_checked;

    std::map<int, DisplayList> bitmaps;
    int next_bitmap = 1;

    HardcopyState hardcopy;

    int error = NoError;
    int os_error = 0;

    int busy_scopes = 0;

    // Mouse moves and field changes are not queued until the program asks for them with
    // enable_messages; the other kinds start switched on.
    KitState() {
        enabled.fill(true);
        enabled[MouseMove] = false;
        enabled[FieldChanged] = false;
    }
};

KitState& state() {
    static KitState s;
    return s;
}

// Throws when no backend is installed. Code that may run before install has to ask installed()
// first, as BusyCursor does.
Backend& be() {
    auto& s = state();
    if (!s.backend) throw std::logic_error("kit: no backend installed");
    return *s.backend;
}

// A closed window keeps its entry in the map, so finding the handle is not enough; the open flag
// decides. Sets no error, which leaves the choice to the caller.
WindowState* window(int handle) {
    auto& s = state();
    auto it = s.windows.find(handle);
    return it == s.windows.end() || !it->second.open ? nullptr : &it->second;
}

// The drawing target: the hardcopy page while one is drawn, else the current
// window.
WindowState* current() {
    if (state().hardcopy.drawing) return &state().hardcopy.target;
    WindowState* w = window(state().current_window);
    if (!w) set_error(WindowNotOpen);
    return w;
}

// Stands in for the divisor when a range is empty: units from 5 to 5 count as 1 wide instead of
// dividing by zero. A reversed range keeps its negative sign, so axes may run either way.
double span(double a, double b) { return b - a == 0.0 ? 1.0 : b - a; }

// User units of a window's area to window fractions.
Point to_fraction(const WindowState& w, double x, double y) {
    const Rect& a = w.area;
    const Rect& u = w.units;
    return {a.x1 + (x - u.x1) / span(u.x1, u.x2) * (a.x2 - a.x1), a.y1 + (y - u.y1) / span(u.y1, u.y2) * (a.y2 - a.y1)};
}

// Pixels of a target of `size` to its user units.
void pixels_to_fraction_units(const WindowState& w, double px, double py, Size size, double& x, double& y) {
    const Rect& a = w.area;
    const Rect& u = w.units;
    const double fx = size.width > 0 ? px / size.width : 0.0;
    const double fy = size.height > 0 ? 1.0 - py / size.height : 0.0;
    x = u.x1 + (fx - a.x1) / span(a.x1, a.x2) * (u.x2 - u.x1);
    y = u.y1 + (fy - a.y1) / span(a.y1, a.y2) * (u.y2 - u.y1);
}

// Drawing functions end here. The command takes a snapshot of the graphics state, so later changes
// of colour or font do not touch what is already drawn. Character size becomes a fraction of the
// whole target: 0.0125 of an area 0.8 wide is 0.01.
void record(Command c) {
    auto& s = state();
    WindowState* w = current();
    if (!w) return;
    c.state = s.gs;
    c.state.char_width = s.text_width_fraction * (w->area.x2 - w->area.x1);
    c.state.char_height = s.text_height_fraction * (w->area.y2 - w->area.y1);
    // The page got its reference size in hardcopy_start and must keep it; the window behind it has
    // not changed, so the backend is not told.
    if (s.hardcopy.drawing) {
        w->list.add(std::move(c));
        return;
    }
    // The reference is refreshed before the command is added, since the window may have been
    // resized since the last drawing.
    w->list.set_reference(be().window_size(s.current_window));
    w->list.add(std::move(c));
    be().window_changed(s.current_window);
}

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

// Columns count from 1. Gives null for an unknown control or a column outside the template.
const GridColumn* grid_column(const DialogModel& d, int control, int column) {
    const FieldModel* f = d.field(control);
    if (!f || column < 1 || column > static_cast<int>(f->control->columns.size())) return nullptr;
    return &f->control->columns[column - 1];
}

// Called after the model has been altered, so the backend finds the new values in it. Control 0
// stands for the dialog's title.
void changed(DialogModel& d, int control) { be().dialog_field_changed(d, control); }

// False for a NaN, since both comparisons then fail.
bool in_range(double v, double min, double max) { return v >= min && v <= max; }

struct NamedColour {
    const char* name;
    std::int32_t rgb;
};

// Red is in the low byte: orange (255, 165, 0) is 255 + 256 * 165 = 42495. hpgl_pen takes colours
// apart in the same order.
constexpr std::int32_t pack(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Names are in capitals because set_colour turns its argument to capitals before comparing. GREEN
// is full intensity; the half-bright one is DARKGREEN.
constexpr NamedColour colour_names[] = {
    {"BLACK", pack(0, 0, 0)},       {"WHITE", pack(255, 255, 255)},     {"RED", pack(255, 0, 0)},
    {"GREEN", pack(0, 255, 0)},     {"BLUE", pack(0, 0, 255)},          {"YELLOW", pack(255, 255, 0)},
    {"CYAN", pack(0, 255, 255)},    {"MAGENTA", pack(255, 0, 255)},     {"GREY", pack(128, 128, 128)},
    {"GRAY", pack(128, 128, 128)},  {"ORANGE", pack(255, 165, 0)},      {"BROWN", pack(165, 42, 42)},
    {"PURPLE", pack(128, 0, 128)},  {"PINK", pack(255, 192, 203)},      {"VIOLET", pack(238, 130, 238)},
    {"DARKGREY", pack(64, 64, 64)}, {"LIGHTGREY", pack(192, 192, 192)}, {"DARKGREEN", pack(0, 128, 0)},
    {"DARKBLUE", pack(0, 0, 128)},  {"DARKRED", pack(128, 0, 0)},
};

}  // namespace

// ---------------------------------------------------------------- set-up

void install(std::unique_ptr<Backend> backend, const ResourceTable& resources) {
    auto& s = state();
    s.backend.reset();  // its widgets refer to the old models: gone first
    // Also starts child handles and bitmap ids from 1 again and forgets open busy scopes, so
    // handles from before the call no longer refer to anything.
    s = KitState{};
    s.resources = resources;
    s.backend = std::move(backend);
}

Backend& backend() { return be(); }
bool installed() { return static_cast<bool>(state().backend); }
const ResourceTable& resources() { return state().resources; }

// ---------------------------------------------------------------- messages

Message wait_message() {
    auto& s = state();
    while (s.queue.empty()) be().wait_for_messages();
    Message m = s.queue.front();
    s.queue.pop_front();
    return m;
}

// The backend is polled once, and only when nothing is queued. With still nothing there, the
// answer is a default Message.
Message peek_message() {
    auto& s = state();
    if (s.queue.empty()) be().poll_messages();
    if (s.queue.empty()) return Message{};
    Message m = s.queue.front();
    s.queue.pop_front();
    return m;
}

void enable_messages(int kind, bool on) {
    auto& s = state();
    if (kind < 0 || kind >= static_cast<int>(s.enabled.size())) return;
    s.enabled[kind] = on;
    // Messages of this kind that already wait are dropped too, so none arrives after the switch.
    // Switching on again does not bring them back.
    if (!on) std::erase_if(s.queue, [kind](const Message& m) { return m.kind == kind; });
}

bool messages_enabled(int kind) { return core::message_enabled(kind); }

void set_timer(int milliseconds, int id) { be().timer_changed(milliseconds, id); }

// ---------------------------------------------------------------- message boxes

int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title) {
    BoxRequest box;
    box.buttons = buttons;
    box.icon = icon;
    box.default_button = default_button;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return, alone or with a line feed after it, becomes one line feed:
        // "a\r\nb\rc" is shown as a, b and c on three lines. Done before utf8_display sees the
        // text.
        if (text[i] == '\r') {
            box.text += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            box.text += text[i];
        }
    }
    box.text = kestrel::utf8_display(box.text);
    box.title = kestrel::utf8_display(title);
    return be().message_box(box);
}

void bell() { be().bell(); }
void show_status(std::string_view text) { be().status_shown(std::string(text)); }

// ---------------------------------------------------------------- file choosers

std::optional<std::string> select_file(FileMode mode, std::string_view filter, std::string_view title,
                                       std::string_view start_path) {
    return be().select_file(mode, std::string(filter), std::string(title), std::string(start_path));
}

std::optional<std::string> select_directory(std::string_view title, std::string_view start_dir) {
    return be().select_directory(std::string(title), std::string(start_dir));
}

// ---------------------------------------------------------------- windows

Size screen_size() { return be().screen_size(); }

namespace {
void open_window(int handle, const WindowSpec& spec) {
    auto& s = state();
    WindowState& w = s.windows[handle];
    // Starts from an empty state, so a handle opened again shows nothing of its earlier drawing,
    // area or units.
    w = WindowState{};
    w.open = true;
    w.title = kestrel::utf8_display(spec.title);
    WindowSpec shown = spec;
    shown.title = w.title;
    be().window_opened(handle, shown);
    // The size can be asked for only once the backend has opened the window, so this follows
    // window_opened. The window becomes current last.
    w.list.set_reference(be().window_size(handle));
    s.current_window = handle;
}
}  // namespace

void open_main_window(const WindowSpec& spec) { open_window(0, spec); }

// Handle 0 is the main window and children count up from 1. A closed child's number is not given
// out again until the next install.
int open_child_window(const WindowSpec& spec) {
    const int handle = state().next_child++;
    open_window(handle, spec);
    return handle;
}

void close_window(int handle) {
    auto& s = state();
    WindowState* w = window(handle);
    if (!w) {
        set_error(WindowNotOpen);
        return;
    }
    be().window_closed(handle);
    w->open = false;
    // After window_closed, so messages the backend posts while closing go as well. The program
    // gets none for a window that is gone.
    std::erase_if(s.queue, [handle](const Message& m) { return m.window == handle; });
    // Falls back to the main window's handle whether or not that window is open; drawing then sets
    // WindowNotOpen if it is not.
    if (s.current_window == handle) s.current_window = 0;
}

bool window_open(int handle) { return window(handle) != nullptr; }

void set_window_title(int handle, std::string_view title) {
    WindowState* w = window(handle);
    if (!w) {
        set_error(WindowNotOpen);
        return;
    }
    w->title = kestrel::utf8_display(title);
    be().window_title_changed(handle, w->title);
}

std::string window_title(int handle) {
    WindowState* w = window(handle);
    return w ? w->title : std::string();
}

Frame window_frame(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return {};
    }
    return be().window_frame(handle);
}

void raise_window(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return;
    }
    be().window_raised(handle);
}

Size window_size(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return {};
    }
    // The handle is checked first, so a closed window is an error during a hardcopy as well.
    if (state().hardcopy.drawing) return state().hardcopy.page;
    return be().window_size(handle);
}

void select_window(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return;
    }
    state().current_window = handle;
}

int current_window() { return state().current_window; }

void clear_window() {
    WindowState* w = current();
    if (!w) return;
    // Empties the list and sets a white background. Area, units and plot frame stay as they are.
    w->list.clear(PackedWhite);
    if (state().hardcopy.drawing) return;
    w->list.set_reference(be().window_size(state().current_window));
    be().window_changed(state().current_window);
}

// ---------------------------------------------------------------- menus

void install_menu(int menu_id) {
    auto& s = state();
    auto it = s.resources.menus.find(menu_id);
    if (it == s.resources.menus.end()) {
        set_error(ResourceMissing);
        return;
    }
    s.menu_id = menu_id;
    // Enabled and checked marks belong to the installed menu: every item of the new one starts
    // enabled and unchecked, even where command ids are the same.
    s.item_disabled.clear();
    s.item_checked.clear();
    // The backend gets a pointer into the kit's own resource table, which stays valid until
    // install replaces that table.
    be().menu_installed(&it->second);
}

int installed_menu() { return state().menu_id; }

void set_menu_item_enabled(int command_id, bool enabled) {
    auto& s = state();
    s.item_disabled[command_id] = !enabled;
    // The backend is told both marks at once, so the other one is read from its map, which adds a
    // false entry for an item not seen before.
    be().menu_item_changed(command_id, enabled, s.item_checked[command_id]);
}

void set_menu_item_checked(int command_id, bool checked) {
    auto& s = state();
    s.item_checked[command_id] = checked;
    be().menu_item_changed(command_id, !s.item_disabled[command_id], checked);
}

bool menu_item_enabled(int command_id) {
    auto& s = state();
    auto it = s.item_disabled.find(command_id);
    return it == s.item_disabled.end() || !it->second;
}

bool menu_item_checked(int command_id) {
    auto& s = state();
    auto it = s.item_checked.find(command_id);
    return it != s.item_checked.end() && it->second;
}

// ---------------------------------------------------------------- drawing

void set_area(double x1, double y1, double x2, double y2) {
    if (WindowState* w = current()) w->area = {x1, y1, x2, y2};
}

void set_units(double x1, double y1, double x2, double y2) {
    if (WindowState* w = current()) w->units = {x1, y1, x2, y2};
}

Rect area() {
    WindowState* w = current();
    return w ? w->area : Rect{};
}

Rect units() {
    WindowState* w = current();
    return w ? w->units : Rect{};
}

// Spaces around the name and its case do not matter. An unknown name sets the error and leaves the
// colour as it was.
void set_colour(std::string_view name) {
    std::string n = trim(name);
    for (auto& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& c : colour_names) {
        if (n == c.name) {
            state().gs.colour = c.rgb;
            return;
        }
    }
    set_error(UnknownColour);
}

void set_colour_rgb(int red, int green, int blue) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    state().gs.colour = pack(clamp(red), clamp(green), clamp(blue));
}

void set_colour_packed(std::int32_t rgb) { state().gs.colour = rgb & 0xFFFFFF; }
std::int32_t current_colour() { return state().gs.colour; }
void set_line_style(LineStyle style) { state().gs.line_style = style; }
// Zero, negative and NaN widths all become 1 pixel.
void set_line_width(double pixels) { state().gs.line_width = pixels > 0.0 ? pixels : 1.0; }
void set_fill(Fill fill) { state().gs.fill = fill; }
void set_plot_mode(PlotMode mode) { state().gs.mode = mode; }

// Kept in user units and converted when the line is drawn. If set_units is called in between, the
// start of the next line_to moves with the new units.
void move_to(double x, double y) { state().pen = {x, y}; }

void line_to(double x, double y) {
    const Point from = state().pen;
    line(from.x, from.y, x, y);
}

void line(double x1, double y1, double x2, double y2) {
    WindowState* w = current();
    // The current point moves even without a window to draw in, so a chain of line_to calls keeps
    // its place.
    state().pen = {x2, y2};
    if (!w) return;
    Command c;
    c.shape = Shape::Polyline;
    c.points = {to_fraction(*w, x1, y1), to_fraction(*w, x2, y2)};
    record(std::move(c));
}

namespace {
void path(Shape shape, const std::vector<double>& x, const std::vector<double>& y) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = shape;
    // When the two vectors differ in length, the surplus coordinates are ignored. With no points
    // at all, nothing is recorded and the current point stays.
    const std::size_t n = std::min(x.size(), y.size());
    c.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) c.points.push_back(to_fraction(*w, x[i], y[i]));
    if (c.points.empty()) return;
    state().pen = {x[n - 1], y[n - 1]};
    record(std::move(c));
}
}  // namespace

void polyline(const std::vector<double>& x, const std::vector<double>& y) { path(Shape::Polyline, x, y); }
void polygon(const std::vector<double>& x, const std::vector<double>& y) { path(Shape::Polygon, x, y); }

void rectangle(double x1, double y1, double x2, double y2) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = Shape::Rectangle;
    c.points = {to_fraction(*w, x1, y1), to_fraction(*w, x2, y2)};
    record(std::move(c));
}

void circle(double x, double y, double radius_x) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = Shape::Circle;
    c.points = {to_fraction(*w, x, y)};
    // The radius counts in x units and becomes a fraction of the target's width: 10 of 200 units
    // in an area 0.8 wide is 0.04. fabs keeps it positive when units or area run backwards.
    c.size = std::fabs(radius_x / span(w->units.x1, w->units.x2) * (w->area.x2 - w->area.x1));
    record(std::move(c));
}

void set_marker_size(double fraction_of_area_width) { state().marker_size = fraction_of_area_width; }

void marker(double x, double y, int shape) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = Shape::Marker;
    c.points = {to_fraction(*w, x, y)};
    c.size = state().marker_size * (w->area.x2 - w->area.x1);
    c.marker = shape;
    record(std::move(c));
}

void arrow(double x1, double y1, double x2, double y2, double head_fraction) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = Shape::Arrow;
    c.points = {to_fraction(*w, x1, y1), to_fraction(*w, x2, y2)};
    // The head size is passed on as given, without scaling by the area as marker and circle do.
    c.size = head_fraction;
    record(std::move(c));
}

void set_text_font(std::string_view family, double width_fraction, double height_fraction, bool bold, bool italic) {
    auto& s = state();
    s.gs.font_family = std::string(family);
    s.text_width_fraction = width_fraction;
    s.text_height_fraction = height_fraction;
    s.gs.bold = bold;
    s.gs.italic = italic;
}

void set_text_orientation(Justify justify, double angle_degrees) {
    state().gs.justify = justify;
    state().gs.angle = angle_degrees;
}

void text(double x, double y, std::string_view s) {
    WindowState* w = current();
    if (!w) return;
    Command c;
    c.shape = Shape::Text;
    c.points = {to_fraction(*w, x, y)};
    c.text = std::string(s);
    record(std::move(c));
}

// In user units, unlike the fraction record stores: 0.0125 of units 0 to 200 is 2.5. Without a
// window the answer is 0.
double char_width() {
    WindowState* w = current();
    return w ? state().text_width_fraction * std::fabs(w->units.x2 - w->units.x1) : 0.0;
}

double char_height() {
    WindowState* w = current();
    return w ? state().text_height_fraction * std::fabs(w->units.y2 - w->units.y1) : 0.0;
}

// Each byte counts as one character of fixed width: five letters at 2.5 units take 12.5.
double text_width(std::string_view s) { return char_width() * static_cast<double>(s.size()); }

void units_to_pixels(double x, double y, int& px, int& py) {
    WindowState* w = current();
    px = py = 0;
    if (!w) return;
    // target_size answers the page during a hardcopy, so pixels refer to the same target that
    // current() returned.
    const Size size = core::target_size();
    const Point f = to_fraction(*w, x, y);
    px = static_cast<int>(std::lround(f.x * size.width));
    // Pixel rows count from the top: fraction 0.3 of a height of 600 is 0.7 * 600 = 420.
    py = static_cast<int>(std::lround((1.0 - f.y) * size.height));
}

void pixels_to_units(int px, int py, double& x, double& y) {
    WindowState* w = current();
    x = y = 0.0;
    if (!w) return;
    pixels_to_fraction_units(*w, px, py, core::target_size(), x, y);
}

void set_cursor(int shape) { be().set_cursor(shape); }
void move_cursor(double x, double y) { be().move_cursor(state().current_window, x, y); }

// Scopes nest, and the backend hears about the outermost alone. A scope made without a backend
// remembers that in counted_, so its end does not lower a count it never raised.
BusyCursor::BusyCursor() : counted_(installed()) {
    if (counted_ && state().busy_scopes++ == 0) be().busy_changed(true);
}

BusyCursor::~BusyCursor() {
    auto& s = state();
    // The count can be zero here if install ran while the scope was open; the test keeps it from
    // going negative.
    if (counted_ && s.busy_scopes > 0 && --s.busy_scopes == 0 && installed()) be().busy_changed(false);
}

RubberBandResult rubber_band(RubberBand kind, double anchor_x, double anchor_y) {
    return be().rubber_band(state().current_window, kind, anchor_x, anchor_y);
}

int save_area_bitmap() {
    WindowState* w = current();
    if (!w) return 0;
    auto& s = state();
    const int id = s.next_bitmap++;
    // Keeps a copy of the drawing commands, not of pixels, so it can be drawn again at another
    // window size. Ids start at 1, which leaves 0 for failure.
    s.bitmaps[id] = w->list;
    return id;
}

void restore_area_bitmap(int handle) {
    auto& s = state();
    WindowState* w = current();
    auto it = s.bitmaps.find(handle);
    if (!w || it == s.bitmaps.end()) {
        set_error(GraphicsError);
        return;
    }
    w->list = it->second;
    be().window_changed(s.current_window);
}

void destroy_bitmap(int handle) { state().bitmaps.erase(handle); }

bool hardcopy_png(int handle, const std::string& path, int width_px, int height_px) {
    // Works from the named window's own list and ignores a hardcopy page being drawn.
    WindowState* w = window(handle);
    if (!w) {
        set_error(WindowNotOpen);
        return false;
    }
    if (width_px < 1 || height_px < 1) {
        set_error(GraphicsError);
        return false;
    }
    int os_code = 0;
    if (!render_png(w->list, path, width_px, height_px, os_code)) {
        set_error(os_code != 0 ? OsError : FileWriteError, os_code);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- dialogs

void dialog_load(int id) {
    auto& s = state();
    auto it = s.resources.dialogs.find(id);
    if (it == s.resources.dialogs.end()) {
        set_error(ResourceMissing);
        return;
    }
    if (auto old = s.dialogs.find(id); old != s.dialogs.end()) {
        // The backend lets go of the old model before erase destroys it. Loading a dialog that is
        // already loaded thus starts it afresh from the template, with its field contents lost.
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
    // Compares with the point asked for, not with the frame, because place_dialog may have put the
    // dialog elsewhere. The size is still refreshed.
    if (d.placed && d.asked_x == x && d.asked_y == y && (was_visible || mode != Show::Modal)) {
        d.frame.width = size.width;
        d.frame.height = size.height;
        return;
    }
    Frame owner;
    std::vector<Frame> others;
    const bool centred_question = mode == Show::Modal && (x == Centred || y == Centred);
    // For a centred question, or without an open owner window, owner and others stay empty and
    // place_dialog has no neighbour to go by.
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
    // The id and the former visibility are taken now: visible is overwritten just below, and after
    // a modal run the id is the way back to the model.
    const int id = d->tmpl.id;
    const bool was_visible = d->visible;
    d->visible = true;
    d->mode = mode;
    // Set before place, which reads the owner to find the window to go beside.
    d->owner = s.current_window;
    std::erase(s.shown_order, id);
    place(*d, mode, x, y, was_visible);
    s.shown_order.push_back(id);
    const int result = be().dialog_show(*d, mode, d->frame.x, d->frame.y);
    if (mode == Show::Modal) {
        // the model may have been unloaded while the dialog ran
        if (DialogModel* still = core::dialog(id)) still->visible = false;
        // A modeless dialog stays in shown_order until it is hidden, unloaded or loaded again.
        std::erase(s.shown_order, id);
    }
    return result;
}

void dialog_hide() {
    DialogModel* d = current_model();
    if (!d) return;
    // The model stays loaded and current, so its fields can still be read and written while it is
    // hidden.
    d->visible = false;
    std::erase(state().shown_order, d->tmpl.id);
    be().dialog_hidden(*d);
}

void dialog_unload() {
    auto& s = state();
    DialogModel* d = current_model();
    if (!d) return;
    // Copied first, because erase destroys the model that d points to.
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
    changed(*d, 0);
}

void put_string(int control, std::string_view s) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->text = std::string(s);
    // A positive length in the template is a limit in bytes: with length 8, a text of 10 bytes
    // loses its last two.
    if (f->control->type == ControlType::TextField && f->control->length > 0 &&
        f->text.size() > static_cast<std::size_t>(f->control->length))
        f->text.resize(static_cast<std::size_t>(f->control->length));
    changed(*d, control);
}

std::string get_string(int control) {
    FieldModel* f = field(control);
    if (!f) return {};
    const ControlType t = f->control->type;
    // Lists answer the chosen entry, or an empty string when nothing is chosen; other controls
    // answer their text.
    if (t == ControlType::DropDown || t == ControlType::ListBox)
        return f->selected >= 1 && f->selected <= static_cast<int>(f->entries.size()) ? f->entries[f->selected - 1]
                                                                                      : std::string();
    return f->text;
}

void put_real(int control, double value) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    // The field stores text, not the number, so get_real gives back what the field's format could
    // show of the value.
    f->text = trim(format_value(value, f->control->format));
    changed(*d, control);
}

bool get_real(int control, double& value) {
    FieldModel* f = field(control);
    if (!f) return false;
    double v = 0.0;
    // On a text that does not parse or a value outside the range, `value` is left alone, so
    // callers can preset it.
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
    // Choosing one button can clear others, so the backend is told about the whole group.
    for (int id : d->radio_group(control)) changed(*d, id);
}

int get_option(int first_control_of_group) {
    DialogModel* d = nullptr;
    if (!field(first_control_of_group, &d)) return 0;
    for (int id : d->radio_group(first_control_of_group))
        if (d->field(id)->checked) return id;
    return 0;
}

// Does not alter or check the text already in the field; the limits count when get_real or
// get_integer next reads it.
void set_range(int control, double min, double max) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->min = min;
    f->max = max;
    changed(*d, control);
}

void put_list(int control, const std::vector<std::string>& entries, int selected) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    f->entries = entries;
    // Entries count from 1 and 0 means none, so a selection outside the list becomes 0. A combo
    // box also takes the chosen entry as its text.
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
    // A combo box may hold typed text that is not among its entries, so its text is answered and
    // not the selection.
    if (f->control->type == ControlType::ComboBox) return f->text;
    return get_string(control);
}

// The position is kept as the field's text like any integer, which is why get_trackbar parses it
// and answers 0 when that fails.
void put_trackbar(int control, int value) { put_integer(control, value); }

int get_trackbar(int control) {
    FieldModel* f = field(control);
    int v = 0;
    return f && parse_integer(f->text, v) ? v : 0;
}

void set_trackbar_steps(int control, int tick_interval, int page_step) {
    DialogModel* d = nullptr;
    FieldModel* f = field(control, &d);
    if (!f) return;
    // Steps below 1 are raised to 1.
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
    // As in get_string: a drop-down cell answers its chosen entry, or an empty string when none is
    // chosen.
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

// ---------------------------------------------------------------- errors

int last_error() {
    auto& s = state();
    const int e = s.error;
    s.error = NoError;
    return e;
}

int last_os_error() {
    auto& s = state();
    const int e = s.os_error;
    s.os_error = 0;
    return e;
}

std::string error_message(int error, bool system_code) {
    // With system_code, `error` is an errno value such as last_os_error answers, not one of the
    // kit's own numbers.
    if (system_code) return std::strerror(error);
    switch (error) {
        case NoError: return "No error";
        case FileOpenError: return "Cannot open file";
        case FileReadError: return "Error reading file";
        case FileWriteError: return "Error writing file";
        case OsError: return "Operating system error";
        case DialogNotLoaded: return "Dialog not loaded";
        case UnknownControl: return "No such control in the current dialog";
        case WindowNotOpen: return "Window not open";
        case ResourceMissing: return "Resource not found";
        case UnknownColour: return "Unknown colour name";
        default: return "Graphics error";
    }
}

void set_error(int error, int os_code) {
    auto& s = state();
    // The latest error replaces an unread earlier one. A zero os_code leaves the stored system
    // code as it was, so that code may stem from an earlier failure.
    s.error = error;
    if (os_code != 0) s.os_error = os_code;
}

// ---------------------------------------------------------------- hardcopy

void set_hardcopy(HardcopyDriver driver, int width, int height) {
    auto& h = state().hardcopy;
    h.driver = driver;
    h.page = {width, height};
}

HardcopyDriver hardcopy_driver() { return state().hardcopy.driver; }
Size hardcopy_page() { return state().hardcopy.page; }

void switch_to_hardcopy() { state().hardcopy.selected = true; }

void switch_to_screen() {
    auto& h = state().hardcopy;
    h.selected = false;
    h.drawing = false;
    // Frees the commands of an unfinished page. Nothing has been written by then, because the file
    // is made in hardcopy_end.
    h.target = WindowState{};
}

bool hardcopy_selected() { return state().hardcopy.selected; }

bool hardcopy_start(const std::string& path, std::string_view title) {
    auto& s = state();
    auto& h = s.hardcopy;
    if (h.page.width < 1 || h.page.height < 1) {
        set_error(GraphicsError);
        return false;
    }
    // The page starts as the current window stands, so a picture drawn without
    // setting its area again comes out the same; line widths keep their ratio
    // to the window's width.
    WindowState page;
    Size reference = h.page;
    // Looks up the window directly and not through current(), which would answer the old page if
    // one were still being drawn. Without an open window the page keeps the default area and
    // units.
    if (WindowState* w = window(s.current_window)) {
        page.area = w->area;
        page.units = w->units;
        page.plot = w->plot;
        reference = be().window_size(s.current_window);
    }
    page.open = true;
    page.list.clear(PackedWhite);
    // A reference without width would give no ratio for line widths, so the page's own size takes
    // its place.
    page.list.set_reference(reference.width > 0 ? reference : h.page);
    h.target = std::move(page);
    h.path = path;
    h.title = std::string(title);
    h.drawing = true;
    return true;
}

bool hardcopy_drawing() { return state().hardcopy.drawing; }

bool hardcopy_end() {
    auto& h = state().hardcopy;
    if (!h.drawing) {
        set_error(GraphicsError);
        return false;
    }
    // Cleared before writing, so a failed write also ends the page: drawing goes to the window
    // again, and a second hardcopy_end without a new start fails.
    h.drawing = false;
    int os_code = 0;
    const bool ok = write_page(h.driver, h.target.list, h.page, h.path, h.title, os_code);
    // The list is needed until write_page is done; emptying the target here frees it on success
    // and failure alike.
    h.target = WindowState{};
    if (!ok) set_error(os_code != 0 ? OsError : FileWriteError, os_code);
    return ok;
}

// ---------------------------------------------------------------- backend hooks

namespace core {

GraphicsState& graphics_state() { return state().gs; }
double& marker_size() { return state().marker_size; }

PlotFrame& plot_frame() {
    static PlotFrame none;
    WindowState* w = current();
    if (!w) {
        // Callers get a reference they can write to. Resetting it on each call keeps values
        // written without a window from showing up in the next one.
        none = PlotFrame{};
        return none;
    }
    return w->plot;
}

// Sets no error when the window is closed; the size is then empty.
Size target_size() {
    auto& s = state();
    if (s.hardcopy.drawing) return s.hardcopy.page;
    return window(s.current_window) ? be().window_size(s.current_window) : Size{};
}

Point to_fraction(double x, double y) {
    WindowState* w = current();
    return w ? kit::to_fraction(*w, x, y) : Point{};
}

void post(const Message& m) {
    auto& s = state();
    // Disabled kinds are dropped here and never reach the queue, so enabling one later shows new
    // messages alone.
    if (!message_enabled(m.kind)) return;
    s.queue.push_back(m);
}

bool has_messages() { return !state().queue.empty(); }

bool message_enabled(int kind) {
    const auto& e = state().enabled;
    // Kinds outside the 32 flags count as enabled and cannot be switched off, since
    // enable_messages ignores them.
    return kind < 0 || kind >= static_cast<int>(e.size()) || e[kind];
}

// Looks in the map without the open test, so a closed window still answers its last drawing. An
// unknown handle gets an empty list.
const DisplayList& display_list(int handle) {
    static const DisplayList empty;
    auto& s = state();
    auto it = s.windows.find(handle);
    return it == s.windows.end() ? empty : it->second.list;
}

void to_units(int handle, double px, double py, Size size, double& x, double& y) {
    auto& s = state();
    auto it = s.windows.find(handle);
    // An unknown handle is treated as a window with area and units from 0 to 1, so the answer is
    // the plain fraction of `size`.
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
    // Not rounded, unlike units_to_pixels, and scaled to the size the caller gives and not to the
    // kit's target size.
    px = f.x * size.width;
    py = (1.0 - f.y) * size.height;
}

DialogModel* dialog(int id) {
    auto& s = state();
    auto it = s.dialogs.find(id);
    return it == s.dialogs.end() ? nullptr : it->second.get();
}

int current_dialog() { return state().current_dialog; }

std::vector<DialogModel*> shown_dialogs() {
    std::vector<DialogModel*> out;
    const auto& order = state().shown_order;
    // Runs backwards through the order, so the dialog shown last comes first.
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

// The user_ functions carry what the user did in the widgets into the model. They do not call
// changed(), so the backend is not told of an edit it has just reported itself.
void user_text(DialogModel& d, int control, const std::string& text) {
    FieldModel* f = d.field(control);
    if (!f) return;
    f->text = text;
    if (f->control->type == ControlType::TextField && f->control->length > 0 &&
        f->text.size() > static_cast<std::size_t>(f->control->length))
        f->text.resize(static_cast<std::size_t>(f->control->length));
    if (f->control->type == ControlType::ComboBox) {
        // Keeps the selection in step with the typed text: with entries A and B, typing B selects
        // 2 and typing C selects 0. Equal entries give the first.
        auto it = std::find(f->entries.begin(), f->entries.end(), text);
        f->selected = it == f->entries.end() ? 0 : static_cast<int>(it - f->entries.begin()) + 1;
    }
}

void user_check(DialogModel& d, int control, bool on) {
    if (FieldModel* f = d.field(control)) f->checked = on;
}

void user_choose(DialogModel& d, int control, int entry) {
    FieldModel* f = d.field(control);
    if (!f) return;
    f->selected = entry >= 1 && entry <= static_cast<int>(f->entries.size()) ? entry : 0;
    // Without a valid entry the combo box's text is emptied along with the selection.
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

// Leaves the decision to post: field changes are off at the start, so nothing is queued until the
// program enables them.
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
