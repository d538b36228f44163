// The plotter driver: a display list as an HP-GL/1 file for a page measured
// in units of 1/72 inch, drawn in plotter units of 0.025 mm (1016 per inch)
// with the input points P1 and P2 at the page's corners. Colours go to the
// nearest of seven pens (1 black, 2 red, 3 green, 4 blue, 5 cyan, 6 magenta,
// 7 yellow); white is left out, as the paper shows it; filled areas are
// hatched with lines one pen width apart.
#pragma once

#include <ostream>

#include "kit/display_list.h"

namespace kit {

inline constexpr double HpglUnitsPerPageUnit = 1016.0 / 72.0;
// Distance between hatch lines, in plotter units (0.35 mm).
inline constexpr int HpglHatchStep = 14;

// The pen of a packed colour; 0 for white.
int hpgl_pen(std::int32_t colour);
void write_hpgl(std::ostream& out, const DisplayList& list, Size page);

}  // namespace kit
