// The kit's last error (part of kit/kit.h).
#pragma once

#include <string>

namespace kit {

// ---------------------------------------------------------------- errors

// The kit's last error: its class and the operating system's error code.
enum KitError : int {
    NoError = 0,
    FileOpenError = 1,  // 1 to 3: file input/output
    FileReadError = 2,
    FileWriteError = 3,
    OsError = 13,          // see last_os_error()
    GraphicsError = 20,    // anything else:
    DialogNotLoaded = 21,  // a dialog operation without that dialog loaded
    UnknownControl = 22,   // a control the current dialog does not hold
    WindowNotOpen = 23,    // a window operation on a closed window
    ResourceMissing = 24,  // a menu or dialog id the resource table lacks
    UnknownColour = 25,    // a colour name the kit does not know
};
// Reads and clears the kit's last error number.
int last_error();
// Reads and clears the operating system's error code of the last OsError.
int last_os_error();
// The kit's wording of an error number (or of an operating-system code).
std::string error_message(int error, bool system_code = false);
void set_error(int error, int os_code = 0);

}  // namespace kit
