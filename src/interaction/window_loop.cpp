#include "interaction/window_loop.h"

namespace kestrel {

WindowScope::WindowScope(int menu_id)
    : menu_(kit::installed_menu()), window_(kit::current_window()), dialog_(kit::dialog_current()) {
    if (menu_id != 0 && menu_id != menu_) kit::install_menu(menu_id);
}

WindowScope::~WindowScope() {
    for (auto it = kinds_.rbegin(); it != kinds_.rend(); ++it) kit::enable_messages(it->first, it->second);
    if (menu_ != 0 && kit::installed_menu() != menu_) kit::install_menu(menu_);
    if (kit::window_open(window_)) kit::select_window(window_);
    if (dialog_ != 0 && kit::dialog_loaded(dialog_)) kit::dialog_select(dialog_);
}

void WindowScope::enable(int kind, bool on) {
    kinds_.emplace_back(kind, kit::messages_enabled(kind));
    kit::enable_messages(kind, on);
}

int run_window_loop(const WindowLoop& loop) {
    int status = 0;
    for (;;) {
        const kit::Message m = kit::wait_message();
        switch (m.kind) {
            case kit::Expose:
            case kit::Resize:
                if (m.window == loop.window && loop.redraw) loop.redraw();
                continue;
            case kit::CloseRequest:
                if (m.window == 0) return MainWindowClosed;
                if (loop.window_closed) return loop.window_closed(m.window);
                continue;
            case kit::MenuSelect: {
                const auto it = loop.menu.find(m.value1);
                if (it != loop.menu.end() && it->second(status) == Next::Leave) return status;
                continue;
            }
            default:
                if (loop.message && loop.message(m, status) == Next::Leave) return status;
                continue;
        }
    }
}

}  // namespace kestrel
