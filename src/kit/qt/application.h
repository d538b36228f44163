// The process's one Qt application object, created on first need.
#pragma once

class QApplication;

namespace kit::qt {

// The running QApplication, created (and kept for the rest of the process)
// when there is none yet.
QApplication* application();

}  // namespace kit::qt
