// Shifting a curve's corrected apparent resistivity by a factor, and the
// curves a shift applies to.
#pragma once

#include "survey/mtd_data.h"

namespace kestrel {

// Zxy, Zyx, Zvec and Zdet: the types a static shift is measured on.
bool in_line_type(int zcmp);

// SRes = ARes x factor at every point; a negative ARes (and a zero one when
// `zero_is_missing`) gives a missing SRes.
void scale_sres(MTDRecord& rec, float factor, bool zero_is_missing);

// The diagonal curve a Zxy (Zxx) or Zyx (Zyy) curve's shift carries over to
// at its station; nullptr for other types or when the station has none.
MTDRecord* diagonal_beside(Survey& sv, const MTDRecord& rec);

}  // namespace kestrel
