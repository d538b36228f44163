// The station file (".stn"): a text table of receiver-station coordinates with
// optional line number, heading, Y azimuth, pitch, roll, depth, name and the
// azimuths of the four field sensors. Stn_Read reads it in two passes into a
// StationFile, sorts the stations by line and station number, groups them into
// lines, drops duplicate points, fits a straight line through each line and
// shows the station map; the look-ups then interpolate coordinates and
// orientations at any station number of any line.
//
// The caller owns the StationFile and keeps it for later look-ups; every call
// of Stn_Read empties it first, so a failed read leaves no station data.
//
// Indexes are 0-based: stations 0..nStn-1, lines 0..nStnLine-1; a line holds
// the stations iStnBeg[k]..iStnEnd[k] (both inclusive). After duplicate
// removal a line's range may be followed by spare entries before the next
// line's range, so walk each line from iStnBeg to iStnEnd.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prm_data.h"
#include "interaction/cft_data.h"

namespace kestrel {

// Statistics of one line; positions relative to the station file's reference
// values, lengths in metres, angles in degrees east of north.
struct LineStatRecord {
    float fAlongMedian = MissingValue;  // median along-line position, station units
    float fOriginX = MissingValue;      // origin of the fitted line
    float fOriginY = MissingValue;
    float fAzimuth = 90.0f;  // trend of the fitted line, 0..360
    float fAlongMin = 0.0f;  // extent of the stations along the fit, from the origin
    float fAlongMax = 0.0f;
    float fAcrossDev = 0.0f;  // mean absolute distance from the fitted line
    float fNSR = 0.0f;        // noise-to-signal ratio of the fit, percent
    float fStnMin = 0.0f, fStnMax = 0.0f;
    float fXMin = 0.0f, fXMax = 0.0f;
    float fYMin = 0.0f, fYMax = 0.0f;
    float fZMin = 0.0f, fZMax = 0.0f;
    float fDepthMin = 0.0f, fDepthMax = 0.0f;
    float fStnInc = 1.0f;        // median station-number increment
    float fLenPerStn = 1.0f;     // median metres per station unit
    float fLenPerStnDev = 0.0f;  // mean absolute deviation from fLenPerStn
    int iQuality = 1;            // row of sLineType: 1 Straight, 2 Meander, 3 Points
};

// Smallest and largest of one column over all accepted rows, as stored.
struct StnRange {
    float min = HugeValue;
    float max = MissingTestR4;
    void widen(float v);
};

// Values of a column-present flag.
inline constexpr int ColAbsent = 0;
inline constexpr int ColDerived = 1;  // filled in by the reader
inline constexpr int ColInFile = 2;   // found on a column-label line

struct StationFile {
    int nStn = 0;      // stations stored; 0: no station file loaded
    int nStnLine = 0;  // lines

    // Reference values (means rounded to multiples of 10000) of station number,
    // line number, easting and northing; the tables hold single-precision
    // offsets from them. 64-bit, since coordinates up to 1.0E12 are accepted.
    std::int64_t iStnRefS = 0;
    std::int64_t iStnRefL = 0;
    std::int64_t iStnRefX = 0;
    std::int64_t iStnRefY = 0;

    // Per station (size: the allocation, at least nStn).
    std::vector<float> fStnS;           // station number - iStnRefS
    std::vector<float> fStnL;           // line number - iStnRefL
    std::vector<float> fStnX;           // easting - iStnRefX
    std::vector<float> fStnY;           // northing - iStnRefY
    std::vector<float> fStnZ;           // elevation
    std::vector<float> fStnXAzm;        // heading (azimuth of the x axis)
    std::vector<float> fStnYAzm;        // azimuth of the y axis
    std::vector<float> fStnPtch;        // pitch
    std::vector<float> fStnRoll;        // roll: 0 z up, 180 z down
    std::vector<float> fStnDpth;        // -|depth|
    std::vector<std::string> sStnName;  // 16 characters
    std::vector<int> iStnRec;           // the file line the station was read from
    std::vector<float> fStnExAzm, fStnEyAzm, fStnHxAzm, fStnHyAzm;

