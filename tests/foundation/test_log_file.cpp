/*
 * Checks the run log, the error file, the lines shown in the main window and the handling of kit
 * errors and user messages. The tests share log_state() and the simulated user interface of the
 * fixture, where answers and events are queued before the call that consumes them. Text goes to
 * the run log and, if the window is open, into a ring of 32 lines that is redrawn. Error messages
 * go to the error file and, through logerr, also to a box whose Cancel ends the run. The end of
 * the program appears as a ProgramStop exception, so a test can inspect what is left.
 */
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/display_list.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A final newline adds no extra entry, but blank lines inside the text are kept, so line counts
// can be compared exactly.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The texts drawn in the main window, in drawing order, with their heights
// above the bottom edge (window fractions).
struct DrawnText {
    std::string text;
    double y;
};

class LogFileTest : public testing::KitTest {
protected:
    // Reads back the command list of window 0 and keeps the text commands, so it shows what the
    // latest redraw left there.
    std::vector<DrawnText> drawn() {
        std::vector<DrawnText> out;
        for (const auto& c : ui().display(0).commands())
            if (c.shape == kit::Shape::Text) out.push_back({c.text, c.points.at(0).y});
        return out;
    }
    // Without this call no window is open and logged lines reach the files alone. The size matters
    // to the layout tests, which compute line heights from it.
    void open_window(int width = 1105, int height = 972) {
        kit::open_main_window(kit::WindowSpec{"test", -1, -1, width, height});
        kit::select_window(0);
    }
};

// ---------------------------------------------------------------- file names

TEST_F(LogFileTest, InitializeNamesAndDeletesBothFiles) {
    // Old files from an earlier run must vanish at once, not when the first new line is written.
    write_text(dir() / "kestrel.log", "stale log\n");
    write_text(dir() / "kestrel.err", "stale err\n");
    ASSERT_EQ(log_initialize((dir() / "kestrel").string()), 0);
    EXPECT_FALSE(fs::exists(dir() / "kestrel.log"));
    EXPECT_FALSE(fs::exists(dir() / "kestrel.err"));
    EXPECT_EQ(log_state().LogFileName, (dir() / "kestrel.log").string());
    EXPECT_EQ(log_state().ErrFileName, (dir() / "kestrel.err").string());
    // The simulated screen is 1920 pixels wide; the line pitch worked out further down depends on
    // it.
    EXPECT_EQ(log_state().ScreenWidthPx, 1920);
}

TEST_F(LogFileTest, BaseNameIsTheLastComponentUpToItsLastDot) {
    struct Case {
        fs::path base;
        fs::path log;
    };
    const Case cases[] = {
        {dir() / "survey.cfg.txt", dir() / "survey.cfg.log"},
        {dir() / "run.v2" / "kestrel", dir() / "run.v2" / "kestrel.log"},  // a dot in a folder does not count
        {dir() / "run.v2" / "name.exe", dir() / "run.v2" / "name.log"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(log_initialize(c.base.string()), 0) << c.base;
        EXPECT_EQ(log_state().LogFileName, c.log.string()) << c.base;
    }
}

TEST_F(LogFileTest, BaseNameWithoutFolderNamesFilesInTheCurrentDirectory) {
    const fs::path old = fs::current_path();
    fs::current_path(dir());
    EXPECT_EQ(log_initialize("kestrel"), 0);
    // The directory is put back before the checks, which also shows that the stored names are
    // absolute and do not move with it.
    fs::current_path(old);
    // The canonical form is compared because the current directory is reported with symbolic links
    // resolved, while dir() may contain some.
    EXPECT_EQ(fs::path(log_state().LogFileName), fs::canonical(dir()) / "kestrel.log");
    EXPECT_EQ(fs::path(log_state().ErrFileName), fs::canonical(dir()) / "kestrel.err");
}

TEST_F(LogFileTest, BaseNameIsCutAt64Characters) {
    const std::string name(80, 'a');
    ASSERT_EQ(log_initialize((dir() / name).string()), 0);
    // The limit applies to the name before the extension, so the file name comes to 68 characters.
    EXPECT_EQ(fs::path(log_state().LogFileName).filename().string(), std::string(64, 'a') + ".log");
}

// ---------------------------------------------------------------- run log

TEST_F(LogFileTest, RunLogHasHeaderThenOneTrimmedLinePerCall) {
    set_program_path("/opt/kestrel/bin/kestrel  ");
    logtext("Reading survey.avg   ");
    logtext_file("  indented stays");
    // The header is written ahead of the first line and not repeated for the second. Trailing
    // blanks go, from the program path too, while leading blanks stay.
    EXPECT_EQ(log_text(), "/opt/kestrel/bin/kestrel v" + std::string(ProgramVersion) + " updated " +
                              std::string(ProgramDate) + "\nReading survey.avg\n  indented stays\n");
}

TEST_F(LogFileTest, RunLogHeaderNamesTheRunningExecutable) {
    // No program path has been set here, so the header falls back to the path of the running
    // executable.
    logtext_file("x");
    const auto lines = split_lines(log_text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], fs::read_symlink("/proc/self/exe").string() + " v" + std::string(ProgramVersion) + " updated " +
                            std::string(ProgramDate));
}

