// Clipping of lines and polygons to a rectangle, for the file drivers whose
// formats clip poorly or not at all.
#pragma once

#include <vector>

#include "kit/display_list.h"

namespace kit {

bool inside(const Clip& clip, Point p);
// The pieces of a polyline inside the clip rectangle.
std::vector<std::vector<Point>> clip_polyline(const std::vector<Point>& line, const Clip& clip);
// A polygon cut to the clip rectangle (empty when nothing is left).
std::vector<Point> clip_polygon(const std::vector<Point>& polygon, const Clip& clip);

}  // namespace kit
