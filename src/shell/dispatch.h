// The main menu's command table: one entry per command id from
// FirstDispatchCommand to LastDispatchCommand, each with its handler and what
// the main loop does when the handler returns.
#pragma once

#include <array>

#include "foundation/resource.h"
#include "shell/program.h"

namespace kestrel {

inline constexpr int FirstDispatchCommand = ID_OPEN;
inline constexpr int LastDispatchCommand = ID_REVIEW_SYNC;
inline constexpr int DispatchTableSize = LastDispatchCommand - FirstDispatchCommand + 1;

// A command: gets the program's state and the command's id, and sets
// ErrorFlag (0 success, 1 failure or Cancel, 2 output dialog cancelled, 3 main
// window closed inside the command's own loop).
using CommandHandler = void (*)(Program& program, int command_id, int& ErrorFlag);

// What the main loop does after a command returns.
enum class After {
    Ignored,             // no command has this id
    Itself,              // the command does all of it (Open, Save As, Exit)
    BackToLoop,          // whatever the status
    EndsOn3,             // status 3 ends the program
    ChangedOnSuccess,    // status 0 sets DataChanged
    EndsOn3ElseChanged,  // status 3 ends the program, any other sets DataChanged
    AlwaysChanged,       // DataChanged is set whatever the status
    SaveOnSuccess,       // status 0 sets DataChanged and saves at once (its status 3 ends)
};

struct DispatchEntry {
    CommandHandler handler = nullptr;  // nullptr: the command is not in this build
    After after = After::Ignored;
};
using DispatchTable = std::array<DispatchEntry, DispatchTableSize>;

const DispatchTable& dispatch_table();
const DispatchEntry& dispatch_entry(const DispatchTable& table, int command_id);

// What the loop does after a command of rule `after` returned ErrorFlag.
void after_command(Program& program, After after, int& ErrorFlag);

// Runs the command of a menu selection and then its rule; ids outside the
// table and entries without a handler do nothing.
void dispatch_command(Program& program, int command_id, int& ErrorFlag);
void dispatch_command(Program& program, int command_id, int& ErrorFlag, const DispatchTable& table);

}  // namespace kestrel
