/*
 * Matches a label line to the known columns and tests that the required ones are there;
 * avg_section_labels turns the result into a keep-or-skip answer for a data section. The match
 * stays in the caller's AvgLabelMap and is reused while line and label count are unchanged.
 */
#include <span>
#include <string>

#include "avgfile/avg_read.h"
#include "foundation/log_file.h"

namespace kestrel {

int AVG_Read_Labels(std::string_view line, int nlabels, AvgLabelMap& map) {
    const auto& all = avg_column_labels();
    if (map.matched_count != nlabels || map.matched_line != line) {
        // nlabels must not exceed the size of the full label list, since the span is laid over its
        // first nlabels entries.
        const std::span<const std::string> labels(all.data(), static_cast<std::size_t>(nlabels));
        int ignored = 0;
        str_column_labels_alias_list(line, false, true, avg_column_aliases(), labels, map.column, AvgMaxFields,
                                     map.nfld, map.field_label, map.fld, ignored, AvgFieldWidth);
        map.index_columns();
        map.matched_line = line;
        map.matched_count = nlabels;
    }

    // At most two missing labels are named, so the message fits three lines.
    auto& msg = MessageLines();
    int missing = 0;
    // A repeated label line skips the matching above but still runs this test, so its warning is
    // logged again.
    for (int col : AvgRequiredColumns) {
        if (map.pos(col) != 0) continue;
        if (missing == 2) break;
        msg[static_cast<std::size_t>(missing++)] =
            "AVG_Read_Labels.WARNING: Could not find required column " + all[static_cast<std::size_t>(col - 1)];
    }
    if (missing == 0) return 0;
    msg[static_cast<std::size_t>(missing)] = "In: " + std::string(line.substr(0, 124));
    logerr(missing + 1, msg);
    return 1;
}

bool avg_section_labels(std::string_view line, int nline, int nlabels, AvgLabelMap& map) {
    if (AVG_Read_Labels(line, nlabels, map) == 0) return true;
    logtext("Missing critical columns, skipping data section beginning at line " + std::to_string(nline));
    logtext(line);
    return false;
}

}  // namespace kestrel
