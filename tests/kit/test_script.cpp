/*
 * Checks the kit's window, message, dialog and chooser calls against a scripted backend instead of
 * a real screen. A test first queues the inputs a user would give, then calls the kit, which takes
 * them in order; a waiting call that finds no input or one of the wrong kind throws a ScriptError
 * naming what it waited for. What the kit showed is recorded in the backend and read back
 * afterwards. Inputs must therefore be queued before the call that needs them, and
 * pending_inputs() tells whether any are left over.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

using ::testing::HasSubstr;

// Gives each test a newly installed backend with a 1280 by 1024 screen and a main window, number
// 0, of 800 by 600. The position -1, -1 asks for a centred window, which the frame test relies on.
class Script : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kit::install_scripted(kit_test::resources(), {1280, 1024});
        kit::open_main_window({"main", -1, -1, 800, 600});
    }
    kit::ScriptedBackend& ui() { return *ui_; }

    // The ScriptError message of `f`, or "" when it throws none.
    template <class F>
    static std::string script_error(F f) {
        // Just ScriptError is caught; another exception leaves the helper and fails the test. The
        // text is copied into the returned string before the exception object goes away.
        try {
            f();
        } catch (const kit::ScriptError& e) {
            return e.what();
        }
        return {};
    }

private:
    // Points at the backend SetUp installed and is not deleted here. Installing another one inside
    // a test does not update it.
    kit::ScriptedBackend* ui_ = nullptr;
};

// With an empty queue the wait throws at once instead of blocking, so a script that is too short
// ends in a readable failure.
TEST_F(Script, WaitWithNothingQueuedNamesTheMessageWait) {
    EXPECT_THAT(script_error([] { kit::wait_message(); }), HasSubstr("waits for a message"));
}

TEST_F(Script, MismatchNamesWhatWasAwaitedAndWhatCame) {
    // A message-box answer is no message, so the wait below must refuse it and name both sides of
    // the mismatch.
    ui().answer(kit::AnswerOK);
    const std::string e = script_error([] { kit::wait_message(); });
    EXPECT_THAT(e, HasSubstr("waits for a message"));
    EXPECT_THAT(e, HasSubstr("message-box answer 1"));

    const std::string box = script_error([] {
        // A second backend is installed so that the key is its first input and the error names key
        // 27, not the answer queued above. ui() still refers to the first backend, so the rest of
        // this test queues nothing through it.
        kit::install_scripted(kit_test::resources()).key(kit::KeyEscape);
        kit::message_box(kit::YesNo, kit::QuestionIcon, 1, "Exit program?", "kestrel");
    });
    EXPECT_THAT(box, HasSubstr("message box \"kestrel\": Exit program?"));
    EXPECT_THAT(box, HasSubstr("key 27"));

    EXPECT_THAT(script_error([] { kit::select_file(kit::FileMode::Open, "CSAMT/MT file|*.avg|", "Open", ""); }),
                HasSubstr("file chooser"));
    EXPECT_THAT(script_error([] { kit::select_directory("Where", ""); }), HasSubstr("directory chooser"));
    EXPECT_THAT(script_error([] { kit::rubber_band(kit::RubberBand::Box, 0, 0); }), HasSubstr("rubber band"));
    // The dialog has to be loaded before it can be shown; the show then gets as far as waiting,
    // and the error gives the dialog's number.
    kit::dialog_load(kit_test::DlgValues);
    EXPECT_THAT(script_error([] { kit::dialog_show(kit::Show::Modal); }), HasSubstr("modal dialog 10 waits"));
}

// The meaning of value1 follows the kind: the character for a key, the item for a menu, the button
// for a mouse press, the number for a timer. The messages come out in the order they were queued.
TEST_F(Script, MessagesCarryTheirValues) {
    ui().key('N');
    ui().menu(kit_test::CmdOpen);
    ui().mouse_down(0.25, 0.75, kit::MouseRight);
    ui().mouse_up(0.5, 0.5);
    ui().close_request();
    ui().timer(4);
    kit::Message m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::KeyDown);
    EXPECT_EQ(m.value1, 'N');
    m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::MenuSelect);
    EXPECT_EQ(m.value1, kit_test::CmdOpen);
    m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::MouseButtonDown);
    EXPECT_EQ(m.value1, kit::MouseRight);
    EXPECT_EQ(m.x, 0.25);
    EXPECT_EQ(m.y, 0.75);
    EXPECT_EQ(kit::wait_message().kind, kit::MouseButtonUp);
    EXPECT_EQ(kit::wait_message().kind, kit::CloseRequest);
    m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::TimerExpired);
    EXPECT_EQ(m.value1, 4);
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

TEST_F(Script, PeekLeavesDialogInputsQueuedUntilTheirDialogIsShown) {
    ui().key('a');
    ui().field(kit_test::FldName, "line 2");
    ui().push(kit_test::IdOK);
    EXPECT_EQ(kit::peek_message().kind, kit::KeyDown);
    // The peek neither throws nor skips ahead: the field and the button stay in the queue, hence
    // the 2 below.
    EXPECT_EQ(kit::peek_message().kind, kit::NoMessage);  // no dialog holds the field yet
    EXPECT_EQ(ui().pending_inputs(), 2u);

    kit::dialog_load(kit_test::DlgValues);
    // Showing the dialog uses up both waiting inputs: the field value is entered, then the button
    // ends the dialog and becomes the result. The text can still be read afterwards.
    EXPECT_EQ(kit::dialog_show(kit::Show::Modal), kit_test::IdOK);
    EXPECT_EQ(kit::get_string(kit_test::FldName), "line 2");
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

TEST_F(Script, PeekTakesOnlyMessagesAndMouseMovesStartOff) {
    // On an empty queue a peek reports NoMessage, where wait_message would throw.
    EXPECT_EQ(kit::peek_message().kind, kit::NoMessage);
    ui().mouse_move(1, 1);  // dropped: moves are off
    ui().key('a');
    ui().answer(kit::AnswerCancel);
    EXPECT_EQ(kit::peek_message().kind, kit::KeyDown);
    EXPECT_EQ(kit::peek_message().kind, kit::NoMessage);  // the next input is an answer
    EXPECT_EQ(ui().pending_inputs(), 1u);
    // The answer that the peek left in place is taken here, which shows it was not lost.
    EXPECT_EQ(kit::message_box(kit::OKCancel, kit::QuestionIcon, 1, "x", "ERROR"), kit::AnswerCancel);

    kit::enable_messages(kit::MouseMove, true);
    ui().mouse_move(0.1, 0.2);
    kit::Message m = kit::peek_message();
    EXPECT_EQ(m.kind, kit::MouseMove);
    // 0.2 has no exact binary form, so this exact comparison holds only if the coordinate stays a
    // double on its way through.
    EXPECT_EQ(m.y, 0.2);
}

TEST_F(Script, SwitchingAKindOffDropsItsPendingMessages) {
    kit::enable_messages(kit::MouseMove, true);
    ui().mouse_move(0.1, 0.1);
    ui().mouse_move(0.2, 0.2);
    ui().key('x');
    // Takes the first move and proves that moves were getting through; the second is still pending
    // when the kind is switched off. Were it kept, the wait below would return it instead of the
    // key.
    ASSERT_EQ(kit::peek_message().kind, kit::MouseMove);
    kit::enable_messages(kit::MouseMove, false);
    EXPECT_EQ(kit::wait_message().kind, kit::KeyDown);
}

// A file name with a byte that is not UTF-8 (Latin-1 e acute) shows the
// replacement character in message boxes and window titles.
TEST_F(Script, BytesThatAreNotUtf8ShowAsTheReplacementCharacter) {
    ui().answer(kit::AnswerOK);
    // 0xE9 would begin a three-byte UTF-8 sequence, but the dot after it cannot continue one. That
    // single byte becomes EF BF BD, and the dot and the rest of the name survive.
    kit::message_box(kit::OK, kit::ExclamationIcon, 1, "Cannot read caf\xE9.avg", "caf\xE9.avg");
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Cannot read caf\xEF\xBF\xBD.avg");
    EXPECT_EQ(ui().boxes()[0].title, "caf\xEF\xBF\xBD.avg");
    kit::open_main_window({"review of caf\xE9.avg", -1, -1, 800, 600});
    EXPECT_EQ(kit::window_title(0), "review of caf\xEF\xBF\xBD.avg");
    // 0xFF occurs nowhere in UTF-8, so it is replaced even as the last byte, with nothing after
    // it.
    kit::set_window_title(0, "review of \xFF");
    EXPECT_EQ(kit::window_title(0), "review of \xEF\xBF\xBD");
}

TEST_F(Script, MessageBoxesAreRecordedWithTheirAnswers) {
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerNo);
    // The text mixes a lone carriage return with a carriage return and line feed. Each becomes one
    // line feed, so the pair must not turn into two, as the recorded text below confirms.
    EXPECT_EQ(kit::message_box(kit::OKCancel, kit::QuestionIcon, 1, "line 1\rline 2\r\nline 3", "ERROR"),
              kit::AnswerOK);
    EXPECT_EQ(kit::message_box(kit::YesNo, kit::ExclamationIcon, 2, "Save?", "kestrel"), kit::AnswerNo);
    ASSERT_EQ(ui().boxes().size(), 2u);
    const kit::ShownBox& b = ui().boxes()[0];
    EXPECT_EQ(b.buttons, kit::OKCancel);
    EXPECT_EQ(b.icon, kit::QuestionIcon);
    EXPECT_EQ(b.default_button, 1);
    EXPECT_EQ(b.text, "line 1\nline 2\nline 3");
    EXPECT_EQ(b.title, "ERROR");
    EXPECT_EQ(b.answer, kit::AnswerOK);
    EXPECT_EQ(ui().boxes()[1].default_button, 2);
    EXPECT_EQ(ui().boxes()[1].answer, kit::AnswerNo);
}

TEST_F(Script, ChoosersAnswerPathsOrCancel) {
    ui().answer_file(std::string("/data/line1.avg"));
    // An empty optional stands for the user cancelling, and the chooser hands it back as its own
    // result.
    ui().answer_file(std::nullopt);
    ui().answer_directory(std::string("/out"));
    EXPECT_EQ(kit::select_file(kit::FileMode::Open, "CSAMT/MT file|*.avg|", "Open", "x.avg"),
              std::optional<std::string>("/data/line1.avg"));
    EXPECT_EQ(kit::select_file(kit::FileMode::Save, "|*.stn|", "Station file", ""), std::nullopt);
    EXPECT_EQ(kit::select_directory("Save As", "/"), std::optional<std::string>("/out"));
    ASSERT_EQ(ui().choosers().size(), 3u);
    EXPECT_EQ(ui().choosers()[0].filter, "CSAMT/MT file|*.avg|");
    EXPECT_EQ(ui().choosers()[0].start, "x.avg");
    EXPECT_EQ(ui().choosers()[1].mode, kit::FileMode::Save);
    // File and directory choosers share one record in call order; this flag tells them apart.
    EXPECT_TRUE(ui().choosers()[2].directory);
}

TEST_F(Script, RubberBandBellCursorAndMenu) {
    ui().rubber_band_end(3.0, 4.0);
    ui().rubber_band_end(1.0, 1.0, 2);
    auto r = kit::rubber_band(kit::RubberBand::Box, 1.0, 2.0);
    // The first end was queued without a code and yields 5, so 5 is the default; the second passes
    // 2 explicitly. The point returned is the queued end, not the start given to the call.
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.x, 3.0);
    EXPECT_EQ(r.y, 4.0);
    EXPECT_EQ(kit::rubber_band(kit::RubberBand::Line, 0, 0).code, 2);
    kit::bell();
    kit::set_cursor(2002);
    EXPECT_EQ(ui().bells(), 1);
    EXPECT_EQ(ui().cursor(), 2002);

    kit::install_menu(kit_test::MenuMain);
    EXPECT_EQ(kit::installed_menu(), kit_test::MenuMain);
    kit::set_menu_item_enabled(kit_test::CmdOpen, false);
    EXPECT_FALSE(kit::menu_item_enabled(kit_test::CmdOpen));
    EXPECT_TRUE(kit::menu_item_enabled(kit_test::CmdExit));
    kit::install_menu(kit_test::MenuMain);  // a fresh menu bar: everything enabled
    EXPECT_TRUE(kit::menu_item_enabled(kit_test::CmdOpen));
    // No menu has this number. The failed install reports an error and leaves the earlier menu in
    // place.
    kit::install_menu(4242);
    EXPECT_EQ(kit::last_error(), kit::ResourceMissing);
    EXPECT_EQ(kit::installed_menu(), kit_test::MenuMain);
}

TEST_F(Script, WindowsAndScreen) {
    EXPECT_EQ(kit::screen_size().width, 1280);
    EXPECT_EQ(kit::window_size(0).height, 600);
    EXPECT_EQ(kit::window_title(0), "main");
    kit::set_window_title(0, "other");
    EXPECT_EQ(kit::window_title(0), "other");
    const int child = kit::open_child_window({"map", 10, 10, 300, 200});
    // Number 0 belongs to the main window, so a child gets 1 or more. Opening it also makes it
    // current, and closing it hands that back to the main window.
    EXPECT_GE(child, 1);
    EXPECT_EQ(kit::current_window(), child);
    ui().close_request(child);
    EXPECT_EQ(kit::wait_message().window, child);
    kit::close_window(child);
    EXPECT_FALSE(kit::window_open(child));
    EXPECT_EQ(kit::current_window(), 0);
    // Closed a second time on purpose: the kit records an error for last_error() and does not
    // throw.
    kit::close_window(child);
    EXPECT_EQ(kit::last_error(), kit::WindowNotOpen);
}

TEST_F(Script, ErrorsAreReadAndCleared) {
    kit::set_error(kit::OsError, 2);
    EXPECT_EQ(kit::last_error(), kit::OsError);
    // Reading the error clears it, so a caller that needs the value twice must store it. The
    // system error is kept apart: it is still 2 after both of these reads, and is then cleared by
    // its own.
    EXPECT_EQ(kit::last_error(), kit::NoError);
    EXPECT_EQ(kit::last_os_error(), 2);
    EXPECT_EQ(kit::last_os_error(), 0);
    // With true the number is taken as a system error, where 2 means a missing file; without it,
    // as one of the kit's own codes.
    EXPECT_EQ(kit::error_message(2, true), "No such file or directory");
    EXPECT_FALSE(kit::error_message(kit::FileReadError).empty());
    kit::set_colour("NOT A COLOUR");
    EXPECT_EQ(kit::last_error(), kit::UnknownColour);
}

// A key pressed with a dialog in front reaches the window the dialog belongs
// to; typed into a text field it is no message.
TEST_F(Script, KeysWithADialogInFront) {
    kit::dialog_load(kit_test::DlgValues);
    kit::dialog_show(kit::Show::Modeless, 10, 10);
    // The flag marks the key as typed into a text field. Had it made a message, the second wait
    // below would return 'n' instead of Escape; the empty queue at the end shows it was used up
    // all the same.
    ui().dialog_key('n', true);
    ui().dialog_key('n');
    ui().dialog_key(kit::KeyEscape);
    kit::Message m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::KeyDown);
    EXPECT_EQ(m.value1, 'n');
    EXPECT_EQ(m.window, 0);
    EXPECT_EQ(kit::wait_message().value1, kit::KeyEscape);
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

// A modeless dialog closed by its close box stays shown: its owner decides.
TEST_F(Script, AClosedModelessDialogStaysShown) {
    kit::dialog_load(kit_test::DlgValues);
    kit::dialog_show(kit::Show::Modeless, 10, 10);
    ui().close_dialog();
    const kit::Message m = kit::wait_message();
    EXPECT_EQ(m.kind, kit::DialogClosed);
    // The message carries the dialog's number, which lets an owner with several dialogs tell which
    // one was closed.
    EXPECT_EQ(m.value1, kit_test::DlgValues);
    EXPECT_TRUE(kit::dialog_loaded(kit_test::DlgValues));
    EXPECT_FALSE(ui().dialogs_shown().empty());
}

TEST_F(Script, TrackbarStepsAreSetAtRunTime) {
    kit::dialog_load(kit_test::DlgValues);
    // A step of 0 is accepted without an error. The next call names a control the dialog does not
    // have, and that is reported through last_error().
    kit::set_trackbar_steps(kit_test::FldTrack, 10, 0);
    EXPECT_EQ(kit::last_error(), kit::NoError);
    kit::set_trackbar_steps(999, 1, 1);
    EXPECT_EQ(kit::last_error(), kit::UnknownControl);
}

TEST_F(Script, WindowFramesRaisingAndMessageKinds) {
    const kit::Frame f = kit::window_frame(0);
    // Centred on the screen: (1280 - 800) / 2 = 240 across and (1024 - 600) / 2 = 212 down. The
    // child below gives its own position and keeps it.
    EXPECT_EQ(f.x, (1280 - 800) / 2);
    EXPECT_EQ(f.y, (1024 - 600) / 2);
    EXPECT_EQ(f.width, 800);
    const int child = kit::open_child_window({"child", 30, 40, 200, 100});
    EXPECT_EQ(kit::window_frame(child).x, 30);
    kit::raise_window(child);
    kit::raise_window(0);
    EXPECT_EQ(ui().raised_windows(), (std::vector<int>{child, 0}));
    // Mouse moves are off until a program asks for them, while keys are on from the start.
    EXPECT_FALSE(kit::messages_enabled(kit::MouseMove));
    kit::enable_messages(kit::MouseMove, true);
    EXPECT_TRUE(kit::messages_enabled(kit::MouseMove));
    EXPECT_TRUE(kit::messages_enabled(kit::KeyDown));
}

TEST(Colours, RrggbbBecomesTheKitsPacking) {
    EXPECT_EQ(kit::packed_from_rrggbb(0xFF0000), 0x0000FF);  // red
    EXPECT_EQ(kit::packed_from_rrggbb(0x00FF00), 0x00FF00);
    // The outer bytes change places and green stays in the middle: red 0x12 moves to the low byte
    // and blue 0x56 to the high one.
    EXPECT_EQ(kit::packed_from_rrggbb(0x123456), 0x563412);
    // Evaluated while compiling, so the function has to remain constexpr. Red 10, green 20 and
    // blue 30 come out with red lowest.
    static_assert(kit::packed_from_rrggbb(65536 * 10 + 256 * 20 + 30) == 10 + 256 * 20 + 65536 * 30);
}

}  // namespace
