#include "kit/dialog_layout.h"

#include <algorithm>

namespace kit {
namespace {

// Room kept between a grown control and the frame of its group or dialog.
constexpr int FrameInset = 4;

struct Span {
    int lo = 0, hi = 0;
};

Span along(const Box& b, Direction a) { return a == Direction::Across ? Span{b.x, b.right()} : Span{b.y, b.bottom()}; }
Span across(const Box& b, Direction a) {
    return along(b, a == Direction::Across ? Direction::Down : Direction::Across);
}

// Two boxes share a row (or column) when they overlap across it by more than
// half the smaller one: a label that only touches the row above is not in it.
bool spans_meet(Span a, Span b) {
    const int shared = std::min(a.hi, b.hi) - std::max(a.lo, b.lo);
    return shared > 0 && 2 * shared > std::min(a.hi - a.lo, b.hi - b.lo);
}

bool encloses(const Box& outer, const Box& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

// A strip let into the dialog: every coordinate at or beyond `at` (before any
// strip) moves on by `extra`.
struct Strip {
    int at = 0;
    int extra = 0;
};

int moved(int p, const std::vector<Strip>& strips) {
    int out = p;
    for (const Strip& s : strips)
        if (p >= s.at) out += s.extra;
    return out;
}

}  // namespace

bool overlap(const Box& a, const Box& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.right() && b.x < a.right() &&
           a.y < b.bottom() && b.y < a.bottom();
}

DialogBoxes template_boxes(const DialogTemplate& t, double px_per_4du_x, double px_per_8du_y) {
    auto x = [&](int du) { return static_cast<int>(du * px_per_4du_x / 4.0); };
    auto y = [&](int du) { return static_cast<int>(du * px_per_8du_y / 8.0); };
    DialogBoxes out;
    out.dialog = {x(t.width), y(t.height)};
    for (const Control& c : t.controls) out.controls.push_back({x(c.x), y(c.y), x(c.width), y(c.height)});
    return out;
}

void make_room(DialogBoxes& boxes, const std::vector<int>& needed, const std::vector<bool>& groups, Direction axis) {
    const std::vector<Box> original = boxes.controls;
    const int n = static_cast<int>(original.size());
    const int extent = axis == Direction::Across ? boxes.dialog.width : boxes.dialog.height;

    // The nearest edge each box may not cross: a later neighbour in its row
    // (or column), the frame of a group around it, the dialog's edge; and
    // whether that edge is a neighbour's, which a box overlapping it in the
    // template is cut back to.
    std::vector<int> edge(n);
    std::vector<bool> neighbour(n, false);
    for (int i = 0; i < n; ++i) {
        const Span own = along(original[i], axis);
        edge[i] = std::max(extent - FrameInset, own.hi);
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const Span other = along(original[j], axis);
            if (groups[j] && encloses(original[j], original[i])) {
                edge[i] = std::min(edge[i], std::max(other.hi - FrameInset, own.hi));
            } else if (other.lo > own.lo && spans_meet(across(original[j], axis), across(original[i], axis)) &&
                       other.lo <= edge[i]) {
                edge[i] = other.lo;
                neighbour[i] = true;
            }
        }
    }

    std::vector<Strip> strips;
    for (int pass = 0; pass < 64; ++pass) {
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            if (needed[i] <= 0) continue;
            const int want_end = moved(along(original[i], axis).lo, strips) + needed[i];
            const int limit = moved(edge[i], strips);
            if (want_end <= limit) continue;
            strips.push_back({edge[i], want_end - limit});
            changed = true;
        }
        if (!changed) break;
    }

    for (int i = 0; i < n; ++i) {
        const Span own = along(original[i], axis);
        const int lo = moved(own.lo, strips);
        int length = std::max(moved(own.hi, strips) - lo, needed[i]);
        if (needed[i] > 0 && neighbour[i]) length = std::min(length, std::max(moved(edge[i], strips) - lo, needed[i]));
        Box& b = boxes.controls[i];
        if (axis == Direction::Across) {
            b.x = lo;
            b.width = length;
        } else {
            b.y = lo;
            b.height = length;
        }
    }
    (axis == Direction::Across ? boxes.dialog.width : boxes.dialog.height) = moved(extent, strips);
}

}  // namespace kit
