// Messages, message boxes and file choosers.
#include <algorithm>

#include "base/utf8_text.h"
#include "kit/core.h"
#include "kit/kit_state.h"

namespace kit {

// ---------------------------------------------------------------- messages

Message wait_message() {
    // The queue is tested again after each wait, so a wait that ends without queuing a message
    // just starts another.
    auto& s = state();
    while (s.queue.empty()) be().wait_for_messages();
    Message m = s.queue.front();
    s.queue.pop_front();
    return m;
}

Message peek_message() {
    auto& s = state();
    // The backend is polled only when nothing is queued, so waiting messages are handed out first,
    // in order.
    if (s.queue.empty()) be().poll_messages();
    if (s.queue.empty()) return Message{};
    Message m = s.queue.front();
    s.queue.pop_front();
    return m;
}

void enable_messages(int kind, bool on) {
    auto& s = state();
    // Kinds outside the table, such as NoMessage (-1), are ignored.
    if (kind < 0 || kind >= static_cast<int>(s.enabled.size())) return;
    s.enabled[kind] = on;
    // Messages already queued go too, so none of this kind turns up after it is switched off.
    if (!on) std::erase_if(s.queue, [kind](const Message& m) { return m.kind == kind; });
}

bool messages_enabled(int kind) { return core::message_enabled(kind); }

void set_timer(int milliseconds, int id) { be().timer_changed(milliseconds, id); }

// ---------------------------------------------------------------- message boxes

int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title) {
    BoxRequest box;
    box.buttons = buttons;
    box.icon = icon;
    box.default_button = default_button;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each line ending becomes a single newline, with a "\r\n" pair counted once: "a\r\nb\rc"
        // becomes "a\nb\nc". A lone '\n' passes through the branch below.
        if (text[i] == '\r') {
            box.text += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            box.text += text[i];
        }
    }
    // Runs on the finished text, after the line endings are settled.
    box.text = kestrel::utf8_display(box.text);
    box.title = kestrel::utf8_display(title);
    return be().message_box(box);
}

void bell() { be().bell(); }
void show_status(std::string_view text) { be().status_shown(std::string(text)); }

// ---------------------------------------------------------------- file choosers

std::optional<std::string> select_file(FileMode mode, std::string_view filter, std::string_view title,
                                       std::string_view start_path) {
    return be().select_file(mode, std::string(filter), std::string(title), std::string(start_path));
}

std::optional<std::string> select_directory(std::string_view title, std::string_view start_dir) {
    return be().select_directory(std::string(title), std::string(start_dir));
}

}  // namespace kit
