// The table-driven engine behind every metadata group reader.
//
// A group lists its keywords in a table of MdKey rows, in the order the
// keywords are tested; one row holds a keyword, its KeyLevel slot, its
// warning counter, its conversion and default, and its range with the
// warning texts. Plain keys (texts, enumerations, single numbers) are read
// here; a row of kind Special names a case that the group's reader handles.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/enum_match.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

// One metadata line after the parser has split it: the caller's line count
// and text, the key as written (sKey), the keyword within its group (upper
// case) and the value's fields. `answers` keeps the label-matching dialog's
// answers for the rest of the run.
struct MetadataLine {
    int nline = 0;
    std::string_view line;
    std::string_view sKey;
    std::string_view sKeyword;
    std::span<const std::string> sFld;
    EnumMatchCache& answers;

    int nFld() const { return static_cast<int>(sFld.size()); }
    // Field i (0-based), or "" beyond the count.
    std::string_view fld(int i) const { return i >= 0 && i < nFld() ? std::string_view(sFld[i]) : std::string_view(); }
    // The key as written, without its blank padding.
    std::string_view key() const;
};

// The source-level rule: a line is taken when its level is at least the
// stored one, and the stored level is raised before the value is converted.
inline bool take_level(int& stored, int incoming) {
    if (stored > incoming) return false;
    stored = incoming;
    return true;
}

// Resets a group record; mode 0 keeps its warning counters (nWarn) for the
// rest of the run.
template <class Rec>
void md_reset(Rec& rec, int mode) {
    const auto warn = rec.nWarn;
    rec = Rec{};
    if (mode == 0) rec.nWarn = warn;
}

// A text cut to `width` characters, without trailing blanks.
std::string md_text(std::string_view text, std::size_t width);

// The range warning of a key or check: raises the counter and sends the lines
// to logerr when it is the counter's first warning, else to logerr_file.
void md_warning(int& counter, std::span<const std::string> lines);
void md_warning(int& counter, std::initializer_list<std::string> lines);

// A template with {name} tokens filled from the pairs.
std::string md_expand(std::string_view tmpl,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> tokens);

// A number written with one edit descriptor ("G12.4", "F0.1", "I0").
std::string md_edit(std::string_view descriptor, double value);
std::string md_edit(std::string_view descriptor, float value);
std::string md_edit(std::string_view descriptor, std::int64_t value);
template <class T>
std::string md_edit_value(std::string_view descriptor, T value) {
    if constexpr (std::is_integral_v<T>)
        return md_edit(descriptor, static_cast<std::int64_t>(value));
    else
        return md_edit(descriptor, value);
}

// What a value out of range becomes.
enum class Replace {
    None,            // the key has no range check
    Clamp,           // the nearer limit
    ClampMagnitude,  // the magnitude clamped, the sign kept
    AbsClamp,        // the absolute value clamped
    Fixed,           // a fixed value
    Keep,            // the value stays; only the warning
};

// A range check and the texts of its three-line warning. Tokens of the texts:
// {n} line number, {k} name, {v} value read, {a} its magnitude, {lo} and {hi}
// the limits (all in edit2), {new} the new value (in edit3).
struct Range {
    double lo = 0.0;
    double hi = 0.0;
    Replace replace = Replace::None;
    double fixed = 0.0;
    bool magnitude = false;  // the limits apply to the value's magnitude
    bool lo_open = false;    // a value equal to the lower limit is out of range too
    std::string_view line2 = "{k} = {v} < {lo} or > {hi}";
    std::string_view edit2 = "G12.4";
    std::string_view edit3 = "G12.4";
    std::string_view line3 = "{k} will be set = {new}";  // empty: a two-line warning
    std::string_view line1 = {};                         // empty: the group's first line
};

inline constexpr Range clamp(double lo, double hi, std::string_view line2 = "{k} = {v} < {lo} or > {hi}",
                             std::string_view edit2 = "G12.4", std::string_view edit3 = "G12.4") {
    return Range{.lo = lo, .hi = hi, .replace = Replace::Clamp, .line2 = line2, .edit2 = edit2, .edit3 = edit3};
}
inline constexpr Range set_outside(double lo, double hi, double fixed, std::string_view line2,
                                   std::string_view edit2 = "G12.4", std::string_view edit3 = "G12.4") {
    return Range{
        .lo = lo, .hi = hi, .replace = Replace::Fixed, .fixed = fixed, .line2 = line2, .edit2 = edit2, .edit3 = edit3};
}
inline constexpr Range with_line1(Range r, std::string_view line1) {
    r.line1 = line1;
    return r;
}
inline constexpr Range with_line3(Range r, std::string_view line3) {
    r.line3 = line3;
    return r;
}
inline constexpr Range with_magnitude(Range r) {
    r.magnitude = true;
    return r;
}
inline constexpr Range with_lo_open(Range r) {
    r.lo_open = true;
    return r;
}
inline constexpr Range with_replace(Range r, Replace replace) {
    r.replace = replace;
    return r;
}

