// Small surveys for the tests of the survey commands: curves of a two-layer
// earth at chosen stations, set up as the load sequence leaves them (station
// table, statistics and splines built).
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "survey/mtd_data.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel::testing {

// Apparent resistivity (ohm-m) and phase (mrad) of 100 ohm-m over 10 ohm-m
// below 300 m.
inline void two_layer(double f, float& rho, float& phz) {
    constexpr double mu0 = 4.0e-7 * std::numbers::pi;
    const double w = 2.0 * std::numbers::pi * f;
    const std::complex<double> iwm(0.0, w * mu0);
    const double r1 = 100.0, r2 = 10.0, h = 300.0;
    const std::complex<double> z2 = std::sqrt(iwm * r2);
    const std::complex<double> z1 = std::sqrt(iwm * r1);
    const std::complex<double> t = std::tanh(std::sqrt(iwm / r1) * h);
    const std::complex<double> z = z1 * (z2 + z1 * t) / (z1 + z2 * t);
    rho = static_cast<float>(std::norm(z) / (w * mu0));
    phz = static_cast<float>(1000.0 * std::arg(z));
}

// n frequencies from f0 to f1, equally spaced in log frequency.
inline std::vector<float> log_freqs(double f0, double f1, int n) {
    std::vector<float> f(n);
    for (int i = 0; i < n; ++i) f[i] = static_cast<float>(f0 * std::pow(f1 / f0, n > 1 ? double(i) / (n - 1) : 0.0));
    return f;
}

// A curve of one Z type at a station (receiver and client numbering equal)
// with the two-layer response, 2 % resistivity and 10 mrad phase errors.
inline MTDRecord make_curve(int zcmp, double stn, const std::vector<float>& freqs, double tx = 1.0) {
    static const char* const cmp[] = {"ZXX",  "ZXY",  "ZYX",  "ZYY",  "ZVEC", "ZDET", "TZX",  "TZY",
                                      "ZXXR", "ZXYR", "ZYXR", "ZYYR", "RXXR", "RXYR", "RYXR", "RYYR"};
    MTDRecord rec;
    rec.ZCmp = zcmp;
    rec.Rx_Cmp = cmp[zcmp - 1];
    rec.Rx_Stn = stn;
    rec.Rx_TrkStn = stn;
    rec.Tx_TrkStn = tx;
    rec.set_nfreq(static_cast<int>(freqs.size()));
    for (int k = 0; k < rec.nFreq; ++k) {
        rec.Freq[k] = freqs[k];
        two_layer(freqs[k], rec.SRes[k], rec.Z_phz[k]);
        rec.ARes_mag[k] = rec.SRes[k];
        rec.ZPfld[k] = rec.Z_phz[k];
        rec.ARes_pcterr[k] = 2.0f;
        rec.Z_perr[k] = 10.0f;
        rec.Coher[k] = 0.9f;
        rec.ARrgh[k] = 0.5f;
    }
    return rec;
}

// A survey holding the curves, with the tables of a loaded line.
inline Survey make_loaded_survey(const std::vector<MTDRecord>& curves) {
    Survey sv;
    const int n = static_cast<int>(curves.size());
    sv.hMTD.assign(curves.begin(), curves.end());
    sv.hCSRx.resize(n);
    sv.dRxStn.resize(n);
    sv.StaticCorrection.reserve_stations(n);
    sv.NMTD = n;
    if (n > 0) {
        mtd_txrx_list_reset(sv);
        mtd_data_stats(sv);
        mtd_spline(sv);
    }
    return sv;
}

// The curves of two surveys agree in everything the commands change.
inline void expect_same_curves(const Survey& a, const Survey& b) {
    ASSERT_EQ(a.NMTD, b.NMTD);
    for (int i = 0; i < a.NMTD; ++i) {
        const MTDRecord& x = a.hMTD[i];
        const MTDRecord& y = b.hMTD[i];
        SCOPED_TRACE("curve " + std::to_string(i));
        EXPECT_EQ(x.Rx_Stn, y.Rx_Stn);
        EXPECT_EQ(x.Rx_TrkStn, y.Rx_TrkStn);
        EXPECT_EQ(x.ZCmp, y.ZCmp);
        ASSERT_EQ(x.nFreq, y.nFreq);
        for (int k = 0; k < x.nFreq; ++k) {
            EXPECT_EQ(x.Freq[k], y.Freq[k]);
            EXPECT_EQ(x.SRes[k], y.SRes[k]);
            EXPECT_EQ(x.Z_phz[k], y.Z_phz[k]);
            EXPECT_EQ(x.Z_mwgt[k], y.Z_mwgt[k]);
            EXPECT_EQ(x.Z_pwgt[k], y.Z_pwgt[k]);
        }
        EXPECT_EQ(x.PS_nFreq, y.PS_nFreq);
        EXPECT_EQ(x.CS_nFreq, y.CS_nFreq);
        EXPECT_EQ(x.DP_nFreq, y.DP_nFreq);
        EXPECT_EQ(x.DP_ARes, y.DP_ARes);
    }
}

}  // namespace kestrel::testing
