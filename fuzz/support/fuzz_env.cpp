#include "support/fuzz_env.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "support/unattended_user.h"

namespace kestrel::fuzz {

namespace {

constexpr int RunsPerLog = 256;

UnattendedUser* user = nullptr;

std::string& folder() {
    static std::string dir;
    return dir;
}

// The target's folder goes when the process ends through exit, as libFuzzer
// ends a run. (The open log files do not keep it.)
void remove_folder() {
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
}

}  // namespace

void fuzz_setup() {
    static int runs = 0;
    if (runs == 0) {
        folder() = (std::filesystem::temp_directory_path() / ("kestrel-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder());
        std::atexit(remove_folder);
        user = &install_unattended_user();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
    }
    user->new_run();
    if (runs++ % RunsPerLog == 0) {
        log_shutdown();
        log_initialize(folder() + "/kestrel");
    }
}

const std::string& fuzz_dir() { return folder(); }

std::string fuzz_file(const std::uint8_t* data, std::size_t size, std::string_view name) {
    const std::string path = folder() + "/" + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace kestrel::fuzz
