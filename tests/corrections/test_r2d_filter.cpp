// The robust 2D smoothing filter: which points are gathered for a target,
// how they are weighted, and the command with its dialog.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/r2d_filter.h"
#include "foundation/resource.h"
#include "support/kit_fixture.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel {
namespace {

using testing::KitTest;

// One point per curve: station, frequency, SRes, phase, weight.
struct Pt {
    double stn;
    float freq = 10.0f;
    float sres = 100.0f;
    float phase = 785.0f;
    float mwgt = 1.0f;
    int zcmp = Zxy;
};

Survey survey_of(const std::vector<Pt>& pts) {
    Survey sv;
    for (const Pt& p : pts) {
        MTDRecord rec;
        rec.ZCmp = p.zcmp;
        rec.Rx_Stn = rec.Rx_TrkStn = p.stn;
        rec.Tx_TrkStn = 0.0;
        rec.set_nfreq(1);
        rec.Freq[0] = p.freq;
        rec.SRes[0] = rec.ARes_mag[0] = p.sres;
        rec.Z_phz[0] = rec.ZPfld[0] = p.phase;
        rec.Z_mwgt[0] = rec.Z_pwgt[0] = p.mwgt;
        sv.hMTD.push_back(rec);
    }
    sv.NMTD = static_cast<int>(pts.size());
    sv.DataStats.MedianZPhz = {785.0f, 785.0f, 785.0f, 785.0f};
    return sv;
}

float smoothed_sres(const std::vector<Pt>& pts, R2dSettings s = {50.0f, 0.1f, 0.1f}) {
    Survey sv = survey_of(pts);
    r2d_smooth(sv, s);
    return sv.hMTD[0].SRes[0];
}

// Two gathered points get equal rank weights: the mean of the square roots,
// weighted by distance.
float two_point_mean(float a, float b, float w) {
    const float m = (std::sqrt(a) + w * std::sqrt(b)) / (1.0f + w);
    return m * m;
}

TEST(R2dSmooth, AloneOnItsTypeNothingChanges) {
    EXPECT_EQ(smoothed_sres({{1000.0, 10.0f, 100.0f}, {1050.0, 10.0f, 400.0f, 785.0f, 1.0f, Zyx}}), 100.0f);
}

TEST(R2dSmooth, CurvesOfAnotherTransmitterAreNotGathered) {
    Survey sv = survey_of({{1000.0, 10.0f, 100.0f}, {1000.0, 10.0f, 400.0f}});
    sv.hMTD[1].Tx_TrkStn = 2.0;
    r2d_smooth(sv, {50.0f, 0.1f, 0.1f});
    EXPECT_EQ(sv.hMTD[0].SRes[0], 100.0f);
    EXPECT_EQ(sv.hMTD[1].SRes[0], 400.0f);
}

TEST(R2dSmooth, StationWeightsAlongTheLine) {
    const struct {
        double neighbour;
        float weight;  // 0: not gathered
    } cases[] = {{1050.0, 0.2f}, {1075.0, 0.1f}, {1100.0, 0.0f}, {950.0, 0.2f}};
    for (const auto& c : cases) {
        const float got = smoothed_sres({{1000.0, 10.0f, 100.0f}, {c.neighbour, 10.0f, 400.0f}});
        const float want = c.weight == 0.0f ? 100.0f : two_point_mean(100.0f, 400.0f, c.weight);
        EXPECT_NEAR(got, want, 1e-3f) << c.neighbour;
    }
}

TEST(R2dSmooth, FrequencyWeightsDownTheSounding) {
    // 5 % away: (ln 1.05 x 20)^2 = 0.952, a weight of 0.512.
    const float w = 1.0f / (std::pow(std::log(1.05f) * 20.0f, 2.0f) + 1.0f);
    EXPECT_NEAR(w, 0.512f, 1e-3f);
    EXPECT_NEAR(smoothed_sres({{1000.0, 10.0f, 100.0f}, {1000.0, 10.5f, 400.0f}}), two_point_mean(100.0f, 400.0f, w),
                1e-2f);
    EXPECT_EQ(smoothed_sres({{1000.0, 10.0f, 100.0f}, {1000.0, 12.0f, 400.0f}}), 100.0f);  // ratio beyond exp(0.15)
}

TEST(R2dSmooth, ExtremeValuesGetTheMinimumWeight) {
    // Square roots 1, 2 and 10: the middle one at rank weight 1, the others 0.1.
    const float mean = (0.1f * 1.0f + 2.0f + 0.1f * 10.0f) / 1.2f;
    EXPECT_NEAR(smoothed_sres({{1000.0, 10.0f, 4.0f}, {1000.0, 10.0f, 1.0f}, {1000.0, 10.0f, 100.0f}}), mean * mean,
                1e-4f);
}

// Results are written in place: later targets gather values already smoothed.
TEST(R2dSmooth, SkippedPointsAreSmoothedButNeverGathered) {
    Survey sv = survey_of({{1000.0, 10.0f, 100.0f}, {1000.0, 10.0f, 10000.0f, 785.0f, 0.0f}, {1000.0, 10.0f, 400.0f}});
    r2d_smooth(sv, {50.0f, 0.1f, 0.1f});
    EXPECT_NEAR(sv.hMTD[0].SRes[0], 225.0f, 1e-3f);   // ((10 + 20) / 2)^2, the skipped 10000 left out
    EXPECT_NEAR(sv.hMTD[1].SRes[0], 306.25f, 1e-3f);  // ((15 + 20) / 2)^2
}

// A missing or negative SRes, or a missing phase, would turn the means into NaN.
TEST(R2dSmooth, MissingValuesAreLeftOut) {
    Survey sv = survey_of(
        {{1000.0, 10.0f, 100.0f, 700.0f}, {1000.0, 10.0f, MissingValue, 900.0f}, {1000.0, 10.0f, -5.0f, MissingValue}});
    r2d_smooth(sv, {50.0f, 0.1f, 0.1f});
    EXPECT_EQ(sv.hMTD[0].SRes[0], 100.0f);
    EXPECT_NEAR(sv.hMTD[0].Z_phz[0], 800.0f, 1e-3f);
    for (const MTDRecord& c : sv.hMTD) {
        EXPECT_FALSE(std::isnan(c.SRes[0]));
        EXPECT_FALSE(std::isnan(c.Z_phz[0]));
    }
}

// Phases near +-pi are folded before they are averaged and flipped back.
TEST(R2dSmooth, PhasesOfTheThirdQuadrantAreFoldedAndFlippedBack) {
    Survey sv = survey_of({{1000.0, 10.0f, 100.0f, 3100.0f}, {1000.0, 10.0f, 100.0f, -3100.0f}});
    sv.DataStats.MedianZPhz[0] = 3000.0f;
    r2d_smooth(sv, {50.0f, 0.1f, 0.1f});
    EXPECT_NEAR(std::fabs(sv.hMTD[0].Z_phz[0]), 3141.59f, 0.1f);
}

class R2dCommand : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        sv = survey_of({{1000.0, 10.0f, 100.0f}, {1050.0, 10.0f, 400.0f}, {1100.0, 10.0f, 100.0f}});
        sv.StaticCorrection.MedianStnSpacing = 50.0f;
    }
    Survey sv;
    int DataChanged = 0;
};

