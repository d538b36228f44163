// The program's GUI and graphics layer.
//
// Everything above src/kit/ talks to windows, menus, dialogs, messages and
// drawing through these free functions only; no Qt type appears here. The
// functions act on one process-wide kit whose backend is installed at start-up:
// the Qt backend for the real program, the scripted backend for tests
// (scripted.h: its own library, kestrel_kit_scripted, that only the tests,
// benchmarks and fuzz targets link). The calls are declared by subject in the
// kit_*.h headers included here; include kit/kit.h itself.
#pragma once

#include <memory>

#include "kit/kit_dialogs.h"
#include "kit/kit_drawing.h"
#include "kit/kit_errors.h"
#include "kit/kit_messages.h"
#include "kit/kit_windows.h"
#include "kit/resources.h"

namespace kit {

class Backend;

// ---------------------------------------------------------------- set-up

// Installs a backend and the resource table its menus and dialogs come from.
// Replaces (and discards) any backend installed before.
void install(std::unique_ptr<Backend> backend, const ResourceTable& resources);
// The installed backend (tests reach the scripted one through it).
Backend& backend();
bool installed();
const ResourceTable& resources();

}  // namespace kit
