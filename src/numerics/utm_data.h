// Geodetic reference data: the reference ellipsoids, the datums with their
// translation to WGS 84 and area of use, and the list of datums offered in
// dialogs.
//
// Ellipsoid and datum rows are the program's 1-based numbers (datum 1 is
// WGS84); use ellipsoid_row() and datum_row() to reach a table entry by
// its number.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

inline constexpr int NEllipsoids = 25;
inline constexpr int NDatums = 227;

struct EllipsoidRecord {
    std::string_view name;
    double a = 0.0;      // semi-major axis, m
    double b = 0.0;      // semi-minor axis, m
    double inv_f = 0.0;  // inverse flattening 1/f
};

struct DatumRecord {
    std::string_view name;
    int ellipsoid = 0;  // row of EllipsoidTable
    int dX = 0;         // translation of the datum's Earth-centred coordinates to WGS 84, m
    int dY = 0;
    int dZ = 0;
    int south = 0;  // area of use, whole degrees
    int north = 0;
    int west = 0;
    int east = 0;
};

extern const std::array<EllipsoidRecord, NEllipsoids> EllipsoidTable;
// Built from data/datums.csv by data/gen_datum_table.py.
extern const std::array<DatumRecord, NDatums> DatumTable;

// Row `row` (1-based) of each table; the caller checks the range.
inline const EllipsoidRecord& ellipsoid_row(int row) { return EllipsoidTable[static_cast<std::size_t>(row - 1)]; }
inline const DatumRecord& datum_row(int row) { return DatumTable[static_cast<std::size_t>(row - 1)]; }
// The ellipsoid a datum lies on.
inline const EllipsoidRecord& datum_ellipsoid(int row) { return ellipsoid_row(datum_row(row).ellipsoid); }

// The datums offered in the dialogs. Entry p (1-based, as the kit's list
// selections) is sDatumList[p - 1], its upper-case twin sDatumListUp[p - 1]
// and its DatumTable row iDatumList[p - 1]. Empty until UTM_Set_DatumList or
// iutmdatumtodatumlist first fills it; then entry 1 is always WGS84.
struct DatumList {
    int nDatumList = 0;
    std::vector<std::string> sDatumList;
    std::vector<std::string> sDatumListUp;
    std::vector<int> iDatumList;

    // The DatumTable row of entry p (1-based).
    int row(int p) const { return iDatumList[static_cast<std::size_t>(p - 1)]; }
};

// The text of one UTM zone in dialog 136: " 1  180:174W" .. "60  174:180E".
inline constexpr int NUTMZones = 60;
extern const std::array<std::string_view, NUTMZones> UTMZoneLabels;
extern const std::array<std::string_view, 2> HemisphereLabels;  // "North", "South"

}  // namespace kestrel
