// The levels and colours of the review windows' colour fills: one level per
// contour step from the lowest value's step (with one more ten steps below
// it, so that the lowest band is filled), the step doubled until there are
// at most `max_levels`, each level coloured from the colour-fill table by where it
// lies between the colour range's ends.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "interaction/cft_data.h"

namespace kestrel {

// The levels alone, for the contour lines drawn at the fill's levels.
// `step` is doubled in place when needed.
void fill_levels(float vmin, float vmax, float& step, std::vector<double>& levels, int max_levels = 256);
// Black contour lines of a grid (as kit::plot_contour_lines takes it) at the
// levels fill_levels gives. False (a kit error set) on inconsistent arguments.
bool contour_lines_at_fill_levels(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                                  float vmin, float vmax, float& step);
// `step` is doubled in place when needed; `reversed` runs the colours from
// the top of the range down.
void colour_levels(float vmin, float vmax, float& step, float cmin, float cmax, bool reversed,
                   const ColourFillTable& cft, std::vector<double>& levels, std::vector<std::int32_t>& colours,
                   int max_levels = 256);

}  // namespace kestrel
