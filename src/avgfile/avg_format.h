// The ".avg" sounding-file format shared by its reader and its writers: line
// kinds, the canonical column labels with their aliases, component codes and
// impedance types, station numbering and the rule that tells two station
// numbers apart.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/column_labels.h"
#include "foundation/enum_match.h"
#include "survey/cs_line.h"

namespace kestrel {

// ---------------------------------------------------------------- limits

inline constexpr std::size_t AvgLineLength = 256;    // characters of a line that are read
inline constexpr int AvgMaxFields = 32;              // fields taken from a label line or data row
inline constexpr std::size_t AvgFieldWidth = 16;     // characters kept of each field
inline constexpr std::size_t AvgCmpLength = 8;       // characters kept of a component text
inline constexpr std::size_t AvgTimeLength = 12;     // characters kept of a time stamp
inline constexpr std::size_t AvgHeaderLength = 128;  // characters kept of a comment or note line

// ---------------------------------------------------------------- column labels

// The canonical columns, numbered as the label table (1-based; 0 = none).
enum AvgColumn : int {
    ColNone = 0,
    ColSkip,        // SKIP: 0 or 1 skipped, 2 used
    ColRxTrkStn,    // RX.TRKSTN: receiver station, receiver numbering
    ColRxStn,       // RX.STN: client station number
    ColRxFreq,      // RX.FREQ: Hz
    ColRxCmp,       // RX.CMP: component text
    ColTxAmp,       // TX.AMP: transmitter current; negative or absent: natural source
    ColEMag,        // E.MAG
    ColEPhz,        // E.PHZ, mrad
    ColEPctErr,     // E.%ERR, percent
    ColEPErr,       // E.PERR, mrad
    ColBMag,        // B.MAG
    ColBPhz,        // B.PHZ, mrad
    ColBPctErr,     // B.%ERR, percent
    ColBPErr,       // B.PERR, mrad
    ColAResMag,     // ARES.MAG, ohm-m
    ColAResPctErr,  // ARES.%ERR, percent
    ColZMag,        // Z.MAG
    ColZPhz,        // Z.PHZ, mrad
    ColZMwgt,       // Z.MWGT, 0 to 1
    ColZPwgt,       // Z.PWGT, 0 to 1
    ColZPctErr,     // Z.%ERR, percent
    ColZPErr,       // Z.PERR, mrad
    ColTrkBlk,      // TRK.BLK: "n", "n:m" or "n.m"
    ColTrkChn,      // TRK.CHN
    ColTrkTime,     // TRK.TIME
    ColESP,         // E.SP: self-potential
    ColSRes,        // SRES: static-corrected apparent resistivity, ohm-m
    ColCoher,       // COHER: coherence, 0 to 1
};

inline constexpr int AvgNumLabels = 28;    // labels the reader matches
inline constexpr int AvgCountLabels = 27;  // labels the line survey matches (COHER plays no part)

// The 28 canonical labels, upper case, in column order (entry i is column i + 1).
const std::vector<std::string>& avg_column_labels();
// The aliases, upper case and sorted by alias in byte order. Besides the
// aliases of the canonical labels it holds "B1.WGT" (E.WGT), "B2.WGT" and
// "H.WGT" (B.WGT), which name no canonical label, and the tipper weight
// labels "T.MWGT" and "T.PWGT" that the writers use, read as Z.MWGT and Z.PWGT.
std::span<const ColumnAlias> avg_column_aliases();
// The columns a label line must have.
inline constexpr std::array<int, 3> AvgRequiredColumns = {ColRxFreq, ColAResMag, ColZPhz};

// The canonical column a single label stands for (case ignored, aliases
// applied), or ColNone.
int avg_column_of_label(std::string_view label);

// ---------------------------------------------------------------- lines

enum class AvgLineKind {
    Ignored,   // shorter than 3 characters
    Metadata,  // "$" among the first two characters (note lines included)
    Comment,   // first character "\", "/", "!" or a double quote
    Labels,    // first character from "A" to "z" in character codes
    Data,      // anything else
};

// Reads the next line of a text stream into `line` without its line end (LF
// or CR LF), its control characters replaced (avg_replace_controls; then
// *replaced_controls is set when given). False at the end of the stream.
bool avg_getline(std::istream& in, std::string& line, bool* replaced_controls = nullptr);

// A control character that the reader replaces by a blank: any but a tab
// (a CR inside a name would break the lines of every file the name is
// written to), and DEL. A line end is not part of a line.
inline bool avg_replaced_control(unsigned char u) { return (u < 0x20 && u != '\t') || u == 0x7F; }
// Replaces the control characters of a line (avg_replaced_control) by
// blanks. True when there were any.
bool avg_replace_controls(std::span<char> line);
// The one warning of a read that replaced control characters, naming the
// file and the first line.
void avg_report_controls(std::string_view path, int nline);

// The bytes of a sounding file read once, for every pass over it: in blocks
// that end at a line end (the last may not), with the control characters
// already replaced as avg_getline replaces them, so that the passes after
// the first read no file and change no byte.
class AvgFileText {
public:
    AvgFileText() = default;
    // Reads the stream to its end or until it goes bad.
    explicit AvgFileText(std::istream& in);
    // The stream went bad; partial() is the text read of the line it broke.
    bool failed() const { return failed_; }
    std::string_view partial() const { return partial_; }
    // The line of the first control character replaced, 0 when there was none.
    int first_control_line() const { return first_control_line_; }
    // A file with a NUL byte is not a text file (no ".avg" file holds one):
    // the number of its first line with a byte no text line holds, 0 for a
    // text file.
    int first_unreadable_line() const { return first_unreadable_line_; }

private:
    friend class AvgLineReader;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    void replace_controls();
    int line_at(std::size_t block, std::size_t offset) const;

