/*
 * Keeps the point arrays of a curve record in step when points are added, dropped, sorted or
 * resized, and builds initial electrode, transmitter and label sets. The main arrays, the PS and
 * CS pairs and the DP arrays have separate counts, so a change has to treat each group by its own
 * count. append_points builds on the others: it sizes the arrays with set_nfreq, copies the other
 * record's points behind its own and sorts through keep_points, which in turn uses reorder_points.
 */
#include "survey/mtd_data.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>

#include "foundation/enm_data.h"
#include "metadata/rx_mdata.h"

namespace kestrel {

namespace {

// Point i becomes the old point idx[i], for i < n. A column without storage
// holds one value throughout and stays as it is.
template <class T, class Fill>
void reorder(int n, const std::vector<int>& idx, PointColumn<T, Fill>& a, std::vector<T>& spare) {
    if (!a.stored()) return;
    // A copy is needed because old points are overwritten while they may still have to be read for
    // a later place. Points from n on stay as they are, and idx must hold at least n valid
    // positions.
    spare.assign(a.data(), a.data() + a.size());
    for (int i = 0; i < n; ++i) a[i] = spare[idx[i]];
}

}  // namespace

void MTDRecord::set_nfreq(int n) {
    n = std::clamp(n, 0, MaxFreq);
    const auto size = static_cast<std::size_t>(n);
    for_each_point_array([&](auto m) { (this->*m).resize(size); });
    // PS and CS storage follows the main arrays, although their own counts do not change here.
    for (auto* a : {&PS_ARes, &PS_ZPhz, &CS_ARes, &CS_ZPhz}) a->resize(size);
    nFreq = n;
}

void MTDRecord::set_dp_nfreq(int n) {
    n = std::clamp(n, 0, MaxFreq);
    for (auto* a : {&DP_Freq, &DP_ARes, &DP_ZPhz, &DP_ARes_pcterr, &DP_Zperr, &DP_Coher})
        a->resize(static_cast<std::size_t>(n));
    DP_nFreq = n;
}

void MTDRecord::compact_points() {
    // Sizing to the counts in use comes first, so that points left behind them are not compacted
    // along.
    set_nfreq(nFreq);
    set_dp_nfreq(DP_nFreq);
    for_each_point_array([&](auto m) { (this->*m).compact(); });
    for (auto* a :
         {&PS_ARes, &PS_ZPhz, &CS_ARes, &CS_ZPhz, &DP_Freq, &DP_ARes, &DP_ZPhz, &DP_ARes_pcterr, &DP_Zperr, &DP_Coher})
        a->compact();
}

void MTDRecord::keep_points(const std::vector<int>& kept) {
    std::vector<int> order = kept;
    // The dropped points go behind the kept ones, which makes a full permutation: with four points
    // and kept = {2, 0} the order is 2, 0, 1, 3 and nFreq becomes 2. The arrays are not shortened.
    for (int k = 0; k < nFreq; ++k)
        if (std::find(kept.begin(), kept.end(), k) == kept.end()) order.push_back(k);
    reorder_points(nFreq, order);
    const int n = static_cast<int>(kept.size());
    std::vector<float> spare;
    auto carry = [&](int count, R4Column& a, R4Column& b) {
        if (count <= 0) return;
        reorder(n, order, a, spare);
        reorder(n, order, b, spare);
    };
    carry(PS_nFreq, PS_ARes, PS_ZPhz);
    carry(CS_nFreq, CS_ARes, CS_ZPhz);
    nFreq = n;
    PS_nFreq = std::min(PS_nFreq, n);
    CS_nFreq = std::min(CS_nFreq, n);
}

bool MTDRecord::append_points(const MTDRecord& other) {
    const int n0 = nFreq;
    const int n = n0 + other.nFreq;
    const int dp0 = DP_nFreq;
    const int dp = dp0 + other.DP_nFreq;
    // Tested before the first change, so a refused merge leaves the record as it was.
    if (n > MaxFreq || dp > MaxFreq) return false;
    const bool ps = PS_nFreq > 0 || other.PS_nFreq > 0;
    const int ps0 = PS_nFreq;
    set_nfreq(n);
    for_each_point_array([&](auto m) {
        auto& to = this->*m;
        const auto& from = other.*m;
        for (int k = 0; k < other.nFreq; ++k) to.set(static_cast<std::size_t>(n0 + k), from[k]);
    });
    // A half without |Z| from phase keeps missing values there.
    if (ps0 < n0)
        for (int k = ps0; k < n0; ++k) {
            PS_ARes.set(k, MissingValue);
            PS_ZPhz.set(k, MissingValue);
        }
    for (int k = 0; k < other.nFreq; ++k) {
        const bool has = k < other.PS_nFreq;
        PS_ARes.set(n0 + k, has ? other.PS_ARes[k] : MissingValue);
        PS_ZPhz.set(n0 + k, has ? other.PS_ZPhz[k] : MissingValue);
    }
    // Set before keep_points, which moves the PS pair only when its count is above 0; a CS count
    // of 0 drops that pair from the merged curve.
    PS_nFreq = ps ? n : 0;
    CS_nFreq = 0;

    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[k] = k;
    // Stable, so at equal frequencies this record's points stay ahead of the other's: 1, 8 joined
    // with 4, 8 gives the order 0, 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Freq[a] < Freq[b]; });
    keep_points(order);

    // The DP points are merged and sorted on their own by DP_Freq; their number and order need not
    // match those of the main points.
    set_dp_nfreq(dp);
    for (auto m : {&MTDRecord::DP_Freq, &MTDRecord::DP_ARes, &MTDRecord::DP_ZPhz, &MTDRecord::DP_ARes_pcterr,
                   &MTDRecord::DP_Zperr, &MTDRecord::DP_Coher})
        for (int k = 0; k < other.DP_nFreq; ++k) (this->*m).set(static_cast<std::size_t>(dp0 + k), (other.*m)[k]);
    std::vector<int> dp_order(static_cast<std::size_t>(dp));
    for (int k = 0; k < dp; ++k) dp_order[k] = k;
    std::stable_sort(dp_order.begin(), dp_order.end(), [&](int a, int b) { return DP_Freq[a] < DP_Freq[b]; });
    std::vector<float> spare;
    for (auto m : {&MTDRecord::DP_Freq, &MTDRecord::DP_ARes, &MTDRecord::DP_ZPhz, &MTDRecord::DP_ARes_pcterr,
                   &MTDRecord::DP_Zperr, &MTDRecord::DP_Coher})
        reorder(dp, dp_order, this->*m, spare);
    return true;
}

// Moves the main point arrays only; the counts and the PS, CS and DP groups are left to the
// caller.
void MTDRecord::reorder_points(int n, const std::vector<int>& idx) {
    // One spare of each element type, reused from array to array.
    std::tuple<std::vector<float>, std::vector<int>, std::vector<std::string>> spares;
    for_each_point_array([&](auto m) {
        auto& a = this->*m;
        reorder(n, idx, a, std::get<std::vector<typename std::decay_t<decltype(a)>::value_type>>(spares));
    });
}

const ElectrodeSets::Sets& ElectrodeSets::missing() {
    // Built once at first use. The object has to last for the whole run, since electrode sets
    // point to it instead of holding a copy.
    static const Sets sets = [] {
        Sets s{};
        for (auto& set : s) set.fill(MissingTriple);
        return s;
    }();
    return sets;
}

ElectrodeSets& ElectrodeSets::operator=(const Sets& sets) {
    // The first points of the receiver metadata's initial sets, which a
    // curve takes where the metadata give no points.
    static const Sets receiver_initial = [] {
        const RxMDRecord rx;
        Sets s{};
        for (int n = 0; n < NSets; ++n)
            for (int p = 0; p < NPoints; ++p) s[n][p] = rx.XYZ[n][p];
        return s;
    }();
    // By their bits, so that a -0 given stays -0.
    auto same = [&](const Sets& form) { return std::memcmp(&sets, &form, sizeof(Sets)) == 0; };
    own_.reset();
    // The two known forms are shared by pointer, and only a set that differs from both takes heap
    // memory of its own.
    if (same(missing()))
        shared_ = &missing();
    else if (same(receiver_initial))
        shared_ = &receiver_initial;
    else
        own_ = std::make_unique<Sets>(sets);
    return *this;
}

CSTxRecord CSTxRecord::initial(int n) {
    CSTxRecord tx;
    tx.Tx_TrkStn = n + 1;
    // n counts from 0: 0 gives station 1 and azimuth 90, 1 gives station 2 and azimuth 0, 2 gives
    // station 3 and azimuth -90.
    tx.Tx_Azimuth = static_cast<float>(1 - n) * 90.0f;
    return tx;
}

void StaticCorrectionRecord::reserve_stations(int n) {
    // The lists only grow: one of 10 entries asked for 6 stays at 10. Added entries are 0.
    for (auto* a : {&StnFreqN, &StnAResN, &StnZPhzN, &StnSResN})
        if (static_cast<int>(a->size()) < n) a->resize(n, 0.0f);
}

std::array<std::string, MaxZType> DataWindowRecord::ztype_labels() {
    std::array<std::string, MaxZType> labels;
    for (int z = 0; z < MaxZType; ++z) labels[z] = sZType[z];
    return labels;
}

std::array<CSTxRecord, MaxCSTx> Survey::initial_cstx() {
    std::array<CSTxRecord, MaxCSTx> tx;
    for (int n = 0; n < MaxCSTx; ++n) tx[n] = CSTxRecord::initial(n);
    return tx;
}

}  // namespace kestrel
