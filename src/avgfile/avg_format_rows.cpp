// The row layer of the sounding-file format: fields split in place and the
// plain-number test.
#include <algorithm>
#include <cstring>

#include "avgfile/avg_format.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {
namespace {

// Character classes of the field splitter.
enum : unsigned char { Plain, Comma, Blank, Quote };

constexpr std::array<unsigned char, 256> make_classes() {
    std::array<unsigned char, 256> c{};
    c[static_cast<unsigned char>(',')] = Comma;
    c[static_cast<unsigned char>(' ')] = Blank;
    c[static_cast<unsigned char>('\t')] = Blank;
    c[static_cast<unsigned char>('"')] = Quote;
    return c;
}
constexpr std::array<unsigned char, 256> Classes = make_classes();

unsigned char class_of(char c) { return Classes[static_cast<unsigned char>(c)]; }

std::string_view field_view(const char* from, const char* to) {
    return {from, std::min(static_cast<std::size_t>(to - from), AvgFieldWidth)};
}
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AvgFields::split(std::string_view line, int max_fields) {
    const int before = n_;
    split_plain(line, max_fields);
    // Fields past the count read as empty.
    for (int i = n_; i < before; ++i) views_[static_cast<std::size_t>(i)] = {};
}

void AvgFields::split_plain(std::string_view line, int max_fields) {
    // Without quotes a field holds no blank, so a field is a plain view into
    // the line: a comma ends one (empty or not), a run of blanks ends a
    // non-empty one, a comma after those blanks belongs to that same field,
    // and blanks after a separator only separate.
    n_ = 0;
    const int last = std::clamp(max_fields, 0, AvgMaxFields);
    const char* p = line.data();
    const char* const end = p + line.size();
    auto skip_blanks = [&] {
        while (p < end && class_of(*p) == Blank) ++p;
    };
    skip_blanks();
    while (p < end && n_ < last) {
        const char* const start = p;
        while (p < end && class_of(*p) == Plain) ++p;
        if (p == end) {
            if (p != start) views_[static_cast<std::size_t>(n_++)] = field_view(start, p);
            return;
        }
        const unsigned char c = class_of(*p);
        if (c == Quote) {
            split_quoted(line);
            return;
        }
        views_[static_cast<std::size_t>(n_++)] = field_view(start, p);
        if (c == Comma) {
            ++p;
        } else {
            skip_blanks();
            if (p < end && *p == ',') ++p;
        }
        skip_blanks();
    }
    // The fields beyond those read are left alone, but a quote among them
    // still calls for the quoting splitter.
    if (p < end && std::memchr(p, '"', static_cast<std::size_t>(end - p)) != nullptr) split_quoted(line);
}

// Quotes protect blanks and commas: the text layer's splitter handles them.
void AvgFields::split_quoted(std::string_view line) {
    int nfld = 0;
    str_parse_fld(line, AvgMaxFields, nfld, quoted_, AvgFieldWidth);
    for (int i = 0; i < nfld; ++i) views_[static_cast<std::size_t>(i)] = quoted_[static_cast<std::size_t>(i)];
    n_ = nfld;
}

bool avg_plain_number(std::string_view fld) {
    const std::size_t n = fld.size();
    std::size_t i = 0;
    if (i < n && (fld[i] == '+' || fld[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < n && digit(fld[i]); ++i) ++digits;
    if (i < n && fld[i] == '.')
        for (++i; i < n && digit(fld[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < n && (fld[i] == 'e' || fld[i] == 'E')) {
        ++i;
        if (i < n && (fld[i] == '+' || fld[i] == '-')) ++i;
        std::size_t exponent = 0;
        for (; i < n && digit(fld[i]); ++i) ++exponent;
        if (exponent == 0) return false;
    }
    return i == n;
}

bool avg_nan_text(std::string_view fld) {
    std::string_view t = str_trim(fld);
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    return t.size() >= 3 && (t[0] | 0x20) == 'n' && (t[1] | 0x20) == 'a' && (t[2] | 0x20) == 'n';
}

}  // namespace kestrel
