// The edit-descriptor engine behind the value writers and the dialog fields. It produces what a
// Fortran formatted WRITE into one record produces (gfortran's output, digit
// for digit): reals are rounded from their exact binary value, ties to even.
//
// The value writers format millions of numbers with a handful of formats, so
// parsed formats are kept in a small per-thread cache, records and digits
// are built on the stack, and the digits of ordinary values come from exact
// integer arithmetic (the library conversion covers the rest).
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/edit_format.h"

namespace kestrel {
namespace {

enum class Code { I, F, E, ES, EN, G, A, X, P, Literal, Group };

struct Descriptor {
    Code code = Code::Literal;
    int repeat = 1;
    int w = -1;  // -1: not given
    int d = -1;  // digits after the point (reals) or minimum digits (I)
    int e = -1;  // exponent digits
    int k = 0;   // scale factor (P) or blank count (X)
    std::string literal;
    std::vector<Descriptor> group;
};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

class FormatParser {
public:
    explicit FormatParser(std::string_view text) : s_(text) {}

    bool parse(std::vector<Descriptor>& out) {
        skip_blanks();
        if (!take('(')) return false;
        if (!parse_list(out)) return false;
        skip_blanks();
        return pos_ == s_.size();
    }

private:
    // Deeper nesting than any format the program or a user writes is refused
    // rather than parsed by ever deeper recursion.
    static constexpr int MaxGroupDepth = 32;

    std::string_view s_;
    std::size_t pos_ = 0;
    int depth_ = 0;

    void skip_blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    char peek() {
        skip_blanks();
        return pos_ < s_.size() ? upper(s_[pos_]) : '\0';
    }
    bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    // An unsigned number; -1 when none stands here.
    int number() {
        skip_blanks();
        if (pos_ >= s_.size() || !is_digit(s_[pos_])) return -1;
        long n = 0;
        while (pos_ < s_.size() && (is_digit(s_[pos_]) || s_[pos_] == ' ')) {
            if (s_[pos_] != ' ') n = n * 10 + (s_[pos_] - '0');
            if (n > 100000) return -2;
            ++pos_;
        }
        return static_cast<int>(n);
    }

    // Items up to and including the closing parenthesis.
    bool parse_list(std::vector<Descriptor>& out) {
        for (;;) {
            if (take(')')) return true;
            if (peek() == '\0') return false;
            if (!parse_item(out)) return false;
            if (take(',')) continue;
        }
    }

    bool parse_item(std::vector<Descriptor>& out) {
        Descriptor item;
        int sign = 1;
        bool had_sign = true;
        if (take('-'))
            sign = -1;
        else if (!take('+'))
            had_sign = false;
        const int count = number();
        if (count == -2) return false;
        const char c = peek();
        if (c == 'P') {
            if (count < 0) return false;
            ++pos_;
            item.code = Code::P;
            item.k = sign * count;
            out.push_back(item);
            return true;
        }
        if (had_sign) return false;
        if (count == 0) return false;
        item.repeat = count < 0 ? 1 : count;
        if (c == '(') {
            ++pos_;
            item.code = Code::Group;
            if (++depth_ > MaxGroupDepth) return false;
            const bool parsed = parse_list(item.group);
            --depth_;
            if (!parsed) return false;
            out.push_back(std::move(item));
            return true;
        }
        if (c == 'X') {
            ++pos_;
            item.code = Code::X;
            item.k = item.repeat;
            item.repeat = 1;
            out.push_back(item);
            return true;
        }
        if (c == '\'' || c == '"') {
            if (count >= 0) return false;
            return parse_literal(out);
        }
        ++pos_;
        switch (c) {
            case 'I': item.code = Code::I; break;
            case 'F': item.code = Code::F; break;
            case 'G': item.code = Code::G; break;
            case 'A': item.code = Code::A; break;
            case 'E':
                if (take('S'))
                    item.code = Code::ES;
                else if (take('N'))
                    item.code = Code::EN;
                else
                    item.code = Code::E;
                break;
            default: return false;
        }
        item.w = number();
        if (item.w == -2) return false;
        if (item.code == Code::A) {
            out.push_back(item);
            return true;
        }
        if (item.w < 0) return false;
        if (take('.')) {
            item.d = number();
            if (item.d < 0) return false;
        }
        if (item.code == Code::E || item.code == Code::ES || item.code == Code::EN || item.code == Code::G) {
            if (take('E')) {
                item.e = number();
                if (item.e <= 0) return false;
            }
        }
        if (item.code != Code::I && item.d < 0) return false;
        out.push_back(item);
        return true;
    }

