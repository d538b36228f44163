// Small surveys for the review tests: curves of one line, given by their
// transmitter, Z type, station, frequencies and values.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel::testing {

struct SectionCurve {
    int ZCmp = Zxy;
    double tx = 1.0;
    double stn = 100.0;  // Rx_Stn
    std::vector<float> freq = {1.0f, 4.0f, 16.0f};
    std::vector<float> rho = {};    // SRes and ARes_mag; 100 ohm-m when not given
    std::vector<float> phase = {};  // Z_phz and ZPfld; 785 mrad when not given
};

inline MTDRecord section_curve(const SectionCurve& s) {
    MTDRecord c;
    c.ZCmp = s.ZCmp;
    c.Tx_TrkStn = s.tx;
    c.Rx_TrkStn = s.stn;
    c.Rx_Stn = s.stn;
    c.set_nfreq(static_cast<int>(s.freq.size()));
    for (int k = 0; k < c.nFreq; ++k) {
        const auto i = static_cast<std::size_t>(k);
        c.Freq[i] = s.freq[i];
        c.SRes[i] = c.ARes_mag[i] = i < s.rho.size() ? s.rho[i] : 100.0f;
        c.Z_phz[i] = c.ZPfld[i] = i < s.phase.size() ? s.phase[i] : 785.0f;
        c.Z_mag[i] = 0.5f;
        c.B_phz[i] = 100.0f;
    }
    return c;
}

// The curves in the order given (the order the sort leaves them in), with
// station increment `inc`.
inline Survey section_survey(const std::vector<SectionCurve>& curves, double inc = 50.0) {
    Survey sv;
    sv.hMTD.resize(curves.size());
    sv.hCSRx.resize(curves.size());
    sv.dRxStn.resize(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) sv.hMTD[i] = section_curve(curves[i]);
    sv.NMTD = static_cast<int>(curves.size());
    sv.CSLine.Stn_Inc = inc;
    return sv;
}

}  // namespace kestrel::testing
