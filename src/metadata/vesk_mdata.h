// The Vesk group: connection texts of the Vesk instrument family with their
// box and channel numbers, serial number, versions and battery voltage. The
// metadata parser does not dispatch this group; its reader stands alone.
#pragma once

#include <array>
#include <string>

#include "metadata/md_keys.h"

namespace kestrel {

struct VeskMDRecord {
    static constexpr int MaxRx = 16;
    enum Slot { LMxTx, LMxRx, LMxSN, LMxVer, LMxBat, LVeskVer, NSlots };
    // Part k of a connection text: 0 after "-b", 1 after "+b".
    using Parts = std::array<int, 2>;

    std::string MxTx;  // 32 characters
    Parts MxTxBox{};
    Parts MxTxChannel{};
    int nMxRx = 0;
    std::array<std::string, MaxRx> MxRx;  // 32 characters each
    std::array<Parts, MaxRx> MxRxBox{};
    std::array<Parts, MaxRx> MxRxChannel{};
    std::string MxSN;     // 8
    std::string MxVer;    // 8
    float MxBat = 0.0f;   // volts
    std::string VeskVer;  // 8
    std::array<int, NSlots> KeyLevel{};
    int nWarn = 0;  // battery range warnings
};

void vesk_md_initialize(VeskMDRecord& rec, int mode);
// Status of the last conversion, 0 for texts, 3 for a keyword of no row.
int Vesk_MD_Read(const MetadataLine& ln, int level, VeskMDRecord& rec);

}  // namespace kestrel
