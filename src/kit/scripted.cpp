/*
 * Runs the kit without a screen by feeding one queue of inputs to the code under test. The public
 * input methods append to the back of that queue and the backend callbacks take from its front, so
 * an input of the wrong kind blocks the ones behind it. The message callbacks pass inputs through
 * deliver, which posts a core message or edits a dialog; message boxes, choosers, rubber bands and
 * modal dialogs take theirs straight from the queue. What the program shows goes into records in
 * Impl that the accessors read, while display lists and dialog state stay in core.
 */
#include "kit/scripted.h"

#include <deque>

#include "kit/core.h"
#include "kit/dialog_model.h"

namespace kit {
namespace {

// The kinds fall into groups that decide who may consume them: field edits, other message-like
// inputs, and the answers that only a blocking call takes. A new kind needs a look at is_message,
// is_field_edit, describe, deliver and waits_for_a_dialog.
enum class In {
    Key,
    DialogKey,
    Menu,
    Field,
    Check,
    Choose,
    Option,
    GridCell,
    Push,
    CloseDialog,
    MouseDown,
    MouseUp,
    MouseMove,
    CloseRequest,
    Expose,
    Resize,
    Timer,
    Answer,
    AnswerFile,
    AnswerDirectory,
    RubberBandEnd,
};

// One flat record serves every kind, so several members change meaning with `kind`; the method
// that queues an input and the code that consumes it must agree on the use.
struct Input {
    In kind = In::Key;
    int control = 0;  // control, key code, command id, button, timer id, answer or code
    // Grid column counted from 1, or the new width for a Resize.
    int column = 0;
    // Grid row, list entry of a Choose, 0/1 state of a Check, typed-into-a-field flag of a
    // DialogKey, or the new height for a Resize.
    int row = 0;
    int window = 0;
    double x = 0.0;
    double y = 0.0;
    std::string text;
    // Used by the chooser answers; no value means Cancel.
    std::optional<std::string> path;
};

// Works by exclusion: the four kinds named here are taken only by the call that blocks for them. A
// kind added to the enum counts as a message until it is listed here, and would then reach
// deliver.
bool is_message(In k) {
    return k != In::Answer && k != In::AnswerFile && k != In::AnswerDirectory && k != In::RubberBandEnd;
}

// A subset of the message kinds. Push is left out because it can end a modal dialog, so
// dialog_show handles it in a branch of its own.
bool is_field_edit(In k) {
    return k == In::Field || k == In::Check || k == In::Choose || k == In::Option || k == In::GridCell;
}

// std::to_string writes six decimals, so 1.5 and 2 come out as "(1.500000, 2.000000)".
std::string point(const Input& in) { return "(" + std::to_string(in.x) + ", " + std::to_string(in.y) + ")"; }

// Text for ScriptError messages only; nothing parses it.
std::string describe(const Input& in) {
    const std::string c = std::to_string(in.control);
    switch (in.kind) {
        case In::Key: return "key " + c;
        case In::DialogKey: return "key " + c + (in.row ? " typed into a dialog field" : " in a dialog");
        case In::Menu: return "menu selection " + c;
        case In::Field: return "text \"" + in.text + "\" for control " + c;
        case In::Check: return "check box " + c + (in.row ? " on" : " off");
        case In::Choose: return "list entry " + std::to_string(in.row) + " of control " + c;
        case In::Option: return "radio button " + c;
        case In::GridCell:
            return "grid " + c + " cell (" + std::to_string(in.column) + ", " + std::to_string(in.row) + ") \"" +
                   in.text + "\"";
        case In::Push: return "push button " + c;
        case In::CloseDialog: return "closing the dialog";
        case In::MouseDown: return "mouse press " + point(in);
        case In::MouseUp: return "mouse release " + point(in);
        case In::MouseMove: return "mouse move " + point(in);
        case In::CloseRequest: return "close request of window " + std::to_string(in.window);
        case In::Expose: return "expose of window " + std::to_string(in.window);
        case In::Resize: return "resize of window " + std::to_string(in.window);
        case In::Timer: return "timer " + c;
        case In::Answer: return "message-box answer " + c;
        case In::AnswerFile: return "file-chooser answer " + (in.path ? "\"" + *in.path + "\"" : "Cancel");
        case In::AnswerDirectory: return "directory-chooser answer " + (in.path ? "\"" + *in.path + "\"" : "Cancel");
        case In::RubberBandEnd: return "rubber-band end " + point(in);
    }
    // The switch names every enumerator and has no default, which lets a compiler warn when a new
    // kind lacks its text. This return only satisfies the function's signature.
    return "an input";
}

// Applies a field edit to a dialog; false when it lacks the control.
bool apply_edit(DialogModel& d, const Input& in) {
    // Has to come first: the grid branch below uses the field pointer without checking it again.
    if (!d.field(in.control)) return false;
    switch (in.kind) {
        case In::Field: core::user_text(d, in.control, in.text); break;
        case In::Check: core::user_check(d, in.control, in.row != 0); break;
        case In::Choose: core::user_choose(d, in.control, in.row); break;
        case In::Option: core::user_option(d, in.control); break;
        case In::GridCell: {
            // A missing cell is reported the same way as a missing control, before any edit is
            // made.
            CellModel* cell = d.cell(in.control, in.column, in.row);
            if (!cell) return false;
            const FieldModel* f = d.field(in.control);
            // Script columns count from 1 and the template's vector from 0, so column 1 reads
            // columns[0].
            const GridColumnType type = f->control->columns[in.column - 1].type;
            if (type == GridColumnType::CheckBox) {
                // Only the exact texts "1" and "true" tick the box; any other text clears it.
                core::user_cell_check(d, in.control, in.column, in.row, in.text == "1" || in.text == "true");
            } else if (type == GridColumnType::DropDown) {
                // Entries count from 1, which leaves 0 free to mean that no entry has this text.
                int entry = 0;
                // The loop runs to the end, so of several equal entries the last one is chosen.
                for (std::size_t i = 0; i < cell->entries.size(); ++i)
                    if (cell->entries[i] == in.text) entry = static_cast<int>(i) + 1;
                // A text that matches no entry is read as an entry number. With entries "10", "20"
                // and "30", the text "20" matches and gives entry 2, while "3" matches nothing and
                // gives entry 3. Text without a leading number gives 0.
                if (entry == 0) entry = std::atoi(in.text.c_str());
                core::user_cell_choose(d, in.control, in.column, in.row, entry);
            } else {
                // Text, real and integer columns all take the raw text, as if typed.
                core::user_cell(d, in.control, in.column, in.row, in.text);
            }
            break;
        }
        default: return false;
    }
    return true;
}

// The shown dialog an input for `control` goes to: the current dialog when it
// is shown and holds the control, else the most recently shown one that does.
DialogModel* target_dialog(int control) {
    // The current dialog can be loaded without being shown, hence the test of `visible` as well as
    // of the pointer.
    DialogModel* cur = core::dialog(core::current_dialog());
    if (cur && cur->visible && cur->field(control)) return cur;
    for (DialogModel* d : core::shown_dialogs())
        if (d->field(control)) return d;
    // Null covers both cases: no dialog is shown, or none of those shown holds the control.
    return nullptr;
}

}  // namespace

struct ScriptedBackend::Impl {
    Size screen;
    std::deque<Input> inputs;
    std::vector<ShownBox> boxes;
    std::vector<ShownChooser> choosers;
    std::vector<ShownDialog> dialogs;
    // Client size by window handle: set on opening, replaced by a scripted Resize, dropped on
    // closing.
    std::map<int, Size> window_sizes;
    // Frame by window handle: set on opening, dropped on closing.
    std::map<int, Frame> window_frames;
    std::vector<int> raised;
    int bells = 0;
    std::vector<std::string> status_lines;
    int cursor = 0;
    bool busy = false;
    int busy_spells = 0;

