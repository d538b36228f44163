// The metadata-line parser: a "$", an optional "prefix:", a key Group.Keyword,
// "=" and values. It maps legacy keys to current ones, splits the key into
// group and keyword and hands the line to the group's reader.
#pragma once

#include <vector>

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/enum_match.h"
#include "metadata/ch_mdata.h"
#include "metadata/gps_mdata.h"
#include "metadata/grid_mdata.h"
#include "metadata/job_mdata.h"
#include "metadata/klr_data.h"
#include "metadata/line_mdata.h"
#include "metadata/rx_mdata.h"
#include "metadata/stn_mdata.h"
#include "metadata/survey_mdata.h"
#include "metadata/trk_mdata.h"
#include "metadata/tx_mdata.h"
#include "metadata/unit_mdata.h"

namespace kestrel {

// The metadata group records of the run, their levels and warning counters,
// and the program's own flag. The caller creates one and passes it on.
struct MetadataRecords {
    JobMDRecord Job_MD;
    SurveyMDRecord Survey_MD;
    UnitMDRecord Unit_MD;
    GridMDRecord Grid_MD;
    LineMDRecord Line_MD;
    StnMDRecord Stn_MD;
    TrkMDRecord Trk_MD;
    GpsMDRecord Gps_MD;
    TxMDRecord Tx_MD;
    RxMDRecord Rx_MD;
    ChMDRecord Ch_MD;
    bool WCC_Correction = false;
    // The capacitive-coupling time constant the data of the curves that
    // follow were corrected for, seconds.
    float WireCapApplied = 0.0f;
    // The Tx group as the side file left it at the end of each transmitter's
    // block, one entry per transmitter station, so that the sounding file's
    // rows of each transmitter get that transmitter's geometry.
    std::vector<TxMDRecord> MdeTransmitters;
    // Answers of the label-matching dialog for metadata words, kept for the
    // rest of the run (the initialisers leave them).
    EnumMatchCache EnumAnswers;
};

// Source levels of metadata lines.
inline constexpr int LevelMde = 1;   // a ".mde" line, or set by the program from the data
inline constexpr int LevelAvg = 2;   // an ".avg" line, or set by a correction
inline constexpr int LevelUser = 3;  // edited by the user

struct MdpAliasPair {
    std::string_view legacy;   // upper case
    std::string_view current;  // upper case
};

// The legacy keys and their current keys, sorted by legacy key in byte order.
std::span<const MdpAliasPair> MDP_Alias();
// The current key of a legacy key (exact match), or the key itself.
std::string_view mdp_alias_lookup(std::string_view upper_key);

// Start-up: a full initialisation of the records and the program's flag. Status 0.
int mdp_initialize(MetadataRecords& md);
// Initialises the eleven groups: mode 1 full, 0 values and levels only
// (warning counters kept). Status 0.
int mdp_initialize_md(MetadataRecords& md, int mode);
// Parses one metadata line of the given source level and stores its value.
// Status 0 stored (or a blank value), 1 not a metadata line or no keyword,
// 2 a prefix that is not the program's, 3 a group no reader handles, else
// the group reader's status.
int mdp_from_mde(MetadataRecords& md, int nline, std::string_view line, int level);
// Splits the value, maps the key and dispatches it.
int MDP_Read_Value(MetadataRecords& md, int nline, std::string_view line, std::string_view sKey, std::string_view value,
                   int level);

enum class MdpQuote {
    WhenNeeded,  // only a text that the split would cut
    OrBlank,     // also a blank text: given blank, where nothing would leave the value before
    Always,
};
// A text as the value of a metadata line, written so that MDP_Read_Value
// gives it back whole: trimmed, between double quotes when it holds one of
// the delimiters of the split ("," or ";"), when only its quotes made it not
// blank, or when `quote` asks for them. The reader turns every double quote
// into a blank, so that no form brings one back: the text's own quotes are
// written as blanks, which is what any reader of them keeps, and cannot open
// a quoted stretch that cuts the rest.
std::string mdp_text_value(std::string_view text, MdpQuote quote = MdpQuote::WhenNeeded);

}  // namespace kestrel
