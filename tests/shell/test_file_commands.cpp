#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/kit.h"
#include "shell/dispatch.h"
#include "shell/file_commands.h"
#include "shell/kestrel_main.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const std::string Version(ProgramVersion);
// The title names the program's date after every load and save, as at start-up.
const std::string Updated = " updated " + std::string(ProgramDate);

// The program started on "survey.avg" (two stations), its main loop not yet
// running: the tests run the commands as the loop would.
class FileCommandTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        write_survey("survey.avg", testing::two_station_text());
        write_survey("other.avg", testing::avg_text({{"L7", {{300.0, "ZXY"}, {301.0, "ZXY"}, {302.0, "ZXY"}}}}));
        no_side_file();
        program_startup(*program, {"survey.avg"});
        original_ = read_text(dir() / "survey.avg");
    }

    void command(int id) { dispatch_command(*program, id, ErrorFlag); }
    void yes() { ui().answer(kit::AnswerOK); }
    void no() { ui().answer(kit::AnswerNo); }

    void expect_save_question(std::size_t box = 0) {
        ASSERT_GT(ui().boxes().size(), box);
        const auto& b = ui().boxes()[box];
        EXPECT_EQ(b.text, "Save survey.avg?");
        EXPECT_EQ(b.title, "Changes to data have not been saved.");
        EXPECT_EQ(b.buttons, kit::YesNo);
        EXPECT_EQ(b.icon, kit::QuestionIcon);
        EXPECT_EQ(b.default_button, 1);
    }
    bool survey_was_saved() { return fs::exists(dir() / "survey.$avg"); }

    std::unique_ptr<Program> program = std::make_unique<Program>();
    int ErrorFlag = 0;
    std::string original_;
};

// ---------------------------------------------------------------- Open

