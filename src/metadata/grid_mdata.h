// The Grid group: reference points, a calculated point and the offset of a
// local grid, and the grid's x azimuth.
#pragma once

#include <array>
#include <string>

#include "metadata/md_keys.h"

namespace kestrel {

struct GridMDRecord {
    enum Slot { LRef1, LRef2, LCalc, LXYOffset, LXAzimuth, NSlots };

    // 2 x 2 points, element (i, j) at [i - 1][j - 1].
    using Points = std::array<std::array<double, 2>, 2>;

    std::string Ref1Label;  // 16 characters each
    std::string Ref2Label;
    std::string CalcLabel;
    std::string XYOffsetLabel;
    Points Ref1{};
    Points Ref2{};
    Points Calc{};
    std::array<double, 2> XYOffset{};
    float XAzimuth = 90.0f;  // degrees
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NSlots> nWarn{};  // one per key
};

void grid_md_initialize(GridMDRecord& rec, int mode);
// Status of the last conversion, or 3 for a keyword the group does not know.
int Grid_MD_Read(const MetadataLine& ln, int level, GridMDRecord& rec);

}  // namespace kestrel
