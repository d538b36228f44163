/*
 * Turns impedance phase into apparent resistivity and checks the result, for a whole survey and
 * for a single curve, and checks the list of distinct frequencies gathered from a survey's curves.
 * The tests build their surveys in memory, call the function, and read the outcome from the PS_
 * fields of the same records, from DPlusSettings.PSDone and from the captured log. Because the
 * records are changed in place, a test that needs earlier values copies or presets them before the
 * call.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/scripted.h"
#include "support/kit_fixture.h"
#include "survey/mtd_zps.h"
#include "test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

class ZpsTest : public testing::KitTest {};

TEST_F(ZpsTest, EveryCurveOfThreePointsGetsAResistivityFromThePhase) {
    const auto f = log_freqs(1.0, 8192.0, 27);
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, f), make_curve(Zyy, 100, f),
                                    make_curve(Zxy, 101, {10.0f, 20.0f}), make_curve(Tzx, 100, f)});
    EXPECT_EQ(zps_to_zmag(sv), 0);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 1);
    // Index 2 has to be the two-point Zxy curve, or the loop below would not meet the short case.
    EXPECT_EQ(sv.hMTD[2].ZCmp, Zxy);
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        // Three points are the least that is integrated: the 27-point curves, the tipper among
        // them, report 27 and the curve of 10 and 20 Hz reports 0.
        EXPECT_EQ(rec.PS_nFreq, rec.nFreq >= 3 ? rec.nFreq : 0) << i;
    }
    // The phase of a layered earth integrates back to its resistivity.
    const MTDRecord& xy = sv.hMTD[0];
    for (int k = 0; k < xy.nFreq; ++k) {
        // The resistivity is compared as a ratio, which allows 10 % at each frequency whatever its
        // size, while the phase is compared by difference.
        EXPECT_NEAR(xy.PS_ARes[k] / xy.SRes[k], 1.0, 0.1) << xy.Freq[k];
        EXPECT_NEAR(xy.PS_ZPhz[k], xy.Z_phz[k], 40.0) << xy.Freq[k];
    }
    const std::string log = log_text();
    EXPECT_NE(log.find("Integrated phase slope to apparent resistivity."), std::string::npos);
    EXPECT_NE(log.find("|Z| data integrated from phase slope."), std::string::npos);
}

TEST_F(ZpsTest, RunningTwiceGivesTheSameBlocks) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, log_freqs(1.0, 8192.0, 27))});
    zps_to_zmag(sv);
    // A copy is needed because the second run writes into the same column. Exact equality then
    // shows that the first run's output does not feed into the second.
    const std::vector<float> first = sv.hMTD[0].PS_ARes;
    zps_to_zmag(sv);
    EXPECT_EQ(sv.hMTD[0].PS_ARes, first);
}

TEST_F(ZpsTest, SkippedPointsStillGetAValue) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, log_freqs(1.0, 8192.0, 27))});
    MTDRecord& rec = sv.hMTD[0];
    rec.Z_mwgt[5] = 0.0f;
    rec.SRes[5] = 1.0e5f;  // a wild value that is left out of the fit
    rec.Z_pwgt[9] = 0.0f;
    rec.Z_phz[9] = 3000.0f;  // replaced by the spline phase
    zps_to_zmag(sv);
    // The limits are wide on purpose of the check: a value that followed the wild 1.0e5 would
    // exceed 1000, and one never computed would not be positive.
    EXPECT_GT(rec.PS_ARes[5], 0.0f);
    EXPECT_LT(rec.PS_ARes[5], 1000.0f);
    EXPECT_LT(rec.PS_ZPhz[9], 1500.0f);
}

TEST_F(ZpsTest, NoCurves) {
    Survey sv;
    // Set to 1 first, so that the 0 afterwards can only come from the call.
    sv.DPlusSettings.PSDone = 1;
    EXPECT_EQ(zps_to_zmag(sv), 1);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 0);
}

TEST_F(ZpsTest, OneCurve) {
    Survey sv =
        make_loaded_survey({make_curve(Zxy, 100, log_freqs(1.0, 8192.0, 27)), make_curve(Zyx, 100, {1.0f, 2.0f})});
    // With two curves the valid indices are 0 and 1, so -1 and 2 lie just outside on either side.
    EXPECT_EQ(zps_to_zmag_imtd(sv, -1), 1);
    EXPECT_EQ(zps_to_zmag_imtd(sv, 2), 1);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 0);

    MTDRecord& two = sv.hMTD[1];
    ASSERT_EQ(two.nFreq, 2);
    two.PS_nFreq = 2;
    two.PS_ARes[0] = 7.0f;
    // A curve that is too short also returns 0, so the status alone does not tell whether anything
    // was updated; PSDone stays 0 here.
    EXPECT_EQ(zps_to_zmag_imtd(sv, 1), 0);
    EXPECT_EQ(two.PS_nFreq, 2);  // too short: left as it was
    EXPECT_EQ(two.PS_ARes[0], 7.0f);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 0);

    EXPECT_EQ(zps_to_zmag_imtd(sv, 0), 0);
    EXPECT_EQ(sv.hMTD[0].PS_nFreq, 27);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 1);
    EXPECT_NE(log_text().find("Updating stn 100.000 ZXY |Z| from phase(Z)"), std::string::npos);
    EXPECT_NE(log_text().find("|Z| from phase(Z) update is complete."), std::string::npos);
}

// ---------------------------------------------------------------- data frequencies

TEST_F(ZpsTest, FrequencyListMergesCloseFrequenciesAndSorts) {
    Survey sv =
        make_loaded_survey({make_curve(Zxy, 100, {8.0f, 1000.0f, 4.0f}), make_curve(Zyx, 101, {1000.004f, 2.0f}),
                            make_curve(Tzx, 102, {3.0f}), make_curve(Zxx, 103, {1000.01f, 1.0e-7f})});
    std::array<float, 16> list{};
    int count = 0;
    EXPECT_EQ(MTD_FrqList(sv, list, count), 0);
    // 1000.004 lies within 100 float spacings of 1000, 1000.01 does not; the
    // tipper's frequency and one below 1E-6 Hz are not taken.
    ASSERT_EQ(count, 5);
    // Floats near 1000 are about 0.000061 apart, so 100 spacings are about 0.0061: 1000.004 merges
    // into the 1000 met first, and 1000.01 stays separate.
    const float expected[] = {2.0f, 4.0f, 8.0f, 1000.0f, 1000.01f};
    for (int i = 0; i < count; ++i) EXPECT_EQ(list[i], expected[i]);
}

TEST_F(ZpsTest, FrequencyListOfTippersIsTheFirstCurve) {
    // With no impedance curve present the list falls back on curve 0 alone, sorted, so the 32 Hz
    // of the second tipper must not appear.
    Survey sv = make_loaded_survey({make_curve(Tzx, 100, {16.0f, 8.0f}), make_curve(Tzy, 100, {32.0f})});
    std::array<float, 8> list{};
    int count = 0;
    EXPECT_EQ(MTD_FrqList(sv, list, count), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0], 8.0f);
    EXPECT_EQ(list[1], 16.0f);
}

TEST_F(ZpsTest, FullFrequencyListWarnsAndKeepsWhatItHas) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, {1.0f, 2.0f}), make_curve(Zyx, 100, {4.0f, 8.0f, 16.0f})});
    std::array<float, 3> list{};
    int count = 0;
    // The answer is queued before the call because the warning opens a box during it.
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(MTD_FrqList(sv, list, count), 0);
    EXPECT_EQ(count, 3);
    // The list fills in the order 1, 2, 4, and then 8 and 16 find no room.
    EXPECT_EQ(list[2], 4.0f);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(err_text().find("More than 3 distinct frequencies found in data."), std::string::npos);

    Survey none;
    // The count still holds 3 from the call above, so the 0 shows that a survey without curves
    // resets it.
    EXPECT_EQ(MTD_FrqList(none, list, count), 1);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace kestrel
