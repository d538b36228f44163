// The contour-plot impedance files "<base>.zcr" (observed apparent
// resistivity) and "<base>.zsr" (static-corrected): a header of "$ VELOX: "
// directives and key lines, then for every run of curves of one Z type and
// transmitter a resistivity block and a phase block of fixed-width lines.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

#include "survey/mtd_data.h"

namespace kestrel {

using ZTitleBlock = std::array<std::string, 4>;

// Title block A of ".zcr" and B of ".zsr".
ZTitleBlock z_title_block_a(std::string_view DataFile);
ZTitleBlock z_title_block_b(std::string_view OutputTitle, std::string_view date);

// The station numbering the header needs, checked before anything is
// written: 0, or 1 with the failure reported.
int z_check_lineheader(const CSLineRecord& CSLine);
// The file's text; kind 0 observed, 1 static-corrected resistivity. Returns
// the number of values too wide for their field's width, each written after
// one blank with the rest of its line moved on (0 when none was).
int z_write_csamt_stream(std::ostream& out, const Survey& sv, const ZTitleBlock& title, int kind);
// The file, all or nothing. Status 0 written; 1 a header error or a file
// that could not be written (reported; the old file is left as it was).
int z_write_csamt(const std::string& path, const Survey& sv, const ZTitleBlock& title, int kind);

}  // namespace kestrel
