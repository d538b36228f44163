// What the mouse does to a pseudosection: the points a click or a dragged
// box picks, skip flags set or cleared on them, and their phases flipped.
// Pure functions of the section, the view and the mapping of plot units to
// the window's graphics units; the edits go into the sounding curves.
#pragma once

#include <vector>

#include "interaction/graphics_map.h"
#include "review/qcs_draw.h"
#include "review/qcs_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The point nearest a click (graphics units) within `tolerance`, among the
// points in view; -1 when none, or when the click is outside the graphics frame.
int qcs_select_point(const SectionData& data, const ViewBox& view, const GraphicsMap& map, double gx, double gy,
                     double tolerance);
// The points a mouse box picks (corners in graphics units, as delivered): all
// in view and inside the box, or for a box under 0.01 square units the one
// nearest its centre.
std::vector<int> qcs_picked_points(const SectionData& data, const ViewBox& view, const GraphicsMap& map, double gx1,
                                   double gy1, double gx2, double gy2);
// Skips (flag 1) or restores (flag 0) the points: both weights for the
// magnitude, the phase weight for a phase. True when a weight changed.
bool qcs_set_skip(Survey& sv, SectionData& data, const std::vector<int>& points, int flag, int iQuantity);
// Turns the impedance and magnetic phases of the points by half a turn.
// True when a phase changed.
bool qcs_flip_zp(Survey& sv, const SectionData& data, const std::vector<int>& points);
// The same for every point of every curve of a whole section.
bool qcs_flip_zp0(Survey& sv, const PseudosectionRecord& section);

}  // namespace kestrel
