/*
 * Reads one line of the Line group into a LineMDRecord. All its keys are plain, so the table
 * decides slot, conversion, default and limits, and read_plain_key does the rest.
 */
#include "metadata/line_mdata.h"

#include "foundation/enm_data.h"

namespace kestrel {

namespace {

using R = LineMDRecord;

// The TYPE row stores only the address of sLineTypeUp, so that list must outlive the table. A
// converted azimuth of 400 is clamped to 360, not wrapped to 40.
const MdKey<R> LineKeys[] = {
    text_key<R>("NAME", R::LName, &R::Name, 16),
    text_key<R>("DIRECTION", R::LDirection, &R::Direction, 4),
    text_key<R>("SPREAD", R::LSpread, &R::Spread, 8),
    num_key<R>("NUMBER", KeyKind::R8, R::LNumber, R::WNumber, &R::Number, 0.0, clamp(-9.9E9, 9.9E9)),
    num_key<R>("AZIMUTH", KeyKind::Azimuth, R::LAzimuth, R::WAzimuth, &R::Azimuth, 90.0,
               clamp(-360, 360, "{k} ={v} < {lo} or > {hi}", "G12.4", "F0.1")),
    enum_key<R>("TYPE", R::LType, R::WType, &R::Type, "Line.Type", sLineTypeUp),
};

}  // namespace

void line_md_initialize(LineMDRecord& rec, int mode) { md_reset(rec, mode); }

int Line_MD_Read(const MetadataLine& ln, int level, LineMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(LineKeys, ln.sKeyword);
    if (!row) return 3;
    return read_plain_key(*row, "Line_MD_Read.WARNING:", ln, level, rec, rec.KeyLevel, rec.nWarn);
}

}  // namespace kestrel
