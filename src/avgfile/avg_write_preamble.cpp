// The lines that every sounding-file writer puts before its data, and the
// save through a temporary file.
#include <algorithm>
#include <ctime>

#include "avgfile/avg_write.h"
#include "base/atomic_save.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

// Kept lines holding this unit text describe values an earlier version
// wrote in other units; they no longer apply.
constexpr std::string_view OldUnitText = "(4/pi)*nV/(m*amp)";

bool keep_comment(std::string_view line) {
    return !str_blank(line) && line.find(ProgramNameUp) == std::string_view::npos &&
           line.find(OldUnitText) == std::string_view::npos;
}

bool keep_note(std::string_view line) { return !str_blank(line) && line.find(ProgramNameUp) == std::string_view::npos; }

}  // namespace

std::string avg_title_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d/%m/%y", &local);
    return buf;
}

std::string avg_title_line(std::string_view what, std::string_view date) {
    return "\\ " + std::string(ProgramNameUp) + " v" + std::string(str_rtrim(ProgramVersion)) + std::string(what) +
           std::string(date);
}

void avg_write_preamble(std::ostream& out, const AvgHeaderRecord& h, std::string_view title_line,
                        std::string_view OutputTitle) {
    const std::string title = str_blank(OutputTitle) ? std::string{} : "\\ " + std::string(str_rtrim(OutputTitle));
    const int n = std::min(h.nAvgComment, static_cast<int>(h.sAvgComment.size()));
    for (int i = 0; i < n; ++i) {
        const std::string_view line = str_rtrim(h.sAvgComment[static_cast<std::size_t>(i)]);
        // The title an earlier save wrote under the program's line comes
        // back as a comment: written again below, it is not kept twice.
        if (keep_comment(line) && line != title) out << line << '\n';
    }
    out << title_line << '\n';
    if (!title.empty()) out << title << '\n';
}

void avg_write_notes(std::ostream& out, const AvgHeaderRecord& h) {
    const int n = std::min(h.nAvgNote, static_cast<int>(h.sAvgNote.size()));
    if (n < 1) return;
    out << " \n";
    for (int i = 0; i < n; ++i) {
        const std::string& line = h.sAvgNote[static_cast<std::size_t>(i)];
        if (keep_note(line)) out << str_rtrim(line) << '\n';
    }
}

int avg_save_file(std::string_view path, std::string_view open_error, const std::function<bool(std::ostream&)>& write) {
    SaveFailure failure;
    if (atomic_save(std::string(str_rtrim(path)), write, failure) == 0) return 0;
    // `open_error` names the opening; a failure after the file was begun was
    // one of writing.
    std::string head(open_error);
    if (!failure.error.starts_with(AtomicSaveCreateFailure))
        if (const auto at = head.find("opening"); at != std::string::npos) head.replace(at, 7, "writing");
    logerr({head, failure.error.substr(0, MessageLength), std::string(failure.outcome())});
    return 1;
}

}  // namespace kestrel
