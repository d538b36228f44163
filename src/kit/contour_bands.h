// Banded filling of a grid: the pieces of each cell's triangles that fall
// between consecutive levels, by linear interpolation in double precision;
// and the contour lines where those triangles cross the levels.
// The plot layer draws them (plot.h: plot_contour_fill and
// plot_contour_lines, where the rules for levels, colours and missing nodes
// are set out).
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "kit/display_list.h"

namespace kit {

// The band a value falls in: -1 at or below the first level (unfilled),
// else the index of the colour that fills it.
int contour_band(double value, std::span<const double> levels);

// Calls `emit` with a band's colour index and a convex polygon (node
// coordinates as given) for every filled piece of the grid.
void contour_bands(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t stride,
                   std::span<const double> levels,
                   const std::function<void(int band, const std::vector<Point>& polygon)>& emit);

// Calls `emit` with the ends of every straight piece of contour line: where
// one of the triangles the bands are cut from crosses a level.
void contour_lines(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t stride,
                   std::span<const double> levels, const std::function<void(Point a, Point b)>& emit);

}  // namespace kit
