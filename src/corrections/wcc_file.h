// The capacitive-coupling parameter file ".wcc": per receiver station and E
// component the contact resistance, setup-wire length and wire capacitance,
// under a label line that names the five columns, comma or blank separated.
#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

struct WCCRow {
    double station = MissingValueR8;
    int component = 0;  // channel code, 1 Ex, 2 Ey
    float CntRes = 5000.0f;
    float SetupLength = 100.0f;
    float WireCap = 20.0f;
};

// Rows in (component, station) order without repeats, and for each
// component code 1..8 (higher codes count as 8) its first and last row
// (0-based, -1 none).
struct WCCTable {
    std::vector<WCCRow> rows;
    std::array<int, 8> first{}, last{};
};

// Reads the file; when `path` names none the user may choose one, whose
// name replaces it. Status 0 with at least one row; 1 on Cancel, with no
// usable row, or after a third bad line (each reported). A failed read
// leaves the table empty.
int WCC_Read(WCCTable& table, std::string& path);
// The same on an open stream; `path` names the file in messages.
int wcc_read(WCCTable& table, std::istream& in, std::string_view path);

// The row for a station and component: the nearest of that component
// within `tolerance` (of two at one distance the lower station); -1 none.
int wcc_get_iwcc(const WCCTable& table, double station, int component, double tolerance);

// The label line and one line per Zxy and Zyx curve with the parameters the
// review uses; false when there was no such curve.
bool wcc_write(const Survey& sv, std::ostream& out);
// Asks where to write, starting from `path`, backs up an existing file and
// saves atomically; a survey without Zxy and Zyx curves leaves no file.
// Status 0; 1 without curves, on Cancel or a failed write (reported).
int WCC_Write(const Survey& sv, const std::string& path);

}  // namespace kestrel
