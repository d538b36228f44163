// The MARE2DEM files of a line: the data file ("EMData_2.2": transmitters,
// frequency lists, receivers on the two-dimensional model section and one
// row per datum) and the topographic profile of the section.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

// The export's settings, kept for the run.
struct EMDataSettings {
    int iDataType = 2;  // 1 Real/Imag(EM), 2 log10|EM| and phase, 3 log10|Z| and phase
    float fErrScale = 1.0f;
    float fEFloor = 1.0f, fBFloor = 1.0f, fZFloor = 1.0f;  // percent
    bool bUseMTZ = false;
    float fMTZFreq = 128.0f;
    float fDropFreq = 128.0f;
};

inline constexpr int ProfileExtension = 8;  // points before and after the stations

// The line's geometry in the station file's offset coordinates, and the
// profile along its trend: 8 extension points, the receiver stations, 8
// more. u runs along the trend (azimuth clockwise from north), v to its left.
struct MareGeometry {
    double line = 0.0;
    std::array<double, 4> offset{};  // station, line, east, north
    std::array<float, 2> trend_org{};
    float trend_azm = 0.0f, trend_sin = 0.0f, trend_cos = 1.0f;
    std::array<float, 2> trend_u{};
    float stn_interval = 1.0f;
    float len_factor = 1.0f;                               // metres per length unit
    std::vector<float> s, x, y, z, u, v, dzdu;             // the profile
    std::vector<std::array<float, 2>> xtx, ytx, utx, vtx;  // transmitter ends

    int nprofile() const { return static_cast<int>(u.size()); }
    // u and v of an offset east, north.
    float along(float dx, float dy) const { return trend_sin * dx + trend_cos * dy; }
    float across(float dx, float dy) const { return trend_sin * dy - trend_cos * dx; }
};

struct FrequencyLists {
    std::vector<float> cs, mt;
};

// The CSEM and MT frequency lists. Status 1 when there are no curves.
int dat_frqlist(const Survey& sv, const EMDataSettings& s, FrequencyLists& lists);

// The data file's text. A controlled-source point at or above fMTZFreq (with
// bUseMTZ) is written as MT data only, one below it as CSEM data only. The
// header declares only the transmitters, receivers and frequencies that some
// data row uses, and the lists come back holding the frequencies declared.
// Missing and skipped points are left out, and fields keep at least one blank
// between them.
void dat_write_emdata_stream(std::ostream& out, const Survey& sv, const EMDataSettings& s, const MareGeometry& g,
                             FrequencyLists& lists, double dModelY1, int ZPositive);
// The profile's text: y and depth (m) of each profile point along the line,
// points closer than 1 m to the last one written left out.
void dat_write_prfl_stream(std::ostream& out, const MareGeometry& g, double dModelY1);

// Both files through temporary files. Status 0, 1 when a file could not be
// written (reported) or there is nothing to write.
int dat_write_emdata(const std::string& path, const Survey& sv, const EMDataSettings& s, const MareGeometry& g,
                     double dModelY1, int ZPositive);
int dat_write_prfl(const std::string& path, const MareGeometry& g, double dModelY1);

}  // namespace kestrel