    bool parse_literal(std::vector<Descriptor>& out) {
        skip_blanks();
        const char quote = s_[pos_++];
        Descriptor item;
        item.code = Code::Literal;
        for (;;) {
            if (pos_ >= s_.size()) return false;
            const char c = s_[pos_++];
            if (c == quote) {
                if (pos_ < s_.size() && s_[pos_] == quote) {
                    item.literal += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            item.literal += c;
        }
        out.push_back(std::move(item));
        return true;
    }
};

// A record being written: kept on the stack while short, in a growing text
// beyond that; a record longer than its limit is only noted as too long.
class Record {
public:
    explicit Record(std::size_t limit) : limit_(limit) {}

    // Room for count more characters; nullptr once the record is too long.
    char* extend(std::size_t count) {
        if (too_long_ || count > limit_ - n_) {
            too_long_ = true;
            return nullptr;
        }
        char* p = nullptr;
        if (!big_used_ && n_ + count <= sizeof small_) {
            p = small_ + n_;
        } else {
            if (!big_used_) {
                big_.assign(small_, n_);
                big_used_ = true;
            }
            big_.resize(n_ + count);
            p = big_.data() + n_;
        }
        n_ += count;
        return p;
    }
    void put(std::string_view text) {
        if (char* p = extend(text.size())) std::memcpy(p, text.data(), text.size());
    }
    void fill(std::size_t count, char c) {
        if (char* p = extend(count)) std::memset(p, c, count);
    }

    bool too_long() const { return too_long_; }
    std::string_view text() const { return big_used_ ? std::string_view(big_) : std::string_view(small_, n_); }

private:
    char small_[96];
    std::size_t n_ = 0;
    std::size_t limit_;
    bool too_long_ = false;
    bool big_used_ = false;
    std::string big_;
};

// A digit text kept on the stack when short.
class Digits {
public:
    char* resize(std::size_t n) {
        n_ = n;
        if (n <= sizeof small_) return small_;
        big_.resize(n);
        return big_.data();
    }
    void assign(std::string_view s) { std::memcpy(resize(s.size()), s.data(), s.size()); }
    std::size_t size() const { return n_; }
    char* data() { return n_ <= sizeof small_ ? small_ : big_.data(); }
    std::string_view view() const {
        return n_ <= sizeof small_ ? std::string_view(small_, n_) : std::string_view(big_.data(), n_);
    }

private:
    char small_[64];
    std::size_t n_ = 0;
    std::string big_;
};

// A field of width w holding the pieces run together (w = 0: as wide as they
// are); asterisks when they do not fit.
void put_field(Record& out, int w, std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (auto piece : pieces) size += piece.size();
    if (w > 0 && size > static_cast<std::size_t>(w)) {
        out.fill(static_cast<std::size_t>(w), '*');
        return;
    }
    const std::size_t blanks = w > 0 ? static_cast<std::size_t>(w) - size : 0;
    char* p = out.extend(blanks + size);
    if (p == nullptr) return;
    for (std::size_t i = 0; i < blanks; ++i) *p++ = ' ';
    // The pieces are a few characters each: copied by hand.
    for (auto piece : pieces)
        for (char c : piece) *p++ = c;
}

bool format_integer(const Descriptor& f, std::int64_t v, Record& out) {
    const bool neg = v < 0;
    std::uint64_t mag = neg ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, mag);
    std::string_view digits(buf, static_cast<std::size_t>(r.ptr - buf));
    if (f.d == 0 && mag == 0) digits = {};
    std::size_t zeros = 0;
    if (f.d >= 0 && digits.size() < static_cast<std::size_t>(f.d))
        zeros = static_cast<std::size_t>(f.d) - digits.size();
    Digits padded;
    char* p = padded.resize(zeros + digits.size());
    std::memset(p, '0', zeros);
    // Iw.0 of zero writes no digit at all (and memcpy may not be handed the
    // empty view's null pointer).
    if (!digits.empty()) std::memcpy(p + zeros, digits.data(), digits.size());
    put_field(out, f.w, {neg ? "-" : "", padded.view()});
    return true;
}

// ---- Exact decimal rounding of a binary value with 128-bit integers.

__extension__ typedef unsigned __int128 u128;

constexpr int MaxPow10 = 38;

constexpr std::array<u128, MaxPow10 + 1> make_powers_of_ten() {
    std::array<u128, MaxPow10 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= MaxPow10; ++i) p[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i) - 1] * 10;
    return p;
}
constexpr auto Pow10 = make_powers_of_ten();

int bit_length(u128 x) {
    const auto hi = static_cast<std::uint64_t>(x >> 64);
    if (hi != 0) return 128 - std::countl_zero(hi);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// a (positive, finite) as m 2^e with m odd.
void split_binary(double a, std::uint64_t& m, int& e) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    m = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        e = -1074;
    } else {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int tz = std::countr_zero(m);
    m >>= tz;
    e += tz;
}

// m 2^e 10^p cut to an integer (q), and whether rounding it to the nearest
// integer, ties to even, adds one (up); false when the exact arithmetic would
// not fit 128 bits.
bool scale_exact(std::uint64_t m, int e, int p, u128& q, bool& up) {
    u128 num = m;
    u128 den = 1;
    up = false;
    if (p >= 0) {
        if (p > MaxPow10 || bit_length(num) + bit_length(Pow10[static_cast<std::size_t>(p)]) > 127) return false;
        num *= Pow10[static_cast<std::size_t>(p)];
    } else {
        if (-p > MaxPow10) return false;
        den = Pow10[static_cast<std::size_t>(-p)];
    }
    if (e >= 0) {
        if (bit_length(num) + e > 127) return false;
        num <<= e;
    } else if (den == 1) {
        const int s = -e;
        if (s >= 128) {  // num < 2^127 <= half of 2^s
            q = 0;
            return true;
        }
        q = num >> s;
        const u128 rest = num - (q << s);
        const u128 half = u128{1} << (s - 1);
        up = rest > half || (rest == half && (q & 1) != 0);
        return true;
    } else {
        if (bit_length(den) - e > 127) return false;
        den <<= -e;
    }
    q = num / den;
    const u128 rest = num - q * den;
    const u128 other = den - rest;
    up = rest > other || (rest == other && (q & 1) != 0);
    return true;
}

// The decimal digits of q ("0" for zero) at p; their count.
std::size_t put_decimal(u128 q, char* p) {
    if (q <= std::numeric_limits<std::uint64_t>::max())
        return static_cast<std::size_t>(std::to_chars(p, p + 20, static_cast<std::uint64_t>(q)).ptr - p);
    constexpr std::size_t Chunk = 19;
    const u128 base = Pow10[Chunk];
    const std::size_t n = put_decimal(q / base, p);
    char low[Chunk];
    const auto r = std::to_chars(low, low + Chunk, static_cast<std::uint64_t>(q % base));
    const auto len = static_cast<std::size_t>(r.ptr - low);
    std::memset(p + n, '0', Chunk - len);
    std::memcpy(p + n + Chunk - len, low, len);
    return n + Chunk;
}

// ---- Digits of a value.

// Digits of a (positive, finite, non-zero) rounded to nsig significant
// digits: a ~ 0.digits x 10^exp10; false when there are too many to write.
bool sci_digits_library(double a, int nsig, Digits& digits, int& exp10) {
    char buf[1200];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, nsig - 1);
    if (r.ec != std::errc()) return false;
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t epos = s.find('e');
    std::string text;
    for (std::size_t i = 0; i < epos; ++i)
        if (s[i] != '.') text += s[i];
    digits.assign(text);
    int x = 0;
    std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), x);
    exp10 = x + 1;
    return true;
}

