#include "kit/dialog_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kit {
namespace {

// The strip at the top of a window that holds its title and menu bar, and
// how much more covering it costs than covering the rest of the window.
constexpr int MenuStrip = 48;
constexpr std::int64_t MenuWeight = 4;

std::int64_t shared_area(const Frame& a, const Frame& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<std::int64_t>(w) * h : 0;
}

}  // namespace

Placement place_dialog(Size dialog, int x, int y, const Frame& owner, const std::vector<Frame>& others, Size screen) {
    auto on_screen = [&](int px, int py) {
        return Placement{std::clamp(px, 0, std::max(0, screen.width - dialog.width)),
                         std::clamp(py, 0, std::max(0, screen.height - dialog.height))};
    };
    const Placement asked = x == Centred || y == Centred
                                ? on_screen((screen.width - dialog.width) / 2, (screen.height - dialog.height) / 2)
                                : on_screen(x, y);
    if (owner.width <= 0 || owner.height <= 0) return asked;

    const Frame menu{owner.x, owner.y, owner.width, std::min(MenuStrip, owner.height)};
    auto cost = [&](Placement p) {
        const Frame f{p.x, p.y, dialog.width, dialog.height};
        std::int64_t c = shared_area(f, owner) + (MenuWeight - 1) * shared_area(f, menu);
        for (const Frame& o : others) c += shared_area(f, o);
        return c;
    };
    if (cost(asked) == 0) return asked;

    // Beside the window and the other dialogs, along the screen's edges, and
    // in line with where the program asked.
    std::vector<int> xs{asked.x, 0, screen.width - dialog.width, owner.x + owner.width, owner.x - dialog.width};
    std::vector<int> ys{
        asked.y, 0, screen.height - dialog.height, owner.y, owner.y + owner.height, owner.y - dialog.height};
    for (const Frame& o : others) {
        xs.insert(xs.end(), {o.x + o.width, o.x - dialog.width, o.x});
        ys.insert(ys.end(), {o.y + o.height, o.y - dialog.height, o.y});
    }
    Placement best = asked;
    std::int64_t best_cost = cost(asked);
    std::int64_t best_distance = 0;
    for (int cx : xs) {
        for (int cy : ys) {
            const Placement p = on_screen(cx, cy);
            const std::int64_t c = cost(p);
            const std::int64_t distance = std::llabs(p.x - asked.x) + std::llabs(p.y - asked.y);
            if (c < best_cost || (c == best_cost && distance < best_distance)) {
                best = p;
                best_cost = c;
                best_distance = distance;
            }
        }
    }
    return best;
}

}  // namespace kit