    std::vector<Block> blocks_;
    bool failed_ = false;
    std::string partial_;
    int first_control_line_ = 0;
    int first_unreadable_line_ = 0;
};

// The lines of a file's text as avg_getline gives them, handed out as views
// into the text, so that a line costs no copy.
class AvgLineReader {
public:
    explicit AvgLineReader(const AvgFileText& text) : text_(text) {}
    // The text's last pass: each block is freed once its lines are handed
    // out, so that a large file is not held whole beside what is read from it.
    explicit AvgLineReader(AvgFileText&& text) : owned_(std::move(text)), text_(owned_), frees_passed_(true) {}
    AvgLineReader(const AvgLineReader&) = delete;
    AvgLineReader& operator=(const AvgLineReader&) = delete;
    // The next line, valid until the next call. False at the end of the
    // text, or where reading the file failed (see failed()).
    bool next(std::string_view& line);
    // The file went bad; partial() is the text read of the line it broke.
    bool failed() const { return at_end_ && text_.failed(); }
    // The line last handed out ended the file without a line end.
    bool unterminated() const { return unterminated_; }
    // Some line handed out so far had control characters, now blanks.
    bool replaced_controls() const { return text_.first_control_line() != 0 && nline_ >= text_.first_control_line(); }
    std::string_view partial() const { return text_.partial(); }

private:
    AvgFileText owned_;
    const AvgFileText& text_;
    bool frees_passed_ = false;
    std::size_t block_ = 0;  // the block of the next line
    std::size_t pos_ = 0;    // its start in that block
    int nline_ = 0;          // lines handed out
    bool at_end_ = false;
    bool unterminated_ = false;
};

// Reports to the error file that the file of `lines` went bad near line
// `nline`, with the start of the text read of that line.
void avg_report_read_failure(const AvgLineReader& lines, int nline);

// Classifies a line as read (its first 256 characters count); `text` is the
// line left-adjusted, cut at 256 characters and without trailing blanks.
AvgLineKind avg_line_kind(std::string_view line, std::string_view& text);

// Runs through the lines of a sounding file's text, handing every line that
// is not Ignored to `visit(kind, text, nline, lines)`, which returns false to
// stop. Status 0 at the end of the text or on a stop; 1 where reading the
// file failed, which is reported.
template <typename Visit>
int avg_scan_lines(AvgLineReader& lines, Visit&& visit) {
    std::string_view buffer;
    for (int nline = 1;; ++nline) {
        if (!lines.next(buffer)) {
            if (!lines.failed()) return 0;
            avg_report_read_failure(lines, nline);
            return 1;
        }
        std::string_view text;
        const AvgLineKind kind = avg_line_kind(buffer, text);
        if (kind != AvgLineKind::Ignored && !visit(kind, text, nline, std::as_const(lines))) return 0;
    }
}
// A metadata line with a ":" before its first "=" (directives of other programs).
bool avg_is_note_line(std::string_view text);

// ---------------------------------------------------------------- fields

// The fields of one label line or data row, split as str_parse_fld splits
// them (at commas and runs of blanks, double quotes protecting a stretch),
// at most 32 fields of 16 characters. The views stay valid until the next
// split or until the line they were split from changes.
class AvgFields {
public:
    // Splits the first `max_fields` fields (those a pass reads) off the line.
    void split(std::string_view line, int max_fields = AvgMaxFields);
    int count() const { return n_; }
    // Field i (0-based), "" beyond the count (the views past it are kept empty).
    std::string_view operator[](int i) const {
        return static_cast<unsigned>(i) < static_cast<unsigned>(AvgMaxFields) ? views_[static_cast<std::size_t>(i)]
                                                                              : std::string_view();
    }

private:
    void split_plain(std::string_view line, int max_fields);
    void split_quoted(std::string_view line);

