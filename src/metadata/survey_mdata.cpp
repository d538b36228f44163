#include "metadata/survey_mdata.h"

#include "foundation/enm_data.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = SurveyMDRecord;

enum Special { SType = 1, SArray };

const MdKey<R> SurveyKeys[] = {
    enum_key<R>("ACQMETHOD", R::LAcqMethod, R::WAcqMethod, &R::AcqMethod, "Survey.AcqMethod", sAcqMethodUp),
    special_key<R>("TYPE", SType),
    special_key<R>("ARRAY", SArray),
    text_key<R>("SPREAD", R::LSpread, &R::Spread, 16),
    text_key<R>("DATUM", R::LDatum, &R::Datum, 32),
    text_key<R>("PROJ", R::LProj, &R::Proj, 32),
    num_key<R>("UTMZONE", KeyKind::I4, R::LUTMZone, R::WUTMZone, &R::UTMZone, 0,
               with_line1(with_magnitude(set_outside(1, 60, 0, "{k} = abs|{v}| < 1 or > 60", "I0", "I0")),
                          "Survey_MD_Read.WARNING: at record {n}")),
    ignored_key<R>("DIRECTION"),
};

int read_type(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LType], level)) return 0;
    rec.TypeText = md_text(str_upcase(ln.fld(0)), 8);
    int status = 0;
    if (rec.TypeText == "NSAMT" || rec.TypeText == "AMT" || rec.TypeText == "MT")
        rec.Type = 4;
    else
        status = md_enumeration(ln, ln.fld(0), "Survey.Type", sSurveyTypeUp, rec.Type, rec.nWarn[R::WType]);
    int vstatus = 0;
    fld_to_i4version(ln.nline, ln.line, ln.fld(0), ln.key(), rec.TypeVersion, rec.TypeVersion, vstatus);
    return status;
}

// The meaning of an array depends on the survey type read before it.
int read_array(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LArray], level)) return 0;
    rec.ArrayText = md_text(ln.fld(0), 8);
    int& counter = rec.nWarn[R::WArray];
    switch (rec.Type) {
        case 1:
        case 2: return md_enumeration(ln, ln.fld(0), "Survey.Array", sLoopConfigUp, rec.LoopConfig, counter);
        case 3:
        case 4: return md_enumeration(ln, ln.fld(0), "Survey.Array", sRankUp, rec.Rank, counter);
        default: return md_enumeration(ln, ln.fld(0), "Survey.Array", sElectrodeArrayUp, rec.ElectrodeArray, counter);
    }
}

}  // namespace

void survey_md_initialize(SurveyMDRecord& rec, int mode) { md_reset(rec, mode); }

int Survey_MD_Read(const MetadataLine& ln, int level, SurveyMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(SurveyKeys, ln.sKeyword);
    if (!row) return 0;
    switch (row->special) {
        case SType: return read_type(ln, level, rec);
        case SArray: return read_array(ln, level, rec);
        default: return read_plain_key(*row, "Survey_MD_Read.WARNING:", ln, level, rec, rec.KeyLevel, rec.nWarn);
    }
}

}  // namespace kestrel