TEST_F(LogFileTest, NothingLoggedLeavesNoFiles) {
    // The files are made by the first message, so a silent run leaves nothing behind.
    EXPECT_FALSE(fs::exists(dir() / "kestrel.log"));
    EXPECT_FALSE(fs::exists(dir() / "kestrel.err"));
}

// ---------------------------------------------------------------- error file and "ERROR" box

TEST_F(LogFileTest, LogerrWritesHeaderOnceThenEachMessage) {
    // One answer per logerr call, as each call shows its own box.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    logerr({"AVG_Read.ERROR bad line   ", "Record number 7"});
    logerr({"Second.WARNING"});
    const std::string header = " kestrel v" + std::string(ProgramVersion);
    // Each message opens with a line holding a single blank, and each of its lines is indented by
    // one blank.
    EXPECT_EQ(err_text(), header + "\n \n AVG_Read.ERROR bad line\n Record number 7\n \n Second.WARNING\n");
}

TEST_F(LogFileTest, LogerrWritesAllLinesAndShowsTheFirstThree) {
    ui().answer(kit::AnswerOK);
    logerr({"one", "two  ", "three", "four", "five"});
    // One header line, one separating line and the five lines of the message; the box has room for
    // three.
    EXPECT_EQ(split_lines(err_text()).size(), 1u + 1u + 5u);
    ASSERT_EQ(ui().boxes().size(), 1u);
    const auto& box = ui().boxes()[0];
    EXPECT_EQ(box.text, "one\ntwo\nthree");
    EXPECT_EQ(box.title, "ERROR");
    EXPECT_EQ(box.buttons, kit::OKCancel);
    EXPECT_EQ(box.icon, kit::QuestionIcon);
    EXPECT_EQ(box.default_button, 1);
}

TEST_F(LogFileTest, BoxLinesAreCutAt128Characters) {
    ui().answer(kit::AnswerOK);
    logerr({std::string(200, 'x')});
    EXPECT_EQ(ui().boxes().at(0).text, std::string(128, 'x'));
    // The error file keeps the whole line.
    EXPECT_NE(err_text().find(" " + std::string(200, 'x') + "\n"), std::string::npos);
}

// Bytes of a binary file quoted in a message are shown escaped, in the box
// and in the error file; UTF-8 text is kept.
// Control bytes are escaped, a byte that is not UTF-8 shows as U+FFFD.
TEST_F(LogFileTest, BinaryBytesAreShownEscapedOrReplaced) {
    ui().answer(kit::AnswerOK);
    // The length 12 is given explicitly because the zero byte would otherwise end the string after
    // seven bytes.
    logerr({std::string("bad \x01\x7F\xFF\x00 row", 12), "Z\xC3\xBCrich\tok"});
    const std::string shown = "bad \\x01\\x7F\xEF\xBF\xBD\\x00 row";
    // The tab is a control byte too, but it is kept as it is, along with the two-byte UTF-8
    // letter.
    EXPECT_EQ(ui().boxes().at(0).text, shown + "\nZ\xC3\xBCrich\tok");
    EXPECT_NE(err_text().find(" " + shown + "\n"), std::string::npos) << err_text();
}

TEST_F(LogFileTest, LogerrWithMessageLinesTakesTheFirstN) {
    // The shared buffer may hold stale lines from an earlier message, so the count passed to
    // logerr decides how many are used.
    MessageLines() = {"First.ERROR", "detail", "unused"};
    ui().answer(kit::AnswerOK);
    logerr(2, MessageLines());
    EXPECT_EQ(ui().boxes().at(0).text, "First.ERROR\ndetail");
}

