#include "survey/mtd_data.h"

#include <algorithm>
#include <cstring>

#include "foundation/enm_data.h"

namespace kestrel {

namespace {

template <class T>
void reorder(int n, const std::vector<int>& idx, std::vector<T>& a, std::vector<T>& spare) {
    spare.assign(a.begin(), a.begin() + n);
    for (int i = 0; i < n; ++i) a[i] = spare[idx[i]];
}

// a.resize(n, v) for a float array: the entries added are zeroed, then
// filled with v by copies of doubling length, which run at memory speed
// where a loop storing a non-zero value one entry at a time does not.
void resize_filled(std::vector<float>& a, int n, float v) {
    const std::size_t old = a.size();
    const auto size = static_cast<std::size_t>(n);
    a.resize(size);
    if (size <= old) return;
    float* added = a.data() + old;
    const std::size_t count = size - old;
    added[0] = v;
    for (std::size_t done = 1; done < count; done *= 2)
        std::memcpy(added + done, added, std::min(done, count - done) * sizeof(float));
}

}  // namespace

void MTDRecord::set_nfreq(int n) {
    n = std::clamp(n, 0, MaxFreq);
    for (auto* a : {&Freq,        &Tx_Amp, &E_mag, &E_phz,    &B_mag,   &B_phz,    &Z_mag,   &Z_phz,    &ZPfld,
                    &ARes_mag,    &SRes,   &E_SP,  &E_pcterr, &E_perr,  &B_pcterr, &B_perr,  &Z_pcterr, &Z_perr,
                    &ARes_pcterr, &ARrgh,  &Coher, &Trk_Chn,  &PS_ARes, &PS_ZPhz,  &CS_ARes, &CS_ZPhz})
        resize_filled(*a, n, MissingValue);
    for (auto* a : {&E_wgt, &B_wgt, &Z_mwgt, &Z_pwgt}) resize_filled(*a, n, 1.0f);
    Trk_Blk.resize(static_cast<std::size_t>(n), 0);
    Trk_Blk2.resize(static_cast<std::size_t>(n), 0);
    Trk_Time.resize(static_cast<std::size_t>(n));
    nFreq = n;
}

void MTDRecord::set_dp_nfreq(int n) {
    n = std::clamp(n, 0, MaxFreq);
    for (auto* a : {&DP_Freq, &DP_ARes, &DP_ZPhz, &DP_ARes_pcterr, &DP_Zperr, &DP_Coher})
        resize_filled(*a, n, MissingValue);
    DP_nFreq = n;
}

void MTDRecord::keep_points(const std::vector<int>& kept) {
    std::vector<int> order = kept;
    for (int k = 0; k < nFreq; ++k)
        if (std::find(kept.begin(), kept.end(), k) == kept.end()) order.push_back(k);
    reorder_points(nFreq, order);
    const int n = static_cast<int>(kept.size());
    auto carry = [&](int count, std::vector<float>& a, std::vector<float>& b) {
        if (count <= 0) return;
        const std::vector<float> old_a = a, old_b = b;
        for (int i = 0; i < n; ++i) {
            a[i] = old_a[order[i]];
            b[i] = old_b[order[i]];
        }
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
    if (n > MaxFreq || dp > MaxFreq) return false;
    const bool ps = PS_nFreq > 0 || other.PS_nFreq > 0;
    const int ps0 = PS_nFreq;
    set_nfreq(n);
    auto append = [&](auto member) {
        auto& to = this->*member;
        const auto& from = other.*member;
        std::copy_n(from.begin(), other.nFreq, to.begin() + n0);
    };
    for (auto m :
         {&MTDRecord::Freq,     &MTDRecord::Tx_Amp,   &MTDRecord::E_mag,       &MTDRecord::E_phz,    &MTDRecord::E_wgt,
          &MTDRecord::B_mag,    &MTDRecord::B_phz,    &MTDRecord::B_wgt,       &MTDRecord::Z_mag,    &MTDRecord::Z_phz,
          &MTDRecord::ZPfld,    &MTDRecord::Z_mwgt,   &MTDRecord::Z_pwgt,      &MTDRecord::ARes_mag, &MTDRecord::SRes,
          &MTDRecord::E_SP,     &MTDRecord::E_pcterr, &MTDRecord::E_perr,      &MTDRecord::B_pcterr, &MTDRecord::B_perr,
          &MTDRecord::Z_pcterr, &MTDRecord::Z_perr,   &MTDRecord::ARes_pcterr, &MTDRecord::ARrgh,    &MTDRecord::Coher,
          &MTDRecord::Trk_Chn})
        append(m);
    append(&MTDRecord::Trk_Blk);
    append(&MTDRecord::Trk_Blk2);
    append(&MTDRecord::Trk_Time);
    // A half without |Z| from phase keeps missing values there.
    if (ps0 < n0)
        for (int k = ps0; k < n0; ++k) PS_ARes[k] = PS_ZPhz[k] = MissingValue;
    for (int k = 0; k < other.nFreq; ++k) {
        const bool has = k < other.PS_nFreq;
        PS_ARes[n0 + k] = has ? other.PS_ARes[k] : MissingValue;
        PS_ZPhz[n0 + k] = has ? other.PS_ZPhz[k] : MissingValue;
    }
    PS_nFreq = ps ? n : 0;
    CS_nFreq = 0;

    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Freq[a] < Freq[b]; });
    keep_points(order);

