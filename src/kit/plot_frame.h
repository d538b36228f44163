// The plot layer's state of one drawing target (a window or the hardcopy
// page), kept by the kit core beside the target's graphics area and units.
#pragma once

#include "kit/kit.h"
#include "kit/plot.h"

namespace kit {

struct PlotFrame {
    Rect area{0.0, 0.0, 1.0, 1.0};  // fractions of the graphics area
    Rect units{0.0, 0.0, 1.0, 1.0};
    Scale x_scale = Scale::Linear;
    Scale y_scale = Scale::Linear;
    UserScale x_user;
    UserScale y_user;
    bool clip = false;
};

}  // namespace kit
