// Conversions between clock times, calendar dates and GPS time.
//
// Dates are astronomical Julian day numbers (2000-01-01 is 2451545); a JDN
// below 1 means no date. Text readers return status 0 converted, 1 not in the
// expected form (result = default), -1 blank or holding "*" (result = default).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// Days at whose end a leap second was inserted (GPS-UTC = count of entries below a day).
inline constexpr std::array<int, 18> LeapSecondDays = {2444786, 2445151, 2445516, 2446247, 2447161, 2447892,
                                                       2448257, 2448804, 2449169, 2449534, 2450083, 2450630,
                                                       2451179, 2453736, 2454832, 2456109, 2457204, 2457754};
// JDN of the GPS epoch, 1980-01-06.
inline constexpr int GpsEpochJday = 2444245;

// The last text a date reader converted and its JDN; saves re-reading a date
// repeated on every line. The caller owns it (one per reader).
struct DateTextCache {
    std::string text;  // first 16 characters, trailing blanks removed
    int jday = 0;
    bool valid = false;
};

// JDN of a month/day/year (mm/dd/yyyy) or year/month/day (yyyy-mm-dd) text;
// "/" and "-" separate alike; a year below 70 means 20yy, below 100 19yy.
void jday_from_smmddyyyy(std::string_view text, int def, int& jday, int& status);
void jday_from_syyyymmdd(std::string_view text, int def, int& jday, int& status);
void jday_from_smmddyyyy(DateTextCache& cache, std::string_view text, int def, int& jday, int& status);
void jday_from_syyyymmdd(DateTextCache& cache, std::string_view text, int def, int& jday, int& status);
// JDN of a Gregorian date (Fliegel and Van Flandern); month and day unchecked.
int jday_from_iyyyymmdd(int year, int month, int day);
void jday_to_iyyyymmdd(int jday, int& year, int& month, int& day);
// "yyyy-mm-dd" / "mm/dd/yyyy", or "*" for a JDN below 1.
std::string jday_to_syyyymmdd(int jday);
std::string jday_to_smmddyyyy(int jday);

// Decimal hours of an hh:mm:ss.s text, or of plain seconds; reports a failure
// through logerr.
void dhours_from_shhmmss(std::string_view text, double def, double& hours, int& status);
// sign x (hours + (minutes + seconds / 60) / 60).
void dhours_from_ihhmmss(int sign, int ihours, int minutes, float seconds, double& hours);
// Splits decimal hours into sign (-1 or 1), whole hours, minutes and seconds.
void dhours_to_ihhmmss(double hours, int& sign, int& ihours, int& minutes, float& seconds);
// "hh:mm:ss.sss" with 0 to 3 decimals (digits cut, not rounded), "-" in front
// for negative hours.
std::string dHours_to_sHHMMSS(double hours, int decimals);
// The number hhmmss.sss of decimal hours (12.5 gives 123000.0).
double nmea_dhhmmss_from_dhours(double hours);
// hhmmss.ss as text: a blank or "-", six digits, the point and two digits.
std::string nmea_shhmmss_from_dhours(double hours);

// JDN and decimal hours of a GPS week and second, without leap seconds.
void gps_to_jdaydhour(int week, int seconds, int& jday, double& hours);
// UTC JDN and decimal hours of a GPS time.
void gps_to_utc(int week, int seconds, int& jday, double& hours);
// GPS week and second of a UTC day and time.
void gps_from_utc(int jday, double hours, int& week, int& seconds);

}  // namespace kestrel
