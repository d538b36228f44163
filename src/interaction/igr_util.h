// Interactive-graphics helpers of the review windows: the rubber-band zoom and
// selection boxes, a mouse point picker, nice axis limits, asinh10 axes,
// window shapes, the weight colour ramp and check-box <-> logical helpers.
//
// Coordinates are in the current user units of the kit's graphics area.
// Box statuses: 0 done, 1 cancelled (ESC, a box of one pixel or less, or an
// unfinished rubber band); a cancelled box leaves the outputs without meaning.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kit/kit.h"

namespace kestrel {

// Rubber-band zoom box from two mouse presses, shown with `cursor` until the
// first press; the box is ordered (x1 <= x2, y1 <= y2) and clipped to the area.
// Status 0, 1 for ESC or no box, 3 when the main window is to close.
void IGr_ZoomMouseBox(int cursor, float& x1, float& y1, float& x2, float& y2, int& status);
// Selection box dragged from the mouse press `press` with the kit's own
// rubber-band input; ordered and clipped whatever the status.
void IGr_SelectMouseBox(const kit::Message& press, float& x1, float& y1, float& x2, float& y2, int& status);
// The point of the next mouse press; status 1 when cancelled with ESC.
void IGr_GetMousePoint(int cursor, float& x, float& y, int& status);

// Nice axis limits with n intervals (a real): start .. end in steps of step,
// containing vmin .. vmax.
void plt_tidy_axisr8(double vmin, double vmax, double n, double& start, double& end, double& step);
void plt_tidy_axisr4(float vmin, float vmax, float n, float& start, float& end, float& step);

// asinh(x / (2c)) / ln 10, and its inverse c (10^y - 10^-y); c > 0.
float fasinh10(float x, float c);
float fsinh10(float y, float c);

// Tick marks of an asinh10 axis between axis_min and axis_max (transformed
// units) with decade exponent e (c = 10^e). The major list's capacity is the
// smaller of major.size() and labels.size(), the minor list's minor.size().
void asinh10_ticks(float axis_min, float axis_max, int e, std::span<float> major, std::span<std::string> labels,
                   int& nmajor, std::span<float> minor, int& nminor);

// Grows the box about its centre to height / width = ratio, its half height at
// least min_half_height.
void plt_window_resize(float ratio, float min_half_height, float& x1, float& x2, float& y1, float& y2);
// A window size (pixels) of height / width = ratio within 95 % of the screen;
// status 1 (reported) for a ratio outside 0.1 .. 10.
void IGr_WindowShape(float ratio, int& width, int& height, int& status);

// Colour of a weight 0..1 (red, yellow, blue, cyan, green), packed as
// red + 256 green + 65536 blue.
std::int32_t iwgtcolor(float weight);
// Check-box state <-> logical.
int iintlog(bool flag);
bool blogint(int value);

// Initialisation entry of the module; does nothing.
void igr_util();

}  // namespace kestrel
