// The Rx group: the receiver of a sounding, its station numbers, position,
// point sets, orientation, dipole lengths, sensor areas, sensor and the delays
// of the acquisition.
#pragma once

#include <array>
#include <string>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"
#include "metadata/unit_mdata.h"

namespace kestrel {

struct RxMDRecord {
    static constexpr int NSets = 3;     // point sets 0 to 2
    static constexpr int NPoints = 16;  // points per set
    enum Slot {
        LTrkStn,
        LStn,
        LPltXYZ,
        LPltUTM,
        LCenter,
        LXYZ0,
        LUTM0 = LXYZ0 + NSets,
        LHPR = LUTM0 + NSets,
        LAzimuth,
        LIncl,
        LASpace,
        LSSpace,
        LLength1,
        LLength2,
        LArea1,
        LArea2,
        LArea3,
        LNSpace,
        LCmp,
        LSensor,
        LAntSN,
        LAntScale,
        LCntRes,
        LSetupStn,
        LSetupLength,
        LWireCap,
        LAntDelay,
        LAliasDelay,
        LADDelay,
        LADRamp,
        LT0Delay,
        NSlots
    };
    enum Warn {
        WTrkStn,
        WStn,
        WPltXYZ,
        WPltUTM,
        WCenter,
        WUTM,
        WHPR,
        WAzimuth,
        WIncl,
        WASpace,
        WSSpace,
        WLength,
        WArea,
        WNSpace,
        WAntSN,
        WAntScale,
        WCntRes,
        WSetupStn,
        WSetupLength,
        WWireCap,
        WAntDelay,
        WAliasDelay,
        WADDelay,
        WADRamp,
        WT0Delay,
        NWarn
    };
    using Triple = std::array<double, 3>;
    // Points of one set, x, y, z each.
    using PointSet = std::array<Triple, NPoints>;

    double TrkStn = 0.0;
    double Stn = 0.0;
    Triple PltXYZ = missing3();  // plot position along, across the line, z
    Triple PltUTM = missing3();  // plot position east, north, elevation
    Triple Center = missing3();  // east, north, elevation
    std::array<int, NSets> nXYZPoint{};
    std::array<PointSet, NSets> XYZ = sets({MissingValueR8, MissingValueR8, 0.0});
    std::array<int, NSets> nUTMPoint{};
    std::array<PointSet, NSets> UTM = sets(missing3());
    std::array<float, 3> HPR = {90.0f, 0.0f, 0.0f};  // heading, pitch, roll
    float Azimuth = 90.0f;
    float Incl = 0.0f;
    float ASpace = MissingValue;  // metres
    float SSpace = MissingValue;
    std::array<float, 2> Length = {MissingValue, MissingValue};  // x and y dipole, metres
    std::array<float, 3> Area = {MissingValue, MissingValue, MissingValue};
    float NSpace = MissingValue;
    std::string Cmp = "Ex";       // 8 characters
    std::string Sensor = "dBdt";  // 8
    int SensorKind = 2;           // 1 dipole, 2 coil (dB/dt), 3 B sensor, 4 antenna by serial number, 5 Tx reference
    int AntSN = 0;
    float AntScale = 1.0f;
    float CntRes = MissingValue;  // ohm
    double SetupStn = MissingValueR8;
    float SetupLength = 0.0f;  // metres
    float WireCap = 0.0f;      // pF/m
    float AntDelay = 0.0f;     // microseconds
    float AliasDelay = 0.0f;
    float ADDelay = 0.0f;
    float ADRamp = 0.0f;
    float T0Delay = 0.0f;
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};

private:
    static constexpr Triple missing3() { return {MissingValueR8, MissingValueR8, MissingValueR8}; }
    static constexpr std::array<PointSet, NSets> sets(Triple p) {
        std::array<PointSet, NSets> s{};
        for (auto& set : s) set.fill(p);
        return s;
    }
};

void rx_md_initialize(RxMDRecord& rec, int mode);
// Status of the last conversion (or of a point set's index), 0 for texts and
// lines the level rule ignores, 3 for a keyword the group does not know.
// Lengths without a unit letter are in the Unit group's length unit.
int Rx_MD_Read(const MetadataLine& ln, int level, RxMDRecord& rec, const UnitMDRecord& unit);

}  // namespace kestrel
