#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

// How often `what` stands in `text`.
std::size_t count_of(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

namespace fs = std::filesystem;

class EditSurveyCfg : public testing::ShellTest {
protected:
    // Saves, and finds the orientation of z up (heading 90) in the side file
    // and in every curve of the sounding file.
    void save_and_expect_every_curve_z_up() {
        continue_save();
        ASSERT_EQ(put_data(*p), 0);
        const std::string avg = read_text(dir() / "survey.avg");
        EXPECT_EQ(count_of(avg, "$Rx.HPR="), static_cast<std::size_t>(p->survey.NMTD)) << avg;
        EXPECT_EQ(count_of(avg, "$Rx.HPR=90,0,0\n"), static_cast<std::size_t>(p->survey.NMTD)) << avg;
        EXPECT_NE(read_text(dir() / "survey.mde").find("$Rx.HPR = 90,0,0\n"), std::string::npos);
    }

    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
    }
    // The same stations on a line at 90 degrees, which is the x azimuth.
    void load_with_line_azimuth() {
        no_side_file();
        p->run.DataFile = write_survey("survey.avg", "$Line.Azimuth = 90\n" + testing::two_station_text());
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

// Z up chosen, the default orientation set, then Cancel: the header is given
// back but the orientations stay, with the sense of z they were set from, and
// they are changed data that the next save writes into every curve.
TEST_F(EditSurveyCfg, CancelKeepsTheDefaultOrientationSet) {
    load_with_line_azimuth();
    ASSERT_EQ(p->survey.CSLine.ZPositive, 2);
    ui().field(IDF_CFG_JOB_NAME, "Copper Hill");
    ui().choose(IDF_CFG_Z_POSITIVE, 1);
    ui().push(IDF_CFG_DEFAULT_ORIENTATION);
    ui().push(IDF_CFG_CANCEL);
    dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(p->run.DataChanged, 1);
    EXPECT_NE(p->survey.CSLine.Job_Name, "Copper Hill");
    EXPECT_EQ(p->survey.CSLine.ZPositive, 1);

    save_and_expect_every_curve_z_up();
}

// Z up chosen and Continue: the orientations that nobody gave follow it and
// keep following the line's default, which is saved.
TEST_F(EditSurveyCfg, OrientationsNobodyGaveFollowTheSenseOfZChosen) {
    load_with_line_azimuth();
    ui().choose(IDF_CFG_Z_POSITIVE, 1);
    ui().push(IDF_CFG_CONTINUE);
    dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    for (int i = 0; i < p->survey.NMTD; ++i) {
        EXPECT_EQ(p->survey.hMTD[i].Rx_HPR[2], 0.0f) << i;
        EXPECT_EQ(p->survey.hMTD[i].KeyLevel[MTDRecord::LRxHPR], 0) << i;
    }
    // Saved as the line's in the side file and, following it, in every curve,
    // so that the sounding file alone keeps the sense of z chosen.
    save_and_expect_every_curve_z_up();
}

class ExampleSurveyCfg : public testing::ShellTest {
protected:
    // A copy of the example (with its side and station files) in `folder`,
    // its first line loaded.
    std::unique_ptr<Program> load_example_in(const fs::path& folder) {
        const fs::path examples = fs::path(KESTREL_SHARED_DATA_DIR).parent_path() / "examples";
        copy_example(examples, folder);
        ui().choose(IDF_SELECT_LINE_LIST, 1);
        ui().push(IDF_SELECT_LINE_CONTINUE);
        return load_in(folder);
    }
    static void copy_example(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const char* ext : {".avg", ".mde", ".stn"})
            fs::copy_file(from / (std::string("example") + ext), to / (std::string("example") + ext),
                          fs::copy_options::overwrite_existing);
    }
    std::unique_ptr<Program> load_in(const fs::path& folder) {
        auto p = std::make_unique<Program>();
        p->run.DataFile = (folder / "example.avg").string();
        EXPECT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
        return p;
    }
};

// The sense of z the user chose is saved and comes back at the reopen,
// although the data lie in the quadrant of z down: a save of the reopened
// survey writes what the save before it wrote.
TEST_F(ExampleSurveyCfg, TheSenseOfZChosenComesBackAndSavesTheSameAgain) {
    kit::open_main_window({"kestrel", -1, -1, 800, 600});
    kit::install_menu(IDR_MAIN_MENU);
    struct Case {
        const char* what;
        bool set_default;  // "Set data to default EM cmp orientation", then Cancel
    };
    for (const Case& c : {Case{"Z up, Continue", false}, Case{"Z up, default orientation, Cancel", true}}) {
        const fs::path first = dir() / "first", again = dir() / "again", alone = dir() / "alone";
        auto p = load_example_in(first);
        ASSERT_EQ(p->survey.CSLine.ZPositive, 2) << c.what;
        int ErrorFlag = -1;
        ui().choose(IDF_CFG_Z_POSITIVE, 1);
        if (c.set_default) ui().push(IDF_CFG_DEFAULT_ORIENTATION);
        ui().push(c.set_default ? IDF_CFG_CANCEL : IDF_CFG_CONTINUE);
        dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
        ASSERT_EQ(p->survey.CSLine.ZPositive, 1) << c.what;
        continue_save();
        ASSERT_EQ(put_data(*p), 0) << c.what;
        const std::string avg = read_text(first / "example.avg"), mde = read_text(first / "example.mde");
        EXPECT_NE(mde.find("$Rx.HPR = 90,0,0\n"), std::string::npos) << c.what << "\n" << mde;

        copy_example(first, again);  // a save holds the one line
        auto reopened = load_in(again);
        EXPECT_EQ(reopened->survey.CSLine.ZPositive, 1) << c.what;
        continue_save();
        ASSERT_EQ(put_data(*reopened), 0) << c.what;
        EXPECT_EQ(read_text(again / "example.avg"), avg) << c.what;
        EXPECT_EQ(read_text(again / "example.mde"), mde) << c.what;

        // The sounding file alone keeps it too.
        fs::create_directories(alone);
        fs::copy_file(first / "example.avg", alone / "example.avg", fs::copy_options::overwrite_existing);
        no_side_file();
        EXPECT_EQ(load_in(alone)->survey.CSLine.ZPositive, 1) << c.what;
        for (const fs::path& folder : {first, again, alone}) fs::remove_all(folder);
    }
}

// The example gives no UTM zone (its station file does) and no datum: a save
// after an untouched Continue writes what the save before it wrote.
TEST_F(ExampleSurveyCfg, AnUntouchedContinueChangesNothingASaveWrites) {
    kit::open_main_window({"kestrel", -1, -1, 800, 600});
    kit::install_menu(IDR_MAIN_MENU);
    auto p = load_example_in(dir());
    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    const std::string avg = read_text(dir() / "example.avg"), mde = read_text(dir() / "example.mde");

    int ErrorFlag = -1;
    ui().push(IDF_CFG_CONTINUE);
    dispatch_command(*p, ID_EDIT_SURVEY_CFG, ErrorFlag);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(ui().dialogs_shown().back().fields.at(IDF_CFG_ZONE), "no zone");
    continue_save();
    ASSERT_EQ(put_data(*p), 0);
    EXPECT_EQ(read_text(dir() / "example.avg"), avg);
    EXPECT_EQ(read_text(dir() / "example.mde"), mde);
    for (const char* key : {"UTMZone", "Survey.Datum", "Rx.HPR"}) {
        EXPECT_EQ(avg.find(key), std::string::npos) << key;
        EXPECT_EQ(mde.find(key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace kestrel
