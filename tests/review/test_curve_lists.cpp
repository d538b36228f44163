/*
 * Builds small surveys in memory and checks which curves a review page lists and which axis limits
 * it gets. qcc_jmtd_initialize makes the page around one curve, qct_jcsrx_initialize the page of
 * one station; both return 0 when the page is built and 1 when it cannot be, and leave list,
 * limits, panels and ticks in the CurveReview. Their last two arguments are decade and height
 * spans of the kind curve_axis_spans derives from the survey's frequencies.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "review/curve_lists.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

struct SpanCase {
    float fmin, fmax;
    int D, H;
};

// 1 to 8192 Hz is 3.9 decades and takes 4; 15 decades are held to 12. H is three quarters of D in
// each row. A lowest frequency of zero has no logarithm and gives 4 and 3.
TEST(CurveLists, DecadesAndHeightFromTheSurveysFrequencies) {
    const SpanCase cases[] = {
        {1.0f, 8192.0f, 4, 3},
        {0.001f, 1.0e5f, 8, 6},
        {1.0e-5f, 1.0e10f, 12, 9},
        {0.0f, 8192.0f, 4, 3},
    };
    for (const auto& c : cases) {
        DataStatsRecord st;
        st.FreqMin = c.fmin;
        st.FreqMax = c.fmax;
        int D = 0, H = 0;
        curve_axis_spans(st, D, H);
        EXPECT_EQ(D, c.D) << c.fmin << ".." << c.fmax;
        EXPECT_EQ(H, c.H);
    }
}

// Six Zxy curves at stations 100..105, the third without points.
class CurveListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<MTDRecord> curves;
        for (int i = 0; i < 6; ++i) curves.push_back(make_curve(Zxy, 100.0 + i, log_freqs(1.0, 8192.0, 14)));
        sv = make_loaded_survey(curves);
        sv.hMTD[2].set_nfreq(0);
    }
    // Entries past PlotListCount do not belong to the page, so they are cut off before comparing.
    std::vector<int> listed() const { return {r.PlotList.begin(), r.PlotList.begin() + r.PlotListCount}; }

    Survey sv;
    CurveReview r;
};

struct ListCase {
    int p, n;
    std::vector<int> list;
};

// (n - 1) / 2 curves go before p and the rest after it; a page cut short at one end is not filled
// up from the other. For p = 5 and n = 9 the span is 1 to 9: curve 2 has no points and 6 to 9 do
// not exist, which leaves 1, 3, 4 and 5.
TEST_F(CurveListsTest, ThePageAroundACurve) {
    const ListCase cases[] = {
        {0, 1, {0}},          {0, 2, {0, 1}}, {4, 4, {3, 4, 5}},  // one before, two after, the end
        {3, 5, {1, 3, 4, 5}},                                     // the curve without points is left out
        {5, 9, {1, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p * 10 + c.n);
        ASSERT_EQ(qcc_jmtd_initialize(sv, r, c.p, c.n, 4, 3), 0);
        EXPECT_EQ(listed(), c.list);
        for (int k = 0; k < r.PlotListCount; ++k) EXPECT_EQ(r.PlotListCurrent[k], r.PlotList[k] == c.p);
    }
}

// Transformed medians averaging 1.2 on H = 3: T = 3, an axis from
// transformed 0 to 3 (0 to about 100 ohm-m).
TEST_F(CurveListsTest, ImpedanceLimitsSpanHTransformedUnits) {
    for (auto& c : sv.hMTD) c.CurveStats[MTDRecord::SAResMedian] = fydofyp(1.2f, 0.1f);
    // Phase limits go outward to whole hundreds: -50 becomes -100, while 1700 is one already and
    // stays.
    sv.hMTD[0].CurveStats[MTDRecord::SZPhzMin] = -50.0f;
    sv.hMTD[0].CurveStats[MTDRecord::SZPhzMax] = 1700.0f;
    ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 2, 4, 3), 0);
    const PlotLimits& a = r.AllLimits;
    EXPECT_FLOAT_EQ(a.AResMin, 0.0f);
    EXPECT_NEAR(a.AResMax, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(a.FreqMax, 10000.0f);  // 8192 Hz: K = 4
    EXPECT_FLOAT_EQ(a.FreqMin, 1.0f);
    EXPECT_FLOAT_EQ(a.ZPhzMin, -100.0f);
    EXPECT_FLOAT_EQ(a.ZPhzMax, 1700.0f);
    EXPECT_FLOAT_EQ(r.CurrentLimits.AResMax, a.AResMax);
    EXPECT_FLOAT_EQ(r.CustomLimits.AResMax, a.AResMax);  // custom limits follow until confirmed
    EXPECT_NEAR(r.panels[ResistivityPanel].ymax, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(r.panels[PhasePanel].ymin, -100.0f);
    EXPECT_GT(r.ResistivityTicks.nmajor, 0);
}

TEST_F(CurveListsTest, CustomLimitsHoldOnceConfirmedAndZoomModeChoosesThem) {
    // The values run FreqMin, FreqMax, AResMin, AResMax, ZPhzMin, ZPhzMax. Without CustomLimitsSet
    // the build would overwrite them with the full limits, as the test above shows.
    r.CustomLimits = {10.0f, 100.0f, 1.0f, 50.0f, 0.0f, 900.0f};
    r.CustomLimitsSet = true;
    r.ZoomMode = 2;
    ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 1, 4, 3), 0);
    EXPECT_FLOAT_EQ(r.CurrentLimits.FreqMin, 10.0f);
    EXPECT_FLOAT_EQ(r.CustomLimits.AResMax, 50.0f);
    EXPECT_NE(r.AllLimits.FreqMin, 10.0f);
}

// Nothing to scale: the list and the limits stay as they were.
TEST_F(CurveListsTest, AFailedBuildKeepsTheListAndTheLimits) {
    ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 2, 4, 3), 0);
    const CurveReview before = r;
    // With no median left there is no resistivity scale. A page of three around curve 4 would list
    // 3, 4 and 5, so finding 0 and 1 afterwards shows that the old list is kept when the scaling
    // fails.
    for (auto& c : sv.hMTD) c.CurveStats[MTDRecord::SAResMedian] = MissingValue;
    EXPECT_EQ(qcc_jmtd_initialize(sv, r, 4, 3, 4, 3), 1);
    EXPECT_EQ(listed(), (std::vector<int>{0, 1}));
    EXPECT_EQ(r.AllLimits.AResMax, before.AllLimits.AResMax);
    EXPECT_EQ(r.PlotListCount, before.PlotListCount);
}

TEST(CurveListsTipper, TipperPagesStartAtZeroOnTheirOwnScale) {
    Survey sv = make_loaded_survey({make_curve(Tzx, 100.0, log_freqs(1.0, 100.0, 5))});
    sv.hMTD[0].CurveStats[MTDRecord::SAResMedian] = 0.2f;
    // The upper limit follows the largest value, rounded up in the second decimal: 0.4312 gives
    // 0.44.
    sv.hMTD[0].CurveStats[MTDRecord::SAResMax] = 0.4312f;
    CurveReview r;
    ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, 1, 4, 3), 0);
    EXPECT_FLOAT_EQ(r.AsinhScale, 10.0f);
    EXPECT_EQ(r.TickExponent, 1);
    EXPECT_FLOAT_EQ(r.AllLimits.AResMin, 0.0f);
    EXPECT_NEAR(r.AllLimits.AResMax, 0.44f, 1e-6f);
}

// Every curve of a station is listed (all 16 types), the phase range
// follows the station's data only.
TEST(CurveListsStation, AStationPageListsEveryCurveOfTheStation) {
    std::vector<MTDRecord> curves;
    for (int z = 1; z <= MaxZType; ++z) curves.push_back(make_curve(z, 100.0, log_freqs(1.0, 1000.0, 7)));
    Survey sv = make_loaded_survey(curves);
    ASSERT_EQ(sv.NCSRx, 1);
    for (auto& c : sv.hMTD) {
        // The lower limit 300 is a whole hundred and stays; 850 goes up to 900.
        c.CurveStats[MTDRecord::SZPhzMin] = 300.0f;
        c.CurveStats[MTDRecord::SZPhzMax] = 850.0f;
    }
    CurveReview r;
    ASSERT_EQ(qct_jcsrx_initialize(sv, r, 0, 4, 3), 0);
    EXPECT_EQ(r.PlotListCount, MaxZType);
    for (int k = 0; k < MaxZType; ++k) EXPECT_TRUE(r.PlotListCurrent[k]);
    EXPECT_FLOAT_EQ(r.AllLimits.ZPhzMin, 300.0f);
    EXPECT_FLOAT_EQ(r.AllLimits.ZPhzMax, 900.0f);
    EXPECT_FLOAT_EQ(r.AsinhScale, 0.1f);
}

TEST(CurveListsStation, AStationWithoutCurvesFails) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100.0, log_freqs(1.0, 1000.0, 7))});
    // -1 marks an empty curve slot, so the station stays in the survey but has nothing to list.
    sv.hCSRx[0].iMTD.fill(-1);
    CurveReview r;
    EXPECT_EQ(qct_jcsrx_initialize(sv, r, 0, 4, 3), 1);
    EXPECT_EQ(r.PlotListCount, 0);
}

}  // namespace
}  // namespace kestrel
