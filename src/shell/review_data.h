// "Review Data": the pseudosection, curve and station views one after
// another, each returning the view the user asked for next, with a save in
// between when asked.
#pragma once

#include "shell/program.h"

namespace kestrel {

// Status 0 when the user left the review, 1 when there is no data or the
// set-up failed, 3 when the main window is to close, or the non-zero status
// of a save made from the review. A review that changed data sets DataChanged.
int Review_Data(Program& p);

}  // namespace kestrel
