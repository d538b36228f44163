// Start-up of the program, its main window and the main message loop.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "shell/program.h"

namespace kestrel {

// The main window: 90 % of the screen in each direction, then shrunk in one
// direction so that height / width = 0.88.
kit::Size main_window_size(kit::Size screen);
// "kestrel v<version> updated <date>: CSAMT/MT data review and static correction."
std::string main_window_title();
// The three centred splash lines of the main window.
std::vector<std::string> splash_lines();

// Sets up the metadata records, opens the main window, starts the run log
// and the colour table and draws the splash lines. A failed log start ends
// the program.
void program_open_window(Program& program);
// The start file (the first argument, else the user's choice; Cancel ends
// the program), its load (a failure ends the program), both changed flags
// cleared and the main menu installed.
void program_load_start_file(Program& program, const std::vector<std::string>& arguments);
void program_startup(Program& program, const std::vector<std::string>& arguments);

// Runs the main window's message loop; the program ends inside it.
[[noreturn]] void main_loop(Program& program);
// Start-up and main loop. `arguments` are the command-line arguments after
// the program name.
[[noreturn]] void run_program(const std::vector<std::string>& arguments);

}  // namespace kestrel
