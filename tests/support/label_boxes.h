// Where the texts and markers of a display list land in a window of a given
// pixel size, by the kit's character-size rule (a character is char_width of
// the window across and char_height of it up; text stands on its anchor),
// and the pairs of them that overlap: the check that no label of a plot is
// written over another, or over a marker, or runs off the window.
#pragma once

#include <string>
#include <vector>

#include "kit/display_list.h"

namespace kestrel::testing {

struct LabelBox {
    std::string name;                               // the text in quotes, or "marker"
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  // pixels, origin lower left
    bool text = true;
};

std::vector<LabelBox> label_boxes(const kit::DisplayList& list, kit::Size window);

// One line per fault: two texts, or a text and a marker, overlapping by more
// than `slack` pixels each way, or a text reaching more than `slack` pixels
// out of the window. Empty when the picture is clean.
std::vector<std::string> label_faults(const kit::DisplayList& list, kit::Size window, double slack = 0.5);

// Texts side by side on one line (the same bottom and height, to a pixel)
// closer than `min_gap` pixels: drawn digits run wider than the average
// character the boxes count, so numbers in a row need more than touching.
std::vector<std::string> crowded_rows(const kit::DisplayList& list, kit::Size window, double min_gap);

// The faults of `list` in one text for a test's failure message, each line
// beginning with `where` (the window and its state); "" when there are none.
std::string label_report(const std::string& where, const kit::DisplayList& list, kit::Size window);

}  // namespace kestrel::testing
