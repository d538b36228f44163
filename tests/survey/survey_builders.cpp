/*
 * Builds a Survey from ready curves, filling its transmitter and receiver tables through the
 * survey's own search functions.
 */
#include "survey_builders.h"

#include "survey/mtd_txrx.h"

namespace kestrel::testing {

Survey make_survey(const std::vector<MTDRecord>& curves) {
    Survey sv;
    sv.hMTD = curves;
    sv.NMTD = static_cast<int>(curves.size());
    sv.hCSRx.resize(curves.size());
    sv.dRxStn.resize(curves.size(), MissingValueR8);
    for (auto& c : sv.hMTD) {
        int status = 0;
        c.iCSTx = mtd_cstx_search(sv, c.Tx_TrkStn, status);
    }
    // A separate pass, so that each curve has its iCSTx before the first receiver update.
    for (int j = 0; j < sv.NMTD; ++j) {
        int status = 0;
        sv.hMTD[j].iCSRx = mtd_csrx_update(sv, j, status);
    }
    return sv;
}

}  // namespace kestrel::testing
