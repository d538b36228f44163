// Fortran edit descriptors for the values of real and integer dialog fields:
// writing a value as "(1P,G10.4E1)", "(F8.2)", "(ES15.6)" or "(I5)" would, and
// reading back what a user typed into such a field.
#pragma once

#include <string>
#include <string_view>

namespace kit {

struct EditDescriptor {
    char kind = 0;   // 'F', 'E', 'S' (ES), 'G', 'I'; 0 when the format names none
    int width = 0;
    int digits = -1;    // d of w.d (m of Iw.m); -1 when absent
    int exponent = -1;  // e of Ee; -1 when absent
    int scale = 0;      // k of a kP prefix
};

// Reads a format such as "(1P,G10.4E1)"; kind 0 when it holds no F, E, ES, G
// or I descriptor.
EditDescriptor parse_edit_descriptor(std::string_view format);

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
