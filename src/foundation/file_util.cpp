/*
 * Splits paths into folder, name and extension, finds existing files, and makes one-time backups.
 * The name helpers build on each other: the folder length gives the start of the name, that bounds
 * the search for the extension, and the extension shapes the backup name. A backup is written
 * under a temporary name, flushed, compared with its source and only then renamed, so the final
 * name never stands for a half-written copy. Searches and copies hand back a status, while getfile
 * ends the program when the user chooses nothing.
 */
#include "foundation/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

constexpr char PathListSeparator =
#ifdef _WIN32
    ';';
#else
    ':';
#endif

bool is_separator(char c) { return c == fs::path::preferred_separator || c == '/' || c == '\\'; }

// Removes trailing blanks only; leading blanks and tabs stay. The result is a view into the
// argument, so the text behind it must live as long as the result is used.
std::string_view trimmed(std::string_view s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// The error_code overloads do not throw, and a path whose existence cannot be queried counts as
// absent. A folder of that name does not count as a file.
bool file_exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec) && !fs::is_directory(p, ec);
}

fs::path executable_folder() {
    std::error_code ec;
    // The link exists on Linux. Where it cannot be read the result is empty, and find_file leaves
    // out the step beside the executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

// Has to be called straight after the failing call, before anything else can change errno.
std::error_code system_error() { return {errno, std::generic_category()}; }

// Writes all `n` bytes, however many each call takes.
std::error_code write_all(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return system_error();
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return {};
}

// Copies the bytes of `src` into `dst` (made or emptied) and puts them on the
// disk. The error is the system's own for the call that failed: a full disk
// says so.
std::error_code copy_bytes(const fs::path& src, const fs::path& dst) {
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return system_error();
    struct stat st {};
    // The copy is created with the permission bits of the source, less those the process's umask
    // removes. If they cannot be read, 0666 is the starting point.
    const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 0777) : 0666;
    const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (out < 0) {
        // Taken before the close, which could overwrite errno.
        const std::error_code ec = system_error();
        ::close(in);
        return ec;
    }
    std::error_code ec;
    char buffer[65536];
    for (;;) {
        const ssize_t r = ::read(in, buffer, sizeof buffer);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ec = system_error();
        if (r <= 0) break;
        // Assigns and tests in one step: an error_code is true when it holds an error, so a failed
        // write ends the loop with its cause kept.
        if ((ec = write_all(out, buffer, static_cast<std::size_t>(r)))) break;
    }
    // The flush comes before the caller's rename, so the final name is not given to data still
    // waiting to reach the disk.
    if (!ec && ::fsync(out) != 0) ec = system_error();
    // A close can also report a failed write. It counts only when no earlier error is held, so the
    // first cause is the one returned.
    if (::close(out) != 0 && !ec) ec = system_error();
    ::close(in);
    return ec;
}

// True when both files hold the same bytes.
bool same_bytes(const fs::path& a_path, const fs::path& b_path) {
    std::ifstream a(a_path, std::ios::binary);
    std::ifstream b(b_path, std::ios::binary);
    if (!a || !b) return false;
    char ba[65536];
    char bb[65536];
    for (;;) {
        a.read(ba, sizeof ba);
        b.read(bb, sizeof bb);
        const auto na = a.gcount();
        if (na != b.gcount() || !std::equal(ba, ba + na, bb)) return false;
        // A short read sets eof on both streams and ends the loop. A file of exactly 65536 bytes
        // fills the first read without eof, and the next read gets 0 bytes with eof on both, which
        // gives true. A read error leaves eof unset or bad set and gives false.
        if (na == 0 || a.eof() || b.eof()) return a.eof() && b.eof() && !a.bad() && !b.bad();
    }
}

// Copies src to dst through a temporary file beside dst ("<dst>.tmp-<process
// id>"), checks that the copy holds the same bytes as the original and only
// then gives it its name.
std::error_code copy_checked(const fs::path& src, const fs::path& dst) {
    fs::path tmp = dst;
    // Added to the full name of dst, so both lie in the same folder and the rename need not cross
    // file systems. The process id keeps two running programs from writing the same temporary
    // file.
    tmp += ".tmp-" + std::to_string(::getpid());
    std::error_code ec = copy_bytes(src, tmp);
    if (!ec && !same_bytes(src, tmp)) ec = std::make_error_code(std::errc::io_error);
    if (!ec) fs::rename(tmp, dst, ec);
    if (ec) {
        std::error_code ignored;
        // Uses its own error_code so that a failed removal does not hide why the copy failed.
        fs::remove(tmp, ignored);
    }
    return ec;
}

}  // namespace

int index_filedir(std::string_view path) {
    const std::string_view p = trimmed(path);
    // Counts down on i and reads i - 1, since an unsigned index could never drop below 0. For
    // "C:\data\line1.avg" the last separator is at index 7, so the result is 8, both the folder
    // length and the start of the name.
    for (std::size_t i = p.size(); i > 0; --i)
        if (is_separator(p[i - 1])) return static_cast<int>(i);
    return 0;
}

int index_fname(std::string_view path) { return index_filedir(path); }

int index_fext(std::string_view path) {
    const std::string_view p = trimmed(path);
    const std::size_t start = static_cast<std::size_t>(index_fname(p));
    const std::size_t dot = p.rfind('.');
    // A dot at or before the start of the name does not open an extension. In "d.1/line1" the last
    // dot is at 1 and the name starts at 4, so the result is the full length, 9.
    if (dot == std::string_view::npos || dot <= start) return static_cast<int>(p.size());
    return static_cast<int>(dot);
}

