// Smoothing of one sounding curve (magnitude and phase at n frequencies)
// against ln(angular frequency); skipped points get interpolated values.
#pragma once

#include <span>

namespace kestrel {

// method 1: phase-slope method (resistivity consistent with the smoothed
// phase); 2: complex smoothing of sqrt(mag) e^(i phase); any other: of
// mag e^(i phase). option 1 "Minimal", 2 "Moderate", 3 "Robust" (other values
// act as 1). mask[k] != 0 leaves point k out of the fit. freq in Hz
// (ascending), phase and perr in mrad. magout and phaseout get a value at
// every one of the n frequencies; with fewer than 4 used points (or too few
// for the option's despike or median window) they are the input.
void zp_smooth(int method, int option, int n, std::span<const int> mask, std::span<const float> freq,
               std::span<const float> mag, std::span<const float> phase, std::span<const float> perr,
               std::span<float> magout, std::span<float> phaseout);

}  // namespace kestrel
