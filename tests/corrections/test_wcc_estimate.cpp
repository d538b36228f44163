#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/wcc_estimate.h"
#include "corrections/wcc_model.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;

// A Zxy curve whose observed phase lags its spline phase by the coupling of
// wire capacitance C (pF/m) at R = 5000 ohm and L = 100 m, from 1024 to 8192 Hz.
MTDRecord coupled_curve(float C) {
    MTDRecord c = make_curve(Zxy, 100.0, log_freqs(16.0, 8192.0, 10));
    c.Rx_CntRes = 5000.0f;
    c.Rx_SetupLength = 100.0f;
    c.Rx_Length = 50.0f;
    const float T = coupling_time_constant(5000.0f, 100.0f, C);
    c.CS_nFreq = c.nFreq;
    c.CS_ZPhz.assign(c.Freq.size(), 0.0f);
    for (int k = 0; k < c.nFreq; ++k) {
        c.Z_mwgt[k] = 1.0f;
        c.CS_ZPhz[k] = 785.4f;
        c.Z_phz[k] = 785.4f - fvcphz(c.Freq[k], T);
    }
    return c;
}

using WccEstimateTest = testing::KitTest;

TEST_F(WccEstimateTest, AKnownCapacitanceIsRecovered) {
    for (float C : {6.0f, 10.0f, 14.0f}) {
        MTDRecord c = coupled_curve(C);
        const std::vector<float> phase = c.Z_phz;
        WccEstimate e;
        ASSERT_EQ(wcc_lsq_hmtd(c, e), 0);
        // The prior's pull towards 20 pF/m costs a few percent, within the
        // share of the phase error the estimate leaves unexplained.
        EXPECT_LE(100.0f * std::fabs(e.WireCap - C) / C, e.rms) << C;
        EXPECT_NEAR(e.WireCap, C, 0.1f * C) << C;
        EXPECT_LT(e.rms, 20.0f) << C;
        EXPECT_EQ(c.Rx_WireCap, e.WireCap);
        EXPECT_FLOAT_EQ(e.TimeConstant, coupling_time_constant(5000.0f, 100.0f, e.WireCap));
        EXPECT_EQ(c.Z_phz, phase);  // the data stay
        EXPECT_EQ(c.WireCapApplied, 0.0f);
    }
}

TEST_F(WccEstimateTest, CurvesWithoutUsablePointsAreLeftAlone) {
    MTDRecord none = coupled_curve(10.0f);
    std::fill(none.Z_mwgt.begin(), none.Z_mwgt.end(), 0.0f);
    WccEstimate e;
    EXPECT_EQ(wcc_lsq_hmtd(none, e), 1);
    MTDRecord flat = coupled_curve(10.0f);
    flat.Z_phz = flat.CS_ZPhz;  // no phase error: ln 0
    flat.Rx_WireCap = 3.0f;
    EXPECT_EQ(wcc_lsq_hmtd(flat, e), 1);
    EXPECT_EQ(flat.Rx_WireCap, 3.0f);
    MTDRecord no_length = coupled_curve(10.0f);
    no_length.Rx_SetupLength = 0.0f;
    no_length.Rx_Length = 0.0f;
    EXPECT_EQ(wcc_lsq_hmtd(no_length, e), 1);
    EXPECT_TRUE(log_has("no capacitance estimate"));
}

TEST_F(WccEstimateTest, PhaseErrorFits) {
    // An error growing in proportion to f - 1024 is fitted exactly.
    MTDRecord c = coupled_curve(10.0f);
    for (int k = 0; k < c.nFreq; ++k) c.Z_phz[k] = c.CS_ZPhz[k] - 0.01f * (c.Freq[k] - 1024.0f);
    PhaseErrorFit fit;
    ASSERT_EQ(wcc_lsq_zperr_hmtd1(c, fit), 0);
    EXPECT_NEAR(fit.a, 0.01f, 1e-6f);
    EXPECT_NEAR(fit.noise, 0.0f, 1e-3f);
    ASSERT_EQ(wcc_lsq_zperr_hmtd2(c, fit), 0);
    EXPECT_NEAR(fit.a, 0.01f, 1e-5f);
    EXPECT_NEAR(fit.b, 0.0f, 1e-2f);
    ASSERT_EQ(wcc_lsq_zperr_hmtd(c, fit), 0);
    EXPECT_GT(fit.a, 0.0f);
    EXPECT_GT(fit.signal, fit.noise);
    std::fill(c.Z_mwgt.begin(), c.Z_mwgt.end(), 0.0f);
    EXPECT_EQ(wcc_lsq_zperr_hmtd(c, fit), 1);
    EXPECT_EQ(wcc_lsq_zperr_hmtd1(c, fit), 1);
}

TEST_F(WccEstimateTest, TheTables) {
    Survey sv;
    sv.hMTD = {coupled_curve(10.0f), make_curve(Zxx, 100.0, log_freqs(16.0, 8192.0, 10))};
    sv.hMTD[1].CS_nFreq = 10;
    sv.hMTD[1].CS_ZPhz.assign(10, 700.0f);
    sv.NMTD = 2;
    const std::string lsq = (dir() / "lsq.csv").string(), spline = (dir() / "spline.csv").string();
    ASSERT_EQ(wcc_lsq_csv(sv, lsq), 0);
    const std::string a = read_text(lsq);
    EXPECT_EQ(a.rfind("Tx,Station,Rx.Cmp,CntRes,WireLength,WireCapacitance,ZPerrSlope0,Signal,Noise,NSR,VCmag,VCphz\n"
                      "1,100,ZXY,5.000E+3,100,",
                      0),
              0u);
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 2);
    ASSERT_EQ(mtd_spline_csv(sv, spline, 1000.0f, 10000.0f), 0);
    const std::string b = read_text(spline);
    EXPECT_EQ(b.rfind("Tx,Station,Rx.Cmp,Frequency,CntRes,SetupLength,ZPobs,ZPspl,ZPerr,ZPcap\n1,100,ZXY,", 0), 0u);
    // The Zxy curve's points from 1000 Hz: 1024 up to 8192 Hz, four of them; no Zxx row.
    EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 1 + 4);
    EXPECT_TRUE(log_has("Putting phase error data into"));
}

}  // namespace
}  // namespace kestrel
