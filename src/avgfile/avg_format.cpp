/*
 * Turns the text of sounding files into the numbers the rest of the program works with. A raw line
 * is freed of its line end and control characters, then classified by its first characters; label
 * fields become column numbers through the alias and label tables, and component texts become Z
 * types and then channel pairs. The lookups lean on table order, so the tables must keep theirs.
 * The caller holds the memo and the match answers that carry over between rows.
 */
#include "avgfile/avg_format.h"

#include "avgfile/avg_field_memo.h"

#include <algorithm>
#include <cmath>

#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/sort_util.h"
#include "foundation/str_helpers.h"

namespace kestrel {
namespace {

// Channel-pair codes of component texts and the Z type names they stand for,
// sorted by code.
struct CmpCode {
    // Always four characters, padded with a blank where shorter, because ztype_word pads its text
    // the same way before comparing.
    std::string_view code;
    std::string_view ztype;
};
constexpr std::array<CmpCode, 9> CmpCodes = {{
    {"EXHX", "ZXX"},
    {"EXHY", "ZXY"},
    {"EYHX", "ZYX"},
    {"EYHY", "ZYY"},
    {"HZHX", "TZX"},
    {"HZHY", "TZY"},
    {"TXZ ", "TZX"},
    {"TYZ ", "TZY"},
    {"ZAVG", "ZDET"},
}};

// Numerator and denominator channel (sChCmp rows) of each Z type.
constexpr std::array<std::array<int, 2>, 16> ZTypeChannels = {{
    {1, 4},   // Zxx: Ex, Hx
    {1, 5},   // Zxy: Ex, Hy
    {2, 4},   // Zyx: Ey, Hx
    {2, 5},   // Zyy: Ey, Hy
    {1, 5},   // Zvec: Ex, Hy
    {1, 5},   // Zdet: Ex, Hy
    {6, 4},   // Tzx: Hz, Hx
    {6, 5},   // Tzy: Hz, Hy
    {1, 10},  // Zxxr: Ex, Hxr
    {1, 11},  // Zxyr: Ex, Hyr
    {2, 10},  // Zyxr: Ey, Hxr
    {2, 11},  // Zyyr: Ey, Hyr
    {4, 10},  // Rxxr: Hx, Hxr
    {4, 11},  // Rxyr: Hx, Hyr
    {5, 10},  // Ryxr: Hy, Hxr
    {5, 11},  // Ryyr: Hy, Hyr
}};

}  // namespace

// The position of each label is its AvgColumn number less one, so a label inserted or moved here
// needs the same change in the enum.
const std::vector<std::string>& avg_column_labels() {
    static const std::vector<std::string> labels = {
        "SKIP",   "RX.TRKSTN", "RX.STN",  "RX.FREQ", "RX.CMP",   "TX.AMP",    "E.MAG", "E.PHZ", "E.%ERR", "E.PERR",
        "B.MAG",  "B.PHZ",     "B.%ERR",  "B.PERR",  "ARES.MAG", "ARES.%ERR", "Z.MAG", "Z.PHZ", "Z.MWGT", "Z.PWGT",
        "Z.%ERR", "Z.PERR",    "TRK.BLK", "TRK.CHN", "TRK.TIME", "E.SP",      "SRES",  "COHER",
    };
    return labels;
}

std::span<const ColumnAlias> avg_column_aliases() {
    static const std::vector<ColumnAlias> aliases = [] {
        std::vector<ColumnAlias> a = {
            {"SKP", "SKIP"},
            {"STATION", "RX.TRKSTN"},
            {"STN", "RX.TRKSTN"},
            {"FREQ", "RX.FREQ"},
            {"FRQ", "RX.FREQ"},
            {"COMP", "RX.CMP"},
            {"EM.CMP", "RX.CMP"},
            {"AMP", "TX.AMP"},
            {"AMPS", "TX.AMP"},
            {"EMAG", "E.MAG"},
            {"B1.MAG", "E.MAG"},
            {"EPHZ", "E.PHZ"},
            {"B1.PHZ", "E.PHZ"},
            {"%EMAG", "E.%ERR"},
            {"B1.%ERR", "E.%ERR"},
            {"SEPHZ", "E.PERR"},
            {"B1.PERR", "E.PERR"},
            {"HMAG", "B.MAG"},
            {"B2.MAG", "B.MAG"},
            {"HPHZ", "B.PHZ"},
            {"B2.PHZ", "B.PHZ"},
            {"%HMAG", "B.%ERR"},
            {"B2.%ERR", "B.%ERR"},
            {"SHPHZ", "B.PERR"},
            {"B2.PERR", "B.PERR"},
            {"RESISTIVITY", "ARES.MAG"},
            {"%RHO", "ARES.%ERR"},
            {"T.MAG", "Z.MAG"},
            {"PHASE", "Z.PHZ"},
            {"T.PHZ", "Z.PHZ"},
            {"T.%ERR", "Z.%ERR"},
            {"SPHZ", "Z.PERR"},
            {"T.PERR", "Z.PERR"},
            {"TMARES", "SRES"},
            {"TMARES/SRES", "SRES"},
            {"B1.WGT", "E.WGT"},
            {"B2.WGT", "B.WGT"},
            {"H.WGT", "B.WGT"},
            // The writers label the weights of tipper curves so.
            {"T.MWGT", "Z.MWGT"},
            {"T.PWGT", "Z.PWGT"},
        };
        // Sorted once, on first use; avg_column_of_label stops its scan early and would miss
        // aliases in an unsorted table.
        std::sort(a.begin(), a.end(),
                  [](const ColumnAlias& x, const ColumnAlias& y) { return x.alternative < y.alternative; });
        return a;
    }();
    return aliases;
}

// Aliases are resolved first, then the canonical table is searched: " emag " becomes "EMAG", then
// "E.MAG", found at index 6 and returned as 7 (ColEMag). An alias whose target is not in the
// table, such as "B1.WGT" for "E.WGT", ends as ColNone.
int avg_column_of_label(std::string_view label) {
    std::string field = str_upcase(str_trim(label));
    for (const auto& alias : avg_column_aliases()) {
        if (alias.alternative == field) {
            field = alias.label;
            break;
        }
        if (alias.alternative > field) break;
    }
    const auto& labels = avg_column_labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == field) return static_cast<int>(i) + 1;
    return ColNone;
}

