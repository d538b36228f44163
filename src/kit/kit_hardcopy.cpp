// Hardcopy pages: drawn like a window, written to a file at their end.
#include "kit/kit_state.h"
#include "kit/page_file.h"

namespace kit {

// ---------------------------------------------------------------- hardcopy

void set_hardcopy(HardcopyDriver driver, int width, int height) {
    auto& h = state().hardcopy;
    h.driver = driver;
    h.page = {width, height};
}

HardcopyDriver hardcopy_driver() { return state().hardcopy.driver; }
Size hardcopy_page() { return state().hardcopy.page; }

void switch_to_hardcopy() { state().hardcopy.selected = true; }

void switch_to_screen() {
    auto& h = state().hardcopy;
    h.selected = false;
    h.drawing = false;
    h.target = WindowState{};
}

bool hardcopy_selected() { return state().hardcopy.selected; }

bool hardcopy_start(const std::string& path, std::string_view title) {
    auto& s = state();
    auto& h = s.hardcopy;
    if (h.page.width < 1 || h.page.height < 1) {
        set_error(GraphicsError);
        return false;
    }
    // The page starts as the current window stands, so a picture drawn without
    // setting its area again comes out the same; line widths keep their ratio
    // to the window's width.
    WindowState page;
    Size reference = h.page;
    if (WindowState* w = window(s.current_window)) {
        page.area = w->area;
        page.units = w->units;
        page.plot = w->plot;
        reference = be().window_size(s.current_window);
    }
    page.open = true;
    page.list.clear(PackedWhite);
    page.list.set_reference(reference.width > 0 ? reference : h.page);
    h.target = std::move(page);
    h.path = path;
    h.title = std::string(title);
    h.drawing = true;
    return true;
}

bool hardcopy_drawing() { return state().hardcopy.drawing; }

bool hardcopy_end() {
    auto& h = state().hardcopy;
    if (!h.drawing) {
        set_error(GraphicsError);
        return false;
    }
    h.drawing = false;
    int os_code = 0;
    const bool ok = write_page(h.driver, h.target.list, h.page, h.path, h.title, os_code);
    h.target = WindowState{};
    if (!ok) set_error(os_code != 0 ? OsError : FileWriteError, os_code);
    return ok;
}

}  // namespace kit
