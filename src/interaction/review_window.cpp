/*
 * Turns kit messages into steps, picked boxes, zooms and pans, and packs these as handlers for a
 * WindowLoop. review_messages builds the handler for the loop's message slot, and
 * add_view_commands fills entries of its menu table; run_window_loop then calls both. A handler
 * answers Next::Leave to end the loop, with its result in the shared status. The view itself stays
 * with the caller, so the view box and extent given to ViewCommands must outlive the loop.
 */
#include "interaction/review_window.h"

#include <algorithm>
#include <utility>

#include "foundation/resource.h"
#include "interaction/igr_util.h"
#include "interaction/review_controls.h"

namespace kestrel {

int letter_step(const kit::Message& m) {
    if (m.kind != kit::KeyDown) return 0;
    if (m.value1 == 'N' || m.value1 == 'n') return 1;
    if (m.value1 == 'P' || m.value1 == 'p') return -1;
    return 0;
}

int key_step(const kit::Message& m) {
    if (m.kind != kit::KeyDown) return 0;
    switch (m.value1) {
        case kit::KeyCursorDown:
        case kit::KeyCursorRight: return 1;
        case kit::KeyCursorUp:
        case kit::KeyCursorLeft: return -1;
        default: return letter_step(m);
    }
}

int wheel_step(const kit::Message& m) {
    if (m.kind != kit::MouseButtonDown) return 0;
    if (m.value1 == kit::MouseWheelAway) return -1;
    if (m.value1 == kit::MouseWheelToward) return 1;
    return 0;
}

bool dialog_closed(const kit::Message& m, int id) { return m.kind == kit::DialogClosed && m.value1 == id; }

Next end_loop(int& status, int value) {
    status = value;
    return Next::Leave;
}

std::function<Next(int& status)> leave_with(int value) {
    return [value](int& status) { return end_loop(status, value); };
}

// For the left and right buttons the message kind is not tested here, so call this for
// MouseButtonDown messages, as review_messages does with its press handler. `step` must not be
// empty, since it is called without a test.
std::optional<PickBox> step_or_pick(const kit::Message& m, const std::function<void(int by)>& step) {
    // Tested before the wheel, so a wheel turn with a modifier held does not step either.
    if (m.value3 != 0) return std::nullopt;
    if (const int by = wheel_step(m); by != 0) {
        step(by);
        return std::nullopt;
    }
    if (m.value1 != kit::MouseLeft && m.value1 != kit::MouseRight) return std::nullopt;
    PickBox b;
    b.flag = m.value1 == kit::MouseLeft ? 1 : 0;
    int box = 0;
    IGr_SelectMouseBox(m, b.x1, b.y1, b.x2, b.y2, box);
    if (box != 0) return std::nullopt;
    return b;
}

std::function<Next(const kit::Message& m, int& status)> review_messages(ReviewMessages h) {
    // The handlers are moved into the closure, so the caller's ReviewMessages may go out of scope;
    // whatever those handlers refer to must still live.
    return [h = std::move(h)](const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = key_step(m); by != 0 && h.step) h.step(by);
                break;
            case kit::MouseButtonDown:
                // Leaving returns past the redraw below; a press that stays falls through to it.
                if (h.press && h.press(m, status) == Next::Leave) return Next::Leave;
                break;
            case kit::FieldChanged:
                if (h.field_changed) h.field_changed();
                break;
            case kit::PushButton:
                if (h.button && h.button(m.value1, status) == Next::Leave) return Next::Leave;
                break;
            case kit::DialogClosed:
                if (h.closed && dialog_closed(m, h.dialog)) return h.closed(status);
                break;
            default: break;
        }
        if (h.redraw) h.redraw();
        return Next::Stay;
    };
}

void set_up_slider(int id, int n) {
    const int step = slider_tick_interval(n);
    // The range spans at least 1 to 2, even for no items or one. With 50 items it is 1 to 50 and
    // the step is 4.
    kit::set_range(id, 1, std::max(n, 2));
    kit::set_trackbar_steps(id, step, step);
}

void show_dialog_top_right() {
    // A dialog wider than the screen starts at the left edge instead of at a negative x. A 400
    // pixel dialog on a 1920 pixel screen starts at 1520.
    const int x = std::max(kit::screen_size().width - kit::dialog_size_pixels().width, 0);
    kit::dialog_show(kit::Show::Modeless, x, 0);
}

void clear_main_window() {
    kit::select_window(0);
    kit::clear_window();
}

BoxDrag drag_box(int cursor, float& x1, float& y1, float& x2, float& y2) {
    int box = 0;
    IGr_ZoomMouseBox(cursor, x1, y1, x2, y2, box);
    // The main window's close has its own code and must be told apart first, or the test below
    // would count it as a cancelled box.
    if (box == MainWindowClosed) return BoxDrag::MainWindowClosed;
    return box == 0 ? BoxDrag::Drawn : BoxDrag::Cancelled;
}

// Units 10 wide and 5 high give 0.5. The sign is kept, so units whose y runs downwards give a
// negative ratio, and the width must not be zero.
double units_aspect() {
    const kit::Rect u = kit::units();
    return (u.y2 - u.y1) / (u.x2 - u.x1);
}

void add_view_commands(WindowLoop& loop, const ViewCommands& c) {
    // Each handler holds a copy of c, but view and extent are references within it, so assigning
    // c.view changes the caller's view box although the captured copy is const.
    loop.menu[ID_ZOOM_IN] = [c](int& status) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        switch (drag_box(IDC_ZOOM_BOX, x1, y1, x2, y2)) {
            case BoxDrag::MainWindowClosed: status = MainWindowClosed; return Next::Leave;
            case BoxDrag::Cancelled:
                if (c.redraw_after_cancel) c.redraw();
                return Next::Stay;
            case BoxDrag::Drawn: break;
        }
        // The map and the aspect are taken when the box has been drawn, before the redraw, while
        // the window still shows the view in which its corners were dragged.
        c.view = zoomed_view(current_graphics_map(), c.aspect(), x1, y1, x2, y2, c.extent);
        c.redraw();
        return Next::Stay;
    };
    loop.menu[ID_ZOOM_ALL] = [c](int&) {
        c.view = c.extent;
        c.redraw();
        return Next::Stay;
    };
    for (const auto& pan : {std::pair{ID_PAN_LEFT, -1}, std::pair{ID_PAN_RIGHT, 1}}) {
        // Copied for the closure, because the loop variable is gone by the time the handler runs.
        const int direction = pan.second;
        loop.menu[pan.first] = [c, direction](int&) {
            if (c.pan)
                c.pan(direction);
            else
                pan_view(c.view, c.extent, direction, c.pan_step);
            c.redraw();
            return Next::Stay;
        };
    }
}

}  // namespace kestrel
