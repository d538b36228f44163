/*
 * Writes static corrections as comma-separated text and saves them to disk. STC_Write logs the
 * path, has the present file backed up, then passes atomic_save a callback in which stc_write
 * fills the stream, so the text layout stays apart from file handling. Rows come from three
 * parallel lists read at the same index. Failures come back as a non-zero status.
 */
#include <cerrno>
#include <string>

#include "avgfile/avg_write.h"
#include "base/atomic_save.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

// A text inside double quotes, each double quote in it doubled (as CSV does).
std::string csv_quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

template <typename T>
T entry(std::span<const T> list, int j) {
    // A list shorter than the station count gives MissingValue for the absent entries, so a row
    // keeps its three columns. j must not be negative.
    return j < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(j)] : static_cast<T>(MissingValue);
}

}  // namespace

void stc_write(std::ostream& out, std::string_view OutputTitle, std::string_view date, int NCSRx,
               std::span<const double> dRxStn, std::span<const float> StnFreqN, std::span<const float> StnSResN) {
    out << "Station,Freq,SRes\n";
    out << "\"Static-correction values from " << ProgramNameUp << " v" << str_rtrim(ProgramVersion) << " on " << date
        << "\"\n";
    out << csv_quoted(str_rtrim(OutputTitle)) << '\n';
    for (int j = 0; j < NCSRx; ++j) {
        out << str_rtrim(str_write_r8(entry(dRxStn, j), "(F14.3)")) << ','
            << str_rtrim(str_write_r4(entry(StnFreqN, j), "(1P,G14.6)")) << ','
            << str_rtrim(str_write_r4(entry(StnSResN, j), "(1P,G14.6)")) << '\n';
    }
}

int STC_Write(const std::string& file, std::string_view OutputTitle, int NCSRx, std::span<const double> dRxStn,
              std::span<const float> StnFreqN, std::span<const float> StnSResN) {
    logtext(" ");
    logtext("Putting static-correction information into");
    logtext(file);

    const int backup = Backup_File(file);
    // A failed backup ends the save before anything new is written, and its status is returned as
    // it is.
    if (backup != 0) return backup;

    const std::string date = avg_title_date();
    std::string error;
    // Cleared so that a code seen after a failure does not stem from an earlier call; if it is
    // still 0 then, the log shows 1.
    errno = 0;
    const int status = atomic_save(
        file,
        [&](std::ostream& out) {
            stc_write(out, OutputTitle, date, NCSRx, dRxStn, StnFreqN, StnSResN);
            return true;
        },
        error);
    if (status == 0) return 0;
    const int code = errno != 0 ? errno : 1;
    logerr({"STC_Write.ERROR=" + std::to_string(code) + " while try to open file", file, "stc file output aborted.",
            error});
    return 1;
}

}  // namespace kestrel
