// Drawing of the synchronization review: phase(E) above phase(B) as colour
// fills with the station labels, frequency ticks and titles and every
// point's phase written at its place; the same drawing as a PNG image.
#pragma once

#include <string>

#include "interaction/cft_data.h"
#include "review/sync_sections.h"

namespace kestrel {

inline constexpr double SyncFrameWidth = 24.0;
inline constexpr double SyncFrameHeight = 17.8;

// Status 0, 1 when there is nothing to fill.
int Sync_Plot_Show(SyncData& d, const ColourFillTable& cft, const ViewBox& view);
// Status 0, 1 when the image cannot be written (the kit reports why).
int Sync_Plot_PNG(const std::string& path, SyncData& d, const ColourFillTable& cft, const ViewBox& view);

// Black contour lines of both grids at the levels of their colour fill,
// over what is drawn. Status 0, 1 when there are no grids or they cannot be
// drawn.
int Sync_Contours(SyncData& d);

// The phase written at a point: whole milliradians, in brackets when skipped.
std::string sync_point_label(float phase, bool skipped);

}  // namespace kestrel
