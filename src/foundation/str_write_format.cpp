// The edit-descriptor engine behind the value writers. It produces what a
// Fortran formatted WRITE into one record produces (gfortran's output, digit
// for digit): reals are rounded from their exact binary value, ties to even.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/str_write.h"

namespace kestrel {
namespace {

// X, P, Literal and Group need no value; each of the other codes consumes one item.
enum class Code { I, F, E, ES, EN, G, A, X, P, Literal, Group };

// One parsed edit descriptor, or a group holding its own list. k is the signed scale factor for P
// and the blank count for X, whose repeat stays 1. A w of 0 counts as given and means a field as
// wide as its text.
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

// Recursive descent over the format text, with pos_ as the only moving state. Blanks are skipped
// between tokens and even inside numbers, but kept in quoted literals.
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
    std::string_view s_;
    std::size_t pos_ = 0;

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
            // Tested after each digit, so n cannot overflow however long the digit run is. -2 is
            // kept apart from -1 because a missing count or width may be allowed, while an
            // oversized one is refused.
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
            // Commas are optional between items: 1PE12.4 yields a scale factor and then an E
            // descriptor.
            if (take(',')) continue;
        }
    }

    // The number in front of the letter is read before its meaning is known: a signed scale factor
    // for P, a blank count for X, a repeat count for the rest.
    bool parse_item(std::vector<Descriptor>& out) {
        Descriptor item;
        int sign = 1;
        bool had_sign = true;
        if (take('-')) sign = -1;
        else if (!take('+')) had_sign = false;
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
            if (!parse_list(item.group)) return false;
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
            if (take('S')) item.code = Code::ES;
            else if (take('N')) item.code = Code::EN;
            else item.code = Code::E;
            break;
        default: return false;
        }
        // A missing width is -1, which only A accepts. The numeric codes need one, though it may
        // be 0.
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
            // Two quotes in a row stand for one, so 'it''s' gives it's.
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

void put_field(std::string& out, int w, std::string_view text) {
    if (w > 0 && static_cast<int>(text.size()) > w) {
        out.append(static_cast<std::size_t>(w), '*');
        return;
    }
    if (w > 0) out.append(static_cast<std::size_t>(w) - text.size(), ' ');
    out.append(text);
}

bool format_integer(const Descriptor& f, std::int64_t v, std::string& out) {
    const bool neg = v < 0;
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude
    // 9223372036854775808 has no signed counterpart.
    std::uint64_t mag = neg ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, mag);
    std::string digits(buf, r.ptr);
    if (f.d >= 0) {
        // A minimum of zero digits writes the value 0 as blanks only. Otherwise zeros are added
        // before the sign: -7 under I5.3 becomes -007 with one blank in front.
        if (f.d == 0 && mag == 0) digits.clear();
        if (static_cast<int>(digits.size()) < f.d) digits.insert(0, static_cast<std::size_t>(f.d) - digits.size(), '0');
    }
    const std::string text = neg ? "-" + digits : digits;
    put_field(out, f.w, text);
    return true;
}

// Digits of a (positive, finite, non-zero) rounded to nsig significant
// digits: a ~ 0.digits x 10^exp10.
void sci_digits(double a, int nsig, std::string& digits, int& exp10) {
    char buf[1200];
    // For 1234.5 and three digits the text is 1.23e+03, giving the digits 123 and, with the point
    // moved in front of them, the exponent 4.
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, nsig - 1);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t epos = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < epos; ++i)
        if (s[i] != '.') digits += s[i];
    int x = 0;
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over.
    std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), x);
    exp10 = x + 1;
}

