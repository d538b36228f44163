// Start-up of the program, its main window and the main message loop.
#pragma once

#include <string>
#include <vector>

#include "foundation/cft_data.h"
#include "kit/kit.h"
#include "shell/run_state.h"

namespace kestrel {

// Everything the main program keeps for the run.
struct Program {
    RunState run;
    ColourFillTable colours;
};

// The main window: 90 % of the screen in each direction, then shrunk in one
// direction so that height / width = 0.88.
kit::Size main_window_size(kit::Size screen);
// "kestrel v<version> updated <date>: CSAMT/MT data review and static correction."
std::string main_window_title();
// The three centred splash lines of the main window.
std::vector<std::string> splash_lines();

// Opens the main window, starts the run log and the colour table, draws the
// splash lines and installs the main menu. A failed log start ends the program.
void program_startup(Program& program);
// Runs the main window's message loop; the program ends inside it.
[[noreturn]] void main_loop(Program& program);
// Start-up and main loop. `arguments` are the command-line arguments after
// the program name.
[[noreturn]] void run_program(const std::vector<std::string>& arguments);

// Ends the program as the window-close request and Exit do.
[[noreturn]] void end_program(RunState& run);

}  // namespace kestrel
