// Text-to-value conversion under the program's missing-value rule.
//
// Status: -1 the field is missing (blank, or holding "*"; for the plain number
// readers also "INF"): the value is the default and nothing is reported;
// 0 a value was read; 1 the text is not readable: the value is the default.
// The str_to_ routines only return the status; their fld_to_ partners also
// report a status above 0 through logerr in three lines (what failed, the
// record number, the record text).
//
// Numbers are read as Fortran list-directed input reads them: leading blanks
// skipped, the first item ends at a blank, comma, slash or the end ("12.5 m"
// and "50 pF/m" read their number), D or a bare sign may introduce the
// exponent ("1.0D+03", "1.5+3"). The readers do not allocate.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/time_util.h"

namespace kestrel {

// Free-format reading of the first item of a text; false when it is not a
// number of the kind (an integer item takes no point or exponent).
bool list_read_i4(std::string_view text, std::int32_t& value);
bool list_read_i8(std::string_view text, std::int64_t& value);
bool list_read_r4(std::string_view text, float& value);
bool list_read_r8(std::string_view text, double& value);

void str_to_i4(std::string_view fld, std::int32_t def, std::int32_t& value, int& status);
void str_to_i8(std::string_view fld, std::int64_t def, std::int64_t& value, int& status);
// Reads the first 32 characters.
void str_to_r4(std::string_view fld, float def, float& value, int& status);
void str_to_r8(std::string_view fld, double def, double& value, int& status);
// "1", "Y..." or "T..." true; "0", "N..." or "F..." false.
void str_to_l4(std::string_view fld, bool def, bool& value, int& status);
// A length in metres, with an optional unit letter m or f after the number;
// def_unit (clamped to 1..2) is 1 metres or 2 feet when no letter is given.
void str_to_r4meters(std::string_view fld, int def_unit, float def, float& value, int& status);
// Degrees from a number, a compass word ("NE", "SOUTHWEST") or a quadrant
// bearing ("N45E", "S30W").
void str_to_r4azimuth(std::string_view fld, float def, float& value, int& status);
// A line number made of the field's digits, signs, points and slashes
// ("L12.5N" is 12.5); str_to_r8line falls back to a letter's place (A = 0)
// with status 1.
void str_to_r4line(std::string_view fld, float def, float& value, int& status);
void str_to_r8line(std::string_view fld, double def, double& value, int& status);
// Hours from a number of hours or from hh:mm:ss.
void str_to_r8time(std::string_view fld, double def, double& value, int& status);
// All digits of the field joined into one integer ("2.05" is 205).
void str_to_i4version(std::string_view fld, std::int32_t def, std::int32_t& value, int& status);
// The last run of digits ("Ch12" is 12); index 1 whenever none is read.
void str_to_i4index(std::string_view fld, std::int32_t& index, int& status);
// A date, mm/dd/yyyy when it holds "/", else yyyy-mm-dd.
void str_to_julianday(std::string_view fld, int def, int& jday, int& status);
void str_to_julianday(DateTextCache& cache, std::string_view fld, int def, int& jday, int& status);

// nrec and record: the caller's line count and line text, quoted in the report.
void fld_to_i4(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int32_t def,
               std::int32_t& value, int& status);
void fld_to_i8(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int64_t def,
               std::int64_t& value, int& status);
void fld_to_l4(int nrec, std::string_view record, std::string_view fld, std::string_view label, bool def, bool& value,
               int& status);
void fld_to_r4(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def, float& value,
               int& status);
void fld_to_r8(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
               double& value, int& status);
void fld_to_r4meters(int nrec, std::string_view record, std::string_view fld, std::string_view label, int def_unit,
                     float def, float& value, int& status);
void fld_to_r4line(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                   float& value, int& status);
void fld_to_r8line(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                   double& value, int& status);
void fld_to_i4version(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int32_t def,
                      std::int32_t& value, int& status);
void fld_to_r4azimuth(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                      float& value, int& status);
void fld_to_r8time(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                   double& value, int& status);
// "U...", "H..." or "D..." give 90, 0 and -90 degrees; otherwise a number.
void fld_to_r4pitch(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                    float& value, int& status);
// NMEA time hhmmss.ss to decimal hours.
void fld_nmea_to_r8time(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                        double& value, int& status);
// NMEA angle dddmm.mmm or ddmm.mmm to decimal degrees.
void fld_nmea_to_r8deg(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                       double& value, int& status);

}  // namespace kestrel