TEST_F(FileCommandTest, OpenLoadsTheChosenFile) {
    ui().answer_file(path("other.avg"));
    no_side_file();
    command(40002);
    EXPECT_EQ(ErrorFlag, 0);
    const auto& chooser = ui().choosers().at(1);
    EXPECT_EQ(chooser.filter, "TAVROW/Sorrel files|*.avg|");
    EXPECT_EQ(chooser.title, "Open CSAMT/AMT/MT *.avg file");
    EXPECT_EQ(chooser.mode, kit::FileMode::Open);
    EXPECT_EQ(program->run.DataFile, path("other.avg"));
    EXPECT_EQ(program->run.FileTitle, "other.avg");
    EXPECT_EQ(kit::window_title(0), "KESTREL v" + Version + Updated + ": review of data from other.avg");
    EXPECT_EQ(program->survey.NCSRx, 3);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(FileCommandTest, OpenWithChangedDataAsksAndSavesFirst) {
    program->run.DataChanged = 1;
    program->run.StaticsChanged = 1;
    yes();
    continue_save();
    ui().answer_file(path("other.avg"));
    no_side_file();
    command(40002);
    expect_save_question();
    EXPECT_TRUE(survey_was_saved());
    EXPECT_TRUE(fs::exists(dir() / "survey.stc"));
    EXPECT_EQ(program->run.DataFile, path("other.avg"));
    EXPECT_EQ(program->run.DataChanged, 0);
    EXPECT_EQ(program->run.StaticsChanged, 0);
}

TEST_F(FileCommandTest, OpenAnsweredNoLoadsWithoutSaving) {
    program->run.DataChanged = 1;
    no();
    ui().answer_file(path("other.avg"));
    no_side_file();
    command(40002);
    EXPECT_FALSE(survey_was_saved());
    EXPECT_EQ(program->survey.NCSRx, 3);
    EXPECT_EQ(program->run.DataChanged, 0);
}

TEST_F(FileCommandTest, OpenWhoseSaveIsCancelledKeepsTheUnsavedData) {
    program->run.DataChanged = 1;
    yes();
    cancel_save();
    command(40002);
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(ui().choosers().size(), 1u);  // no Open chooser
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_EQ(program->run.DataFile, "survey.avg");
    EXPECT_EQ(program->survey.NCSRx, 2);
}

TEST_F(FileCommandTest, CancelInTheOpenChooserEndsTheProgram) {
    ui().answer_file(std::nullopt);
    EXPECT_THROW(command(40002), ProgramStop);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(FileCommandTest, AFailedLoadAfterOpenReturnsWithTheFlagsCleared) {
    write_survey("empty.avg", "\\ no data\n");
    program->run.DataChanged = 1;
    program->run.StaticsChanged = 1;
    no();
    ui().answer_file(path("empty.avg"));
    no_side_file();
    ui().answer(kit::AnswerOK);  // the reader's report
    command(40002);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_EQ(program->run.DataChanged, 0);
    EXPECT_EQ(program->run.StaticsChanged, 0);
    EXPECT_TRUE(kit::window_open(0));
}

// A file that gives no survey leaves the survey the program had, and its name
// in the title.
TEST_F(FileCommandTest, AFailedOpenKeepsTheSurveyItHad) {
    const int stations = program->survey.NCSRx;
    const std::string file = program->run.DataFile;
    ASSERT_GT(stations, 0);
    write_survey("empty.avg", "\\ no data\n");
    ui().answer_file(path("empty.avg"));
    no_side_file();
    ui().answer(kit::AnswerOK);  // the reader's report
    command(40002);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_EQ(program->survey.NCSRx, stations);
    EXPECT_EQ(program->run.DataFile, file);
    EXPECT_NE(kit::window_title(0).find(program->run.FileTitle), std::string::npos);
}

// ---------------------------------------------------------------- Save and Save As

TEST_F(FileCommandTest, SaveRunsTheSaveSequence) {
    program->run.DataChanged = 1;
    continue_save();
    command(40003);
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_TRUE(survey_was_saved());
    EXPECT_EQ(program->run.DataChanged, 0);
}

TEST_F(FileCommandTest, SaveAsWritesIntoTheChosenFolder) {
    fs::create_directories(dir() / "out");
    ui().answer_directory(path("out"));
    continue_save();
    command(40004);
    EXPECT_EQ(ErrorFlag, 0);
    const auto& chooser = ui().choosers().at(1);
    EXPECT_TRUE(chooser.directory);
    EXPECT_EQ(chooser.title, "Select output directory");
    EXPECT_EQ(chooser.start, "");  // "survey.avg" has no folder
    EXPECT_TRUE(fs::exists(dir() / "out" / "survey.avg"));
    EXPECT_TRUE(fs::exists(dir() / "out" / "survey.mde"));
    EXPECT_EQ(program->run.DataFile, path("out") + "/survey.avg");
    EXPECT_EQ(kit::window_title(0), "KESTREL v" + Version + Updated + ": review of data from survey.avg");
    EXPECT_EQ(read_text(dir() / "survey.avg"), original_);

    // The next Save As starts in the folder of the last one.
    ui().answer_directory(path("out") + "/");
    continue_save();
    command(40004);
    EXPECT_EQ(ui().choosers().back().start, path("out") + "/");
    EXPECT_EQ(program->run.DataFile, path("out") + "/survey.avg");
}

TEST_F(FileCommandTest, CancelInTheSaveAsFolderChooserKeepsTheUnsavedSurvey) {
    program->run.DataChanged = 1;
    const std::string data_file = program->run.DataFile;
    ui().answer_directory(std::nullopt);
    EXPECT_NO_THROW(command(40004));
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(kit::window_open(0));
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_EQ(program->run.DataFile, data_file);
    EXPECT_EQ(read_text(dir() / "survey.avg"), original_);
}

// ---------------------------------------------------------------- Exit, close and ESC

TEST_F(FileCommandTest, ExitWithoutChangesEndsWithoutAQuestion) {
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(FileCommandTest, ExitWithChangesSavesUnderTheChosenNameAndEnds) {
    program->run.DataChanged = 1;
    yes();
    ui().answer_file(path("saved.avg"));
    continue_save();
    EXPECT_THROW(command(40011), ProgramStop);
    expect_save_question();
    const auto& chooser = ui().choosers().back();
    EXPECT_EQ(chooser.mode, kit::FileMode::Save);
    EXPECT_EQ(chooser.filter, "MERVIX/TOLPA file|*.avg|");
    EXPECT_EQ(chooser.title, "Choose output *.AVG file name");
    EXPECT_EQ(chooser.start, "survey.avg");
    EXPECT_TRUE(fs::exists(dir() / "saved.avg"));
    EXPECT_FALSE(kit::window_open(0));
}

// A file name past 64 characters is named whole: in the title, in the save
// question and in the folder a Save As writes to.
TEST_F(FileCommandTest, ALongFileNameIsKeptWhole) {
    const std::string name = std::string(66, 'n') + ".avg";
    program->run.DataFile = path(name);
    show_data_file(program->run);
    EXPECT_EQ(program->run.FileTitle, name);
    EXPECT_EQ(kit::window_title(0), "KESTREL v" + Version + Updated + ": review of data from " + name);
    fs::create_directories(dir() / "out");
    ui().answer_directory(path("out"));
    cancel_save();
    command(40004);
    EXPECT_EQ(program->run.DataFile, path("out") + "/" + name);
    program->run.DataChanged = 1;
    no();
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_EQ(ui().boxes().back().text, "Save " + name + "?");
}

TEST_F(FileCommandTest, ExitAnsweredNoEndsWithoutSaving) {
    program->run.DataChanged = 1;
    no();
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_FALSE(survey_was_saved());
}

TEST_F(FileCommandTest, CancelInTheExitSaveChooserEndsWithoutWriting) {
    program->run.DataChanged = 1;
    yes();
    ui().answer_file(std::nullopt);
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_EQ(ErrorFlag, 1);
    EXPECT_TRUE(ui().dialogs_shown().empty());
    EXPECT_FALSE(survey_was_saved());
}

TEST_F(FileCommandTest, ExitWhoseSaveFailsReturnsToTheLoop) {
    program->run.DataChanged = 1;
    yes();
    ui().answer_file(path("saved.avg"));
    cancel_save();
    EXPECT_NO_THROW(command(40011));
    EXPECT_EQ(ErrorFlag, 2);
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_TRUE(kit::window_open(0));

    // Asked again at the next Exit.
    no();
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_EQ(boxes_titled("Changes to data have not been saved."), 2);
}

// An edited survey whose save fails (its side file cannot be written: a
// folder holds its name) stays unsaved, and Exit still asks.
TEST_F(FileCommandTest, AFailedSaveKeepsTheChangesToAsk) {
    program->survey.hMTD[0].ARes_mag[0] *= 2.0f;
    program->run.DataChanged = 1;
    fs::create_directories(dir() / "survey.mde" / "taken");
    continue_save();
    ui().answer(kit::AnswerOK);  // the report of the failure
    command(40003);
    EXPECT_NE(ErrorFlag, 0);
    EXPECT_EQ(program->run.DataChanged, 1);
    no();
    EXPECT_THROW(command(40011), ProgramStop);
    EXPECT_EQ(boxes_titled("Changes to data have not been saved."), 1);
}

TEST_F(FileCommandTest, TheCloseRequestAsksAsExitDoes) {
    program->run.DataChanged = 1;
    yes();
    ui().answer_file(path("closed.avg"));
    continue_save();
    EXPECT_THROW(close_request(*program, ErrorFlag), ProgramStop);
    expect_save_question();
    EXPECT_EQ(ui().choosers().back().filter, "CSAMT/MT file|*.avg|");
    EXPECT_TRUE(fs::exists(dir() / "closed.avg"));
}

TEST_F(FileCommandTest, EscAnsweredYesAsksTheSaveQuestionThenEnds) {
    program->run.DataChanged = 1;
    yes();
    no();
    EXPECT_THROW(escape_key(*program, ErrorFlag), ProgramStop);
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].text, "Exit program?");
    expect_save_question(1);
    EXPECT_FALSE(survey_was_saved());
}

TEST_F(FileCommandTest, EscAnsweredNoChangesNothing) {
    program->run.DataChanged = 1;
    no();
    EXPECT_NO_THROW(escape_key(*program, ErrorFlag));
    EXPECT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_TRUE(kit::window_open(0));
}

// ---------------------------------------------------------------- Cancel in the "ERROR" box

// The program as it runs: Cancel in an "ERROR" box ends the run as Exit does.
class ErrorBoxCancelTest : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        cancel_.emplace([this] { error_box_cancel(*program); });
    }
    void TearDown() override {
        cancel_.reset();
        FileCommandTest::TearDown();
    }
    void cancel_the_error() { ui().answer(kit::AnswerCancel); }
    std::optional<ErrorBoxCancel> cancel_;
};

