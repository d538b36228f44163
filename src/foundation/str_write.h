// Value-to-text writers over the Fortran edit-descriptor engine of
// base/edit_format.h.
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

#include "base/edit_format.h"

namespace kestrel {

// Width of every writer's result.
inline constexpr std::size_t WriterWidth = 16;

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
// MissingTestR4 / MissingTestR8), not a finite number (no reader takes an
// infinity back), or not writable in 16 characters.
std::string str_write_r4(float value, std::string_view format);
std::string str_write_r8(double value, std::string_view format);
// The same, but a value too wide for the field of `format` (which would fill
// it with asterisks) goes with `wide` (the same decimals at the width it
// needs, "(F0.3)" for "(F12.3)"): for metadata values, whose reader takes a
// number of any width back.
std::string str_write_r4_fit(float value, std::string_view format, std::string_view wide);
std::string str_write_r8_fit(double value, std::string_view format, std::string_view wide);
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
