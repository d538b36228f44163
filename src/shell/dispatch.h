// The main menu's command table: one entry per command id from
// FirstDispatchCommand to LastDispatchCommand.
#pragma once

#include <array>

#include "foundation/resource.h"
#include "shell/run_state.h"

namespace kestrel {

inline constexpr int FirstDispatchCommand = ID_OPEN;
inline constexpr int LastDispatchCommand = ID_REVIEW_SYNC;
inline constexpr int DispatchTableSize = LastDispatchCommand - FirstDispatchCommand + 1;

// A command: gets the run state and the command's id, and sets ErrorFlag (0
// success, 1 failure or Cancel, 2 output dialog cancelled, 3 main window
// closed). The entry also does what the main loop does after the command
// (setting DataChanged, ending the program on status 3).
using CommandHandler = void (*)(RunState& run, int command_id, int& ErrorFlag);
using DispatchTable = std::array<CommandHandler, DispatchTableSize>;

// Commands without a handler (empty entries) are ignored.
const DispatchTable& dispatch_table();

// Runs the command of a menu selection; ids outside the table and empty
// entries do nothing.
void dispatch_command(RunState& run, int command_id, int& ErrorFlag);

}  // namespace kestrel
