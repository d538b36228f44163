// The colour ramp with which colour-filled views paint a value given as a
// percentage of its range. The shell owns one table, fills it once at start-up
// with cft_initialize and passes it on read-only.
//
// Colour file ("kestrel.clr"): one row per line, four numbers (percent, red,
// green, blue; blanks or commas between them). Lines holding "ColorMap", a
// double quote, "!", "\" or "/", and blank lines are skipped.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr int MaxColourRows = 101;
inline constexpr const char* ColourFileName = "kestrel.clr";

struct ColourFillTable {
    // Rows in use, 1 to MaxColourRows; percent strictly ascending over them.
    int nColourRows = 0;
    std::array<float, MaxColourRows> percent{};
    std::array<float, MaxColourRows> red{};
    std::array<float, MaxColourRows> green{};
    std::array<float, MaxColourRows> blue{};

    // The built-in ramp: blue, cyan, green, yellow, red at 0, 25, 50, 75, 100.
    ColourFillTable();
};

// Logs "Initializing color fill tables", sets the built-in ramp and then reads
// the colour file `file_name` when it is found (as named, beside the
// executable, or along PATH). The shell calls it once at start-up:
//   cft_initialize(table, ColourFileName);
void cft_initialize(ColourFillTable& table, const std::string& file_name);

// Replaces the table by the rows of the colour file when it is found and holds
// at least one valid row. Returns 0 on success; 1 when the file is found
// nowhere (no message) or holds no valid row (reported to the error file);
// the table is unchanged unless the status is 0.
int CFT_Read(ColourFillTable& table, const std::string& file_name);
// The reading core: `in` holds the colour file; `name` is the name passed to
// CFT_Read (quoted in the messages).
int CFT_Read(ColourFillTable& table, std::istream& in, std::string_view name);

// The colour at a percent, linear between the rows and flat beyond the ends.
void cft_get(const ColourFillTable& table, float percent, int& red, int& green, int& blue);

// Initialisation entry of the module; does nothing.
void cft_data();

}  // namespace kestrel
