// The interpolation of each station's apparent resistivity to its
// static-correction frequency, and the shift of the curves.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/static_correction.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

// Tests load curves, then let Get_AResN_ZPhzN fill StnAResN per station entry and AResN per curve;
// shift_soundings needs both, so it runs last.
class StaticCorrection : public KitTest {
protected:
    // make_loaded_survey sets NCSRx, and room for that many stations is made before StnFreqN is
    // written by index.
    void load(const std::vector<MTDRecord>& curves) {
        sv = testing::make_loaded_survey(curves);
        sv.StaticCorrection.reserve_stations(sv.NCSRx);
        for (int j = 0; j < sv.NCSRx; ++j) sv.StaticCorrection.StnFreqN[j] = 10.0f;
    }
    const std::vector<float> freqs = testing::log_freqs(1.0, 1000.0, 7);
    Survey sv;
};

TEST_F(StaticCorrection, EachStationTakesTheGeometricMeanOfItsInLineCurves) {
    load({testing::make_curve(Zxy, 100.0, freqs), testing::make_curve(Zyx, 100.0, freqs),
          testing::make_curve(Zxx, 100.0, freqs), testing::make_curve(Zxy, 150.0, freqs)});
    // Raised after loading, so at station 100 the two in-line curves stand at rho and 4 rho.
    for (int k = 0; k < 7; ++k) sv.hMTD[1].ARes_mag[k] *= 4.0f;  // Zyx four times Zxy
    ASSERT_EQ(Get_AResN_ZPhzN(sv), 0);
    float rho = 0.0f, phz = 0.0f;
    testing::two_layer(10.0, rho, phz);
    ASSERT_EQ(sv.NCSRx, 2);
    // sqrt(rho x 4 rho) = 2 rho. Had the Zxx curve counted too, the mean would be about 1.59 rho.
    EXPECT_NEAR(sv.StaticCorrection.StnAResN[0], 2.0f * rho, 1e-3f * rho);
    EXPECT_NEAR(sv.StaticCorrection.StnAResN[1], rho, 1e-3f * rho);
    EXPECT_NEAR(sv.hMTD[1].AResN, 4.0f * rho, 4e-3f * rho);
    EXPECT_NEAR(sv.hMTD[2].AResN, rho, 1e-3f * rho) << "the diagonal curves get AResN too";
}

TEST_F(StaticCorrection, BeyondTheMeasuredBandTheEndValueHolds) {
    load({testing::make_curve(Zxy, 100.0, freqs)});
    // Above the 1000 Hz at which the curve ends, so the value at the last point, index 6, is
    // expected.
    sv.StaticCorrection.StnFreqN[0] = 5000.0f;
    ASSERT_EQ(Get_AResN_ZPhzN(sv), 0);
    EXPECT_NEAR(sv.StaticCorrection.StnAResN[0], sv.hMTD[0].ARes_mag[6], 1e-3f);
}

// Two transmitters give a station two receiver entries: both take its value.
TEST_F(StaticCorrection, AStationOfTwoTransmittersIsNoMismatch) {
    // The last argument tells the transmitters apart: station 100 is entered for 1 and for 2,
    // station 150 for 1, which makes three entries.
    load({testing::make_curve(Zxy, 100.0, freqs, 1.0), testing::make_curve(Zxy, 100.0, freqs, 2.0),
          testing::make_curve(Zxy, 150.0, freqs, 1.0)});
    ASSERT_EQ(sv.NCSRx, 3);
    ASSERT_EQ(Get_AResN_ZPhzN(sv), 0);
    EXPECT_GT(sv.StaticCorrection.StnAResN[0], 0.0f);
    EXPECT_EQ(sv.StaticCorrection.StnAResN[0], sv.StaticCorrection.StnAResN[1]);
}

TEST_F(StaticCorrection, FailuresAreReportedAndShiftNothing) {
    struct Case {
        std::vector<MTDRecord> curves;
        const char* message;
    };
    MTDRecord skipped = testing::make_curve(Zxy, 150.0, freqs);
    // Weights this small on all seven points leave station 150 without usable data, although its
    // resistivities are present.
    for (int k = 0; k < 7; ++k) skipped.Z_mwgt[k] = 1.0E-5f;
    // In the first case station 150 has just a diagonal curve, so no in-line curve stands for its
    // receiver entry.
    const Case cases[] = {
        {{testing::make_curve(Zxy, 100.0, freqs), testing::make_curve(Zxx, 150.0, freqs)},
         "Get_AResN_ZPhzN.ERROR: mismatch between # stations & NRxStn"},
        {{testing::make_curve(Zxy, 100.0, freqs), skipped}, "ERROR: No data for station     150.00 Zxy data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        load(c.curves);
        ui().answer(kit::AnswerOK);
        EXPECT_EQ(Get_AResN_ZPhzN(sv), 1);
        ASSERT_FALSE(ui().boxes().empty());
        EXPECT_NE(ui().boxes().back().text.find(c.message), std::string::npos) << ui().boxes().back().text;
    }
}

TEST_F(StaticCorrection, ShiftScalesInLineCurvesAndTheirDiagonals) {
    load({testing::make_curve(Zxx, 100.0, freqs), testing::make_curve(Zxy, 100.0, freqs),
          testing::make_curve(Zvec, 100.0, freqs), testing::make_curve(Tzx, 100.0, freqs)});
    ASSERT_EQ(Get_AResN_ZPhzN(sv), 0);
    // Half the in-line curve's own AResN makes its shift factor 0.5. The interpolation has to run
    // first, as it supplies AResN.
    sv.StaticCorrection.StnSResN[0] = 0.5f * sv.hMTD[1].AResN;
    // Spoiled after the interpolation, so AResN is unaffected; a resistivity that is not positive
    // must come out as MissingValue, not as a scaled negative.
    sv.hMTD[1].ARes_mag[3] = -1.0f;
    const std::vector<float> tipper = sv.hMTD[3].SRes;
    shift_soundings(sv);
    EXPECT_NEAR(sv.hMTD[1].SRes[0], 0.5f * sv.hMTD[1].ARes_mag[0], 1e-4f * sv.hMTD[1].ARes_mag[0]);
    EXPECT_EQ(sv.hMTD[1].SRes[3], MissingValue);
    EXPECT_NEAR(sv.hMTD[0].SRes[0], 0.5f * sv.hMTD[0].ARes_mag[0], 1e-4f * sv.hMTD[0].ARes_mag[0]);
    // The Zvec factor is the station's target over this curve's own AResN.
    EXPECT_NEAR(sv.hMTD[2].SRes[0] / sv.hMTD[2].ARes_mag[0], sv.StaticCorrection.StnSResN[0] / sv.hMTD[2].AResN, 1e-5f);
    EXPECT_EQ(sv.hMTD[3].SRes, tipper);
}

}  // namespace
}  // namespace kestrel
