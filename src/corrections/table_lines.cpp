/*
 * Sorts trimmed table lines into skipped, label and data lines by their first characters, and
 * words the read error that scan_table_lines reports.
 */
#include "corrections/table_lines.h"

#include "foundation/log_file.h"

namespace kestrel {

TableLine table_line_kind(std::string_view text) {
    if (text.size() < 3) return TableLine::Skipped;
    if (text.substr(0, 2).find('$') != std::string_view::npos) return TableLine::Skipped;
    // The backslash lies between 'A' and 'z' in ASCII, so this test has to come before the label
    // test.
    if (std::string_view("\\/!\"").find(text[0]) != std::string_view::npos) return TableLine::Skipped;
    if (text[0] >= 'A' && text[0] <= 'z') return TableLine::Labels;
    return TableLine::Data;
}

void report_table_read_error(int nline, std::string_view text) {
    logerr({"ERROR while reading file near line " + std::to_string(nline), std::string(text)});
}

}  // namespace kestrel
