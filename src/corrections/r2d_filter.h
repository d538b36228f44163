// The robust 2D smoothing filter: every point's SRes and phase become a
// robust weighted mean of the points near it, along the line (curves of the
// same Z type and transmitter) and down the sounding.
#pragma once

#include "survey/mtd_data.h"

namespace kestrel {

struct R2dSettings {
    float width = 100.0f;     // along-line width, station numbers
    float ratio = 0.1f;       // frequency ratio down the sounding (ln units)
    float min_weight = 0.1f;  // rank weight of the extreme values
};

// Dialog 106. Status 0 with the settings read back on Continue, 1 on Cancel.
int R2D_Filter_Verify(R2dSettings& s);

// One smoothing pass over every curve, in place.
void r2d_smooth(Survey& sv, const R2dSettings& s);

// The command: asks for the settings, smooths, recomputes the statistics and
// splines and sets DataChanged. Status 0; 1 on Cancel, with nothing changed.
int r2d_filter(Survey& sv, int& DataChanged);

}  // namespace kestrel
