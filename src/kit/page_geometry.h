// A display list taken apart into what the file drivers can draw: open lines,
// filled areas and labels, in window fractions, with markers, circles,
// rectangles and arrow heads turned into outlines as the window paint draws
// them, and everything clipped that its state clips.
#pragma once

#include <vector>

#include "kit/display_list.h"

namespace kit {

struct PageStroke {
    enum class Kind { Line, Area, Label };
    Kind kind = Kind::Line;
    const Command* command = nullptr;  // its state; a label's text and anchor
    std::vector<Point> points;         // Line: in order; Area: the outline
    bool outlined = false;             // Area: also drawn around in the pen
};

// `page` is the page's width and height in any one length unit, so that
// markers and circles come out round.
std::vector<PageStroke> page_strokes(const DisplayList& list, double page_width, double page_height);

}  // namespace kit