bool sci_digits_exact(double a, int nsig, Digits& digits, int& exp10) {
    if (nsig < 1 || nsig > MaxPow10 - 1) return false;
    std::uint64_t m = 0;
    int e = 0;
    split_binary(a, m, e);
    // a lies in [2^(b-1), 2^b) with b its binary exponent: a first guess at
    // the decimal exponent that the loop corrects.
    const int b = e + bit_length(m);
    int x = static_cast<int>(std::floor((b - 1) * 0.30102999566398120));
    const u128 low = Pow10[static_cast<std::size_t>(nsig) - 1];
    const u128 high = Pow10[static_cast<std::size_t>(nsig)];
    for (int tries = 0; tries < 4; ++tries) {
        u128 q = 0;
        bool up = false;
        if (!scale_exact(m, e, nsig - 1 - x, q, up)) return false;
        if (q < low) {
            --x;
        } else if (q >= high) {
            ++x;
        } else {
            if (up && ++q == high) {  // rounded up to the next power of ten
                q = low;
                ++x;
            }
            put_decimal(q, digits.resize(static_cast<std::size_t>(nsig)));
            exp10 = x + 1;
            return true;
        }
    }
    return false;
}

bool sci_digits(double a, int nsig, Digits& digits, int& exp10) {
    return sci_digits_exact(a, nsig, digits, exp10) || sci_digits_library(a, nsig, digits, exp10);
}

