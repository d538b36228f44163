// What the mouse does in the H-field review: skip flags of H points, picked
// by a click or a dragged box (graphics units, as delivered) among the
// points in view.
#pragma once

#include "corrections/h1d_sections.h"
#include "interaction/graphics_map.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The point nearest a click within `radius` graphics units among those in
// view; -1 when none.
int h1d_select_point(const H1DData& d, const ViewBox& view, const GraphicsMap& map, double gx, double gy,
                     double radius);
// flag true skips (B.wgt 0), false restores (B.wgt 1): a box smaller than
// 0.01 square units is a click on the nearest point, else every point in
// view inside the box. True when a weight changed.
bool h1d_set_skip(Survey& sv, H1DData& d, const ViewBox& view, const GraphicsMap& map, bool flag, double gx1,
                  double gy1, double gx2, double gy2);

}  // namespace kestrel
