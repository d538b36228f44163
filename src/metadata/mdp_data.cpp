#include "metadata/mdp_data.h"

#include <algorithm>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

// Legacy key, current key; sorted by legacy key in byte order.
constexpr MdpAliasPair AliasTable[] = {
    {"ADCARDSN", "TRK.ADCARDSN"},
    {"ADFRQ", "TS.ADFREQ"},
    {"ALIASDELAY", "RX.ALIASDELAY"},
    {"ANTDELAY", "RX.ANTDELAY"},
    {"ARRAY", "SURVEY.ARRAY"},
    {"ARRAYTYPE", "SURVEY.ARRAY"},
    {"ASPACE", "RX.LENGTH"},
    {"BRGLINE", "LINE.AZIMUTH"},
    {"CARDSN", "TRK.ADCARDSN"},
    {"CH.BOX", "CH.TRKBOX"},  // box numbers as earlier sounding files wrote them
    {"CH.COIL", "CH.ANTSN"},
    {"CH.RES", "CH.CRES"},
    {"CHCMP", "CH.CMP"},
    {"CHFACTOR", "CH.FACTOR"},
    {"CHGAIN", "CH.GAIN"},
    {"CHNUMBER", "CH.NUMBER"},
    {"CHSP", "CH.SP"},
    {"CHSTATUS", "CH.STATUS"},
    {"CLIENT", "JOB.FOR"},
    {"CMP", "RX.CMP"},
    {"COMPANY", "JOB.BY"},
    {"DATAKIND", "DATA.KIND"},
    {"DATE", "TRK.DATE"},
    {"DATE0", "TRK.DATE"},
    {"DECFAC", "TS.DECFAC"},
    {"DELAY.ALIAS", "RX.ALIASDELAY"},
    {"DELAY.ANT", "RX.ANTDELAY"},
    {"EAST", "RX.EAST"},
    {"ELEV", "RX.ELEV"},
    {"ELEVATION", "RX.ELEV"},
    {"EXAZM", "RX.AZIMUTH"},
    {"FLINE", "LINE.NUMBER"},
    {"HEADERTYPE", "HEADER.TYPE"},
    {"JOBDATE", "JOB.DATE"},
    {"JOBFOR", "JOB.FOR"},
    {"JOBLINE", "LINE.NAME"},
    {"JOBNUMB", "JOB.NUMBER"},
    {"JOBNUMBER", "JOB.NUMBER"},
    {"LAB.AREA", "CH.LABAREA"},
    {"LAB.ID", "CH.LABID"},
    {"LAB.LENGTH", "CH.LABLENGTH"},
    {"LAB.NAME", "CH.LABID"},
    {"LBLDELT", "STN.INC"},
    {"LBLFRST", "STN.BEG"},
    {"LENGTH.UNITS", "UNIT.LENGTH"},
    {"LENGTHUNIT", "UNIT.LENGTH"},
    {"LENGTHUNITS", "UNIT.LENGTH"},
    {"LINE", "LINE.NAME"},
    {"LINE.STNDEC", "STN.DEC"},
    {"LINE.STNINC", "STN.INC"},
    {"LINEBRG", "LINE.AZIMUTH"},
    {"NCYCLE", "TS.NCYCLE"},
    {"NORTH", "RX.NORTH"},
    {"NPNT", "TS.NPNT"},
    {"NTXTURN", "TX.TURNS"},
    {"NWAVEFORM", "TS.NWAVEFORM"},
    {"PROJECT", "JOB.NAME"},
    {"RHEADERTYPE", "HEADER.TYPE"},
    {"RX.ANTNUMBER", "RX.ANTSN"},
    {"RX.LABAREA", "CH.LABAREA"},
    {"RX.LABID", "CH.LABID"},
    {"RX.LABLENGTH", "CH.LABLENGTH"},
    {"RX1", "RX.XYZ1"},
    {"RX2", "RX.XYZ2"},
    {"RXAREA", "RX.AREA"},
    {"RXAREAX", "RX.AREAX"},
    {"RXAREAY", "RX.AREAY"},
    {"RXAREAZ", "RX.AREAZ"},
    {"RXAZM", "RX.AZIMUTH"},
    {"RXBRG", "RX.AZIMUTH"},
    {"RXSTATION", "RX.STN"},
    {"RXSTN", "RX.STN"},
    {"SKIP", "DATA.SKIP"},
    {"SLINE", "LINE.NAME"},
    {"SPREAD", "SURVEY.SPREAD"},
    {"STACK.COUNT", "STACK.NCYCLE"},
    {"STACK.SHAPE", "STACK.TAPER"},
    {"STATION", "RX.TRKSTN"},
    {"STN", "RX.TRKSTN"},
    {"STNBEG", "STN.BEG"},
    {"STNDEC", "STN.DEC"},
    {"STNDELT", "STN.TRKINC"},
    {"STNFIRST", "STN.LEFT"},
    {"STNHIGH", "STN.TRKEND"},
    {"STNINC", "STN.INC"},
    {"STNLAST", "STN.RIGHT"},
    {"STNLEFT", "STN.LEFT"},
    {"STNLO", "STN.TRKBEG"},
    {"STNLOW", "STN.TRKBEG"},
    {"STNRIGHT", "STN.RIGHT"},
    {"SURVEY.ACQMODE", "SURVEY.ACQMETHOD"},
    {"SURVEY.ASPACE", "RX.LENGTH"},
    {"SURVEY.CLIENT", "JOB.FOR"},
    {"SURVEY.COMMENT", "JOB.COMMENT"},
    {"SURVEY.FLINE", "LINE.NUMBER"},
    {"SURVEY.FOR", "JOB.FOR"},
    {"SURVEY.JOB", "JOB.NUMBER"},
    {"SURVEY.LENGTHUNITS", "UNIT.LENGTH"},
    {"SURVEY.SLINE", "LINE.NAME"},
    {"SURVEYTYPE", "SURVEY.TYPE"},
    {"TCARDSN", "TRK.TCARDSN"},
    {"TIME0", "TRK.TIME"},
    {"TRK.CARDSN", "TRK.ADCARDSN"},
    {"TRK.NCARD", "TRK.NUMCARD"},
    {"TRK.NUMCH", "TRK.NUMCARD"},
    {"TRK.OPER", "TRK.OPERATOR"},
    {"TRK.RXSTN", "RX.TRKSTN"},
    {"TRK.TXSTN", "TX.TRKSTN"},
    {"TRKBAT", "TRK.BAT"},
    {"TRKCHN", "TRK.CH"},
    {"TRKHUMID", "TRK.HUMID"},
    {"TRKNUMCH", "TRK.NUMCARD"},
    {"TRKOPER", "TRK.OPERATOR"},
    {"TRKSN", "TRK.SN"},
    {"TRKTEMP", "TRK.TEMP"},
    {"TS.ADFRQ", "TS.ADFREQ"},
    {"TS.NCYCLE", "TX.NCYCLE"},
    {"TS.NWAVEFORM", "TX.NWAVEFORM"},
    {"TX", "TX.TRKSTN"},
    {"TX.FRQ", "TX.FREQ"},
    {"TX.SHUNT", "TX.SENSE"},
    {"TX1", "TX.XYZ1"},
    {"TX2", "TX.XYZ2"},
    {"TXAMP", "TX.AMP"},
    {"TXAREA", "TX.AREA"},
    {"TXAZM", "TX.AZIMUTH"},
    {"TXBRG", "TX.AZIMUTH"},
    {"TXCX", "TX.CENTERX"},
    {"TXCY", "TX.CENTERY"},
    {"TXDUTY", "TX.DUTY"},
    {"TXDX", "TX.LENGTHX"},
    {"TXDY", "TX.LENGTHY"},
    {"TXFREQ", "TX.FREQ"},
    {"TXFRQ", "TX.FREQ"},
    {"TXID", "TX.TRKSTN"},
    {"TXLEN", "TX.LENGTH"},
    {"TXRAMP", "TX.RAMP"},
    {"TXSHUNT", "TX.SENSE"},
    {"TXSTN", "TX.STN"},
    {"TXTYPE", "TX.TYPE"},
    {"UNIT", "UNIT.LENGTH"},
    {"UNITS", "UNIT.LENGTH"},
    {"XMTR", "TX.TRKSTN"},
};

