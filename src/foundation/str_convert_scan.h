// The quick scan behind the number converters: one pass over a list-directed
// item that is a plain decimal ("12.5", "-3.25e2", "1.0D+03", "1.5+3") whose
// value can be had exactly without std::from_chars. Anything else (a repeat
// count, INF or NaN, a bad item, too many digits, a large power of ten, a
// float on a rounding tie) is left to the full reader, which gives the same
// answer as before for every text.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kestrel::convert_scan {

inline bool item_end(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
inline bool sign(char c) { return c == '+' || c == '-'; }

inline const char* skip_blanks(const char* p, const char* end) {
    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

// Powers of ten held exactly by a double.
inline constexpr double ExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int MaxExactPow10 = 22;
// Significant digits whose integer a double holds exactly (10^15 < 2^53).
inline constexpr int MaxExactDigits = 15;

// A float that lies exactly halfway between two floats, seen as a double: the
// 29 bits a float drops are 1 followed by zeros.
inline bool float_tie(double d) {
    constexpr std::uint64_t Dropped = (std::uint64_t{1} << 29) - 1;
    return (std::bit_cast<std::uint64_t>(d) & Dropped) == (std::uint64_t{1} << 28);
}

// Reads the real item at p (blanks already skipped) up to end. Returns the
// end of the item with the value set, or nullptr when the full reader must
// decide.
//
// With at most 15 significant digits and a power of ten of at most 22 either
// way, digits x 10^k is one correctly rounded double operation on exact
// operands, which is the correctly rounded double. For a float that double
// is rounded once more; that gives the correctly rounded float unless the
// double is an inexact result sitting exactly on a tie between two floats
// (no tie lies strictly between the exact value and its nearest double), so
// those go to the full reader. Every such value, 10^-22 to 10^37, is a
// normal float.
template <typename Real>
const char* fast_real(const char* p, const char* end, Real& value) {
    static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
    bool negative = false;
    if (p != end && sign(*p)) negative = *p++ == '-';
    // Leading zeros, then the significant digits; past 19 digits the sum
    // wraps, but the item is then handed on anyway.
    const char* mantissa = p;
    while (p != end && *p == '0') ++p;
    std::uint64_t digits = 0;
    const char* first = p;
    for (; p != end && is_digit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
    int significant = static_cast<int>(p - first);
    int after_point = 0;
    if (p != end && *p == '.') {
        const char* point = ++p;
        if (digits == 0)
            while (p != end && *p == '0') ++p;
        first = p;
        for (; p != end && is_digit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
        significant += static_cast<int>(p - first);
        after_point = static_cast<int>(p - point);
        if (p - mantissa == 1) return nullptr;  // a lone point
    } else if (p == mantissa) {
        return nullptr;
    }
    if (significant > MaxExactDigits) return nullptr;
    int exponent = 0;
    if (p != end && !item_end(*p)) {
        const char c = static_cast<char>(*p | 0x20);
        if (c == 'e' || c == 'd')
            ++p;
        else if (!sign(*p))
            return nullptr;
        bool below = false;
        if (p != end && sign(*p)) below = *p++ == '-';
        first = p;
        for (; p != end && is_digit(*p); ++p)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        if (p == first || (p != end && !item_end(*p))) return nullptr;
        if (below) exponent = -exponent;
    }
    const int k = exponent - after_point;
    if (k < -MaxExactPow10 || k > MaxExactPow10) return nullptr;
    const double m = static_cast<double>(digits);
    const double d = k < 0 ? m / ExactPow10[-k] : m * ExactPow10[k];
    if constexpr (std::is_same_v<Real, float>) {
        if (float_tie(d)) {
            const double error = k < 0 ? std::fma(d, ExactPow10[-k], -m) : std::fma(m, ExactPow10[k], -d);
            if (error != 0.0) return nullptr;
        }
        value = static_cast<float>(negative ? -d : d);
    } else {
        value = negative ? -d : d;
    }
    return p;
}

// Reads the integer item at p (blanks already skipped) up to end: a sign and
// up to 18 digits in the type's range. Returns the end of the item with the
// value set, or nullptr when the full reader must decide.
template <typename Int>
const char* fast_integer(const char* p, const char* end, Int& value) {
    bool negative = false;
    if (p != end && sign(*p)) negative = *p++ == '-';
    const char* first = p;
    std::uint64_t mag = 0;
    for (; p != end && is_digit(*p); ++p) {
        if (p - first == 18) return nullptr;
        mag = mag * 10 + static_cast<unsigned>(*p - '0');
    }
    if (p == first || (p != end && !item_end(*p))) return nullptr;
    const auto max = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (mag > max + (negative ? 1 : 0)) return nullptr;
    value = negative ? static_cast<Int>(static_cast<std::int64_t>(0 - mag)) : static_cast<Int>(mag);
    return p;
}

// The quick scan for each kind of number, for the callers' templates.
inline const char* fast_number(const char* p, const char* end, float& value) { return fast_real(p, end, value); }
inline const char* fast_number(const char* p, const char* end, double& value) { return fast_real(p, end, value); }
inline const char* fast_number(const char* p, const char* end, std::int32_t& value) {
    return fast_integer(p, end, value);
}
inline const char* fast_number(const char* p, const char* end, std::int64_t& value) {
    return fast_integer(p, end, value);
}

// True when the rest of a field after a number item marks the field missing:
// a "*" anywhere, or an "INF" in any case within the field's first 32
// characters (the item itself holds neither).
inline bool missing_mark_after(const char* item_end, const char* head_end, const char* end) {
    for (const char* q = item_end; q != end; ++q) {
        if (*q == '*') return true;
        if ((*q | 0x20) == 'i' && head_end - q >= 3 && (q[1] | 0x20) == 'n' && (q[2] | 0x20) == 'f') return true;
    }
    return false;
}

}  // namespace kestrel::convert_scan
