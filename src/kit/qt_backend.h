// The Qt 6 Widgets backend of the real program. Creates the process's
// QApplication when there is none.
#pragma once

#include <memory>

#include "kit/backend.h"

namespace kit {

std::unique_ptr<Backend> make_qt_backend();
// Installs a fresh Qt backend with the given resources.
void install_qt(const ResourceTable& resources);

}  // namespace kit