// The value a (positive, finite) times 10^k rounded to d decimals, as
// integer digits (no leading zeros, "" for zero) and d fraction digits.
bool fixed_digits(double a, int d, int k, std::string& int_part, std::string& frac) {
    // Rounding a to d + k decimals gives the digits of a x 10^k to d decimals, without a
    // multiplication that adds its own rounding error. With k below -d the cut would fall left of
    // the point, and the write fails.
    if (d + k < 0) return false;
    std::string buf(1200, '\0');
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, d + k);
    if (r.ec != std::errc()) return false;
    std::string all;
    for (const char* p = buf.data(); p < r.ptr; ++p)
        if (*p != '.') all += *p;
    // A negative k can leave fewer than d digits. For a = 5, d = 3 and k = -2 the text 5.0 gives
    // 50, padded to 050: the integer part is empty and the fraction is 050.
    if (static_cast<int>(all.size()) < d) all.insert(0, static_cast<std::size_t>(d) - all.size(), '0');
    int_part = all.substr(0, all.size() - static_cast<std::size_t>(d));
    frac = all.substr(all.size() - static_cast<std::size_t>(d));
    std::size_t nz = 0;
    while (nz < int_part.size() && int_part[nz] == '0') ++nz;
    int_part.erase(0, nz);
    return true;
}

void format_infnan(int w, double v, std::string& out) {
    std::string text;
    if (std::isnan(v)) {
        text = "NaN";
    } else {
        const bool neg = v < 0;
        // Width 0 counts as nine columns, just enough for -Infinity.
        const int room = w == 0 ? 9 : w;
        if (room - (neg ? 1 : 0) >= 8) text = "Infinity";
        else text = "Inf";
        if (neg) text.insert(0, "-");
    }
    put_field(out, w, text);
}

// Fw.d with scale factor k. lead_zero_free: write "0" before the point of a
// value below 1 even when the field has no room to spare (G0.d does).
bool format_fixed(int w, int d, int k, double v, bool lead_zero_free, std::string& out) {
    // signbit, not a comparison with zero, so that -0.0 and negative values that round to zero
    // keep their minus sign.
    const bool neg = std::signbit(v);
    std::string int_part, frac;
    if (!fixed_digits(std::fabs(v), d, k, int_part, frac)) return false;
    std::string body;
    // needed leaves out the optional zero before the point, which must find a spare column. 0.5
    // takes four columns without it, so F5.3 gives 0.500 and F4.3 gives .500. With d = 0 the zero
    // is required, since a lone point would hold no digit.
    const int needed = (neg ? 1 : 0) + static_cast<int>(int_part.size()) + 1 + d;
    bool zero = false;
    if (int_part.empty()) {
        if (d == 0 || lead_zero_free) zero = true;
        else if (w > 0 && needed < w) zero = true;
    }
    if (neg) body += '-';
    if (zero) body += '0';
    body += int_part;
    body += '.';
    body += frac;
    put_field(out, w, body);
    return true;
}

// The exponent part; false when it does not fit.
bool exponent_text(int x, int w, int e, std::string& text) {
    const char sign = x < 0 ? '-' : '+';
    const int mag = x < 0 ? -x : x;
    std::string digits = std::to_string(mag);
    if (e > 0) {
        if (static_cast<int>(digits.size()) > e) return false;
        digits.insert(0, static_cast<std::size_t>(e) - digits.size(), '0');
        text = std::string("E") + sign + digits;
    } else if (w == 0) {
        text = mag == 0 ? "" : std::string("E") + sign + digits;
    } else if (mag <= 99) {
        if (digits.size() < 2) digits.insert(0, "0");
        text = std::string("E") + sign + digits;
    } else if (mag <= 999) {
        // The third digit takes the place of the letter E, which keeps the exponent at four
        // columns: +100, but E+10.
        text = std::string(1, sign) + digits;
    } else {
        return false;
    }
    return true;
}

