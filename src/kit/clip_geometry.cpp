/*
 * Cuts polylines and polygons to a rectangle. Both first sort the clip's corners with box(), then
 * work in parameters along a segment: a polyline segment is narrowed to its inside part and joined
 * to the piece before it, while a polygon passes through four edges in turn, the output of one
 * being the input of the next.
 */
#include "kit/clip_geometry.h"

#include <algorithm>

namespace kit {
namespace {

struct Box {
    double x1, y1, x2, y2;
};

// The clip's corners may come in either order; the tests below need x1 <= x2 and y1 <= y2.
Box box(const Clip& c) {
    return {std::min(c.lo.x, c.hi.x), std::min(c.lo.y, c.hi.y), std::max(c.lo.x, c.hi.x), std::max(c.lo.y, c.hi.y)};
}

// Liang-Barsky: the part of segment a-b inside the box, if any.
bool clip_segment(Point& a, Point& b, const Box& r) {
    // The part kept runs from t0 to t1. A negative p enters across an edge and raises t0, a
    // positive p leaves and lowers t1. From (-5,5) to (15,5) in a box from 0 to 10, t0 becomes
    // 5/20 and t1 15/20, giving (0,5) to (10,5).
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.x1, r.x2 - a.x, a.y - r.y1, r.y2 - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: wholly outside it, or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Kept because a is overwritten before b is worked out.
    const Point from = a;
    a = {from.x + t0 * dx, from.y + t0 * dy};
    b = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}

}  // namespace

// Points on the border count as inside.
bool inside(const Clip& clip, Point p) {
    const Box r = box(clip);
    return p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2;
}

std::vector<std::vector<Point>> clip_polyline(const std::vector<Point>& line, const Clip& clip) {
    const Box r = box(clip);
    std::vector<std::vector<Point>> pieces;
    if (line.size() == 1) {
        if (inside(clip, line[0])) pieces.push_back(line);
        return pieces;
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        Point a = line[i], b = line[i + 1];
        if (!clip_segment(a, b, r)) continue;
        // A segment that starts exactly where the last piece ended extends it; otherwise the line
        // had left the box and a new piece begins.
        if (pieces.empty() || !(pieces.back().back() == a)) pieces.push_back({a});
        pieces.back().push_back(b);
    }
    return pieces;
}

std::vector<Point> clip_polygon(const std::vector<Point>& polygon, const Clip& clip) {
    const Box r = box(clip);
    std::vector<Point> out = polygon;
    // Sutherland-Hodgman against the four edges: value(p) >= 0 keeps p.
    for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
        auto value = [&](Point p) {
            switch (edge) {
                case 0: return p.x - r.x1;
                case 1: return r.x2 - p.x;
                case 2: return p.y - r.y1;
                default: return r.y2 - p.y;
            }
        };
        std::vector<Point> in = std::move(out);
        // A moved-from vector has no guaranteed contents, so it is cleared before refilling.
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Point a = in[i];
            // The last corner wraps round to the first, so the polygon need not repeat its start.
            const Point b = in[(i + 1) % in.size()];
            const double va = value(a), vb = value(b);
            if (va >= 0.0) out.push_back(a);
            if ((va >= 0.0) != (vb >= 0.0)) {
                // The signs differ here, so the divisor is not zero: va 3 and vb -1 give 0.75.
                const double t = va / (va - vb);
                out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
    }
    return out;
}

}  // namespace kit
