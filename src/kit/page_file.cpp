/*
 * Sends a display list to its driver's writer: PNG pages go straight to render_png, while the
 * metafile and plotter writers stream through write_file_atomically, which turns the save's status
 * into a bool and an error number.
 */
#include "kit/page_file.h"

#include <cerrno>

#include "base/atomic_save.h"

#include "kit/hpgl_writer.h"
#include "kit/png_render.h"
#include "kit/wmf_writer.h"

namespace kit {

bool write_file_atomically(const std::string& path, const std::function<void(std::ostream&)>& write, int& os_code) {
    os_code = 0;
    std::string error;
    // Cleared first, so that a number left by some earlier call is not reported as the cause of
    // this failure.
    errno = 0;
    const int status = kestrel::atomic_save(
        path,
        [&](std::ostream& out) {
            write(out);
            return true;
        },
        error);
    if (status == 0) return true;
    os_code = errno;
    return false;
}

bool write_page(HardcopyDriver driver, const DisplayList& list, Size page, const std::string& path,
                const std::string& title, int& os_code) {
    switch (driver) {
        case HardcopyDriver::Png: return render_png(list, path, page.width, page.height, title, os_code);
        case HardcopyDriver::Wmf:
            return write_file_atomically(
                path, [&](std::ostream& out) { write_wmf(out, list, page); }, os_code);
        case HardcopyDriver::Hpgl:
            return write_file_atomically(
                path, [&](std::ostream& out) { write_hpgl(out, list, page); }, os_code);
    }
    // Reached only by a driver value that no case handles; nothing is written.
    os_code = 0;
    return false;
}

}  // namespace kit
