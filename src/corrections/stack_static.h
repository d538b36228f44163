// "Stack Static Corrections": the corrected apparent resistivity becomes the
// observed one, so that another filter or correction starts from it.
#pragma once

#include "survey/mtd_data.h"

namespace kestrel {

// Copies every curve's SRes into its ARes (missing values included) and sets
// DataChanged. Status 0.
int stack_static(Survey& sv, int& DataChanged);

}  // namespace kestrel
