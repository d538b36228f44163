// The levels and colours of the review windows' colour fills: one level per
// contour step from the lowest value's step (with one more ten steps below
// it, so that the lowest band is filled), the step doubled until there are
// at most `max_levels`, each level coloured from the colour-fill table by where it
// lies between the colour range's ends.
#pragma once

#include <cstdint>
#include <vector>

#include "interaction/cft_data.h"

namespace kestrel {

// `step` is doubled in place when needed; `reversed` runs the colours from
// the top of the range down.
void colour_levels(float vmin, float vmax, float& step, float cmin, float cmax, bool reversed,
                   const ColourFillTable& cft, std::vector<double>& levels, std::vector<std::int32_t>& colours,
                   int max_levels = 256);

}  // namespace kestrel
