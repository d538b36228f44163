/*
 * Runs the program's start and main loop against a scripted user interface and checks what the
 * user would see: window, title, splash, log and boxes. Answers and events are queued through ui()
 * before the call under test, since that call takes them as it runs and returns or throws only
 * afterwards. Small surveys are written to the test's own folder and loaded through
 * program_startup, or through run_program where the main loop matters. The end of the program
 * shows as a ProgramStop exception, so a test can go on to check that the window is closed.
 * Several tests end with pending_inputs() at zero, which proves that the program asked for as much
 * as was queued.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/display_list.h"
#include "resources/resource_table.h"
#include "shell/dispatch.h"
#include "shell/file_commands.h"
#include "shell/kestrel_main.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Held as std::string so that literals can be joined to them with +.
const std::string Version(ProgramVersion);
const std::string Date(ProgramDate);

class StartupTest : public testing::ShellTest {
protected:
    // Returns copies of the text commands of window 0, in drawing order, so the list stays valid
    // when the window is drawn again.
    std::vector<kit::Command> texts() {
        std::vector<kit::Command> out;
        for (const auto& c : ui().display(0).commands())
            if (c.shape == kit::Shape::Text) out.push_back(c);
        return out;
    }
    std::unique_ptr<Program> program = std::make_unique<Program>();
};

// ---------------------------------------------------------------- window size and title

TEST(MainWindowSize, NinetyPercentOfTheScreenShrunkToHeightOverWidth088) {
    struct Case {
        kit::Size screen;
        kit::Size window;
    };
    // For 1920 x 1080, 90% is 1728 x 972; 972/1728 is below 0.88, so the width shrinks to 972/0.88
    // = 1104.5, rounded to 1105. The 1280 x 1024 case shows that the height is rounded first:
    // 921.6 becomes 922 and 922/0.88 gives 1048, where 921.6/0.88 would give 1047. In portrait,
    // 720 x 1152 is too tall, and the height becomes 720 * 0.88 = 633.6, rounded to 634.
    const Case cases[] = {
        {{1920, 1080}, {1105, 972}},  {{1280, 1024}, {1048, 922}}, {{1024, 768}, {785, 691}},
        {{2560, 1440}, {1473, 1296}}, {{1000, 880}, {900, 792}},  // already 0.88: nothing shrinks
        {{800, 1280}, {720, 634}},                                // portrait: the height shrinks
    };
    for (const auto& c : cases) {
        const kit::Size s = main_window_size(c.screen);
        EXPECT_EQ(s.width, c.window.width) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(s.height, c.window.height) << c.screen.width << "x" << c.screen.height;
    }
}

TEST(MainWindowTitle, NamesProgramVersionDateAndPurpose) {
    EXPECT_EQ(main_window_title(),
              "kestrel v" + Version + " updated " + Date + ": CSAMT/MT data review and static correction.");
    EXPECT_LE(main_window_title().size(), 128u);
}

TEST(SplashLines, ThreeLinesWithTheDateLine44Wide) {
    const auto lines = splash_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "KESTREL v" + Version + ": CSAMT/MT data review and static correction.");
    // The line is filled up to 44 characters, so only its beginning is compared; rfind with
    // position 0 is a "starts with" test.
    EXPECT_EQ(lines[1].size(), 44u);
    EXPECT_EQ(lines[1].rfind("Windows version implemented " + Date, 0), 0u);
    EXPECT_EQ(lines[2], "Brask International");
}

// ---------------------------------------------------------------- start-up

TEST_F(StartupTest, OpensTheMainWindowAndDrawsTheSplash) {
    Program& program = *this->program;
    program_open_window(program);

    ASSERT_TRUE(kit::window_open(0));
    EXPECT_EQ(kit::window_title(0), main_window_title());
    const kit::Size size = kit::window_size(0);
    // The same size as the 1920 x 1080 case of main_window_size above.
    EXPECT_EQ(size.width, 1105);
    EXPECT_EQ(size.height, 972);
    EXPECT_EQ(program.run.DataChanged, 0);
    EXPECT_EQ(program.run.StaticsChanged, 0);
    EXPECT_TRUE(program.run.DataFile.empty());
    EXPECT_TRUE(program.run.OutputTitle.empty());

    // The splash: centred, top to bottom, the date line trimmed.
    std::vector<kit::Command> splash;
    // Centring tells the splash lines from other text that may be in the window.
    for (const auto& c : texts())
        if (c.state.justify == kit::Justify::Centre) splash.push_back(c);
    ASSERT_EQ(splash.size(), 3u);
    EXPECT_EQ(splash[0].text, "KESTREL v" + Version + ": CSAMT/MT data review and static correction.");
    EXPECT_EQ(splash[1].text, "Windows version implemented " + Date);
    EXPECT_EQ(splash[2].text, "Brask International");
    for (const auto& c : splash) {
        EXPECT_DOUBLE_EQ(c.points.at(0).x, 0.5);
        EXPECT_GT(c.points.at(0).y, 0.0);
        EXPECT_LT(c.points.at(0).y, 1.0);
    }
    // y grows upwards in the window, so the first line has the largest y.
    EXPECT_GT(splash[0].points[0].y, splash[1].points[0].y);
    EXPECT_GT(splash[1].points[0].y, splash[2].points[0].y);
    EXPECT_EQ(kit::last_error(), kit::NoError);
}

TEST_F(StartupTest, WindowSizeFollowsTheScreen) {
    // The new screen has to be in place before the window opens, because the window takes its size
    // from the screen at that moment.
    kit::install_scripted(resource_table(), {1280, 1024});
    program_open_window(*program);
    const kit::Size size = kit::window_size(0);
    EXPECT_EQ(size.width, 1048);
    EXPECT_EQ(size.height, 922);
}

TEST_F(StartupTest, RunLogAndErrorFileOfAnEarlierRunAreDeleted) {
    write_text(dir() / "kestrel.log", "earlier run\n");
    write_text(dir() / "kestrel.err", "earlier run\n");
    program_open_window(*program);
    // canonical() resolves links in the path of the test folder; without it the same file could
    // compare as different.
    EXPECT_EQ(fs::path(log_state().LogFileName), fs::canonical(dir()) / "kestrel.log");
    EXPECT_EQ(fs::path(log_state().ErrFileName), fs::canonical(dir()) / "kestrel.err");
    EXPECT_EQ(log_text().find("earlier run"), std::string::npos);
    // Unlike the log, the error file is not started afresh: after a start without errors there is
    // none.
    EXPECT_FALSE(fs::exists(dir() / "kestrel.err"));

    logtext("progress");
    std::istringstream log(log_text());
    std::string header;
    std::getline(log, header);
    // The first log line names the running program by its full path, which /proc gives on Linux.
    EXPECT_EQ(header, fs::read_symlink("/proc/self/exe").string() + " v" + Version + " updated " + Date);
    EXPECT_NE(log_text().find("\nprogress\n"), std::string::npos);
}

TEST_F(StartupTest, AFailedLogStartEndsTheProgram) {
    // A folder in place of the old run log cannot be deleted as a file.
    fs::create_directories(dir() / "kestrel.log" / "inside");
    // The inner folder matters: the standard remove functions delete an empty folder on Linux, but
    // fail on one with contents.
    EXPECT_THROW(program_open_window(*program), ProgramStop);
    EXPECT_FALSE(kit::window_open(0));
}

// The name is completed to "survey.avg" and stays relative in DataFile. The only chooser shown is
// the one for the side file, since the argument already names the data file.
TEST_F(StartupTest, AStartFileWithoutExtensionIsLoadedAsAvg) {
    write_survey("survey.avg", testing::two_station_text());
    no_side_file();
    program_startup(*program, {"survey"});

    const RunState& run = program->run;
    EXPECT_EQ(run.DataFile, "survey.avg");
    EXPECT_EQ(run.FileTitle, "survey.avg");
    EXPECT_EQ(kit::window_title(0), "KESTREL v" + Version + " updated " + Date + ": review of data from survey.avg");
    EXPECT_EQ(kit::installed_menu(), 30001);
    EXPECT_EQ(run.DataChanged, 0);
    EXPECT_EQ(run.StaticsChanged, 0);
    EXPECT_EQ(program->survey.NCSRx, 2);
    // Two stations with two curves each, Zxy and Zyx.
    EXPECT_EQ(program->survey.NMTD, 4);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].title, "Select optional *.mde file or select Cancel button");
    EXPECT_NE(log_text().find("Reading data files.\n"), std::string::npos);
    EXPECT_NE(log_text().find("\n\nHave input data for 2 stations.\n"), std::string::npos);
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

// A file name with a byte that is not UTF-8 (Latin-1 e acute, from an old
// disk): the title and the log show the replacement character, the file is
// read and saved under its own name.
TEST_F(StartupTest, AFileNameThatIsNotUtf8IsShownWithTheReplacementCharacter) {
    // The lone byte E9 is not valid UTF-8; EF BF BD is the UTF-8 form of U+FFFD, the replacement
    // character. The full stop after each escape ends it, as it is not a hex digit.
    const std::string raw = "caf\xE9.avg", shown = "caf\xEF\xBF\xBD.avg";
    write_survey(raw, testing::two_station_text());
    no_side_file();
    program_startup(*program, {raw});
    EXPECT_EQ(program->run.DataFile, raw);
    EXPECT_EQ(program->survey.NCSRx, 2);
    EXPECT_EQ(kit::window_title(0), "KESTREL v" + Version + " updated " + Date + ": review of data from " + shown);
    continue_save();
    ASSERT_EQ(put_data(*program), 0) << err_text();
    EXPECT_TRUE(fs::exists(dir() / raw));
    EXPECT_NE(log_text().find(shown), std::string::npos);
    // The raw byte must not reach the log, where it would make the text invalid UTF-8.
    EXPECT_EQ(log_text().find(raw), std::string::npos);
}

TEST_F(StartupTest, WithoutArgumentTheStartFileIsChosen) {
    const std::string file = write_survey("chosen.avg", testing::two_station_text());
    // Choosers take their answers in the order queued: first the data file, then the side file.
    ui().answer_file(file);
    no_side_file();
    program_startup(*program, {});
    EXPECT_EQ(program->run.DataFile, file);
    EXPECT_EQ(program->run.FileTitle, "chosen.avg");
    // One chooser for the data file and one for the side file.
    EXPECT_EQ(ui().choosers().size(), 2u);
    EXPECT_EQ(program->survey.NCSRx, 2);
}

// A named file that does not exist leads to the same chooser as no name at all, and Cancel there
// leaves nothing to work on.
TEST_F(StartupTest, CancelInTheStartChooserEndsTheProgram) {
    ui().answer_file(std::nullopt);
    EXPECT_THROW(program_startup(*program, {"missing.avg"}), ProgramStop);
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(StartupTest, AFailedFirstLoadEndsTheProgram) {
    write_survey("empty.avg", "\\ nothing but a comment\n");
    no_side_file();
    // Queued because the reader reports the file without data in a box before the start gives up.
    ui().answer(kit::AnswerOK);  // the reader's report
    EXPECT_THROW(program_startup(*program, {"empty.avg"}), ProgramStop);
    EXPECT_FALSE(kit::window_open(0));
}

// The side file is read twice in a load: an out-of-range value is said once,
// in a box, in the error file and in the log the user sees, with its file
// and line.
TEST_F(StartupTest, ABadSideFileValueIsSaidOnceWithItsFileAndLine) {
    write_survey("warn.avg", testing::two_station_text());
    write_survey("warn.mde", "$Job.Name = \"x\"\n$Unit.Length = m\n$Tx.Length = -3\n");
    ui().answer(kit::AnswerOK);
    program_startup(*program, {"warn.avg"});
    std::size_t boxes = 0;
    // Each comparison adds 0 or 1, which counts the boxes that name the value.
    for (const auto& b : ui().boxes()) boxes += b.text.find("Tx.Length") != std::string::npos;
    EXPECT_EQ(boxes, 1u);
    const std::string err = err_text();
    const auto first = err.find("in warn.mde, line 3");
    ASSERT_NE(first, std::string::npos) << err;
    // Searches again from just past the first hit, so a second message would be found. Were there
    // no first hit, npos + 1 wraps to 0 and the search still finds nothing; that the message
    // exists is checked by the ASSERT above.
    EXPECT_EQ(err.find("Tx.Length[1] =", err.find("Tx.Length[1] =") + 1), std::string::npos) << err;
    bool on_screen = false;
    // Only the first nScreenText entries of ScreenText are in use.
    for (int i = 0; i < log_state().nScreenText; ++i)
        on_screen = on_screen || log_state().ScreenText[static_cast<std::size_t>(i)].find("in warn.mde, line 3") !=
                                     std::string::npos;
    EXPECT_TRUE(on_screen);
}

TEST_F(StartupTest, AFileOfSeveralLinesAsksForTheLine) {
    // A file of several lines is just the texts of the lines one after the other. L1 has two
    // stations and L2 three, so the station count tells which one was loaded.
    const std::string a = testing::two_station_text("L1");
    const std::string b = testing::avg_text({{"L2", {{200.0, "ZXY"}, {201.0, "ZXY"}, {202.0, "ZXY"}}}});
    write_survey("lines.avg", a + b);
    no_side_file();
    // The list counts from 1 and iLine from 0: choice 2 gives iLine 1.
    ui().choose(IDF_SELECT_LINE_LIST, 2);
    ui().push(IDF_SELECT_LINE_CONTINUE);
    program_startup(*program, {"lines.avg"});
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    EXPECT_EQ(ui().dialogs_shown()[0].id, 132);
    EXPECT_EQ(program->survey.iLine, 1);
    EXPECT_EQ(program->survey.NCSRx, 3);
}

TEST_F(StartupTest, CancelInTheLineChoiceEndsTheProgram) {
    write_survey("lines.avg", testing::two_station_text("L1") + testing::two_station_text("L2"));
    no_side_file();
    ui().push(IDF_SELECT_LINE_CANCEL);
    EXPECT_THROW(program_startup(*program, {"lines.avg"}), ProgramStop);
}

// ---------------------------------------------------------------- main loop

TEST_F(StartupTest, EscAnsweredNoKeepsRunningAndYesEndsTheProgram) {
    write_survey("survey.avg", testing::two_station_text());
    no_side_file();
    // Each Esc opens a box and needs its own answer. The 'x' between them is read only if the loop
    // goes on after No, and the empty queue at the end shows that it was.
    ui().key(kit::KeyEscape);
    ui().answer(kit::AnswerNo);
    ui().key('x');
    ui().key(kit::KeyEscape);
    ui().answer(kit::AnswerOK);
    // run_program takes only the arguments, so the fixture's own program plays no part here.
    EXPECT_THROW(run_program({"survey.avg"}), ProgramStop);

    ASSERT_EQ(ui().boxes().size(), 2u);
    for (const auto& box : ui().boxes()) {
        EXPECT_EQ(box.text, "Exit program?");
        EXPECT_EQ(box.title, "ESC key was pressed");
        EXPECT_EQ(box.buttons, kit::YesNo);
        EXPECT_EQ(box.icon, kit::QuestionIcon);
        EXPECT_EQ(box.default_button, 1);
    }
    EXPECT_EQ(ui().pending_inputs(), 0u);
    EXPECT_FALSE(kit::window_open(0));
    // Stopping also closes the log, not just the window.
    EXPECT_EQ(log_state().log, nullptr);
}

// No answer is queued, because closing the window ends the program without the question that Esc
// asks.
TEST_F(StartupTest, ACloseRequestEndsTheProgram) {
    write_survey("survey.avg", testing::two_station_text());
    no_side_file();
    ui().close_request();
    EXPECT_THROW(run_program({"survey.avg"}), ProgramStop);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(StartupTest, ExitEndsTheProgram) {
    write_survey("survey.avg", testing::two_station_text());
    no_side_file();
    // Exit from the menu asks nothing either, as the empty box list shows.
    ui().menu(40011);
    EXPECT_THROW(run_program({"survey.avg"}), ProgramStop);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(StartupTest, CommandsWithoutHandlersAndOtherMessagesAreIgnored) {
    write_survey("survey.avg", testing::two_station_text());
    no_side_file();
    // None of these may open a box or stop the loop.
    for (int id : {40006, 40019, 40022, 40032, 40037, 40001, 40039, 40043, 39999, 0}) ui().menu(id);
    ui().expose();
    ui().mouse_down(0.5, 0.5);
    ui().timer(1);
    ui().key('N');
    // Exit has to come last: it is what ends the loop once the ignored messages have been read.
    ui().menu(40011);
    EXPECT_THROW(run_program({"survey.avg"}), ProgramStop);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

}  // namespace
}  // namespace kestrel
