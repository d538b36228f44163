#include "kit/page_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "kit/hpgl_writer.h"
#include "kit/png_render.h"
#include "kit/wmf_writer.h"

namespace kit {

bool write_file_atomically(const std::string& path, const std::function<void(std::ostream&)>& write,
                           int& os_code) {
    namespace fs = std::filesystem;
    os_code = 0;
    const fs::path target(path);
    std::random_device rd;
    const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp" + std::to_string(rd() % 100000));
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            os_code = errno;
            return false;
        }
        write(out);
        out.flush();
        if (!out) {
            os_code = errno;
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        os_code = ec.value();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool write_page(HardcopyDriver driver, const DisplayList& list, Size page, const std::string& path,
                const std::string& title, int& os_code) {
    switch (driver) {
        case HardcopyDriver::Png: return render_png(list, path, page.width, page.height, title, os_code);
        case HardcopyDriver::Wmf:
            return write_file_atomically(path, [&](std::ostream& out) { write_wmf(out, list, page); }, os_code);
        case HardcopyDriver::Hpgl:
            return write_file_atomically(path, [&](std::ostream& out) { write_hpgl(out, list, page); }, os_code);
    }
    os_code = 0;
    return false;
}

}  // namespace kit
