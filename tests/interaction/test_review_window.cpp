/*
 * Checks the pieces a review window is built from: functions that turn a message into a step, the
 * dispatcher that sends messages to handlers, picking with the mouse, and the menu commands that
 * zoom and pan. Handlers answer Stay or Leave and set the ending status through a reference, which
 * the loop then returns. The view command tests run a real window loop on input queued beforehand.
 * Each such queue has to end with the exit command or a close request, because nothing else in it
 * makes the loop leave. The view belongs to the fixture and keeps its changes from one run to the
 * next.
 */
#include "interaction/review_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

TEST(ReviewWindowSteps, KeysAndWheelStepOneItem) {
    struct Case {
        int kind, value1, key, wheel;
        // Where this is false letter_step has to give 0, even for the cursor keys that key_step
        // accepts.
        bool letter = false;  // letter_step too
    };
    const Case cases[] = {
        {kit::KeyDown, 'N', 1, 0, true},
        {kit::KeyDown, 'n', 1, 0, true},
        {kit::KeyDown, kit::KeyCursorDown, 1, 0},
        {kit::KeyDown, kit::KeyCursorRight, 1, 0},
        {kit::KeyDown, 'P', -1, 0, true},
        {kit::KeyDown, 'p', -1, 0, true},
        {kit::KeyDown, kit::KeyCursorUp, -1, 0},
        {kit::KeyDown, kit::KeyCursorLeft, -1, 0},
        {kit::KeyDown, 'x', 0, 0},
        {kit::KeyDown, kit::KeyEscape, 0, 0},
        {kit::MouseButtonDown, kit::MouseWheelAway, 0, -1},
        {kit::MouseButtonDown, kit::MouseWheelToward, 0, 1},
        {kit::MouseButtonDown, kit::MouseLeft, 0, 0},
        {kit::MouseButtonDown, 'N', 0, 0},             // a button, not a key
        {kit::PushButton, kit::MouseWheelAway, 0, 0},  // not a wheel turn
    };
    for (const Case& c : cases) {
        kit::Message m;
        m.kind = c.kind;
        // What this value means depends on the kind: a key, a mouse button or a control. The step
        // functions therefore have to test the kind first, which the last two rows check by
        // pairing a known value with the wrong kind.
        m.value1 = c.value1;
        EXPECT_EQ(key_step(m), c.key) << c.kind << " " << c.value1;
        EXPECT_EQ(wheel_step(m), c.wheel) << c.kind << " " << c.value1;
        EXPECT_EQ(letter_step(m), c.letter ? c.key : 0) << c.kind << " " << c.value1;
    }
}

TEST(ReviewWindowSteps, OnlyTheDialogsOwnCloseBoxCloses) {
    kit::Message m;
    m.kind = kit::DialogClosed;
    m.value1 = IDD_SYNC_REVIEW;
    EXPECT_TRUE(dialog_closed(m, IDD_SYNC_REVIEW));
    // The message names the dialog that was closed, so with several dialogs open another one's
    // close box must not end this review.
    EXPECT_FALSE(dialog_closed(m, IDD_H_FIELD_REVIEW));
    m.kind = kit::PushButton;
    EXPECT_FALSE(dialog_closed(m, IDD_SYNC_REVIEW));
}

