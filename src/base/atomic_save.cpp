#include "base/atomic_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace kestrel {

namespace {

// Creates a new, empty file "<target>.tmp-XXXXXX" beside the target (mode 0666
// less the umask, like any file the program writes). Returns its path, or an
// empty path with errno set.
std::filesystem::path create_temporary(const std::filesystem::path& target) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 gen(seed());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix = ".tmp-";
        for (int i = 0; i < 6; ++i) suffix += letters[pick(gen)];
        std::filesystem::path tmp = target;
        tmp += suffix;
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return tmp;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

int fail(const std::filesystem::path& target, const std::filesystem::path& tmp, std::string_view cause,
         std::string& error, std::string_view what = "Cannot write ") {
    if (!tmp.empty()) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
    error = std::string(what) + target.string() + ": " + std::string(cause);
    return 1;
}

// The system's words for the error of a failed write, when it left one.
std::string write_cause(int code) {
    return code != 0 ? std::string(std::strerror(code)) : std::string("write error (disk full?)");
}

// Puts the file's data on the disk, so that after a power cut the target is
// the old file or the whole new one, never an empty one.
bool sync_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    errno = code;
    return synced;
}

// Makes the rename itself lasting. A folder that cannot be synced is no
// failure of the save: the new file already has its name.
void sync_folder(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string_view SaveFailure::outcome() const {
    return old_file ? "The file was not saved; the old file is intact." : "The file was not saved.";
}

int atomic_save(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                std::string& error) {
    error.clear();
    const std::filesystem::path tmp = create_temporary(target);
    if (tmp.empty()) return fail(target, tmp, std::strerror(errno), error, AtomicSaveCreateFailure);

    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(target, tmp, std::strerror(errno), error, AtomicSaveCreateFailure);
    errno = 0;
    const bool complete = write(out);
    out.flush();
    const bool stream_ok = static_cast<bool>(out);
    out.close();
    const int code = errno;
    if (!complete) return fail(target, tmp, "the write was abandoned", error);
    if (!stream_ok || out.fail()) return fail(target, tmp, write_cause(code), error);
    if (!sync_file(tmp)) return fail(target, tmp, write_cause(errno), error);

    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) return fail(target, tmp, ec.message(), error);
    sync_folder(target);
    return 0;
}

int atomic_save(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                SaveFailure& failure) {
    std::error_code ec;
    failure.old_file = std::filesystem::exists(target, ec);
    return atomic_save(target, write, failure.error);
}

}  // namespace kestrel
