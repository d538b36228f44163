// The menu bars 30001 to 30007 with their items and status-line prompts.
#pragma once

#include <vector>

#include "kit/resources.h"

namespace kestrel {

std::vector<kit::MenuTemplate> program_menus();

}  // namespace kestrel
