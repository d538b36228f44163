// Load Stn File: the coordinates, orientations and names of a station file
// put into the survey's receiver stations and sounding curves, and the file's
// datum, projection and UTM zone offered to the line header.
#pragma once

#include <string>

#include "interaction/cft_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// Source level of a station-file keyword: it replaces values from ".mde" and
// ".avg" files (the coordinates it describes replace theirs) but not the
// user's edits.
inline constexpr int StnKeywordLevel = 2;

// Reads the station file at stn_path (replaced when the user picks another
// file) for the survey's line and merges it. Status 0 success; otherwise that
// of Stn_Read (the survey is then unchanged) or of MTD_Stn_Merge.
int MTD_Stn_Read(Survey& sv, StationFile& stn, const ColourFillTable& cft, std::string& stn_path);
// The station file's datum, projection and UTM zone into the line header,
// each where the header's own level is not above the file's.
void stn_offer_projection(const StationFile& stn, CSLineRecord& line);

// Each receiver station's position, orientation and name from the station
// file on the survey's line; with `default_heading` a station whose heading
// stays unknown takes the line's X azimuth, pitch 0 and the roll of the
// line's Z direction.
void stn_refresh_receivers(Survey& sv, const StationFile& stn, bool default_heading = true);

// What an export needs when some receiver station lacks a position: the
// station file "<base>.stn" read for the line, its datum, projection and
// zone offered to the line header, and the receivers refreshed from it.
// When "<base>.stn" is missing, the file picked earlier in the same save
// serves; else, when `ask`, the chooser asks for one (and the pick is kept
// in stn.sSaveChoice). `files` and `writer` name
// the export in the refusal ("A valid *.stn file is required for writing
// <files>.", "\"<writer>\" is aborted."). Status 0 (nothing to do when every
// station is placed), else that of the step that failed (reported).
struct StationFileUse {
    const char* files;
    const char* writer;
    int quiet;
    bool default_heading;
    bool always = false;  // read it even when every station is placed
    bool ask = true;      // a chooser when no file is found
};
int stn_place_receivers(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile,
                        const StationFileUse& use);

// Merges the station tables already read into hCSRx and hMTD by client
// station number on the current line. Stations without an answer keep their
// values and are logged. Status 0, or 1 when no station file is loaded.
int MTD_Stn_Merge(Survey& sv, const StationFile& stn);

}  // namespace kestrel
