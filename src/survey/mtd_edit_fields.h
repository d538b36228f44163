// Helpers shared by the survey commands' dialogs: the kit-error check after a
// kit call, and real fields that give back a stored value exactly while the
// user leaves the field as it was shown.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Reports a pending kit error with the tag "<proc> <source line>" (the
// caller's line; the builtin serves both compilers the project is built with).
void kit_check(std::string_view proc, int line = __builtin_LINE());

// A field shows a value in its edit format, so reading the text back could
// round the stored value (a station 100.25 shown as "100.3"). The put
// functions remember the text shown with the exact value; the get functions
// give that exact value while the field still shows that text, the number
// read from an edited text, and false (value untouched) when the text does
// not read.
struct ShownReal {
    std::string text;
    double value = 0.0;
};

ShownReal put_real_shown(int control, double value);
bool get_real_shown(int control, const ShownReal& shown, double& value);
bool get_real_shown(int control, const ShownReal& shown, float& value);
ShownReal grid_put_real_shown(int control, int column, int row, double value);
bool grid_get_real_shown(int control, int column, int row, const ShownReal& shown, float& value);

}  // namespace kestrel