// The value a (positive, finite) times 10^k rounded to d decimals, as
// integer digits (no leading zeros, none for zero) followed by d fraction
// digits; int_len is the number of integer digits.
bool fixed_digits_library(double a, int d, int k, Digits& all, std::size_t& int_len) {
    char buf[1200];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, d + k);
    if (r.ec != std::errc()) return false;
    std::string text;
    for (const char* p = buf; p < r.ptr; ++p)
        if (*p != '.') text += *p;
    if (static_cast<int>(text.size()) < d) text.insert(0, static_cast<std::size_t>(d) - text.size(), '0');
    const std::size_t n_int = text.size() - static_cast<std::size_t>(d);
    std::size_t nz = 0;
    while (nz < n_int && text[nz] == '0') ++nz;
    all.assign(std::string_view(text).substr(nz));
    int_len = n_int - nz;
    return true;
}

bool fixed_digits_exact(double a, int d, int k, Digits& all, std::size_t& int_len) {
    if (d > MaxPow10) return false;
    u128 q = 0;
    if (a == 0.0) {
        q = 0;
    } else {
        std::uint64_t m = 0;
        int e = 0;
        split_binary(a, m, e);
        bool up = false;
        if (!scale_exact(m, e, d + k, q, up)) return false;
        if (up) ++q;
    }
    char buf[48];
    const std::size_t n = q == 0 ? 0 : put_decimal(q, buf);
    const auto nd = static_cast<std::size_t>(d);
    int_len = n > nd ? n - nd : 0;
    const std::size_t zeros = n < nd ? nd - n : 0;
    char* p = all.resize(int_len + nd);
    std::memset(p, '0', zeros);
    std::memcpy(p + zeros, buf, n);
    return true;
}

bool fixed_digits(double a, int d, int k, Digits& all, std::size_t& int_len) {
    if (d + k < 0) return false;
    if (fixed_digits_exact(a, d, k, all, int_len)) return true;
    return fixed_digits_library(a, d, k, all, int_len);
}

// ---- Edit descriptors for reals.

void format_infnan(int w, double v, Record& out) {
    std::string_view text;
    if (std::isnan(v)) {
        text = "NaN";
    } else {
        const bool neg = v < 0;
        const int room = w == 0 ? 9 : w;
        const bool long_form = room - (neg ? 1 : 0) >= 8;
        if (neg)
            text = long_form ? "-Infinity" : "-Inf";
        else
            text = long_form ? "Infinity" : "Inf";
    }
    put_field(out, w, {text});
}

// Fw.d with scale factor k. lead_zero_free: write "0" before the point of a
// value below 1 even when the field has no room to spare (G0.d does).
bool format_fixed(int w, int d, int k, double v, bool lead_zero_free, Record& out) {
    const bool neg = std::signbit(v);
    Digits all;
    std::size_t int_len = 0;
    if (!fixed_digits(std::fabs(v), d, k, all, int_len)) return false;
    const std::string_view digits = all.view();
    const int needed = (neg ? 1 : 0) + static_cast<int>(int_len) + 1 + d;
    bool zero = false;
    if (int_len == 0) {
        if (d == 0 || lead_zero_free)
            zero = true;
        else if (w > 0 && needed < w)
            zero = true;
    }
    put_field(out, w, {neg ? "-" : "", zero ? "0" : "", digits.substr(0, int_len), ".", digits.substr(int_len)});
    return true;
}

