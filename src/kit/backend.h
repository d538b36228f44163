// What a kit backend provides. The kit core (kit.cpp) keeps all state that
// both backends share: windows with their display lists, user units, graphics
// state, dialog models, menus, the message queue and the last error. A backend
// only shows that state to a user (or to a script) and turns the user's actions
// into messages and dialog edits through the hooks of kit/core.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

struct DialogModel;

struct BoxRequest {
    int buttons = OK;
    int icon = NoIcon;
    int default_button = 1;
    std::string text;  // lines separated by '\n'
    std::string title;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Size screen_size() = 0;

    // ---- windows; handle 0 is the main window
    virtual void window_opened(int handle, const WindowSpec& spec) = 0;
    virtual void window_closed(int handle) = 0;
    virtual void window_title_changed(int handle, const std::string& title) = 0;
    // Client area in pixels.
    virtual Size window_size(int handle) = 0;
    // The outer frame on the screen, and bringing the window to the front.
    virtual Frame window_frame(int handle) = 0;
    virtual void window_raised(int handle) = 0;
    // The window's display list changed: show it again.
    virtual void window_changed(int handle) = 0;

    // ---- the main window's menu bar (nullptr: none)
    virtual void menu_installed(const MenuTemplate* menu) = 0;
    virtual void menu_item_changed(int command_id, bool enabled, bool checked) = 0;

    // ---- messages
    // Returns once the core's queue holds a message (posted through
    // core::post); blocks the caller meanwhile.
    virtual void wait_for_messages() = 0;
    // Delivers what is pending without blocking.
    virtual void poll_messages() = 0;
    virtual void timer_changed(int milliseconds, int id) = 0;

    // ---- boxes and choosers
    virtual int message_box(const BoxRequest& box) = 0;
    virtual void bell() = 0;
    virtual void status_shown(const std::string& text) = 0;
    virtual std::optional<std::string> select_file(FileMode mode, const std::string& filter, const std::string& title,
                                                   const std::string& start) = 0;
    virtual std::optional<std::string> select_directory(const std::string& title, const std::string& start) = 0;

    // ---- dialogs
    // Shows a dialog; for Show::Modal blocks until it is closed and returns
    // the id of the button that closed it (0 otherwise).
    virtual int dialog_show(DialogModel& dialog, Show mode, int x, int y) = 0;
    virtual void dialog_hidden(DialogModel& dialog) = 0;
    // Called before the model is destroyed.
    virtual void dialog_unloaded(DialogModel& dialog) = 0;
    // The program changed a field (control 0: the title or everything).
    virtual void dialog_field_changed(DialogModel& dialog, int control) = 0;
    virtual Size dialog_size_pixels(const DialogModel& dialog) = 0;

    // ---- pointer
    virtual void set_cursor(int shape) = 0;
    // The busy cursor over every window (and back).
    virtual void busy_changed(bool busy) = 0;
    // Points are in the window's current user units (core::to_pixels converts).
    virtual void move_cursor(int window, double x, double y) = 0;
    // Drags a line or box from the anchor until a button is released.
    virtual RubberBandResult rubber_band(int window, RubberBand kind, double anchor_x, double anchor_y) = 0;
};

}  // namespace kit
