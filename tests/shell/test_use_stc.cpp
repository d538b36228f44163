// "Use *.STC File" from the main menu: the corrections saved beside the data
// file shift the curves of a loaded line (stations 1000 and 1050, 100 ohm-m).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

class UseStc : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
        // Set to something so that the test can see the command clear it.
        p->run.OutputTitle = "a title";
    }
    // Returns a reference into the survey's own table, so it shows later changes; copy a value
    // that is to be compared afterwards.
    const MTDRecord& curve(double stn, int zcmp) const {
        for (int i = 0; i < p->survey.NMTD; ++i) {
            const MTDRecord& c = p->survey.hMTD[i];
            if (c.Rx_Stn == stn && c.ZCmp == zcmp) return c;
        }
        // A missing curve fails the test here, as there is no record to refer to.
        throw std::logic_error("no curve of type " + std::to_string(zcmp));
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    int ErrorFlag = -1;
};

TEST_F(UseStc, TheSavedCorrectionsShiftTheCurves) {
    // Named after survey.avg and in the same folder, so the command finds it without a chooser and
    // no answer is queued.
    ASSERT_EQ(STC_Write(path("survey.stc"), "saved", 2, std::vector<double>{1000.0, 1050.0},
                        std::vector<float>{16.0f, 16.0f}, std::vector<float>{50.0f, 400.0f}),
              0);
    dispatch_command(*p, ID_USE_STC_FILE, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_EQ(p->run.StaticsChanged, 0);
    EXPECT_EQ(p->run.OutputTitle, "");
    // From 100 ohm-m, station 1000 is halved to 50 and station 1050 raised fourfold to 400, in
    // both curve types.
    for (int z : {Zxy, Zyx}) {
        EXPECT_NEAR(curve(1000.0, z).SRes[2], 50.0f, 1e-3f) << z;
        EXPECT_NEAR(curve(1050.0, z).SRes[2], 400.0f, 1e-2f) << z;
    }
    EXPECT_TRUE(log_has("Static corrections finished."));
}

TEST_F(UseStc, WithoutTheFileCancelLeavesTheCurves) {
    // A copy of the number, not a reference, or the last check would compare the curve with
    // itself.
    const float before = curve(1000.0, Zxy).SRes[0];
    // No ".stc" was written, so the command asks for one, and nullopt is Cancel.
    ui().answer_file(std::nullopt);
    dispatch_command(*p, ID_USE_STC_FILE, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 1);
    ASSERT_FALSE(ui().choosers().empty());
    // back() takes the newest chooser, because the load in SetUp may have shown one for the side
    // file.
    EXPECT_EQ(ui().choosers().back().title, "Open Kestrel *.STC file");
    // Exact equality is right here: an untouched value has not been through any arithmetic.
    EXPECT_EQ(curve(1000.0, Zxy).SRes[0], before);
}

}  // namespace
}  // namespace kestrel
