// The SEG EDI export of the save sequence: station positions completed from
// the station file when some are missing, the UTM zone settled, the header
// checked in dialog 104 "Verify EDI file header values", then one file for
// the line or one per station.
#pragma once

#include <string>

#include "export/edi_file.h"
#include "interaction/cft_data.h"
#include "numerics/utm_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// Dialog 104. `path` is the EDI file's name, which the user may change. The
// header fields edited go into the line header and the settings; Job.Date
// only on Continue. Status 0 Continue, 2 Cancel, 3 main window closed.
int EDI_Verify_Header(Survey& sv, EdiSettings& s, DatumList& datums, std::string& path);

// The file of one station in a per-station export: "L<line>_S<station>.edi"
// in `folder`, with characters a file name cannot hold replaced.
std::string edi_station_file_name(const std::string& folder, const std::string& line, const std::string& station);

// The export. Status 0; 1 station file missing, refused or unreadable, or a
// file that failed (the first failure; the other files are still written);
// 2 dialog cancelled; 3 main window closed.
int EDI_Write(Survey& sv, EdiSettings& s, DatumList& datums, StationFile& stn, const ColourFillTable& cft,
              const std::string& DataFile);

}  // namespace kestrel