// Review CSAMT H Data on a survey without H data reports it in the "ERROR"
// box; Cancel there asks to save the edits before the run ends.
TEST_F(ErrorBoxCancelTest, CancelAsksToSaveChangedDataAndSavesBeforeTheEnd) {
    program->run.DataChanged = 1;
    cancel_the_error();
    yes();
    ui().answer_file(path("saved.avg"));
    continue_save();
    EXPECT_THROW(command(40025), ProgramStop);
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "ERROR");
    EXPECT_NE(ui().boxes()[0].text.find("no valid H-cmp data"), std::string::npos) << ui().boxes()[0].text;
    expect_save_question(1);
    EXPECT_EQ(ui().choosers().back().filter, "MERVIX/TOLPA file|*.avg|");
    EXPECT_TRUE(fs::exists(dir() / "saved.avg"));
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(ErrorBoxCancelTest, CancelEndsTheRunAsExitDoesForEachAnswer) {
    struct Case {
        const char* name;
        int changed;
        std::optional<int> answer;  // to the save question
        bool chooser_cancelled;
    };
    const Case cases[] = {
        {"nothing changed: no question", 0, std::nullopt, false},
        {"answered No: nothing saved", 1, kit::AnswerNo, false},
        {"the save chooser cancelled: nothing saved", 1, kit::AnswerOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::open_main_window({"test", -1, -1, 800, 600});
        program->run.DataChanged = c.changed;
        const std::size_t boxes = ui().boxes().size();
        cancel_the_error();
        if (c.answer) ui().answer(*c.answer);
        if (c.chooser_cancelled) ui().answer_file(std::nullopt);
        EXPECT_THROW(logerr({"Some.ERROR"}), ProgramStop);
        EXPECT_EQ(ui().boxes().size() - boxes, c.answer ? 2u : 1u);
        EXPECT_TRUE(ui().dialogs_shown().empty());
        EXPECT_FALSE(survey_was_saved());
        EXPECT_EQ(ui().pending_inputs(), 0u);
    }
}

// Cancel in an "ERROR" box of a failing save does not start the save again
// inside it: the save ends as it failed, and then the question is asked; the
// data can be saved elsewhere before the end.
TEST_F(ErrorBoxCancelTest, CancelDuringAFailingSaveAsksOnlyOnceTheSaveIsOver) {
    program->run.DataChanged = 1;
    program->run.StaticsChanged = 1;
    fs::create_directories(dir() / "survey.stc" / "taken");  // the save's first file cannot be written
    fs::create_directories(dir() / "out");
    continue_save();
    cancel_the_error();  // the report of the failed ".stc"
    yes();
    ui().answer_file(path("out/survey.avg"));
    continue_save();
    EXPECT_THROW(command(40003), ProgramStop);
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "ERROR");
    expect_save_question(1);
    EXPECT_EQ(ui().dialogs_shown().size(), 2u);  // dialog 111 once for each save, one after the other
    EXPECT_FALSE(survey_was_saved());
    EXPECT_TRUE(log_has("The save stopped: writing survey.stc failed."));
    EXPECT_TRUE(fs::exists(dir() / "out" / "survey.avg"));
    EXPECT_TRUE(fs::exists(dir() / "out" / "survey.stc"));
}

