// Renders a display list into a 24-bit RGB PNG file, the same way a window
// paints it (both backends' hardcopy goes through here). The file's pHYs
// chunk gives the PNG driver's resolution (PngUnitsPerCm, hardcopy.h), at
// which every PNG page is drawn, so that the image keeps its size on paper.
#pragma once

#include <string>

#include "kit/display_list.h"

namespace kit {

// Returns false when the image cannot be written; os_code is then the
// operating system's error number when one is known, else 0.
bool render_png(const DisplayList& list, const std::string& path, int width_px, int height_px, int& os_code);
// The same with a title stored in the image's "Title" text chunk.
bool render_png(const DisplayList& list, const std::string& path, int width_px, int height_px, const std::string& title,
                int& os_code);
// Paints the display list into an image of the given size, as a window's
// repaint does, and keeps nothing; false when no image can be made.
bool render_image(const DisplayList& list, int width_px, int height_px);

}  // namespace kit
