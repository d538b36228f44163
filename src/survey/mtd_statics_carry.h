// The static-correction lists through a rebuild of the station table: each
// curve takes its station's values along to the entry it belongs to after
// the rebuild, so that a merge, a drop or a renumbering of stations leaves
// every entry with its own station's values.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

class StaticsCarry {
public:
    // Taken before the station table is rebuilt.
    explicit StaticsCarry(const Survey& sv);
    // Gives every entry of the rebuilt table the values its curves carried.
    // An entry whose curves carried different values, or none, keeps missing
    // values and marks the lists stale.
    void restore(Survey& sv) const;

private:
    struct Values {
        float freq, ares, zphz, sres;
        bool operator==(const Values&) const = default;
    };
    std::vector<Values> by_curve_;
    std::vector<bool> carried_;
};

}  // namespace kestrel
