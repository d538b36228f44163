/*
 * Runs the survey editing commands against small synthetic surveys and checks the status, the
 * changed flag, the curves and the log lines. The commands open dialogs, so each test first queues
 * its field edits and a button press on the scripted interface and then calls the command, which
 * consumes that script. Commands edit the Survey in place, so tests that expect no change copy it
 * beforehand and compare with expect_same_curves. Status 0 means the edit was carried out, 2 that
 * it was cancelled or refused, and 1 that there were no curves to work on.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/scripted.h"
#include "support/kit_fixture.h"
#include "survey/mtd_edit.h"
#include "test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::expect_same_curves;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;
using testing::two_layer;

// Base for the command tests. The curves are built in a fixed order that the tests index directly:
// even indexes are station 100 and odd ones station 101, with Zxy at 0 and 1, Zyx at 2 and 3, and
// Zyy at 4 and 5.
class CommandsTest : public testing::KitTest {
protected:
    // Stations 100 and 101 with Zxy, Zyx and Zyy curves, 1 .. 8192 Hz.
    Survey survey() {
        // 8192 is 2 to the 13th, so 14 log-spaced values are one octave apart and index k holds
        // 2^k Hz. Dropping 1 Hz therefore removes exactly index 0.
        const auto f = log_freqs(1.0, 8192.0, 14);
        return make_loaded_survey({make_curve(Zxy, 100, f), make_curve(Zxy, 101, f), make_curve(Zyx, 100, f),
                                   make_curve(Zyx, 101, f), make_curve(Zyy, 100, f), make_curve(Zyy, 101, f)});
    }
};

// ---------------------------------------------------------------- Auto Skip

TEST_F(CommandsTest, AutoSkipDefaultsSkipRoughPointsOfThePrincipalCurvesOnly) {
    Survey sv = survey();
    // The rough value goes into the Zyy curves as well, so their untouched weights show that the
    // curve type decides, not the data. Two stations of Zxy and Zyx give the 4 skipped points in
    // the log. Point 4 keeps its roughness of 0.5 and must keep its weight.
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].ARrgh[3] = 6.0f;
    AutoSkipCriteria criteria;
    int changed = 0;
    ui().push(IDF_AUTOSKIP_CONTINUE);
    EXPECT_EQ(mtd_autoskip(sv, criteria, changed), 0);
    EXPECT_EQ(changed, 1);
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        const float expected = rec.ZCmp == Zyy ? 1.0f : 0.0f;
        EXPECT_EQ(rec.Z_mwgt[3], expected) << i;
        EXPECT_EQ(rec.Z_pwgt[3], expected) << i;
        EXPECT_EQ(rec.Z_mwgt[4], 1.0f);
    }
    EXPECT_TRUE(log_has("Applying Auto Skip criteria."));
    EXPECT_TRUE(log_has("4 data points have been skipped."));

    // A second run meets the same four points with weight 0 already, so the count covers newly
    // skipped points and comes out as 0.
    ui().push(IDF_AUTOSKIP_CONTINUE);
    mtd_autoskip(sv, criteria, changed);
    EXPECT_TRUE(log_has("0 data points have been skipped."));
}

// Point 2 fails two rows and point 6 fails one. The log therefore reports 3, although just two
// distinct points lose weight.
TEST_F(CommandsTest, AutoSkipCountsAPointOncePerRowThatSkipsIt) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, log_freqs(1.0, 8192.0, 14))});
    MTDRecord& rec = sv.hMTD[0];
    rec.ZPfld[2] = 3500.0f;       // row 2: phase weight
    rec.ARes_pcterr[2] = 150.0f;  // row 3: then the magnitude weight
    rec.Coher[6] = 0.2f;          // row 5
    rec.Coher[7] = MissingValue;  // negative coherence is not tested
    AutoSkipCriteria criteria;
    // Row 6 is on by default and is turned off here to keep it out of the count.
    criteria.rows[5].apply = false;
    // Grid cells are addressed as column, then row, both from 1, while criteria.rows counts from
    // 0. Column 1 is the apply switch and column 3 the low limit, so cell (3, 5) ends up in
    // rows[4].low.
    ui().grid_cell(IDF_AUTOSKIP_GRID, 1, 2, "1");
    ui().grid_cell(IDF_AUTOSKIP_GRID, 1, 3, "1");
    ui().grid_cell(IDF_AUTOSKIP_GRID, 1, 5, "1");
    ui().grid_cell(IDF_AUTOSKIP_GRID, 3, 5, "0.3");
    ui().push(IDF_AUTOSKIP_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_autoskip(sv, criteria, changed), 0);
    EXPECT_TRUE(criteria.rows[1].apply);
    EXPECT_FLOAT_EQ(criteria.rows[4].low, 0.3f);
    EXPECT_EQ(criteria.rows[0].low, 0.001f);  // unedited limits keep their values
    EXPECT_EQ(rec.Z_mwgt[2], 0.0f);
    EXPECT_EQ(rec.Z_pwgt[2], 0.0f);
    EXPECT_EQ(rec.Z_mwgt[6], 0.0f);
    // Point 7 has a missing coherence, which is far below the 0.3 limit as a number, yet it must
    // keep its weight.
    EXPECT_EQ(rec.Z_mwgt[7], 1.0f);
    EXPECT_TRUE(log_has("3 data points have been skipped."));
}

TEST_F(CommandsTest, AutoSkipCancelAndCloseChangeNothing) {
    Survey sv = survey();
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].ARrgh[3] = 6.0f;
    const Survey before = sv;
    AutoSkipCriteria criteria;
    int changed = 0;
    // Switching row 6 off and then cancelling must leave the caller's criteria as they were, so an
    // edit may not reach them before Continue.
    ui().grid_cell(IDF_AUTOSKIP_GRID, 1, 6, "0");
    ui().push(IDF_AUTOSKIP_CANCEL);
    EXPECT_EQ(mtd_autoskip(sv, criteria, changed), 2);
    EXPECT_TRUE(criteria.rows[5].apply);
    ui().close_dialog();
    EXPECT_EQ(mtd_autoskip(sv, criteria, changed), 2);
    EXPECT_EQ(changed, 0);
    expect_same_curves(before, sv);
}

// ---------------------------------------------------------------- Drop Skipped Data

TEST_F(CommandsTest, DropSkippedDataKeepsPointsByTheirMagnitudeWeight) {
    // Curve 0 mixes the weight cases and loses one point; curve 3 loses all its points and must
    // disappear from the survey.
    Survey sv = survey();
    MTDRecord& rec = sv.hMTD[0];
    rec.Z_mwgt[1] = 0.0f;
    rec.Z_mwgt[2] = SkipWeight;  // kept
    rec.Z_pwgt[3] = 0.0f;        // phase alone skipped: kept
    // The D+ block has its own frequency list, so its three values must survive unshifted while
    // the arrays that run parallel to the data close up.
    rec.DP_nFreq = 0;
    rec.set_dp_nfreq(3);
    rec.DP_ARes = {1.0f, 2.0f, 3.0f};
    const float f2 = rec.Freq[2];
    rec.PS_nFreq = rec.nFreq;
    // Each value encodes its old index. Once point 1 is gone, slot 1 must hold the 20 of old point
    // 2, which shows that the block was compacted in step with the curve.
    for (int k = 0; k < rec.nFreq; ++k) rec.PS_ARes[k] = 10.0f * k;
    MTDRecord& gone = sv.hMTD[3];
    for (int k = 0; k < gone.nFreq; ++k) gone.Z_mwgt[k] = 0.0f;
    // Station and type are copied out now, because the command removes this curve and the
    // reference would no longer stand for it.
    const double gone_stn = gone.Rx_Stn;
    const int gone_cmp = gone.ZCmp;

    int changed = 0;
    EXPECT_EQ(mtd_drop_skipped_data(sv, changed), 0);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(sv.NMTD, 5);
    const MTDRecord& kept = sv.hMTD[0];
    // 14 points less the one with magnitude weight 0. Old point 2 moves to index 1 and old point
    // 3, whose phase weight is 0, to index 2.
    EXPECT_EQ(kept.nFreq, 13);
    EXPECT_EQ(kept.Freq[1], f2);
    EXPECT_EQ(kept.Z_mwgt[1], SkipWeight);
    EXPECT_EQ(kept.Z_pwgt[2], 0.0f);
    EXPECT_EQ(kept.PS_nFreq, 13);
    EXPECT_EQ(kept.PS_ARes[1], 20.0f);
    EXPECT_EQ(kept.DP_nFreq, 3);
    EXPECT_EQ(kept.DP_ARes[2], 3.0f);
    EXPECT_LE(kept.CS_nFreq, kept.nFreq);
    // Station and type are tested together, since each of them still occurs on its own in the
    // remaining curves.
    for (int i = 0; i < sv.NMTD; ++i) EXPECT_FALSE(sv.hMTD[i].Rx_Stn == gone_stn && sv.hMTD[i].ZCmp == gone_cmp) << i;
    EXPECT_TRUE(log_has("Dropping skipped data."));
    EXPECT_TRUE(log_has("Skipped data has been dropped."));
    // The station table follows the remaining curves.
    for (int j = 0; j < sv.NCSRx; ++j)
        for (const int i : sv.hCSRx[j].iMTD) EXPECT_LT(i, sv.NMTD);
}

// An empty survey gives status 1 and leaves the changed flag at 0.
TEST_F(CommandsTest, DropSkippedDataNeedsCurves) {
    Survey sv;
    int changed = 0;
    EXPECT_EQ(mtd_drop_skipped_data(sv, changed), 1);
    EXPECT_EQ(changed, 0);
}

// ---------------------------------------------------------------- Window Data and Drop

TEST_F(CommandsTest, WindowDataWithNothingSetChangesNothing) {
    const auto f = log_freqs(1.0, 8192.0, 14);
    // A station number that its field shows rounded still lies inside the window.
    Survey sv =
        make_loaded_survey({make_curve(Zxy, 100.25, f), make_curve(Zxy, 101.75, f), make_curve(Zyy, 100.25, f)});
    const Survey before = sv;
    ui().push(IDF_WINDOW_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 0);
    // Continue sets the flag even when no point falls outside the window.
    EXPECT_EQ(changed, 1);
    // The limit keeps the full 100.25. If it were read back from the rounded text, it could pass
    // the station number and drop its curves.
    EXPECT_EQ(sv.DataWindow.WindowStnLow, 100.25);
    expect_same_curves(before, sv);
    EXPECT_TRUE(log_has("0 data points and 0 soundings have been dropped."));
}

TEST_F(CommandsTest, WindowDataDropsOutsideTheWindowsAndTheChosenTypes) {
    Survey sv = survey();
    sv.hMTD[4].ARes_mag[5] = 1.0e5f;  // a Zyy point outside the resistivity window stays
    sv.hMTD[0].ARes_mag[5] = 1.0e5f;
    ui().field(IDF_WINDOW_STN_LOW, "100.5");  // drops station 100
    ui().check(IDF_WINDOW_FREQ_ON, true);
    ui().field(IDF_WINDOW_FREQ_LOW, "2");  // drops 1 Hz
    ui().check(IDF_WINDOW_ARES_ON, true);
    // The two-layer curves stay far below 1000 ohm-m, so this limit catches just the values of
    // 1.0e5 planted above.
    ui().field(IDF_WINDOW_ARES_HIGH, "1000");
    // The grid row is the Z type itself, counted from 1, which is why the result is read from
    // ZTypeDrop[Zyx - 1].
    ui().grid_cell(IDF_WINDOW_ZTYPE_GRID, 1, Zyx, "1");
    ui().push(IDF_WINDOW_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 0);
    EXPECT_TRUE(sv.DataWindow.ZTypeDrop[Zyx - 1]);
    // Left: station 101 Zxy and Zyy, 13 frequencies each.
    ASSERT_EQ(sv.NMTD, 2);
    for (int i = 0; i < sv.NMTD; ++i) {
        EXPECT_EQ(sv.hMTD[i].Rx_Stn, 101.0);
        EXPECT_NE(sv.hMTD[i].ZCmp, Zyx);
        EXPECT_EQ(sv.hMTD[i].nFreq, 13);
        EXPECT_EQ(sv.hMTD[i].Freq[0], 2.0f);
    }
    // Station 100: three whole curves; station 101: its 1 Hz points of two kept
    // curves and the dropped Zyx curve's one.
    EXPECT_TRUE(log_has("3 data points and 4 soundings have been dropped."));
    // The station table has to be rebuilt after the drop, leaving station 101 alone.
    EXPECT_EQ(sv.NCSRx, 1);
}

// Station 100's Zxy curve and its Zyx curve in the third quadrant, as a survey
// with Z positive down holds it: the Zyx phases fold onto the Zxy ones.
Survey third_quadrant_survey() {
    const auto f = log_freqs(1.0, 8192.0, 14);
    MTDRecord zyx = make_curve(Zyx, 100, f);
    // Phases are in milliradians, so this subtracts pi: 800 becomes about -2342. The resistivities
    // stay the same.
    for (int k = 0; k < zyx.nFreq; ++k) zyx.Z_phz[k] -= 3141.5927f;
    return make_loaded_survey({make_curve(Zxy, 100, f), zyx});
}

// With the phase switch on and the limits unedited, the window is the minimum and maximum of the
// data statistics, carried over exactly. The points at those extremes must be kept, including
// those of the curve that lies in the third quadrant.
TEST_F(CommandsTest, WindowDataPhaseLimitsAsOfferedDropNothing) {
    Survey sv = third_quadrant_survey();
    ASSERT_LT(sv.hMTD[1].Z_phz[0], -2000.0f);
    const Survey before = sv;
    ui().check(IDF_WINDOW_PHASE_ON, true);
    ui().push(IDF_WINDOW_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 0);
    EXPECT_EQ(sv.DataWindow.PhaseLow, before.DataStats.ZPhzMin);
    EXPECT_EQ(sv.DataWindow.PhaseHigh, before.DataStats.ZPhzMax);
    expect_same_curves(before, sv);
    EXPECT_TRUE(log_has("0 data points and 0 soundings have been dropped."));
}

TEST_F(CommandsTest, WindowDataPhaseDropsTheSameFoldedPhasesOfZxyAndZyx) {
    Survey sv = third_quadrant_survey();
    const float high = 900.0f;  // mrad, between the two-layer phases of neighbouring frequencies
    std::vector<float> kept;
    for (int k = 0; k < sv.hMTD[0].nFreq; ++k) {
        float rho = 0.0f, phz = 0.0f;
        two_layer(sv.hMTD[0].Freq[k], rho, phz);
        // Each phase must be at least 5 mrad away from the limit, so that float rounding cannot
        // decide whether a point is kept.
        ASSERT_GT(std::fabs(phz - high), 5.0f);
        if (phz <= high) kept.push_back(sv.hMTD[0].Freq[k]);
    }
    // The limit must split the curve. With all points or none kept, the comparison below would
    // prove nothing.
    ASSERT_GT(kept.size(), 0u);
    ASSERT_LT(kept.size(), 14u);
    ui().check(IDF_WINDOW_PHASE_ON, true);
    ui().field(IDF_WINDOW_PHASE_HIGH, "900.0");
    ui().push(IDF_WINDOW_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 0);
    ASSERT_EQ(sv.NMTD, 2);
    for (int i = 0; i < sv.NMTD; ++i) {
        SCOPED_TRACE("curve " + std::to_string(i));
        const MTDRecord& c = sv.hMTD[i];
        ASSERT_EQ(c.nFreq, static_cast<int>(kept.size()));
        for (int k = 0; k < c.nFreq; ++k) EXPECT_EQ(c.Freq[k], kept[k]);
    }
    EXPECT_EQ(sv.hMTD[1].ZCmp, Zyx);
    // Both curves lose the same frequencies, hence the factor two: with 9 of 14 kept, the log
    // would have to report 10.
    const int dropped = 2 * (14 - static_cast<int>(kept.size()));
    EXPECT_TRUE(log_has(std::to_string(dropped) + " data points and 0 soundings have been dropped."));
}

// The two curves share station and type and differ only in transmitter. Row 2 of the grid is the
// second transmitter, so the curve of transmitter 1.0 remains.
TEST_F(CommandsTest, WindowDataDropsATransmitter) {
    const auto f = log_freqs(1.0, 8192.0, 6);
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, f, 1.0), make_curve(Zxy, 100, f, 2.0)});
    ASSERT_EQ(sv.NCSTx, 2);
    ui().grid_cell(IDF_WINDOW_TX_GRID, 1, 2, "1");
    ui().push(IDF_WINDOW_CONTINUE);
    int changed = 0;
    mtd_drop_windowed_data(sv, changed);
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(sv.hMTD[0].Tx_TrkStn, 1.0);
}

TEST_F(CommandsTest, WindowDataOpensOnTheDataAndTheDPlusBand) {
    Survey sv = survey();
    // The offered band is the overlap of the data, 1 to 8192 Hz, and the D+ range, 0.25 to 4096
    // Hz. The low end therefore comes from the data and the high end from D+, giving 1 to 4096 Hz.
    sv.DPlusSettings.DPlusFreqMin = 0.25f;
    sv.DPlusSettings.DPlusFreqMax = 4096.0f;
    const Survey before = sv;
    ui().push(IDF_WINDOW_CANCEL);
    int changed = 0;
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 2);
    EXPECT_EQ(changed, 0);
    // The window record holds the offered limits even though the dialog was cancelled; the curves
    // do not change.
    const DataWindowRecord& w = sv.DataWindow;
    EXPECT_EQ(w.WindowStnLow, 100.0);
    EXPECT_EQ(w.WindowStnHigh, 101.0);
    EXPECT_EQ(w.FreqLow, 1.0f);
    EXPECT_EQ(w.FreqHigh, 4096.0f);
    EXPECT_EQ(w.AResLow, sv.DataStats.AResMin);
    expect_same_curves(before, sv);
    ui().close_dialog();
    EXPECT_EQ(mtd_drop_windowed_data(sv, changed), 2);
    expect_same_curves(before, sv);
}

// ---------------------------------------------------------------- Rescale station numbers

TEST_F(CommandsTest, RescaleMapsClientNumbersAndMakesReceiverNumbersEqual) {
    // A station number maps linearly from the old begin and increment to the needed ones: 101 is
    // one increment past 100 and becomes 1000 + 1 * 25 = 1025. The left end at 99 becomes 975 in
    // the same way, while a missing end stays missing.
    Survey sv = survey();
    CSLineRecord& line = sv.CSLine;
    line.Stn_Beg = 100.0;
    line.Stn_Inc = 1.0;
    line.Stn_TrkBeg = 7.0;
    line.Stn_TrkInc = 3.0;
    line.Stn_Left = 99.0;  // Stn_Right stays missing
    // Identical receiver numbers in all curves make sure that the equality checked below can only
    // come from the command copying the client numbers.
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].Rx_TrkStn = 1.0;
    ui().field(IDF_RESCALE_NEEDED_BEG, "1000");
    ui().field(IDF_RESCALE_NEEDED_INC, "25");
    ui().push(IDF_RESCALE_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_scalestn(sv, changed), 0);
    EXPECT_EQ(changed, 1);
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        EXPECT_TRUE(rec.Rx_Stn == 1000.0 || rec.Rx_Stn == 1025.0) << rec.Rx_Stn;
        EXPECT_EQ(rec.Rx_TrkStn, rec.Rx_Stn);
    }
    EXPECT_EQ(line.Stn_Beg, 1000.0);
    EXPECT_EQ(line.Stn_Inc, 25.0);
    EXPECT_EQ(line.Stn_TrkBeg, 1000.0);
    EXPECT_EQ(line.Stn_TrkInc, 25.0);
    EXPECT_EQ(line.Stn_Left, 975.0);
    EXPECT_EQ(line.Stn_Right, MissingValueR8);
    // Station table, station list and statistics follow.
    ASSERT_EQ(sv.NCSRx, 2);
    EXPECT_EQ(sv.dRxStn[0], 1000.0);
    EXPECT_EQ(sv.dRxStn[1], 1025.0);
    EXPECT_EQ(sv.DataStats.StnMin, 1000.0);
    EXPECT_EQ(sv.DataStats.StnMax, 1025.0);
    EXPECT_TRUE(log_has("Rescaling client station numbers."));
    EXPECT_TRUE(log_has("6 client station numbers rescaled."));
}

// Continue without edits must map each number onto itself, using the stored 0.125 and not its
// rounded text. The receiver numbering still takes over the client numbers, begin and increment.
TEST_F(CommandsTest, RescaleWithTheCurrentValuesCopiesClientNumbers) {
    Survey sv = survey();
    sv.CSLine.Stn_Beg = 0.125;  // shown rounded in the dialog
    sv.CSLine.Stn_Inc = 0.5;
    for (int i = 0; i < sv.NMTD; ++i) sv.hMTD[i].Rx_TrkStn = 3.0;
    ui().push(IDF_RESCALE_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_scalestn(sv, changed), 0);
    for (int i = 0; i < sv.NMTD; ++i) {
        EXPECT_DOUBLE_EQ(sv.hMTD[i].Rx_Stn, i % 2 == 0 ? 100.0 : 101.0);
        EXPECT_EQ(sv.hMTD[i].Rx_TrkStn, sv.hMTD[i].Rx_Stn);
    }
    EXPECT_EQ(sv.CSLine.Stn_TrkBeg, 0.125);
    EXPECT_EQ(sv.CSLine.Stn_TrkInc, 0.5);
}

TEST_F(CommandsTest, RescaleIncrementKeepsItsSignAndAtLeastAThousandth) {
    struct Case {
        const char* typed;
        double inc;
    };
    // An increment too close to zero is moved out to 0.001 with its sign kept, so -0.0001 becomes
    // -0.001, and zero counts as positive. The begin value is limited as well: -1.0E12 comes back
    // as -9.9E9.
    for (const Case c : {Case{"-0.0001", -0.001}, Case{"0", 0.001}, Case{"0.0004", 0.001}, Case{"-2", -2.0}}) {
        double beg = 0.0, inc = 1.0;
        ui().field(IDF_RESCALE_NEEDED_INC, c.typed);
        ui().field(IDF_RESCALE_NEEDED_BEG, "-1.0E12");
        ui().push(IDF_RESCALE_CONTINUE);
        EXPECT_EQ(MTD_ScaleStn_Dialog(0.0, 1.0, beg, inc), 0);
        EXPECT_DOUBLE_EQ(inc, c.inc) << c.typed;
        EXPECT_EQ(beg, -9.9E9);
    }
}

TEST_F(CommandsTest, RescaleCancelCloseAndZeroIncrementChangeNothing) {
    Survey sv = survey();
    const Survey before = sv;
    int changed = 0;
    ui().field(IDF_RESCALE_NEEDED_INC, "5");
    ui().push(IDF_RESCALE_CANCEL);
    EXPECT_EQ(mtd_scalestn(sv, changed), 2);
    ui().close_dialog();
    EXPECT_EQ(mtd_scalestn(sv, changed), 2);
    // The mapping divides by the current increment, so zero is refused with a message box, whose
    // OK is queued here, and reported like a cancel.
    sv.CSLine.Stn_Inc = 0.0;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(mtd_scalestn(sv, changed), 2);
    EXPECT_EQ(ui().boxes().back().title, "Rescale trk & client stn #");
    EXPECT_EQ(changed, 0);
    expect_same_curves(before, sv);
}

// ---------------------------------------------------------------- Shift Ey stations

TEST_F(CommandsTest, EyShiftMovesOnlyTheEyCurves) {
    Survey sv = survey();
    // Client numbers of moved curves follow the receiver numbers through the line's two scales.
    // Receiver 99.5 is half an increment before 100, which gives client 1000 - 5 = 995.
    sv.CSLine.Stn_TrkBeg = 100.0;
    sv.CSLine.Stn_TrkInc = 1.0;
    sv.CSLine.Stn_Beg = 1000.0;
    sv.CSLine.Stn_Inc = 10.0;
    ASSERT_EQ(sv.NCSRx, 2);
    ui().push(IDF_EYSHIFT_CONTINUE);
    EXPECT_EQ(mtd_eystnshift(sv), 0);
    EXPECT_EQ(ui().dialogs_shown().back().fields.at(IDF_EYSHIFT_OFFSET), "-0.50");
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& rec = sv.hMTD[i];
        // Zxy keeps both of its numbers, even though the line scales would put its client number
        // at 1000; the curves of the other types move by the default offset of -0.50.
        const double trk = (i % 2 == 0 ? 100.0 : 101.0) - (rec.ZCmp == Zxy ? 0.0 : 0.5);
        EXPECT_EQ(rec.Rx_TrkStn, trk) << i;
        if (rec.ZCmp != Zxy) {
            EXPECT_EQ(rec.Rx_Stn, (trk - 100.0) * 10.0 + 1000.0);
        } else {
            EXPECT_EQ(rec.Rx_Stn, trk);
        }
    }
    // The shifted curves form stations of their own.
    EXPECT_EQ(sv.NCSRx, 4);
}

TEST_F(CommandsTest, EyShiftTakesTheTypedOffset) {
    Survey sv = survey();
    ui().field(IDF_EYSHIFT_OFFSET, "2.5");
    ui().push(IDF_EYSHIFT_CONTINUE);
    EXPECT_EQ(mtd_eystnshift(sv), 0);
    // Index 2 is Zyx at station 100, which moves to 102.5; index 0 is Zxy at the same station and
    // stays.
    EXPECT_EQ(sv.hMTD[2].Rx_TrkStn, 102.5);
    EXPECT_EQ(sv.hMTD[0].Rx_TrkStn, 100.0);
}

TEST_F(CommandsTest, EyShiftCancelCloseAndNoCurves) {
    Survey sv = survey();
    const Survey before = sv;
    ui().field(IDF_EYSHIFT_OFFSET, "2.5");
    ui().push(IDF_EYSHIFT_CANCEL);
    EXPECT_EQ(mtd_eystnshift(sv), 2);
    ui().close_dialog();
    EXPECT_EQ(mtd_eystnshift(sv), 2);
    // A zero receiver increment leaves no scale from receiver to client numbers. The command
    // refuses it and returns 2 without moving a curve.
    sv.CSLine.Stn_TrkInc = 0.0;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(mtd_eystnshift(sv), 2);
    expect_same_curves(before, sv);
    Survey none;
    EXPECT_EQ(mtd_eystnshift(none), 1);
}

}  // namespace
}  // namespace kestrel