bool avg_getline(std::istream& in, std::string& line, bool* replaced_controls) {
    if (!std::getline(in, line)) return false;
    // The CR of a CR LF must go before controls are replaced, or it would turn into a trailing
    // blank and count as a replacement.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The flag is only ever set, not cleared, so one variable can gather the result over many
    // lines.
    if (avg_replace_controls(line) && replaced_controls) *replaced_controls = true;
    return true;
}

bool avg_replace_controls(std::span<char> line) {
    bool replaced = false;
    for (char& c : line) {
        if (avg_replaced_control(static_cast<unsigned char>(c))) {
            c = ' ';
            replaced = true;
        }
    }
    return replaced;
}

void avg_report_controls(std::string_view path, int nline) {
    auto& msg = MessageLines();
    msg[0] = "WARNING: control characters in " + file_name_part(path) + " were replaced by blanks,";
    msg[1] = "the first on line " + std::to_string(nline) + ".";
    logerr(2, msg);
}

AvgLineKind avg_line_kind(std::string_view line, std::string_view& text) {
    text = str_rtrim(line.substr(0, AvgLineLength));
    // Leading blanks still count here, so "  $" passes with three characters although
    // left-adjusting may leave just one; that is why the second character is tested for below.
    if (text.size() < 3) {
        text = {};
        return AvgLineKind::Ignored;
    }
    text = str_ladjust(text);
    // Tested before the other kinds, so "/$" or "A$" at the start makes a line Metadata, not
    // Comment or Labels.
    if (text[0] == '$' || (text.size() > 1 && text[1] == '$')) return AvgLineKind::Metadata;
    const char c = text[0];
    if (c == '\\' || c == '/' || c == '!' || c == '"') return AvgLineKind::Comment;
    if (c >= 'A' && c <= 'z') return AvgLineKind::Labels;
    return AvgLineKind::Data;
}

bool avg_is_note_line(std::string_view text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && colon < eq;
}

// Every entry is reset to -1 first, and entry 0 stays so, which makes a look-up of ColNone read as
// absent. Labels beyond those matched also give -1, since pos() returns 0 for them.
void AvgLabelMap::index_columns() {
    field_of = no_fields();
    for (int col = 1; col <= AvgNumLabels; ++col) field_of[static_cast<std::size_t>(col)] = pos(col) - 1;
}

