/*
 * Runs the capacitive-coupling command on a two-station survey through scripted dialog buttons,
 * then saves the result, loads it into a second Program and runs the command again. Buttons are
 * queued before the dispatch that uses them up. The first Program stays alive after the save, so
 * its values serve as the reference for the reloaded ones.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/wcc_model.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

class WccCommandTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        no_side_file();
        load(*p, write_survey("survey.avg", testing::two_station_text()));
    }
    // A failed ASSERT_EQ ends load itself, not its caller. After a failure within SetUp gtest
    // skips the test body, but a call made from a test body goes on to its next line.
    void load(Program& program, const std::string& file) {
        program.run.DataFile = file;
        program.run.FileTitle = "survey.avg";
        ASSERT_EQ(get_data(program.survey, program.md, file), 0);
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    // Starts at -1 so that a 0 after the first dispatch shows the command has set it.
    int ErrorFlag = -1;
};

// Applied, saved and loaded again, the correction is known: Continue with the
// same parameters leaves the data as they were saved.
TEST_F(WccCommandTest, ASavedCorrectionIsNotAppliedAgainAfterReload) {
    // A copy, taken before the command changes the curve in place.
    const std::vector<float> raw = p->survey.hMTD[0].ARes_mag;
    ui().push(IDF_WCC_CONTINUE);
    ui().push(IDF_WCCR_CONTINUE);
    dispatch_command(*p, ID_CORRECT_CAPACITIVE_COUPLING, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
    ASSERT_TRUE(p->md.WCC_Correction);
    const float T = p->survey.hMTD[0].WireCapApplied;
    // With a zero here, the later comparison of WireCapApplied would say nothing about the value
    // having been saved.
    ASSERT_NE(T, 0.0f);
    EXPECT_NE(p->survey.hMTD[0].ARes_mag.back(), raw.back());

    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    const std::string saved = read_text(dir() / "survey.avg");
    EXPECT_NE(saved.find("$KESTREL.WCC_Correction"), std::string::npos);
    EXPECT_NE(saved.find("$KESTREL.WireCapApplied"), std::string::npos);

    auto again = std::make_unique<Program>();  // the save wrote "survey.mde" beside it
    load(*again, path("survey.avg"));
    ASSERT_TRUE(again->md.WCC_Correction);
    for (int i = 0; i < again->survey.NMTD; ++i) {
        const MTDRecord& c = again->survey.hMTD[static_cast<std::size_t>(i)];
        const MTDRecord& before = p->survey.hMTD[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.WireCapApplied, before.WireCapApplied) << i;
    }
    const std::vector<float> reloaded = again->survey.hMTD[0].ARes_mag;
    ui().push(IDF_WCCR_CONTINUE);
    dispatch_command(*again, ID_CORRECT_CAPACITIVE_COUPLING, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    // The tolerance is relative: for a value of 100 it is 0.001.
    for (std::size_t k = 0; k < reloaded.size(); ++k)
        EXPECT_NEAR(again->survey.hMTD[0].ARes_mag[k], reloaded[k], 1e-5f * reloaded[k]) << k;
}

}  // namespace
}  // namespace kestrel
