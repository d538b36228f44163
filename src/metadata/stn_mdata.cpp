#include "metadata/stn_mdata.h"

namespace kestrel {

namespace {

using R = StnMDRecord;

constexpr Range Station = clamp(-9.9E9, 9.9E9);
// Increments keep their sign; the limits apply to the magnitude.
constexpr Range Increment =
    with_replace(with_magnitude(clamp(1.0E-6, 9.9E9, "Abs|{k}| = {a} < {lo} or > {hi}")), Replace::ClampMagnitude);
// A negative scale is taken by its magnitude.
constexpr Range Scale = with_replace(clamp(1.0E-6, 9.9E9, "{k} ={v} < {lo} or > {hi} m/stn#"), Replace::AbsClamp);

const MdKey<R> StnKeys[] = {
    num_key<R>("NUMBER", KeyKind::R8, R::LNumber, R::WNumber, &R::Number, 0.0, Station),
    text_key<R>("NAME", R::LName, &R::Name, 16),
    num_key<R>("TRKBEG", KeyKind::R8, R::LTrkBeg, R::WTrkBeg, &R::TrkBeg, 0.0, Station),
    num_key<R>("TRKEND", KeyKind::R8, R::LTrkEnd, R::WTrkEnd, &R::TrkEnd, 0.0, Station),
    num_key<R>("TRKINC", KeyKind::R8, R::LTrkInc, R::WTrkInc, &R::TrkInc, 1.0, Increment),
    num_key<R>("TRKUNITSCALE", KeyKind::R8, R::LTrkUnitScale, R::WTrkUnitScale, &R::TrkUnitScale, 1.0, Scale),
    num_key<R>("BEG", KeyKind::R8, R::LBeg, R::WBeg, &R::Beg, 0.0, Station),
    num_key<R>("INC", KeyKind::R8, R::LInc, R::WInc, &R::Inc, 1.0, Increment),
    num_key<R>("UNITSCALE", KeyKind::R8, R::LUnitScale, R::WUnitScale, &R::UnitScale, 1.0, Scale),
    num_key<R>("LEFT", KeyKind::R8, R::LLeft, R::WLeft, &R::Left, 0.0, Station),
    num_key<R>("RIGHT", KeyKind::R8, R::LRight, R::WRight, &R::Right, 0.0, Station),
};

}  // namespace

void stn_md_initialize(StnMDRecord& rec, int mode) { md_reset(rec, mode); }

int Stn_MD_Read(const MetadataLine& ln, int level, StnMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(StnKeys, ln.sKeyword);
    if (!row) return 3;
    return read_plain_key(*row, "Stn_MD_Read.WARNING:", ln, level, rec, rec.KeyLevel, rec.nWarn);
}

}  // namespace kestrel
