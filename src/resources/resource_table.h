// The program's menus and dialog templates, as the kit builds them.
#pragma once

#include "kit/resources.h"

namespace kestrel {

const kit::ResourceTable& resource_table();

}  // namespace kestrel
