/*
 * Runs a window's message loop and puts the surrounding kit state back afterwards. A WindowScope
 * is made before the loop runs; it notes the menu, window and dialog it finds, records further
 * changes as they are made, and undoes them in its destructor. run_window_loop keeps no view state
 * and passes one status through its handlers.
 */
#include "interaction/window_loop.h"

namespace kestrel {

WindowScope::WindowScope(int menu_id)
    : menu_(kit::installed_menu()), window_(kit::current_window()), dialog_(kit::dialog_current()) {
    if (menu_id != 0 && menu_id != menu_) kit::install_menu(menu_id);
}

WindowScope::~WindowScope() {
    // The greyed commands are given back while the scope's menu is still installed, before the
    // former one returns.
    for (const auto& [id, was] : greyed_) kit::set_menu_item_enabled(id, was);
    // Undone in reverse, so a kind changed twice ends as it was before the first change.
    for (auto it = kinds_.rbegin(); it != kinds_.rend(); ++it) kit::enable_messages(it->first, it->second);
    if (menu_ != 0 && kit::installed_menu() != menu_) kit::install_menu(menu_);
    if (kit::window_open(window_)) kit::select_window(window_);
    if (dialog_ != 0 && kit::dialog_loaded(dialog_)) kit::dialog_select(dialog_);
}

namespace {

void command_ids(const std::vector<kit::MenuItem>& items, std::vector<int>& ids) {
    for (const auto& item : items) {
        // Submenus are walked recursively; an item with id 0 adds no command of its own.
        if (!item.items.empty()) command_ids(item.items, ids);
        if (item.id != 0) ids.push_back(item.id);
    }
}

}  // namespace

void WindowScope::grey_menu() {
    const auto& menus = kit::resources().menus;
    const auto it = menus.find(kit::installed_menu());
    if (it == menus.end()) return;
    std::vector<int> ids;
    command_ids(it->second.items, ids);
    for (int id : ids) {
        // The state is read before the command is greyed, or the destructor would have nothing to
        // restore.
        greyed_.emplace_back(id, kit::menu_item_enabled(id));
        kit::set_menu_item_enabled(id, false);
    }
}

void WindowScope::enable(int kind, bool on) {
    kinds_.emplace_back(kind, kit::messages_enabled(kind));
    kit::enable_messages(kind, on);
}

int run_window_loop(const WindowLoop& loop) {
    // Lives across messages, so a status set by a handler that stays is still there when a later
    // one leaves.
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
                // Here the handler's result is the status itself, and the loop ends without a
                // Next.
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
