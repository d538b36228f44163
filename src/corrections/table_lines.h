// The lines of the correction tables (".stc", "*ARS.csv", ".wcc"): at most
// `width` characters of each are read, trailing blanks cut and the text moved
// left.
#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "foundation/str_helpers.h"

namespace kestrel {

enum class TableLine {
    Skipped,  // under three characters, "$" among the first two, or a comment ("\", "/", "!", '"')
    Labels,   // first character from "A" to "z" in character codes
    Data,
};

TableLine table_line_kind(std::string_view text);

// Reports a read error near line `nline`, with the text read of it.
void report_table_read_error(int nline, std::string_view text);

// Hands `visit(kind, text, nline)` every line that is not Skipped. Status 0
// at the end of the stream; 1 after a read error (reported).
template <typename Visit>
int scan_table_lines(std::istream& in, Visit&& visit, std::size_t LineWidth = 128) {
    std::string line;
    int nline = 0;
    while (std::getline(in, line)) {
        ++nline;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > LineWidth) line.resize(LineWidth);
        const std::string_view text = str_trim(line);
        const TableLine kind = table_line_kind(text);
        if (kind != TableLine::Skipped) visit(kind, text, nline);
    }
    if (!in.bad()) return 0;
    report_table_read_error(nline + 1, line.substr(0, LineWidth));
    return 1;
}

}  // namespace kestrel
