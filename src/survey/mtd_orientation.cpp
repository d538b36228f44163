/*
 * Derives a default heading, pitch and roll from the line header and writes it to the stations and
 * curves. One path overwrites whatever is there and marks it with level 1; the other changes only
 * entries at level 0, so it can be repeated after a change to the line header without touching a
 * given orientation.
 */
#include "survey/mtd_orientation.h"

#include <algorithm>

namespace kestrel {

namespace {

constexpr float RollZUp = 0.0f;
constexpr float RollZDown = 180.0f;

void follow(const CSLineRecord& line, std::array<float, 3>& hpr, int level) {
    if (level > 0) return;
    const std::array<float, 3> d = csline_default_hpr(line);
    // Only the heading can be absent; pitch is 0 and roll is 0 or 180, so these two are replaced
    // in any case.
    hpr = {is_present(d[0]) ? d[0] : hpr[0], d[1], d[2]};
}

}  // namespace

std::array<float, 3> csline_default_hpr(const CSLineRecord& line) {
    return {line.XAzimuth, 0.0f, line.ZPositive == 2 ? RollZDown : RollZUp};
}

bool csline_orientation_given(const CSLineRecord& line) {
    return is_present(line.XAzimuth) &&
           std::max(line.KeyLevel[CSLineRecord::LXAzimuth], line.KeyLevel[CSLineRecord::LZPositive]) > 0;
}

void mtd_set_default_orientation(Survey& sv) {
    const std::array<float, 3> hpr = csline_default_hpr(sv.CSLine);
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        rx.Rx_HPR = hpr;
        rx.KeyLevel[CSRxRecord::LRxHPR] = 1;
        for (int c : rx.iMTD) {
            // Entries of iMTD that name no curve in the table are passed over.
            if (c < 0 || c >= sv.NMTD) continue;
            MTDRecord& curve = sv.hMTD[static_cast<std::size_t>(c)];
            curve.Rx_HPR = hpr;
            curve.KeyLevel[MTDRecord::LRxHPR] = 1;
        }
    }
}

void mtd_follow_default_orientation(Survey& sv) {
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        follow(sv.CSLine, rx.Rx_HPR, rx.KeyLevel[CSRxRecord::LRxHPR]);
    }
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        follow(sv.CSLine, c.Rx_HPR, c.KeyLevel[MTDRecord::LRxHPR]);
    }
}

}  // namespace kestrel
