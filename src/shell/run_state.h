// The main program's state for the whole run, handed to the menu commands
// field by field.
#pragma once

#include <string>

namespace kestrel {

struct RunState {
    // Path of the current sounding file (at most PathLength characters);
    // "<base>.stn", "<base>.wcc", "<base>.stc" and "<base>.mde" derive from it.
    std::string DataFile;
    // Data changed since the last save (0 or 1): governs the save question.
    int DataChanged = 0;
    // Static corrections changed (0 or 1): the next save writes "<base>.stc".
    int StaticsChanged = 0;
    // Description of the applied static-correction filter for output headers
    // (at most MessageLength characters).
    std::string OutputTitle;
    // The file-name part of DataFile (at most 64 characters), shown in the
    // window title and the save question.
    std::string FileTitle;
};

}  // namespace kestrel
