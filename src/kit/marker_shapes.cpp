/*
 * Turns a marker number into strokes around the origin, which the caller scales and moves into
 * place. The number is first folded into the range of distinct shapes. Crosses are then built from
 * separate segments, while closed shapes take their corners from one table that serves both the
 * hollow and the filled series.
 */
#include "kit/marker_shapes.h"

#include <cmath>

namespace kit {
namespace {

// Corners run counterclockwise from the start angle. The first is not repeated at the end, since
// the stroke's closed flag stands for the last edge.
std::vector<Point> regular(int corners, double start_degrees, double radius = 1.0) {
    std::vector<Point> p;
    for (int i = 0; i < corners; ++i) {
        const double a = (start_degrees + 360.0 * i / corners) * M_PI / 180.0;
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

std::vector<Point> star() {
    std::vector<Point> p;
    for (int i = 0; i < 10; ++i) {
        // Even steps are the tips and odd ones the notches; starting at 90 degrees puts a tip on
        // top.
        const double r = i % 2 == 0 ? 1.0 : 0.4;
        const double a = (90.0 + 36.0 * i) * M_PI / 180.0;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

MarkerStroke segment(Point a, Point b) { return {{a, b}, false, false}; }
MarkerStroke outline(std::vector<Point> p, bool filled) { return {std::move(p), true, filled}; }

// The outline of the hollow or filled shapes 4 .. 11 and 14 .. 21.
std::vector<Point> body(int base) {
    switch (base) {
        case 4: return {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        case 5: return regular(24, 0.0);
        case 6: return regular(3, 90.0);
        case 7: return regular(4, 0.0);
        case 8: return regular(3, -90.0);
        case 9: return regular(5, 90.0);
        case 10: return star();
        default: return regular(6, 0.0);
    }
}

}  // namespace

int marker_shape(int number) {
    if (number < 0) return 0;
    if (number < MarkerShapeCount) return number;
    // Folding skips the point, shape 0: 22 gives 1 + 21 % 21 = 1, and 42 gives 1 + 20 = 21.
    return 1 + (number - 1) % (MarkerShapeCount - 1);
}

std::vector<MarkerStroke> marker_strokes(int number) {
    const int shape = marker_shape(number);
    switch (shape) {
        case 0: return {outline(regular(12, 0.0, 0.25), true)};
        case 1: return {segment({-1, 0}, {1, 0}), segment({0, -1}, {0, 1})};
        case 2: return {segment({-1, -1}, {1, 1}), segment({-1, 1}, {1, -1})};
        case 3: {
            std::vector<MarkerStroke> s;
            // Four full diameters 45 degrees apart make eight rays.
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 4.0;
                s.push_back(segment({-std::cos(a), -std::sin(a)}, {std::cos(a), std::sin(a)}));
            }
            return s;
        }
        case 12: return {outline(body(4), false), segment({-1, -1}, {1, 1}), segment({-1, 1}, {1, -1})};
        case 13: return {outline(body(5), false), segment({-1, 0}, {1, 0}), segment({0, -1}, {0, 1})};
        default: break;
    }
    // The filled series lies ten above the hollow one: 14 uses outline 4 and 21 uses outline 11.
    // The numbers that have no such pair have already returned above.
    const bool filled = shape >= 14;
    return {outline(body(filled ? shape - 10 : shape), filled)};
}

}  // namespace kit