constexpr bool alias_table_sorted() {
    for (std::size_t i = 1; i < std::size(AliasTable); ++i)
        if (!(AliasTable[i - 1].legacy < AliasTable[i].legacy)) return false;
    return true;
}
static_assert(alias_table_sorted(), "the alias lookup needs the legacy keys in ascending order");

// The delimiters at which MDP_Read_Value splits a value.
constexpr std::string_view ValueDelimiters = ",;";

constexpr std::size_t KeyWidth = 32;
constexpr std::size_t ValueWidth = 2048;
constexpr int MaxValueFields = 128;

}  // namespace

std::span<const MdpAliasPair> MDP_Alias() { return AliasTable; }

std::string_view mdp_alias_lookup(std::string_view upper_key) {
    const auto it = std::lower_bound(
        std::begin(AliasTable), std::end(AliasTable), upper_key, [](const MdpAliasPair& p, std::string_view k) {
            // The first letters decide most steps without a text comparison.
            if (!k.empty() && p.legacy[0] != k[0])
                return static_cast<unsigned char>(p.legacy[0]) < static_cast<unsigned char>(k[0]);
            return p.legacy < k;
        });
    if (it != std::end(AliasTable) && it->legacy == upper_key) return it->current;
    return upper_key;
}

int mdp_initialize(MetadataRecords& md) {
    mdp_initialize_md(md, 1);
    klr_md_initialize(md.WCC_Correction, md.WireCapApplied);
    return 0;
}

