// Where a dialog that belongs to a window goes: where the program asks, if
// that leaves the window and the other dialogs shown for it clear; else
// beside the window when the screen has room, else where it covers least of
// them (a window's menu bar counting more than the rest of it).
#pragma once

#include <vector>

#include "kit/kit.h"

namespace kit {

struct Placement {
    int x = 0, y = 0;
};

// `x`, `y`: the asked top left (Centred: the middle of the screen); `owner`:
// the window's frame (width 0: none); `others`: frames of dialogs to keep clear of.
Placement place_dialog(Size dialog, int x, int y, const Frame& owner, const std::vector<Frame>& others, Size screen);

}  // namespace kit
