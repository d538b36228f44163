// D+ interpolation: resamples every sounding curve to one list of output
// frequencies (equal steps of log2 frequency, or the measured frequencies),
// each curve to those its usable points span, and keeps the result in the
// curve's DP_ block. The principal curves go through a fitted rho+ model or
// smoothing splines, all others through linear or spline resampling (a
// tipper as |T|). A curve left out is named in the log with the reason.
// Settings and the output list live in sv.DPlusSettings.
//
// Curve and station indexes are 0-based positions in hMTD and hCSRx.
#pragma once

#include "foundation/parallel_in_order.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Sets DPlusFreqMin and DPlusFreqMax to the powers of two just inside the
// median lowest and median highest frequencies of the curves; clears
// DPlusDone and nDPlusFreq. Status 1 when no curve has a frequency.
int mtd_dplus_initalize(Survey& sv);

// Swaps an inverted range and sets nDPlusFreq from the range and the
// increment, doubling the increment until at most MaxFreq points are needed;
// with spacing 2 nDPlusFreq is nDataFreq.
void mtd_dplus_count(DPlusSettingsRecord& s, int nDataFreq);

// Dialog 119, semi-modeless with its own message loop. Status 0 Continue,
// 1 Cancel or the dialog's close box (settings restored), 3 a close request
// of the main window. Cancel and close clear DPlusDone.
int MTD_DPlus_Dialog(Survey& sv);

// The menu command: the dialog, then mtd_dplus_apply. Status 1 when there are
// no curves, the dialog's status when it is not 0, else that of the apply.
int mtd_dplus(Survey& sv, int& DataChanged);

// Builds the output list from the settings and interpolates every curve; a
// D+ model's phases lie in the quadrant of its own curve's data, whichever
// way the line's Z axis points. Sets DPlusDone and, when a curve was
// interpolated, DataChanged. Returns the status of the last solver call (0
// when none ran). The curves are fitted on up to `threads` threads; the
// results and the log are those of one thread.
int mtd_dplus_apply(Survey& sv, int& DataChanged, int threads = available_cores());

// Recomputes one curve's DP_ block on its own D+ frequencies. Status 1 when
// the index is outside 0..NMTD-1, the curve has no DP_ block, too few usable
// points or a failed fit; else that of its solver.
int mtd_dplus_imtd(Survey& sv, int curve);

// mtd_dplus_imtd for each curve of one receiver station, their fits on up to
// `threads` threads. Status 1 when the index is outside 0..NCSRx-1, else that
// of the last curve (0 when none).
int mtd_dplus_icsrx(Survey& sv, int station, int threads = available_cores());

}  // namespace kestrel