// The exponent part; false when it does not fit.
bool exponent_text(int x, int w, int e, Digits& text) {
    const char sign = x < 0 ? '-' : '+';
    const int mag = x < 0 ? -x : x;
    char buf[12];
    const std::string_view digits(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, mag).ptr - buf));
    std::string_view lead = "E";
    std::size_t min_len = 0;
    if (e > 0) {
        if (digits.size() > static_cast<std::size_t>(e)) return false;
        min_len = static_cast<std::size_t>(e);
    } else if (w == 0) {
        if (mag == 0) {
            text.resize(0);
            return true;
        }
    } else if (mag <= 99) {
        min_len = 2;
    } else if (mag <= 999) {
        lead = "";
    } else {
        return false;
    }
    const std::size_t zeros = digits.size() < min_len ? min_len - digits.size() : 0;
    char* p = text.resize(lead.size() + 1 + zeros + digits.size());
    std::memcpy(p, lead.data(), lead.size());
    p += lead.size();
    *p++ = sign;
    std::memset(p, '0', zeros);
    std::memcpy(p + zeros, digits.data(), digits.size());
    return true;
}

// E, ES and EN editing (and G's exponent form).
bool format_exponent(Code code, int w, int d, int e, int k, double v, Record& out) {
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    Digits digits;            // the digits before and after the point
    std::size_t nbefore = 0;  // how many stand before it
    int x = 0;                // the exponent written
    auto zeros = [&digits](std::size_t n) { std::memset(digits.resize(n), '0', n); };
    if (code == Code::E) {
        if (k <= -d || k >= d + 2) return false;
        const int nsig = k <= 0 ? d + k : d + 1;
        int e10 = 0;
        Digits sig;
        if (a == 0.0)
            std::memset(sig.resize(static_cast<std::size_t>(nsig)), '0', static_cast<std::size_t>(nsig));
        else if (!sci_digits(a, nsig, sig, e10))
            return false;
        x = a == 0.0 ? 0 : e10 - k;
        if (k <= 0) {
            const auto lead = static_cast<std::size_t>(-k);
            char* p = digits.resize(lead + sig.size());
            std::memset(p, '0', lead);
            std::memcpy(p + lead, sig.view().data(), sig.size());
        } else {
            digits.assign(sig.view());
            nbefore = static_cast<std::size_t>(k);
        }
    } else if (code == Code::ES) {
        int e10 = 1;
        if (a == 0.0)
            zeros(static_cast<std::size_t>(d) + 1);
        else if (!sci_digits(a, d + 1, digits, e10))
            return false;
        x = e10 - 1;
        nbefore = 1;
    } else {
        int nb = 1;
        if (a == 0.0) {
            zeros(static_cast<std::size_t>(d) + 1);
        } else {
            int e10 = 0;
            if (!sci_digits(a, 17, digits, e10)) return false;
            int sx = e10 - 1;
            nb = ((sx % 3) + 3) % 3 + 1;
            if (!sci_digits(a, nb + d, digits, e10)) return false;
            if (e10 - 1 != sx) {
                // Rounded up to the next power of ten: the digits stay as
                // rounded (a one and zeros), laid out for the new exponent.
                sx = e10 - 1;
                nb = ((sx % 3) + 3) % 3 + 1;
                zeros(static_cast<std::size_t>(nb + d));
                digits.data()[0] = '1';
            }
            x = sx - (nb - 1);
        }
        nbefore = static_cast<std::size_t>(nb);
    }
    Digits exp;
    if (!exponent_text(x, w, e, exp)) {
        if (w == 0) return false;
        out.fill(static_cast<std::size_t>(w), '*');
        return true;
    }
    const std::string_view all = digits.view();
    const std::string_view before = all.substr(0, nbefore), after = all.substr(nbefore);
    const int needed = (neg ? 1 : 0) + static_cast<int>(before.size() + 1 + after.size() + exp.size());
    const bool zero = before.empty() && (w == 0 || needed < w);
    put_field(out, w, {neg ? "-" : "", zero ? "0" : "", before, ".", after, exp.view()});
    return true;
}

