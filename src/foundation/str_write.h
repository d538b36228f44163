// Value-to-text writers over a Fortran edit-descriptor engine.
//
// Every writer returns at most 16 characters (the program's field width),
// without trailing blanks; a missing value or a failed write gives "*".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

// Width of every writer's result.
inline constexpr std::size_t WriterWidth = 16;

// One item of a formatted write's output list. A float item is formatted from
// its exact binary value, as REAL(4).
class FormatItem {
public:
    enum class Kind { Integer, Real4, Real8, Text };
    FormatItem(int v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(long v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(long long v) : kind_(Kind::Integer), i_(v) {}
    FormatItem(float v) : kind_(Kind::Real4), r_(v) {}
    FormatItem(double v) : kind_(Kind::Real8), r_(v) {}
    FormatItem(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatItem(const char* v) : kind_(Kind::Text), s_(v) {}
    FormatItem(const std::string& v) : kind_(Kind::Text), s_(v) {}

    Kind kind() const { return kind_; }
    std::int64_t integer() const { return i_; }
    double real() const { return r_; }
    std::string_view text() const { return s_; }

private:
    Kind kind_;
    std::int64_t i_ = 0;
    double r_ = 0.0;
    std::string_view s_;
};

// Writes the items into one record with a Fortran format text such as
// "(1P,G14.6)" or "(I0,2(A,I2.2))": I, F, E, ES, EN, G (with .d, .m and Ee),
// kP, A/Aw, nX, quoted literals, repeat counts and parenthesised groups. A
// field that cannot hold its value is filled with asterisks. Nothing for an
// invalid format or an item that does not fit its descriptor's kind.
std::optional<std::string> fortran_write(std::string_view format, std::span<const FormatItem> items);
std::optional<std::string> fortran_write(std::string_view format, std::initializer_list<FormatItem> items);
// The same write into the caller's buffer, for writers that format many
// values: the record's length, or nothing when the format is invalid, an item
// does not fit its descriptor's kind, or the record is longer than the buffer.
std::optional<std::size_t> fortran_write_to(std::span<char> buffer, std::string_view format,
                                            std::span<const FormatItem> items);
// One value with one format; "" for an invalid format.
std::string fortran_format(std::string_view format, double value);
std::string fortran_format(std::string_view format, float value);
std::string fortran_format(std::string_view format, std::int64_t value);
std::string fortran_format(std::string_view format, int value);

// "*" when missing (at or below -2147483646, or -9223372036854775807 for
// 64 bits), else the value written with I0.
std::string str_write_i4(std::int32_t value);
// "*" when missing; -9..99 with I2.2, any other value with I0.
std::string str_write_i4f22(std::int32_t value);
std::string str_write_i8(std::int64_t value);
// "Yes" or "No".
std::string str_write_l4(bool flag);
// The value written with the caller's format, then tidied by str_trim0 (a
// leading "0" before a bare point added); "*" when missing (at or below
// MissingTestR4 / MissingTestR8), not a number, or not writable in 16 characters.
std::string str_write_r4(float value, std::string_view format);
std::string str_write_r8(double value, std::string_view format);
// Coordinates of any magnitude: F0.3 below 1E8, 1P,G15.7 below 1E15, else ES9.1.
std::string str_write_xyzr4(float value);
std::string str_write_xyzr8(double value);
// A compass word ("North"), a quadrant bearing ("N45E") or whole degrees.
std::string str_write_brg(float bearing);
// "Down", "Hrz", "Up" or whole degrees.
std::string str_write_pitch(float pitch);
// Degrees and decimal minutes run together: 123.5 gives "12330.000000".
std::string str_write_nmea_r8deg(double angle);

}  // namespace kestrel