TEST_F(LogFileTest, CancelInTheErrorBoxEndsTheProgram) {
    open_window();
    logtext("before");
    ui().answer(kit::AnswerCancel);
    EXPECT_THROW(logerr({"Fatal.ERROR"}), ProgramStop);
    // Stopping closes the run log and the window. The message is in the error file all the same,
    // so the cause of the stop can be read there.
    EXPECT_EQ(log_state().log, nullptr);
    EXPECT_FALSE(kit::window_open(0));
    EXPECT_NE(err_text().find(" Fatal.ERROR\n"), std::string::npos);
}

// The program puts its own end of the run behind Cancel; when that returns,
// the caller goes on as after OK, and once the handler is gone Cancel ends
// the program again.
TEST_F(LogFileTest, CancelInTheErrorBoxCallsTheInstalledHandler) {
    open_window();
    int calls = 0;
    {
        // The handler is in force for the lifetime of this object; leaving the block brings back
        // the default of ending the program.
        const ErrorBoxCancel cancel([&calls] { ++calls; });
        ui().answer(kit::AnswerCancel);
        EXPECT_NO_THROW(logerr({"Some.ERROR"}));
        ui().answer(kit::AnswerOK);
        logerr({"Other.ERROR"});
        // Two boxes were shown but only the first was cancelled, so OK does not call the handler.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(kit::window_open(0));
    }
    ui().answer(kit::AnswerCancel);
    EXPECT_THROW(logerr({"Last.ERROR"}), ProgramStop);
    EXPECT_EQ(calls, 1);
}

TEST_F(LogFileTest, ErrorFileCapReplacesThe128thMessageAndDropsLaterOnes) {
    // Messages 1 to 127 are written, number 128 is replaced by the notice, and 129 and 130 vanish.
    // No answers are queued because logerr_file shows no box.
    for (int i = 1; i <= 130; ++i) logerr_file({"message " + std::to_string(i)});
    EXPECT_TRUE(ui().boxes().empty());
    auto lines = split_lines(err_text());
    // Header, then 127 messages of two lines each, then the cap.
    ASSERT_EQ(lines.size(), 1u + 2u * 127u + 2u);
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], " message 1");
    // Message n stands at index 2n, after the header and its own separating line, so number 127 is
    // at 254.
    EXPECT_EQ(lines[254], " message 127");
    // The line before the notice is truly empty, unlike the single blank that separates ordinary
    // messages.
    EXPECT_EQ(lines[255], "");
    EXPECT_EQ(lines[256], " More than 128 error messages, no further messages will be logged.");

    // logerr is never capped.
    ui().answer(kit::AnswerOK);
    logerr({"still written"});
    lines = split_lines(err_text());
    EXPECT_EQ(lines.back(), " still written");
}

TEST_F(LogFileTest, LogerrDoesNotCountTowardsTheCap) {
    for (int i = 0; i < 5; ++i) ui().answer(kit::AnswerOK);
    for (int i = 0; i < 5; ++i) logerr({"box"});
    // Five boxed messages and 127 others make 132 in the file, yet the notice must wait for the
    // 128th logerr_file call.
    for (int i = 1; i <= 127; ++i) logerr_file({"m"});
    EXPECT_EQ(err_text().find("More than"), std::string::npos);
    logerr_file({"m"});
    EXPECT_NE(err_text().find("More than 128"), std::string::npos);
}

TEST_F(LogFileTest, InitializeRestartsTheCap) {
    for (int i = 1; i <= 128; ++i) logerr_file({"m"});
    ASSERT_EQ(log_initialize((dir() / "kestrel").string()), 0);
    logerr_file({"after restart"});
    // The count starts again and the old file is gone, so the header is written afresh.
    EXPECT_EQ(err_text(), " kestrel v" + std::string(ProgramVersion) + "\n \n after restart\n");
}

// ---------------------------------------------------------------- screen ring

