/*
 * Exercises the sorting, merging and threaded processing of a curve table. Each test builds curves
 * or a survey in memory and hands them to functions that change them in place. mtd_average joins
 * curves that share Z type, transmitter and receiver station, then joins points of nearly equal
 * frequency, and leaves the receiver table and the statistics filled in. Merging discards the
 * spline results, which is why the last test runs mtd_spline after mtd_average; it does so with
 * thread arguments 1 and 8 and demands identical results.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/sort_util.h"
#include "support/kit_fixture.h"
#include "survey/mtd_sort.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey_builders.h"

namespace kestrel {
namespace {

using testing::CurveSpec;
using testing::make_curve;
using testing::make_survey;

class SortTest : public testing::KitTest {};

// Within 100 single-precision spacings of the expected value.
void expect_ulps(float actual, float expected, const char* what = "") {
    // The tolerance scales with the expected value: near 225 one spacing is about 0.000015, so
    // 0.0015 is allowed. A NaN fails too, since no comparison with it is true.
    EXPECT_LE(std::abs(actual - expected), 100.0f * float_spacing(expected))
        << what << ": " << actual << " against " << expected;
}

TEST_F(SortTest, CurvesComeInZTypeOrder) {
    const int scrambled[] = {Ryyr, Zxx, Tzy, Zyy, Zdet, Zxyr, Zxy, Rxxr, Tzx, Zyx, Zvec, Zyyr, Zxxr, Ryxr, Zyxr, Rxyr};
    std::vector<MTDRecord> curves;
    // The curves differ in nothing but ZCmp, and each type occurs once, so the type alone decides
    // the order.
    for (int z : scrambled) curves.push_back(make_curve({.ZCmp = z, .freq = {1.0f}}));
    Survey sv = make_survey(curves);
    ASSERT_EQ(mtd_sort_hmtd(sv), 0);
    const int expected[] = {Zxy, Zyx, Zvec, Zdet, Zxx, Zyy, Tzx, Tzy, Zxxr, Zxyr, Zyxr, Zyyr, Rxxr, Rxyr, Ryxr, Ryyr};
    for (int j = 0; j < 16; ++j) EXPECT_EQ(sv.hMTD[j].ZCmp, expected[j]) << j;
    EXPECT_NE(log_text().find("Sorting data from low to high by (ZCmp,TxStn,RxStn,Freq)."), std::string::npos);
}

TEST_F(SortTest, ThenByTransmitterStationReceiverStationAndTableOrder) {
    std::vector<MTDRecord> curves = {
        make_curve({.ZCmp = Zxx, .tx = 1.0, .rx = 100.0}), make_curve({.ZCmp = Zxy, .tx = 2.0, .rx = 100.0}),
        make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 300.0}), make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 200.0}),
        make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 200.0}), make_curve({.ZCmp = Tzx, .tx = 1.0, .rx = 100.0}),
    };
    for (int j = 0; j < 6; ++j) curves[j].iView = j;  // marks the input position
    Survey sv = make_survey(curves);
    ASSERT_EQ(mtd_sort_hmtd(sv), 0);
    // Inputs 3 and 4 tie on all keys and must keep their input order. Input 2 follows with
    // receiver 300, and input 1 comes after it despite its receiver 100, because transmitter 2
    // outranks the receiver station. Zxx and Tzx close the list by type.
    const int order[] = {3, 4, 2, 1, 0, 5};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(sv.hMTD[j].iView, order[j]) << j;
}

TEST_F(SortTest, FrequencySortMovesEveryPointArray) {
    MTDRecord c = make_curve({.freq = {100.0f, 1.0f, 10.0f}, .ares = {3.0f, 1.0f, 2.0f}});
    for (int k = 0; k < 3; ++k) {
        c.Coher[k] = 0.1f * static_cast<float>(k);
        c.E_SP[k] = static_cast<float>(k);
        c.ARrgh[k] = 10.0f + static_cast<float>(k);
        c.Trk_Time[k] = "t" + std::to_string(k);
        c.Trk_Blk[k] = k;
        c.CS_ARes[k] = static_cast<float>(k);
    }
    mtd_sort_freq(c);
    const float freq[] = {1.0f, 10.0f, 100.0f};
    // from[k] is the input index of the point now at k: 1 Hz stood at 1, 10 Hz at 2 and 100 Hz at
    // 0. An array left out of the sort would pair its values with the wrong frequencies.
    const int from[] = {1, 2, 0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c.Freq[k], freq[k]);
        EXPECT_EQ(c.ARes_mag[k], static_cast<float>(k + 1));
        EXPECT_EQ(c.Coher[k], 0.1f * static_cast<float>(from[k]));
        EXPECT_EQ(c.E_SP[k], static_cast<float>(from[k]));
        EXPECT_EQ(c.ARrgh[k], 10.0f + static_cast<float>(from[k]));
        EXPECT_EQ(c.Trk_Time[k], "t" + std::to_string(from[k]));
        EXPECT_EQ(c.Trk_Blk[k], from[k]);
        EXPECT_EQ(c.CS_ARes[k], static_cast<float>(k));  // derived blocks stay
    }
}

MTDRecord measurement(float ares, float phase, float err) {
    MTDRecord c =
        make_curve({.ZCmp = Zxy, .rx = 100.0, .freq = {10.0f, 100.0f}, .ares = {ares, ares}, .phase = {phase, phase}});
    // One error figure serves all three error arrays, and E_mag repeats the resistivity, so a test
    // can work out each merged value from the three arguments.
    for (int k = 0; k < 2; ++k) {
        c.E_pcterr[k] = err;
        c.Z_perr[k] = err;
        c.ARes_pcterr[k] = err;
        c.E_mag[k] = ares;
    }
    return c;
}

TEST_F(SortTest, RepeatedCurvesMergeIntoWeightedMeans) {
    Survey sv = make_survey({measurement(100.0f, 700.0f, 4.0f), measurement(400.0f, 900.0f, 6.0f)});
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.NMTD, 1);
    const MTDRecord& c = sv.hMTD[0];
    ASSERT_EQ(c.nFreq, 2);
    // Resistivity is averaged through its square root: (10 + 20) / 2 = 15, and 15 squared is 225,
    // not the plain mean 250. Phase and E_mag are averaged directly, giving 800 and 250. The
    // errors give their mean, 5, divided by the square root of the two measurements, about 3.54.
    for (int k = 0; k < 2; ++k) {
        expect_ulps(c.ARes_mag[k], 225.0f, "ARes.mag");
        expect_ulps(c.SRes[k], 225.0f, "SRes");
        expect_ulps(c.Z_phz[k], 800.0f, "Z.phz");
        expect_ulps(c.E_mag[k], 250.0f, "E.mag");
        expect_ulps(c.E_pcterr[k], 5.0f / std::sqrt(2.0f), "E.%err");
        expect_ulps(c.Z_perr[k], 5.0f / std::sqrt(2.0f), "Z.perr");
        // Two weights of 1 merge into 1, so the merged weight is not a sum.
        EXPECT_EQ(c.Z_mwgt[k], 1.0f);
    }
    EXPECT_EQ(c.ZPfld[0], 800.0f);
    EXPECT_EQ(sv.NCSRx, 1);
    EXPECT_EQ(c.iCSRx, 0);
    EXPECT_NE(log_text().find("Averaging duplicate values."), std::string::npos);
}

TEST_F(SortTest, ASkippedPointCountsWithAMillionthWeight) {
    MTDRecord skipped = make_curve({.freq = {10.0f}, .ares = {400.0f}});
    skipped.Z_mwgt[0] = 0.0f;
    skipped.Z_pwgt[0] = 0.0f;
    // The second curve sits at another station and merges with nothing. It is there because a
    // table with a single curve is not merged at all, and the zero weight would then not be
    // replaced.
    Survey alone = make_survey({skipped, make_curve({.rx = 200.0, .freq = {10.0f}})});
    ASSERT_EQ(mtd_average(alone), 0);
    ASSERT_EQ(alone.NMTD, 2);
    expect_ulps(alone.hMTD[0].ARes_mag[0], 400.0f);
    // The tiny weight stands in for zero, so the weighted mean of a lone skipped point has a
    // nonzero divisor and gives back its 400.
    EXPECT_EQ(alone.hMTD[0].Z_mwgt[0], 1.0E-6f);

    Survey both = make_survey({skipped, make_curve({.freq = {10.0f}, .ares = {100.0f}})});
    ASSERT_EQ(mtd_average(both), 0);
    ASSERT_EQ(both.NMTD, 1);
    // The roots 10 and 20 enter with weights 1 and 0.000001, giving about 10.00001, or roughly
    // 100.0002 once squared.
    const float root = (10.0f + 20.0f * 1.0E-6f) / (1.0f + 1.0E-6f);
    expect_ulps(both.hMTD[0].ARes_mag[0], root * root);
    // The tolerance above is about 0.00076, wider than the 0.0002 contributed by the skipped
    // point. Only this strict comparison shows that the point was counted.
    EXPECT_GT(both.hMTD[0].ARes_mag[0], 100.0f);
    // The result is the larger of the two weights; their sum would be a little above 1.
    EXPECT_EQ(both.hMTD[0].Z_mwgt[0], 1.0f);
    EXPECT_EQ(both.hMTD[0].Z_pwgt[0], 1.0f);
}

TEST_F(SortTest, FrequenciesMergeWithinAHundredSpacings) {
    // Near 1000 one spacing is about 0.00006, so points merge within roughly 0.006. A gap of 0.1
    // keeps them apart, while the 0.004 used below lets them merge.
    Survey apart = make_survey({make_curve({.freq = {1000.0f, 1000.1f}}), make_curve({.rx = 200.0, .freq = {1.0f}})});
    ASSERT_EQ(mtd_average(apart), 0);
    EXPECT_EQ(apart.hMTD[0].nFreq, 2);

    Survey close = make_survey({make_curve({.freq = {1000.004f, 1000.0f}, .ares = {100.0f, 400.0f}}),
                                make_curve({.rx = 200.0, .freq = {1.0f}})});
    ASSERT_EQ(mtd_average(close), 0);
    ASSERT_EQ(close.hMTD[0].nFreq, 1);
    // The points are sorted before they merge, so the group takes its lowest frequency, although
    // 1000.004 came first in the input. The resistivities 100 and 400 again give 225.
    EXPECT_EQ(close.hMTD[0].Freq[0], 1000.0f);
    expect_ulps(close.hMTD[0].ARes_mag[0], 225.0f);
}

TEST_F(SortTest, AMergedErrorWithoutAnyInputErrorStaysMissing) {
    MTDRecord a = measurement(100.0f, 700.0f, 4.0f);
    // Only the second point of a lacks this error, while b has 4 there. The merged figure becomes
    // (4 + 999) / 2 / 1.414, about 354.6, so one absent error makes the result very large rather
    // than missing.
    a.E_pcterr[1] = MissingValue;
    a.B_perr = {MissingValue, MissingValue};
    MTDRecord b = measurement(100.0f, 700.0f, 4.0f);
    b.B_perr = {MissingValue, MissingValue};
    Survey sv = make_survey({a, b});
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.NMTD, 1);
    const MTDRecord& c = sv.hMTD[0];
    EXPECT_EQ(c.B_perr[0], MissingValue);
    EXPECT_EQ(c.B_perr[1], MissingValue);
    // One present, one absent: the absent one still weighs in as 999.
    expect_ulps(c.E_pcterr[1], (4.0f + 999.0f) / 2.0f / std::sqrt(2.0f));

    // The companion at station 300 gets the table past the single-curve case, so a goes through
    // the merge alone. Its absent errors must come out as MissingValue, not as 999.
    Survey single = make_survey({a, make_curve({.rx = 300.0, .freq = {1.0f}})});
    ASSERT_EQ(mtd_average(single), 0);
    EXPECT_EQ(single.hMTD[0].E_pcterr[1], MissingValue);
    EXPECT_EQ(single.hMTD[0].E_perr[0], MissingValue);
}

TEST_F(SortTest, DifferentStationsTransmittersAndZTypesStaySeparate) {
    Survey sv = make_survey({
        make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 200.0, .freq = {1.0f}}),
        make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 100.0, .freq = {1.0f}}),
        make_curve({.ZCmp = Zyx, .tx = 1.0, .rx = 100.0, .freq = {1.0f}}),
        make_curve({.ZCmp = Zxy, .tx = 2.0, .rx = 100.0, .freq = {1.0f}}),
        make_curve({.ZCmp = Zxy, .tx = 1.0, .rx = 100.0, .freq = {2.0f}}),
    });
    // The second and fifth curves agree in type, transmitter and receiver, so they become one
    // curve with the points 1 and 2 Hz. The other three each differ in one key, which leaves four.
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.NMTD, 4);
    EXPECT_EQ(sv.hMTD[0].Rx_Stn, 100.0);
    EXPECT_EQ(sv.hMTD[0].nFreq, 2);
    EXPECT_EQ(sv.hMTD[1].Rx_Stn, 200.0);
    EXPECT_EQ(sv.hMTD[2].Tx_TrkStn, 2.0);
    EXPECT_EQ(sv.hMTD[3].ZCmp, Zyx);
    // Receiver entries are told apart by transmitter and receiver station, not by Z type: (1,
    // 100), (1, 200) and (2, 100). The Zyx curve shares the first of them.
    EXPECT_EQ(sv.NCSRx, 3);
    for (int j = 0; j < sv.NMTD; ++j) {
        // iCSRx is an index into hCSRx, so it has to be assigned after sorting and merging have
        // settled the curves. Both the station and the transmitter link must agree with the curve.
        const CSRxRecord& rx = sv.hCSRx[sv.hMTD[j].iCSRx];
        EXPECT_EQ(rx.Rx_Stn, sv.hMTD[j].Rx_Stn);
        EXPECT_EQ(rx.iCSTx, sv.hMTD[j].iCSTx);
    }
}

TEST_F(SortTest, MergingKeepsTheLowest256Frequencies) {
    std::vector<float> f1, f2;
    for (int k = 0; k < 200; ++k) {
        // One curve takes the odd numbers from 1 to 399 and the other the even ones from 2 to 400,
        // so no points coincide and 400 compete for the places.
        f1.push_back(1.0f + static_cast<float>(2 * k));
        f2.push_back(2.0f + static_cast<float>(2 * k));
    }
    Survey sv = make_survey({make_curve({.freq = f1}), make_curve({.freq = f2})});
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.hMTD[0].nFreq, MaxFreq);
    // The survivors run 1, 2, 3 up to MaxFreq, drawn from both curves in turn. Cutting before the
    // joint sort would keep all 200 points of the first curve and lose low ones of the second.
    for (int k = 0; k < MaxFreq; ++k) EXPECT_EQ(sv.hMTD[0].Freq[k], 1.0f + static_cast<float>(k));
}

TEST_F(SortTest, OneCurveIsNeitherSortedNorMergedButCounted) {
    Survey sv = make_survey({make_curve({.freq = {10.0f, 1.0f, 10.0f}})});
    ASSERT_EQ(mtd_average(sv), 0);
    EXPECT_EQ(sv.hMTD[0].nFreq, 3);
    EXPECT_EQ(sv.hMTD[0].Freq[0], 10.0f);
    EXPECT_EQ(sv.DataStats.FreqMin, 10.0f);
    // Distinct frequencies are counted, 10 and 1, so the repeated 10 adds nothing here although
    // the curve keeps all three points.
    EXPECT_EQ(sv.nDataFreq, 2);
    EXPECT_EQ(log_text().find("Averaging"), std::string::npos);

    // An empty table is reported with 1 by both functions.
    Survey empty;
    EXPECT_EQ(mtd_average(empty), 1);
    EXPECT_EQ(mtd_sort_hmtd(empty), 1);
}

// The block numbers and channel of a point go with its frequency when the
// points are put in frequency order, and a merged point takes those of its
// group's first point, as its time stamp.
TEST_F(SortTest, BlocksAndChannelsStayWithTheirPoints) {
    MTDRecord a = make_curve({.freq = {8.0f, 4.0f, 2.0f}});
    MTDRecord b = make_curve({.freq = {4.0f, 1.0f}});
    for (MTDRecord* c : {&a, &b})
        for (int k = 0; k < c->nFreq; ++k) {
            // The tag names both the curve and the frequency: the 4 Hz point is 4 in a and 104 in
            // b.
            const int tag = static_cast<int>(c->Freq[k]) + (c == &b ? 100 : 0);
            c->Trk_Blk[k] = tag;
            c->Trk_Blk2[k] = tag + 1;
            c->Trk_Chn[k] = static_cast<float>(tag) + 0.5f;
            c->Trk_Time[k] = "t" + std::to_string(tag);
        }
    Survey sv = make_survey({a, b});
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.NMTD, 1);
    const MTDRecord& c = sv.hMTD[0];
    ASSERT_EQ(c.nFreq, 4);
    // 1 Hz is only b's; 4 Hz is in both and takes one of the two whole.
    const std::vector<std::vector<int>> allowed = {{101}, {2}, {4, 104}, {8}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(c.Freq[k]);
        // The block number tells which input point was taken, and the other three fields must
        // match it. A merged point put together from two inputs would fail here.
        const int tag = c.Trk_Blk[k];
        EXPECT_NE(std::find(allowed[k].begin(), allowed[k].end(), tag), allowed[k].end()) << tag;
        EXPECT_EQ(c.Trk_Blk2[k], tag + 1);
        EXPECT_EQ(c.Trk_Chn[k], static_cast<float>(tag) + 0.5f);
        EXPECT_EQ(c.Trk_Time[k], "t" + std::to_string(tag));
    }
}

TEST_F(SortTest, MergingDropsTheDerivedCurvesAndKeepsTheHeader) {
    MTDRecord a = make_curve({.freq = {1.0f, 2.0f}});
    // The PS and CS counts describe results computed from the old points, so they must drop to 0
    // when the points change. The DP block keeps its own count of 3.
    a.PS_nFreq = 2;
    a.CS_nFreq = 2;
    a.set_dp_nfreq(3);
    a.Stn_Name = "S1";
    Survey sv = make_survey({a, make_curve({.freq = {3.0f}})});
    ASSERT_EQ(mtd_average(sv), 0);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(sv.hMTD[0].nFreq, 3);
    EXPECT_EQ(sv.hMTD[0].PS_nFreq, 0);
    EXPECT_EQ(sv.hMTD[0].CS_nFreq, 0);
    EXPECT_EQ(sv.hMTD[0].DP_nFreq, 3);
    EXPECT_EQ(sv.hMTD[0].Stn_Name, "S1");
}

// ---------------------------------------------------------------- threads

// 120 stations of Zxy, Zyx and Zyy curves in table order, every third
// station measured twice at shifted frequencies, the points of some curves
// out of frequency order, values and weights varying from curve to curve.
Survey survey_with_repeats() {
    std::vector<MTDRecord> curves;
    for (int stn = 0; stn < 120; ++stn) {
        for (const int zcmp : {Zxy, Zyx, Zyy}) {
            // Stations 0, 3, 6 and so on get a second pass. That makes 360 + 120 = 480 curves,
            // which merge back to 360.
            for (int pass = 0; pass < (stn % 3 == 0 ? 2 : 1); ++pass) {
                const int i = static_cast<int>(curves.size());
                std::vector<float> f, ares, phase;
                for (int k = 0; k < 24; ++k) {
                    // Every fourth curve runs from high to low frequency, so the sort within a
                    // curve has work to do.
                    const int kk = i % 4 == 0 ? 23 - k : k;
                    // The second pass is shifted by a quarter octave, between the half-octave
                    // steps of the first: 1, 1.41, 2 against 1.19, 1.68, 2.38. No frequency is
                    // shared, so both sets of points survive.
                    f.push_back(std::pow(2.0f, 0.5f * kk + 0.25f * pass));
                    ares.push_back(100.0f * (1.0f + 0.3f * std::sin(0.3f * kk + i)));
                    phase.push_back(785.0f + 90.0f * std::cos(0.2f * kk + 0.7f * i));
                }
                MTDRecord c = make_curve({.ZCmp = zcmp, .rx = 100.0 + stn, .freq = f, .ares = ares, .phase = phase});
                for (int k = 0; k < c.nFreq; ++k) {
                    // About one point in eleven has weight 0 and so takes the path of the skipped
                    // points; the others cycle through 1.0, 1.1 and 1.2.
                    c.Z_mwgt[k] = c.Z_pwgt[k] = (i + k) % 11 == 0 ? 0.0f : 1.0f + 0.1f * (k % 3);
                    c.E_mag[k] = 1.0f + 0.01f * (i + k);
                    c.E_pcterr[k] = c.Z_perr[k] = 2.0f + 0.1f * (k % 5);
                    c.Trk_Time[k] = "t" + std::to_string(k);
                }
                curves.push_back(c);
            }
        }
    }
    return make_survey(curves);
}

bool same_points(const std::vector<float>& a, const std::vector<float>& b, int n) {
    // The bytes are compared, so even a difference in the last bit or in the sign of a zero
    // counts. The test for n == 0 comes first because an empty vector may return a null pointer,
    // which memcmp does not accept. Both vectors must hold at least n values.
    return n == 0 || std::memcmp(a.data(), b.data(), sizeof(float) * n) == 0;
}

TEST_F(SortTest, ThreadsChangeNothingInTheMergeTheSplinesAndTheStatistics) {
    // The copy is taken before either run, so both start from the same unsorted table.
    Survey one = survey_with_repeats(), many = one;
    logtext_file("two merges");  // opens the log: its header is no part of either
    const std::size_t before = log_text().size();
    ASSERT_EQ(mtd_average(one, 1), 0);
    ASSERT_EQ(mtd_spline(one, 1), 0);
    const std::string log_one = log_text().substr(before);
    ASSERT_EQ(mtd_average(many, 8), 0);
    ASSERT_EQ(mtd_spline(many, 8), 0);
    // The second run's text begins where the first one's ends and must repeat it exactly, so log
    // lines may not depend on the order in which threads finish.
    EXPECT_EQ(log_text().substr(before + log_one.size()), log_one);

    ASSERT_EQ(one.NMTD, 360);
    ASSERT_EQ(many.NMTD, one.NMTD);
    // This compares the whole object byte by byte, including any padding, so a pointer or a
    // container added to DataStatsRecord would break the check.
    EXPECT_EQ(std::memcmp(&one.DataStats, &many.DataStats, sizeof(DataStatsRecord)), 0);
    EXPECT_EQ(one.nDataFreq, many.nDataFreq);
    EXPECT_EQ(one.DataFreq, many.DataFreq);
    EXPECT_EQ(one.NCSRx, many.NCSRx);
    for (int i = 0; i < one.NMTD; ++i) {
        const MTDRecord& a = one.hMTD[i];
        const MTDRecord& b = many.hMTD[i];
        SCOPED_TRACE("curve " + std::to_string(i));
        EXPECT_EQ(a.Rx_Stn, b.Rx_Stn);
        EXPECT_EQ(a.ZCmp, b.ZCmp);
        EXPECT_EQ(a.iCSRx, b.iCSRx);
        ASSERT_EQ(a.nFreq, b.nFreq);
        // The arrays are listed by hand, so a new point array in MTDRecord is compared only once
        // it is added here.
        for (auto m : {&MTDRecord::Freq, &MTDRecord::ARes_mag, &MTDRecord::SRes, &MTDRecord::Z_phz, &MTDRecord::ZPfld,
                       &MTDRecord::E_mag, &MTDRecord::E_pcterr, &MTDRecord::Z_perr, &MTDRecord::ARrgh})
            EXPECT_TRUE(same_points(a.*m, b.*m, a.nFreq));
        for (auto m : {&MTDRecord::Z_mwgt, &MTDRecord::Z_pwgt}) EXPECT_TRUE(same_points(a.*m, b.*m, a.nFreq));
        EXPECT_EQ(a.Trk_Time, b.Trk_Time);
        ASSERT_EQ(a.CS_nFreq, b.CS_nFreq);
        // The spline arrays are as long as CS_nFreq says, not nFreq, so they need their own count.
        EXPECT_TRUE(same_points(a.CS_ARes, b.CS_ARes, a.CS_nFreq) && same_points(a.CS_ZPhz, b.CS_ZPhz, a.CS_nFreq));
        EXPECT_EQ(std::memcmp(a.CurveStats.data(), b.CurveStats.data(), sizeof(a.CurveStats)), 0);
    }
    EXPECT_EQ(one.hMTD[0].nFreq, 48);  // a repeated station: both passes' points
}

}  // namespace
}  // namespace kestrel
