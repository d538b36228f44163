/*
 * Maps the plot points (0, 0) and (1, 1): the first gives the offsets, the difference the scales.
 */
#include "review/graphics_map.h"

#include "kit/plot.h"

namespace kestrel {

GraphicsMap current_graphics_map() {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    kit::plot_to_graphics(0.0, 0.0, x0, y0);
    kit::plot_to_graphics(1.0, 1.0, x1, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kestrel
