#include "kit/fortran_format.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kit {
namespace {

int read_int(std::string_view s, std::size_t& i) {
    int v = 0;
    bool any = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        v = v * 10 + (s[i] - '0');
        ++i;
        any = true;
    }
    return any ? v : -1;
}

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*'); }

std::string right_justify(std::string s, int width) {
    if (width <= 0) return s;
    if (static_cast<int>(s.size()) > width) return stars(width);
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// The significant digits of |value| rounded to `sig` digits, and the decimal
// exponent X of the first one (value = d.ddd x 10^X).
void digits_of(double value, int sig, std::string& digits, int& x) {
    if (sig < 1) sig = 1;
    if (value == 0.0) {
        digits.assign(static_cast<std::size_t>(sig), '0');
        x = -1;
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, std::fabs(value));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
    x = *p == 'e' ? std::atoi(p + 1) : 0;
}

// "E+05", "E+5" (Ee) or "+123"; empty when the exponent does not fit.
std::string exponent_field(int exp, int e) {
    const int mag = exp < 0 ? -exp : exp;
    const char sign = exp < 0 ? '-' : '+';
    std::string m = std::to_string(mag);
    if (e > 0) {
        if (static_cast<int>(m.size()) > e) return {};
        return std::string("E") + sign + std::string(static_cast<std::size_t>(e) - m.size(), '0') + m;
    }
    if (mag <= 99) return std::string("E") + sign + (mag < 10 ? "0" : "") + m;
    if (mag <= 999) return std::string(1, sign) + m;
    return {};
}

std::string write_e(double value, const EditDescriptor& d, bool scientific) {
    const int dd = d.digits < 0 ? 0 : d.digits;
    const int k = scientific ? 1 : d.scale;
    const int sig = scientific ? dd + 1 : (k > 0 ? dd + 1 : dd + k);
    if (sig < 1 || (k > 0 && k > dd + 1)) return stars(d.width);
    std::string digits;
    int x = 0;
    digits_of(value, sig, digits, x);
    const int exp = value == 0.0 ? 0 : (scientific ? x : x + 1 - k);
    std::string mant;
    bool leading_zero = false;
    if (k > 0) {
        mant = digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
    } else {
        mant = "0." + std::string(static_cast<std::size_t>(-k), '0') + digits;
        leading_zero = true;
    }
    const std::string ef = exponent_field(exp, d.exponent);
    if (ef.empty()) return stars(d.width);
    std::string s = (std::signbit(value) && value != 0.0 ? "-" : "") + mant + ef;
    if (d.width > 0 && static_cast<int>(s.size()) > d.width && leading_zero) {
        const auto z = s.find("0.");
        s.erase(z, 1);
    }
    return right_justify(s, d.width);
}

std::string write_f(double value, int width, int decimals) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string s = buf;
    if (width > 0 && static_cast<int>(s.size()) > width) {
        if (s.rfind("0.", 0) == 0) s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    }
    return right_justify(s, width);
}

std::string write_g(double value, const EditDescriptor& d) {
    const int dd = d.digits < 0 ? 0 : d.digits;
    const int n = d.exponent > 0 ? d.exponent + 2 : 4;
    if (value == 0.0) return write_f(0.0, d.width - n, dd > 0 ? dd - 1 : 0) + std::string(static_cast<std::size_t>(n), ' ');
    std::string digits;
    int x = 0;
    digits_of(value, dd > 0 ? dd : 1, digits, x);
    if (dd > 0 && x >= -1 && x <= dd - 1) {
        const int k = x + 1;
        return write_f(value, d.width - n, dd - k) + std::string(static_cast<std::size_t>(n), ' ');
    }
    return write_e(value, d, false);
}

std::string write_i(double value, const EditDescriptor& d) {
    const double r = std::nearbyint(value);
    if (!(std::fabs(r) < 9.0e18)) return stars(d.width);
    const long long v = static_cast<long long>(r);
    std::string m = std::to_string(v < 0 ? -v : v);
    if (d.digits > 0 && static_cast<int>(m.size()) < d.digits)
        m = std::string(static_cast<std::size_t>(d.digits) - m.size(), '0') + m;
    if (d.digits == 0 && v == 0) m.clear();
    return right_justify((v < 0 ? "-" : "") + m, d.width);
}

// Fortran number syntax: sign, digits with an optional point, and an optional
// exponent led by E or D or by its sign alone. Returns the C spelling.
bool fortran_number(std::string_view s, bool integer_only, std::string& c_text) {
    std::size_t i = 0;
    c_text.clear();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c_text += s[i++];
    int mantissa_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) c_text += s[i++], ++mantissa_digits;
    if (integer_only) return mantissa_digits > 0 && i == s.size();
    if (i < s.size() && s[i] == '.') {
        c_text += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) c_text += s[i++], ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i == s.size()) return true;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D') ++i;
    else if (c != '+' && c != '-') return false;
    c_text += 'e';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c_text += s[i++];
    int exp_digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) c_text += s[i++], ++exp_digits;
    return exp_digits > 0 && i == s.size();
}

}  // namespace

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

EditDescriptor parse_edit_descriptor(std::string_view format) {
    std::string f;
    for (char c : format)
        if (!std::isspace(static_cast<unsigned char>(c))) f += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EditDescriptor d;
    std::size_t i = 0;
    while (i < f.size()) {
        if (f[i] == '(' || f[i] == ')' || f[i] == ',') {
            ++i;
            continue;
        }
        bool negative = false;
        if (f[i] == '-') negative = true, ++i;
        const int n = read_int(f, i);  // a scale factor, or a repeat count (not used here)
        if (i < f.size() && f[i] == 'P' && n >= 0) {
            d.scale = negative ? -n : n;
            ++i;
            continue;
        }
        if (i >= f.size()) break;
        char kind = f[i++];
        if (kind == 'E' && i < f.size() && f[i] == 'S') kind = 'S', ++i;
        if (kind != 'F' && kind != 'E' && kind != 'S' && kind != 'G' && kind != 'I') {
            while (i < f.size() && f[i] != ',' && f[i] != ')') ++i;
            continue;
        }
        d.kind = kind;
        d.width = read_int(f, i);
        if (d.width < 0) d.width = 0;
        if (i < f.size() && f[i] == '.') {
            ++i;
            d.digits = read_int(f, i);
        }
        if (i < f.size() && f[i] == 'E' && kind != 'F' && kind != 'I') {
            ++i;
            d.exponent = read_int(f, i);
        }
        return d;
    }
    d.kind = 0;
    return d;
}

std::string format_value(double value, std::string_view format) {
    const EditDescriptor d = parse_edit_descriptor(format);
    if (!std::isfinite(value)) return stars(d.width);
    switch (d.kind) {
        case 'F': return write_f(value, d.width, d.digits);
        case 'E': return write_e(value, d, false);
        case 'S': return write_e(value, d, true);
        case 'G': return write_g(value, d);
        case 'I': return write_i(value, d);
        default: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.7g", value);
            return buf;
        }
    }
}

bool parse_real(std::string_view text, std::string_view format, double& value) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    const EditDescriptor d = parse_edit_descriptor(format);
    if (d.width > 0 && static_cast<int>(t.size()) > d.width) return false;
    std::string c;
    if (!fortran_number(t, d.kind == 'I', c)) return false;
    char* end = nullptr;
    const double v = std::strtod(c.c_str(), &end);
    if (end != c.c_str() + c.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool parse_integer(std::string_view text, int& value) {
    const std::string t = trim(text);
    std::string c;
    if (t.empty() || !fortran_number(t, true, c)) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(c.c_str(), &end, 10);
    if (errno != 0 || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace kit