// A save asked for by Cancel that fails again lets the run go on: the
// changes are not thrown away.
TEST_F(ErrorBoxCancelTest, ASaveAskedForByCancelThatFailsLetsTheRunGoOn) {
    program->run.DataChanged = 1;
    fs::create_directories(dir() / "survey.mde" / "taken");
    cancel_the_error();
    yes();
    ui().answer_file(path("survey.avg"));
    continue_save();
    ui().answer(kit::AnswerOK);  // the report of the failed ".mde"
    EXPECT_NO_THROW(logerr({"Some.ERROR"}));
    EXPECT_TRUE(kit::window_open(0));
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_TRUE(log_has("The changed data were not saved: the program goes on."));
}

// After No to Open's save question the edits are given up: Cancel in an
// "ERROR" box of the load ends the run without offering to save a survey
// half read.
TEST_F(ErrorBoxCancelTest, CancelDuringTheLoadAfterOpenEndsWithoutAQuestion) {
    write_survey("empty.avg", "\\ no data\n");
    program->run.DataChanged = 1;
    no();
    ui().answer_file(path("empty.avg"));
    no_side_file();
    cancel_the_error();  // the reader's report
    EXPECT_THROW(command(40002), ProgramStop);
    EXPECT_EQ(boxes_titled("Changes to data have not been saved."), 1);
    EXPECT_EQ(boxes_titled("ERROR"), 1);
    EXPECT_FALSE(survey_was_saved());
}

