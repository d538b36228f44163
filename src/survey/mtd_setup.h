// Setting up the survey tables before a sounding file is read.
#pragma once

#include "survey/mtd_data.h"

namespace kestrel {

// Empties the line list. Status 0.
int mtd_initialize_linelist(Survey& sv);
// Resets the transmitter table and NCSTx. Status 0.
int mtd_initialize_hcstx(Survey& sv);
// Sizes hMTD, hCSRx, dRxStn and the static-correction lists for the chosen
// line (grown, never shrunk), then resets them. Status 1 when iLine is not a
// line of LineList (nothing changed), else that of mtd_initialize_hmtd.
int mtd_allocate_hmtd(Survey& sv);
// Resets every allocated curve and station entry, the counts, the statistics
// and the data window. Status 0.
int mtd_initialize_hmtd(Survey& sv);

}  // namespace kestrel
