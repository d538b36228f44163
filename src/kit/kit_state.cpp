// The kit's state and its installation.
#include "kit/kit_state.h"

#include <stdexcept>

namespace kit {

// Holds the kit's one state object, created on first use, and the lookups and coordinate
// conversions the drawing code shares. install() must come before anything that reaches be(),
// which throws without a backend.
KitState& state() {
    static KitState s;
    return s;
}

Backend& be() {
    auto& s = state();
    if (!s.backend) throw std::logic_error("kit: no backend installed");
    return *s.backend;
}

WindowState* window(int handle) {
    auto& s = state();
    auto it = s.windows.find(handle);
    // A closed window counts as missing even if its entry remains.
    return it == s.windows.end() || !it->second.open ? nullptr : &it->second;
}

WindowState* current() {
    // A page being drawn takes precedence, which sends ordinary drawing calls to it.
    if (state().hardcopy.drawing) return &state().hardcopy.target;
    WindowState* w = window(state().current_window);
    if (!w) set_error(WindowNotOpen);
    return w;
}

// Stands in 1 for an empty range to avoid dividing by zero.
double span(double a, double b) { return b - a == 0.0 ? 1.0 : b - a; }

Point to_fraction(const WindowState& w, double x, double y) {
    const Rect& a = w.area;
    const Rect& u = w.units;
    // With units 0 to 100 and an area 0.2 to 0.8, x = 25 gives 0.35; points outside the units are
    // not clipped.
    return {a.x1 + (x - u.x1) / span(u.x1, u.x2) * (a.x2 - a.x1), a.y1 + (y - u.y1) / span(u.y1, u.y2) * (a.y2 - a.y1)};
}

void pixels_to_fraction_units(const WindowState& w, double px, double py, Size size, double& x, double& y) {
    const Rect& a = w.area;
    const Rect& u = w.units;
    const double fx = size.width > 0 ? px / size.width : 0.0;
    const double fy = size.height > 0 ? 1.0 - py / size.height : 0.0;
    x = u.x1 + (fx - a.x1) / span(a.x1, a.x2) * (u.x2 - u.x1);
    y = u.y1 + (fy - a.y1) / span(a.y1, a.y2) * (u.y2 - u.y1);
}

// ---------------------------------------------------------------- set-up

void install(std::unique_ptr<Backend> backend, const ResourceTable& resources) {
    auto& s = state();
    s.backend.reset();  // its widgets refer to the old models: gone first
    // Clears windows, queue and errors, so earlier WindowState pointers become invalid.
    s = KitState{};
    s.resources = resources;
    s.backend = std::move(backend);
}

Backend& backend() { return be(); }
bool installed() { return static_cast<bool>(state().backend); }
const ResourceTable& resources() { return state().resources; }

}  // namespace kit
