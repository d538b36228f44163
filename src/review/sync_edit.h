// What the mouse does in the synchronization review: skip flags of E or B
// points and the polarity of chosen points, picked by a click or a dragged
// box (graphics units, as delivered) among the points in view.
#pragma once

#include "interaction/graphics_map.h"
#include "review/sync_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The point of panel 1 (E) or 2 (B) nearest a click within the tolerance,
// among the points in view; -1 when none or when the click is outside the
// graphics frame.
int sync_select_point(const SyncData& d, const ViewBox& view, const GraphicsMap& map, double gx, double gy, int panel,
                      double tolerance);
// Flag 1 skips, 0 restores: in a box the E points of panel 1 and the B
// points of panel 2 inside it; a click, the nearest E point and the nearest
// B point. The weights go into the curves at once. True when one changed.
bool sync_set_flag(Survey& sv, SyncData& d, const ViewBox& view, const GraphicsMap& map, int flag, double gx1,
                   double gy1, double gx2, double gy2);
// Turns the E and B phases of the chosen points (and of their curves) by
// half a turn. True when a point was chosen.
bool sync_flip_txsign(Survey& sv, SyncData& d, const ViewBox& view, const GraphicsMap& map, double gx1, double gy1,
                      double gx2, double gy2);

}  // namespace kestrel
