// Smoothing-spline companions (the CS_ block) of the sounding curves.
#pragma once

#include <span>

#include "foundation/parallel_in_order.h"
#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr float SplineAResLow = 0.001f;
inline constexpr float SplineAResHigh = 1.0E9f;

// Fits every curve of at least 4 points, on up to `threads` threads; others
// get CS_nFreq = 0. Status 1 when there are no curves, else that of the last
// curve fitted (0 when none).
int mtd_spline(Survey& sv, int threads = available_cores());
// Fits one curve between the resistivity limits. Status 0, 1 when the curve
// has too few usable points or too short a frequency span (CS_ then holds
// copies of SRes and ZPfld).
int mtd_spline_hmtd(MTDRecord& rec, float ares_low, float ares_high);
// Another one-curve fit, of the measured impedance: Z / sqrt(f) as a complex
// value whose real and imaginary parts are fitted by two smoothing splines
// against ln f; the resistivity and phase of the evaluated value at the
// curve's frequencies become its D+ block (errors missing). Status 0, 1 as
// mtd_spline_hmtd (the D+ block is then left as it was).
int mtd_spline_hmtd_z00(MTDRecord& rec);
// First and second derivative at the middle of three unequally spaced points
// (x1, y1), (x2, y2), (x3, y3). A spacing below 1.0E-6 counts as zero and the
// difference is then taken over the larger spacing; 0 when both are zero.
float fp2slope(float x1, float x2, float x3, float y1, float y2, float y3);
float fp2curvature(float x1, float x2, float x3, float y1, float y2, float y3);
// Weighted five-point Gaussian smoothing of y (ends repeated).
void flt_gaussian5pnt(int n, std::span<const float> y, std::span<const float> w, std::span<float> ys);

}  // namespace kestrel
