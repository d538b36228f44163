// The scripted, headless kit backend used by the tests.
//
// A test queues the user's inputs before it runs the code under test. Whenever
// the code waits for input (a message, a message box, a file chooser, a modal
// dialog, a rubber band) the next queued input must fit; when it does not, or
// none is left, ScriptError is thrown with a message naming what the code was
// waiting for, so a test never hangs. Everything shown is recorded for the
// test to assert on.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/display_list.h"
#include "kit/kit.h"

namespace kit {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShownBox {
    int buttons = 0;
    int icon = 0;
    int default_button = 1;
    std::string text;
    std::string title;
    int answer = 0;
};

struct ShownChooser {
    bool directory = false;
    FileMode mode = FileMode::Open;
    std::string filter;
    std::string title;
    std::string start;
};

struct ShownDialog {
    int id = 0;
    Show mode = Show::Modal;
    int x = Centred, y = Centred;
    // Field texts at the moment the dialog was shown, by control id.
    std::map<int, std::string> fields;
};

class ScriptedBackend : public Backend {
public:
    explicit ScriptedBackend(Size screen = {1920, 1080});
    ~ScriptedBackend() override;

    // ---- inputs, taken in the order they are queued
    void key(int code, int window = 0);
    // A key pressed while the shown dialog has the focus: it reaches the
    // window the dialog belongs to as a KeyDown, unless it is typed into a
    // text field (then it is part of the field's text and no message).
    void dialog_key(int code, bool into_text_field = false);
    void menu(int command_id);
    // Types `text` into a control of the current dialog (as the user would) and
    // queues the field-changed message when those messages are switched on.
    void field(int control, std::string text);
    void check(int control, bool on);
    void choose(int control, int list_entry);  // drop-down or list selection, 1-based
    void option(int control);                  // radio button
    void grid_cell(int control, int column, int row, std::string text);
    // A push button: closes a modal dialog (its id is returned by dialog_show)
    // or is delivered as a PushButton message for a modeless one.
    void push(int control);
    // Closes the current dialog other than through its buttons (ESC in a text
    // field, the close box): a modal one returns 0, a modeless one stays
    // shown and DialogClosed is delivered.
    void close_dialog();
    void mouse_down(double x, double y, int button = MouseLeft, int window = 0);
    void mouse_up(double x, double y, int button = MouseLeft, int window = 0);
    void mouse_move(double x, double y, int window = 0);
    void close_request(int window = 0);
    void expose(int window = 0);
    // The user resizes a window's client area: its size changes and Resize
    // is delivered.
    void resize(int window, int width, int height);
    void timer(int id);
    // Answers of the next message box and choosers (nothing: Cancel).
    void answer(int box_answer);
    void answer_file(std::optional<std::string> path);
    void answer_directory(std::optional<std::string> dir);
    void rubber_band_end(double x, double y, int code = 5);

    std::size_t pending_inputs() const;

    // ---- what was shown
    const std::vector<ShownBox>& boxes() const;
    const std::vector<ShownChooser>& choosers() const;
    const std::vector<ShownDialog>& dialogs_shown() const;
    const DisplayList& display(int window = 0) const;
    int bells() const;
    // Lines shown in the status bar, in order.
    const std::vector<std::string>& status_lines() const;
    int cursor() const;
    // Whether the busy cursor shows, and how many times it was shown.
    bool busy() const;
    int busy_spells() const;
    // Handles of the windows raised, in order.
    const std::vector<int>& raised_windows() const;

    // Backend interface (see backend.h).
    struct Impl;

private:
    Size screen_size() override;
    void window_opened(int handle, const WindowSpec& spec) override;
    void window_closed(int handle) override;
    void window_title_changed(int handle, const std::string& title) override;
    Size window_size(int handle) override;
    Frame window_frame(int handle) override;
    void window_raised(int handle) override;
    void window_changed(int handle) override;
    void menu_installed(const MenuTemplate* menu) override;
    void menu_item_changed(int command_id, bool enabled, bool checked) override;
    void wait_for_messages() override;
    void poll_messages() override;
    void timer_changed(int milliseconds, int id) override;
    int message_box(const BoxRequest& box) override;
    void bell() override;
    void status_shown(const std::string& text) override;
    std::optional<std::string> select_file(FileMode mode, const std::string& filter, const std::string& title,
                                           const std::string& start) override;
    std::optional<std::string> select_directory(const std::string& title, const std::string& start) override;
    int dialog_show(DialogModel& dialog, Show mode, int x, int y) override;
    void dialog_hidden(DialogModel& dialog) override;
    void dialog_unloaded(DialogModel& dialog) override;
    void dialog_field_changed(DialogModel& dialog, int control) override;
    Size dialog_size_pixels(const DialogModel& dialog) override;
    void set_cursor(int shape) override;
    void busy_changed(bool busy) override;
    void move_cursor(int window, double x, double y) override;
    RubberBandResult rubber_band(int window, RubberBand kind, double anchor_x, double anchor_y) override;

    std::unique_ptr<Impl> impl_;
    friend class ScriptedHooks;
};

// Installs a fresh scripted backend with the given resources and returns it.
ScriptedBackend& install_scripted(const ResourceTable& resources, Size screen = {1920, 1080});

}  // namespace kit
