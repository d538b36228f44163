// Drawing the capacitive-coupling review's curve: its axes, and its layout
// (the points with and without the correction) on the screen.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

// The axis ranges of a curve's plot: n decades of frequency ending at the
// decade above its highest frequency, n decades of resistivity centred on
// its median. A curve without a positive highest frequency or median takes
// the survey's.
struct WccAxes {
    double xmin = 1.0, xmax = 1.0E4, ymin = 1.0E-2, ymax = 1.0E2;
};
WccAxes wcc_plot_initialize(const Survey& sv, int curve, int nx, int ny);
// The number of decades both axes show: those of the survey's frequencies,
// 4 to 12.
int wcc_decades(const Survey& sv);

// What the review plots of a curve: its points with a resistivity of at
// least 1e-20, their frequencies, observed resistivity and folded phase
// (mrad), the same corrected for time constant T (T = 0: unchanged; T < 0:
// the coupling put back in), weights and resistivity errors (per cent).
struct WccLayout {
    std::vector<double> f, rho, rhoc, phi, phic, w, e;
};
WccLayout wcc_layout(const MTDRecord& c, float T);

// Draws a layout in the selected window: the axes, the observed points
// with their error bars and phase arrows, the corrected curve with its
// phase marks, skipped points in red.
void wcc_draw(const WccLayout& layout, const WccAxes& axes);
// The curve's points with and without the correction of time constant T:
// wcc_draw of its wcc_layout.
void WCC_Plot(const Survey& sv, int curve, float T, const WccAxes& axes);

}  // namespace kestrel
