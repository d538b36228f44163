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

}  // namespace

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

    std::error_code ec;
    std::filesystem::rename(tmp, target, ec);
    if (ec) return fail(target, tmp, ec.message(), error);
    return 0;
}

}  // namespace kestrel
