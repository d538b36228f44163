// Drawing of the H-field review: the real or imaginary part of the section's
// grid as a colour fill, its stations and frequencies along the axes, and
// every point's value written at its place.
#pragma once

#include <string>

#include "corrections/h1d_sections.h"
#include "interaction/cft_data.h"
#include "interaction/graphics_map.h"

namespace kestrel {

inline constexpr int H1DRealPart = 1;
inline constexpr int H1DImaginaryPart = 2;

// Status 0, 1 when there is no grid to fill.
int h1d_plot(H1DData& d, const ColourFillTable& cft, const ViewBox& view, int part, const std::string& title);

// A value as posted: whole above 10, one decimal above 1, else two; in
// brackets when skipped.
std::string h1d_value_label(float v, bool skipped);
// A frequency along the vertical axis: whole from 1 Hz, three decimals from
// 0.1 Hz, scientific below.
std::string h1d_frequency_label(float f);

}  // namespace kestrel