TEST_F(R2dCommand, CancelChangesNothing) {
    ui().push(IDF_R2D_CANCEL);
    EXPECT_EQ(r2d_filter(sv, DataChanged), 1);
    EXPECT_EQ(DataChanged, 0);
    EXPECT_EQ(sv.hMTD[1].SRes[0], 400.0f);
}

TEST_F(R2dCommand, TheDialogStartsFromTheStationSpacingAndTheSettingsAreUsed) {
    ui().field(IDF_R2D_WIDTH, "25");
    ui().push(IDF_R2D_CONTINUE);
    EXPECT_EQ(r2d_filter(sv, DataChanged), 0);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, IDD_R2D_FILTER);
    EXPECT_EQ(shown.fields.at(IDF_R2D_WIDTH), "50.00");
    EXPECT_EQ(shown.fields.at(IDF_R2D_RATIO), "0.10");
    EXPECT_EQ(shown.fields.at(IDF_R2D_MIN_WEIGHT), "0.10");
    EXPECT_EQ(shown.y, 26);
    // A width of 25 leaves every station alone.
    EXPECT_EQ(sv.hMTD[1].SRes[0], 400.0f);
    EXPECT_EQ(DataChanged, 1);
    EXPECT_TRUE(log_has("Robust 2D smoothing filter finished."));
}

TEST_F(R2dCommand, WithTheDefaultsNeighboursAreDrawnTogether) {
    ui().push(IDF_R2D_CONTINUE);
    EXPECT_EQ(r2d_filter(sv, DataChanged), 0);
    EXPECT_LT(sv.hMTD[1].SRes[0], 400.0f);
    EXPECT_GT(sv.hMTD[0].SRes[0], 100.0f);
}

}  // namespace
}  // namespace kestrel
