// The Windows metafile driver: a display list as a placeable metafile (the
// Aldus header in front of a standard 16-bit metafile) of a page measured in
// units of 1/72 inch.
#pragma once

#include <ostream>

#include "kit/display_list.h"

namespace kit {

// Logical units per page unit in the metafile: ten, unless the page is so
// large that 16-bit coordinates would overflow.
int wmf_resolution(Size page);
void write_wmf(std::ostream& out, const DisplayList& list, Size page);

}  // namespace kit
