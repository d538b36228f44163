/*
 * Exercises the survey statistics, the roughness of curves and the transfer of static shifts to
 * diagonal curves. mtd_data_stats writes ranges and medians per curve into CurveStats, survey-wide
 * ones into DataStats, and the merged frequency list into DataFreq. mtd_data_roughness fills ARrgh
 * point by point, and mtd_sync_sres rewrites SRes of Zxx and Zyy. For a survey without curves
 * these calls return 1.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/phase.h"
#include "support/kit_fixture.h"
#include "survey/mtd_stats.h"
#include "survey_builders.h"

namespace kestrel {
namespace {

using testing::make_curve;
using testing::make_survey;

class StatsTest : public testing::KitTest {};

TEST_F(StatsTest, RangesCoverAllCurves) {
    MTDRecord a = make_curve({.ZCmp = Zxy,
                              .rx = 300.0,
                              .freq = {1.0f, 10.0f, 100.0f},
                              .ares = {50.0f, 80.0f, 20.0f},
                              .phase = {700.0f, 800.0f, 900.0f}});
    // SRes now differs from the 20 given as apparent resistivity, so an AResMin of 5 shows that
    // the ranges read SRes.
    a.SRes[2] = 5.0f;
    // Zero magnitudes count as no reading: EMagMin is 3 and BMagMin 0.5.
    a.E_mag = {3.0f, 0.0f, 7.0f};
    a.B_mag = {0.5f, 2.0f, 0.0f};
    MTDRecord b = make_curve(
        {.ZCmp = Zyx, .rx = 100.0, .freq = {0.5f, 2000.0f}, .ares = {500.0f, 10.0f}, .phase = {600.0f, 1000.0f}});
    Survey sv = make_survey({a, b});
    ASSERT_EQ(mtd_data_stats(sv), 0);
    const DataStatsRecord& ds = sv.DataStats;
    EXPECT_EQ(ds.StnMin, 100.0);
    EXPECT_EQ(ds.StnMax, 300.0);
    EXPECT_EQ(ds.FreqMin, 0.5f);
    EXPECT_EQ(ds.FreqMax, 2000.0f);
    EXPECT_EQ(ds.AResMin, 5.0f);
    EXPECT_EQ(ds.AResMax, 500.0f);
    EXPECT_EQ(ds.ZPhzMin, 600.0f);
    EXPECT_EQ(ds.ZPhzMax, 1000.0f);
    EXPECT_EQ(ds.EMagMin, 3.0f);
    EXPECT_EQ(ds.EMagMax, 7.0f);
    EXPECT_EQ(ds.BMagMin, 0.5f);
    EXPECT_EQ(ds.BMagMax, 2.0f);
    EXPECT_EQ(ds.MedianZPhz[0], 800.0f);  // Zxy
    EXPECT_EQ(ds.MedianZPhz[1], 600.0f);  // Zyx: the lower of two
    EXPECT_EQ(ds.MedianZPhz[2], MissingValue);
    EXPECT_EQ(ds.MedianZPhz[3], MissingValue);
    // The three and two frequencies of the curves merge into one ascending list.
    ASSERT_EQ(sv.nDataFreq, 5);
    const float freq[] = {0.5f, 1.0f, 10.0f, 100.0f, 2000.0f};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(sv.DataFreq[k], freq[k]);

    const auto& cs = sv.hMTD[0].CurveStats;
    EXPECT_EQ(cs[MTDRecord::SBMagMin], 0.5f);
    EXPECT_EQ(cs[MTDRecord::SBMagMax], 2.0f);
    EXPECT_EQ(cs[MTDRecord::SAResMin], 5.0f);
    EXPECT_EQ(cs[MTDRecord::SAResMedian], 50.0f);
    EXPECT_EQ(cs[MTDRecord::SAResMax], 80.0f);
    EXPECT_EQ(cs[MTDRecord::SZPhzMedian], 800.0f);
}

TEST_F(StatsTest, PhasesAboveThreeQuarterTurnAreUnwrappedBeforeFolding) {
    Survey sv = make_survey({make_curve({.ZCmp = Zxy, .freq = {1.0f}, .phase = {2500.0f}})});
    ASSERT_EQ(mtd_data_stats(sv), 0);
    // 2500 less a full turn of 6283.1855 mrad is -3783.19. The median takes this value as it is;
    // ZPfld takes it after zphz_fold, which changes its argument in place.
    float folded = 2500.0f - 6283.1855f;
    EXPECT_FLOAT_EQ(sv.DataStats.MedianZPhz[0], folded);
    zphz_fold(folded);
    EXPECT_EQ(sv.hMTD[0].ZPfld[0], folded);
}

TEST_F(StatsTest, AMissingPhaseCountsAsTheLowestInTheMedian) {
    // Sorted, the phases are missing, 700, 800, 900, and the lower middle one is 700; without the
    // missing entry the median would be 800. The minimum does skip the missing value.
    Survey sv =
        make_survey({make_curve({.freq = {1.0f, 2.0f, 4.0f, 8.0f}, .phase = {900.0f, MissingValue, 700.0f, 800.0f}})});
    sv.hMTD[0].ZPfld[1] = 123.0f;
    ASSERT_EQ(mtd_data_stats(sv), 0);
    EXPECT_FLOAT_EQ(sv.hMTD[0].CurveStats[MTDRecord::SZPhzMedian], 700.0f);
    EXPECT_EQ(sv.hMTD[0].ZPfld[1], 123.0f);  // left as it was
    EXPECT_FLOAT_EQ(sv.hMTD[0].CurveStats[MTDRecord::SZPhzMin], 700.0f);
}

TEST_F(StatsTest, CurveWithoutPointsContributesItsStationOnly) {
    Survey sv = make_survey({make_curve({.rx = 50.0}), make_curve({.rx = 60.0, .freq = {1.0f}})});
    ASSERT_EQ(mtd_data_stats(sv), 0);
    const auto& cs = sv.hMTD[0].CurveStats;
    EXPECT_EQ(cs[MTDRecord::SAResMedian], MissingValue);
    EXPECT_EQ(cs[MTDRecord::SZPhzMedian], MissingValue);
    EXPECT_EQ(cs[MTDRecord::SARrghMedian], MissingValue);
    // With no point to narrow it the range keeps its starting values, so a reader of CurveStats
    // must not take them for data.
    EXPECT_EQ(cs[MTDRecord::SAResMin], HugeValue);
    EXPECT_EQ(cs[MTDRecord::SAResMax], MissingTestR4);
    EXPECT_EQ(sv.DataStats.StnMin, 50.0);
}

TEST_F(StatsTest, DataFrequenciesStopAt256) {
    std::vector<float> f1(200), f2(100);
    for (int k = 0; k < 200; ++k) f1[k] = 1.0f + static_cast<float>(k);
    for (int k = 0; k < 100; ++k) f2[k] = 201.0f + static_cast<float>(k);
    // The block 201 to 300 comes first, yet the 256 lowest of the 300 frequencies are kept: the
    // cut follows the sorted order, not the order of the curves.
    Survey sv = make_survey({make_curve({.freq = f2}), make_curve({.rx = 200.0, .freq = f1})});
    ASSERT_EQ(mtd_data_stats(sv), 0);
    EXPECT_EQ(sv.nDataFreq, MaxFreq);
    EXPECT_EQ(sv.DataFreq[MaxFreq - 1], 256.0f);
}

TEST_F(StatsTest, NoCurvesResetsAndReportsOne) {
    Survey sv;
    // A leftover count shows that the reset takes place even when the status is 1.
    sv.nDataFreq = 9;
    EXPECT_EQ(mtd_data_stats(sv), 1);
    EXPECT_EQ(sv.nDataFreq, 0);
    EXPECT_EQ(sv.DataStats.FreqMin, HugeValue);
    EXPECT_EQ(mtd_data_roughness(sv), 1);
    EXPECT_EQ(mtd_sync_sres(sv), 1);
}

// ---------------------------------------------------------------- roughness

TEST_F(StatsTest, StraightLineRoughnessIsTwiceItsSlope) {
    // ln SRes = 0.5 ln f: rho = sqrt(f).
    const std::vector<float> f = {1.0f, 10.0f, 100.0f};
    Survey sv = make_survey({make_curve({.freq = f, .ares = {1.0f, std::sqrt(10.0f), 10.0f}})});
    ASSERT_EQ(mtd_data_roughness(sv), 0);
    EXPECT_NEAR(sv.hMTD[0].ARrgh[1], 1.0f, 1e-5f);
    // The ends: the one-sided slope doubled, the curvature of the end pair 0.
    EXPECT_NEAR(sv.hMTD[0].ARrgh[0], 1.0f, 1e-5f);
}

TEST_F(StatsTest, RoughnessOfABendIsItsCurvature) {
    // y = (ln f)^2 on x = 0, 1, 2: curvature 2; slopes 1 and 3.
    const float e = std::exp(1.0f);
    // ln rho is 0, 1, 4, so at the middle the slope is 2 and the curvature 2. Curvature less twice
    // the slope is 2 - 4, of size 2, just as the straight line of slope 0.5 gives 0 - 1, of size
    // 1.
    Survey sv = make_survey({make_curve({.freq = {1.0f, e, e * e}, .ares = {1.0f, e, std::exp(4.0f)}})});
    ASSERT_EQ(mtd_data_roughness(sv), 0);
    EXPECT_NEAR(sv.hMTD[0].ARrgh[1], 2.0f, 1e-4f);
}

TEST_F(StatsTest, TipperRoughnessUsesTheMagnitudeItself) {
    const float e = std::exp(1.0f);
    MTDRecord t = make_curve({.ZCmp = Tzx, .freq = {1.0f, e, e * e}});
    // The magnitude rises by 0.1 per unit of ln f without curvature, which gives 2 * 0.1 = 0.2;
    // its logarithm would not be a straight line.
    t.Z_mag = {0.1f, 0.2f, 0.3f};
    Survey sv = make_survey({t});
    ASSERT_EQ(mtd_data_roughness(sv), 0);
    EXPECT_NEAR(sv.hMTD[0].ARrgh[1], 0.2f, 1e-5f);
}

TEST_F(StatsTest, TooFewUsablePointsKeepTheOldRoughness) {
    // The zero resistivity leaves two usable points, too few for a three-point derivative. The old
    // values stay and the status is still 0.
    MTDRecord c = make_curve({.freq = {1.0f, 10.0f, 100.0f}, .ares = {10.0f, 0.0f, 10.0f}});
    c.ARrgh = {7.0f, 7.0f, 7.0f};
    Survey sv = make_survey({c});
    ASSERT_EQ(mtd_data_roughness(sv), 0);
    for (float r : sv.hMTD[0].ARrgh) EXPECT_EQ(r, 7.0f);
}

TEST_F(StatsTest, RoughnessSkipsUnusablePointsAndKeepsTheirValues) {
    MTDRecord c =
        make_curve({.freq = {1.0f, 5.0f, 10.0f, 100.0f}, .ares = {1.0f, MissingValue, std::sqrt(10.0f), 10.0f}});
    // Results keep their own indices: point 2 has points 0 and 3 as neighbours, again on rho =
    // sqrt(f), and slot 1 is not written.
    c.ARrgh[1] = 42.0f;
    Survey sv = make_survey({c});
    ASSERT_EQ(mtd_data_roughness(sv), 0);
    EXPECT_EQ(sv.hMTD[0].ARrgh[1], 42.0f);
    EXPECT_NEAR(sv.hMTD[0].ARrgh[2], 1.0f, 1e-5f);
}

// ---------------------------------------------------------------- static sync

MTDRecord shifted(int ZCmp, double rx, float factor) {
    MTDRecord c = make_curve({.ZCmp = ZCmp, .rx = rx, .freq = {1.0f, 10.0f}, .ares = {100.0f, 200.0f}});
    // The ratio SRes / ARes_mag is the shift that mtd_sync_sres carries over; factor 2 turns 100
    // and 200 into 200 and 400.
    for (int k = 0; k < 2; ++k) c.SRes[k] = c.ARes_mag[k] * factor;
    return c;
}

TEST_F(StatsTest, DiagonalCurvesTakeTheShiftOfTheirPrincipalCurves) {
    Survey sv = make_survey({shifted(Zxy, 100.0, 2.0f), shifted(Zxx, 100.0, 1.0f), shifted(Zyx, 100.0, 0.5f),
                             shifted(Zyy, 100.0, 1.0f), shifted(Zxx, 200.0, 1.0f)});
    // A negative apparent resistivity cannot be shifted, so its SRes becomes missing. The other
    // point takes the factor of Zxy, 100 * 2 = 200, and Zyy takes 0.5 from Zyx, giving 50 and 100.
    sv.hMTD[1].ARes_mag[1] = -1.0f;
    ASSERT_EQ(mtd_sync_sres(sv), 0);
    EXPECT_EQ(sv.hMTD[1].SRes[0], 200.0f);
    EXPECT_EQ(sv.hMTD[1].SRes[1], MissingValue);
    EXPECT_EQ(sv.hMTD[3].SRes[0], 50.0f);
    EXPECT_EQ(sv.hMTD[3].SRes[1], 100.0f);
    EXPECT_EQ(sv.hMTD[4].SRes[0], 100.0f);  // no Zxy at its station
    EXPECT_NE(log_text().find("Synchronizing Zxx<=Zxy and Zyy<=Zyx static-correction offsets."), std::string::npos);
}

TEST_F(StatsTest, TwoCurvesAreSynchronisedToo) {
    Survey sv = make_survey({shifted(Zxy, 100.0, 2.0f), shifted(Zxx, 100.0, 1.0f)});
    ASSERT_EQ(mtd_sync_sres(sv), 0);
    EXPECT_EQ(sv.hMTD[1].SRes[0], 200.0f);
    EXPECT_EQ(sv.hMTD[1].SRes[1], 400.0f);

    // A lone diagonal curve has no partner to follow and keeps its own factor of 3.
    Survey one = make_survey({shifted(Zxx, 100.0, 3.0f)});
    ASSERT_EQ(mtd_sync_sres(one), 0);
    EXPECT_EQ(one.hMTD[0].SRes[0], 300.0f);
}

}  // namespace
}  // namespace kestrel
