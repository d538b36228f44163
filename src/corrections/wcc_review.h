// The capacitive-coupling review: curve by curve, the contact resistance,
// setup-wire length and wire capacitance of the Zxx..Zyy curves, the
// observed apparent resistivity and phase beside the corrected ones, writing
// the parameters to a ".wcc" file, and Continue applying the correction.
#pragma once

#include <string>
#include <vector>

#include "corrections/wcc_correct.h"
#include "corrections/wcc_draw.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The label of a curve: station name, Rx.Cmp and transmitter.
std::string wcc_curve_label(const MTDRecord& c);

// Status 0 after Continue (the correction applied) or Cancel (the parameters
// kept, the data untouched), 3 when the main window is to close.
int WCC_Review(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, const std::string& path);

}  // namespace kestrel
