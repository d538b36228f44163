// The kit's one state: what the files behind kit.h, hardcopy.h and core.h
// share (not for the rest of the program).
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/dialog_model.h"
#include "kit/display_list.h"
#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "kit/plot_frame.h"

namespace kit {

struct WindowState {
    bool open = false;
    std::string title;
    DisplayList list;
    Rect area{0.0, 0.0, 1.0, 1.0};
    Rect units{0.0, 0.0, 1.0, 1.0};
    PlotFrame plot;
};

// A hardcopy page: drawn like a window, written to a file at its end.
struct HardcopyState {
    HardcopyDriver driver = HardcopyDriver::Png;
    Size page;
    bool selected = false;  // switched to hardcopy
    bool drawing = false;   // between start and end
    std::string path;
    std::string title;
    WindowState target;
};

struct KitState {
    std::unique_ptr<Backend> backend;
    ResourceTable resources;

    std::map<int, WindowState> windows;
    int current_window = 0;
    int next_child = 1;

    GraphicsState gs;
    double text_width_fraction = 0.0125;  // of the area
    double text_height_fraction = 0.025;
    double marker_size = 0.01;  // of the area's width
    Point pen;                  // current point, user units

    std::deque<Message> queue;
    std::array<bool, 32> enabled{};

    std::map<int, std::unique_ptr<DialogModel>> dialogs;
    int current_dialog = 0;
    std::vector<int> shown_order;  // most recent last

    int menu_id = 0;
    std::map<int, bool> item_disabled;
    std::map<int, bool> item_checked;

    std::map<int, DisplayList> bitmaps;
    int next_bitmap = 1;

    HardcopyState hardcopy;

    int error = NoError;
    int os_error = 0;

    int busy_scopes = 0;

    KitState() {
        enabled.fill(true);
        enabled[MouseMove] = false;
        enabled[FieldChanged] = false;
    }
};

KitState& state();
// The installed backend; throws std::logic_error when none is.
Backend& be();
// Window `handle` when it is open, else nullptr.
WindowState* window(int handle);
// The drawing target: the hardcopy page while one is drawn, else the current
// window.
WindowState* current();

double span(double a, double b);
// User units of a window's area to window fractions.
Point to_fraction(const WindowState& w, double x, double y);
// Pixels of a target of `size` to its user units.
void pixels_to_fraction_units(const WindowState& w, double px, double py, Size size, double& x, double& y);

}  // namespace kit
