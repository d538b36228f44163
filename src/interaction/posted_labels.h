// Which columns of a section get their values written: where stations stand
// closer than their labels are wide, the values of every few stations, so
// that no two run together.
#pragma once

#include <vector>

namespace kestrel {

// Every how many stations the posted values fit: the smallest step at which
// a label `width` wide (graphics units) keeps `gap` clear of the next
// labelled station's; `xs` are the stations shown, ascending, in graphics units.
int label_step(const std::vector<double>& xs, double width, double gap);

// Which stations get their values posted, by their graphics positions gxs
// (NaN outside the view): those whose widest label (label_width) lies inside
// the frame from x0 to x1, where a zoomed frame's edge station would reach
// over the frequency numbers, and of those every label_step-th.
std::vector<bool> posted_stations(const std::vector<double>& gxs, double x0, double x1, double label_width, double gap);

}  // namespace kestrel