void md_range_message(const Range& r, std::string_view group_line1, int nline, std::string_view name,
                      const std::string& value, const std::string& magnitude, const std::string& lo,
                      const std::string& hi, const std::string& replaced, int& counter);

// Applies the range to a value; on a value out of range writes the warning
// with `counter` and replaces the value. True when it warned.
template <class T>
bool range_check(const Range& r, std::string_view group_line1, int nline, std::string_view name, T& value,
                 int& counter) {
    if (r.replace == Replace::None) return false;
    const T lo = static_cast<T>(r.lo);
    const T hi = static_cast<T>(r.hi);
    const T mag = value < T(0) ? static_cast<T>(-value) : value;
    const T tested = r.magnitude ? mag : value;
    const bool out = (r.lo_open ? tested <= lo : tested < lo) || tested > hi;
    if (!out) return false;
    auto clamped = [&](T v) { return v < lo ? lo : (v > hi ? hi : v); };
    T replaced = value;
    switch (r.replace) {
        case Replace::Clamp: replaced = clamped(value); break;
        case Replace::ClampMagnitude: replaced = value < T(0) ? static_cast<T>(-clamped(mag)) : clamped(mag); break;
        case Replace::AbsClamp: replaced = clamped(mag); break;
        case Replace::Fixed: replaced = static_cast<T>(r.fixed); break;
        case Replace::Keep:
        case Replace::None: break;
    }
    md_range_message(r, group_line1, nline, name, md_edit_value(r.edit2, value), md_edit_value(r.edit2, mag),
                     md_edit_value(r.edit2, lo), md_edit_value(r.edit2, hi), md_edit_value(r.edit3, replaced), counter);
    value = replaced;
    return true;
}

// ---------------------------------------------------------------- key tables

enum class KeyKind {
    Text,     // the first field, cut to the key's width, case kept
    Enum,     // str_to_ienumeration against a label list; a nonzero status counts
    I4,       // fld_to_i4
    R4,       // fld_to_r4
    R8,       // fld_to_r8
    Azimuth,  // fld_to_r4azimuth
    Meters,   // fld_to_r4meters in the line's length unit
    Bool,     // fld_to_l4
    Ignore,   // accepted, nothing stored, no level touched
    Special,  // read by the group's own code (see MdKey::special)
};

template <class Rec>
using KeyTarget = std::variant<std::monostate, std::string Rec::*, int Rec::*, float Rec::*, double Rec::*>;

template <class Rec>
struct MdKey {
    std::string_view keyword;
    KeyKind kind = KeyKind::Ignore;
    int level = -1;  // KeyLevel slot
    int warn = -1;   // nWarn counter
    KeyTarget<Rec> target{};
    std::size_t width = 0;                             // Text
    std::string_view display{};                        // Enum: the name shown in the matching dialog
    const std::vector<std::string>* labels = nullptr;  // Enum: upper-case label list
    double def = 0.0;                                  // numbers: the conversion's default
    Range range{};
    int special = 0;          // Special: the group's case number
    bool contains = false;    // the keyword matches when it contains this text
    std::string_view name{};  // the name in reports and warnings when not the key as written
};

template <class Rec>
constexpr MdKey<Rec> text_key(std::string_view kw, int level, std::string Rec::*target, std::size_t width) {
    return {.keyword = kw, .kind = KeyKind::Text, .level = level, .target = target, .width = width};
}
template <class Rec>
constexpr MdKey<Rec> enum_key(std::string_view kw, int level, int warn, int Rec::*target, std::string_view display,
                              const std::vector<std::string>& labels) {
    return {.keyword = kw,
            .kind = KeyKind::Enum,
            .level = level,
            .warn = warn,
            .target = target,
            .display = display,
            .labels = &labels};
}
template <class Rec, class T>
constexpr MdKey<Rec> num_key(std::string_view kw, KeyKind kind, int level, int warn, T Rec::*target, double def,
                             Range range = {}) {
    return {.keyword = kw, .kind = kind, .level = level, .warn = warn, .target = target, .def = def, .range = range};
}
template <class Rec>
constexpr MdKey<Rec> named(MdKey<Rec> row, std::string_view name) {
    row.name = name;
    return row;
}
template <class Rec>
constexpr MdKey<Rec> special_key(std::string_view kw, int special, bool contains = false) {
    return {.keyword = kw, .kind = KeyKind::Special, .special = special, .contains = contains};
}
template <class Rec>
constexpr MdKey<Rec> ignored_key(std::string_view kw) {
    return {.keyword = kw, .kind = KeyKind::Ignore};
}