// E, ES and EN editing (and G's exponent form).
bool format_exponent(Code code, int w, int d, int e, int k, double v, std::string& out) {
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    std::string before, after, digits;
    int x = 0;  // the exponent written
    if (code == Code::E) {
        // For k <= 0, -k zeros follow the point and d + k significant digits remain; for k > 0, k
        // digits stand before the point and d + 1 - k after it. The test keeps these counts valid.
        // With d = 3 and k = 1, 1234 gives e10 = 4 and 1.234E+03.
        if (k <= -d || k >= d + 2) return false;
        const int nsig = k <= 0 ? d + k : d + 1;
        int e10 = 0;
        if (a == 0.0) digits.assign(static_cast<std::size_t>(nsig), '0');
        else sci_digits(a, nsig, digits, e10);
        x = a == 0.0 ? 0 : e10 - k;
        if (k <= 0) {
            after.assign(static_cast<std::size_t>(-k), '0');
            after += digits;
        } else {
            before = digits.substr(0, static_cast<std::size_t>(k));
            after = digits.substr(static_cast<std::size_t>(k));
        }
    } else if (code == Code::ES) {
        int e10 = 1;
        if (a == 0.0) digits.assign(static_cast<std::size_t>(d) + 1, '0');
        else sci_digits(a, d + 1, digits, e10);
        x = e10 - 1;
        before = digits.substr(0, 1);
        after = digits.substr(1);
    } else {
        int nbefore = 1;
        if (a == 0.0) {
            digits.assign(static_cast<std::size_t>(d) + 1, '0');
        } else {
            int e10 = 0;
            // The number of digits before the point depends on the exponent, so a first pass finds
            // the exponent and a second one rounds to nbefore + d digits.
            sci_digits(a, 17, digits, e10);
            int sx = e10 - 1;
            // % keeps the sign of its left side, hence the added 3. For sx = -4 the remainder is
            // 2, so three digits stand before the point and the exponent becomes -6.
            nbefore = ((sx % 3) + 3) % 3 + 1;
            sci_digits(a, nbefore + d, digits, e10);
            if (e10 - 1 != sx) {
                // Rounded up to the next power of ten: the digits stay as
                // rounded (a one and zeros), laid out for the new exponent.
                sx = e10 - 1;
                nbefore = ((sx % 3) + 3) % 3 + 1;
                // 999.96 with d = 1 rounds to 1000 at four digits; sx goes from 2 to 3, one digit
                // stands before the point, and the result is 1.0E+03.
                digits = "1" + std::string(static_cast<std::size_t>(nbefore + d - 1), '0');
            }
            x = sx - (nbefore - 1);
        }
        before = digits.substr(0, static_cast<std::size_t>(nbefore));
        after = digits.substr(static_cast<std::size_t>(nbefore));
    }
    std::string exp;
    if (!exponent_text(x, w, e, exp)) {
        // An exponent that does not fit fills the field with asterisks; without a width there is
        // no field to fill, and the write fails.
        if (w == 0) return false;
        out.append(static_cast<std::size_t>(w), '*');
        return true;
    }
    const int needed =
        (neg ? 1 : 0) + static_cast<int>(before.size() + 1 + after.size() + exp.size());
    std::string body;
    if (neg) body += '-';
    if (before.empty() && (w == 0 || needed < w)) body += '0';
    body += before;
    body += '.';
    body += after;
    body += exp;
    put_field(out, w, body);
    return true;
}

// 10^d in the item's own precision, as the runtime library computes it.
template <typename T>
T power_of_ten(int d) {
    // The rounding of these repeated multiplications, and of the single reciprocal for a negative
    // d, decides borderline cases in format_general. Another way to compute the power could change
    // the output.
    T r = 1;
    for (int i = 0; i < (d >= 0 ? d : -d); ++i) r *= 10;
    return d >= 0 ? r : T(1) / r;
}

