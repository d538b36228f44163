// The kit's drawing calls (part of kit/kit.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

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

}  // namespace kit
