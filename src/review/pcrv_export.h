// Export of Plot Curves pages: one file a page, as an HP-GL plot, a Windows
// metafile or a 300 dpi PNG image, named after the sounding file with the
// page number ("<base>_<n>.plt", ".wmf" or ".png").
#pragma once

#include <string>

#include "review/pcrv_page.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Dialog 117: the type, kept for the run. Status 0 Continue, 1 Cancel.
int PCRV_Plot_Export_Dialog(ExportType& type);

// Chooses the driver and the page size for a page width by height cm and
// starts the file. Status 0, 1 when the file cannot be started (reported).
int PCRV_Initialize_Hardcopy(ExportType type, const std::string& file, const std::string& title, float width_cm,
                             float height_cm);

// The file of page `number` of `pages`: "<base>_<number>" with the number
// zero-padded to the width of `pages`, and the type's extension.
std::string pcrv_export_name(const std::string& DataFile, ExportType type, int number, int pages);

// The page from station `first` alone, or every page of the line. Status 0,
// 1 when the type dialog was cancelled (nothing written) or a file could not
// be written (reported; the export stops there).
int PCRV_Plot_Export(const Survey& sv, PlotCurvesState& state, const PlotPage& page, const std::string& DataFile,
                     int first, bool all);

}  // namespace kestrel
