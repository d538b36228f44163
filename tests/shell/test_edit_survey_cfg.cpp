#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class EditSurveyCfg : public testing::ShellTest {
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
    int ErrorFlag = -1;
};

// Edits accepted in the editor are changed data, and the next save carries
// them into the sounding and metadata files.
TEST_F(EditSurveyCfg, AcceptedEditsReachTheSavedFiles) {
    ui().field(IDF_CFG_JOB_NAME, "Copper Hill");
    ui().field(IDF_CFG_LINE_AZIMUTH, "37.5");
    ui().push(IDF_CFG_CONTINUE);
    dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);

    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    const std::string mde = read_text(dir() / "survey.mde");
    EXPECT_NE(mde.find("Copper Hill"), std::string::npos) << mde;
    EXPECT_NE(mde.find("37.5"), std::string::npos) << mde;
    EXPECT_NE(read_text(dir() / "survey.avg").find("Copper Hill"), std::string::npos);
}

TEST_F(EditSurveyCfg, CancelChangesNothing) {
    ui().field(IDF_CFG_JOB_NAME, "Copper Hill");
    ui().push(IDF_CFG_CANCEL);
    dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(p->run.DataChanged, 0);
    EXPECT_NE(p->survey.CSLine.Job_Name, "Copper Hill");
}

}  // namespace
}  // namespace kestrel
