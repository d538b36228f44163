/*
 * Writes pages of sounding curves to HPGL, WMF or PNG files. The user picks the type in a modal
 * dialog, then each page is drawn by the same routine as on the screen while output is switched to
 * a hardcopy file. Every page goes through the same order: switch to hardcopy, start the file,
 * plot, end the file, switch back to the screen. The first page that cannot be written stops the
 * export.
 */
#include "review/pcrv_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/review_controls.h"
#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "review/pcrv_plot.h"

namespace kestrel {

namespace {

const char* extension(ExportType t) {
    switch (t) {
        case ExportType::Hpgl: return ".plt";
        case ExportType::Wmf: return ".wmf";
        default: return ".png";
    }
}

const char* description(ExportType t) {
    switch (t) {
        case ExportType::Hpgl: return " cm HPGL plot in files ";
        case ExportType::Wmf: return " cm WMF plot in files ";
        default: return " cm 300 dpi PNG image in files ";
    }
}

std::string two_decimals(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", static_cast<double>(v));
    return s;
}

int digits(int n) { return static_cast<int>(std::to_string(std::max(n, 1)).size()); }

// Pads with zeros to the width of the page count, so that file names sort in page order: page 7 of
// 120 becomes "007", page 7 of 9 stays "7".
std::string page_number(int k, int pages) {
    std::string s = std::to_string(k);
    return std::string(static_cast<std::size_t>(std::max(0, digits(pages) - static_cast<int>(s.size()))), '0') + s;
}

void report_write_failure(const std::string& file) {
    MessageText& lines = MessageLines();
    lines[0] = "PCRV_Plot_Export.ERROR";
    lines[1] = str_cut("Could not write " + file, static_cast<std::size_t>(MessageLength));
    lines[2] = kit::error_message(kit::last_error());
    logerr(3, lines);
}

}  // namespace

// The chosen type is written back for the next export. On Cancel, or when the list cannot be read,
// the status is 1 and the type keeps its value, apart from being brought into the range 1 to 3.
int PCRV_Plot_Export_Dialog(ExportType& type) {
    int t = std::clamp(static_cast<int>(type), 1, 3);
    // Remembered and put back at the end, because the caller may already have turned these
    // messages off.
    const bool field_changes = kit::messages_enabled(kit::FieldChanged);
    kit::enable_messages(kit::FieldChanged, false);
    kit::dialog_load(IDD_EXPORT_TYPES);
    kit::put_list(IDF_EXPORT_TYPE_LIST, {"HPGL Plot", "WMF Plot", "PNG Image"}, t);
    inqwinterror("PCRV_Plot_Export_Dialog 1218");
    const int button = kit::dialog_show(kit::Show::Modal);
    inqwinterror("PCRV_Plot_Export_Dialog 1225");
    int status = 1;
    if (button == IDF_EXPORT_TYPE_CONTINUE) {
        const int chosen = kit::get_list_selection(IDF_EXPORT_TYPE_LIST);
        if (kit::last_error() == kit::NoError && chosen >= 1 && chosen <= 3) {
            t = chosen;
            status = 0;
        }
        inqwinterror("PCRV_Plot_Export_Dialog 1232");
    }
    type = static_cast<ExportType>(t);
    kit::dialog_unload();
    kit::enable_messages(kit::FieldChanged, field_changes);
    inqwinterror("PCRV_Plot_Export_Dialog 1252");
    return status;
}

int PCRV_Initialize_Hardcopy(ExportType type, const std::string& file, const std::string& title, float width_cm,
                             float height_cm) {
    const bool png = type == ExportType::Png;
    // PNG sizes are counted in other units per centimetre than the two vector formats, so the
    // factor must match the driver.
    const double unit = png ? kit::PngUnitsPerCm : kit::HardcopyUnitsPerCm;
    const auto driver = type == ExportType::Hpgl ? kit::HardcopyDriver::Hpgl
                        : png                    ? kit::HardcopyDriver::Png
                                                 : kit::HardcopyDriver::Wmf;
    kit::set_hardcopy(driver, static_cast<int>(std::lround(width_cm * unit)),
                      static_cast<int>(std::lround(height_cm * unit)));
    inqwinterror("PCRV_Initialize_Hardcopy 1342");
    // A failure is reported here, and the caller must then neither plot nor end the hardcopy.
    if (!kit::hardcopy_start(file, title)) {
        report_write_failure(file);
        return 1;
    }
    inqwinterror("PCRV_Initialize_Hardcopy 1355");
    return 0;
}

// The number is padded to the width of pages, so pass the count for the whole line even for a
// single page. With 12 pages, page 3 as HPGL ends in "_03.plt".
std::string pcrv_export_name(const std::string& DataFile, ExportType type, int number, int pages) {
    return DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile))) + "_" + page_number(number, pages) +
           extension(type);
}

int PCRV_Plot_Export(const Survey& sv, PlotCurvesState& state, const PlotPage& page, const std::string& DataFile,
                     int first, bool all) {
    logtext_reset();
    const std::string base = DataFile.substr(0, static_cast<std::size_t>(index_fext(DataFile)));
    const std::string name = base.substr(static_cast<std::size_t>(index_fname(base)));
    if (PCRV_Plot_Export_Dialog(state.export_type) != 0) return 1;
    const ExportType type = state.export_type;
    logtext("Exporting plots");
    logtext("Saving " + two_decimals(CurvePageHeight) + " by " + two_decimals(CurvePageWidth) + description(type) +
            name + "_*" + extension(type));
    logtext(name);

    const int per_page = std::max(state.nPlotStations, 1);
    // Pages are numbered as Export All numbers them, so that one page
    // exported alone gets the name it has among all of them.
    const int line_pages = (std::max(sv.NCSRx, 1) - 1) / per_page + 1;
    const int start = all ? 0 : first;
    const int pages = all ? line_pages : 1;
    // With 4 stations per page, station index 9 gives 9 / 4 + 1 = 3.
    const int first_number = all ? 1 : first / per_page + 1;
    const int step = slider_tick_interval(pages);
    logtext_reset();
    for (int k = 0; k < pages; ++k) {
        // Logs only every step-th page, so that a long export does not fill the log.
        if (k % step == 0) logtext("Exporting plot " + std::to_string(k + 1) + "/" + std::to_string(pages));
        const int number = first_number + k;
        const std::string file = pcrv_export_name(DataFile, type, number, line_pages);
        kit::switch_to_hardcopy();
        int status = PCRV_Initialize_Hardcopy(type, file, page_number(number, line_pages) + extension(type),
                                              CurvePageWidth, CurvePageHeight);
        if (status == 0) {
            PCRV_Plot(sv, state, page, start + k * per_page);
            // Writing can still fail when the file is finished, so this result is checked as well
            // as that of the start.
            if (!kit::hardcopy_end()) {
                report_write_failure(file);
                status = 1;
            }
        }
        // Reached on failure too, before the return below; otherwise later drawing would still go
        // to the hardcopy.
        kit::switch_to_screen();
        inqwinterror("PCRV_Plot_Export 1108");
        // Pages already written stay on disk.
        if (status != 0) return 1;
    }
    if (pages == 1)
        logtext_status("Plot written to " + pcrv_export_name(DataFile, type, first_number, line_pages));
    else
        logtext_status(std::to_string(pages) + " plots written to " + base + "_*" + extension(type));
    return 0;
}

}  // namespace kestrel
