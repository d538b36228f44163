/*
 * Runs the sync review from the main menu with scripted input and checks what it leaves behind in
 * the run state. The review reads its own events, so they are queued before dispatch_command,
 * which returns only when the review is left.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

class SyncCommand : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    // Starts at a value that neither test expects, so a command that leaves it unset fails.
    int ErrorFlag = -1;
};

// Skip flags set in the review are changed data even when it is left
// without saving; nothing is saved then.
TEST_F(SyncCommand, SkipsBeforeExitAreChangedDataButNotSaved) {
    ui().mouse_down(0.0, 0.0);
    ui().rubber_band_end(24.0, 17.8);
    ui().push(IDF_SYNC_EXIT);
    dispatch_command(*p, ID_REVIEW_SYNC, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(std::filesystem::exists(dir() / "survey.$avg"));
}

TEST_F(SyncCommand, LeavingUntouchedChangesNothing) {
    // Exit in the menu ends only the review here: dispatch_command returns with the same flag, 2,
    // as after the dialog's own exit button, and no ProgramStop is thrown.
    ui().menu(ID_EXIT);
    dispatch_command(*p, ID_REVIEW_SYNC, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(p->run.DataChanged, 0);
}

}  // namespace
}  // namespace kestrel