TEST_F(LogFileTest, The33rdLineDropsTheFirst) {
    open_window();
    for (int i = 1; i <= 33; ++i) logtext("line " + std::to_string(i));
    EXPECT_EQ(log_state().nScreenText, 32);
    EXPECT_EQ(log_state().ScreenText[0], "line 2");
    EXPECT_EQ(log_state().ScreenText[31], "line 33");

    const auto texts = drawn();
    ASSERT_EQ(texts.size(), 32u);
    EXPECT_EQ(texts.front().text, "line 2");
    EXPECT_EQ(texts.back().text, "line 33");
    // Newest at the bottom; the run log keeps every line.
    EXPECT_GT(texts.front().y, texts.back().y);
    // 33 lines plus the header.
    EXPECT_EQ(split_lines(log_text()).size(), 34u);
}

TEST_F(LogFileTest, LinesArePitchedByTheCharacterHeightFromTheTop) {
    open_window(1105, 972);
    logtext("a");
    logtext("b");
    const auto texts = drawn();
    ASSERT_EQ(texts.size(), 2u);
    // The area is 28 units across a screen-wide window, units square; the
    // text height is 0.42336 units.
    const double u = 28.0 * 1105.0 / 1920.0;
    const double v = 972.0 * u / 1105.0;
    // With these sizes v is 28 * 972 / 1920 = 14.175 units, so one line takes about 0.0299 of the
    // window height.
    const double pitch = 0.42336 / v;
    // A text's y is the lower edge of its row, so the first line sits one pitch below the top and
    // the second two.
    EXPECT_NEAR(texts[0].y, 1.0 - pitch, 1e-9);
    EXPECT_NEAR(texts[1].y, 1.0 - 2.0 * pitch, 1e-9);
}

TEST_F(LogFileTest, ASmallWindowShowsTheNewestLinesThatFit) {
    // The height of 200 pixels is 28 * 200 / 1920 = 2.92 units, and each line needs 0.42336 of
    // them.
    open_window(400, 200);
    for (int i = 1; i <= 10; ++i) logtext("line " + std::to_string(i));
    // V / pitch = 6.9: six whole lines and the partly clipped one below them.
    const auto texts = drawn();
    // Seven of the ten lines are drawn, so the oldest visible one is number 4.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts.front().text, "line 4");
    EXPECT_EQ(texts.back().text, "line 10");
}

TEST_F(LogFileTest, ALineWiderThanTheWindowWrapsAtSpacesAndEveryRowFits) {
    open_window(400, 600);
    std::string line;
    for (int i = 1; i <= 12; ++i) line += "word" + std::to_string(i) + " ";
    logtext(line);
    logtext("next");
    // The whole commands are kept, since the width check needs the character width in force for
    // each text.
    std::vector<kit::Command> rows;
    for (const auto& c : ui().display(0).commands())
        if (c.shape == kit::Shape::Text) rows.push_back(c);
    // Must hold before the last row is looked at and removed; it also proves that the long line
    // really took several rows.
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows.back().text, "next");
    rows.pop_back();
    std::string joined;
    for (const auto& c : rows) {
        // Each row ends inside the window (text widths are fractions of it).
        EXPECT_LE(c.points.at(0).x + c.state.char_width * static_cast<double>(c.text.size()), 1.0) << c.text;
        // The blank at a break is dropped, so no continuation row starts with one.
        EXPECT_NE(c.text.front(), ' ');
        joined += (joined.empty() ? "" : " ") + c.text;
    }
    // Joining the rows with single blanks must give back the words unbroken and in order; the
    // trailing blank of the input is gone.
    EXPECT_EQ(joined, "word1 word2 word3 word4 word5 word6 word7 word8 word9 word10 word11 word12");
}

TEST_F(LogFileTest, BlankLinesKeepTheirPlaceButAreNotDrawn) {
    open_window();
    logtext("first");
    logtext("   ");
    logtext("third");
    const auto texts = drawn();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "third");
    // The first line is one pitch below the top, so its distance from 1.0 is the pitch itself. The
    // third line must be three pitches down, past the blank one.
    const double pitch = 1.0 - texts[0].y;
    EXPECT_NEAR(texts[1].y, 1.0 - 3.0 * pitch, 1e-9);
}

TEST_F(LogFileTest, ResetEmptiesTheRingAndTheNextLineIsAtTheTop) {
    open_window();
    for (int i = 1; i <= 5; ++i) logtext("line " + std::to_string(i));
    // Remembered so that the line logged after the reset can be shown to start from the same
    // height.
    const double top = drawn().front().y;
    logtext_reset();
    EXPECT_EQ(log_state().nScreenText, 0);
    EXPECT_TRUE(ui().display(0).empty());
    logtext("after reset");
    const auto texts = drawn();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "after reset");
    EXPECT_DOUBLE_EQ(texts[0].y, top);
}