// 10^d in the item's own precision, as the runtime library computes it
// (ten multiplied in d times); the usual ones come from a table built the
// same way.
template <typename T>
T power_of_ten_by_steps(int n) {
    T r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

template <typename T>
T power_of_ten(int d) {
    constexpr int Tabled = 40;
    static const auto table = [] {
        std::array<T, Tabled> t{};
        for (int i = 0; i < Tabled; ++i) t[static_cast<std::size_t>(i)] = power_of_ten_by_steps<T>(i);
        return t;
    }();
    const int n = d >= 0 ? d : -d;
    const T r = n < Tabled ? table[static_cast<std::size_t>(n)] : power_of_ten_by_steps<T>(n);
    return d >= 0 ? r : T(1) / r;
}

// G editing. The choice between the fixed and the exponent form, and the
// number of decimals of the fixed form, follow gfortran: the magnitude is
// compared with 10^p (1 - 0.5 10^-d) computed in the item's precision, which
// for REAL(4) puts a few values just below a power of ten on its far side.
template <typename T>
bool format_general(const Descriptor& f, int k, T v, Record& out) {
    const int d = f.d;
    if (d <= 0) return false;
    const T m = std::fabs(v);
    const T exp_d = power_of_ten<T>(d);
    const T r_sc = T(1) - T(0.5) / exp_d;
    const T tenth = T(0.1) * r_sc;
    if (m > 0 && (m < tenth || T(0.5) >= exp_d - m))
        return format_exponent(Code::E, f.w, d, f.e, k, static_cast<double>(v), out);
    int decimals = d - 1;
    if (m != 0) {
        int low = 0, high = d + 1, lbound = 0, ubound = d + 1, mid = 0;
        while (low <= high) {
            mid = (low + high) / 2;
            const T bound = power_of_ten<T>(mid - 1) * r_sc;
            if (m < bound) {
                ubound = mid;
                if (ubound == lbound + 1) break;
                high = mid - 1;
            } else if (m > bound) {
                lbound = mid;
                if (ubound == lbound + 1) {
                    ++mid;
                    break;
                }
                low = mid + 1;
            } else {
                ++mid;
                break;
            }
        }
        decimals = d + 1 - mid;
    }
    int n = f.w == 0 ? 0 : (f.e > 0 ? f.e + 2 : 4);
    if (f.w > 0 && n >= f.w) n = f.w - 1;
    const int fw = f.w == 0 ? 0 : f.w - n;
    if (!format_fixed(fw, decimals, 0, static_cast<double>(v), f.w == 0, out)) return false;
    out.fill(static_cast<std::size_t>(n), ' ');
    return true;
}

bool format_real(const Descriptor& f, int k, double v, bool real4, Record& out) {
    if (!std::isfinite(v)) {
        format_infnan(f.w, v, out);
        return true;
    }
    switch (f.code) {
        case Code::F: return format_fixed(f.w, f.d, k, v, false, out);
        case Code::E:
        case Code::ES:
        case Code::EN: return format_exponent(f.code, f.w, f.d, f.e, k, v, out);
        case Code::G:
            return real4 ? format_general<float>(f, k, static_cast<float>(v), out)
                         : format_general<double>(f, k, v, out);
        default: return false;
    }
}

class Writer {
public:
    Writer(std::span<const FormatItem> items, Record& out) : items_(items), out_(out) {}

    // false on an error; done_ is set when the list ran out. Repeat counts
    // multiply through nested groups, so a record too long or more steps than
    // any real record takes end the write as an error instead of running on.
    bool run(const std::vector<Descriptor>& list) {
        for (const auto& f : list) {
            for (int r = 0; r < f.repeat; ++r) {
                if (++steps_ > MaxSteps || out_.too_long() || !step(f)) return false;
                if (done_) return true;
            }
        }
        return true;
    }

    bool finished() const { return next_ == items_.size(); }

private:
    std::span<const FormatItem> items_;
    Record& out_;
    static constexpr std::size_t MaxSteps = std::size_t{1} << 20;

    std::size_t next_ = 0;
    int scale_ = 0;
    bool done_ = false;
    std::size_t steps_ = 0;

    bool step(const Descriptor& f) {
        switch (f.code) {
            case Code::Group: return run(f.group);
            case Code::P: scale_ = f.k; return true;
            case Code::X: out_.fill(static_cast<std::size_t>(f.k), ' '); return true;
            case Code::Literal: out_.put(f.literal); return true;
            default: break;
        }
        if (next_ == items_.size()) {
            done_ = true;
            return true;
        }
        const FormatItem& item = items_[next_++];
        if (f.code == Code::I) {
            if (item.kind() != FormatItem::Kind::Integer) return false;
            return format_integer(f, item.integer(), out_);
        }
        if (f.code == Code::A) {
            if (item.kind() != FormatItem::Kind::Text) return false;
            std::string_view s = item.text();
            if (f.w < 0)
                out_.put(s);
            else if (static_cast<int>(s.size()) >= f.w)
                out_.put(s.substr(0, static_cast<std::size_t>(f.w)));
            else
                put_field(out_, f.w, {s});
            return true;
        }
        if (item.kind() != FormatItem::Kind::Real4 && item.kind() != FormatItem::Kind::Real8) return false;
        return format_real(f, scale_, item.real(), item.kind() == FormatItem::Kind::Real4, out_);
    }
};

// A parsed format; valid is false for a text that is not one.
struct ParsedFormat {
    std::string text;
    bool valid = false;
    std::vector<Descriptor> list;
};

// The parsed form of a format text. The writers use a handful of formats
// over and over: the last few parsed stay with the thread, the oldest
// making way for a new one.
const ParsedFormat& parsed_format(std::string_view text) {
    constexpr std::size_t Slots = 16;
    thread_local std::array<ParsedFormat, Slots> cache;
    thread_local std::size_t used = 0;
    thread_local std::size_t next = 0;
    for (std::size_t i = 0; i < used; ++i)
        if (cache[i].text == text) return cache[i];
    ParsedFormat& slot = cache[next];
    next = (next + 1) % Slots;
    if (used < Slots) ++used;
    slot.text.assign(text);
    slot.list.clear();
    slot.valid = FormatParser(text).parse(slot.list);
    return slot;
}

// The record, or nothing on an error or items left over (they would start
// a second record).
bool write_record(std::string_view format, std::span<const FormatItem> items, Record& out) {
    const ParsedFormat& parsed = parsed_format(format);
    if (!parsed.valid) return false;
    Writer writer(items, out);
    if (!writer.run(parsed.list)) return false;
    return writer.finished();
}

}  // namespace

