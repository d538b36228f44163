// Sorting the curves and merging repeated curves and repeated frequencies.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

// Sorts, merges every run of curves of one (station, transmitter, Z type),
// rebuilds the station table and recomputes the statistics. Status 1 when
// there are no curves, else that of mtd_data_stats.
int mtd_average(Survey& sv);
// Sorts the curves by (Z-type order, Tx_TrkStn, Rx_Stn, table order) and
// each curve's points by frequency. Status 1 when there are no curves, else 0.
int mtd_sort_hmtd(Survey& sv);
// Sorts the points of one curve by frequency.
void mtd_sort_freq(MTDRecord& rec);
// Merges the curves at the listed positions into the first of them.
void mtd_average_hmtd(Survey& sv, const std::vector<int>& curves);
// Sort key of a Z type: Zxy, Zyx, Zvec, Zdet, Zxx, Zyy, Tzx, Tzy, then the rest.
double mtd_ztype_order(int ZCmp);

}  // namespace kestrel