std::string file_name_part(std::string_view path) {
    return std::string(trimmed(path).substr(static_cast<std::size_t>(index_fname(path))).substr(0, 64));
}

std::string find_file(std::string_view name_in, int& status) {
    status = 0;
    const std::string name(trimmed(name_in));
    if (name.empty()) {
        status = 1;
        return {};
    }
    if (file_exists(name)) return name;

    const fs::path exe_folder = executable_folder();
    if (!exe_folder.empty()) {
        // With an absolute name the / operator drops the folder and yields the name itself, which
        // was already tried above.
        const std::string beside = (exe_folder / name).string();
        if (file_exists(beside)) return beside;
    }

    const char* env = std::getenv("PATH");
    // An unset PATH gives a null pointer, replaced here by an empty text so that the loop is
    // skipped.
    const std::string_view path_list = trimmed(env ? env : "");
    if (!path_list.empty()) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t to = path_list.find(PathListSeparator, from);
            const std::string_view entry =
                trimmed(path_list.substr(from, to == std::string_view::npos ? to : to - from));
            // An empty entry gives the root folder.
            const std::string candidate = std::string(entry) + fs::path::preferred_separator + name;
            if (file_exists(candidate)) return candidate;
            if (to == std::string_view::npos) break;
            from = to + 1;
        }
    }
    status = 1;
    return {};
}

void getfile(std::string& file, std::string_view extension) {
    std::string name(trimmed(file));
    if (!name.empty()) {
        // Only the file name decides whether an extension is present, so a
        // dotted folder name still gets the extension.
        if (name.find('.', static_cast<std::size_t>(index_fname(name))) == std::string::npos) name += extension;
        if (file_exists(name)) {
            file = name;
            return;
        }
    }
    // Cleared before the selector opens, so a name that could not be found does not linger.
    file.clear();
    const std::string ext(trimmed(extension));
    const std::string filter = std::string(ProgramNameUp) + " files|*" + ext + "|";
    const std::string title = "Select *" + ext + " file";
    const auto chosen = kit::select_file(kit::FileMode::Open, filter, title, "");
    // The next line reads the chosen name, so this relies on stop_program not returning.
    if (!chosen || trimmed(*chosen).empty()) stop_program();
    file = *chosen;
}

std::string backup_file_name(std::string_view file) {
    const std::string_view p = trimmed(file);
    const std::size_t e = static_cast<std::size_t>(index_fext(p));
    // At most four characters of the extension are kept: "line1.model" becomes "line1.$mode".
    const std::string_view ext = e < p.size() ? p.substr(e + 1, 4) : std::string_view{};
    return std::string(p.substr(0, e)) + ".$" + std::string(ext);
}

int Backup_File(const std::string& file_in) {
    const std::string file(trimmed(file_in));
    if (file.empty() || !file_exists(file)) return 0;

    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    // Tested before looking for an existing backup, so a protected file is reported on every call
    // and not just the first.
    if (!ec && (perms & fs::perms::owner_write) == fs::perms::none) {
        MessageText& lines = MessageLines();
        lines[0] = "Backup_File.WARNING:";
        lines[1] = file.substr(0, 128);
        lines[2] = "is write protected and can not be updated.";
        logerr(3, lines);
        return 1;
    }

    const std::string backup = backup_file_name(file);
    // The first backup holds the oldest state and stays: later calls return here without logging
    // or copying.
    if (fs::exists(backup, ec)) return 0;

    const std::size_t e = static_cast<std::size_t>(index_fext(file));
    const std::string ext = e < file.size() ? file.substr(e + 1, 4) : std::string{};
    // Logged before the copy starts, so this line also precedes the error message of a copy that
    // fails.
    logtext("Saving original *." + std::string(trimmed(ext)) + " file as " + file_name_part(backup));

    ec = copy_checked(file, backup);
    if (!ec) return 0;
    const int code = ec.value() != 0 ? ec.value() : EIO;
    logerr({"OS ERROR number " + std::to_string(code) + ": " + std::strerror(code),
            ("while backing up " + file).substr(0, 128), "The file was not saved; the old file is intact."});
    return code;
}

int checklunit(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return 1;
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold. "  ft" gives 2; a blank text gives 1.
    return std::toupper(static_cast<unsigned char>(text[first])) == 'F' ? 2 : 1;
}

int nreqdec(float value) {
    char buf[64];
    // The largest float needs 39 digits, a sign and ".000", which still fits the 64-character
    // buffer.
    const int len = std::snprintf(buf, sizeof buf, "%15.3f", static_cast<double>(value));
    if (len != 15) return 3;  // the field overflows: written as asterisks
    const std::string_view s(buf, 15);
    const std::size_t point = s.find('.');
    // Infinity and NaN print without a point and get 3 decimals.
    if (point == std::string_view::npos || point + 3 >= s.size()) return 3;
    // Looks for the last decimal that is not 0: 2.5 prints as "2.500" and gives 1, 0.125 gives 3
    // and 10 gives 0.
    for (int d = 3; d >= 1; --d)
        if (s[point + d] != '0') return d;
    return 0;
}

void file_util() {}

std::string output_base_name_problem(std::string_view base_name) {
    const std::string_view name = str_trim(base_name);
    if (name.empty()) return "The output file name is blank.";
    // The pair of dots is refused anywhere in the name, so "run..1" fails while "run.1" passes.
    if (name.find_first_of("/\\:") != std::string_view::npos || name.find("..") != std::string_view::npos)
        return "The output file name may not hold \"/\", \"\\\", \":\" or \"..\".";
    return {};
}

}  // namespace kestrel
