#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "avgfile/avg_write.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"
#include "shell/nscs_merge.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

// One station with a natural-source and a controlled-source Zxy curve, and a
// second station whose natural-source curve lies wholly above 256 Hz.
std::string mixed_text() {
    using testing::CurveSpec;
    return testing::avg_text({{"L1",
                               {CurveSpec{100.0, "ZXY", 0.0, {1.0, 4.0, 16.0, 64.0, 256.0, 1024.0}},
                                CurveSpec{101.0, "ZXY", 0.0, {512.0, 1024.0, 2048.0, 4096.0}},
                                CurveSpec{100.0, "ZXY", 50.0, {64.0, 128.0, 256.0, 1024.0, 4096.0}}}}});
}

class MergeTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"test", -1, -1, 800, 600});
        no_side_file();
        ASSERT_EQ(get_data(sv(), p->md, write_survey("mixed.avg", mixed_text())), 0);
        ASSERT_EQ(sv().NMTD, 3);
    }
    Survey& sv() { return p->survey; }
    int merge() { return nscs_merge(sv(), p->merge, p->run.DataChanged); }
    void run_continue() {
        ui().push(IDF_NSCS_CONTINUE);
        barrier();
    }
    std::vector<float> freqs(int i) {
        const auto& c = sv().hMTD[static_cast<std::size_t>(i)];
        return {c.Freq.begin(), c.Freq.begin() + c.nFreq};
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
};

TEST_F(MergeTest, KeepsNaturalSourceBelowAndControlledSourceAboveTheCutOffs) {
    run_continue();
    EXPECT_EQ(merge(), 0);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, 125);
    EXPECT_EQ(shown.x, 1920 - 300 - 2);  // the 200-unit dialog is 300 pixels wide
    EXPECT_EQ(shown.y, 26);
    EXPECT_EQ(shown.fields.at(IDF_NSCS_FREEZE), "1");

    // The station-101 curve had no point at or below 256 Hz: it is gone. The
    // two halves of station 100 are one curve, the two points of 256 Hz one.
    ASSERT_EQ(sv().NMTD, 1);
    EXPECT_EQ(sv().NCSRx, 1);
    EXPECT_EQ(freqs(0), (std::vector<float>{1.0f, 4.0f, 16.0f, 64.0f, 128.0f, 256.0f, 1024.0f, 4096.0f}));
    EXPECT_EQ(sv().hCSRx[0].iMTD[Zxy - 1], 0);
    EXPECT_GT(sv().hMTD[0].CS_nFreq, 0);  // the spline of the whole band
    for (int i = 0; i < sv().NMTD; ++i) {
        const auto& c = sv().hMTD[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.Tx_TrkStn, 0.0);
        for (int k = 0; k < c.nFreq; ++k) EXPECT_EQ(c.Tx_Amp[static_cast<std::size_t>(k)], -1.0f);
    }
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_NE(log_text().find("\n\nMerging CS and NS data.\n"), std::string::npos);
    EXPECT_NE(log_text().find("\nCS and NS data merged for 1 stations.\n"), std::string::npos);
}

// The controlled-source transmitter has no curve left: the table holds the
// natural source alone, and every curve and station points at it.
TEST_F(MergeTest, TheMergedAwayTransmitterLeavesTheTable) {
    ASSERT_EQ(sv().NCSTx, 2);
    run_continue();
    ASSERT_EQ(merge(), 0);
    ASSERT_EQ(sv().NCSTx, 1);
    EXPECT_EQ(sv().hCSTx[0].Tx_TrkStn, 0.0);
    EXPECT_EQ(sv().hCSTx[0].Tx_Type, 1);
    for (int i = 0; i < sv().NMTD; ++i) EXPECT_EQ(sv().hMTD[static_cast<std::size_t>(i)].iCSTx, 0);
    for (int i = 0; i < sv().NCSRx; ++i) EXPECT_EQ(sv().hCSRx[static_cast<std::size_t>(i)].iCSTx, 0);
}

TEST_F(MergeTest, CancelOrAnotherCloseChangesNothing) {
    ui().push(IDF_NSCS_CANCEL);
    EXPECT_EQ(merge(), 1);
    ui().field(IDF_NSCS_NS_CUTOFF, "10");
    ui().close_dialog();
    EXPECT_EQ(merge(), 1);
    EXPECT_EQ(sv().NMTD, 3);
    EXPECT_EQ(p->merge.NSCutoff, 256.0f);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_EQ(log_text().find("Merging CS and NS data."), std::string::npos);
}

TEST_F(MergeTest, FreezingTakesTheCorrectedResistivityWhereItIsPresent) {
    auto& c = sv().hMTD[0];
    const int n = c.nFreq;
    ASSERT_GE(n, 2);
    c.SRes[0] = 42.0f;
    c.SRes[1] = MissingValue;
    const float observed1 = c.ARes_mag[1];
    const float f0 = c.Freq[0], f1 = c.Freq[1];
    ui().field(IDF_NSCS_NS_CUTOFF, "8192");
    ui().field(IDF_NSCS_CS_CUTOFF, "1");
    run_continue();
    ASSERT_EQ(merge(), 0);
    bool seen0 = false, seen1 = false;
    for (int i = 0; i < sv().NMTD; ++i) {
        const auto& m = sv().hMTD[static_cast<std::size_t>(i)];
        for (int k = 0; k < m.nFreq; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            // The curve's repeated frequencies are merged, which rounds
            // every resistivity through its square root.
            if (m.Freq[kk] == f0 && std::abs(m.SRes[kk] - 42.0f) < 1.0E-4f) {
                EXPECT_FLOAT_EQ(m.ARes_mag[kk], 42.0f);
                seen0 = true;
            }
            if (m.Freq[kk] == f1 && !is_present(m.SRes[kk])) {
                EXPECT_EQ(m.ARes_mag[kk], observed1);
                seen1 = true;
            }
        }
    }
    EXPECT_TRUE(seen0);
    EXPECT_TRUE(seen1);
}

