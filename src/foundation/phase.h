// Folding, flipping and classifying impedance phases (32-bit floats, mrad).
// All arithmetic is done in 32-bit floats.
#pragma once

namespace kestrel {

// Folds the phase by half turns into -pi/2 .. 3 pi/4 (as mrad); a missing
// phase (below -9.0E31) stays unchanged.
void zphz_fold(float& phase);
// Turns the phase by half a turn, wrapped into -pi .. pi (as mrad). Callers
// pass present phases only.
void zphz_flip(float& phase);
// 1 for -pi/4 < phase < 3 pi/4, 3 for the rest of -3141.6 .. 3141.6, 0 outside
// (the missing value included).
int izphz_quadrant(float phase);

}  // namespace kestrel