// G editing. The choice between the fixed and the exponent form, and the
// number of decimals of the fixed form, follow gfortran: the magnitude is
// compared with 10^p (1 - 0.5 10^-d) computed in the item's precision, which
// for REAL(4) puts a few values just below a power of ten on its far side.
template <typename T>
bool format_general(const Descriptor& f, int k, T v, std::string& out) {
    const int d = f.d;
    if (d <= 0) return false;
    const T m = std::fabs(v);
    const T exp_d = power_of_ten<T>(d);
    const T r_sc = T(1) - T(0.5) / exp_d;
    const T tenth = T(0.1) * r_sc;
    // With d = 3, 999.4 stays in the fixed form and 999.5, which would round to 1000, goes to the
    // exponent form. Zero is kept out of the test and gets the fixed form with d - 1 decimals.
    if (m > 0 && (m < tenth || T(0.5) >= exp_d - m))
        return format_exponent(Code::E, f.w, d, f.e, k, static_cast<double>(v), out);
    int decimals = d - 1;
    if (m != 0) {
        // Bisection over the decades; a value equal to a bound belongs to the decade above it.
        // With d = 3 and m = 12.5 the bounds tried are 9.995 and 99.95, mid ends at 3, and one
        // decimal remains.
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
    // Blanks stand where the exponent would be: four, or e + 2 when e is given, and none for width
    // 0. The next line leaves the number at least one column, since a width of 0 would mean no
    // limit.
    int n = f.w == 0 ? 0 : (f.e > 0 ? f.e + 2 : 4);
    if (f.w > 0 && n >= f.w) n = f.w - 1;
    const int fw = f.w == 0 ? 0 : f.w - n;
    // The scale factor is passed as 0 because under G it acts on the exponent form only.
    if (!format_fixed(fw, decimals, 0, static_cast<double>(v), f.w == 0, out)) return false;
    out.append(static_cast<std::size_t>(n), ' ');
    return true;
}

bool format_real(const Descriptor& f, int k, double v, bool real4, std::string& out) {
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
        return real4 ? format_general<float>(f, k, static_cast<float>(v), out) : format_general<double>(f, k, v, out);
    default: return false;
    }
}

// Walks descriptors and items side by side and appends to one record. Its position, scale factor
// and done flag are not reset, so each write needs a new Writer.
class Writer {
public:
    explicit Writer(std::span<const FormatItem> items) : items_(items) {}

    // false on an error; done_ is set when the list ran out.
    bool run(const std::vector<Descriptor>& list) {
        for (const auto& f : list) {
            for (int r = 0; r < f.repeat; ++r) {
                if (!step(f)) return false;
                // Groups recurse through step, so this test has to stop each level; otherwise an
                // outer list would go on writing literals after the items ran out.
                if (done_) return true;
            }
        }
        return true;
    }

    bool finished() const { return next_ == items_.size(); }
    std::string& text() { return out_; }

private:
    std::span<const FormatItem> items_;
    std::size_t next_ = 0;
    int scale_ = 0;
    bool done_ = false;
    std::string out_;

    bool step(const Descriptor& f) {
        switch (f.code) {
        case Code::Group: return run(f.group);
        // The scale factor stays in force past the end of its group, until another P replaces it.
        case Code::P: scale_ = f.k; return true;
        case Code::X: out_.append(static_cast<std::size_t>(f.k), ' '); return true;
        case Code::Literal: out_ += f.literal; return true;
        default: break;
        }
        // The record ends at the first descriptor that finds no item, so literals before it are
        // still written: ('a',I2,'b',I2,'c') with the single item 5 gives a 5b.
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
            if (f.w < 0) out_ += s;
            else if (static_cast<int>(s.size()) >= f.w) out_ += s.substr(0, static_cast<std::size_t>(f.w));
            else put_field(out_, f.w, s);
            return true;
        }
        if (item.kind() != FormatItem::Kind::Real4 && item.kind() != FormatItem::Kind::Real8) return false;
        return format_real(f, scale_, item.real(), item.kind() == FormatItem::Kind::Real4, out_);
    }
};

}  // namespace

// No value comes back for a malformed format, an item whose kind does not suit its descriptor, an
// unsupported scale or digit count, or items left over; the text built so far is dropped.
std::optional<std::string> fortran_write(std::string_view format, std::span<const FormatItem> items) {
    std::vector<Descriptor> list;
    if (!FormatParser(format).parse(list)) return std::nullopt;
    Writer writer(items);
    if (!writer.run(list)) return std::nullopt;
    // Items left over would start a second record.
    if (!writer.finished()) return std::nullopt;
    return std::move(writer.text());
}

std::optional<std::string> fortran_write(std::string_view format, std::initializer_list<FormatItem> items) {
    return fortran_write(format, std::span<const FormatItem>(items.begin(), items.size()));
}

// A write that fails comes back as an empty string.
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

}  // namespace kestrel