    // Returns the new last element so the caller can fill in what its kind uses; the other members
    // keep their defaults. Inputs are thus queued even when they could not apply yet, and are
    // checked only when consumed.
    Input& add(In kind) {
        inputs.emplace_back();
        inputs.back().kind = kind;
        return inputs.back();
    }

    // Leaves the queue as it is and names the front input in the message. Because it never
    // returns, callers may use inputs.front() right after their check.
    [[noreturn]] void fail(const std::string& waiting_for) {
        if (inputs.empty()) throw ScriptError("script ran out of inputs while " + waiting_for);
        throw ScriptError("while " + waiting_for + ", the next scripted input is " + describe(inputs.front()));
    }

    // Turns a message-like input into the messages the user's action makes.
    void deliver(const Input& in) {
        // Every kind starts with the window, control and position copied over; the cases below set
        // the message kind and override what differs.
        Message m;
        m.window = in.window;
        m.value1 = in.control;
        m.x = in.x;
        m.y = in.y;
        switch (in.kind) {
            case In::Key: m.kind = KeyDown; break;
            case In::DialogKey: {
                DialogModel* d = core::dialog(core::current_dialog());
                if (!d || !d->visible) {
                    auto shown = core::shown_dialogs();
                    d = shown.empty() ? nullptr : shown.front();
                }
                // Tested before the typed-key return, so a key typed into a field also needs a
                // shown dialog.
                if (!d) throw ScriptError("scripted " + describe(in) + ", but no dialog is shown");
                // No message is posted, so a waiting caller goes on to the next input.
                if (in.row) return;  // typed into the field
                m.kind = KeyDown;
                // The key goes to the window that owns the dialog, not to the window stored in the
                // input.
                m.window = d->owner;
                break;
            }
            case In::Menu:
                // A greyed command cannot be chosen.
                if (!core::menu_item_enabled(in.control))
                    throw ScriptError("scripted " + describe(in) + ", but that command is greyed");
                m.kind = MenuSelect;
                break;
            case In::MouseDown: m.kind = MouseButtonDown; break;
            case In::MouseUp: m.kind = MouseButtonUp; break;
            case In::MouseMove:
                m.kind = MouseMove;
                m.value1 = 0;
                break;
            case In::CloseRequest:
                m.kind = CloseRequest;
                m.value1 = 0;
                break;
            case In::Expose:
                m.kind = Expose;
                m.value1 = 0;
                break;
            case In::Resize:
                // Stored before the message is posted, so code that handles Resize and asks for
                // the window size gets the new one. For this kind, column holds the width and row
                // the height.
                window_sizes[in.window] = {in.column, in.row};
                m.kind = Resize;
                m.value1 = 0;
                break;
            case In::Timer: m.kind = TimerExpired; break;
            case In::Push: {
                DialogModel* d = target_dialog(in.control);
                if (!d) throw ScriptError("scripted " + describe(in) + ", but no shown dialog holds that control");
                // value1 already holds the button's control id from the common part above;
                // `dialog` tells which dialog it belongs to.
                m.kind = PushButton;
                m.dialog = d->tmpl.id;
                m.window = 0;
                break;
            }
            case In::CloseDialog: {
                DialogModel* d = core::dialog(core::current_dialog());
                if (!d || !d->visible) {
                    auto shown = core::shown_dialogs();
                    d = shown.empty() ? nullptr : shown.front();
                }
                if (!d) throw ScriptError("scripted closing of a dialog, but no dialog is shown");
                m.kind = DialogClosed;
                // Replaces the copied control number, so the dialog's id is in both value1 and
                // `dialog`. Nothing here hides the dialog.
                m.value1 = d->tmpl.id;
                m.dialog = d->tmpl.id;
                m.window = 0;
                break;
            }
            // Field edits end up here, since is_message keeps the answer kinds away from both
            // callers.
            default: {
                DialogModel* d = target_dialog(in.control);
                if (!d || !apply_edit(*d, in))
                    throw ScriptError("scripted " + describe(in) + ", but no shown dialog holds that control");
                // Any message about the edit is left to core.
                core::field_changed(*d, in.control);
                // Returning here skips the post below, which would send a message whose kind was
                // never set.
                return;
            }
        }
        core::post(m);
    }
};

ScriptedBackend::ScriptedBackend(Size screen) : impl_(std::make_unique<Impl>()) { impl_->screen = screen; }
// Defined here rather than in the header because unique_ptr can only destroy Impl where that type
// is complete.
ScriptedBackend::~ScriptedBackend() = default;

// ---- inputs

void ScriptedBackend::key(int code, int window) {
    Input& in = impl_->add(In::Key);
    in.control = code;
    in.window = window;
}
void ScriptedBackend::dialog_key(int code, bool into_text_field) {
    Input& in = impl_->add(In::DialogKey);
    in.control = code;
    in.row = into_text_field ? 1 : 0;
}
void ScriptedBackend::menu(int command_id) { impl_->add(In::Menu).control = command_id; }
void ScriptedBackend::field(int control, std::string text) {
    Input& in = impl_->add(In::Field);
    in.control = control;
    in.text = std::move(text);
}
void ScriptedBackend::check(int control, bool on) {
    Input& in = impl_->add(In::Check);
    in.control = control;
    in.row = on ? 1 : 0;
}
void ScriptedBackend::choose(int control, int list_entry) {
    Input& in = impl_->add(In::Choose);
    in.control = control;
    in.row = list_entry;
}
void ScriptedBackend::option(int control) { impl_->add(In::Option).control = control; }
void ScriptedBackend::grid_cell(int control, int column, int row, std::string text) {
    Input& in = impl_->add(In::GridCell);
    in.control = control;
    in.column = column;
    in.row = row;
    in.text = std::move(text);
}
void ScriptedBackend::push(int control) { impl_->add(In::Push).control = control; }
void ScriptedBackend::close_dialog() { impl_->add(In::CloseDialog); }

namespace {
// Also serves rubber_band_end, whose end code travels in `button`.
void mouse(Input& in, double x, double y, int button, int window) {
    in.x = x;
    in.y = y;
    in.control = button;
    in.window = window;
}
}  // namespace

void ScriptedBackend::mouse_down(double x, double y, int button, int window) {
    mouse(impl_->add(In::MouseDown), x, y, button, window);
}
void ScriptedBackend::mouse_up(double x, double y, int button, int window) {
    mouse(impl_->add(In::MouseUp), x, y, button, window);
}
void ScriptedBackend::mouse_move(double x, double y, int window) { mouse(impl_->add(In::MouseMove), x, y, 0, window); }
void ScriptedBackend::close_request(int window) { impl_->add(In::CloseRequest).window = window; }
void ScriptedBackend::expose(int window) { impl_->add(In::Expose).window = window; }
void ScriptedBackend::timer(int id) { impl_->add(In::Timer).control = id; }
void ScriptedBackend::answer(int box_answer) { impl_->add(In::Answer).control = box_answer; }
void ScriptedBackend::answer_file(std::optional<std::string> path) {
    impl_->add(In::AnswerFile).path = std::move(path);
}
void ScriptedBackend::answer_directory(std::optional<std::string> dir) {
    impl_->add(In::AnswerDirectory).path = std::move(dir);
}
void ScriptedBackend::resize(int window, int width, int height) {
    Input& in = impl_->add(In::Resize);
    in.window = window;
    in.column = width;
    in.row = height;
}
void ScriptedBackend::rubber_band_end(double x, double y, int code) {
    mouse(impl_->add(In::RubberBandEnd), x, y, code, 0);
}

// Counts inputs of every kind, answers included; a value above zero after a run means that part of
// the script was not consumed.
std::size_t ScriptedBackend::pending_inputs() const { return impl_->inputs.size(); }

// ---- records

const std::vector<ShownBox>& ScriptedBackend::boxes() const { return impl_->boxes; }
const std::vector<ShownChooser>& ScriptedBackend::choosers() const { return impl_->choosers; }
const std::vector<ShownDialog>& ScriptedBackend::dialogs_shown() const { return impl_->dialogs; }
// Reads core's current list rather than a copy recorded here.
const DisplayList& ScriptedBackend::display(int window) const { return core::display_list(window); }
int ScriptedBackend::bells() const { return impl_->bells; }
const std::vector<std::string>& ScriptedBackend::status_lines() const { return impl_->status_lines; }
int ScriptedBackend::cursor() const { return impl_->cursor; }
bool ScriptedBackend::busy() const { return impl_->busy; }
int ScriptedBackend::busy_spells() const { return impl_->busy_spells; }
const std::vector<int>& ScriptedBackend::raised_windows() const { return impl_->raised; }

// ---- backend

Size ScriptedBackend::screen_size() { return impl_->screen; }

void ScriptedBackend::window_opened(int handle, const WindowSpec& spec) {
    impl_->window_sizes[handle] = {spec.width, spec.height};
    // A centred window sits in the middle of the screen, its frame as large
    // as its client area.
    const Size s = impl_->screen;
    // One negative coordinate is enough to centre both axes. On a 1920 x 1080 screen an 800 x 600
    // window lands at (560, 240), even if the spec gave x = 100 and y = -1.
    const int x = spec.x < 0 || spec.y < 0 ? (s.width - spec.width) / 2 : spec.x;
    const int y = spec.x < 0 || spec.y < 0 ? (s.height - spec.height) / 2 : spec.y;
    impl_->window_frames[handle] = {x, y, spec.width, spec.height};
}

// After this, size and frame queries for the handle return default values instead of failing.
void ScriptedBackend::window_closed(int handle) {
    impl_->window_sizes.erase(handle);
    impl_->window_frames.erase(handle);
}

Frame ScriptedBackend::window_frame(int handle) {
    auto it = impl_->window_frames.find(handle);
    return it == impl_->window_frames.end() ? Frame{} : it->second;
}

// Repeated raises of one window are each recorded.
void ScriptedBackend::window_raised(int handle) { impl_->raised.push_back(handle); }
void ScriptedBackend::window_title_changed(int, const std::string&) {}

Size ScriptedBackend::window_size(int handle) {
    auto it = impl_->window_sizes.find(handle);
    return it == impl_->window_sizes.end() ? Size{} : it->second;
}

void ScriptedBackend::window_changed(int) {}
void ScriptedBackend::menu_installed(const MenuTemplate*) {}
void ScriptedBackend::menu_item_changed(int, bool, bool) {}

// One input may yield no message, as with a key typed into a field, so the loop keeps consuming
// until core has one. An answer at the front counts as a script error, because no box or chooser
// is open to take it.
void ScriptedBackend::wait_for_messages() {
    auto& in = impl_->inputs;
    while (!core::has_messages()) {
        if (in.empty() || !is_message(in.front().kind)) impl_->fail("the program waits for a message");
        // Copied before the pop, since popping destroys the element that deliver reads. Popping
        // first also means that an input whose delivery throws is gone from the queue.
        const Input next = in.front();
        in.pop_front();
        impl_->deliver(next);
    }
}

namespace {

// A dialog input waits for its dialog: a drain of pending messages (peek)
// leaves it queued until a dialog that holds its control is shown.
bool waits_for_a_dialog(const Input& in) {
    switch (in.kind) {
        case In::Field:
        case In::Check:
        case In::Choose:
        case In::Option:
        case In::GridCell:
        // Uses the same lookup as deliver, so an input let through here finds its dialog there.
        case In::Push: return target_dialog(in.control) == nullptr;
        case In::CloseDialog: return core::shown_dialogs().empty();
        default: return false;
    }
}

}  // namespace

// Unlike wait_for_messages, an empty queue or an answer at the front just ends the loop. It stops
// as soon as core has a message, leaving later inputs for later calls.
void ScriptedBackend::poll_messages() {
    auto& in = impl_->inputs;
    while (!core::has_messages() && !in.empty() && is_message(in.front().kind) && !waits_for_a_dialog(in.front())) {
        const Input next = in.front();
        in.pop_front();
        impl_->deliver(next);
    }
}

// No clock runs here: a timer expires only when the script queues a Timer input.
void ScriptedBackend::timer_changed(int, int) {}

// The box is recorded only once a fitting answer was found, so a box that ends in ScriptError does
// not appear in boxes().
int ScriptedBackend::message_box(const BoxRequest& box) {
    // The final 0 is a placeholder, replaced by the scripted answer below.
    ShownBox shown{box.buttons, box.icon, box.default_button, box.text, box.title, 0};
    auto& in = impl_->inputs;
    if (in.empty() || in.front().kind != In::Answer)
        impl_->fail("the program waits for an answer to the message box \"" + box.title + "\": " + box.text);
    shown.answer = in.front().control;
    in.pop_front();
    impl_->boxes.push_back(shown);
    return shown.answer;
}

void ScriptedBackend::bell() { ++impl_->bells; }
void ScriptedBackend::status_shown(const std::string& text) { impl_->status_lines.push_back(text); }

std::optional<std::string> ScriptedBackend::select_file(FileMode mode, const std::string& filter,
                                                        const std::string& title, const std::string& start) {
    // Recorded before the answer is checked, so the chooser is in the records even when the script
    // has no answer for it.
    impl_->choosers.push_back({false, mode, filter, title, start});
    auto& in = impl_->inputs;
    if (in.empty() || in.front().kind != In::AnswerFile)
        impl_->fail("the program waits for a file chooser (\"" + title + "\", " + filter + ")");
    auto path = in.front().path;
    in.pop_front();
    return path;
}

std::optional<std::string> ScriptedBackend::select_directory(const std::string& title, const std::string& start) {
    // The `directory` flag marks this record; mode and filter have no meaning for a directory
    // chooser.
    impl_->choosers.push_back({true, FileMode::Open, "", title, start});
    auto& in = impl_->inputs;
    if (in.empty() || in.front().kind != In::AnswerDirectory)
        impl_->fail("the program waits for a directory chooser (\"" + title + "\")");
    auto dir = in.front().path;
    in.pop_front();
    return dir;
}

// A modal dialog runs its own loop here: edits are applied to this dialog, whichever dialog is
// current, until a closing button or CloseDialog ends it. With nothing fitting left in the queue
// it throws rather than waits.
int ScriptedBackend::dialog_show(DialogModel& dialog, Show mode, int x, int y) {
    // The snapshot is taken before any input is applied, so it holds the texts the user would
    // first see.
    impl_->dialogs.push_back({dialog.tmpl.id, mode, x, y, dialog.snapshot()});
    // Other modes return at once; their inputs arrive later through wait_for_messages and
    // poll_messages.
    if (mode != Show::Modal) return 0;
    const std::string waiting = "modal dialog " + std::to_string(dialog.tmpl.id) + " waits for input";
    auto& in = impl_->inputs;
    for (;;) {
        if (in.empty()) impl_->fail(waiting);
        const Input next = in.front();
        if (is_field_edit(next.kind)) {
            if (!apply_edit(dialog, next))
                throw ScriptError("while " + waiting + ", the next scripted input is " + describe(next) +
                                  ", which that dialog does not hold");
            in.pop_front();
        } else if (next.kind == In::Push) {
            // The control must be a push button of this very dialog; other shown dialogs are not
            // searched.
            const FieldModel* f = dialog.field(next.control);
            if (!f || f->control->type != ControlType::PushButton)
                throw ScriptError("while " + waiting + ", the next scripted input is " + describe(next) +
                                  ", which that dialog does not hold");
            in.pop_front();
            // The id of a closing button is the call's result, and no message is posted for it.
            if (f->control->closes) return next.control;
            // A button that does not close posts a PushButton message, and the loop goes on with
            // the next input.
            Message m;
            m.kind = PushButton;
            m.value1 = next.control;
            m.dialog = dialog.tmpl.id;
            core::post(m);
        } else if (next.kind == In::CloseDialog) {
            in.pop_front();
            return 0;
        } else {
            // Keys, menu choices, mouse inputs and answers do not fit a modal dialog, so they end
            // the run here.
            impl_->fail(waiting);
        }
    }
}

void ScriptedBackend::dialog_hidden(DialogModel&) {}
void ScriptedBackend::dialog_unloaded(DialogModel&) {}
void ScriptedBackend::dialog_field_changed(DialogModel&, int) {}

// Only the point size affects the result, not the font name. A 200 x 100 template gives 300 x 163
// pixels at 8 points and 375 x 203 at 10 points, where the scale is 1.25.
Size ScriptedBackend::dialog_size_pixels(const DialogModel& dialog) {
    // Dialog units of an 8-point sans-serif face at 96 dpi: 6 x 13 pixels per
    // 4 x 8 units, scaled with the template's point size.
    const double scale = dialog.tmpl.font_points > 0 ? dialog.tmpl.font_points / 8.0 : 1.0;
    // The cast cuts off decimals, so adding 0.5 rounds to the nearest pixel: a height of 162.5
    // becomes 163.
    return {static_cast<int>(dialog.tmpl.width * 6 * scale / 4 + 0.5),
            static_cast<int>(dialog.tmpl.height * 13 * scale / 8 + 0.5)};
}

void ScriptedBackend::set_cursor(int shape) { impl_->cursor = shape; }
void ScriptedBackend::busy_changed(bool busy) {
    impl_->busy = busy;
    // Counts each call that reports busy, whatever the state was before.
    if (busy) ++impl_->busy_spells;
}
void ScriptedBackend::move_cursor(int, double, double) {}

// The window, band shape and anchor are ignored: the end code and end point come from the script
// alone.
RubberBandResult ScriptedBackend::rubber_band(int, RubberBand, double, double) {
    auto& in = impl_->inputs;
    if (in.empty() || in.front().kind != In::RubberBandEnd) impl_->fail("the program waits for a rubber band to end");
    const Input next = in.front();
    in.pop_front();
    return {next.control, next.x, next.y};
}

ScriptedBackend& install_scripted(const ResourceTable& resources, Size screen) {
    auto backend = std::make_unique<ScriptedBackend>(screen);
    // Taken before the move, since `backend` is null afterwards. The object itself stays where it
    // is, so the reference holds for as long as the installed backend lives.
    ScriptedBackend& ref = *backend;
    install(std::move(backend), resources);
    return ref;
}

}  // namespace kit
