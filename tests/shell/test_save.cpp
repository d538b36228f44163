/*
 * Each test drives put_data through a whole save with a scripted user: field values, ticks, button
 * pushes and message-box answers are queued first, because the dialogs come up and are answered
 * inside the call. The outcome is then read from the return value, the files in the test folder,
 * the log and the DataChanged and StaticsChanged flags. A result of 0 means saved, 2 means
 * cancelled, and a failed writer gives some other non-zero value or at least not 0. One plain test
 * calls the base-name check directly, without a dialog.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "export/edi_reader.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A survey loaded from "survey.avg" in the test folder, about to be saved.
class SaveTest : public testing::ShellTest {
protected:
    // The survey must load before a test can save it, so the load is an ASSERT: if it fails,
    // googletest skips the test body instead of saving an empty survey.
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"test", -1, -1, 800, 600});
        program->run.DataFile = write_survey("survey.avg", testing::two_station_text());
        program->run.FileTitle = "survey.avg";
        no_side_file();
        ASSERT_EQ(get_data(program->survey, program->md, program->run.DataFile), 0);
        // Raised by hand after the load, so that a 0 found after a save must come from put_data,
        // and a 1 shows that a cancelled or failed save left the flag alone.
        program->run.DataChanged = 1;
    }
    // Returns the dialog shown last, whatever its id, so call it only after a put_data that ended
    // with the output-formats dialog. The check is an EXPECT because ASSERT macros cannot be used
    // in a function that returns a value.
    const kit::ShownDialog& dialog111() {
        EXPECT_FALSE(ui().dialogs_shown().empty());
        return ui().dialogs_shown().back();
    }
    // googletest builds a new fixture for each test, so ticked formats, flags and a changed
    // DataFile do not carry over from one test to the next.
    std::unique_ptr<Program> program = std::make_unique<Program>();
};

TEST_F(SaveTest, WithTheStartSwitchesTheSaveWritesAvgAndMdeOnly) {
    // The survey is already in memory. Without this removal the file written by SetUp would
    // satisfy the exists check below even if the save wrote nothing.
    fs::remove(dir() / "survey.avg");
    continue_save();
    EXPECT_EQ(put_data(*program), 0);

    const auto& shown = dialog111();
    EXPECT_EQ(shown.id, 111);
    EXPECT_EQ(shown.fields.at(IDF_OUTPUT_FILE_NAME), "survey");
    EXPECT_EQ(shown.fields.at(IDF_SAVE_AVG), "1");
    EXPECT_EQ(shown.fields.at(IDF_UPDATE_MDE), "1");
    for (int off : {IDF_SAVE_LEGACY_AVG, IDF_SAVE_AVG_BY_STATION, IDF_SAVE_ZCR_ZSR, IDF_SAVE_EDI, IDF_SAVE_UBC,
                    IDF_SAVE_MARE2DEM, IDF_SAVE_EM_CSV})
        EXPECT_EQ(shown.fields.at(off), "0") << off;

    EXPECT_TRUE(fs::exists(dir() / "survey.avg"));
    EXPECT_TRUE(fs::exists(dir() / "survey.mde"));
    EXPECT_FALSE(fs::exists(dir() / "surveyo.avg"));
    // No static corrections were changed here. The .stc file has no tick box among those checked
    // above; it depends on StaticsChanged, as the next test shows.
    EXPECT_FALSE(fs::exists(dir() / "survey.stc"));
    EXPECT_FALSE(fs::exists(dir() / "surveydp.avg"));
    EXPECT_FALSE(fs::exists(dir() / "surveyps.avg"));
    EXPECT_EQ(program->run.DataChanged, 0);
    EXPECT_EQ(program->run.DataFile, path("survey.avg"));
    EXPECT_NE(log_text().find("\n\nHave saved data for 2 stations.\n"), std::string::npos);
}

TEST_F(SaveTest, ChangedStaticsWriteTheStcFileAndAreCleared) {
    program->run.StaticsChanged = 1;
    program->run.OutputTitle = "Trimmed moving average";
    continue_save();
    EXPECT_EQ(put_data(*program), 0);
    const std::string stc = read_text(dir() / "survey.stc");
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test: 0 if the header is the first line, npos otherwise.
    EXPECT_EQ(stc.rfind("Station,Freq,SRes\n", 0), 0u);
    EXPECT_NE(stc.find("\n\"Trimmed moving average\"\n"), std::string::npos);
    EXPECT_EQ(program->run.StaticsChanged, 0);
    EXPECT_NE(log_text().find("Putting static-correction information into\n" + path("survey.stc")), std::string::npos);
}

TEST_F(SaveTest, CancelWritesNothingAndKeepsTheDataUnsaved) {
    fs::remove(dir() / "survey.avg");
    program->run.StaticsChanged = 1;
    cancel_save();
    EXPECT_EQ(put_data(*program), 2);
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_EQ(program->run.StaticsChanged, 1);
    EXPECT_FALSE(fs::exists(dir() / "survey.avg"));
    EXPECT_FALSE(fs::exists(dir() / "survey.stc"));
}

TEST_F(SaveTest, ClosingTheDialogOtherwiseIsACancel) {
    fs::remove(dir() / "survey.avg");
    barrier();
    ui().check(IDF_SAVE_LEGACY_AVG, true);
    ui().close_dialog();
    EXPECT_EQ(put_data(*program), 2);
    EXPECT_FALSE(fs::exists(dir() / "survey.avg"));
    EXPECT_EQ(program->run.DataChanged, 1);
    // The box was ticked before the dialog was closed, yet the stored format stays 0: choices made
    // in a dialog that is not continued must not reach output_formats.
    EXPECT_EQ(program->output_formats.LegacyAvg, 0);
}

TEST_F(SaveTest, ABaseNameThatLeavesTheFolderIsRefusedAndTheDialogStaysOpen) {
    barrier();
    // Each round queues three steps: the bad name, the continue button, and OK for the message box
    // that refuses it.
    for (const char* bad : {"   ", "../other", "sub/name", "a\\b", "c:name", "x..y"}) {
        ui().field(IDF_OUTPUT_FILE_NAME, bad);
        ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
        ui().answer(kit::AnswerOK);
    }
    ui().field(IDF_OUTPUT_FILE_NAME, "renamed");
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_EQ(boxes_titled("Output file name"), 6);
    // Six refusals and one accepted name make seven showings, so a refused dialog is counted again
    // each time it returns.
    EXPECT_EQ(ui().dialogs_shown().size(), 7u);
    EXPECT_TRUE(fs::exists(dir() / "renamed.avg"));
    EXPECT_FALSE(fs::exists(dir().parent_path() / "other.avg"));
    EXPECT_EQ(program->run.DataFile, path("renamed.avg"));
}

TEST(OutputBaseName, BlankSeparatorsColonAndDotDotAreRefused) {
    EXPECT_EQ(output_base_name_problem("line10"), "");
    // An empty result means the name is accepted. A single dot passes, while two in a row, as in
    // "a..b", are refused.
    EXPECT_EQ(output_base_name_problem("line.10"), "");
    for (const char* bad : {"", "  ", "a/b", "a\\b", "a:b", "..", "a..b"})
        EXPECT_NE(output_base_name_problem(bad), "") << bad;
}

TEST_F(SaveTest, ANewBaseNameHoldsForLaterSavesAndKeepsTheWindowTitle) {
    const std::string title = kit::window_title(0);
    barrier();
    ui().field(IDF_OUTPUT_FILE_NAME, "line10");
    ui().check(IDF_SAVE_LEGACY_AVG, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_EQ(program->run.DataFile, path("line10.avg"));
    EXPECT_EQ(kit::window_title(0), title);

    // No field is set this time, so the name and the tick seen in the second dialog can only have
    // been kept from the first save.
    continue_save();
    EXPECT_EQ(put_data(*program), 0);
    const auto& second = dialog111();
    EXPECT_EQ(second.fields.at(IDF_OUTPUT_FILE_NAME), "line10");
    EXPECT_EQ(second.fields.at(IDF_SAVE_LEGACY_AVG), "1");
    EXPECT_TRUE(fs::exists(dir() / "line10o.avg"));
}

TEST_F(SaveTest, AFailedWriterEndsTheChainAndLeavesTheDataUnsaved) {
    fs::remove(dir() / "survey.avg");
    program->run.StaticsChanged = 1;
    // The inner folder makes survey.stc a non-empty directory, which a plain remove cannot delete
    // either.
    fs::create_directories(dir() / "survey.stc" / "inside");  // cannot be replaced by a file
    continue_save();
    ui().answer(kit::AnswerOK);  // the writer's report
    EXPECT_NE(put_data(*program), 0);
    // The .stc file is written ahead of these two, so its failure must keep both from appearing.
    EXPECT_FALSE(fs::exists(dir() / "survey.avg"));
    EXPECT_FALSE(fs::exists(dir() / "survey.mde"));
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_EQ(program->run.StaticsChanged, 1);
    EXPECT_EQ(log_text().find("Have saved data"), std::string::npos);
}

// The log says which writer failed and which of the chosen files the save
// did not reach.
TEST_F(SaveTest, AFailedSaveNamesInTheLogTheFilesNotWritten) {
    program->run.StaticsChanged = 1;
    // With both flags at 0 there are no derived curves to save, so the list of unwritten files
    // holds just the four names expected below.
    program->survey.DPlusSettings.DPlusDone = 0;
    program->survey.DPlusSettings.PSDone = 0;
    fs::create_directories(dir() / "survey.stc" / "inside");
    barrier();
    ui().check(IDF_SAVE_ZCR_ZSR, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().answer(kit::AnswerOK);  // the writer's report
    EXPECT_NE(put_data(*program), 0);
    const std::string log = log_text();
    const auto stopped = log.find("The save stopped: writing survey.stc failed.\n");
    ASSERT_NE(stopped, std::string::npos) << log;
    // The search starts at the "stopped" line, so the list has to follow it, as one unbroken block
    // in the order of writing. survey.avg is listed although SetUp's copy is on disk: the list is
    // about this save.
    EXPECT_NE(log.find("Not written: survey.avg\nNot written: survey.zcr\nNot written: survey.zsr\n"
                       "Not written: survey.mde\nThe changed data are still marked as not saved.\n",
                       stopped),
              std::string::npos)
        << log;
    EXPECT_EQ(program->run.DataChanged, 1);
}

TEST_F(SaveTest, TheContourPlotFilesAreWrittenWhenTicked) {
    barrier();
    ui().check(IDF_SAVE_ZCR_ZSR, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_EQ(read_text(dir() / "survey.zcr").rfind("$ VELOX: DATA = FLOG\n", 0), 0u);
    EXPECT_NE(read_text(dir() / "survey.zsr").find(" STATIC-CORRECTED APP. RES.\n"), std::string::npos);
    EXPECT_EQ(program->run.DataChanged, 0);
}

// The UBC export needs station positions: without them and without a
// station file it is a failed save, reported, and the data stay unsaved.
TEST_F(SaveTest, AUbcExportWithoutPositionsIsAFailedSave) {
    barrier();
    ui().check(IDF_SAVE_UBC, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().answer(kit::AnswerOK);  // the report (a missing station file is not asked for)
    EXPECT_NE(put_data(*program), 0);
    EXPECT_EQ(program->run.DataChanged, 1);
    EXPECT_TRUE(err_has("A valid *.stn file is required for writing UBC files."));
    EXPECT_FALSE(fs::exists(dir() / "survey.ubc"));
}

// The EDI export completes the positions from the station file, has the
// zone confirmed (the curves carry no latitude) and the header checked, then
// writes a file a station.
TEST_F(SaveTest, TheEdiExportWritesAFileAStationAfterItsHeaderDialog) {
    write_text(dir() / "survey.stn",
               "$Survey.Datum = WGS84\n$Survey.Proj = UTM\n$Survey.UTMZone = 13\n"
               "Station East North Elev\n100 512400.0 4008249.0 1492.0\n101 512450.0 4008249.0 1500.0\n");
    barrier();
    ui().check(IDF_SAVE_EDI, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    // The pushes follow the order in which the dialogs appear: formats, zone, then header.
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    ui().push(IDF_EDI_CONTINUE);
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_EQ(program->run.DataChanged, 0);
    for (const char* name : {"LL1_S1000.edi", "LL1_S1050.edi"}) {
        SCOPED_TRACE(name);
        const std::string text = read_text(dir() / name);
        ASSERT_FALSE(text.empty());
        // Each error the reader finds becomes a failure of its own, and the trace above adds the
        // file name.
        for (const auto& e : testing::read_edi(text).errors) ADD_FAILURE() << e;
    }
    EXPECT_EQ(program->survey.CSLine.KeyLevel[CSLineRecord::LJobDate], 3);
}

TEST_F(SaveTest, ACancelledEdiHeaderStopsTheSave) {
    write_text(dir() / "survey.stn",
               "Station East North Elev\n100 512400.0 4008249.0 1492.0\n101 512450.0 4008249.0 1500.0\n");
    // A known date is set beforehand so that the check at the end can tell whether the cancelled
    // header dialog changed it.
    program->survey.CSLine.Job_Date = "2019-03-07";
    barrier();
    ui().check(IDF_SAVE_EDI, true);
    ui().push(IDF_OUTPUT_FORMATS_CONTINUE);
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    ui().push(IDF_EDI_CANCEL);
    EXPECT_EQ(put_data(*program), 2);
    EXPECT_EQ(program->run.DataChanged, 1);
    // survey.avg is reported as not reached, so the EDI files come before it in the chain.
    EXPECT_TRUE(log_has("The save was cancelled at the SEG EDI files.\nNot written: survey.avg\n"));
    EXPECT_EQ(program->survey.CSLine.Job_Date, "2019-03-07");  // the survey's date stays
    EXPECT_FALSE(fs::exists(dir() / "LL1_S1000.edi"));
}

TEST_F(SaveTest, DerivedCurvesAreWrittenOnlyWhenTheyExist) {
    program->survey.DPlusSettings.PSDone = 0;
    program->survey.DPlusSettings.DPlusDone = 0;
    continue_save();
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_FALSE(fs::exists(dir() / "surveyps.avg"));
    EXPECT_FALSE(fs::exists(dir() / "surveydp.avg"));
}

TEST_F(SaveTest, AnAvgFileIsBackedUpOnceBeforeItIsReplaced) {
    // Read before the first save, and the file is left in place because there must be something to
    // back up. After two saves the backup must still equal this text; a second backup would have
    // replaced it with the first save's output.
    const std::string original = read_text(dir() / "survey.avg");
    continue_save();
    EXPECT_EQ(put_data(*program), 0);
    continue_save();
    EXPECT_EQ(put_data(*program), 0);
    EXPECT_EQ(read_text(dir() / "survey.$avg"), original);
}

}  // namespace
}  // namespace kestrel