TEST_F(LogFileTest, RingLinesAreCutAt128Characters) {
    open_window();
    logtext(std::string(150, 'q'));
    EXPECT_EQ(log_state().ScreenText[0].size(), 128u);
    // The cut concerns the screen alone; the run log receives the full 150 characters.
    EXPECT_NE(log_text().find(std::string(150, 'q')), std::string::npos);
}

TEST_F(LogFileTest, NoMainWindowMeansNoDrawingAndNoKitError) {
    logtext("no window yet");
    logtext_reset();
    // Drawing to a window that is not open would leave a kit error pending, which a later
    // inqwinterror would then report to the user.
    EXPECT_EQ(kit::last_error(), kit::NoError);
    EXPECT_NE(log_text().find("no window yet"), std::string::npos);
}

// ---------------------------------------------------------------- kit errors

TEST_F(LogFileTest, InqwinterrorWithoutAPendingErrorDoesNothing) {
    inqwinterror("Nothing 1");
    EXPECT_TRUE(ui().boxes().empty());
    // Not even the header is written when there is nothing to report.
    EXPECT_FALSE(fs::exists(dir() / "kestrel.err"));
}

TEST_F(LogFileTest, InqwinterrorTextsByErrorClass) {
    struct Case {
        int error;
        int os_code;
        std::string tag;
        std::string line1;
        std::string line2;
    };
    // File errors, operating system errors and the rest have their own first line. A tag is added
    // after "from" without its trailing blanks, and an empty tag leaves that part out. Operating
    // system errors also show their code, and the second line explains that code, not the kit's
    // number.
    const Case cases[] = {
        {kit::FileOpenError, 0, "Proc 10", "File IO ERROR from Proc 10", kit::error_message(kit::FileOpenError)},
        {kit::FileReadError, 0, "LogText_Update 250", "File IO ERROR from LogText_Update 250",
         kit::error_message(kit::FileReadError)},
        {kit::FileWriteError, 0, "", "File IO ERROR", kit::error_message(kit::FileWriteError)},
        {kit::OsError, 2, "Proc 20", "Operating System ERROR=2 from Proc 20", kit::error_message(2, true)},
        {kit::OsError, 13, "", "Operating System ERROR=13", kit::error_message(13, true)},
        {kit::GraphicsError, 0, "Proc 30  ", "Graphics ERROR from Proc 30", kit::error_message(kit::GraphicsError)},
        {kit::WindowNotOpen, 0, "", "Graphics ERROR", kit::error_message(kit::WindowNotOpen)},
    };
    for (const auto& c : cases) {
        kit::set_error(c.error, c.os_code);
        ui().answer(kit::AnswerOK);
        inqwinterror(c.tag);
        ASSERT_FALSE(ui().boxes().empty());
        EXPECT_EQ(ui().boxes().back().text, c.line1 + "\n" + c.line2) << c.error;
        EXPECT_EQ(ui().boxes().back().title, "ERROR");
        // Reading the error cleared it.
        EXPECT_EQ(kit::last_error(), kit::NoError);
    }
    EXPECT_NE(err_text().find(" Operating System ERROR=2 from Proc 20\n"), std::string::npos);
}

TEST_F(LogFileTest, The21stKitErrorEndsTheProgram) {
    open_window();
    // Twenty errors are still tolerated, each with its own box answered by OK.
    for (int i = 1; i <= 20; ++i) {
        kit::set_error(kit::GraphicsError);
        ui().answer(kit::AnswerOK);
        inqwinterror("Loop " + std::to_string(i));
    }
    EXPECT_EQ(ui().boxes().size(), 20u);
    kit::set_error(kit::GraphicsError);
    // The box is answered with OK, so the stop comes from the error count and not from Cancel.
    ui().answer(kit::AnswerOK);
    EXPECT_THROW(inqwinterror("Loop 21"), ProgramStop);
    EXPECT_EQ(ui().boxes().size(), 21u);
    // The message line has a leading blank of its own, after the file's one.
    EXPECT_EQ(split_lines(err_text()).back(), "  Program run aborted, more than 20 graphics errors.");
    EXPECT_FALSE(kit::window_open(0));
}

