/*
 * Sorts a copy of the values, then lists the distinct ones in one pass, so 8, 2, 2, 4 gives 2, 4,
 * 8 with a smallest gap of 2.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "shell/mtd_io.h"

namespace kestrel {

int get_list(std::span<const float> values, std::span<float> list, float& min_gap) {
    std::vector<float> sorted(values.begin(), values.end());
    sort_inplace_r4(static_cast<int>(sorted.size()), sorted);
    const std::size_t room = list.size();
    std::size_t count = 0;
    min_gap = 1.0E30f;
    for (float v : sorted) {
        // Tested before the room check, so repeats of the last listed value never raise the
        // message about a full list.
        if (count > 0 && !(v - list[count - 1] > float_spacing(list[count - 1]))) continue;
        if (count == room) {
            logerr({"More than " + std::to_string(room) + " points listed in Get_List.", "Remainder will be skipped."});
            break;
        }
        if (count > 0) min_gap = std::min(min_gap, v - list[count - 1]);
        list[count++] = v;
    }
    if (count <= 1) min_gap = 1.0f;
    return static_cast<int>(count);
}

}  // namespace kestrel
