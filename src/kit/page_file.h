// Writing a hardcopy page to its file through the page's driver, and the
// atomic file writing the metafile and plotter drivers share.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "kit/display_list.h"
#include "kit/hardcopy.h"

namespace kit {

// Writes `list` as a page of `page` driver units to `path`. False when the
// file cannot be written; os_code is then the system's error number when one
// is known, else 0.
bool write_page(HardcopyDriver driver, const DisplayList& list, Size page, const std::string& path,
                const std::string& title, int& os_code);

// Writes a file through the program's atomic save (base/atomic_save.h): a
// temporary file beside `path`, renamed over it only when everything was
// written.
bool write_file_atomically(const std::string& path, const std::function<void(std::ostream&)>& write, int& os_code);

}  // namespace kit
