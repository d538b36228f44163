// The Stn group: the station numbering of a line, in the receiver's ("Trk")
// and in the client's numbering, and metres per station number.
#pragma once

#include <array>
#include <string>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"

namespace kestrel {

struct StnMDRecord {
    enum Slot {
        LNumber,
        LName,
        LTrkBeg,
        LTrkEnd,
        LTrkInc,
        LTrkUnitScale,
        LBeg,
        LInc,
        LUnitScale,
        LLeft,
        LRight,
        NSlots
    };
    enum Warn { WNumber, WTrkBeg, WTrkEnd, WTrkInc, WTrkUnitScale, WBeg, WInc, WUnitScale, WLeft, WRight, NWarn };

    double Number = 0.0;
    std::string Name = "0";  // 16 characters
    double TrkBeg = MissingValueR8;
    double TrkEnd = HugeValueR8;  // starts present, unlike the others
    double TrkInc = MissingValueR8;
    double TrkUnitScale = MissingValueR8;  // metres per station number
    double Beg = MissingValueR8;
    double Inc = MissingValueR8;
    double UnitScale = MissingValueR8;
    double Left = MissingValueR8;
    double Right = MissingValueR8;
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};
};

void stn_md_initialize(StnMDRecord& rec, int mode);
// Status of the last conversion, or 3 for a keyword the group does not know.
int Stn_MD_Read(const MetadataLine& ln, int level, StnMDRecord& rec);

}  // namespace kestrel
