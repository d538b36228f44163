#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The views hand over the curve and the station: the station view opens on
// the station of the curve on show, and the curve view comes back on the
// first curve of a station stepped to.
TEST_F(ReviewDataTest, TheViewsSwitchByTheirCodesAndHandOverCurveAndStation) {
    const Survey& sv = p->survey;
    ASSERT_EQ(sv.NMTD, 4);
    ASSERT_EQ(sv.NCSRx, 2);
    barrier();
    ui().push(IDF_SECTION_BY_CURVE);
    ui().push(IDF_CURVES_NEXT);
    ui().push(IDF_CURVES_BY_STATION);
    ui().push(IDF_CURVES_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->review.curve, 1);
    const int station = sv.hMTD[1].iCSRx;
    EXPECT_EQ(p->review.station, station);

    const int other = 1 - station;
    int first = -1;
    for (int c : sv.hCSRx[static_cast<std::size_t>(other)].iMTD)
        if (c >= 0 && first < 0) first = c;
    barrier();
    ui().push(IDF_SECTION_BY_STATION);
    ui().push(other > station ? IDF_CURVES_NEXT : IDF_CURVES_PREVIOUS);
    ui().push(IDF_CURVES_BY_CURVE);
    ui().push(IDF_CURVES_VIEW_SECTION);
    ui().menu(ID_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->review.station, other);
    EXPECT_EQ(p->review.curve, first);
    EXPECT_EQ(p->run.DataChanged, 0);
    std::vector<int> shown;
    for (const auto& d : ui().dialogs_shown()) shown.push_back(d.id);
    EXPECT_EQ(shown, (std::vector<int>{IDD_REVIEW_PSEUDOSECTIONS, IDD_REVIEW_CURVES, IDD_REVIEW_STATION,
                                       IDD_REVIEW_PSEUDOSECTIONS, IDD_REVIEW_STATION, IDD_REVIEW_CURVES,
                                       IDD_REVIEW_PSEUDOSECTIONS}));
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
}

// A skip flag set with the mouse in the curve view is changed data.
TEST_F(ReviewDataTest, AnEditInTheCurveViewIsChangedData) {
    barrier();
    ui().push(IDF_SECTION_BY_CURVE);
    ui().mouse_down(8.0, 1.0);
    ui().rubber_band_end(34.0, 30.0);
    ui().push(IDF_CURVES_EXIT);
    command();
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_EQ(p->survey.hMTD[0].Z_mwgt[0], 0.0f);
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