// The reason for the stop is written even when the error file's cap has
// been reached.
TEST_F(LogFileTest, TheAbortLineOutlivesTheErrorFileCap) {
    open_window();
    // 200 messages are well past the cap, so a further logerr_file call would write nothing.
    for (int i = 0; i < 200; ++i) logerr_file({"filler " + std::to_string(i)});
    for (int i = 1; i <= 21; ++i) {
        kit::set_error(kit::GraphicsError);
        ui().answer(kit::AnswerOK);
        // The 21st error is the one that stops the program and needs its own check.
        if (i < 21)
            inqwinterror("Loop " + std::to_string(i));
        else
            EXPECT_THROW(inqwinterror("Loop 21"), ProgramStop);
    }
    EXPECT_EQ(split_lines(err_text()).back(), "  Program run aborted, more than 20 graphics errors.");
}

TEST_F(LogFileTest, CancelInTheKitErrorBoxEndsTheProgram) {
    kit::set_error(kit::FileOpenError);
    ui().answer(kit::AnswerCancel);
    EXPECT_THROW(inqwinterror("Proc 1"), ProgramStop);
}

// ---------------------------------------------------------------- message drains

TEST_F(LogFileTest, MessageCheckRedrawsOnExposeAndStopsAtAKey) {
    open_window();
    logtext("shown");
    // The repaint request comes first, so the drain has to handle it and go on to reach the key.
    ui().expose();
    ui().key('A');
    ui().key('B');
    // The result is 1 when a key ended the drain; the next test shows 0 for an empty queue.
    EXPECT_EQ(message_check(), 1);
    // The key ended the drain and was consumed; the next one is still pending.
    const kit::Message next = kit::peek_message();
    EXPECT_EQ(next.kind, kit::KeyDown);
    EXPECT_EQ(next.value1, 'B');
}

TEST_F(LogFileTest, MessageCheckWithNothingPendingReturnsZero) { EXPECT_EQ(message_check(), 0); }

TEST_F(LogFileTest, ACloseRequestWhileDrainingEndsTheProgram) {
    open_window();
    logtext("x");
    // Resetting the screen text also drains pending messages, so a waiting close request takes
    // effect there.
    ui().close_request();
    EXPECT_THROW(logtext_reset(), ProgramStop);
    EXPECT_EQ(log_state().log, nullptr);
    EXPECT_FALSE(kit::window_open(0));
}

TEST_F(LogFileTest, MessagePauseReturnsTheKeyOrButton) {
    open_window();
    int kind = -5, key = -5;
    // The timer event is passed over: the wait goes on until a key or a mouse button arrives.
    ui().timer(3);
    ui().key(kit::KeyEscape);
    message_pause(kind, key);
    EXPECT_EQ(kind, kit::KeyDown);
    EXPECT_EQ(key, kit::KeyEscape);

    ui().mouse_down(0.5, 0.5, kit::MouseRight);
    message_pause(kind, key);
    EXPECT_EQ(kind, kit::MouseButtonDown);
    EXPECT_EQ(key, kit::MouseRight);

    // While waiting, a close request does not come back as a kind of message but ends the program.
    ui().close_request();
    EXPECT_THROW(message_pause(kind, key), ProgramStop);
}

TEST_F(LogFileTest, MessageBoxIsAnInformationOkCancelBox) {
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerCancel);
    EXPECT_EQ(message_box("Carry on?"), 0);
    // Unlike in the error box, Cancel does not end the program here; it is returned as 2 for the
    // caller to act on.
    EXPECT_EQ(message_box("Carry on?"), 2);
    const auto& box = ui().boxes().at(0);
    EXPECT_EQ(box.buttons, kit::OKCancel);
    EXPECT_EQ(box.icon, kit::InformationIcon);
    EXPECT_EQ(box.title, " ");
    EXPECT_EQ(box.text, "Carry on?");
}

TEST_F(LogFileTest, LogBellSoundsTheKitBell) {
    log_bell();
    EXPECT_EQ(ui().bells(), 1);
}

TEST_F(LogFileTest, StopProgramClosesLogAndWindow) {
    open_window();
    logtext("last words");
    EXPECT_THROW(stop_program(), ProgramStop);
    EXPECT_EQ(log_state().log, nullptr);
    EXPECT_FALSE(kit::window_open(0));
    // The log is closed, not discarded: what was written before the stop can be read from the
    // file.
    EXPECT_EQ(split_lines(log_text()).back(), "last words");
}

}  // namespace
}  // namespace kestrel
