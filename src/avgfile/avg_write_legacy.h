// The sounding file in the older column layout ("<base>o.avg"): one label
// line of 19 legacy labels for the whole file, no metadata blocks, the
// receiver station in receiver numbering in every row, and the dipole
// spacing and transmitter as old-style "$ KEY= value" lines.
#pragma once

#include <ostream>
#include <string_view>

#include "avgfile/avg_write.h"

namespace kestrel {

inline constexpr int AvgLegacyNumColumns = 19;

// The 19-column legacy set (one label set, held twice in AvgColumnSet::label),
// switched on from every frequency of every curve. Status 0.
int avg_set_fld_label0(const Survey& sv, AvgColumnSet& set);

// The legacy file to a stream. Status 0.
int avg_write_csamt0(std::ostream& out, const Survey& sv, std::string_view OutputTitle, std::string_view date);
// "<base>o.avg": backed up, then saved. Status 0; 1 when there is no curve;
// the status of Backup_File when nonzero; 1 when the file could not be written.
int Avg_Write_CSAMT0(const Survey& sv, std::string_view path, std::string_view OutputTitle);

}  // namespace kestrel
