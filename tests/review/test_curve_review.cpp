/*
 * Plays scripted input to the curve and station review loops and checks where they end, what they
 * show and what they change in the survey. Each test queues its keys, buttons, clicks and field
 * values first and then calls curves() or stations(), which run a review until a queued event
 * leaves it. The survey and the CurveReview outlive a run, so a second run in the same test starts
 * from the edits, limits and settings of the first. The return value tells how the review ended,
 * and mode which view comes next.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "interaction/review_controls.h"
#include "kit/kit.h"
#include "review/curve_review.h"
#include "review/qcs_review.h"
#include "support/kit_fixture.h"
#include "survey/mtd_dplus.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// The interval doubles until n divided by it is at most 20: 45 / 2 is 22.5, so 4 is needed; 200 /
// 8 is 25, so 16.
TEST(ReviewSlider, TicksAreAPowerOfTwoApartAtMostTwentyOfThem) {
    const std::pair<int, int> cases[] = {{1, 1}, {20, 1}, {21, 2}, {45, 4}, {200, 16}};
    for (auto [n, t] : cases) EXPECT_EQ(slider_tick_interval(n), t) << n;
}

// A Zxx curve and Zxy curves at stations 100 to 103; the Zxx curve is the
// diagonal partner of the Zxy curve at 100.
class CurveReviewTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 1200, 900});
        kit::install_menu(IDR_MAIN_MENU);
        // Curve 0 is the Zxx curve at station 100 and curves 1 to 4 are the Zxy curves at 100 to
        // 103. Curves 0 and 1 share a station, so five curves make four stations; the indices in
        // the tests below rely on this order.
        std::vector<MTDRecord> curves = {make_curve(Zxx, 100.0, log_freqs(1.0, 8192.0, 8))};
        for (int i = 0; i < 4; ++i) curves.push_back(make_curve(Zxy, 100.0 + i, log_freqs(1.0, 8192.0, 8)));
        for (auto& c : curves) c.Stn_Name = std::to_string(static_cast<int>(c.Rx_Stn));
        sv = make_loaded_survey(curves);
        ASSERT_EQ(sv.NCSRx, 4);
    }
    // QCC_Review writes the curve it ended on back to curve and the next view to mode. The default
    // start, 1, is the Zxy curve that has a diagonal partner.
    int curves(int start = 1) {
        curve = start;
        return QCC_Review(sv, r, curve, mode);
    }
    int stations(int start = 0) {
        station = start;
        return QCT_Review(sv, r, station, mode);
    }
    // k counts the dialogs in the order shown, over all runs of the test. The fields are those the
    // dialog opened with: the first test below ends on curve 3 but still reads the description of
    // curve 1.
    std::string shown_field(int control, std::size_t k = 0) { return ui().dialogs_shown().at(k).fields.at(control); }

    Survey sv;
    CurveReview r;
    int curve = 0, station = 0, mode = 0;
};

TEST_F(CurveReviewTest, KeysStepThroughTheCurvesAndStopAtTheEnds) {
    // From curve 1 the first three keys lead to 4, the last curve; the next two are held there,
    // and 'p' steps back to 3.
    for (int k : {int{'n'}, int{'N'}, kit::KeyCursorDown, kit::KeyCursorRight, int{'n'}, int{'p'}}) ui().key(k);
    ui().menu(ID_EXIT);
    EXPECT_EQ(curves(), 0);
    EXPECT_EQ(mode, ReviewLeave);
    EXPECT_EQ(curve, 3);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(kit::dialog_loaded(IDD_REVIEW_CURVES));
    const auto& shown = ui().dialogs_shown().at(0);
    EXPECT_EQ(shown.id, IDD_REVIEW_CURVES);
    EXPECT_EQ(shown.mode, kit::Show::Modeless);
    EXPECT_EQ(shown.x, 1);
    EXPECT_EQ(shown_field(IDF_CURVES_DESCRIPTION), "100 ZXY Tx 1");
    EXPECT_EQ(shown_field(IDF_CURVES_FIRST), "100");
    EXPECT_EQ(shown_field(IDF_CURVES_LAST), "103");
    EXPECT_FALSE(r.changed);

    // From 3 three steps back reach 0, the fourth is held there, and the Next button goes on to 1.
    for (int k : {int{'P'}, kit::KeyCursorUp, kit::KeyCursorLeft, int{'p'}}) ui().key(k);
    ui().push(IDF_CURVES_NEXT);
    ui().push(IDF_CURVES_EXIT);
    curves(3);
    EXPECT_EQ(curve, 1);
}

TEST_F(CurveReviewTest, TheWheelStepsAndTheSliderIsHeldToTheCurves) {
    // A turn toward the user steps forward and one away steps back: 0, 1, 2, 1.
    ui().mouse_down(20.0, 20.0, kit::MouseWheelToward);
    ui().mouse_down(20.0, 20.0, kit::MouseWheelToward);
    ui().mouse_down(20.0, 20.0, kit::MouseWheelAway);
    ui().push(IDF_CURVES_EXIT);
    curves(0);
    EXPECT_EQ(curve, 1);

    ui().field(IDF_CURVES_TRACKBAR, "99");
    ui().push(IDF_CURVES_ZOOM_ALL);
    ui().push(IDF_CURVES_EXIT);
    curves(0);
    EXPECT_EQ(curve, 4);
}

TEST_F(CurveReviewTest, TheSpinChoosesHowManyCurvesAPageShows) {
    // Five curves around curve 2 are two on each side, 0 to 4. The setting lives in r, so the
    // second run needs no field value.
    ui().field(IDF_CURVES_PER_PLOT, "5");
    ui().push(IDF_CURVES_EXIT);
    curves(2);
    EXPECT_EQ(r.CurvesPerPlot, 5);
    EXPECT_EQ(r.PlotListCount, 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(r.PlotList[k], k);
    // The next visit opens with the same setting.
    ui().push(IDF_CURVES_EXIT);
    curves(4);
    EXPECT_EQ(r.PlotListCount, 3);  // two before the last curve
}

TEST_F(CurveReviewTest, ZoomInThenZoomAllOrAnotherCurveRestoresTheLimits) {
    // Zoom In takes two clicks as opposite corners, in page centimetres. Both lie in the
    // resistivity plot, and 3 of its 24 cm leave an eighth of the frequency decades. The axis is
    // logarithmic, so the ranges are compared as ratios.
    ui().push(IDF_CURVES_ZOOM_IN);
    ui().mouse_down(15.0, 20.0);
    ui().mouse_down(18.0, 23.0);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_LT(r.CurrentLimits.FreqMax / r.CurrentLimits.FreqMin, r.AllLimits.FreqMax / r.AllLimits.FreqMin);
    EXPECT_LT(r.CurrentLimits.AResMax, r.AllLimits.AResMax);

    ui().push(IDF_CURVES_ZOOM_IN);
    ui().mouse_down(15.0, 20.0);
    ui().mouse_down(18.0, 23.0);
    ui().push(IDF_CURVES_ZOOM_ALL);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_EQ(r.CurrentLimits.FreqMin, r.AllLimits.FreqMin);
    EXPECT_EQ(r.ZoomMode, 1);

    ui().push(IDF_CURVES_ZOOM_IN);
    ui().mouse_down(15.0, 20.0);
    ui().mouse_down(18.0, 23.0);
    ui().key('n');
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_EQ(r.CurrentLimits.AResMax, r.AllLimits.AResMax);
}

// Left sets, right clears, the middle button only refits and redraws.
TEST_F(CurveReviewTest, MouseButtonsSetAndClearSkipFlags) {
    ui().mouse_down(20.0, 20.0, kit::MouseMiddle);
    ui().rubber_band_end(33.0, 29.0);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_FALSE(r.changed);
    // A weight of 1 means the point is in use and 0 that it is skipped.
    EXPECT_EQ(sv.hMTD[1].Z_mwgt[0], 1.0f);

    // The box reaches past both plot areas, 9 to 33 by 1.5 to 29.5 cm, so it skips resistivity and
    // phase of every point of the current curve. Other curves keep their weights even when they
    // lie inside it.
    ui().mouse_down(8.0, 0.5);
    ui().rubber_band_end(33.9, 30.0);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_TRUE(r.changed);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(sv.hMTD[1].Z_mwgt[k], 0.0f);
        EXPECT_EQ(sv.hMTD[1].Z_pwgt[k], 0.0f);
        EXPECT_EQ(sv.hMTD[2].Z_mwgt[k], 1.0f);  // another curve
    }
    ui().mouse_down(8.0, 0.5, kit::MouseRight);
    ui().rubber_band_end(33.9, 30.0);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_EQ(sv.hMTD[1].Z_mwgt[3], 1.0f);
}

TEST_F(CurveReviewTest, CustomLimitsAreSwappedIntoOrderAndCancelStillZoomsToThem) {
    ui().push(IDF_CURVES_SET_CUSTOM);
    ui().push(IDF_LIMITS_CANCEL);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_EQ(r.ZoomMode, 2);
    EXPECT_FALSE(r.CustomLimitsSet);
    EXPECT_EQ(r.CurrentLimits.FreqMin, r.AllLimits.FreqMin);  // custom limits follow the list until confirmed

    ui().push(IDF_CURVES_SET_CUSTOM);
    // Minimum and maximum are typed the wrong way round; Continue stores them as 10 and 1000 and
    // marks the custom limits as confirmed.
    ui().field(IDF_LIMITS_FREQ_MIN, "1000");
    ui().field(IDF_LIMITS_FREQ_MAX, "10");
    ui().field(IDF_LIMITS_PHASE_MAX, "1200");
    ui().push(IDF_LIMITS_CONTINUE);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_TRUE(r.CustomLimitsSet);
    EXPECT_FLOAT_EQ(r.CustomLimits.FreqMin, 10.0f);
    EXPECT_FLOAT_EQ(r.CustomLimits.FreqMax, 1000.0f);
    EXPECT_FLOAT_EQ(r.CurrentLimits.ZPhzMax, 1200.0f);
    // Each of the two runs so far showed the review dialog and then the limits dialog, so index 3
    // is the second limits dialog.
    const auto& limits = ui().dialogs_shown().at(3);
    EXPECT_EQ(limits.id, IDD_CURVE_PLOT_LIMITS);
    EXPECT_EQ(limits.mode, kit::Show::Modal);

    // Zoom Custom after Zoom All.
    ui().push(IDF_CURVES_ZOOM_ALL);
    ui().push(IDF_CURVES_ZOOM_CUSTOM);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_FLOAT_EQ(r.CurrentLimits.FreqMax, 1000.0f);
}

TEST_F(CurveReviewTest, AShiftUpAndDownAgainLeavesTheCurveAsItWas) {
    // The steps multiply and divide by the same factor. Taking 25 percent off instead would leave
    // 1.25 * 0.75 = 0.9375 of the curve.
    const std::vector<float> before = sv.hMTD[1].SRes;
    ui().push(IDF_CURVES_SHIFT);
    ui().push(IDF_SHIFT_UP_25);
    ui().push(IDF_SHIFT_DOWN_25);
    ui().push(IDF_SHIFT_CONTINUE);
    ui().push(IDF_CURVES_EXIT);
    curves();
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(sv.hMTD[1].SRes[k], before[k], 1e-5f * before[k]);
    EXPECT_EQ(ui().dialogs_shown().at(1).id, IDD_SHIFT_CURVE);
    EXPECT_EQ(ui().dialogs_shown().at(2).id, IDD_REVIEW_CURVES);  // shown again after the shift
}

// The shift carries over to the station's Zxx curve; a missing value stays
// missing.
TEST_F(CurveReviewTest, AShiftCarriesOverToTheDiagonalCurve) {
    // Scaling the missing-value marker would turn it into an ordinary number that no longer reads
    // as missing.
    sv.hMTD[1].SRes[0] = MissingValue;
    const std::vector<float> before = sv.hMTD[1].SRes;
    ui().push(IDF_CURVES_SHIFT);
    ui().push(IDF_SHIFT_UP_25);
    // Steps compound: 1.25 * 1.025 = 1.28125, so 100 ohm-m becomes about 128.1.
    ui().push(IDF_SHIFT_UP_2_5);
    ui().push(IDF_SHIFT_CONTINUE);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(sv.hMTD[1].SRes[0], MissingValue);
    for (int k = 1; k < 8; ++k) EXPECT_NEAR(sv.hMTD[1].SRes[k], before[k] * 1.25f * 1.025f, 1e-4f * before[k]);
    // The partner is its own ARes_mag times the total factor. The loop starts at 0 because the
    // missing point belongs to the Zxy curve alone.
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(sv.hMTD[0].SRes[k], sv.hMTD[0].ARes_mag[k] * 1.25f * 1.025f, 1e-4f * sv.hMTD[0].ARes_mag[k]);
    EXPECT_EQ(sv.hMTD[2].SRes, sv.hMTD[2].ARes_mag);  // other curves as they were
}

// Cancel gives back the curve, skip flags set in the dialog included, and
// its diagonal partner.
TEST_F(CurveReviewTest, CancelInTheShiftDialogRestoresBothCurves) {
    // Doubling makes SRes differ from ARes_mag, so Cancel passes only if it puts back the saved
    // values; recomputing them from ARes_mag would lose the earlier shift.
    for (auto& v : sv.hMTD[0].SRes) v *= 2.0f;
    const MTDRecord zxx = sv.hMTD[0];
    const MTDRecord zxy = sv.hMTD[1];
    ui().push(IDF_CURVES_SHIFT);
    ui().push(IDF_SHIFT_DOWN_2_5);
    // The mouse still edits skip flags while the shift dialog is open, and Cancel has to undo
    // these as well.
    ui().mouse_down(8.0, 0.5);
    ui().rubber_band_end(33.9, 30.0);
    ui().push(IDF_SHIFT_CANCEL);
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(sv.hMTD[1].SRes, zxy.SRes);
    EXPECT_EQ(sv.hMTD[1].Z_mwgt, zxy.Z_mwgt);
    EXPECT_EQ(sv.hMTD[0].SRes, zxx.SRes);
}

TEST_F(CurveReviewTest, ClosingTheMainWindowInTheShiftDialogEndsTheReview) {
    // The close request must end both nested dialogs. No Exit is queued, since the outer review
    // has to stop by itself with 3.
    ui().push(IDF_CURVES_SHIFT);
    ui().close_request(0);
    EXPECT_EQ(curves(), 3);
    EXPECT_EQ(mode, ReviewMainClosed);
    EXPECT_FALSE(kit::dialog_loaded(IDD_SHIFT_CURVE));
    EXPECT_FALSE(kit::dialog_loaded(IDD_REVIEW_CURVES));
}

struct LeaveCase {
    int button;
    int mode;
};

TEST_F(CurveReviewTest, TheButtonsThatLeaveReturnTheirViewCodes) {
    const LeaveCase cases[] = {{IDF_CURVES_VIEW_SECTION, ReviewPseudosection},
                               {IDF_CURVES_BY_STATION, ReviewStation},
                               {IDF_CURVES_SAVE, ReviewSave},
                               {IDF_CURVES_EXIT, ReviewLeave}};
    for (const auto& c : cases) {
        // The view buttons all return 0, so the caller tells them apart by mode alone. Closing the
        // dialog counts as Exit; closing the main window also changes the return value, to 3.
        ui().push(c.button);
        EXPECT_EQ(curves(), 0);
        EXPECT_EQ(mode, c.mode) << c.button;
    }
    ui().menu(ID_SAVE);
    curves();
    EXPECT_EQ(mode, ReviewSave);
    ui().close_dialog();
    curves();
    EXPECT_EQ(mode, ReviewLeave);
    ui().close_request(0);
    EXPECT_EQ(curves(), 3);
    EXPECT_EQ(mode, ReviewMainClosed);
}

TEST_F(CurveReviewTest, TheStationViewStepsOverStationsWithoutCurves) {
    // Station 101 loses its curves, so 'n' goes from station 0 straight to 2, whose one curve is
    // number 3.
    sv.hCSRx[1].iMTD.fill(-1);
    ui().key('n');
    ui().push(IDF_CURVES_BY_CURVE);
    EXPECT_EQ(stations(0), 0);
    EXPECT_EQ(mode, ReviewCurve);
    EXPECT_EQ(station, 2);
    EXPECT_EQ(shown_field(IDF_CURVES_DESCRIPTION), "Stn 100 Tx 1");
    EXPECT_EQ(r.PlotListCount, 1);
    EXPECT_EQ(r.PlotList[0], 3);

    // Starting on the empty station 1 opens station 2, and 'p' then steps over 1 again to reach 0.
    ui().key('p');
    ui().push(IDF_CURVES_EXIT);
    stations(1);  // opens on the next station with curves
    EXPECT_EQ(station, 0);
    EXPECT_EQ(r.PlotListCount, 2);  // Zxx and Zxy of station 100
}

TEST_F(CurveReviewTest, AStationBoxEditsEveryCurveOfTheStation) {
    // Curves 0 and 1 both belong to station 100 and are edited together; curve 2 is at station 101
    // and keeps its weights.
    ui().mouse_down(8.0, 0.5);
    ui().rubber_band_end(33.9, 30.0);
    ui().push(IDF_CURVES_EXIT);
    stations(0);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(sv.hMTD[0].Z_mwgt[4], 0.0f);
    EXPECT_EQ(sv.hMTD[1].Z_mwgt[4], 0.0f);
    EXPECT_EQ(sv.hMTD[2].Z_mwgt[4], 1.0f);
}

// Update D+ recomputes the D+ curve from the edited data.
TEST_F(CurveReviewTest, UpdateDPlusRecomputesTheCurrentCurve) {
    // The D+ curves must exist before the review, or there would be no old result to compare with.
    ASSERT_EQ(mtd_dplus_initalize(sv), 0);
    mtd_dplus_count(sv.DPlusSettings, sv.nDataFreq);
    int changed = 0;
    mtd_dplus_apply(sv, changed);
    ASSERT_GE(sv.hMTD[1].DP_nFreq, 1);
    // The data change by a factor of 4 after the fit, so a recomputed curve has to differ. Curve 2
    // is checked too, as the button works on the current curve alone.
    for (auto& v : sv.hMTD[1].SRes) v *= 4.0f;
    const std::vector<float> before = sv.hMTD[1].DP_ARes;
    const std::vector<float> other = sv.hMTD[2].DP_ARes;
    r.ShowCurve[ShowDPlus] = true;
    ui().push(IDF_CURVES_UPDATE_DPLUS);
    ui().key('.');  // the run log's reset drains up to a key
    ui().push(IDF_CURVES_EXIT);
    curves();
    EXPECT_TRUE(r.changed);
    EXPECT_NE(sv.hMTD[1].DP_ARes, before);
    EXPECT_EQ(sv.hMTD[2].DP_ARes, other);
}

TEST_F(CurveReviewTest, NoStationWithCurvesGoesBackToThePseudosections) {
    // No input is queued, because the review must return 1 before it shows a dialog or waits for
    // an event.
    for (int j = 0; j < sv.NCSRx; ++j) sv.hCSRx[j].iMTD.fill(-1);
    EXPECT_EQ(stations(2), 1);
    EXPECT_EQ(mode, ReviewPseudosection);
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

}  // namespace
}  // namespace kestrel
