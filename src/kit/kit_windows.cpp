// Windows and the menu bar.
#include "base/utf8_text.h"
#include "kit/kit_state.h"

namespace kit {

// ---------------------------------------------------------------- windows

Size screen_size() { return be().screen_size(); }

namespace {
// Shared by the main and child windows. It makes the new window the current one, so drawing that
// follows goes there until another is selected.
void open_window(int handle, const WindowSpec& spec) {
    auto& s = state();
    WindowState& w = s.windows[handle];
    // Assigning a fresh state drops the list, area, units and plot frame kept from an earlier
    // opening of this handle; without it, a reopened main window would begin with its old drawing.
    w = WindowState{};
    w.open = true;
    w.title = kestrel::utf8_display(spec.title);
    // The backend gets a copy of the spec carrying the converted title, so that both sides hold
    // the same text.
    WindowSpec shown = spec;
    shown.title = w.title;
    be().window_opened(handle, shown);
    // The reference size is asked of the backend, not taken from the spec, so this must follow
    // window_opened.
    w.list.set_reference(be().window_size(handle));
    s.current_window = handle;
}
}  // namespace

void open_main_window(const WindowSpec& spec) { open_window(0, spec); }

// Closing a window does not lower the counter, so a stale handle cannot come to mean a newer
// child: after opening 1 and closing it, the next one is 2.
int open_child_window(const WindowSpec& spec) {
    const int handle = state().next_child++;
    open_window(handle, spec);
    return handle;
}

// The map entry stays and is only marked closed, so w remains valid through the whole function.
void close_window(int handle) {
    auto& s = state();
    WindowState* w = window(handle);
    if (!w) {
        set_error(WindowNotOpen);
        return;
    }
    be().window_closed(handle);
    w->open = false;
    // Messages still queued for this window are dropped, so none is delivered after it has gone.
    std::erase_if(s.queue, [handle](const Message& m) { return m.window == handle; });
    // Handle 0 is chosen whether or not the main window is open.
    if (s.current_window == handle) s.current_window = 0;
}

bool window_open(int handle) { return window(handle) != nullptr; }

void set_window_title(int handle, std::string_view title) {
    WindowState* w = window(handle);
    if (!w) {
        set_error(WindowNotOpen);
        return;
    }
    w->title = kestrel::utf8_display(title);
    be().window_title_changed(handle, w->title);
}

std::string window_title(int handle) {
    WindowState* w = window(handle);
    return w ? w->title : std::string();
}

Frame window_frame(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return {};
    }
    return be().window_frame(handle);
}

void raise_window(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return;
    }
    be().window_raised(handle);
}

Size window_size(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return {};
    }
    // While a page is drawn, every open handle reports the page's size, so layout code written for
    // a window fits the page.
    if (state().hardcopy.drawing) return state().hardcopy.page;
    return be().window_size(handle);
}

void select_window(int handle) {
    if (!window(handle)) {
        set_error(WindowNotOpen);
        return;
    }
    state().current_window = handle;
}

int current_window() { return state().current_window; }

void clear_window() {
    WindowState* w = current();
    if (!w) return;
    w->list.clear(PackedWhite);
    // A page has no window on the screen to measure or repaint, so the backend is left out.
    if (state().hardcopy.drawing) return;
    w->list.set_reference(be().window_size(state().current_window));
    be().window_changed(state().current_window);
}

// ---------------------------------------------------------------- menus

void install_menu(int menu_id) {
    auto& s = state();
    auto it = s.resources.menus.find(menu_id);
    // An unknown id leaves the installed menu and its item states as they were.
    if (it == s.resources.menus.end()) {
        set_error(ResourceMissing);
        return;
    }
    s.menu_id = menu_id;
    // Item states are keyed by command id alone, so old entries would otherwise carry over to
    // equal ids in the new menu.
    s.item_disabled.clear();
    s.item_checked.clear();
    be().menu_installed(&it->second);
}

int installed_menu() { return state().menu_id; }

void set_menu_item_enabled(int command_id, bool enabled) {
    auto& s = state();
    // Disabling is what gets stored, so an item without an entry counts as enabled and unchecked;
    // the lookup of the other state below adds a false entry with the same meaning.
    s.item_disabled[command_id] = !enabled;
    be().menu_item_changed(command_id, enabled, s.item_checked[command_id]);
}

void set_menu_item_checked(int command_id, bool checked) {
    auto& s = state();
    s.item_checked[command_id] = checked;
    be().menu_item_changed(command_id, !s.item_disabled[command_id], checked);
}

bool menu_item_enabled(int command_id) {
    auto& s = state();
    // Searching with find keeps a query from adding an entry.
    auto it = s.item_disabled.find(command_id);
    return it == s.item_disabled.end() || !it->second;
}

bool menu_item_checked(int command_id) {
    auto& s = state();
    auto it = s.item_checked.find(command_id);
    return it != s.item_checked.end() && it->second;
}

}  // namespace kit
