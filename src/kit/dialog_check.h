// The check that a dialog template shows well: built by the Qt backend (its
// fonts, its growth of controls whose texts need room), every text fits the
// control that shows it and no two controls share pixels.
#pragma once

#include <string>
#include <vector>

#include "kit/resources.h"

namespace kit {

// One line per fault, naming the dialog, the control and what is wrong;
// empty when the dialog shows well. Needs a Qt GUI platform (offscreen will do).
std::vector<std::string> dialog_layout_faults(const DialogTemplate& dialog);

}  // namespace kit
