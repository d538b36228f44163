/*
 * Brings milliradian phases into a working range: folding shifts by half turns, flipping adds half
 * a turn, and classifying picks a range code without changing the phase.
 */
#include "foundation/phase.h"

#include <cmath>

#include "foundation/prm_data.h"

namespace kestrel {

namespace {
constexpr float ThreeQuarterPi = 2.3561945f;
constexpr float MinusHalfPi = -1.5707964f;
// The same limits in milliradians, as 32-bit values.
constexpr float MinusQuarterPiMrad = -785.39813f;
constexpr float ThreeQuarterPiMrad = 2356.1946f;
constexpr float TwoThousandPi = 6283.185f;
constexpr float ThousandPi = 3141.5928f;
}  // namespace

void zphz_fold(float& phase) {
    if (phase < MissingTestR4) return;
    const float x = phase * 0.001f;
    // Wraps into one turn first, so a single half-turn shift is enough below: 3000 mrad gives 3.0,
    // then about -0.1416, stored as -141.6.
    float y = std::atan2(std::sin(x), std::cos(x));
    if (y > ThreeQuarterPi) y = y - Pi;
    if (y < MinusHalfPi) y = y + Pi;
    phase = 1000.0f * y;
}

void zphz_flip(float& phase) {
    const float v = phase + TwoThousandPi;
    phase = std::fmod(v, TwoThousandPi) - ThousandPi;
}

int izphz_quadrant(float phase) {
    if (phase < -PhaseLimit || phase > PhaseLimit) return 0;
    if (phase > MinusQuarterPiMrad && phase < ThreeQuarterPiMrad) return 1;
    return 3;
}

}  // namespace kestrel
