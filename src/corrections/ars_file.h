// Resistivity static shifts estimated by a two-dimensional inversion ("*ARS.csv"):
// one row per station with a shift factor for the TM mode and one for the TE
// mode. Every in-line curve of a listed station gets SRes = ARes / shift.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

// The rows of a shift table in ascending station order; rows of equal
// stations keep their order in the file.
struct ArsTable {
    std::vector<double> station;
    std::vector<float> shift_tm;
    std::vector<float> shift_te;
    int size() const { return static_cast<int>(station.size()); }
};

// Reads a shift table. When `path` does not name a file the user may choose
// one, whose name replaces it. Status 0; 1 when no file is chosen, on a read
// error, or when the file holds no usable row (each reported).
int ARS_Read(ArsTable& table, std::string& path);
// The same on an open stream; `path` names the file in messages.
int ars_read(ArsTable& table, std::istream& in, std::string_view path);

// Scales the Zxy, Zyx, Zvec and Zdet curves of the listed stations (and the
// Zxx and Zyy curves beside their Zxy and Zyx curves) by their shifts.
void ars_apply(Survey& sv, const ArsTable& table);

// The command: asks for the table, reads it, applies it and recomputes the
// curves' statistics and splines. Status 0; 1 on Cancel or a failed read,
// with every curve unchanged.
int ars_correction(Survey& sv);

}  // namespace kestrel
