#include "metadata/trk_mdata.h"

#include <algorithm>

#include "foundation/enm_data.h"
#include "foundation/str_convert.h"

namespace kestrel {

namespace {

using R = TrkMDRecord;

constexpr std::string_view Line1 = "Trk_MD_Read.WARNING:";
constexpr Range CardNumber = clamp(0, 2147483647, "{k} = {v} < {lo} or > {hi}", "I0", "I0");
constexpr Range Channel = clamp(0, 16, "{k} = {v} < {lo} or > {hi}", "I0", "I0");
constexpr Range Block = clamp(0, 1.0E32, "{k} = {v} <= 0 or > {hi}", "F0.2", "F0.2");

enum Special { SADCardSN = 1, SADCardSND, SADCardVer, SADCardFeat, SCardType, SNumber, SCh, STime, SBlk, SSetup };

const MdKey<R> TrkKeys[] = {
    enum_key<R>("TYPE", R::LType, R::WType, &R::Type, "TRK.Type", sTrkTypeUp),
    text_key<R>("FILE", R::LFile, &R::File, 64),
    text_key<R>("PROGVER", R::LProgVer, &R::ProgVer, 16),
    text_key<R>("SN", R::LSN, &R::SN, 16),
    text_key<R>("FPSN", R::LFPSN, &R::FPSN, 16),
    text_key<R>("OPERATOR", R::LOperator, &R::Operator, 32),
    text_key<R>("TCARDSN", R::LTCardSN, &R::TCardSN, 16),
    special_key<R>("ADCARDSN", SADCardSN),
    special_key<R>("ADCARDSND", SADCardSND),
    special_key<R>("ADCARDVER", SADCardVer),
    special_key<R>("ADCARDFEAT", SADCardFeat),
    special_key<R>("CARDTYPE", SCardType),
    text_key<R>("SYNC", R::LSync, &R::Sync, 16),
    enum_key<R>("SIGSOURCE", R::LSigSource, R::WSigSource, &R::SigSource, "TRK.SigSource", sSigSourceUp),
    num_key<R>("CALVOLTS", KeyKind::R4, R::LCalVolts, R::WCalVolts, &R::CalVolts, 1.0,
               clamp(0, 20, "{k} = {v} < 0 or > {hi} volts", "G12.4", "F0.2")),
    num_key<R>("BAT", KeyKind::R4, R::LBat, R::WBat, &R::Bat, 1.0,
               with_lo_open(clamp(0, 20, "{k} = {v} <= 0 or > {hi} volts", "G12.4", "F0.2"))),
    num_key<R>("AMP", KeyKind::R4, R::LAmp, R::WAmp, &R::Amp, 1.0,
               clamp(0, 100, "{k} = {v} < 0 or > {hi} amp", "G12.4", "F0.2")),
    num_key<R>("TEMP", KeyKind::R4, R::LTemp, R::WTemp, &R::Temp, 0.0,
               clamp(-100, 100, "{k} = {v} < {lo} or > {hi} deg C", "G12.4", "F0.2")),
    num_key<R>("HUMID", KeyKind::R4, R::LHumid, R::WHumid, &R::Humid, 0.0,
               clamp(0, 100, "{k} = {v} < {lo} or > {hi} %", "G12.4", "F0.1")),
    num_key<R>("NUMCARD", KeyKind::I4, R::LNumCard, R::WNumCard, &R::NumCard, 1,
               clamp(1, 16, "{k} = {v} < 1 or > {hi}", "I0", "I0")),
    special_key<R>("NUMBER", SNumber),
    special_key<R>("CH", SCh),
    text_key<R>("DATE", R::LDate, &R::Date, 16),
    special_key<R>("TIME", STime),
    special_key<R>("BLK", SBlk),
    special_key<R>("SETUP", SSetup),
    enum_key<R>("ACQMETHOD", R::LAcqMethod, R::WAcqMethod, &R::AcqMethod, "TRK.AcqMethod", sAcqMethodUp),
    enum_key<R>("GAINMODE", R::LGainMode, R::WGainMode, &R::GainMode, "TRK.GainMode", sGainModeUp),
    text_key<R>("GAINMETHOD", R::LGainMethod, &R::GainMethod, 16),
};

int card_count(const MetadataLine& ln) { return std::min(ln.nFld(), R::MaxCards); }

void read_texts(const MetadataLine& ln, R::Texts& texts) {
    for (int i = 0; i < card_count(ln); ++i) texts[i] = md_text(ln.fld(i), 16);
}

// Field i into element i of a per-card or per-channel integer list.
int read_ints(const MetadataLine& ln, R::Ints& values, std::string_view prefix, const Range& range, int& counter) {
    int status = 0;
    for (int i = 0; i < card_count(ln); ++i) {
        const std::string name = md_element_name(prefix, i + 1);
        status = read_value(ln, ln.fld(i), name, KeyKind::I4, 0, range, Line1, counter, values[i]);
    }
    return status;
}

int read_special(int special, const MetadataLine& ln, int level, R& rec) {
    int unused_counter = 0;
    switch (special) {
        case SADCardSN:
            if (!take_level(rec.KeyLevel[R::LADCardSN], level)) return 0;
            rec.NumCard = card_count(ln);
            read_texts(ln, rec.ADCardSN);
            return 0;
        case SADCardSND:
            if (!take_level(rec.KeyLevel[R::LADCardSN], level)) return 0;
            rec.NumCard = card_count(ln);
            return read_ints(ln, rec.ADCardSND, "TRK.ADCardSND[", Range{}, unused_counter);
        case SADCardVer:
            if (take_level(rec.KeyLevel[R::LADCardVer], level)) read_texts(ln, rec.ADCardVer);
            return 0;
        case SADCardFeat:
            if (take_level(rec.KeyLevel[R::LADCardFeat], level)) read_texts(ln, rec.ADCardFeat);
            return 0;
        case SCardType:
            if (!take_level(rec.KeyLevel[R::LCardType], level)) return 0;
            rec.NumCard = card_count(ln);
            read_texts(ln, rec.CardType);
            return 0;
        case SNumber:
            if (!take_level(rec.KeyLevel[R::LNumber], level)) return 0;
            return read_ints(ln, rec.Number, "TRK.NUMBER[", CardNumber, rec.nWarn[R::WNumber]);
        case SCh:
            if (!take_level(rec.KeyLevel[R::LCh], level)) return 0;
            return read_ints(ln, rec.Ch, "TRK.Ch[", Channel, rec.nWarn[R::WCh]);
        case STime: {
            if (!take_level(rec.KeyLevel[R::LTime], level)) return 0;
            rec.Time = md_text(ln.fld(0), 16);
            int status = 0;
            fld_to_r8time(ln.nline, ln.line, ln.fld(0), "Gps.Time", 0.0, rec.TimeHours, status);
            return status;
        }
        case SBlk: {
            if (!take_level(rec.KeyLevel[R::LBlk], level)) return 0;
            int status = 0;
            for (int i = 0; i < std::min(ln.nFld(), 2); ++i) {
                double value = rec.Blk[i];
                status = md_convert(ln, ln.fld(i), ln.key(), KeyKind::R8, 0.0, 1, value);
                range_check(Block, Line1, ln.nline, md_element_name("TRK.Blk[", i + 1), value, rec.nWarn[R::WBlk]);
                rec.Blk[i] = value;
            }
            if (ln.nFld() == 1) rec.Blk[1] = rec.Blk[0];
            return status;
        }
        case SSetup: {
            if (!take_level(rec.KeyLevel[R::LSetup], level)) return 0;
            int status = 0;
            fld_to_i4(ln.nline, ln.line, ln.fld(0), ln.key(), -2147483647, rec.Setup, status);
            if (status != 0) ++rec.nWarn[R::WSetup];
            return status;
        }
        default: return 0;
    }
}

}  // namespace

void trk_md_initialize(TrkMDRecord& rec, int mode) { md_reset(rec, mode); }

int Trk_MD_Read(const MetadataLine& ln, int level, TrkMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(TrkKeys, ln.sKeyword);
    if (!row) return 3;
    if (row->kind == KeyKind::Special) return read_special(row->special, ln, level, rec);
    return read_plain_key(*row, Line1, ln, level, rec, rec.KeyLevel, rec.nWarn);
}

}  // namespace kestrel
