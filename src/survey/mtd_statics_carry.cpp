#include "survey/mtd_statics_carry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "foundation/prm_data.h"

namespace kestrel {

namespace {

// Receiver stations this close are one station, as the static corrections
// find them.
constexpr double SameStation = 0.001;

// A station measured from two transmitters has an entry for each; its curves
// are all shifted by the values of its first entry (the table is sorted by
// station, so that entry is the first of its run).
int first_entry_of_station(const Survey& sv, int j) {
    const double s = sv.dRxStn[static_cast<std::size_t>(j)];
    int k = j;
    while (k > 0 && std::fabs(sv.dRxStn[static_cast<std::size_t>(k - 1)] - s) < SameStation) --k;
    return k;
}

}  // namespace

StaticsCarry::StaticsCarry(const Survey& sv)
    : by_curve_(static_cast<std::size_t>(std::max(sv.NMTD, 0))), carried_(by_curve_.size(), false) {
    const StaticCorrectionRecord& sc = sv.StaticCorrection;
    const auto listed = static_cast<int>(
        std::min({sc.StnFreqN.size(), sc.StnAResN.size(), sc.StnZPhzN.size(), sc.StnSResN.size(), sv.dRxStn.size()}));
    for (std::size_t i = 0; i < by_curve_.size(); ++i) {
        const int j = sv.hMTD[i].iCSRx;
        if (j < 0 || j >= sv.NCSRx || j >= listed) continue;
        const auto k = static_cast<std::size_t>(first_entry_of_station(sv, j));
        by_curve_[i] = {sc.StnFreqN[k], sc.StnAResN[k], sc.StnZPhzN[k], sc.StnSResN[k]};
        carried_[i] = true;
    }
}

void StaticsCarry::restore(Survey& sv) const {
    StaticCorrectionRecord& sc = sv.StaticCorrection;
    sc.reserve_stations(sv.NCSRx);
    std::vector<int> first_curve(static_cast<std::size_t>(sv.NCSRx), -1);
    std::vector<bool> agreed(first_curve.size(), true);
    const std::size_t n = std::min(by_curve_.size(), static_cast<std::size_t>(std::max(sv.NMTD, 0)));
    for (std::size_t i = 0; i < n; ++i) {
        const int j = sv.hMTD[i].iCSRx;
        if (j < 0 || j >= sv.NCSRx) continue;
        const auto e = static_cast<std::size_t>(j);
        if (!carried_[i]) {
            agreed[e] = false;
        } else if (first_curve[e] < 0) {
            first_curve[e] = static_cast<int>(i);
        } else if (!(by_curve_[i] == by_curve_[static_cast<std::size_t>(first_curve[e])])) {
            agreed[e] = false;
        }
    }
    for (std::size_t e = 0; e < first_curve.size(); ++e) {
        Values v{MissingValue, MissingValue, MissingValue, MissingValue};
        if (first_curve[e] >= 0 && agreed[e])
            v = by_curve_[static_cast<std::size_t>(first_curve[e])];
        else
            sc.Stale = true;
        sc.StnFreqN[e] = v.freq;
        sc.StnAResN[e] = v.ares;
        sc.StnZPhzN[e] = v.zphz;
        sc.StnSResN[e] = v.sres;
    }
}

}  // namespace kestrel
