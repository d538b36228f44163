/*
 * Applies a shift factor to a curve's resistivities and finds the diagonal curve at the same
 * station that goes with it.
 */
#include "survey/curve_shift.h"

namespace kestrel {

bool in_line_type(int zcmp) { return zcmp == Zxy || zcmp == Zyx || zcmp == Zvec || zcmp == Zdet; }

void scale_sres(MTDRecord& rec, float factor, bool zero_is_missing) {
    for (int k = 0; k < rec.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        const float ares = rec.ARes_mag[q];
        // With zero_is_missing, values up to 1.0E-20 count as zero.
        const bool usable = zero_is_missing ? ares > 1.0E-20f : ares >= 0.0f;
        rec.SRes[q] = usable ? ares * factor : MissingValue;
    }
}

MTDRecord* diagonal_beside(Survey& sv, const MTDRecord& rec) {
    if (rec.ZCmp != Zxy && rec.ZCmp != Zyx) return nullptr;
    if (rec.iCSRx < 0 || rec.iCSRx >= sv.NCSRx) return nullptr;
    // Component numbers start at 1, the iMTD slots at 0; a negative index found there means no
    // curve.
    const int slot = rec.ZCmp == Zxy ? Zxx : Zyy;
    const int i = sv.hCSRx[static_cast<std::size_t>(rec.iCSRx)].iMTD[static_cast<std::size_t>(slot - 1)];
    return i >= 0 && i < sv.NMTD ? &sv.hMTD[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace kestrel
