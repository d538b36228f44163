// The skeleton every review window fills: the keys and the wheel that step
// through its items, the zoom box, Zoom All and the pans over its view box,
// the dialog shown beside it, and the way it leaves. A window keeps its own
// layout, drawing, hit tests and edits; it hands this its view box and its
// redraw, and takes back the steps.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "interaction/graphics_map.h"
#include "interaction/review_controls.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"

namespace kestrel {

// The step a key asks for: +1 for N, the cursor down and right keys, -1 for
// P, the cursor up and left keys, 0 for any other message.
int key_step(const kit::Message& m);
// The same for a window that leaves the cursor keys alone: N and P only.
int letter_step(const kit::Message& m);
// The step a wheel turn asks for: -1 away, +1 toward, 0 for any other
// message.
int wheel_step(const kit::Message& m);
// True for the close box of dialog `id`.
bool dialog_closed(const kit::Message& m, int id);
// Ends the loop with status `value`.
Next end_loop(int& status, int value);
// A menu handler that ends the loop with status `value`.
std::function<Next(int& status)> leave_with(int value);

// A selection box in graphics units and the flag of the button that drew
// it: 1 the left, 0 the right.
struct PickBox {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int flag = 0;
};
// A press in the window: a wheel turn calls `step` with its step; a left or
// right press drags a selection box (IGr_SelectMouseBox) and returns it. A
// press with a modifier held, another button, a wheel turn and a box given
// up with ESC return nothing.
std::optional<PickBox> step_or_pick(const kit::Message& m, const std::function<void(int by)>& step);

// A review window's messages beside its menu, by kind; an empty handler
// ignores its kind. Every message that does not end the loop is followed by
// `redraw`, whatever its kind (an ignored key or press too).
struct ReviewMessages {
    std::function<void(int by)> step;  // N, P and the cursor keys (key_step)
    std::function<Next(const kit::Message& press, int& status)> press;
    std::function<void()> field_changed;
    std::function<Next(int button, int& status)> button;
    int dialog = 0;  // the dialog whose close box calls `closed`
    std::function<Next(int& status)> closed;
    std::function<void()> redraw;
};
// The loop's message handler for them.
std::function<Next(const kit::Message& m, int& status)> review_messages(ReviewMessages h);

// Sets slider `id` to run over n items, ticked by slider_tick_interval.
void set_up_slider(int id, int n);
// Shows the selected dialog modeless at the top right of the screen.
void show_dialog_top_right();
// The window's last act: the main window selected and cleared.
void clear_main_window();

// How a dragged box ended.
enum class BoxDrag { Drawn, Cancelled, MainWindowClosed };
// Drags a box with `cursor` (IGr_ZoomMouseBox); corners in graphics units.
BoxDrag drag_box(int cursor, float& x1, float& y1, float& x2, float& y2);

// The height-to-width ratio of the window's graphics units.
double units_aspect();

// A window's view box and what its zoom and pan commands need.
struct ViewCommands {
    ViewCommands(ViewBox& v, const ViewBox& e, std::function<void()> r) : view(v), extent(e), redraw(std::move(r)) {}
    ViewBox& view;
    const ViewBox& extent;  // the whole of what can be shown
    std::function<void()> redraw;
    double pan_step = 0.9;  // of the view's width
    // The height-to-width ratio a zoom box is widened to.
    std::function<double()> aspect = units_aspect;
    // A cancelled zoom box redraws the window too.
    bool redraw_after_cancel = false;
    // Replaces pan_view for a window whose pan keeps other rules.
    std::function<void(int direction)> pan;
};

// Adds Zoom In (a zoom box), Zoom All and Pan Left and Right to the loop's
// menu; each redraws, and a box given up for the main window's close leaves
// with MainWindowClosed.
void add_view_commands(WindowLoop& loop, const ViewCommands& c);

}  // namespace kestrel
