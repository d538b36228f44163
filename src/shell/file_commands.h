// The File menu's Open and Save As, Exit, the window-close request and ESC,
// with the question whether to save changed data.
#pragma once

#include <string>

#include "shell/program.h"

namespace kestrel {

// "KESTREL v<version> updated <date>: review of data from <file title>", cut at
// 128: the main window's title from the first load on, after every Open and Save As.
std::string review_window_title(const std::string& FileTitle);
// The file-name part of a path, cut at 64 characters.
std::string file_title_of(const std::string& path);
// Sets FileTitle from DataFile and the window title from it.
void show_data_file(RunState& run);

// "Save <file>?" when DataChanged is 1: true for Yes.
bool ask_save(const RunState& run);

// Open: the save question, a new sounding file, its load. Cancel in the
// chooser ends the program; a save that fails returns to the loop.
void command_open(Program& program, int command_id, int& ErrorFlag);
// Save As: a new output folder for the data file, then the save. Cancel in
// the folder chooser ends the program.
void command_save_as(Program& program, int command_id, int& ErrorFlag);
// Exit: the save question, a save-file chooser and the save, then the end of
// the program; Cancel in the chooser ends it without saving, a save that
// fails returns to the loop.
void command_exit(Program& program, int command_id, int& ErrorFlag);
// The main window's close request: as Exit.
void close_request(Program& program, int& ErrorFlag);
// ESC: "Exit program?"; Yes goes on as the close request.
void escape_key(Program& program, int& ErrorFlag);
// Cancel in the "ERROR" box: the end of the run as Exit ends it, the save
// question first when data changed. During a save the end waits until the
// save is over (put_data calls this again then), so that a failing save is
// not entered again from its own report. Returns, and the run goes on, only
// when the save it asked for failed.
void error_box_cancel(Program& program);

}  // namespace kestrel
