/*
 * Passes kit errors on with their source position and pairs each real field's displayed text with
 * the exact number behind it, so an unedited field loses no digits.
 */
#include "survey/mtd_edit_fields.h"

#include "foundation/log_file.h"
#include "kit/kit.h"

namespace kestrel {

void kit_check(std::string_view proc, int line) { inqwinterror(std::string(proc) + " " + std::to_string(line)); }

// The text is read back from the control, because only the kit knows how its edit format renders
// the value.
ShownReal put_real_shown(int control, double value) {
    kit::put_real(control, value);
    return {kit::get_string(control), value};
}

bool get_real_shown(int control, const ShownReal& shown, double& value) {
    if (kit::get_string(control) != shown.text) return kit::get_real(control, value);
    value = shown.value;
    return true;
}

bool get_real_shown(int control, const ShownReal& shown, float& value) {
    double v = 0.0;
    if (!get_real_shown(control, shown, v)) return false;
    value = static_cast<float>(v);
    return true;
}

ShownReal grid_put_real_shown(int control, int column, int row, double value) {
    kit::grid_put_real(control, column, row, value);
    return {kit::grid_get_string(control, column, row), value};
}

// v starts as the stored value, so unchanged text skips the parse and returns it.
bool grid_get_real_shown(int control, int column, int row, const ShownReal& shown, float& value) {
    double v = shown.value;
    if (kit::grid_get_string(control, column, row) != shown.text && !kit::grid_get_real(control, column, row, v))
        return false;
    value = static_cast<float>(v);
    return true;
}

}  // namespace kestrel