    set_dp_nfreq(dp);
    for (auto m : {&MTDRecord::DP_Freq, &MTDRecord::DP_ARes, &MTDRecord::DP_ZPhz, &MTDRecord::DP_ARes_pcterr,
                   &MTDRecord::DP_Zperr, &MTDRecord::DP_Coher})
        std::copy_n((other.*m).begin(), other.DP_nFreq, (this->*m).begin() + dp0);
    std::vector<int> dp_order(static_cast<std::size_t>(dp));
    for (int k = 0; k < dp; ++k) dp_order[k] = k;
    std::stable_sort(dp_order.begin(), dp_order.end(), [&](int a, int b) { return DP_Freq[a] < DP_Freq[b]; });
    std::vector<float> spare;
    for (auto m : {&MTDRecord::DP_Freq, &MTDRecord::DP_ARes, &MTDRecord::DP_ZPhz, &MTDRecord::DP_ARes_pcterr,
                   &MTDRecord::DP_Zperr, &MTDRecord::DP_Coher})
        reorder(dp, dp_order, this->*m, spare);
    return true;
}

void MTDRecord::reorder_points(int n, const std::vector<int>& idx) {
    std::vector<float> spare_r4;
    for (auto* a : {&Freq,     &Tx_Amp, &E_mag,    &E_phz,  &E_wgt,       &B_mag, &B_phz, &B_wgt,    &Z_mag,
                    &Z_phz,    &ZPfld,  &Z_mwgt,   &Z_pwgt, &ARes_mag,    &SRes,  &E_SP,  &E_pcterr, &E_perr,
                    &B_pcterr, &B_perr, &Z_pcterr, &Z_perr, &ARes_pcterr, &ARrgh, &Coher, &Trk_Chn})
        reorder(n, idx, *a, spare_r4);
    std::vector<int> spare_i4;
    reorder(n, idx, Trk_Blk, spare_i4);
    reorder(n, idx, Trk_Blk2, spare_i4);
    std::vector<std::string> spare_cn;
    reorder(n, idx, Trk_Time, spare_cn);
}

CSTxRecord CSTxRecord::initial(int n) {
    CSTxRecord tx;
    tx.Tx_TrkStn = n + 1;
    tx.Tx_Azimuth = static_cast<float>(1 - n) * 90.0f;
    return tx;
}

void StaticCorrectionRecord::reserve_stations(int n) {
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
