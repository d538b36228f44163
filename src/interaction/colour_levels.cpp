/*
 * Spaces levels one contour step apart and looks up a colour for each. The line drawing and the
 * colouring both get their levels from fill_levels, so the two agree when given the same range,
 * step and level limit. The step is passed by reference, and the caller gets back the coarser one.
 */
#include "interaction/colour_levels.h"

#include <algorithm>
#include <cmath>

#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

void fill_levels(float vmin, float vmax, float& step, std::vector<double>& levels, int max_levels) {
    // A grid without values gives an empty or reversed range (vmin above
    // vmax): two levels. A range of more levels than an int holds is cut to
    // max_levels' worth before it is counted.
    const auto count = [&] {
        const float steps = (vmax - vmin) / step;
        if (!(steps > 0.0f)) return 2;
        return static_cast<int>(std::min(steps, 2.0f * static_cast<float>(max_levels))) + 2;
    };
    int n = count();
    // Range 0 to 1000 at step 1 with 256 levels allowed counts 514 (capped), 502 and then 252, so
    // step ends as 4. The loop relies on a step above zero and a max_levels of at least 2.
    while (n > max_levels) {
        step *= 2.0f;
        n = count();
    }
    n = std::max(n, 2);
    const double s = step;
    // The nearest multiple may lie above vmin: 3.7 at step 1 gives 4, and the level at -6 covers
    // the rest.
    const double l0 = s * std::nearbyint(vmin / s);
    levels.assign(static_cast<std::size_t>(n), 0.0);
    levels[0] = l0 - 10.0 * s;
    levels[1] = l0;
    for (int k = 2; k < n; ++k) levels[static_cast<std::size_t>(k)] = levels[static_cast<std::size_t>(k - 1)] + s;
}

bool contour_lines_at_fill_levels(std::span<const float> x, std::span<const float> y, std::span<const float> z,
                                  float vmin, float vmax, float& step) {
    std::vector<double> levels;
    fill_levels(vmin, vmax, step, levels);
    kit::set_colour("BLACK");
    return kit::plot_contour_lines(x, y, z, std::vector<float>(levels.begin(), levels.end()));
}

void colour_levels(float vmin, float vmax, float& step, float cmin, float cmax, bool reversed,
                   const ColourFillTable& cft, std::vector<double>& levels, std::vector<std::int32_t>& colours,
                   int max_levels) {
    fill_levels(vmin, vmax, step, levels, max_levels);
    const int n = static_cast<int>(levels.size());
    colours.assign(static_cast<std::size_t>(n), 0);
    // The floor avoids a division by zero when cmin is not below cmax; the clamp then sends levels
    // to one end of the ramp.
    const double span = std::max(static_cast<double>(cmax - cmin), 1.0e-30);
    for (int k = 0; k < n; ++k) {
        double p = std::clamp(100.0 * (levels[static_cast<std::size_t>(k)] - cmin) / span, 0.0, 100.0);
        if (reversed) p = 100.0 - p;
        int red = 0, green = 0, blue = 0;
        cft_get(cft, static_cast<float>(p), red, green, blue);
        colours[static_cast<std::size_t>(k)] = kit::packed_from_rrggbb(red * 65536 + green * 256 + blue);
    }
}

}  // namespace kestrel
