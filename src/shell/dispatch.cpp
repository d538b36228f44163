#include "shell/dispatch.h"

#include "shell/kestrel_main.h"

namespace kestrel {

namespace {

void command_exit(RunState& run, int /*command_id*/, int& /*ErrorFlag*/) { end_program(run); }

DispatchTable make_table() {
    DispatchTable table{};
    table[ID_EXIT - FirstDispatchCommand] = command_exit;
    return table;
}

}  // namespace

const DispatchTable& dispatch_table() {
    static const DispatchTable table = make_table();
    return table;
}

void dispatch_command(RunState& run, int command_id, int& ErrorFlag) {
    const int index = command_id - FirstDispatchCommand;
    if (index < 0 || index >= DispatchTableSize) return;
    if (const CommandHandler handler = dispatch_table()[index]) handler(run, command_id, ErrorFlag);
}

}  // namespace kestrel
