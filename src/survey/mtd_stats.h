// Statistics of the curves, their roughness, and the static sync of the
// diagonal curves.
#pragma once

#include "foundation/parallel_in_order.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Fills DataStats, every curve's CurveStats and ZPfld, and DataFreq (after
// the roughness), the curves on up to `threads` threads. Status 1 when there
// are no curves, else 0.
int mtd_data_stats(Survey& sv, int threads = available_cores());
// Fills ARrgh of every curve of more than two usable points. Status 1 when
// there are no curves, else 0.
int mtd_data_roughness(Survey& sv);
// Gives each station's Zxx and Zyy curves the static shift of its Zxy and
// Zyx curves. Status 1 when there are no curves, else 0.
int mtd_sync_sres(Survey& sv);

}  // namespace kestrel
