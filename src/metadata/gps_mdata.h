// The Gps group: the GPS fix of a station and the instrument's GPS receiver.
#pragma once

#include <array>
#include <string>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"

namespace kestrel {

struct GpsMDRecord {
    enum Slot {
        LLat,
        LLon,
        LAlt,
        LDatum,
        LProj,
        LUTMZone,
        LUTMXYZ,
        LWeek,
        LSec,
        LLocalTimeOffset,
        LLeapSecond,
        LNumSat,
        LPDOP,
        LStatus,
        LTCDAC,
        LSN,
        LFW,
        LSW,
        NSlots
    };
    enum Warn {
        WLat,
        WLon,
        WAlt,
        WUTMXYZ,
        WUTMZone,
        WWeek,
        WSec,
        WLocalTimeOffset,
        WLeapSecond,
        WNumSat,
        WPDOP,
        WStatus,
        WTCDAC,
        NWarn
    };

    double Lat = MissingValueR8;  // degrees; missing until a line gives a valid value
    double Lon = MissingValueR8;
    double Alt = 0.0;                // metres
    std::string Datum;               // 32 characters
    std::string Proj;                // 32
    int UTMZone = 0;                 // sign kept
    std::array<double, 3> UTMXYZ{};  // easting, northing, elevation
    int Week = 0;                    // GPS week
    double Sec = 0.0;                // GPS seconds
    double LocalTimeOffset = 0.0;    // hours
    int LeapSecond = 16;
    int NumSat = 0;
    float PDOP = 0.0f;
    int Status = 0;
    float TCDAC = 0.0f;
    std::string SN;  // 16
    std::string FW;  // 16
    std::string SW;  // 16
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};
};

void gps_md_initialize(GpsMDRecord& rec, int mode);
// Status of the last conversion, or 3 for a keyword the group does not know.
int Gps_MD_Read(const MetadataLine& ln, int level, GpsMDRecord& rec);

}  // namespace kestrel
