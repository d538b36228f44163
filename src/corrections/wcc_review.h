// The capacitive-coupling review: curve by curve, the contact resistance,
// setup-wire length and wire capacitance of the Zxx..Zyy curves, the
// observed apparent resistivity and phase beside the corrected ones, writing
// the parameters to a ".wcc" file, and Continue applying the correction.
#pragma once

#include <string>
#include <vector>

#include "corrections/wcc_correct.h"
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

// The curve's points with and without the correction of time constant T.
void WCC_Plot(const Survey& sv, int curve, float T, const WccAxes& axes);

// The label of a curve: station name, Rx.Cmp and transmitter.
std::string wcc_curve_label(const MTDRecord& c);

// Status 0 after Continue (the correction applied) or Cancel (the parameters
// kept, the data untouched), 3 when the main window is to close.
int WCC_Review(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, const std::string& path);

}  // namespace kestrel
