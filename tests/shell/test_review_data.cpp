#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell/review_data.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class ReviewDataTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
    }
    // Review Data starts with logtext_reset, which drains up to a key press.
    void command() { dispatch_command(*p, ID_REVIEW_DATA, ErrorFlag); }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    int ErrorFlag = -1;
};

TEST_F(ReviewDataTest, LeavingWithoutEditsChangesNothing) {
    barrier();
    ui().menu(ID_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
}

// Skip flags set in the review are data changed: Exit asks to save.
TEST_F(ReviewDataTest, EditsInTheReviewAreChangedData) {
    barrier();
    ui().mouse_down(0.1, 0.1);
    ui().rubber_band_end(23.9, 17.7);
    ui().menu(ID_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
}

// Save Data saves (both flags set first), then the review goes on.
TEST_F(ReviewDataTest, SaveFromTheReviewThenGoOn) {
    barrier();
    ui().menu(ID_SAVE);
    continue_save();
    ui().menu(ID_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_TRUE(fs::exists(dir() / "survey.stc"));
    EXPECT_TRUE(fs::exists(dir() / "survey.$avg"));
    EXPECT_EQ(ui().dialogs_shown().front().id, IDD_REVIEW_PSEUDOSECTIONS);
    EXPECT_EQ(ui().dialogs_shown().back().id, IDD_REVIEW_PSEUDOSECTIONS);  // open again after the save
}

TEST_F(ReviewDataTest, ACancelledSaveEndsTheReview) {
    barrier();
    ui().push(IDF_SECTION_SAVE);
    cancel_save();
    command();
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
}

TEST_F(ReviewDataTest, TheCurveViewsComeBackToThePseudosections) {
    barrier();
    ui().push(IDF_SECTION_BY_CURVE);
    ui().menu(ID_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_TRUE(log_has("The curve and station views are not available: back to the pseudosections."));
}

TEST_F(ReviewDataTest, NoDataAndTheMainWindowsClose) {
    Program empty;
    EXPECT_EQ(Review_Data(empty), 1);
    barrier();
    ui().close_request(0);
    EXPECT_THROW(command(), ProgramStop);  // no changed data: no question
}

}  // namespace
}  // namespace kestrel
