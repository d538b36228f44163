/*
 * Exercises the D+ interpolation of sounding curves, from the choice of output frequencies through
 * the dialog to the computed curves. mtd_dplus runs the dialog and then the interpolation, while
 * mtd_dplus_apply interpolates directly with the settings held in the Survey and writes each
 * curve's DP block. The single-curve and single-station updates reuse those blocks, so an apply
 * has to come first. The analytic two-layer response serves as the known answer. Many tests clear
 * FitZFromPhase so that the observed resistivities are fitted and not those integrated from phase.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/scripted.h"
#include "support/kit_fixture.h"
#include "survey/mtd_dplus.h"
#include "test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

class DPlusTest : public testing::KitTest {
protected:
    // Two stations of Zxy and Zyx and one Zyy curve, 1 .. 8192 Hz.
    Survey survey() {
        // 27 values over 13 octaves are half an octave apart, so each even index is a power of two
        // and the 14 default output frequencies coincide with data points.
        const auto f = log_freqs(1.0, 8192.0, 27);
        return make_loaded_survey({make_curve(Zxy, 100, f), make_curve(Zxy, 101, f), make_curve(Zyx, 100, f),
                                   make_curve(Zyx, 101, f), make_curve(Zyy, 100, f)});
    }
};

// ---------------------------------------------------------------- output list

struct CountCase {
    // The first four members are the settings put in. The rest are the expected point count and
    // the increment and low limit as the count leaves them, since counting may also correct the
    // settings.
    float fmin, fmax, increment;
    int spacing;
    int points;
    float increment_after;
    float fmin_after;
};

// Equal spacing counts octaves: 1 to 8192 Hz is 13 octaves, so increment 1 gives 14 points, both
// ends included. The widest range is about 26.6 octaves, and the increment is raised from 0.1 to
// 0.2 to bring the count down to 134. Equal limits give one point.
TEST(DPlusCount, PointsFromRangeAndIncrement) {
    const CountCase cases[] = {
        {1.0f, 8192.0f, 1.0f, 1, 14, 1.0f, 1.0f},         // the defaults
        {0.001f, 100000.0f, 0.1f, 1, 134, 0.2f, 0.001f},  // 267 points would be too many
        {8192.0f, 1.0f, 1.0f, 1, 14, 1.0f, 1.0f},         // range entered the wrong way round
        {1.0f, 8192.0f, 1.0f, 2, 40, 1.0f, 1.0f},         // measured frequencies
        {4.0f, 4.0f, 0.5f, 1, 1, 0.5f, 4.0f},
    };
    for (const auto& c : cases) {
        DPlusSettingsRecord s;
        s.DPlusFreqMin = c.fmin;
        s.DPlusFreqMax = c.fmax;
        s.DPlusIncrement = c.increment;
        s.DPlusSpacing = c.spacing;
        // The second argument is the number of measured frequencies. It becomes the count for
        // spacing 2, whatever the range and increment are.
        mtd_dplus_count(s, 40);
        EXPECT_EQ(s.nDPlusFreq, c.points) << c.fmin << " " << c.fmax;
        EXPECT_FLOAT_EQ(s.DPlusIncrement, c.increment_after);
        EXPECT_FLOAT_EQ(s.DPlusFreqMin, c.fmin_after);
        EXPECT_LE(s.DPlusFreqMin, s.DPlusFreqMax);
    }
}

TEST_F(DPlusTest, DefaultsGiveFourteenPowersOfTwo) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    ASSERT_EQ(sv.DPlusSettings.nDPlusFreq, 14);
    // Exact equality is intended: the output values must be true powers of two, without the
    // rounding left by repeated multiplication or logarithms.
    for (int j = 0; j < 14; ++j) EXPECT_EQ(sv.DPlusSettings.DPlusFreq[j], std::exp2(float(j)));
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 1);
    EXPECT_EQ(changed, 1);
    for (int i = 0; i < sv.NMTD; ++i) EXPECT_EQ(sv.hMTD[i].DP_nFreq, 14);
    EXPECT_NE(log_text().find("Data interpolated to equal-interval frequencies on 5 sounding curves."),
              std::string::npos);
}

// ---------------------------------------------------------------- initial range

TEST_F(DPlusTest, InitialRangeIsPowersOfTwoInsideTheMedians) {
    // The lowest frequencies 3.0, 2.0012 and 0.7 and the highest 5000, 9000 and 2000 are chosen so
    // that the median of each group differs from its extremes. A range built from the overall
    // minimum or maximum would fail.
    Survey sv = make_loaded_survey({make_curve(Zxy, 1, log_freqs(3.0, 5000.0, 10)),
                                    make_curve(Zxy, 2, log_freqs(2.0012, 9000.0, 10)),
                                    make_curve(Zxy, 3, log_freqs(0.7, 2000.0, 10))});
    MTDRecord empty = make_curve(Zyx, 4, {});
    sv.hMTD.push_back(empty);  // a curve without frequencies takes no part
    // The curve is added after loading, so the count has to be raised by hand for the command to
    // see it.
    sv.NMTD = 4;
    // Set beforehand to show that a new initial range also marks the earlier interpolation as not
    // done.
    sv.DPlusSettings.DPlusDone = 1;
    EXPECT_EQ(mtd_dplus_initalize(sv), 0);
    // Median lowest 2.0012 Hz lies within 0.001 octave of 2; median highest 5000 Hz.
    EXPECT_EQ(sv.DPlusSettings.DPlusFreqMin, 2.0f);
    // 5000 Hz lies between 4096 and 8192, and the upper limit moves inward to the lower of the
    // two.
    EXPECT_EQ(sv.DPlusSettings.DPlusFreqMax, 4096.0f);
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 0);
    EXPECT_EQ(sv.DPlusSettings.nDPlusFreq, 0);
}

// Both an empty survey and one whose curve has no frequencies give status 1. The range then keeps
// its default start of 1 Hz.
TEST_F(DPlusTest, InitialRangeNeedsCurvesWithFrequencies) {
    Survey none;
    EXPECT_EQ(mtd_dplus_initalize(none), 1);
    Survey empty = make_loaded_survey({make_curve(Zxy, 1, {})});
    EXPECT_EQ(mtd_dplus_initalize(empty), 1);
    EXPECT_EQ(empty.DPlusSettings.DPlusFreqMin, 1.0f);
}

// ---------------------------------------------------------------- the dialog

TEST_F(DPlusTest, ContinueTakesTheEditedFields) {
    // After the swap the range runs from 2 to 1024 Hz, which is 9 octaves and so 10 points at the
    // default increment of 1. The edits must reach both the settings and the DP blocks.
    Survey sv = survey();
    ui().field(IDF_DPLUS_FREQ_MIN, "1024");
    ui().field(IDF_DPLUS_FREQ_MAX, "2");  // swapped before counting
    ui().choose(IDF_DPLUS_METHOD, 3);
    ui().check(IDF_DPLUS_FIT_Z_FROM_PHASE, false);
    ui().push(IDF_DPLUS_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_dplus(sv, changed), 0);
    const DPlusSettingsRecord& s = sv.DPlusSettings;
    EXPECT_EQ(s.DPlusFreqMin, 2.0f);
    EXPECT_EQ(s.DPlusFreqMax, 1024.0f);
    EXPECT_EQ(s.DPlusMethod, 3);
    EXPECT_EQ(s.FitZFromPhase, 0);
    ASSERT_EQ(s.nDPlusFreq, 10);
    EXPECT_EQ(changed, 1);
    const MTDRecord& rec = sv.hMTD[0];
    ASSERT_EQ(rec.DP_nFreq, 10);
    EXPECT_EQ(rec.DP_Freq[0], 2.0f);
    EXPECT_EQ(rec.DP_Freq[9], 1024.0f);
    // The point count follows the edits while the dialog is open.
    ASSERT_FALSE(ui().dialogs_shown().empty());
    EXPECT_EQ(ui().dialogs_shown().back().id, IDD_DPLUS_INTERPOLATION);
    EXPECT_EQ(ui().dialogs_shown().back().mode, kit::Show::SemiModeless);
}

// Zero and negative entries are ignored and the previous values stay, so the count remains that of
// 1 to 8192 Hz. Such values have no logarithm or would never advance through the range.
TEST_F(DPlusTest, NonPositiveFrequenciesAndIncrementAreRefused) {
    Survey sv = survey();
    ui().field(IDF_DPLUS_FREQ_MIN, "0");
    ui().field(IDF_DPLUS_FREQ_MAX, "-8");
    ui().field(IDF_DPLUS_INCREMENT, "0");
    ui().push(IDF_DPLUS_CONTINUE);
    EXPECT_EQ(MTD_DPlus_Dialog(sv), 0);
    EXPECT_EQ(sv.DPlusSettings.DPlusFreqMin, 1.0f);
    EXPECT_EQ(sv.DPlusSettings.DPlusFreqMax, 8192.0f);
    EXPECT_EQ(sv.DPlusSettings.DPlusIncrement, 1.0f);
    EXPECT_EQ(sv.DPlusSettings.nDPlusFreq, 14);
}

TEST_F(DPlusTest, MeasuredSpacingUsesTheDataFrequencies) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    ui().choose(IDF_DPLUS_SPACING, 2);
    ui().push(IDF_DPLUS_CONTINUE);
    int changed = 0;
    EXPECT_EQ(mtd_dplus(sv, changed), 0);
    // With measured spacing the output list is the survey's own. The five curves share their
    // frequencies, so the merged list has 27 entries and not 135.
    ASSERT_EQ(sv.DPlusSettings.nDPlusFreq, sv.nDataFreq);
    EXPECT_EQ(sv.nDataFreq, 27);
    for (int j = 0; j < sv.nDataFreq; ++j) EXPECT_EQ(sv.hMTD[0].DP_Freq[j], sv.DataFreq[j]);
}

TEST_F(DPlusTest, CancelRestoresTheSettingsAndMarksNoCurves) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    int changed = 0;
    // A finished interpolation gives the curves DP blocks. The cancel below must leave these
    // alone, which the comparison with the copy checks.
    mtd_dplus_apply(sv, changed);
    const Survey before = sv;
    // The apply above has set the flag, so it is cleared to see what the cancelled dialog does
    // with it.
    changed = 0;
    ui().field(IDF_DPLUS_FREQ_MIN, "16");
    ui().choose(IDF_DPLUS_DIAG_METHOD, 3);
    ui().push(IDF_DPLUS_CANCEL);
    EXPECT_EQ(mtd_dplus(sv, changed), 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(sv.DPlusSettings.DPlusFreqMin, 1.0f);
    EXPECT_EQ(sv.DPlusSettings.DPlusDiagMethod, 1);
    // Cancelling restores the edited settings but still clears the done flag, even though the
    // curves keep their blocks.
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 0);
    testing::expect_same_curves(before, sv);
}

// Closing the dialog gives status 1, the same as Cancel, while a close request for the main window
// gives 3 so that the caller can tell them apart. In the second case the dialog must also be
// unloaded.
TEST_F(DPlusTest, CloseBoxCountsAsCancelAndMainWindowCloseEnds) {
    Survey sv = survey();
    ui().field(IDF_DPLUS_INCREMENT, "0.5");
    ui().close_dialog();
    int changed = 0;
    EXPECT_EQ(mtd_dplus(sv, changed), 1);
    EXPECT_EQ(sv.DPlusSettings.DPlusIncrement, 1.0f);

    // Raised by hand so that its clearing on the way out can be seen.
    sv.DPlusSettings.DPlusDone = 1;
    ui().close_request();
    EXPECT_EQ(mtd_dplus(sv, changed), 3);
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(kit::dialog_loaded(IDD_DPLUS_INTERPOLATION));
}

// No field is edited here, so the corrected values come from opening the dialog on settings that
// are out of range. Values too large drop to the upper limit, such as an increment of 50 to 10,
// and values too small rise to the lower one, such as spacing 0 to 1.
TEST_F(DPlusTest, OpeningClampsTheSettings) {
    Survey sv = survey();
    DPlusSettingsRecord& s = sv.DPlusSettings;
    s.DPlusIncrement = 50.0f;
    s.DPlusAResFloor = 0.0f;
    s.DPlusPhaseFloor = 5000.0f;
    s.DPlusMethod = 9;
    s.DPlusSpacing = 0;
    ui().push(IDF_DPLUS_CONTINUE);
    EXPECT_EQ(MTD_DPlus_Dialog(sv), 0);
    EXPECT_EQ(s.DPlusIncrement, 10.0f);
    EXPECT_EQ(s.DPlusAResFloor, 0.1f);
    EXPECT_EQ(s.DPlusPhaseFloor, 1000.0f);
    EXPECT_EQ(s.DPlusMethod, 4);
    EXPECT_EQ(s.DPlusSpacing, 1);
}

// Without curves the command returns 1 before it shows a dialog.
TEST_F(DPlusTest, NoCurvesNoDialog) {
    Survey sv;
    int changed = 0;
    EXPECT_EQ(mtd_dplus(sv, changed), 1);
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

// ---------------------------------------------------------------- the curves

TEST_F(DPlusTest, ModelFollowsTheLayeredEarth) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    int changed = 0;
    EXPECT_EQ(mtd_dplus_apply(sv, changed), 0);
    const MTDRecord& xy = sv.hMTD[0];
    for (int j = 0; j < xy.DP_nFreq; ++j) {
        float rho = 0, phz = 0;
        testing::two_layer(xy.DP_Freq[j], rho, phz);
        // The margins of 3 % and 15 mrad are a little wider than the 2 % and 10 mrad errors given
        // to the data. The fit need not pass through each point, but it must follow the layered
        // earth.
        EXPECT_NEAR(xy.DP_ARes[j] / rho, 1.0, 0.03) << xy.DP_Freq[j];
        EXPECT_NEAR(xy.DP_ZPhz[j], phz, 15.0) << xy.DP_Freq[j];
        // The coherence is 0.9 at all points, so interpolating it must return the same value.
        EXPECT_NEAR(xy.DP_Coher[j], 0.9f, 1e-5);
        EXPECT_GT(xy.DP_ARes_pcterr[j], 0.0f);
    }
}

// A D+ model's phases lie in the quadrant of its own curve's data, for either
// Z direction of the line and either component; the fit is the same model
// either way (only the quadrant it is written in differs).
TEST_F(DPlusTest, TheModelPhaseLiesInTheQuadrantOfItsData) {
    const auto f = log_freqs(1.0, 8192.0, 27);
    // Builds a curve turned by pi, which moves its phases from the first into the third quadrant
    // while the resistivities stay the same.
    const auto turned = [&](int zcmp, double stn) {
        MTDRecord rec = make_curve(zcmp, stn, f);
        for (int k = 0; k < rec.nFreq; ++k) rec.Z_phz[k] -= 3141.593f;
        return rec;
    };
    for (const int zpositive : {1, 2}) {
        // Each component appears once turned and once not, and the loop repeats this for both Z
        // directions. The quadrant of the result can then follow neither the component nor the
        // direction.
        Survey sv =
            make_loaded_survey({make_curve(Zxy, 100, f), turned(Zyx, 100), turned(Zxy, 101), make_curve(Zyx, 101, f)});
        sv.CSLine.ZPositive = zpositive;
        sv.DPlusSettings.FitZFromPhase = 0;
        int changed = 0;
        ASSERT_EQ(mtd_dplus_apply(sv, changed), 0);
        // The unturned Zxy curve at station 100 is the reference that the other fits are compared
        // with.
        const MTDRecord* first = nullptr;
        for (const MTDRecord& c : sv.hMTD) {
            if (c.Rx_Stn == 100.0 && c.ZCmp == Zxy) first = &c;
        }
        ASSERT_NE(first, nullptr);
        for (const MTDRecord& c : sv.hMTD) {
            SCOPED_TRACE(c.Rx_Cmp + " at " + std::to_string(c.Rx_Stn) + ", ZPositive " + std::to_string(zpositive));
            // First-quadrant phases run from 0 to 1571 mrad and third-quadrant ones from -3142 to
            // -1571. The limit of -785.4 lies midway between the two ranges.
            const bool third = c.Z_phz[0] < -785.4f;
            ASSERT_EQ(c.DP_nFreq, 14);
            for (int j = 0; j < c.DP_nFreq; ++j) {
                float rho = 0, phz = 0;
                testing::two_layer(c.DP_Freq[j], rho, phz);
                EXPECT_NEAR(c.DP_ZPhz[j], third ? phz - 3141.593f : phz, 15.0) << c.DP_Freq[j];
                // Much tighter than the margin against the earth model: the curves hold the same
                // data apart from the turn, so their fits may differ by rounding alone.
                EXPECT_NEAR(c.DP_ZPhz[j] - first->DP_ZPhz[j], third ? -3141.593f : 0.0f, 0.05f);
                EXPECT_NEAR(c.DP_ARes[j] / first->DP_ARes[j], 1.0, 1.0E-4);
            }
        }
    }
}

TEST_F(DPlusTest, DiagonalCurvesAreResampledAndSkippedPhasesComeFromTheSpline) {
    Survey sv = survey();
    DPlusSettingsRecord& s = sv.DPlusSettings;
    s.FitZFromPhase = 0;
    s.DPlusSpacing = 2;  // output at the measured frequencies: linear resampling returns the nodes
    MTDRecord& yy = sv.hMTD[sv.NMTD - 1];
    ASSERT_EQ(yy.ZCmp, Zyy);
    ASSERT_GT(yy.CS_nFreq, 0);
    // Output and data share their frequencies here, so the same index k addresses the data, the
    // spline and the D+ block.
    const int k = 10;
    yy.Z_pwgt[k] = 0.0f;
    // The bad value stays in the data with weight 0. If it leaked into the result, the phase would
    // be far from the spline value.
    yy.Z_phz[k] = 2500.0f;  // a rejected phase
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    ASSERT_EQ(yy.DP_nFreq, 27);
    EXPECT_NEAR(yy.DP_ZPhz[k], yy.CS_ZPhz[k], 0.5);
    // A phase filled in from the spline carries 100 times the observed error: 10 mrad becomes 1000
    // mrad, which marks it as weak.
    EXPECT_NEAR(yy.DP_Zperr[k], 100.0f * 10.0f, 0.01);
    // The resistivity error is derived from the phase error and not carried over from the 2 % in
    // the data: 10 mrad gives 1 % and 1000 mrad gives 100 %.
    for (int j = 0; j < yy.DP_nFreq; ++j) EXPECT_FLOAT_EQ(yy.DP_ARes_pcterr[j], yy.DP_Zperr[j] / 10.0f);
    EXPECT_NEAR(yy.DP_ARes[3], yy.SRes[3], 1e-3 * yy.SRes[3]);
}

TEST_F(DPlusTest, CurvesWithTooFewPointsAreSkipped) {
    auto f = log_freqs(1.0, 8192.0, 27);
    MTDRecord one = make_curve(Zxy, 102, f);
    // Clearing both weights from index 1 on leaves a single usable point at 1 Hz. The third curve
    // has no frequencies at all, so just one curve counts as interpolated.
    for (int k = 1; k < one.nFreq; ++k) one.Z_mwgt[k] = one.Z_pwgt[k] = 0.0f;
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, f), one, make_curve(Zxy, 103, {})});
    sv.DPlusSettings.FitZFromPhase = 0;
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    EXPECT_EQ(sv.hMTD[0].DP_nFreq, 14);
    for (int i = 1; i < sv.NMTD; ++i) EXPECT_EQ(sv.hMTD[i].DP_nFreq, 0);
    EXPECT_NE(log_text().find("Stn 102.000 ZXY: one usable point, curve not interpolated."), std::string::npos);
    EXPECT_NE(log_text().find("on 1 sounding curves."), std::string::npos);
}

// No D+ value lies beyond the usable points of its curve, and a curve left
// out is named in the log with the reason.
TEST_F(DPlusTest, EachCurveIsInterpolatedWithinItsUsablePointsOnly) {
    // Five curves, one per station, each reach a different outcome: a normal fit, no usable
    // points, a band without an output frequency, a two-point line and a failing spline. A failure
    // in one must not stop those after it.
    MTDRecord skipped = make_curve(Zxy, 101, log_freqs(1.0, 8192.0, 27));
    for (int k = 0; k < skipped.nFreq; ++k) skipped.Z_mwgt[k] = skipped.Z_pwgt[k] = 0.0f;
    MTDRecord repeated = make_curve(Zyy, 104, {2.0f, 8.0f, 8.0f, 32.0f, 128.0f, 512.0f});
    Survey sv =
        make_loaded_survey({make_curve(Zxy, 100, log_freqs(3.0, 3000.0, 12)), skipped,
                            make_curve(Zyx, 102, {100.0f, 120.0f}), make_curve(Zxx, 103, {3.0f, 3000.0f}), repeated});
    sv.DPlusSettings.FitZFromPhase = 0;
    sv.DPlusSettings.DPlusDiagMethod = 2;  // splines, which repeated frequencies defeat
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    const struct {
        double stn;
        int points;  // of 1, 2, 4, ... 8192 Hz
        float first;
        const char* why;
    } cases[] = {
        {100, 10, 4.0f, nullptr},  // 3 .. 3000 Hz: 4 .. 2048 Hz
        {101, 0, 0.0f, "Stn 101.000 ZXY: no usable point, curve not interpolated."},
        {102, 0, 0.0f, "Stn 102.000 ZYX: no output frequency within its usable points, curve not interpolated."},
        {103, 10, 4.0f, nullptr},  // two points give a straight line between them
        {104, 0, 0.0f, "Stn 104.000 ZYY: resampling failed (status "},
    };
    for (const auto& c : cases) {
        const MTDRecord* rec = nullptr;
        for (int i = 0; i < sv.NMTD; ++i)
            if (sv.hMTD[i].Rx_Stn == c.stn) rec = &sv.hMTD[i];
        ASSERT_NE(rec, nullptr) << c.stn;
        EXPECT_EQ(rec->DP_nFreq, c.points) << c.stn;
        if (c.points > 0) {
            EXPECT_EQ(rec->DP_Freq[0], c.first) << c.stn;
            // Output steps are one octave, so ten points starting at 4 Hz end at 4 * 2^9 = 2048
            // Hz, the last power of two below 3000.
            EXPECT_EQ(rec->DP_Freq[c.points - 1], c.first * std::exp2(float(c.points - 1))) << c.stn;
        }
        if (c.why != nullptr) {
            EXPECT_NE(log_text().find(c.why), std::string::npos) << c.why;
        }
    }
    // Stations 100 and 103 are the ones that received values.
    EXPECT_NE(log_text().find("on 2 sounding curves."), std::string::npos);
}

TEST_F(DPlusTest, NothingInterpolatedLeavesTheFlagsClear) {
    Survey sv = survey();
    // Missing resistivities leave no curve to interpolate. The done flag raised below must then be
    // cleared and the survey not reported as changed.
    for (int i = 0; i < sv.NMTD; ++i)
        for (int k = 0; k < sv.hMTD[i].nFreq; ++k) sv.hMTD[i].SRes[k] = MissingValue;
    sv.DPlusSettings.DPlusDone = 1;
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(DPlusTest, FitFromPhaseInterpolatesTheIntegratedCurve) {
    const auto f = log_freqs(1.0, 8192.0, 27);
    // Two points give no |Z|-from-phase block: that curve keeps its observed values.
    Survey sv = make_loaded_survey({make_curve(Zxy, 100, f), make_curve(Zxy, 101, {8.0f, 64.0f})});
    // The integration from phase is on by default, and this test depends on it.
    ASSERT_EQ(sv.DPlusSettings.FitZFromPhase, 1);
    sv.DPlusSettings.DPlusMethod = 3;
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    EXPECT_EQ(sv.DPlusSettings.PSDone, 1);
    EXPECT_EQ(sv.hMTD[0].PS_nFreq, 27);
    EXPECT_EQ(sv.hMTD[1].PS_nFreq, 0);
    // The output frequencies are 8, 16, 32 and 64 Hz, and both ends of the usable range are
    // included.
    ASSERT_EQ(sv.hMTD[1].DP_nFreq, 4);  // 8 .. 64 Hz, the range of its points
    EXPECT_EQ(sv.hMTD[1].DP_Freq[0], 8.0f);
    EXPECT_NEAR(sv.hMTD[1].DP_ARes[0], sv.hMTD[1].SRes[0], 1e-3 * sv.hMTD[1].SRes[0]);
    for (int j = 0; j < 14; ++j) {
        float rho = 0, phz = 0;
        testing::two_layer(sv.hMTD[0].DP_Freq[j], rho, phz);
        // Wider than the 3 % allowed for observed data, because these resistivities come from
        // integrating the phase.
        EXPECT_NEAR(sv.hMTD[0].DP_ARes[j] / rho, 1.0, 0.1);
    }
    EXPECT_NE(log_text().find("|Z| data integrated from phase slope."), std::string::npos);
}

// ---------------------------------------------------------------- one curve, one station

TEST_F(DPlusTest, OneCurveIsUpdatedOnItsOwnFrequencies) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    // An update needs the frequencies of an existing DP block, so a curve without one is refused
    // and not given a new block. Indexes just outside the valid range, -1 and NMTD, also return 1.
    EXPECT_EQ(mtd_dplus_imtd(sv, 0), 1);  // no DP block yet
    EXPECT_EQ(sv.hMTD[0].DP_nFreq, 0);
    EXPECT_EQ(mtd_dplus_imtd(sv, -1), 1);
    EXPECT_EQ(mtd_dplus_imtd(sv, sv.NMTD), 1);

    int changed = 0;
    mtd_dplus_apply(sv, changed);
    const std::vector<float> before = sv.hMTD[0].DP_ARes;
    sv.DPlusSettings.DPlusDone = 0;
    // A list rebuilt from the settings would now start at 64 Hz. The update must keep the curve's
    // own 14 frequencies from 1 Hz.
    sv.DPlusSettings.DPlusFreqMin = 64.0f;  // the module list is not what the curve has
    // The five lowest points, 1 to 4 Hz, are raised by half so that the refitted values must
    // differ from the earlier ones.
    for (int k = 0; k < 5; ++k) sv.hMTD[0].SRes[k] *= 1.5f;
    EXPECT_EQ(mtd_dplus_imtd(sv, 0), 0);
    EXPECT_EQ(sv.hMTD[0].DP_nFreq, 14);
    EXPECT_EQ(sv.hMTD[0].DP_Freq[0], 1.0f);
    EXPECT_NE(sv.hMTD[0].DP_ARes, before);
    EXPECT_EQ(sv.DPlusSettings.DPlusDone, 1);
    EXPECT_NE(log_text().find("Updating stn 100.000 ZXY Parker D+ models."), std::string::npos);
    EXPECT_NE(log_text().find("D+ curve has been updated"), std::string::npos);
}

TEST_F(DPlusTest, OneStationUpdatesEachOfItsCurves) {
    Survey sv = survey();
    sv.DPlusSettings.FitZFromPhase = 0;
    // NCSRx is one past the last station and is refused.
    EXPECT_EQ(mtd_dplus_icsrx(sv, sv.NCSRx), 1);
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    // iMTD holds one curve index per Z type, at type minus one, and a negative entry means that
    // the station has no such curve. Asking for Zyy at station 100 picks the station with all
    // three types.
    int station = -1;
    for (int j = 0; j < sv.NCSRx; ++j)
        if (sv.hCSRx[j].Rx_Stn == 100.0 && sv.hCSRx[j].iMTD[Zyy - 1] >= 0) station = j;
    ASSERT_GE(station, 0);
    // Zeroing the values while keeping the block sizes leaves the update usable. Each curve above
    // 1 ohm-m afterwards must have been recomputed.
    for (const int i : sv.hCSRx[station].iMTD)
        if (i >= 0) sv.hMTD[i].DP_ARes.assign(sv.hMTD[i].DP_ARes.size(), 0.0f);
    EXPECT_EQ(mtd_dplus_icsrx(sv, station), 0);
    for (const int i : sv.hCSRx[station].iMTD) {
        if (i >= 0) {
            EXPECT_GT(sv.hMTD[i].DP_ARes[0], 1.0f) << i;
        }
    }
}

// ---------------------------------------------------------------- threads

// 100 stations of Zxy, Zyx and Zyy curves, each with its own noise; every
// 25th Zxy curve keeps one usable point and logs so.
Survey noisy_survey() {
    const auto f = log_freqs(1.0, 8192.0, 27);
    std::vector<MTDRecord> curves;
    for (const int zcmp : {Zxy, Zyx, Zyy}) {
        for (int stn = 0; stn < 100; ++stn) {
            MTDRecord rec = make_curve(zcmp, 100 + stn, f);
            const int i = static_cast<int>(curves.size());
            for (int k = 0; k < rec.nFreq; ++k) {
                // The noise is a fixed function of the point and curve numbers, so curves differ
                // from one another but each run gets the same data. Results swapped between curves
                // by a threading mistake would therefore show up.
                rec.SRes[k] *= 1.0f + 0.04f * std::sin(0.7f * k + 1.3f * i);
                rec.Z_phz[k] += 12.0f * std::cos(1.1f * k + 0.4f * i);
                if (zcmp == Zxy && stn % 25 == 0 && k > 0) rec.Z_mwgt[k] = rec.Z_pwgt[k] = 0.0f;
            }
            curves.push_back(rec);
        }
    }
    return make_loaded_survey(curves);
}

// Compares the stored bits and not the values, so even a difference in the last digit counts and
// equal NaN patterns match. Both vectors must hold at least n values; n of 0 returns first,
// because an empty vector may have no data pointer.
bool same_bits(const std::vector<float>& a, const std::vector<float>& b, int n) {
    return n == 0 || std::memcmp(a.data(), b.data(), sizeof(float) * n) == 0;
}

void expect_same_dplus_blocks(const Survey& a, const Survey& b) {
    ASSERT_EQ(a.NMTD, b.NMTD);
    for (int i = 0; i < a.NMTD; ++i) {
        const MTDRecord& x = a.hMTD[i];
        const MTDRecord& y = b.hMTD[i];
        // The counts must agree before the comparison, since the count of one curve is used to
        // read the arrays of both.
        ASSERT_EQ(x.DP_nFreq, y.DP_nFreq) << i;
        const int n = x.DP_nFreq;
        EXPECT_TRUE(same_bits(x.DP_Freq, y.DP_Freq, n) && same_bits(x.DP_ARes, y.DP_ARes, n) &&
                    same_bits(x.DP_ZPhz, y.DP_ZPhz, n) && same_bits(x.DP_ARes_pcterr, y.DP_ARes_pcterr, n) &&
                    same_bits(x.DP_Zperr, y.DP_Zperr, n) && same_bits(x.DP_Coher, y.DP_Coher, n))
            << "curve " << i;
    }
}

// The third argument of mtd_dplus_apply is the number of threads. One and eight threads must give
// identical bits and the same log text in the same order, so messages may not appear in the order
// in which threads happen to finish.
TEST_F(DPlusTest, ThreadsChangeNeitherTheResultsNorTheLog) {
    const Survey start = noisy_survey();
    ASSERT_EQ(start.NMTD, 300);
    for (const int method : {1, 2, 3}) {
        Survey one = start, many = start;
        one.DPlusSettings.DPlusMethod = many.DPlusSettings.DPlusMethod = method;
        int changed_one = 0, changed_many = 0;
        // The log keeps growing, so each run's text is cut out by position: the first starts at
        // the old length, the second where the first ended. The first piece must therefore be
        // taken before the second run starts.
        const std::size_t before = log_text().size();
        const int status_one = mtd_dplus_apply(one, changed_one, 1);
        const std::string log_one = log_text().substr(before);
        const int status_many = mtd_dplus_apply(many, changed_many, 8);
        const std::string log_many = log_text().substr(before + log_one.size());
        EXPECT_EQ(status_one, status_many) << method;
        EXPECT_EQ(changed_one, changed_many);
        EXPECT_EQ(one.DPlusSettings.DPlusDone, many.DPlusSettings.DPlusDone);
        EXPECT_EQ(log_one, log_many) << method;
        EXPECT_NE(log_one.find("Stn 175.000 ZXY: one usable point"), std::string::npos);
        EXPECT_NE(log_one.find("Point 300/300"), std::string::npos);
        expect_same_dplus_blocks(one, many);
    }
}

TEST_F(DPlusTest, AStationUpdateOnManyThreadsIsThatOfOne) {
    Survey one = noisy_survey();
    int changed = 0;
    // This creates the DP blocks that the station updates need. The data are then scaled, and the
    // copy is taken after that, so both surveys start from the same state with outdated blocks.
    mtd_dplus_apply(one, changed, 1);
    for (MTDRecord& rec : one.hMTD)
        for (float& r : rec.SRes) r *= 1.2f;
    Survey many = one;
    const std::size_t before = log_text().size();
    constexpr int stations = 20;
    // All updates of the first survey finish before those of the second begin; interleaving them
    // would mix the two logs that are compared by position.
    for (int station = 0; station < stations; ++station) EXPECT_EQ(mtd_dplus_icsrx(one, station, 1), 0);
    const std::string log_one = log_text().substr(before);
    // Each station holds three curves, so three threads allow one per curve.
    for (int station = 0; station < stations; ++station) EXPECT_EQ(mtd_dplus_icsrx(many, station, 3), 0);
    EXPECT_EQ(log_text().substr(before + log_one.size()), log_one);
    EXPECT_NE(log_one.find("|Z| from phase(Z) update is complete."), std::string::npos);
    EXPECT_EQ(one.DPlusSettings.nDPlusFreq, many.DPlusSettings.nDPlusFreq);
    expect_same_dplus_blocks(one, many);
}

TEST_F(DPlusTest, ThePassShowsTheBusyCursorWhileItRuns) {
    Survey sv = survey();
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    // The phase integration is on by default here, so it and the interpolation must share one busy
    // spell and not switch the cursor twice. The cursor must be back to normal when the call
    // returns.
    EXPECT_EQ(ui().busy_spells(), 1);
    EXPECT_FALSE(ui().busy());
}

}  // namespace
}  // namespace kestrel
