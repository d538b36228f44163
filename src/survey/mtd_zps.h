// |Z| from the phase: a resistivity curve integrated from the smoothed phase
// slope of every sounding curve, kept in its PS_ block; and the list of the
// survey's distinct data frequencies.
#pragma once

#include <span>
#include <string>

#include "foundation/parallel_in_order.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Every curve of at least three points gets a PS_ block; the others none.
// The curves run on up to `threads` threads. Sets PSDone. Status 1 when
// there are no curves, else 0.
int zps_to_zmag(Survey& sv, int threads = available_cores());

// One curve (0-based index); Zxx and Zyy are smoothed as principal curves.
// A curve of fewer than three points keeps its PS_ block. Status 1 when the
// index is outside 0..NMTD-1, else 0.
int zps_to_zmag_imtd(Survey& sv, int curve);

// The distinct frequencies (ascending) of the first curve and of every Zxx,
// Zxy, Zyx and Zyy curve, at most list.size() of them (a warning reports the
// ones dropped). Status 1 when there are no curves, else 0.
int MTD_FrqList(const Survey& sv, std::span<float> list, int& count);

// Phase of point k as the smoothers take it: Z_phz while its phase weight is
// above SkipWeight, else the smoothing spline's (Z_phz when the curve has no
// spline there).
float zps_point_phase(const MTDRecord& rec, int k);

// "<Rx_Stn as F12.3> <Rx_Cmp>", both trimmed, for the progress lines.
std::string zps_curve_label(const MTDRecord& rec);

}  // namespace kestrel