// Each kind goes to its handler; whatever stays redraws, an ignored key
// and another dialog's close box too; a handler that leaves ends the loop
// without a redraw.
TEST(ReviewMessagesTest, EachKindToItsHandlerAndARedrawAfterWhatStays) {
    // The handlers append to this list, so it shows which of them ran and that the redraw came
    // after them.
    std::vector<std::string> calls;
    ReviewMessages h;
    h.step = [&](int by) { calls.push_back("step " + std::to_string(by)); };
    h.press = [&](const kit::Message& m, int& status) {
        calls.push_back("press");
        // end_loop sets the status and gives Leave in one expression, so a handler cannot leave
        // and forget its status.
        return m.value1 == kit::MouseRight ? end_loop(status, 3) : Next::Stay;
    };
    h.field_changed = [&] { calls.push_back("fields"); };
    h.button = [&](int id, int& status) {
        calls.push_back("button " + std::to_string(id));
        return id == 7 ? end_loop(status, 5) : Next::Stay;
    };
    // This id decides whether a closed dialog reaches the closed handler or is treated as an
    // ignored message.
    h.dialog = IDD_SYNC_REVIEW;
    h.closed = [&](int& status) {
        calls.push_back("closed");
        return end_loop(status, 2);
    };
    h.redraw = [&] { calls.push_back("redraw"); };
    const auto handle = review_messages(h);
    struct Case {
        int kind, value1;
        Next next;
        int status;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kit::KeyDown, 'n', Next::Stay, 0, {"step 1", "redraw"}},
        {kit::KeyDown, 'x', Next::Stay, 0, {"redraw"}},
        {kit::MouseButtonDown, kit::MouseLeft, Next::Stay, 0, {"press", "redraw"}},
        {kit::MouseButtonDown, kit::MouseRight, Next::Leave, 3, {"press"}},
        {kit::FieldChanged, 0, Next::Stay, 0, {"fields", "redraw"}},
        {kit::PushButton, 6, Next::Stay, 0, {"button 6", "redraw"}},
        {kit::PushButton, 7, Next::Leave, 5, {"button 7"}},
        {kit::DialogClosed, IDD_H_FIELD_REVIEW, Next::Stay, 0, {"redraw"}},
        {kit::DialogClosed, IDD_SYNC_REVIEW, Next::Leave, 2, {"closed"}},
        {kit::TimerExpired, 1, Next::Stay, 0, {"redraw"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        kit::Message m;
        m.kind = c.kind;
        m.value1 = c.value1;
        // Rows that stay expect this 0 back, so a status written without leaving would fail.
        int status = 0;
        EXPECT_EQ(handle(m, status), c.next) << c.kind << " " << c.value1;
        EXPECT_EQ(status, c.status) << c.kind << " " << c.value1;
        EXPECT_EQ(calls, c.calls) << c.kind << " " << c.value1;
    }
}

// A window 100 by 100 graphics units whose plot units are its graphics units.
class ReviewWindowTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"review", -1, -1, 400, 400});
        kit::select_window(0);
        kit::set_units(0, 0, 100, 100);
        // The plot area fills the window, so queued mouse positions can be compared with the
        // view's limits without any conversion.
        kit::set_plot_area(0, 0, 1, 1);
        kit::set_plot_units(0, 0, 100, 100);
    }
    // Runs the loop with the view commands until Exit; the status it ends with.
    int run(ViewCommands c) {
        // The loop is new for each run, but the commands change the fixture's view, so a second
        // run starts from where the first one left it.
        WindowLoop loop;
        add_view_commands(loop, c);
        // Exit ends with 2 and a close of the main window with 3, so the status tells which way
        // the loop was left.
        loop.menu[ID_EXIT] = leave_with(2);
        return run_window_loop(loop);
    }
    ViewBox view, extent{0, 100, 0, 100};
    int redraws = 0;
    ViewCommands commands() {
        // The redraw captures the fixture, so these commands must not be used after the test
        // object is gone.
        return {view, extent, [this] { ++redraws; }};
    }
};