// True when the keyword (trailing blanks ignored) is `name`.
bool keyword_is(std::string_view keyword, std::string_view name);

// The first row whose keyword matches, or nullptr.
template <class Rec>
const MdKey<Rec>* find_key(std::span<const MdKey<Rec>> table, std::string_view keyword) {
    const std::string_view trimmed = str_rtrim(keyword);
    for (const auto& row : table) {
        const bool hit = row.contains ? keyword.find(row.keyword) != std::string_view::npos : trimmed == row.keyword;
        if (hit) return &row;
    }
    return nullptr;
}

// Converters shared by the plain keys and the groups' own code. Each returns
// the converter's status (-1 missing, 0 read, 1 unreadable and reported).
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int length_unit, int& value);
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int length_unit, float& value);
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int length_unit, double& value);
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int length_unit, bool& value);

// str_to_ienumeration of `fld` into `value`; a nonzero status raises `counter`.
int md_enumeration(const MetadataLine& ln, std::string_view fld, std::string_view display,
                   const std::vector<std::string>& labels, int& value, int& counter);

// Converts one field into `target` and applies the range; returns the
// conversion's status. `name` labels the read-error report and the warning.
template <class T>
int read_value(const MetadataLine& ln, std::string_view fld, std::string_view name, KeyKind kind, double def,
               const Range& range, std::string_view group_line1, int& counter, T& target, int length_unit = 1) {
    T value = target;
    const int status = md_convert(ln, fld, name, kind, def, length_unit, value);
    // A blank or "*" of a key whose default is the missing value clears it.
    const bool cleared = status < 0 && def <= MissingTestR8;
    if (!cleared) range_check(range, group_line1, ln.nline, name, value, counter);
    target = value;
    return status;
}

// "<prefix><i>]", the name of element i of a key ("TRK.Ch[" and 2).
std::string md_element_name(std::string_view prefix, int i);

// Reads a plain key (any kind but Special) under the level rule; returns the
// conversion's status (0 for texts and for lines the level rule ignores).
template <class Rec, std::size_t NL, std::size_t NW>
int read_plain_key(const MdKey<Rec>& row, std::string_view group_line1, const MetadataLine& ln, int level, Rec& rec,
                   std::array<int, NL>& key_level, std::array<int, NW>& n_warn, int length_unit = 1) {
    if (row.kind == KeyKind::Ignore || row.kind == KeyKind::Special) return 0;
    if (!take_level(key_level[row.level], level)) return 0;
    int dummy_counter = 0;
    int& counter = row.warn >= 0 ? n_warn[row.warn] : dummy_counter;
    if (row.kind == KeyKind::Text) {
        rec.*std::get<std::string Rec::*>(row.target) = md_text(ln.fld(0), row.width);
        return 0;
    }
    if (row.kind == KeyKind::Enum)
        return md_enumeration(ln, ln.fld(0), row.display, *row.labels, rec.*std::get<int Rec::*>(row.target), counter);
    return std::visit(
        [&](auto target) -> int {
            if constexpr (std::is_same_v<decltype(target), std::monostate> ||
                          std::is_same_v<decltype(target), std::string Rec::*>) {
                return 0;
            } else {
                const std::string_view name = row.name.empty() ? ln.key() : row.name;
                return read_value(ln, ln.fld(0), name, row.kind, row.def, row.range, group_line1, counter, rec.*target,
                                  length_unit);
            }
        },
        row.target);
}

// Up to three parts of a value: the first field split at ":" when it holds
// one, else the first three fields; each part cut to 16 characters.
std::vector<std::string> md_components(const MetadataLine& ln);

// The line's length unit (1 metres, 2 feet): `unit` to begin with; then each
// field holding "m" or "M" sets metres and one holding "f" or "F" sets feet,
// so the last field with a letter decides and within a field feet wins.
int md_line_length_unit(const MetadataLine& ln, int unit);

}  // namespace kestrel