namespace {

// True when the text matched a Z type (found or chosen by the user).
// The Z type name a component text stands for before it is matched: its
// first four characters other than commas, upper-cased, a channel-pair code
// replaced by its name.
std::string ztype_word(std::string_view cmp) {
    // The cut to eight characters comes before commas are dropped: "E,X,H,Y" still yields "EXHY",
    // but characters past the eighth never move up.
    const std::string upper = str_upcase(cmp.substr(0, AvgCmpLength));
    std::string code(4, ' ');
    std::size_t k = 0;
    for (char c : upper) {
        if (c == ',') continue;
        if (k == 4) break;
        code[k++] = c;
    }
    for (const auto& entry : CmpCodes) {
        if (entry.code == code) return std::string(entry.ztype);
        if (entry.code > code) break;
    }
    // Unlike the names from the table, this text keeps its padding: "zxy" gives "ZXY " with a
    // trailing blank.
    return code;
}

bool ztype_lookup(EnumMatchCache& answers, std::string_view cmp, int& iztype) {
    const std::string word = ztype_word(cmp);
    int row = std::clamp(iztype, 1, MaxZType);
    int status = 0;
    str_to_ienumeration(answers, word, "Z Type", sZTypeUp, row, status);
    // On a failed match the caller's earlier value is used again, not whatever the look-up left in
    // row.
    iztype = status == 0 ? row : std::clamp(iztype, 1, MaxZType);
    return status == 0;
}

}  // namespace

int srxcmp_to_iztype(EnumMatchCache& answers, std::string_view cmp, int& iztype) {
    ztype_lookup(answers, cmp, iztype);
    return 0;
}

// Holds one text at a time, compared as written, so "exhy" after "EXHY" is looked up afresh. A hit
// overwrites iztype whatever it held.
int srxcmp_to_iztype(ZTypeMemo& memo, EnumMatchCache& answers, std::string_view cmp, int& iztype) {
    const bool same =
        memo.cmp.size() == cmp.size() &&
        (cmp.size() <= AvgFieldWidth ? avg_text::same(memo.cmp.data(), cmp.data(), cmp.size()) : memo.cmp == cmp);
    if (memo.valid && same) {
        iztype = memo.ztype;
        return 0;
    }
    // A refused text leaves the memo invalid, so its Z type, merely carried over from an earlier
    // row, is not handed out as a match.
    memo.valid = ztype_lookup(answers, cmp, iztype);
    memo.cmp.assign(cmp);
    memo.ztype = iztype;
    return 0;
}

bool avg_cmp_names_ztype(std::string_view cmp, int iztype) {
    if (iztype < 1 || iztype > MaxZType) return false;
    // Trimming removes the padding of ztype_word, without which "ZXY " would not equal a
    // three-letter name.
    return str_trim(ztype_word(cmp)) == sZTypeUp[static_cast<std::size_t>(iztype - 1)];
}

int iztype_to_izcmp(int iztype, std::array<int, 2>& izcmp) {
    if (iztype < 1 || iztype > MaxZType) return 1;
    izcmp = ZTypeChannels[static_cast<std::size_t>(iztype - 1)];
    return 0;
}

// Linear scaling that needs a non-zero trk_inc: with trk_beg 1, trk_inc 1, beg 100 and inc 50,
// receiver station 3 becomes 100 + 50 * 2 / 1 = 200.
double avg_trk_to_stn(double trk_stn, double trk_beg, double trk_inc, double beg, double inc) {
    return beg + inc * (trk_stn - trk_beg) / trk_inc;
}

double avg_stn_to_trk(double stn, double trk_beg, double trk_inc, double beg, double inc) {
    const double trk = trk_beg + trk_inc * (stn - beg) / inc;
    const double thousandths = std::round(trk * 1000.0);
    // Rounds to thousandths, so 1.00333 becomes 1003 / 1000 = 1.003. Results that are not finite,
    // or too large for a double to hold thousandths as exact whole numbers, are returned
    // unrounded.
    return std::isfinite(thousandths) && std::fabs(thousandths) < 9.0E15 ? thousandths / 1000.0 : trk;
}

bool avg_station_differs(double previous, double x) {
    // The rows of a curve repeat its station: equal numbers never differ.
    if (previous == x) return false;
    // The tolerance scales with x alone, so swapping the arguments can change a borderline answer.
    // A NaN on either side compares false and therefore starts no new curve.
    return std::fabs(previous - x) > 100.0 * float_spacing(x);
}

}  // namespace kestrel
