// The loop every review window, correction window and export dialog runs:
// a scope that installs the window's menu bar and gives back, on every way
// out, what it found (the menu, the selected window, the current dialog, the
// message kinds it switched on), and a message loop that redraws the window
// from its own state on Expose and Resize, maps menu ids to handlers through
// a table and returns 3 for a close request of the main window.
//
// A window built on it keeps its view in a plain struct its caller owns; the
// loop only calls back.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace kestrel {

// Status of a window's loop when the main window is to close.
inline constexpr int MainWindowClosed = 3;

class WindowScope {
public:
    // Installs menu bar `menu_id` (0: keeps the menu bar shown).
    explicit WindowScope(int menu_id = 0);
    ~WindowScope();
    WindowScope(const WindowScope&) = delete;
    WindowScope& operator=(const WindowScope&) = delete;

    // Switches a message kind on or off for the window's life.
    void enable(int kind, bool on = true);
    // Greys every command of the menu bar shown, for a window that answers
    // none of them (its own dialog holds its commands).
    void grey_menu();

private:
    int menu_;
    std::vector<std::pair<int, bool>> greyed_;  // the commands greyed, as they were
    int window_;
    int dialog_;
    std::vector<std::pair<int, bool>> kinds_;  // the kinds changed, as they were
};

// What a handler tells the loop.
enum class Next { Stay, Leave };

struct WindowLoop {
    // The window whose Expose and Resize messages redraw it (-1: none).
    int window = 0;
    std::function<void()> redraw;
    // Menu selections by command id; each sets the status and says whether
    // the loop ends.
    std::map<int, std::function<Next(int& status)>> menu;
    // Every other message: keys, mouse presses, push buttons, field changes,
    // dialog closes, timers.
    std::function<Next(const kit::Message& m, int& status)> message;
    // A close request of a window other than the main window (-1: none); the
    // loop then ends with the status this returns.
    std::function<int(int window)> window_closed;
};

// Runs the loop until a handler leaves; returns the status it set, or
// MainWindowClosed for a close request of the main window.
int run_window_loop(const WindowLoop& loop);

}  // namespace kestrel
