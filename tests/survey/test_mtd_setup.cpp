/*
 * Checks how the tables of a survey are sized and reset before a line is loaded. mtd_allocate_hmtd
 * takes the curve count of the line chosen by iLine, grows the curve and receiver tables to fit,
 * and clears both the entries and the statistics. mtd_initialize_hcstx does the same job for the
 * fixed transmitter table, and the record's own setters size the point arrays of one curve. The
 * tests dirty the fields first, so that a value left over from earlier use is noticed.
 */
#include <gtest/gtest.h>

#include "survey/mtd_data.h"
#include "survey/mtd_setup.h"

namespace kestrel {
namespace {

Survey survey_with_line_counts(std::initializer_list<int> counts) {
    Survey sv;
    for (int c : counts) sv.LineList.LineCount[sv.LineList.nLines++][0] = c;
    return sv;
}

TEST(MtdSetup, AllocateRefusesALineOutsideTheList) {
    // A fresh survey has no lines, so even iLine's initial value lies outside the list. The
    // refusal has to come before any table is touched.
    Survey sv;
    sv.hMTD.resize(3);
    sv.hMTD[1].ZCmp = Zyx;
    sv.NMTD = 3;
    EXPECT_EQ(mtd_allocate_hmtd(sv), 1);
    EXPECT_EQ(sv.hMTD.size(), 3u);
    EXPECT_EQ(sv.hMTD[1].ZCmp, Zyx);
    EXPECT_EQ(sv.NMTD, 3);

    // One line means that only index 0 is valid, so iLine = 1 is just past the end.
    sv = survey_with_line_counts({5});
    sv.iLine = 1;
    EXPECT_EQ(mtd_allocate_hmtd(sv), 1);
    EXPECT_TRUE(sv.hMTD.empty());
}

TEST(MtdSetup, AllocateGrowsButNeverShrinksAndResetsEveryEntry) {
    Survey sv = survey_with_line_counts({120, 40});
    sv.iLine = 0;
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    EXPECT_EQ(sv.hMTD.size(), 120u);
    EXPECT_EQ(sv.hCSRx.size(), 120u);
    EXPECT_EQ(sv.dRxStn.size(), 120u);

    // The marked entries lie at 100 and 110, beyond the 40 curves of the next line. A reset that
    // stopped at the new count would leave them standing.
    sv.hMTD[110].ZCmp = Zxy;
    sv.hMTD[110].set_nfreq(3);
    sv.hMTD[110].KeyLevel[MTDRecord::LRxUTM2] = 2;
    sv.hCSRx[100].iMTD[0] = 5;
    sv.dRxStn[100] = 7.0;
    sv.NMTD = 120;
    sv.NCSRx = 101;
    sv.DataStats.FreqMin = 3.0f;
    sv.DataWindow.ZTypeDrop[3] = true;

    sv.iLine = 1;
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    EXPECT_EQ(sv.hMTD.size(), 120u);
    EXPECT_EQ(sv.hCSRx.size(), 120u);
    EXPECT_EQ(sv.NMTD, 0);
    EXPECT_EQ(sv.NCSRx, 0);
    EXPECT_EQ(sv.hMTD[110].ZCmp, 0);
    EXPECT_EQ(sv.hMTD[110].nFreq, 0);
    EXPECT_EQ(sv.hMTD[110].KeyLevel[MTDRecord::LRxUTM2], 0);
    EXPECT_EQ(sv.hCSRx[100].iMTD[0], -1);
    EXPECT_EQ(sv.dRxStn[100], MissingValueR8);
    EXPECT_EQ(sv.DataStats.FreqMin, 0.0f);
    EXPECT_FALSE(sv.DataWindow.ZTypeDrop[3]);
}

TEST(MtdSetup, ALineWithoutCurvesGivesEmptyTables) {
    Survey sv = survey_with_line_counts({0});
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    EXPECT_TRUE(sv.hMTD.empty());
    EXPECT_TRUE(sv.hCSRx.empty());
    EXPECT_EQ(sv.NMTD, 0);
    EXPECT_EQ(sv.NCSRx, 0);
}

TEST(MtdSetup, StaticCorrectionListsHoldOneEntryPerStationEntry) {
    Survey sv = survey_with_line_counts({3000});
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    EXPECT_GE(sv.StaticCorrection.StnFreqN.size(), 3000u);
    EXPECT_GE(sv.StaticCorrection.StnSResN.size(), 3000u);
    sv.StaticCorrection.StnFreqN[2999] = 8.0f;
    // A later, smaller line keeps the lists (and the values their owners set).
    sv.LineList.LineCount[0][0] = 10;
    // Unlike the curve table, these lists are not cleared: the 8.0 at index 2999 survives a line
    // of only 10 curves.
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    EXPECT_EQ(sv.StaticCorrection.StnFreqN.size(), 3000u);
    EXPECT_EQ(sv.StaticCorrection.StnFreqN[2999], 8.0f);
}

TEST(MtdSetup, TransmitterTableStartsWithFourDefaultEntries) {
    Survey sv;
    sv.NCSTx = 3;
    sv.hCSTx[2].Tx_Type = 3;
    sv.hCSTx[2].KeyLevel[CSTxRecord::LTxUTM4] = 2;
    ASSERT_EQ(mtd_initialize_hcstx(sv), 0);
    EXPECT_EQ(sv.NCSTx, 0);
    const float azimuth[] = {90.0f, 0.0f, -90.0f, -180.0f};
    // The azimuth list has four entries and is indexed by n, so a larger MaxCSTx needs more values
    // here.
    for (int n = 0; n < MaxCSTx; ++n) {
        EXPECT_EQ(sv.hCSTx[n].Tx_TrkStn, n + 1.0);
        EXPECT_EQ(sv.hCSTx[n].Tx_Azimuth, azimuth[n]);
        EXPECT_EQ(sv.hCSTx[n].Tx_Type, 1);
        EXPECT_EQ(sv.hCSTx[n].Tx_Length, 1000.0f);
        EXPECT_EQ(sv.hCSTx[n].nTxPoint, 0);
        for (int w : sv.hCSTx[n].KeyLevel) EXPECT_EQ(w, 0);
    }
}

TEST(MtdSetup, ResetCurvesHaveTheirInitialValues) {
    Survey sv = survey_with_line_counts({2});
    ASSERT_EQ(mtd_allocate_hmtd(sv), 0);
    const MTDRecord& c = sv.hMTD[1];
    EXPECT_EQ(c.Tx_TrkStn, 0.0);
    EXPECT_EQ(c.Rx_Stn, MissingValueR8);
    EXPECT_EQ(c.Rx_Length, 1.0f);
    EXPECT_EQ(c.iCSTx, -1);
    EXPECT_EQ(c.iCSRx, -1);
    for (const auto& set : c.Rx_UTM)
        for (const auto& p : set) EXPECT_EQ(p[0], MissingValueR8);
    for (int w : c.KeyLevel) EXPECT_EQ(w, 0);
    for (float s : c.CurveStats) EXPECT_EQ(s, MissingValue);
    // The empty station range is inverted, so the first station compared with it replaces both
    // bounds. The frequency limits start at 0 instead.
    EXPECT_GT(sv.DataStats.StnMin, sv.DataStats.StnMax);
    EXPECT_EQ(sv.DataStats.FreqMin, 0.0f);
    EXPECT_EQ(sv.DataStats.FreqMax, 0.0f);
    EXPECT_EQ(sv.DataWindow.ZTypeLabel[4], "Zvec");
    EXPECT_EQ(sv.DataWindow.FreqHigh, 1.0E5f);
}

TEST(MtdRecord, NewPointsTakeTheirInitialValues) {
    MTDRecord c;
    c.set_nfreq(3);
    EXPECT_EQ(c.nFreq, 3);
    EXPECT_EQ(c.Freq.size(), 3u);
    EXPECT_EQ(c.CS_ARes.size(), 3u);
    EXPECT_EQ(c.Trk_Time.size(), 3u);
    EXPECT_EQ(c.Z_mwgt[2], 1.0f);
    EXPECT_EQ(c.E_wgt[2], 1.0f);
    EXPECT_EQ(c.Z_phz[2], MissingValue);
    EXPECT_EQ(c.Trk_Blk[2], 0);
    // A request above the limit is cut to MaxFreq without an error, so callers have to read nFreq
    // back rather than rely on the number they passed.
    c.set_nfreq(MaxFreq + 5);
    EXPECT_EQ(c.nFreq, MaxFreq);
    // The DP arrays have a count of their own, independent of nFreq.
    c.set_dp_nfreq(7);
    EXPECT_EQ(c.DP_Freq.size(), 7u);
    EXPECT_EQ(c.DP_nFreq, 7);
}

}  // namespace
}  // namespace kestrel
