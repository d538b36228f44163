/*
 * Overwrites the first nFreq observed apparent resistivities of every curve with their SRes
 * values, leaving SRes, phases and field magnitudes alone; a curve with no frequencies is skipped.
 */
#include "corrections/stack_static.h"

#include <algorithm>

#include "foundation/log_file.h"

namespace kestrel {

int stack_static(Survey& sv, int& DataChanged) {
    DataChanged = 1;
    logtext_reset();
    logtext(" ");
    logtext("Resetting observed apparent resistivity = filtered/corrected apparent resistivity");
    logtext("to allow multiple filter/static-correction operations.");
    logtext(" ");
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(i)];
        if (rec.nFreq > 0) std::copy_n(rec.SRes.begin(), rec.nFreq, rec.ARes_mag.begin());
    }
    return 0;
}

}  // namespace kestrel
