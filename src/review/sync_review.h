// "Review CSAMT synchronization": section by section, phase(E) above
// phase(B) of the controlled-source soundings, with zoom and pan, skip flags
// and polarity flips by the mouse, Auto Sync of each station's time offset,
// PNG export, and the adjusted phases written back on Save Data.
#pragma once

#include <map>
#include <string>

#include "interaction/cft_data.h"
#include "review/sync_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// What the review works on, kept by the program; each call starts it afresh.
struct SyncReview {
    SyncData data;  // the section on show
    // Sections Auto Sync ran on, kept until Save Data or the end.
    std::map<int, SyncData> adjusted;
    bool current_adjusted = false;
    int section = 0;  // 0-based
    int set_up = -1;  // the section `data` holds
    ViewBox view, extent;
};

// The PNG of the view: the data file up to its extension and "resync.png".
std::string sync_png_name(const std::string& DataFile);

// Status 0 after Save Data (the adjusted phases of every section Auto Sync
// ran on are in the curves), 1 when there are no curves, 2 after Exit
// Review, 3 when the main window is to close. `changed` tells whether skip
// flags or polarity flips went into the curves, whatever way it ended.
int Sync_Review(Survey& sv, SyncReview& r, const ColourFillTable& cft, const std::string& DataFile, bool& changed);

}  // namespace kestrel
