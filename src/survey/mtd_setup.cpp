/*
 * Empties and sizes the survey tables. The line list must already hold the chosen line, because
 * the curve count read from it sets the size, and sizing ends with a full reset.
 */
#include "survey/mtd_setup.h"

namespace kestrel {

int mtd_initialize_linelist(Survey& sv) {
    sv.LineList = LineListRecord{};
    return 0;
}

int mtd_initialize_hcstx(Survey& sv) {
    sv.NCSTx = 0;
    sv.hCSTx = Survey::initial_cstx();
    return 0;
}

int mtd_allocate_hmtd(Survey& sv) {
    if (sv.iLine < 0 || sv.iLine >= sv.LineList.nLines) return 1;
    const int wanted = sv.LineList.LineCount[sv.iLine][0];
    if (static_cast<int>(sv.hMTD.size()) < wanted) sv.hMTD.resize(wanted);
    if (static_cast<int>(sv.hCSRx.size()) < wanted) {
        sv.hCSRx.resize(wanted);
        // Grown together with hCSRx, so that a station index is valid in both.
        sv.dRxStn.resize(wanted);
    }
    // One static-correction entry per station entry.
    sv.StaticCorrection.reserve_stations(static_cast<int>(sv.hCSRx.size()));
    return mtd_initialize_hmtd(sv);
}

int mtd_initialize_hmtd(Survey& sv) {
    sv.NCSRx = 0;
    for (auto& rx : sv.hCSRx) rx = CSRxRecord{};
    for (auto& stn : sv.dRxStn) stn = MissingValueR8;
    sv.NMTD = 0;
    // Entries are reset in place and the storage keeps its size for the next line.
    for (auto& rec : sv.hMTD) rec = MTDRecord{};
    sv.DataStats = DataStatsRecord{};
    sv.DataWindow = DataWindowRecord{};
    return 0;
}

}  // namespace kestrel