// ---------------------------------------------------------------- editing commands

TEST_F(FileCommandTest, DropSkippedDataAsksFirst) {
    auto& c = program->survey.hMTD[0];
    const int n = c.nFreq;
    c.Z_mwgt[0] = 0.0f;
    no();
    command(40015);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Permanently delete skipped data?");
    EXPECT_EQ(ui().boxes()[0].title, "Drop Skipped Data");
    EXPECT_EQ(program->survey.hMTD[0].nFreq, n);
    EXPECT_EQ(program->run.DataChanged, 0);

    yes();
    command(40015);
    int total = 0;
    for (int i = 0; i < program->survey.NMTD; ++i) total += program->survey.hMTD[static_cast<std::size_t>(i)].nFreq;
    EXPECT_EQ(total, 4 * n - 1);
    EXPECT_EQ(program->run.DataChanged, 1);
}

TEST_F(FileCommandTest, ACancelledStationFileLeavesTheDataUnchanged) {
    ui().answer_file(std::nullopt);
    command(40023);
    EXPECT_NE(ErrorFlag, 0);
    EXPECT_EQ(program->run.DataChanged, 0);
    EXPECT_FALSE(ui().choosers().empty());
}

TEST_F(FileCommandTest, ZFromPhaseLeavesTheChangedFlag) {
    barrier();
    command(40026);
    EXPECT_EQ(program->run.DataChanged, 0);
    EXPECT_EQ(program->survey.DPlusSettings.PSDone, 1);
}

// ---------------------------------------------------------------- the whole program

TEST_F(FileCommandTest, AMergeThenExitAsksToSave) {
    // Through the main loop: the merge changes data, so Exit asks. The
    // survey has a controlled-source curve to merge.
    no_side_file();
    ASSERT_EQ(get_data(program->survey, program->md,
                       write_survey("mixed.avg", testing::avg_text(
                                                     {{"L1", {{100.0, "ZXY"}, {100.0, "ZXY", 5.0, {128.0, 512.0}}}}}))),
              0);
    ui().menu(40014);
    ui().push(IDF_NSCS_CONTINUE);
    barrier();
    ui().menu(40011);
    no();
    EXPECT_THROW(main_loop(*program), ProgramStop);
    EXPECT_EQ(boxes_titled("Changes to data have not been saved."), 1);
    EXPECT_NE(log_text().find("Merging CS and NS data."), std::string::npos);
}

}  // namespace
}  // namespace kestrel
