// Small surveys built in code for the survey tests.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel::testing {

struct CurveSpec {
    int ZCmp = Zxy;
    double tx = 1.0;    // Tx_TrkStn
    double rx = 100.0;  // Rx_TrkStn and Rx_Stn
    std::vector<float> freq = {};
    std::vector<float> ares = {};   // ARes_mag and SRes
    std::vector<float> phase = {};  // Z_phz, mrad
};

// A curve with the given points (ares and phase default to 100 ohm-m and 785 mrad).
inline MTDRecord make_curve(const CurveSpec& s) {
    MTDRecord c;
    c.ZCmp = s.ZCmp;
    c.Tx_TrkStn = s.tx;
    c.Rx_TrkStn = s.rx;
    c.Rx_Stn = s.rx;
    c.KeyLevel[MTDRecord::LRxTrkStn] = 2;
    c.KeyLevel[MTDRecord::LRxStn] = 2;
    c.set_nfreq(static_cast<int>(s.freq.size()));
    const int n = c.nFreq;
    for (int k = 0; k < n; ++k) {
        c.Freq[k] = s.freq[k];
        c.ARes_mag[k] = k < static_cast<int>(s.ares.size()) ? s.ares[k] : 100.0f;
        c.SRes[k] = c.ARes_mag[k];
        c.Z_phz[k] = k < static_cast<int>(s.phase.size()) ? s.phase[k] : 785.0f;
        c.ZPfld[k] = c.Z_phz[k];
    }
    return c;
}

// A survey of the given curves, with the transmitter and station tables
// built from them.
Survey make_survey(const std::vector<MTDRecord>& curves);

}  // namespace kestrel::testing
