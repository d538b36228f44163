// Free-format (list-directed) reading of one number, without allocating.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "foundation/str_convert.h"
#include "foundation/str_convert_scan.h"

namespace kestrel {
namespace {

// An item ends at a blank, a comma or a slash (a semicolon is part of it).
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first item of the text, after a repeat count "r*" if one is given;
// empty for a null item.
std::string_view first_item(std::string_view text, bool& ok) {
    ok = true;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < text.size() && !separator(text[j])) ++j;
    std::string_view item = text.substr(i, j - i);
    const std::size_t star = item.find('*');
    if (star != std::string_view::npos) {
        std::string_view count = item.substr(0, star);
        if (count.empty()) ok = false;
        for (char c : count)
            if (!digit(c)) ok = false;
        if (count.find_first_not_of('0') == std::string_view::npos) ok = false;
        item = item.substr(star + 1);
    }
    return item;
}

template <typename Int>
bool read_integer(std::string_view text, Int& value) {
    bool ok = false;
    std::string_view item = first_item(text, ok);
    if (!ok || item.empty()) return false;
    bool negative = false;
    if (item[0] == '+' || item[0] == '-') {
        negative = item[0] == '-';
        item.remove_prefix(1);
    }
    if (item.empty()) return false;
    for (char c : item)
        if (!digit(c)) return false;
    // Magnitudes up to one past the type's maximum, for its lowest value.
    unsigned long long mag = 0;
    auto r = std::from_chars(item.data(), item.data() + item.size(), mag);
    if (r.ec != std::errc()) return false;
    const auto max = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
    if (mag > max + (negative ? 1ULL : 0ULL)) return false;
    value = negative ? static_cast<Int>(static_cast<long long>(0ULL - mag)) : static_cast<Int>(mag);
    return true;
}

template <typename Real>
bool read_real(std::string_view text, Real& value) {
    bool ok = false;
    std::string_view item = first_item(text, ok);
    if (!ok || item.empty()) return false;

    bool negative = false;
    std::string_view body = item;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }

    // Rewrite as from_chars reads it: no '+', the exponent letter 'e'.
    char small[96];
    std::string large;
    char* buf = small;
    if (item.size() + 2 > sizeof small) {
        large.resize(item.size() + 2);
        buf = large.data();
    }
    std::size_t n = 0;
    if (negative) buf[n++] = '-';
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < body.size() && digit(body[i])) {
        buf[n++] = body[i++];
        ++mantissa_digits;
    }
    if (i < body.size() && body[i] == '.') {
        buf[n++] = body[i++];
        while (i < body.size() && digit(body[i])) {
            buf[n++] = body[i++];
            ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) return false;
    if (i < body.size()) {
        const char c = upper(body[i]);
        if (c == 'E' || c == 'D')
            ++i;
        else if (c != '+' && c != '-')
            return false;
        buf[n++] = 'e';
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) buf[n++] = body[i++];
        std::size_t exponent_digits = 0;
        while (i < body.size() && digit(body[i])) {
            buf[n++] = body[i++];
            ++exponent_digits;
        }
        if (exponent_digits == 0 || i != body.size()) return false;
    }
    Real v{};
    auto r = std::from_chars(buf, buf + n, v);
    if (r.ptr != buf + n) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow gives zero or a subnormal, as the C library rounds it; a
        // number beyond the type's range is no value of the type.
        buf[n] = '\0';
        errno = 0;
        if constexpr (std::is_same_v<Real, float>)
            v = std::strtof(buf, nullptr);
        else
            v = std::strtod(buf, nullptr);
        if (std::isinf(v)) return false;
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = v;
    return true;
}

}  // namespace

namespace {

// The quick scan first; the full reader for whatever it leaves.
template <typename T, typename Full>
bool list_read(std::string_view text, T& value, Full full) {
    const char* end = text.data() + text.size();
    if (convert_scan::fast_number(convert_scan::skip_blanks(text.data(), end), end, value)) return true;
    return full(text, value);
}

}  // namespace

bool list_read_i4(std::string_view text, std::int32_t& value) {
    return list_read(text, value, read_integer<std::int32_t>);
}
bool list_read_i8(std::string_view text, std::int64_t& value) {
    return list_read(text, value, read_integer<std::int64_t>);
}
bool list_read_r4(std::string_view text, float& value) { return list_read(text, value, read_real<float>); }
bool list_read_r8(std::string_view text, double& value) { return list_read(text, value, read_real<double>); }

}  // namespace kestrel