std::optional<std::string> fortran_write(std::string_view format, std::span<const FormatItem> items) {
    // Far beyond any record the program writes.
    constexpr std::size_t MaxRecordLength = std::size_t{1} << 20;
    Record out(MaxRecordLength);
    if (!write_record(format, items, out)) return std::nullopt;
    return std::string(out.text());
}

std::optional<std::size_t> fortran_write_to(std::span<char> buffer, std::string_view format,
                                            std::span<const FormatItem> items) {
    Record out(buffer.size());
    if (!write_record(format, items, out) || out.too_long()) return std::nullopt;
    const std::string_view text = out.text();
    std::memcpy(buffer.data(), text.data(), text.size());
    return text.size();
}

std::optional<std::string> fortran_write(std::string_view format, std::initializer_list<FormatItem> items) {
    return fortran_write(format, std::span<const FormatItem>(items.begin(), items.size()));
}

std::string fortran_format(std::string_view format, double value) {
    return fortran_write(format, {FormatItem(value)}).value_or("");
}

std::string fortran_format(std::string_view format, float value) {
    return fortran_write(format, {FormatItem(value)}).value_or("");
}

std::string fortran_format(std::string_view format, std::int64_t value) {
    return fortran_write(format, {FormatItem(static_cast<long long>(value))}).value_or("");
}

std::string fortran_format(std::string_view format, int value) {
    return fortran_write(format, {FormatItem(value)}).value_or("");
}

namespace {

// The first data descriptor in record order, groups included.
const Descriptor* first_data_descriptor(const std::vector<Descriptor>& list) {
    for (const Descriptor& d : list) {
        if (d.code == Code::Group) {
            if (const Descriptor* inner = first_data_descriptor(d.group)) return inner;
            continue;
        }
        if (d.code == Code::I || d.code == Code::F || d.code == Code::E || d.code == Code::ES || d.code == Code::EN ||
            d.code == Code::G)
            return &d;
    }
    return nullptr;
}

}  // namespace

EditField edit_field(std::string_view format) {
    std::vector<Descriptor> list;
    if (!FormatParser(format).parse(list)) return {};
    const Descriptor* d = first_data_descriptor(list);
    if (!d) return {};
    const char kind = d->code == Code::I ? 'I' : d->code == Code::F ? 'F' : d->code == Code::G ? 'G' : 'E';
    return {kind, std::max(d->w, 0)};
}

}  // namespace kestrel
