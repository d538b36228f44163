/*
 * Asks for the survey line in a modal dialog, but only when the file holds several, and then
 * selects the dialog that was current before.
 */
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "survey/cs_line.h"

namespace kestrel {

int MTD_Select_Line_Dialog(Survey& sv) {
    // Set before the early returns, so a single line, an unusable selection or Cancel leaves the
    // first line chosen.
    sv.iLine = 0;
    const int n = sv.LineList.nLines;
    if (n < 1) return 1;
    if (n == 1) return 0;

    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_SELECT_LINE);
    std::vector<std::string> names(sv.LineList.sLineName.begin(), sv.LineList.sLineName.begin() + n);
    kit::put_list(IDF_SELECT_LINE_LIST, names, 1);
    inqwinterror("MTD_Select_Line_Dialog 1205");

    const int button = kit::dialog_show(kit::Show::Modal, kit::Centred, kit::Centred);
    inqwinterror("MTD_Select_Line_Dialog 1212");
    int status = 0;
    if (button == IDF_SELECT_LINE_CONTINUE) {
        const int row = kit::get_list_selection(IDF_SELECT_LINE_LIST);
        const int error = kit::last_error();
        if (error == kit::NoError) {
            if (row >= 1 && row <= n) sv.iLine = row - 1;
        } else {
            // Left for the check after unloading to report.
            kit::set_error(error);
        }
    } else {
        // Cancel, or the dialog closed through its close box.
        status = 2;
    }

    kit::dialog_unload();
    inqwinterror("MTD_Select_Line_Dialog 1227");
    if (previous != 0) kit::dialog_select(previous);
    return status;
}

}  // namespace kestrel
