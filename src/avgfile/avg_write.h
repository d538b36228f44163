// The sounding-file writer and what the other sounding-file writers share:
// the preamble (kept comment lines, title line, output-title line, kept note
// lines), the 24-column set, the assembly of label lines and data rows from
// cells, the curve with its metadata blocks, and the save through a
// temporary file.
//
// Each writer has a core that writes to a stream (the date of its title line
// given) and a thin function that backs the file up where the format asks
// for it, saves it atomically and reports failures.
#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "avgfile/avg_header.h"
#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr int AvgWriteNumColumns = 24;

// The column of the 24-column set that tipper curves leave out.
inline constexpr int AvgColSRes = 12;

// The columns of a writer: per column its labels (impedance set, then tipper
// set), its minimum width in characters (the ending comma included) and its
// switch, and the column count: the number of the last column that may be
// written (1-based).
struct AvgColumnSet {
    std::vector<std::array<std::string, 2>> label;
    std::vector<int> width;
    std::vector<int> on;  // 0 or 1
    int count = 0;

    bool written(int col) const { return on[static_cast<std::size_t>(col - 1)] != 0; }
};

// Which of the optional columns the survey has data for: E and B fields
// (a magnitude above 0), other E and B data (a present phase or magnitude),
// coherency (above 0),
// self-potential (present), block numbers (above 0) and the rest of the
// track columns (a second block number above 0, a present channel, a time).
struct AvgDataPresent {
    bool e = false, b = false, e_other = false, b_other = false, coher = false, sp = false, block = false,
         track = false;
};
AvgDataPresent avg_data_present(const Survey& sv);
// The 24-column set, switched on from every frequency of every curve. Status 0.
int avg_set_fld_label(const Survey& sv, AvgColumnSet& set);

// One cell of a label line or data row.
struct AvgCell {
    std::string text;
    int width = 0;
};
// Writes the cells as one line: every cell but the last is its text without
// trailing blanks and a comma, filled up with blanks to its width; the last
// is its text without trailing blanks alone.
void avg_put_cells(std::ostream& out, std::span<const AvgCell> cells);

// Today's date as DD/MM/YY from the system clock.
std::string avg_title_date();
// The title line: "\ KESTREL v<version>", `what` and the date.
std::string avg_title_line(std::string_view what, std::string_view date);
inline constexpr std::string_view AvgTitleUpdated = " updated data on ";

// Preamble items 1 to 3: the kept comment lines (blank ones and those holding
// "KESTREL" or the old unit text left out), the title line and, when not
// blank, the output title.
void avg_write_preamble(std::ostream& out, const AvgHeaderRecord& h, std::string_view title_line,
                        std::string_view OutputTitle);
// Preamble item 5: when any note line was kept, a line of one blank and the
// note lines (blank ones and those holding "KESTREL" left out).
void avg_write_notes(std::ostream& out, const AvgHeaderRecord& h);

// The transmitter block of a curve whose transmitter differs from the last one
// written (which then becomes the curve's). A natural source gets its block too: without
// it a reader would keep the previous transmitter's station and miss the
// geometry of the next controlled source.
void avg_write_tx_change(std::ostream& out, const Survey& sv, const MTDRecord& c, AvgBlockState& state);

// Curve i (0-based) with its transmitter block (avg_write_tx_change), its
// receiver block, its label line and a row for every frequency above 1.0E-6. A curve
// whose transmitter or station index is out of range is reported as
// `who`.ERROR and left out. Status 0, or 1 for a curve left out.
int avg_write_curve(std::ostream& out, const Survey& sv, const AvgColumnSet& set, int i, AvgBlockState& state,
                    std::string_view who = "AVG_Write_CSAMT");

// Saves `path` through a temporary file. When the save fails, reports
// `open_error`, the path and the cause through logerr and returns 1; the
// file on disk is left as it was. Else returns 0.
int avg_save_file(std::string_view path, std::string_view open_error, const std::function<bool(std::ostream&)>& write);

// What every update of the sounding file `path` (`file` is the path without
// trailing blanks) does before writing: refuses a survey without curves
// (status 1), backs the file up (the status of Backup_File when nonzero) and
// logs the update. 0 when the write may go ahead.
int avg_begin_update(const Survey& sv, std::string_view path, const std::string& file);

// The sounding file of the survey line to a stream. Status 0, or 1 when a
// curve was left out (no curve at all is the caller's test).
int avg_write_csamt(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                    std::string_view date);
// "<base>.avg": backed up, then saved. Status 0; 1 when there is no curve or
// a curve was left out; the status of Backup_File when nonzero; 1 when the
// file could not be written.
int AVG_Write_CSAMT(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle);

}  // namespace kestrel
