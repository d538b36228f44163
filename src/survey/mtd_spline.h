// Smoothing-spline companions (the CS_ block) of the sounding curves.
#pragma once

#include <span>

#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr float SplineAResLow = 0.001f;
inline constexpr float SplineAResHigh = 1.0E9f;

// Fits every curve of at least 4 points; others get CS_nFreq = 0. Status 1
// when there are no curves, else that of the last curve fitted (0 when none).
int mtd_spline(Survey& sv);
// Fits one curve between the resistivity limits. Status 0, 1 when the curve
// has too few usable points or too short a frequency span (CS_ then holds
// copies of SRes and ZPfld).
int mtd_spline_hmtd(MTDRecord& rec, float ares_low, float ares_high);
// Weighted five-point Gaussian smoothing of y (ends repeated).
void flt_gaussian5pnt(int n, std::span<const float> y, std::span<const float> w, std::span<float> ys);

}  // namespace kestrel
