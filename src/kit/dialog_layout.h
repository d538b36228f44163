// Pixel layout of a dialog template whose texts may not fit the sizes it
// gives: a control that needs more room grows into the free space beside it,
// and where that is not enough, everything from the control in its way on
// (and the dialog itself) moves over, as if a strip were let into the dialog.
// Controls keep their order, alignment and the gaps between them.
#pragma once

#include <vector>

#include "kit/kit.h"
#include "kit/resources.h"

namespace kit {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const Box&) const = default;
};

// True when the two boxes share pixels.
bool overlap(const Box& a, const Box& b);

// The template's controls and the dialog in pixels, `du` pixels per 4
// horizontal and 8 vertical dialog units.
struct DialogBoxes {
    std::vector<Box> controls;  // in template order
    Size dialog;
};
DialogBoxes template_boxes(const DialogTemplate& t, double px_per_4du_x, double px_per_8du_y);

enum class Direction { Across, Down };

// Grows the boxes whose `needed` extent along `axis` (pixels; 0: as it is)
// exceeds their own, moving and stretching the others so that no box runs
// into a neighbour it was clear of, nor out of a group box around it, nor
// out of the dialog. `groups[i]` is true for a group box (a frame that other
// controls lie in).
void make_room(DialogBoxes& boxes, const std::vector<int>& needed, const std::vector<bool>& groups, Direction axis);

}  // namespace kit
