// Static corrections at one frequency per receiver station: each station's
// apparent resistivity at its static-correction frequency, a corrected value
// for it, and the shift of the station's in-line curves by their ratio.
#pragma once

#include <string>

#include "survey/mtd_data.h"

namespace kestrel {

// Interpolates every curve's apparent resistivity to its station's
// static-correction frequency (StnFreqN) into AResN, and gives each receiver
// station (StnAResN, StnZPhzN) the geometric mean over its in-line types.
// Status 0; 1 when a station and type has no usable point or a receiver
// station has no in-line curve (reported).
int Get_AResN_ZPhzN(Survey& sv);

// Scales the Zxy, Zyx, Zvec and Zdet curves (and the Zxx and Zyy curves
// beside their Zxy and Zyx curves) by StnSResN over their AResN.
void shift_soundings(Survey& sv);

// "Use *.STC File": the corrections saved in "<base>.stc" beside the data
// file, applied to the curves. Status 0; 1 when the file or the
// interpolation fails, with the curves unchanged.
int use_stc_file(Survey& sv, const std::string& DataFile, int& DataChanged, std::string& OutputTitle);

}  // namespace kestrel
