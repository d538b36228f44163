#include "kit/contour_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/plot.h"

namespace kit {
namespace {

struct Node {
    double x, y, f;
};

bool present(double v) { return std::isfinite(v) && v > ContourMissing; }

// The lowest and highest value at a polygon's nodes.
void value_range(const std::vector<Node>& poly, double& lo, double& hi) {
    lo = hi = poly[0].f;
    for (const Node& n : poly) {
        lo = std::min(lo, n.f);
        hi = std::max(hi, n.f);
    }
}

// Keeps the part of a convex polygon where keep(f) >= 0 (keep linear in f),
// in `out`.
void cut(const std::vector<Node>& poly, double level, bool above, std::vector<Node>& out) {
    out.clear();
    const auto value = [&](const Node& n) { return above ? n.f - level : level - n.f; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Node& a = poly[i];
        const Node& b = poly[(i + 1) % poly.size()];
        const double va = value(a), vb = value(b);
        if (va >= 0.0) out.push_back(a);
        if ((va >= 0.0) != (vb >= 0.0)) {
            const double t = va / (va - vb);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level});
        }
    }
}

class Filler {
public:
    Filler(std::span<const double> levels, const std::function<void(int, const std::vector<Point>&)>& emit)
        : levels_(levels), emit_(emit) {}

    void polygon(const std::vector<Node>& poly) {
        double lo = 0.0, hi = 0.0;
        value_range(poly, lo, hi);
        const int first = contour_band(lo, levels_);
        const int last = contour_band(hi, levels_);
        if (last < 0) return;
        if (first == last) {
            send(first, poly);
            return;
        }
        // Values at or below the first level belong to no band (contour_band
        // gives -1); with two or more levels the first band is 1.
        const int lowest_band = levels_.size() == 1 ? 0 : 1;
        for (int band = std::max(first, lowest_band); band <= last; ++band) {
            cut(poly, band_floor(band), true, above_);
            const std::vector<Node>* piece = &above_;
            if (band < last && above_.size() >= 3) {
                cut(above_, levels_[static_cast<std::size_t>(band)], false, between_);
                piece = &between_;
            }
            if (piece->size() >= 3) send(band, *piece);
        }
    }

private:
    double band_floor(int band) const {
        return levels_.size() == 1 ? levels_[0] : levels_[static_cast<std::size_t>(band - 1)];
    }

    // Passes a piece on unless it has no area (a level through a corner or
    // along an edge leaves such slivers).
    void send(int band, const std::vector<Node>& poly) {
        points_.clear();
        double x1 = poly[0].x, x2 = x1, y1 = poly[0].y, y2 = y1, twice_area = 0.0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Node& a = poly[i];
            const Node& b = poly[(i + 1) % poly.size()];
            twice_area += a.x * b.y - b.x * a.y;
            x1 = std::min(x1, a.x);
            x2 = std::max(x2, a.x);
            y1 = std::min(y1, a.y);
            y2 = std::max(y2, a.y);
            points_.push_back({a.x, a.y});
        }
        if (std::fabs(twice_area) <= 1e-12 * (x2 - x1) * (y2 - y1)) return;
        emit_(band, points_);
    }

    std::span<const double> levels_;
    const std::function<void(int, const std::vector<Point>&)>& emit_;
    // Buffers kept from piece to piece.
    std::vector<Node> above_, between_;
    std::vector<Point> points_;
};

// Where the edges of a convex piece cross the level (f linear over it).
void crossings(const std::vector<Node>& poly, double level, std::vector<Point>& out) {
    out.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Node& a = poly[i];
        const Node& b = poly[(i + 1) % poly.size()];
        const double va = a.f - level, vb = b.f - level;
        if ((va >= 0.0) == (vb >= 0.0)) continue;
        const double t = va / (va - vb);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
}

// Calls visit with the pieces over which the grid is interpolated linearly:
// a cell with one missing corner is the triangle of its other three; a cell
// whose four corners lie in one band (no level crosses it) is kept whole;
// any other cell is four triangles about its centre, which takes the mean of
// the corners. Cells with more than one missing corner give nothing.
template <class Visit>
void for_each_piece(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t stride,
                    std::span<const double> levels, Visit visit) {
    const std::size_t nx = x.size(), ny = y.size();
    std::vector<Node> have, triangle(3);
    for (std::size_t j = 0; j + 1 < ny; ++j) {
        for (std::size_t i = 0; i + 1 < nx; ++i) {
            const Node corner[4] = {{x[i], y[j], z[i + j * stride]},
                                    {x[i + 1], y[j], z[i + 1 + j * stride]},
                                    {x[i + 1], y[j + 1], z[i + 1 + (j + 1) * stride]},
                                    {x[i], y[j + 1], z[i + (j + 1) * stride]}};
            have.clear();
            for (const Node& n : corner)
                if (present(n.f)) have.push_back(n);
            if (have.size() == 3) {
                visit(have);
                continue;
            }
            if (have.size() < 4) continue;
            const int band = contour_band(corner[0].f, levels);
            bool one_band = true;
            for (const Node& n : corner) one_band = one_band && contour_band(n.f, levels) == band;
            if (one_band) {
                if (band >= 0) visit(have);
                continue;
            }
            const Node centre{(corner[0].x + corner[1].x) / 2.0, (corner[0].y + corner[3].y) / 2.0,
                              (corner[0].f + corner[1].f + corner[2].f + corner[3].f) / 4.0};
            for (int k = 0; k < 4; ++k) {
                triangle = {corner[k], corner[(k + 1) % 4], centre};
                visit(triangle);
            }
        }
    }
}

}  // namespace

int contour_band(double value, std::span<const double> levels) {
    if (levels.empty() || !(value > levels[0])) return -1;
    if (levels.size() == 1) return 0;
    const auto it = std::lower_bound(levels.begin(), levels.end(), value);
    if (it == levels.end()) return static_cast<int>(levels.size()) - 1;
    return static_cast<int>(it - levels.begin());
}

void contour_bands(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t stride,
                   std::span<const double> levels,
                   const std::function<void(int band, const std::vector<Point>& polygon)>& emit) {
    Filler fill(levels, emit);
    for_each_piece(x, y, z, stride, levels, [&](const std::vector<Node>& piece) { fill.polygon(piece); });
}

void contour_lines(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t stride,
                   std::span<const double> levels, const std::function<void(Point a, Point b)>& emit) {
    std::vector<Point> ends;
    for_each_piece(x, y, z, stride, levels, [&](const std::vector<Node>& piece) {
        double lo = 0.0, hi = 0.0;
        value_range(piece, lo, hi);
        // The levels with nodes on both sides: lo < level <= hi.
        const auto first = std::upper_bound(levels.begin(), levels.end(), lo);
        const auto last = std::upper_bound(first, levels.end(), hi);
        for (auto level = first; level != last; ++level) {
            crossings(piece, *level, ends);
            // A level through a node alone gives a piece of no length.
            if (ends.size() == 2 && (ends[0].x != ends[1].x || ends[0].y != ends[1].y)) emit(ends[0], ends[1]);
        }
    });
}

}  // namespace kit
