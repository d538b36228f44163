// Writes a file all or nothing: the writer fills a temporary file in the
// target's folder ("<name>.tmp-XXXXXX"), which replaces the target only after
// a complete, flushed and closed write. On any failure the temporary file is
// removed and the target is left as it was.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrel {

// How `error` begins when the file could not even be begun (no temporary file
// could be made in its folder); every other failure's text begins "Cannot write ".
inline constexpr std::string_view AtomicSaveCreateFailure = "Cannot create a file beside ";

// What a failed save tells its report: the cause, and whether a file of the
// target's name was there before (the failed save left it as it was).
struct SaveFailure {
    std::string error;
    bool old_file = false;
    // The report's last line, true to what the save left: "The file was not
    // saved; the old file is intact." or, with no old file, "The file was not saved.".
    std::string_view outcome() const;
};

// `write` returns false to abandon the save (the stream's own failure state is
// checked as well). The new file is on the disk (flushed and synced) before it
// takes the target's name. Returns 0 on success; 1 on failure, with `error`
// set to a one-line text naming the file and the cause. Reports nothing itself.
int atomic_save(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                std::string& error);
int atomic_save(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                SaveFailure& failure);

}  // namespace kestrel
