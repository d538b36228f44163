// Real and integer dialog fields: their values written through the program's
// one edit-descriptor engine (base/edit_format.h) as "(1P,G10.4E1)",
// "(EN10.2E1)", "(F8.2)" or "(I5)" write them, and what a user typed into
// such a field read back.
#pragma once

#include <string>
#include <string_view>

#include "base/edit_format.h"

namespace kit {

// The value written under `format`, `width` characters wide and right-justified
// as Fortran writes it (all '*' when it does not fit). An empty or unreadable
// format writes up to seven significant digits.
std::string format_value(double value, std::string_view format);

// Reads typed text under `format`: surrounding blanks are ignored; the text
// must be one number (an integer under I) no wider than the descriptor's
// width. Returns false for blank or unreadable text.
bool parse_real(std::string_view text, std::string_view format, double& value);
bool parse_integer(std::string_view text, int& value);

std::string trim(std::string_view s);

}  // namespace kit
