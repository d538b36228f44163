/*
 * Checks the two parts a window's code runs in: a scope that puts the kit's state back when it
 * ends, and a loop that hands queued messages to handlers until one of them leaves. The loop takes
 * redraws, menu commands, other messages and close requests, and returns the status it was left
 * with. Each queue needs an input that ends the loop.
 */
#include "interaction/window_loop.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

class WindowLoopTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"main", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        kit::dialog_load(IDD_OUTPUT_FORMATS);
    }
};

// Every way out gives back the menu, the selected window, the current dialog
// and the message kinds the window switched on.
TEST_F(WindowLoopTest, TheScopeRestoresWhatItFound) {
    const int child = kit::open_child_window({"review", 10, 10, 200, 100});
    // Window 0 is selected again after the child is opened, so that it is the selection the scope
    // finds and has to restore.
    kit::select_window(0);
    for (bool by_exception : {false, true}) {
        try {
            WindowScope scope(IDR_PSEUDOSECTION_MENU);
            scope.enable(kit::MouseMove);
            scope.enable(kit::FieldChanged);
            EXPECT_EQ(kit::installed_menu(), IDR_PSEUDOSECTION_MENU);
            EXPECT_TRUE(kit::messages_enabled(kit::MouseMove));
            // The window and dialog are changed directly in the kit, so the scope must have noted
            // the old ones when it was created.
            kit::select_window(child);
            kit::dialog_load(IDD_NSCS_MERGE);
            if (by_exception) throw std::runtime_error("out");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU) << by_exception;
        EXPECT_EQ(kit::current_window(), 0) << by_exception;
        EXPECT_EQ(kit::dialog_current(), IDD_OUTPUT_FORMATS) << by_exception;
        EXPECT_FALSE(kit::messages_enabled(kit::MouseMove)) << by_exception;
        EXPECT_FALSE(kit::messages_enabled(kit::FieldChanged)) << by_exception;
    }
}

TEST_F(WindowLoopTest, RedrawsMenusMessagesAndCloses) {
    int redraws = 0;
    int zooms = 0;
    WindowLoop loop;
    loop.window = 0;
    loop.redraw = [&] { ++redraws; };
    loop.menu[40032] = [&](int&) {
        ++zooms;
        return Next::Stay;
    };
    loop.menu[40033] = [&](int& status) {
        status = 7;
        return Next::Leave;
    };
    loop.message = [&](const kit::Message& m, int& status) {
        // The status is written even when the handler stays; the 'n' key's value must not become
        // the loop's result.
        status = m.value1;
        return m.kind == kit::KeyDown && m.value1 == kit::KeyEscape ? Next::Leave : Next::Stay;
    };
    ui().expose();
    ui().resize(0, 900, 700);
    ui().expose(5);  // another window's
    ui().menu(40032);
    ui().menu(40099);  // no handler
    ui().key('n');
    ui().menu(40033);
    EXPECT_EQ(run_window_loop(loop), 7);
    // The expose and the resize of window 0 each redraw once, while the expose of window 5 adds
    // nothing.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(zooms, 1);

    ui().key(kit::KeyEscape);
    EXPECT_EQ(run_window_loop(loop), kit::KeyEscape);

    // The main window's close is status 3; another window's asks the window.
    ui().close_request(0);
    EXPECT_EQ(run_window_loop(loop), MainWindowClosed);
    ui().close_request(4);
    // The ignored close leaves the loop running, so ESC is needed to end it.
    ui().key(kit::KeyEscape);
    EXPECT_EQ(run_window_loop(loop), kit::KeyEscape);  // no handler: ignored
    // The returned number becomes the loop's status: 10 + 4 = 14.
    loop.window_closed = [](int window) { return 10 + window; };
    ui().close_request(4);
    EXPECT_EQ(run_window_loop(loop), 14);
}

}  // namespace
}  // namespace kestrel
