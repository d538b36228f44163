#include "support/fuzz_env.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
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

constexpr std::string_view FolderPrefix = "kestrel-fuzz-";

// The target's folder goes when the process ends through exit, as libFuzzer
// ends a run. (The open log files do not keep it.)
void remove_folder() {
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
}

// A run that ended on a finding left through _Exit, past remove_folder: the
// folders of processes that no longer run go at the next start.
void remove_folders_of_ended_runs() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(FolderPrefix)) continue;
        const std::string digits = name.substr(FolderPrefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::filesystem::remove_all(e.path(), ec);
    }
}

}  // namespace

void fuzz_setup() {
    static int runs = 0;
    if (runs == 0) {
        remove_folders_of_ended_runs();
        folder() = (std::filesystem::temp_directory_path() / (std::string(FolderPrefix) + std::to_string(::getpid())))
                       .string();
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
