// The kit's last error and its wording.
#include <cstring>

#include "kit/kit_state.h"

namespace kit {

// ---------------------------------------------------------------- errors

int last_error() {
    auto& s = state();
    const int e = s.error;
    // A second call without a new error in between returns NoError.
    s.error = NoError;
    return e;
}

int last_os_error() {
    auto& s = state();
    const int e = s.os_error;
    // Cleared separately from the error number; reading one leaves the other.
    s.os_error = 0;
    return e;
}

std::string error_message(int error, bool system_code) {
    // The number is then read as an errno value, not a KitError.
    if (system_code) return std::strerror(error);
    switch (error) {
        case NoError: return "No error";
        case FileOpenError: return "Cannot open file";
        case FileReadError: return "Error reading file";
        case FileWriteError: return "Error writing file";
        case OsError: return "Operating system error";
        case DialogNotLoaded: return "Dialog not loaded";
        case UnknownControl: return "No such control in the current dialog";
        case WindowNotOpen: return "Window not open";
        case ResourceMissing: return "Resource not found";
        case UnknownColour: return "Unknown colour name";
        // Covers GraphicsError itself and numbers without a case above.
        default: return "Graphics error";
    }
}

void set_error(int error, int os_code) {
    auto& s = state();
    s.error = error;
    // A later error without a system code keeps the earlier code, which stays readable until
    // last_os_error clears it.
    if (os_code != 0) s.os_error = os_code;
}

}  // namespace kit
