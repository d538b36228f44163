/*
 * Reads the lines that choose units, storing each choice as a row number of a label list.
 * Unit_MD_Read finds the keyword in UnitKeys and leaves the conversion to read_plain_key; a phase
 * line may also set the phase sign.
 */
#include "metadata/unit_mdata.h"

#include "foundation/enm_data.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = UnitMDRecord;

const MdKey<R> UnitKeys[] = {
    enum_key<R>("LENGTH", R::LLength, R::LLength, &R::Length, "Unit.Length", sLengthUnitUp),
    enum_key<R>("TIME", R::LTime, R::LTime, &R::Time, "Unit.Time", sTimeUnitUp),
    enum_key<R>("V", R::LV, R::LV, &R::V, "Unit.V", sVUnitUp),
    enum_key<R>("E", R::LE, R::LE, &R::E, "Unit.E", sEUnitUp),
    enum_key<R>("B", R::LB, R::LB, &R::B, "Unit.B", sBUnitUp),
    enum_key<R>("PHASE", R::LPhase, R::LPhase, &R::Phase, "Unit.Phase", sPhaseUnitUp),
    enum_key<R>("PHASESIGN", R::LPhaseSign, R::LPhaseSign, &R::PhaseSign, "Unit.PhaseSign", sPhaseSign),
    enum_key<R>("DBDT", R::LdBdt, R::LdBdt, &R::dBdt, "Unit.dBdt", sDBDTUnitUp),
    enum_key<R>("RES", R::LRes, R::LRes, &R::Res, "Unit.Res", sResUnitUp),
    enum_key<R>("IP", R::LIP, R::LIP, &R::IP, "Unit.IP", sIPUnitUp),
};

}  // namespace

void unit_md_initialize(UnitMDRecord& rec, int mode) { md_reset(rec, mode); }

int Unit_MD_Read(const MetadataLine& ln, int level, UnitMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(UnitKeys, ln.sKeyword);
    if (!row) return 3;
    // Tested here as well because the phase sign step below must not run for a line whose level is
    // too low. An equal level passes, so the later line wins.
    if (rec.KeyLevel[row->level] > level) return 0;
    const int status = read_plain_key(*row, "Unit_MD_Read.WARNING:", ln, level, rec, rec.KeyLevel, rec.nWarn);
    // A second field of a phase unit gives the phase sign: mrad,IP.
    if (row->level == R::LPhase && ln.nFld() > 1) {
        // A second field that starts with IP, in either case, selects row 2; other text selects
        // row 1.
        rec.PhaseSign = str_upcase(str_ladjust(ln.fld(1))).starts_with("IP") ? 2 : 1;
        // Records the level under the sign's own slot, so a later PHASESIGN line of lower level is
        // skipped.
        rec.KeyLevel[R::LPhaseSign] = level;
    }
    return status;
}

}  // namespace kestrel
