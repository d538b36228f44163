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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/column_labels.h"
#include "foundation/enum_match.h"
#include "survey/cs_line.h"

namespace kestrel {

// ---------------------------------------------------------------- limits

inline constexpr std::size_t AvgLineLength = 256;   // characters of a line that are read
inline constexpr int AvgMaxFields = 32;             // fields taken from a label line or data row
inline constexpr std::size_t AvgFieldWidth = 16;    // characters kept of each field
inline constexpr std::size_t AvgCmpLength = 8;      // characters kept of a component text
inline constexpr std::size_t AvgTimeLength = 12;    // characters kept of a time stamp
inline constexpr std::size_t AvgHeaderLength = 128; // characters kept of a comment or note line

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
// or CR LF). False at the end of the stream.
bool avg_getline(std::istream& in, std::string& line);

// The lines of a text stream as avg_getline gives them, read in large blocks
// and handed out as views into the block, so that a line costs no copy.
class AvgLineReader {
public:
    explicit AvgLineReader(std::istream& in) : in_(in) {}
    // The next line, valid until the next call. False at the end of the
    // stream, or when reading failed (see failed()).
    bool next(std::string_view& line);
    // The stream went bad; partial() is the text read of the line it broke.
    bool failed() const { return failed_; }
    // The line last handed out ended the stream without a line end.
    bool unterminated() const { return unterminated_; }
    std::string_view partial() const { return {buf_.data() + pos_, end_ - pos_}; }

private:
    bool refill();

    std::istream& in_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;  // start of the next line
    std::size_t end_ = 0;  // end of the text read
    bool eof_ = false;
    bool failed_ = false;
    bool unterminated_ = false;
};

// Reports to the error file that the stream of `lines` went bad near line
// `nline`, with the start of the text read of that line.
void avg_report_read_failure(const AvgLineReader& lines, int nline);

// Classifies a line as read (its first 256 characters count); `text` is the
// line left-adjusted, cut at 256 characters and without trailing blanks.
AvgLineKind avg_line_kind(std::string_view line, std::string_view& text);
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

namespace avg_text {

template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Two texts of the same length n <= 16 are equal: a few loads that stay
// inside both texts and together cover every character.
inline bool same(const char* a, const char* b, std::size_t n) {
    if (n >= 8)
        return load<std::uint64_t>(a) == load<std::uint64_t>(b) &&
               load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    if (n >= 4)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
               load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// A word that depends on every character of a text of n <= 16 characters,
// taken with the same loads.
inline std::uint64_t digest(const char* p, std::size_t n) {
    if (n >= 8) return load<std::uint64_t>(p) ^ std::rotl(load<std::uint64_t>(p + n - 8), 31);
    if (n >= 4) return load<std::uint32_t>(p) | (std::uint64_t{load<std::uint32_t>(p + n - 4)} << 32);
    if (n == 0) return 0;
    return static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(static_cast<unsigned char>(p[n / 2])) << 8) |
           (static_cast<unsigned>(static_cast<unsigned char>(p[n - 1])) << 16);
}

}  // namespace avg_text

// The last text of one column that converted without a report, with what the
// converter gave for it. The rows of a section repeat most of their texts
// (station, component, current, error and weight columns), so a column's
// text is converted once per run of equal texts. A text that was reported is
// never kept: its report must come again on every row that holds it.
template <typename T>
class AvgFieldMemo {
public:
    // True, with the converter's status and value (`def` when the field is
    // missing), when `fld` is the text kept.
    bool recall(std::string_view fld, T def, T& value, int& status) const {
        // len_ is past the field width while nothing is kept.
        if (fld.size() != len_ || len_ > AvgFieldWidth || !avg_text::same(fld.data(), text_.data(), len_)) return false;
        status = status_;
        value = status_ == 0 ? value_ : def;
        return true;
    }
    void keep(std::string_view fld, T value, int status) {
        if (status > 0 || fld.size() > text_.size()) return;
        len_ = fld.size();
        std::copy_n(fld.data(), len_, text_.data());
        value_ = value;
        status_ = status;
    }

private:
    std::array<char, AvgFieldWidth> text_{};
    std::size_t len_ = AvgFieldWidth + 1;
    T value_{};
    int status_ = 0;
};

// The map of one section: the label number of each field and the field
// position (1-based, 0 = absent) of each canonical label.
struct AvgLabelMap {
    std::vector<int> field_label;  // AvgMaxFields entries
    std::vector<int> column;       // one entry per label matched
    std::vector<std::string> fld;  // the label fields as split
    int nfld = 0;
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

// The same for a column whose texts come back in a cycle rather than in runs:
// the frequencies, which every curve of a file lists anew. It keeps the
// distinct texts of the last curves (up to Capacity / 2, then it starts
// over) in an open-addressing table.
template <typename T>
class AvgFieldTable {
public:
    bool recall(std::string_view fld, T def, T& value, int& status) const {
        if (slots_.empty() || fld.size() > AvgFieldWidth) return false;
        for (std::size_t i = hash(fld);; i = (i + 1) & (Capacity - 1)) {
            const Slot& s = slots_[i];
            if (!s.used) return false;
            if (s.len == fld.size() && avg_text::same(s.text.data(), fld.data(), s.len)) {
                status = s.status;
                value = s.status == 0 ? s.value : def;
                return true;
            }
        }
    }
    // Keeps a text that recall() did not find.
    void keep(std::string_view fld, T value, int status) {
        if (status > 0 || fld.size() > AvgFieldWidth) return;
        if (slots_.empty() || used_ == Capacity / 2) {
            slots_.assign(Capacity, Slot{});
            used_ = 0;
        }
        std::size_t i = hash(fld);
        while (slots_[i].used) i = (i + 1) & (Capacity - 1);
        Slot& s = slots_[i];
        std::copy_n(fld.data(), fld.size(), s.text.data());
        s.len = static_cast<unsigned char>(fld.size());
        s.used = true;
        s.status = status;
        s.value = value;
        ++used_;
    }

private:
    static constexpr std::size_t Capacity = 1024;
    static constexpr int CapacityBits = 10;
    static_assert(Capacity == std::size_t{1} << CapacityBits);
    struct Slot {
        std::array<char, AvgFieldWidth> text{};
        unsigned char len = 0;
        bool used = false;
        int status = 0;
        T value{};
    };
    // Multiplicative hash of the text's digest and length, top bits kept.
    static std::size_t hash(std::string_view fld) {
        const std::uint64_t h = (avg_text::digest(fld.data(), fld.size()) ^ fld.size()) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> (64 - CapacityBits));
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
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
// The channel codes (sChCmp rows: numerator, then denominator channel) of a
// Z type. Status 0, or 1 for a Z type outside 1..16 (izcmp unchanged).
int iztype_to_izcmp(int iztype, std::array<int, 2>& izcmp);

// ---------------------------------------------------------------- station numbering

// Completes missing values of the two station numberings: the survey
// layer's rule (mtd_stnscale_check), under the name the format uses.
inline void avg_stnscale_check(double& trk_beg, double& trk_inc, double& beg, double& inc) {
    mtd_stnscale_check(trk_beg, trk_inc, beg, inc);
}
// Client station number of a receiver station, and the inverse.
double avg_trk_to_stn(double trk_stn, double trk_beg, double trk_inc, double beg, double inc);
double avg_stn_to_trk(double stn, double trk_beg, double trk_inc, double beg, double inc);

// True when two station numbers differ by more than 100 spacings of `x`
// (the rule that starts a new curve).
bool avg_station_differs(double previous, double x);

}  // namespace kestrel