    // Per line (size: the allocation, at least nStnLine).
    std::vector<double> dStnLine;
    std::vector<int> iStnBeg;
    std::vector<int> iStnEnd;
    std::vector<LineStatRecord> hLineStat;

    // Column-present flags (ColAbsent, ColDerived, ColInFile).
    int iColLine = 0;
    int iColDepth = 0;
    int iColHeading = 0;
    int iColYAzm = 0;
    int iColPitch = 0;
    int iColRoll = 0;
    int iColName = 0;
    int iColExAzm = 0;
    int iColEyAzm = 0;
    int iColHxAzm = 0;
    int iColHyAzm = 0;

    // Ranges over all accepted rows (station, line, easting and northing
    // relative to the references; depth as read, not negated).
    StnRange rStn, rLine, rX, rY, rZ, rDepth;

    // Survey keywords and the record number (file line) that set each; 0: not
    // set by the file.
    std::string sDatum = "WGS84";  // 32 characters
    std::string sProj = "UTM";     // 32 characters
    int iUTMZone = 0;              // 0 unknown, negative south, else 1..60
    int iDatumRec = 0;
    int iProjRec = 0;
    int iZoneRec = 0;

    // The station file picked in the chooser during the save in progress,
    // which serves every later export of that save; the save sequence
    // clears it when it starts. Empty: none picked.
    std::string sSaveChoice;
};

// The fifteen column labels in the order of their positions, and the aliases.
inline constexpr int NStnLabels = 15;
extern const std::array<std::string, NStnLabels> StnColumnLabels;

// ---------------------------------------------------------------- reading

// Reads the station file at sStnFile (replaced by the user's choice when the
// file is missing and the user picks another). dLine: line number of a file
// without a "LINE" column; fHPR: default heading, pitch and roll (degrees);
// iHPR: passed on, no effect; iQuiet: 0 interactive (file chooser, message
// boxes, station map), else messages marked quiet go to the error file only.
// Status: 1 missing file, cancelled choice or no accepted row; otherwise, in
// interactive mode, the station map's status, in quiet mode that of the last
// step.
int Stn_Read(StationFile& stn, const ColourFillTable& cft, std::string& sStnFile, double dLine,
             const std::array<float, 3>& fHPR, int iHPR, int iQuiet);

// The reading core: both passes over `in` (which must be seekable), then the
// sorting, line grouping, duplicate removal, statistics and completion of
// headings, rolls or Y azimuths. file_name is quoted in messages. Status: 1
// when no row was accepted, else that of the last step.
int stn_read_stream(StationFile& stn, std::istream& in, std::string_view file_name, double dLine,
                    const std::array<float, 3>& fHPR, int iQuiet);

// Sizes the tables for nStnAlloc stations and nLineAlloc lines and resets every
// entry, the keywords, the column flags and the ranges. Status 0.
int stn_initialize(StationFile& stn, int nStnAlloc, int nLineAlloc);
// Handles one keyword line ("$Survey.Datum=...") with record number iRec.
// Status: that of the zone conversion, else 0.
int stn_keyword(StationFile& stn, int iRec, std::string_view sLine);

// ---------------------------------------------------------------- lines

// Sorts the stations by line, then station number. Status 0.
int stn_sort(StationFile& stn);
// Groups the sorted stations into lines.
void stn_group_lines(StationFile& stn);
// Drops duplicate points of each line (same station number, or less than 1 cm
// apart with a warning; at most two warnings shown per call).
void stn_drop_duplicates(StationFile& stn, int iQuiet);
// Fills hLineStat. Status: that of the last line fit.
int stn_line_stats(StationFile& stn);
// Station-increment statistics of one line of n stations.
void stn_inc_stats(int n, std::span<const float> fS, std::span<const float> fX, std::span<const float> fY,
                   float& fStnInc, float& fLenPerStn, float& fLenPerStnDev);
// Headings of the stations of straight lines from the lines' trends. Status 0.
int stn_heading_update(StationFile& stn);
// The lines k1, k2 that bracket dLine (k2 -1: none) and the weights of a
// linear blend of their values. iMatch: 0 no lines, 1 outside the lines,
// 2 between two lines, 3 on a line. Status 1 without lines.
int stn_line_wgt(const StationFile& stn, double dLine, int& k1, int& k2, float& w1, float& w2, int& iMatch);
// Index of the line nearest to dLine (the first on ties); -1 without lines.
int stn_line_match(const StationFile& stn, double dLine);

// ---------------------------------------------------------------- look-ups

// iInfo[0]: the line match of stn_line_wgt; iInfo[1]: the station's position
// on the first bracketing line (1 outside its stations, 2 between two, 3 on
// one). Status 0, or 1 when there is no answer (outputs unchanged). Angles
// are interpolated on the circle and come out in 0..360.
int stn_get_dxyz(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ,
                 std::array<int, 2>& iInfo);
// Heading, pitch and roll: each written only when the file has (or the reader
// derived) that column.
int stn_get_fhpr(const StationFile& stn, double dStn, double dLine, std::array<float, 3>& fHPR,
                 std::array<int, 2>& iInfo);
// Sensor azimuths: each written only when the file has that column.
int stn_get_cmpazm(const StationFile& stn, double dStn, double dLine, float& fExAzm, float& fEyAzm, float& fHxAzm,
                   float& fHyAzm, std::array<int, 2>& iInfo);
int stn_get_dxyzfhpr(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ,
                     std::array<float, 3>& fHPR, std::array<int, 2>& iInfo);
// Coordinates and the stored depth (-|depth|).
int stn_get_dxyzfd(const StationFile& stn, double dStn, double dLine, std::array<double, 3>& dXYZ, float& fDepth,
                   std::array<int, 2>& iInfo);
// The station's name, or its number written F16.3 when the file has no names
// or no row at that number. Status 1 for a station number beyond 1.0E20
// (name "*"), or a file with names but no stations or a line number beyond
// 1.0E20.
int stn_get_sstnname(const StationFile& stn, double dStn, double dLine, std::string& sName);
// The four reference values; zeros and status 1 when no station file is loaded.
int stn_get_xyoffset(const StationFile& stn, std::int64_t& iRefS, std::int64_t& iRefL, std::int64_t& iRefX,
                     std::int64_t& iRefY);
// Of the nearest line: median station, origin, trend and along-line extent
// (all 0 without lines).
void stn_get_trend(const StationFile& stn, double dLine, double& dS0, double& dX0, double& dY0, float& fAzm,
                   float& fAlongMin, float& fAlongMax);
// Of the nearest line: its quality and fit statistics (all 0 without lines).
void stn_get_stats(const StationFile& stn, double dLine, int& iQuality, float& fAcrossDev, float& fNSR, float& fStnInc,
                   float& fLenPerStn, float& fLenPerStnDev);
// Of the nearest line: its ranges, station, easting and northing with their
// references (minimums 0 and maximums 1 without lines).
void stn_get_range(const StationFile& stn, double dLine, double& dStnMin, double& dStnMax, double& dXMin, double& dXMax,
                   double& dYMin, double& dYMax, double& dZMin, double& dZMax, double& dDepthMin, double& dDepthMax);

// ---------------------------------------------------------------- station map

// Shows the stations in a child window until a key, a close of the window or
// 30 s, drawn again for the window's size whenever it changes. sFileName: the
// file's name without its folder. Status 0, the GUI kit's error code, or 3
// when the main window is to close.
int Stn_Plot_Map(const StationFile& stn, const ColourFillTable& cft, std::string_view sFileName, double dLine);
// Widens zLow..zHigh to multiples of an increment of 1, 2 or 5 times a power
// of ten giving fewer than nMax steps; n the number of steps.
void stn_cf_increment(int nMax, float& zLow, float& zHigh, float& zInc, int& n);
// The nine lines of statistics shown on the map for the line nearest to dLine
// (bottom line first); empty without lines.
std::vector<std::string> stn_annotation_lines(const StationFile& stn, double dLine);

}  // namespace kestrel
