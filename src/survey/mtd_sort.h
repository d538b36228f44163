// Sorting the curves and merging repeated curves and repeated frequencies.
#pragma once

#include <span>

#include "foundation/parallel_in_order.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Sorts, merges every run of curves of one (station, transmitter, Z type),
// rebuilds the station table and recomputes the statistics. Status 1 when
// there are no curves, else that of mtd_data_stats. The runs are merged on
// up to `threads` threads.
int mtd_average(Survey& sv, int threads = available_cores());
// Sorts the curves by (Z-type order, Tx_TrkStn, Rx_Stn, table order) and
// each curve's points by frequency (the curves on up to `threads` threads).
// Status 1 when there are no curves, else 0.
int mtd_sort_hmtd(Survey& sv, int threads = available_cores());
// Sorts the points of one curve by frequency.
void mtd_sort_freq(MTDRecord& rec);
// Merges the curves at the listed positions into the first of them.
void mtd_average_hmtd(Survey& sv, std::span<const int> curves, AverageWork& w);
// Merges the repeated frequencies of each curve (its points sorted by
// frequency) as mtd_average does; a curve without one is not touched.
// Returns the number of curves merged.
int mtd_average_freq(Survey& sv);
// Sort key of a Z type: Zxy, Zyx, Zvec, Zdet, Zxx, Zyy, Tzx, Tzy, then the rest.
double mtd_ztype_order(int ZCmp);

}  // namespace kestrel
