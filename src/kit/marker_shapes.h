// The outlines of the kit's marker shapes, shared by every renderer (window
// paint, PNG, metafile and plotter files) so that a marker looks the same in
// each of them.
#pragma once

#include <vector>

#include "kit/display_list.h"

namespace kit {

// Numbers of the distinct shapes: 0 .. MarkerShapeCount - 1. Higher numbers
// repeat the shapes from 1 on; negative numbers are the point.
inline constexpr int MarkerShapeCount = 22;

struct MarkerStroke {
    std::vector<Point> points;  // centred on the origin, radius 1, y up
    bool closed = false;
    bool filled = false;
};

// The strokes that draw marker `shape`.
std::vector<MarkerStroke> marker_strokes(int shape);
// The shape a marker number draws (0 .. MarkerShapeCount - 1).
int marker_shape(int number);

}  // namespace kit
