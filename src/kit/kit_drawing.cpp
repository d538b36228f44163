// Drawing into the current window's display list, and what the kit reads
// back from it.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/core.h"
#include "kit/fortran_format.h"
#include "kit/kit_state.h"
#include "kit/png_render.h"

namespace kit {
namespace {

// Turns drawing calls in user units into commands in window fractions and appends them to a
// display list: the current window's or, while a hardcopy page is being drawn, the page's. The
// shape functions get their target from current(), convert points with to_fraction and pass a
// Command to record, which stamps it with the graphics state of that moment, so later colour or
// font changes leave earlier commands alone. Pen, marker size and text fractions are shared by all
// windows. For a window, record also refreshes the list's reference size and tells the backend to
// update.
void record(Command c) {
    auto& s = state();
    WindowState* w = current();
    if (!w) return;
    c.state = s.gs;
    // Text sizes are fractions of the area and become fractions of the window here: 0.02 in an
    // area from 0.1 to 0.9 gives 0.016.
    c.state.char_width = s.text_width_fraction * (w->area.x2 - w->area.x1);
    c.state.char_height = s.text_height_fraction * (w->area.y2 - w->area.y1);
    // A page has no window to repaint, and hardcopy_start has already set its list's reference
    // size.
    if (s.hardcopy.drawing) {
        w->list.add(std::move(c));
        return;
    }
    w->list.set_reference(be().window_size(s.current_window));
    w->list.add(std::move(c));
    be().window_changed(s.current_window);
}

struct NamedColour {
    const char* name;
    std::int32_t rgb;
};

// Red sits in the low byte: pack(255, 165, 0) is 255 + 42240 = 42495. Each part must be 0 to 255,
// or it would carry into the next byte.
constexpr std::int32_t pack(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Names must be upper case here, because set_colour raises its input to upper case and then
// compares exactly.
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

// ---------------------------------------------------------------- drawing

void set_area(double x1, double y1, double x2, double y2) {
    // During a hardcopy this changes the page's area and leaves the window's alone.
    if (WindowState* w = current()) w->area = {x1, y1, x2, y2};
}

void set_units(double x1, double y1, double x2, double y2) {
    if (WindowState* w = current()) w->units = {x1, y1, x2, y2};
}

Rect area() {
    WindowState* w = current();
    // Without a window the result is the unit square, so its width and height are not zero.
    return w ? w->area : Rect{};
}

Rect units() {
    WindowState* w = current();
    return w ? w->units : Rect{};
}

void set_colour(std::string_view name) {
    std::string n = trim(name);
    // toupper is undefined for negative values, which a plain char above 127 may have; hence the
    // cast to unsigned char.
    for (auto& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& c : colour_names) {
        if (n == c.name) {
            state().gs.colour = c.rgb;
            return;
        }
    }
    // An unknown name leaves the colour as it was.
    set_error(UnknownColour);
}

void set_colour_rgb(int red, int green, int blue) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    state().gs.colour = pack(clamp(red), clamp(green), clamp(blue));
}

// Keeps the low 24 bits, so -1 becomes white.
void set_colour_packed(std::int32_t rgb) { state().gs.colour = rgb & 0xFFFFFF; }
std::int32_t current_colour() { return state().gs.colour; }
void set_line_style(LineStyle style) { state().gs.line_style = style; }
void set_line_width(double pixels) { state().gs.line_width = pixels > 0.0 ? pixels : 1.0; }
void set_fill(Fill fill) { state().gs.fill = fill; }
void set_plot_mode(PlotMode mode) { state().gs.mode = mode; }

void move_to(double x, double y) { state().pen = {x, y}; }

void line_to(double x, double y) {
    // The pen is where the last move_to, line or path ended; line() moves it on to (x, y), so
    // successive calls join up.
    const Point from = state().pen;
    line(from.x, from.y, x, y);
}

void line(double x1, double y1, double x2, double y2) {
    WindowState* w = current();
    // The pen moves even when no window is open, whereas path() leaves it in place then.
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
    // Surplus coordinates are ignored: 5 x values and 4 y values give 4 points.
    const std::size_t n = std::min(x.size(), y.size());
    c.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) c.points.push_back(to_fraction(*w, x[i], y[i]));
    // Must come before the pen update, where n - 1 would wrap round for n = 0.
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
    // The radius goes from x units to a fraction of the window's width: 5 in units 0 to 100 over
    // an area 0.2 to 0.8 wide gives 0.03. fabs keeps it positive when the x axis runs backwards.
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
    c.size = head_fraction;
    record(std::move(c));
}

void set_text_font(std::string_view family, double width_fraction, double height_fraction, bool bold, bool italic) {
    // The two size fractions stay outside gs because the area is only known when something is
    // drawn; a later set_area therefore changes the size of new text.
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

double char_width() {
    WindowState* w = current();
    // With units from 0 to 500, a fraction of 0.02 gives 10 units; fabs covers reversed axes.
    return w ? state().text_width_fraction * std::fabs(w->units.x2 - w->units.x1) : 0.0;
}

double char_height() {
    WindowState* w = current();
    return w ? state().text_height_fraction * std::fabs(w->units.y2 - w->units.y1) : 0.0;
}

// Works from the byte count at one fixed width per byte; no glyphs are measured.
double text_width(std::string_view s) { return char_width() * static_cast<double>(s.size()); }

void units_to_pixels(double x, double y, int& px, int& py) {
    WindowState* w = current();
    px = py = 0;
    if (!w) return;
    const Size size = core::target_size();
    const Point f = to_fraction(*w, x, y);
    px = static_cast<int>(std::lround(f.x * size.width));
    // Fractions count up from the bottom and pixels down from the top: 0.75 in a height of 400 is
    // row 100.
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

BusyCursor::BusyCursor() : counted_(installed()) {
    // Only the step from 0 to 1 shows the cursor. counted_ remembers whether this scope was
    // counted, so one opened before installation never lowers the count.
    if (counted_ && state().busy_scopes++ == 0) be().busy_changed(true);
}

BusyCursor::~BusyCursor() {
    auto& s = state();
    // The count is checked because install() may have reset the state while the scope lived;
    // installed() is checked because be() throws without a backend, which in a destructor would
    // end the program.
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
    // Keeps the window's whole display list, not pixels.
    s.bitmaps[id] = w->list;
    return id;
}

void restore_area_bitmap(int handle) {
    auto& s = state();
    WindowState* w = current();
    auto it = s.bitmaps.find(handle);
    if (!w || it == s.bitmaps.end()) {
        // Replaces the WindowNotOpen that current() sets, so both failures report GraphicsError.
        set_error(GraphicsError);
        return;
    }
    // Drops whatever was drawn since the save. The entry stays stored, so it can be restored again
    // until destroy_bitmap.
    w->list = it->second;
    be().window_changed(s.current_window);
}

void destroy_bitmap(int handle) { state().bitmaps.erase(handle); }

bool hardcopy_png(int handle, const std::string& path, int width_px, int height_px) {
    // Looks the window up by handle rather than through current(), so a page being drawn does not
    // take its place.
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

}  // namespace kit
