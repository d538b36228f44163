// One sounding file per receiver-station entry, "L<line>_S<station>.avg" in
// the folder of the data file, each holding that station's curves in the
// layout of the sounding file. Existing files of the same names are replaced
// (no backup).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "avgfile/avg_write.h"

namespace kestrel {

// A text from the metadata made fit to stand inside a file name: path
// separators, drive colons, the characters that file systems refuse and
// control characters become "_", and so does every "." of a run of two or
// more. Trailing blanks are dropped.
std::string avg_file_name_text(std::string_view text);

// The line text of the file names: Line.Name, else Line.Number with
// "(F14.3)" when present, else "0".
std::string avg_station_line_text(const CSLineRecord& CSLine);
// The file name (without folder) of every station entry. Entries that would
// share a name (one station under two transmitters, blank or equal station
// names) all get "_T" and their transmitter station added, and "_2", "_3",
// ... where that still does not tell them apart. Names compare without
// regard to case.
std::vector<std::string> avg_station_file_names(const Survey& sv);

// The file of station entry j to a stream, with the column set of the whole
// survey line. Status 0, or 1 when a curve was left out.
int avg_write_csamt_station(std::ostream& out, const Survey& sv, const MetadataRecords& md, const AvgColumnSet& set,
                            int j, std::string_view OutputTitle, std::string_view date);
// Writes one file per station entry into `folder` (blank: the current
// directory). Status 0; 1 when there is no curve or a curve was left out; 1
// when a file could not be written, which ends the call (earlier files stay).
int Avg_Write_CSAMT_by_Stn(const Survey& sv, const MetadataRecords& md, std::string_view folder,
                           std::string_view OutputTitle);

}  // namespace kestrel
