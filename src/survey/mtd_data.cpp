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
    for (auto* a : {&Freq, &Tx_Amp, &E_mag, &E_phz, &B_mag, &B_phz, &Z_mag, &Z_phz, &ZPfld, &ARes_mag, &SRes,
                    &E_SP, &E_pcterr, &E_perr, &B_pcterr, &B_perr, &Z_pcterr, &Z_perr, &ARes_pcterr, &ARrgh, &Coher,
                    &Trk_Chn, &PS_ARes, &PS_ZPhz, &CS_ARes, &CS_ZPhz})
        resize_filled(*a, n, MissingValue);
    for (auto* a : {&E_wgt, &B_wgt, &Z_mwgt, &Z_pwgt}) resize_filled(*a, n, 1.0f);
    Trk_Blk.resize(static_cast<std::size_t>(n), 0);
    Trk_Blk2.resize(static_cast<std::size_t>(n), 0);
    Trk_Time.resize(static_cast<std::size_t>(n));
    nFreq = n;
}

void MTDRecord::set_dp_nfreq(int n) {
    n = std::clamp(n, 0, MaxFreq);
    for (auto* a : {&DP_Freq, &DP_ARes, &DP_ZPhz, &DP_ARes_pcterr, &DP_Zperr, &DP_Coher}) resize_filled(*a, n, MissingValue);
    DP_nFreq = n;
}

void MTDRecord::reorder_points(int n, const std::vector<int>& idx) {
    std::vector<float> spare_r4;
    for (auto* a : {&Freq, &Tx_Amp, &E_mag, &E_phz, &E_wgt, &B_mag, &B_phz, &B_wgt, &Z_mag, &Z_phz, &ZPfld, &Z_mwgt,
                    &Z_pwgt, &ARes_mag, &SRes, &E_SP, &E_pcterr, &E_perr, &B_pcterr, &B_perr, &Z_pcterr, &Z_perr,
                    &ARes_pcterr, &ARrgh, &Coher, &Trk_Chn})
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