TEST_F(MergeTest, BothCutOffsAreClampedWhenTheDialogOpens) {
    p->merge.NSCutoff = 20000.0f;
    p->merge.CSCutoff = 0.25f;
    run_continue();
    ASSERT_EQ(merge(), 0);
    EXPECT_EQ(p->merge.NSCutoff, 8192.0f);
    EXPECT_EQ(p->merge.CSCutoff, 1.0f);
}

TEST(MergeCurves, TheDPlusPointsAreCutByTheSameRule) {
    Survey sv;
    sv.hMTD.resize(1);
    sv.NMTD = 1;
    MTDRecord& c = sv.hMTD[0];
    c.Tx_TrkStn = 7.0;  // controlled source
    c.set_nfreq(2);
    c.Freq = {100.0f, 200.0f};
    c.set_dp_nfreq(3);
    c.DP_Freq = {50.0f, 150.0f, 300.0f};
    c.DP_ARes = {1.0f, 2.0f, 3.0f};
    nscs_merge_curves(sv, NscsMergeSettings{256.0f, 128.0f, 0});
    ASSERT_EQ(sv.NMTD, 1);
    EXPECT_EQ(c.nFreq, 1);
    EXPECT_EQ(c.Freq[0], 200.0f);
    EXPECT_EQ(c.DP_nFreq, 2);
    EXPECT_EQ(c.DP_Freq[0], 150.0f);
    EXPECT_EQ(c.DP_ARes[1], 3.0f);
}

// A second merge with the same settings keeps every point of the first: with
// no controlled-source curve left there is nothing to merge.
TEST_F(MergeTest, ASecondMergeKeepsEveryPoint) {
    run_continue();
    ASSERT_EQ(merge(), 0);
    const std::vector<float> first = freqs(0);
    p->run.DataChanged = 0;
    run_continue();
    ASSERT_EQ(merge(), 0);
    ASSERT_EQ(sv().NMTD, 1);
    EXPECT_EQ(freqs(0), first);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_TRUE(log_has("No CS data to merge: the data are unchanged."));
}

// A line of two transmitters and no natural source: the merge would keep
// only its high band and join the transmitters' curves. It is refused.
TEST_F(MergeTest, ASurveyWithoutNaturalSourceDataIsLeftAsItIs) {
    const std::string file = std::string(KESTREL_TEST_DATA_DIR) + "/roundtrip/merge_no_natural_source.avg";
    ASSERT_EQ(get_data(sv(), p->md, file), 0);
    ASSERT_EQ(sv().NMTD, 4);
    const auto saved = [&] {
        std::ostringstream out;
        avg_write_csamt(out, sv(), p->md, "", "01/01/27");
        return out.str();
    };
    const std::string before = saved();
    run_continue();
    EXPECT_EQ(merge(), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(sv().NMTD, 4);
    EXPECT_EQ(sv().NCSTx, 2);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_TRUE(log_has("No NS data to merge: the data are unchanged."));
    EXPECT_FALSE(log_has("Merging CS and NS data."));
}

// The |Z|-from-phase block is cut and joined with its points, so the next
// "ps" file keeps each value at its own frequency.
TEST(MergeCurves, TheZFromPhasePointsGoWithTheirFrequencies) {
    Survey sv;
    sv.hMTD.resize(2);
    sv.NMTD = 2;
    for (int i = 0; i < 2; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        c.Rx_TrkStn = 100.0;
        c.ZCmp = Zxy;
        c.Tx_TrkStn = i == 0 ? 0.0 : 3.0;
        c.set_nfreq(3);
        c.Freq = i == 0 ? std::vector<float>{512.0f, 8.0f, 64.0f} : std::vector<float>{64.0f, 2048.0f, 16.0f};
        c.PS_nFreq = 3;
        for (int k = 0; k < 3; ++k)
            c.PS_ARes[static_cast<std::size_t>(k)] = 10.0f * c.Freq[static_cast<std::size_t>(k)];
    }
    sv.hMTD[1].PS_nFreq = 0;  // no |Z| from phase for the controlled source
    nscs_merge_curves(sv, NscsMergeSettings{256.0f, 32.0f, 0});
    ASSERT_EQ(sv.NMTD, 1);
    const MTDRecord& c = sv.hMTD[0];
    ASSERT_EQ(c.nFreq, 4);
    EXPECT_EQ(std::vector<float>(c.Freq.begin(), c.Freq.begin() + 4),
              (std::vector<float>{8.0f, 64.0f, 64.0f, 2048.0f}));
    ASSERT_EQ(c.PS_nFreq, 4);
    EXPECT_EQ(c.PS_ARes[0], 80.0f);
    EXPECT_EQ(c.PS_ARes[1], 640.0f);
    EXPECT_EQ(c.PS_ARes[2], MissingValue);
    EXPECT_EQ(c.PS_ARes[3], MissingValue);
    EXPECT_EQ(c.Tx_TrkStn, 0.0);
}

}  // namespace
}  // namespace kestrel
