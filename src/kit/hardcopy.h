// Hardcopy: drawing into a file instead of a window.
//
//     kit::set_hardcopy(kit::HardcopyDriver::Wmf, 754, 567);
//     kit::switch_to_hardcopy();
//     kit::hardcopy_start(path, title);
//     ... draw as on the screen ...
//     kit::hardcopy_end();        // the file is written
//     kit::switch_to_screen();
//
// Between start and end every drawing call goes to the hardcopy page, which
// starts with the current window's graphics area, units and plot frame; the
// window keeps what it shows. Meanwhile window_size() of any window answers
// the page's size, so a picture laid out from the window's shape gets the
// page's shape. Files are written beside the target and renamed over it only
// when complete.
#pragma once

#include <string>
#include <string_view>

#include "kit/kit.h"

namespace kit {

enum class HardcopyDriver : int {
    Hpgl = 1,  // HP-GL/1 plotter file
    Wmf = 2,   // placeable Windows metafile
    Png = 3,   // 24-bit RGB PNG image
};

// Page units of the metafile and plotter drivers: 1/72 inch.
inline constexpr double HardcopyUnitsPerCm = 28.34646;
// Pixels of the PNG driver: 300 dots per inch. Every PNG page is drawn at this
// resolution and its file says so.
inline constexpr double PngUnitsPerCm = 118.1102;

// Selects the driver and the page size in its units: pixels (PngUnitsPerCm)
// for PNG, units of 1/72 inch (HardcopyUnitsPerCm) for WMF and HP-GL. Kept
// until changed.
void set_hardcopy(HardcopyDriver driver, int width, int height);
HardcopyDriver hardcopy_driver();
Size hardcopy_page();

// Graphics output to hardcopy (from hardcopy_start on) and back to the screen.
// Switching back abandons a page that was started and not ended.
void switch_to_hardcopy();
void switch_to_screen();
bool hardcopy_selected();

// Starts a page for the file `path`; the title goes into the file where the
// format has room for one (PNG). False with GraphicsError when the page size
// is not positive.
bool hardcopy_start(const std::string& path, std::string_view title);
bool hardcopy_drawing();
// Writes the page to its file. False, with the kit error set (OsError and the
// system's code, or FileWriteError), when the file cannot be written, and with
// GraphicsError when no page was started.
bool hardcopy_end();

}  // namespace kit