    std::array<std::string_view, AvgMaxFields> views_{};
    int n_ = 0;
    std::vector<std::string> quoted_;  // the fields of a line that holds quotes
};

// True for a field of the plain decimal form [+-]digits[.digits][E[+-]digits]
// (at least one mantissa digit), which the number converters always read
// without a report: a pass that converts a field only to have it reported
// when unreadable can leave such a field alone.
bool avg_plain_number(std::string_view fld);
// True for a field such as "NaN" or "-nan(1)", which the number converters
// refuse: its report says it is not a number.
bool avg_nan_text(std::string_view fld);

// The map of one section: the label number of each field and the field
// position (1-based, 0 = absent) of each canonical label.
struct AvgLabelMap {
    std::vector<int> field_label;  // AvgMaxFields entries
    std::vector<int> column;       // one entry per label matched
    std::vector<std::string> fld;  // the label fields as split
    int nfld = 0;
    // The label line and label count that the map was matched from: a
    // section whose label line is the same again keeps the map as it is.
    std::string matched_line;
    int matched_count = -1;
    // Field position of a column, 0 when the section lacks it.
    int pos(int col) const {
        return col >= 1 && col <= static_cast<int>(column.size()) ? column[static_cast<std::size_t>(col - 1)] : 0;
    }
    // pos(col) - 1 for every column, -1 when absent, as a flat table that the
    // rows look up; filled by index_columns() after `column` is matched.
    std::array<int, AvgNumLabels + 1> field_of = no_fields();
    void index_columns();
    // The label of a column as the label line writes it (for messages).
    std::string_view label_text(int col) const {
        const int i = col >= 0 && col <= AvgNumLabels ? field_of[static_cast<std::size_t>(col)] : -1;
        return i >= 0 && i < static_cast<int>(fld.size()) ? std::string_view(fld[static_cast<std::size_t>(i)])
                                                          : std::string_view();
    }

private:
    static constexpr std::array<int, AvgNumLabels + 1> no_fields() {
        std::array<int, AvgNumLabels + 1> a{};
        a.fill(-1);
        return a;
    }
};

// ---------------------------------------------------------------- components and Z types

// The Z type (1..16, order of sZType) of a component text: upper-cased, its
// first four characters other than commas, a channel-pair code ("EXHY",
// "TYZ", ...) replaced by its Z type name, then matched against the Z type
// names (the user is asked once per run for a text that matches none). When
// nothing is chosen `iztype` keeps its value, clamped to 1..16. Status 0.
int srxcmp_to_iztype(EnumMatchCache& answers, std::string_view cmp, int& iztype);
// srxcmp_to_iztype for the rows of a file, which repeat a few component
// texts: a text that matched a Z type before gives that type again without
// the look-up. A text the user refused is looked up every time, so that it
// keeps the Z type held before.
struct ZTypeMemo {
    std::string cmp;
    int ztype = 0;
    bool valid = false;
};
int srxcmp_to_iztype(ZTypeMemo& memo, EnumMatchCache& answers, std::string_view cmp, int& iztype);
// True when the component text names the Z type itself, so that a reader
// takes it back without asking anybody.
bool avg_cmp_names_ztype(std::string_view cmp, int iztype);
// The channel codes (sChCmp rows: numerator, then denominator channel) of a
// Z type. Status 0, or 1 for a Z type outside 1..16 (izcmp unchanged).
int iztype_to_izcmp(int iztype, std::array<int, 2>& izcmp);

// ---------------------------------------------------------------- station numbering

// Completes missing values of the two station numberings: the survey
// layer's rule (mtd_stnscale_check), under the name the format uses.
inline void avg_stnscale_check(double& trk_beg, double& trk_inc, double& beg, double& inc) {
    mtd_stnscale_check(trk_beg, trk_inc, beg, inc);
}
// Client station number of a receiver station, and the inverse. The receiver
// station is kept to the three decimals the file holds it with ("F12.3"):
// client stations that a fine numbering puts closer than that are one
// station, as they would be once saved.
double avg_trk_to_stn(double trk_stn, double trk_beg, double trk_inc, double beg, double inc);
double avg_stn_to_trk(double stn, double trk_beg, double trk_inc, double beg, double inc);

// True when two station numbers differ by more than 100 spacings of `x`
// (the rule that starts a new curve).
bool avg_station_differs(double previous, double x);

}  // namespace kestrel
