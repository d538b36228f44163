// The Line group: name, number, azimuth and shape of a survey line.
#pragma once

#include <array>
#include <string>

#include "metadata/md_keys.h"

namespace kestrel {

struct LineMDRecord {
    enum Slot { LName, LDirection, LNumber, LSpread, LAzimuth, LType, NSlots };
    enum Warn { WNumber, WAzimuth, WType, NWarn };

    std::string Name = "0";  // 16 characters
    std::string Direction;   // 4
    std::string Spread;      // 8
    double Number = 0.0;
    float Azimuth = 90.0f;  // degrees
    int Type = 1;           // row of sLineType (Straight)
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};
};

void line_md_initialize(LineMDRecord& rec, int mode);
// Status of the last conversion, or 3 for a keyword the group does not know.
int Line_MD_Read(const MetadataLine& ln, int level, LineMDRecord& rec);

}  // namespace kestrel
