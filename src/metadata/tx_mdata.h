// The Tx group: the transmitter of a controlled-source sounding, its points,
// orientation, size, current and waveform. The initial values are those of a
// CSAMT survey.
#pragma once

#include <array>
#include <string>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"
#include "metadata/unit_mdata.h"

namespace kestrel {

struct TxMDRecord {
    static constexpr int MaxPoint = 4;  // points 0 to 4
    // The longest transmitter the length keys take, metres.
    static constexpr double MaxLength = 9.9E9;
    static constexpr int NSense = 16;
    enum Slot {
        LTrkStn,
        LStn,
        LCenter,
        LXYZ0,
        LUTM0 = LXYZ0 + MaxPoint + 1,
        LHPR = LUTM0 + MaxPoint + 1,
        LAzimuth,
        LIncl,
        LLengthX,
        LLengthY,
        LArea,
        LTurns,
        LSense,
        LAmp,
        LFreq,
        LNWaveform,
        LNCycle,
        LDuty,
        LDelay,
        LRamp,
        LType,
        LSN,
        NSlots
    };
    enum Warn {
        WTrkStn,
        WStn,
        WCenter,
        WXYZ,
        WUTM,
        WHPR,
        WAzimuth,
        WIncl,
        WLength,
        WArea,
        WTurns,
        WSense,
        WAmp,
        WFreq,
        WNWaveform,
        WNCycle,
        WDuty,
        WDelay,
        WRamp,
        NWarn
    };
    using Point = std::array<double, 3>;

    double TrkStn = 1.0;  // station in receiver numbering
    double Stn = 1.0;     // station in client numbering
    Point Center{};       // east, north, z
    int nTxXYZ = 0;       // the last XYZ point a line set
    std::array<Point, MaxPoint + 1> XYZ = filled({MissingValueR8, MissingValueR8, 0.0});
    int nTxUTM = 0;  // the last UTM point a line set
    std::array<Point, MaxPoint + 1> UTM = filled({MissingValueR8, MissingValueR8, MissingValueR8});
    std::array<float, 3> HPR = {90.0f, 0.0f, 0.0f};  // heading (the x azimuth), pitch, roll, degrees
    float Azimuth = 90.0f;
    float Incl = 0.0f;
    std::array<float, 2> Length = {100.0f, 100.0f};  // x, y, metres
    float Area = 10000.0f;                           // square metres
    int Turns = 1;
    std::array<float, NSense> Sense = sense_default();  // current-sense (shunt) values
    float Amp = 1.0f;
    float Freq = 1.0f;  // Hz
    int NWaveform = 0;
    int NCycle = 0;
    float Duty = 100.0f;       // percent
    float Delay = 0.0f;        // microseconds
    float Ramp = 0.0f;         // microseconds
    std::string Type = "PQX";  // 16 characters
    std::string SN = "0";      // 16
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};

private:
    static constexpr std::array<Point, MaxPoint + 1> filled(Point p) { return {p, p, p, p, p}; }
    static constexpr std::array<float, NSense> sense_default() {
        std::array<float, NSense> s{};
        s.fill(0.1f);
        return s;
    }
};

void tx_md_initialize(TxMDRecord& rec, int mode);
// Status of the last conversion, the point index's status, or 3 for a
// keyword the group does not know. Lengths without a unit letter are in the
// Unit group's length unit.
int Tx_MD_Read(const MetadataLine& ln, int level, TxMDRecord& rec, const UnitMDRecord& unit);
// Centre, heading and lengths from the points 1 to nTxXYZ. Status 0.
int tx_md_xyzn_to_xyzc(TxMDRecord& rec);

}  // namespace kestrel