// A wheel turn steps and draws no box; a left or right press drags one; a
// press with a modifier, the middle button and a box given up do nothing.
TEST_F(ReviewWindowTest, WheelStepsAndTheLeftAndRightButtonsPick) {
    struct Case {
        int button, modifiers;
        bool drag, given_up;
        int step;
        bool picked;
        int flag;
    };
    // A modifier turns off the wheel step as well as the left button's box. The flag tells the
    // buttons apart, 1 for left and 0 for right.
    const Case cases[] = {
        {kit::MouseWheelAway, 0, false, false, -1, false, 0},  {kit::MouseWheelToward, 0, false, false, 1, false, 0},
        {kit::MouseWheelToward, 1, false, false, 0, false, 0}, {kit::MouseLeft, 0, true, false, 0, true, 1},
        {kit::MouseRight, 0, true, false, 0, true, 0},         {kit::MouseLeft, 1, false, false, 0, false, 0},
        {kit::MouseMiddle, 0, false, false, 0, false, 0},      {kit::MouseLeft, 0, true, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        kit::Message press;
        press.kind = kit::MouseButtonDown;
        press.value1 = c.button;
        press.value3 = c.modifiers;
        press.x = 20;
        press.y = 30;
        // A drag's end is queued only for presses that should start one, and the check for pending
        // inputs below proves that it was used up. The last argument is 3 for a box given up and 5
        // for a finished one.
        if (c.drag) ui().rubber_band_end(60, 10, c.given_up ? 3 : 5);
        int stepped = 0;
        const auto b = step_or_pick(press, [&](int by) { stepped += by; });
        EXPECT_EQ(stepped, c.step) << c.button;
        // This must stop the test when no box came back, because the corners are read from it
        // next.
        ASSERT_EQ(b.has_value(), c.picked) << c.button;
        if (b) {
            EXPECT_EQ(b->flag, c.flag);
            // The press at (20, 30) and the end at (60, 10) are ordered into x from 20 to 60 and y
            // from 10 to 30.
            EXPECT_FLOAT_EQ(b->x1, 20);
            EXPECT_FLOAT_EQ(b->y1, 10);
            EXPECT_FLOAT_EQ(b->x2, 60);
            EXPECT_FLOAT_EQ(b->y2, 30);
        }
        EXPECT_EQ(ui().pending_inputs(), 0u) << c.button;
    }
}

TEST_F(ReviewWindowTest, ZoomBoxKeepsItsCentreAndTheWindowsShapeThenPansAndZoomsAll) {
    view = extent;
    ViewCommands c = commands();
    // The pan step is a fraction of the view's width, so zooming in also shortens each pan.
    c.pan_step = 0.5;
    ui().menu(ID_ZOOM_IN);
    ui().mouse_down(20, 20);
    ui().mouse_down(40, 60);  // half 10 wide, 20 high: widened to 20 by 20
    ui().menu(ID_EXIT);
    EXPECT_EQ(run(c), 2);
    // The box is centred on (30, 40), and 20 units each way give 10 to 50 and 20 to 60.
    EXPECT_DOUBLE_EQ(view.x1, 10);
    EXPECT_DOUBLE_EQ(view.x2, 50);
    EXPECT_DOUBLE_EQ(view.y1, 20);
    EXPECT_DOUBLE_EQ(view.y2, 60);
    EXPECT_EQ(redraws, 1);

    ui().menu(ID_PAN_RIGHT);  // half the width on
    ui().menu(ID_EXIT);
    run(c);
    // The view is 40 wide, so a pan moves it by 0.5 * 40 = 20.
    EXPECT_DOUBLE_EQ(view.x1, 30);
    EXPECT_DOUBLE_EQ(view.x2, 70);
    ui().menu(ID_PAN_LEFT);
    // The first pan returns to 10 to 50; the second would reach -10, so it stops at 0 and keeps
    // the width of 40 instead of cutting the view.
    ui().menu(ID_PAN_LEFT);  // stops at the extent
    ui().menu(ID_EXIT);
    run(c);
    EXPECT_DOUBLE_EQ(view.x1, 0);
    EXPECT_DOUBLE_EQ(view.x2, 40);
    EXPECT_DOUBLE_EQ(view.y1, 20);
    ui().menu(ID_ZOOM_ALL);
    ui().menu(ID_EXIT);
    run(c);
    EXPECT_DOUBLE_EQ(view.x1, 0);
    EXPECT_DOUBLE_EQ(view.x2, 100);
    EXPECT_DOUBLE_EQ(view.y2, 100);
    // One redraw for the zoom, three for the pans, the stopped one included, and one for zoom all.
    EXPECT_EQ(redraws, 5);
}

TEST_F(ReviewWindowTest, AWindowsOwnPanAndAspectAreUsed) {
    view = {20, 40, 0, 100};
    ViewCommands c = commands();
    std::vector<int> pans;
    // A window's own pan receives just the direction, -1 for left and 1 for right, and moves the
    // view itself.
    c.pan = [&](int direction) { pans.push_back(direction); };
    // The ratio is height over width. With the square window's own ratio of 1 the box below would
    // have grown to 35 to 55 in y.
    c.aspect = [] { return 0.5; };
    ui().menu(ID_PAN_LEFT);
    ui().menu(ID_PAN_RIGHT);
    ui().menu(ID_ZOOM_IN);
    ui().mouse_down(40, 40);
    ui().mouse_down(60, 50);  // half 10 wide, 5 high: the ratio already
    ui().menu(ID_EXIT);
    run(c);
    EXPECT_EQ(pans, (std::vector<int>{-1, 1}));
    EXPECT_DOUBLE_EQ(view.x1, 40);
    EXPECT_DOUBLE_EQ(view.x2, 60);
    EXPECT_DOUBLE_EQ(view.y1, 40);
    EXPECT_DOUBLE_EQ(view.y2, 50);
}

// A box given up with ESC leaves the view; whether it redraws is the
// window's choice. A close request during the box ends the loop with 3.
TEST_F(ReviewWindowTest, AGivenUpBoxKeepsTheViewAndACloseEndsTheLoop) {
    for (bool redraw : {false, true}) {
        view = {10, 20, 30, 40};
        redraws = 0;
        ViewCommands c = commands();
        c.redraw_after_cancel = redraw;
        ui().menu(ID_ZOOM_IN);
        ui().key(kit::KeyEscape);
        ui().menu(ID_EXIT);
        // Exit still has to be handled after the cancelled box: ESC gives up the box and not the
        // loop.
        EXPECT_EQ(run(c), 2);
        EXPECT_DOUBLE_EQ(view.x1, 10);
        EXPECT_DOUBLE_EQ(view.y2, 40);
        EXPECT_EQ(redraws, redraw ? 1 : 0);
    }
    ui().menu(ID_ZOOM_IN);
    ui().mouse_down(40, 40);
    ui().close_request();
    // No exit command is queued here, so the close request has to pass from the box to the loop
    // for it to end.
    EXPECT_EQ(run(commands()), MainWindowClosed);
    EXPECT_DOUBLE_EQ(view.x1, 10);
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

}  // namespace
}  // namespace kestrel