int mdp_initialize_md(MetadataRecords& md, int mode) {
    job_md_initialize(md.Job_MD, mode);
    survey_md_initialize(md.Survey_MD, mode);
    unit_md_initialize(md.Unit_MD, mode);
    grid_md_initialize(md.Grid_MD, mode);
    line_md_initialize(md.Line_MD, mode);
    stn_md_initialize(md.Stn_MD, mode);
    trk_md_initialize(md.Trk_MD, mode);
    gps_md_initialize(md.Gps_MD, mode);
    tx_md_initialize(md.Tx_MD, mode);
    rx_md_initialize(md.Rx_MD, mode);
    ch_md_initialize(md.Ch_MD, mode);
    return 0;
}

int mdp_from_mde(MetadataRecords& md, int nline, std::string_view line, int level) {
    const std::size_t dollar = line.find('$');
    const std::size_t equals = line.find('=');
    if (dollar == std::string_view::npos || equals == std::string_view::npos || dollar > equals) return 1;

    // "$ prefix: key=value": only lines of the program's own prefix are read;
    // the others are directives for other programs ("$ VELOX: ...").
    std::string prefix;
    std::size_t key_start = dollar + 1;
    const std::size_t colon = line.substr(0, equals).find(':');
    if (colon != std::string_view::npos) {
        if (colon > dollar)
            prefix = std::string(
                str_rtrim(str_cut(str_ladjust(str_upcase(line.substr(dollar + 1, colon - dollar - 1))), KeyWidth)));
        if (prefix.find("KESTREL") == std::string::npos) return 2;
        key_start = colon + 1;
    }
    std::string sKey = str_cut(str_ladjust(line.substr(key_start, equals - key_start)), KeyWidth);
    if (!prefix.empty()) sKey = str_cut(std::string(str_trim(prefix)) + "." + sKey, KeyWidth);
    const std::string_view value = str_ladjust(line.substr(equals + 1)).substr(0, ValueWidth);
    return MDP_Read_Value(md, nline, line, sKey, value, level);
}

int MDP_Read_Value(MetadataRecords& md, int nline, std::string_view line, std::string_view sKey, std::string_view value,
                   int level) {
    std::vector<std::string> sFld;
    str_split_fld(value, ValueDelimiters, MaxValueFields, sFld, MaxFieldWidth);
    if (sFld.empty()) return 0;

    // The alias lookup is applied once: a legacy key mapped to another legacy
    // key is not looked up again.
    const std::string upper = str_upcase(str_rtrim(str_ladjust(sKey)));
    const std::string_view key = mdp_alias_lookup(upper);
    std::string_view group = "KESTREL";
    std::string_view keyword = key;
    const std::size_t dot = key.find('.');
    if (dot != std::string_view::npos && dot > 0) {
        group = str_trim(key.substr(0, dot));
        keyword = key.substr(dot + 1).substr(0, KeyWidth);
    }
    if (str_blank(keyword)) {
        logerr({"MDP_Read_Value.WARNING: No keyword name in " + std::string(str_trim(sKey)) + " from line",
                str_cut(line, MessageLength)});
        return 1;
    }

    const MetadataLine ln{nline, line, sKey, keyword, std::span<const std::string>(sFld), md.EnumAnswers};
    if (group == "JOB") return Job_MD_Read(ln, level, md.Job_MD);
    if (group == "SURVEY") return Survey_MD_Read(ln, level, md.Survey_MD);
    if (group == "UNIT") return Unit_MD_Read(ln, level, md.Unit_MD);
    if (group == "GRID") return Grid_MD_Read(ln, level, md.Grid_MD);
    if (group == "LINE") return Line_MD_Read(ln, level, md.Line_MD);
    if (group == "STN") return Stn_MD_Read(ln, level, md.Stn_MD);
    if (group == "TRK") return Trk_MD_Read(ln, level, md.Trk_MD);
    if (group == "GPS") return Gps_MD_Read(ln, level, md.Gps_MD);
    if (group == "TX") return Tx_MD_Read(ln, level, md.Tx_MD, md.Unit_MD);
    if (group == "RX") return Rx_MD_Read(ln, level, md.Rx_MD, md.Unit_MD);
    if (group == "CH") return ch_md_read(ln, level, md.Ch_MD, md.Unit_MD);
    if (group == "KESTREL") return klr_md_read(ln, md.WCC_Correction, md.WireCapApplied);
    return 3;
}

std::string mdp_text_value(std::string_view text, MdpQuote quote) {
    std::string value(text);
    std::replace(value.begin(), value.end(), '"', ' ');
    value = str_trimmed(value);
    // A text of quotes alone is given blank, not left out.
    const bool blank = value.empty() && (quote == MdpQuote::OrBlank || !str_blank(text));
    if (quote == MdpQuote::Always || blank || value.find_first_of(ValueDelimiters) != std::string::npos)
        return '"' + value + '"';
    return value;
}

}  // namespace kestrel
