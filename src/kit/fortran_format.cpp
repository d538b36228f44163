#include "kit/fortran_format.h"

#include <cstdint>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kit {
namespace {

std::string stars(int width) { return std::string(static_cast<std::size_t>(width > 0 ? width : 1), '*'); }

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
    if (c == 'E' || c == 'D')
        ++i;
    else if (c != '+' && c != '-')
        return false;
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

std::string format_value(double value, std::string_view format) {
    const kestrel::EditField field = kestrel::edit_field(format);
    if (field.kind == 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.7g", value);
        return buf;
    }
    if (!std::isfinite(value)) return stars(field.width);
    if (field.kind == 'I') {
        const double r = std::nearbyint(value);
        if (!(std::fabs(r) < 9.0e18)) return stars(field.width);
        return kestrel::fortran_format(format, static_cast<std::int64_t>(r));
    }
    return kestrel::fortran_format(format, value);
}

bool parse_real(std::string_view text, std::string_view format, double& value) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    const kestrel::EditField field = kestrel::edit_field(format);
    if (field.width > 0 && static_cast<int>(t.size()) > field.width) return false;
    std::string c;
    if (!fortran_number(t, field.kind == 'I', c)) return false;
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
