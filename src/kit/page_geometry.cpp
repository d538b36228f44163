/*
 * Flattens each drawing command into lines, areas and labels. page_strokes works out the outline
 * of a command's shape, and a Collector made for that command clips it by the command's own state
 * and appends it to the shared result, so strokes keep the drawing order. Each stroke points to
 * its command instead of copying it, so the commands must outlive the strokes.
 */
#include "kit/page_geometry.h"

#include <cmath>

#include "kit/clip_geometry.h"
#include "kit/marker_shapes.h"

namespace kit {
namespace {

class Collector {
public:
    Collector(std::vector<PageStroke>& out, const Command& c) : out_(out), c_(c) {}

    void line(std::vector<Point> pts) {
        if (pts.empty()) return;
        if (!c_.state.clip.on) {
            push(PageStroke::Kind::Line, std::move(pts), false);
            return;
        }
        // Clipping can cut one line into several pieces, each of which becomes a stroke of its
        // own.
        for (auto& piece : clip_polyline(pts, c_.state.clip)) push(PageStroke::Kind::Line, std::move(piece), false);
    }

    // A hollow outline is clipped as a line, not as a polygon, so no edge appears along the clip
    // border where the shape is cut off.
    void ring(std::vector<Point> pts) {
        if (pts.empty()) return;
        pts.push_back(pts.front());
        line(std::move(pts));
    }

    void area(std::vector<Point> pts, bool outlined) {
        if (c_.state.clip.on) pts = clip_polygon(pts, c_.state.clip);
        // Clipping may leave fewer than three points, which enclose nothing.
        if (pts.size() >= 3) push(PageStroke::Kind::Area, std::move(pts), outlined);
    }

    void label() {
        // A label is kept or dropped whole by its anchor, so kept text may reach past the clip
        // border. Taking the front point relies on page_strokes skipping commands without points.
        if (c_.state.clip.on && !inside(c_.state.clip, c_.points.front())) return;
        push(PageStroke::Kind::Label, c_.points, false);
    }

private:
    void push(PageStroke::Kind kind, std::vector<Point> pts, bool outlined) {
        PageStroke s;
        s.kind = kind;
        s.command = &c_;
        s.points = std::move(pts);
        s.outlined = outlined;
        out_.push_back(std::move(s));
    }

    std::vector<PageStroke>& out_;
    const Command& c_;
};

std::vector<Point> ellipse(Point centre, double rx, double ry) {
    std::vector<Point> p;
    // The points are 7.5 degrees apart, and the last stops short of the first; ring closes the
    // outline when it is hollow.
    for (int i = 0; i < 48; ++i) {
        const double a = 2.0 * M_PI * i / 48;
        p.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return p;
}

}  // namespace

std::vector<PageStroke> page_strokes(const DisplayList& list, double page_width, double page_height) {
    std::vector<PageStroke> out;
    // Window-width fractions across become this many height fractions up.
    const double aspect = page_height > 0.0 ? page_width / page_height : 1.0;
    for (const Command& c : list.commands()) {
        if (c.points.empty()) continue;
        Collector add(out, c);
        const bool fill = c.state.fill == Fill::Solid;
        switch (c.shape) {
            case Shape::Polyline:
                // A lone point is given twice, as a line of no length, so that the stroke still
                // has two ends.
                add.line(c.points.size() == 1 ? std::vector<Point>{c.points[0], c.points[0]} : c.points);
                break;
            case Shape::Polygon:
                if (fill)
                    add.area(c.points, true);
                else
                    add.ring(c.points);
                break;
            case Shape::Rectangle: {
                if (c.points.size() < 2) break;
                const Point a = c.points[0], b = c.points[1];
                // Two opposite corners, in either order, give the four in sequence around the
                // edge.
                std::vector<Point> r = {a, {b.x, a.y}, b, {a.x, b.y}};
                // A filled rectangle gets no pen outline, unlike a filled polygon or circle.
                if (fill)
                    add.area(r, false);
                else
                    add.ring(r);
                break;
            }
            case Shape::Circle: {
                // The size is a radius in fractions of the width. On a page 200 by 100, the aspect
                // is 2, so 0.1 gives 0.1 across and 0.2 up, which is 20 units both ways.
                auto e = ellipse(c.points[0], c.size, c.size * aspect);
                if (fill)
                    add.area(e, true);
                else
                    add.ring(e);
                break;
            }
            case Shape::Marker: {
                const Point at = c.points[0];
                // A marker's size is its full width, so it is halved here, where a circle's is
                // not.
                const double rx = c.size / 2.0, ry = rx * aspect;
                for (const MarkerStroke& stroke : marker_strokes(c.marker)) {
                    std::vector<Point> pts;
                    for (const Point& q : stroke.points) pts.push_back({at.x + rx * q.x, at.y + ry * q.y});
                    // The marker's own shape decides whether it is filled; the command's fill
                    // setting plays no part.
                    if (stroke.filled)
                        add.area(pts, true);
                    else if (stroke.closed)
                        add.ring(pts);
                    else
                        add.line(pts);
                }
                break;
            }
            case Shape::Arrow: {
                if (c.points.size() < 2) break;
                add.line({c.points[0], c.points[1]});
                // The head is shaped in page lengths, where the window paint shapes it in pixels.
                const Point tail{c.points[0].x * page_width, c.points[0].y * page_height};
                const Point head{c.points[1].x * page_width, c.points[1].y * page_height};
                const double dx = head.x - tail.x, dy = head.y - tail.y;
                const double length = std::hypot(dx, dy);
                // Without a length there is no direction to divide out below, so only the shaft
                // remains.
                if (length <= 0.0) break;
                // The head's length is a share of the arrow's, one tenth when no positive size is
                // given.
                const double h = (c.size > 0.0 ? c.size : 0.1) * length;
                const double ux = dx / length, uy = dy / length;
                const Point base{head.x - ux * h, head.y - uy * h};
                // This vector stands at right angles to the shaft and is a third of the head's
                // length: an arrow 90 long with the default size has a head 9 long and 6 wide at
                // its base.
                const double nx = -uy * h / 3.0, ny = ux * h / 3.0;
                std::vector<Point> tri = {head, {base.x + nx, base.y + ny}, {base.x - nx, base.y - ny}};
                // Strokes are in window fractions, so the page lengths are divided out again.
                for (Point& p : tri) p = {p.x / page_width, p.y / page_height};
                add.area(tri, true);
                break;
            }
            case Shape::Text: add.label(); break;
        }
    }
    return out;
}

}  // namespace kit
