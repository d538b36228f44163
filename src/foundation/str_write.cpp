#include "foundation/str_write.h"

#include <cmath>

#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"

namespace kestrel {
namespace {

constexpr std::int32_t MissingTestI4 = -2147483646;
constexpr std::int64_t MissingTestI8 = -9223372036854775807LL;

const std::string Star = "*";

// A formatted write of one item into the 16-character work text: its length,
// or nothing when the format is invalid or the record does not fit.
std::optional<std::size_t> write16(char (&text)[WriterWidth], std::string_view format, FormatItem item) {
    return fortran_write_to(text, format, std::span<const FormatItem>(&item, 1));
}

// A written real tidied as str_trim0 tidies it (a leading "0" before a bare
// point added first), done here in place on the 16 characters.
std::string write_real(FormatItem item, std::string_view format) {
    char field[WriterWidth];
    const auto len = write16(field, format, item);
    if (!len) return Star;
    const std::string_view written = str_ladjust(std::string_view(field, *len));
    // The work text: the number left-adjusted, padded with blanks; the 16th
    // character may be lost to the added zero.
    char s[WriterWidth];
    std::size_t n = 0;
    auto put = [&](char c) {
        if (n < WriterWidth) s[n++] = c;
    };
    std::size_t from = 0;
    if (!written.empty() && written[0] == '.') {
        put('0');
    } else if (written.size() >= 2 && written[0] == '-' && written[1] == '.') {
        put('-');
        put('0');
        from = 1;
    }
    for (std::size_t i = from; i < written.size(); ++i) put(written[i]);
    // Past the first len characters the work text holds only blanks.
    const std::size_t used = n;
    while (n < WriterWidth) s[n++] = ' ';
    return std::string(s, str_trim0_in_place(s, used));
}

std::string write_integer(long long value, std::string_view format) {
    char field[WriterWidth];
    const auto len = write16(field, format, FormatItem(value));
    return len ? std::string(str_trim(std::string_view(field, *len))) : Star;
}

// Nearest integer, halves away from zero.
long long nint(double x) { return std::llround(x); }

}  // namespace

std::string str_write_i4(std::int32_t value) {
    if (value <= MissingTestI4) return Star;
    return write_integer(value, "(I0)");
}

std::string str_write_i4f22(std::int32_t value) {
    if (value <= MissingTestI4) return Star;
    // Negative values have no room for their sign in I2.2: they go with I0.
    return write_integer(value, value >= 0 && value <= 99 ? "(I2.2)" : "(I0)");
}

std::string str_write_i8(std::int64_t value) {
    if (value <= MissingTestI8) return Star;
    return write_integer(static_cast<long long>(value), "(I0)");
}

std::string str_write_l4(bool flag) { return flag ? "Yes" : "No"; }

std::string str_write_r4(float value, std::string_view format) {
    if (!std::isfinite(value) || value <= MissingTestR4) return Star;
    return write_real(FormatItem(value), format);
}

std::string str_write_r8(double value, std::string_view format) {
    if (!std::isfinite(value) || value <= MissingTestR8) return Star;
    return write_real(FormatItem(value), format);
}

namespace {
// An overflowed field is all asterisks; a missing value is one.
bool overflowed(const std::string& text) { return text.size() > 1 && text[0] == '*'; }
}  // namespace

std::string str_write_r4_fit(float value, std::string_view format, std::string_view wide) {
    const std::string text = str_write_r4(value, format);
    return overflowed(text) ? str_write_r4(value, wide) : text;
}

std::string str_write_r8_fit(double value, std::string_view format, std::string_view wide) {
    const std::string text = str_write_r8(value, format);
    return overflowed(text) ? str_write_r8(value, wide) : text;
}

namespace {
// The single-precision value nearest 1.0E15 bounds the middle form in both widths.
constexpr float XyzUpper = 1.0E15f;

const char* xyz_format(double magnitude) {
    if (magnitude < 1.0E8) return "(F0.3)";
    if (magnitude < static_cast<double>(XyzUpper)) return "(1P,G15.7)";
    return "(ES9.1)";
}
}  // namespace

std::string str_write_xyzr4(float value) {
    if (value <= MissingTestR4) return Star;
    return str_write_r4(value, xyz_format(std::fabs(static_cast<double>(value))));
}

std::string str_write_xyzr8(double value) {
    if (value <= MissingTestR8) return Star;
    return str_write_r8(value, xyz_format(std::fabs(value)));
}

std::string str_write_brg(float bearing) {
    if (bearing < -9.0E31f) return Star;
    const double b = bearing;
    const double b360 = std::fmod(b + 360.0, 360.0);
    const double q = std::floor(b / 90.0);
    const long long r = nint(b360);
    const std::string whole = str_write_i8(r);
    if (std::fabs(b - 90.0 * q) < 0.5) {
        if (q == 0) return "North";
        if (q == 1) return "East";
        if (q == 2) return "South";
        if (q == 3) return "West";
        return whole;
    }
    // A quadrant bearing whose degrees round to 0 is its compass word (359.8
    // is North, not "N0W").
    if (q == 0) return "N" + whole + "E";
    if (q == 1) {
        const long long d = nint(180.0 - b360);
        return d == 0 ? "South" : "S" + str_write_i8(d) + "E";
    }
    if (q == 2) return "S" + str_write_i8(nint(b360 - 180.0)) + "W";
    if (q == 3) {
        const long long d = nint(360.0 - b360);
        return d == 0 ? "North" : "N" + str_write_i8(d) + "W";
    }
    return whole;
}

std::string str_write_pitch(float pitch) {
    if (pitch < -9.0E31f) return Star;
    const double p = pitch;
    const std::string whole = str_write_i8(nint(p));
    if (std::fabs(std::fmod(p, 90.0)) >= 0.5) return whole;
    const long long k = nint(p / 90.0);
    if (k == -1) return "Down";
    if (k == 0) return "Hrz";
    if (k == 1) return "Up";
    return whole;
}

std::string str_write_nmea_r8deg(double angle) {
    if (!(angle >= -360.0 && angle <= 360.0)) return Star;
    // The sign goes in front of the degrees: -0.5 has none of its own.
    const double d = std::trunc(std::fabs(angle));
    const double m = (std::fabs(angle) - d) * 60.0;
    auto deg = fortran_write("(I4)", {FormatItem(static_cast<long long>(d))});
    auto min = fortran_write("(F9.6)", {FormatItem(m)});
    if (!deg || !min) return Star;
    for (std::size_t i = 0; i < 3 && i < min->size() && (*min)[i] != '.'; ++i)
        if ((*min)[i] == ' ') (*min)[i] = '0';
    std::string s = (angle < 0.0 ? "-" : "") + std::string(str_trim(*deg)) + *min;
    if (s.size() > WriterWidth) s.resize(WriterWidth);
    return s;
}

}  // namespace kestrel
