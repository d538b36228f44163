// SEG EDI files (standard version 1.0) of the line in memory: a head, an
// information block, the measurement definitions of the stations and one
// data section of impedances, apparent resistivities, phases, coherences
// and tipper per station.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "export/edi_values.h"
#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr int EdiInfoLines = 32;

// What the EDI export keeps for the run, and the header values the dialog
// sets for each export.
struct EdiSettings {
    int iOneFilePerStn = 1;
    int iStaticCorrected = 0;
    int iRefAtStn = 0;
    int iEdiDatum = 1;  // WGS84
    int iEdiZone = 0;
    double dRefLat = 32.25;
    double dRefLon = -110.95;
    Dms RefLatDMS = decdeg_to_dms(32.25);
    Dms RefLonDMS = decdeg_to_dms(-110.95);
    std::string sEdiState = "Arizona";
    std::string sEdiCountry = "USA";
    std::array<std::string, EdiInfoLines> sEdiInfo;
    std::string sEdiLineName;
    std::array<double, 3> dRefENZ{};  // reference easting, northing, elevation
};

// What a file is written from besides the survey: the range of stations
// (0-based, inclusive), the date of the day (MM/DD/YY) and the data file's
// name without its folder.
struct EdiRange {
    int first = 0, last = 0;
    std::string file_date;
    std::string data_file_name;
};

// Writes the file's text. Stations without a position are reported and left
// out; status 1 (the file is to be abandoned) at the third of them, else 0.
int edi_write_stream(std::ostream& out, const Survey& sv, const EdiSettings& s, const EdiRange& range);

// Writes the file through a temporary file (nothing is left of a file that
// fails), after moving the reference point to the first station when the
// settings ask for it. Status 0, 1 when it fails (reported).
int edi_write_data(const std::string& path, const std::string& DataFile, const Survey& sv, EdiSettings& s, int first,
                   int last);

// MM/DD/YY of the system clock.
std::string edi_today();

}  // namespace kestrel
