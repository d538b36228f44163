/*
 * Reads into a local double, so a failed read never touches the caller's value.
 */
#include "interaction/dialog_fields.h"

#include "kit/kit.h"

namespace kestrel {

bool read_real_field(int control, float& value) {
    double v = 0.0;
    if (!kit::get_real(control, v) || kit::last_error() != kit::NoError) return false;
    value = static_cast<float>(v);
    return true;
}

}  // namespace kestrel
