/*
 * Checks the constant tables behind the UTM code: datums, ellipsoids, and the zone and hemisphere
 * labels. The datum table is tested from three sides: a few rows typed in here, the whole of
 * datums.csv field by field, and range rules that each row must meet. Rows are numbered from 1 in
 * datum_row and ellipsoid_row, while the label arrays are indexed from 0. A change to the CSV or
 * to the table alone makes the comparison with the file fail.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numerics/utm_data.h"

namespace kestrel {
namespace {

// Rows are filled by position, so the field order must match the lists below: bounds run south,
// north, west, east. Names do not identify a row; 93 and 94 share one and differ only in their
// shifts.
struct GivenRow {
    int row;
    const char* name;
    int ellipsoid, dX, dY, dZ, south, north, west, east;
};

// The rows whose every value the program's documentation states.
const GivenRow GivenRows[] = {
    {1, "WGS84", 24, 0, 0, 0, -90, 90, -180, 180},
    {2, "ADINDAN, Mean", 7, -166, -15, 204, -5, 31, 15, 55},
    {42, "CAMP AREA ASTRO, Camp McMurdo", 19, -104, -129, 239, -85, -70, 135, 180},
    {54, "EUROPEAN 1950, Mean (3 Param)", 19, -87, -98, -121, 30, 80, 5, 33},
    {93, "INDIAN 1975, Thailand", 9, 209, 818, 290, 0, 27, 91, 111},
    {94, "INDIAN 1975, Thailand", 9, 210, 814, 289, 0, 27, 91, 111},
    {121, "NORTH AMERICAN 1983, Alaska", 21, 0, 0, 0, 48, 78, -175, -135},
    {123, "NORTH AMERICAN 1983, CONUS", 21, 0, 0, 0, 15, 60, -135, -60},
    {125, "NORTH AMERICAN 1983, Aleutian", 21, -2, 0, 4, 51, 74, -180, 180},
    {126, "NORTH AMERICAN 1983, Hawaii", 21, 1, 1, -1, 17, 24, -164, -153},
    {129, "NORTH AMERICAN 1927, CONUS", 6, -8, 160, 176, 15, 60, -135, -60},
    {149, "ORDNANCE GB 1936, Mean (3 Para)", 1, 375, -111, 431, 44, 66, -14, 7},
    {179, "PULKOVO 1942, Russia", 20, 28, -130, -95, 36, 89, -180, 180},
    {216, "TOKYO, South Korea", 5, -146, 507, 687, 27, 45, 120, 139},
    {217, "TOKYO, South Korea", 5, -147, 506, 687, 27, 45, 120, 139},
    {219, "TOKYO, Mean", 5, -148, 507, 685, 23, 53, 120, 155},
    {226, "KOREAN GEO DATUM 1995, S Korea", 24, 0, 0, 0, 27, 45, 120, 139},
    {227, "SIRGAS, South America", 21, 0, 0, 0, -65, -50, -90, -25},
};

TEST(UtmDatumTable, GivenRowsComeOutExactly) {
    for (const auto& g : GivenRows) {
        SCOPED_TRACE(g.row);
        const DatumRecord& d = datum_row(g.row);
        EXPECT_EQ(d.name, g.name);
        EXPECT_EQ(d.ellipsoid, g.ellipsoid);
        EXPECT_EQ(d.dX, g.dX);
        EXPECT_EQ(d.dY, g.dY);
        EXPECT_EQ(d.dZ, g.dZ);
        EXPECT_EQ(d.south, g.south);
        EXPECT_EQ(d.north, g.north);
        EXPECT_EQ(d.west, g.west);
        EXPECT_EQ(d.east, g.east);
    }
}

// Splits one CSV line whose only quoted fields are names holding commas.
std::vector<std::string> csv_fields(const std::string& line) {
    // Starting with one empty field means that an empty line yields one field, not none. Quotes
    // switch the comma rule off and on and are dropped, so 2,"ADINDAN, Mean",7 gives three fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The generated table must be current with data/datums.csv.
TEST(UtmDatumTable, MatchesTheDataFile) {
    std::ifstream in(std::string(KESTREL_SHARED_DATA_DIR) + "/datums.csv");
    ASSERT_TRUE(in) << "data/datums.csv not found";
    std::string line;
    // Discards the header line, so that row 1 is the first data line.
    std::getline(in, line);
    int row = 0;
    while (std::getline(in, line)) {
        ++row;
        // Stops before datum_row is asked for a row past the end of the table when the file is
        // longer.
        ASSERT_LE(row, NDatums);
        const auto f = csv_fields(line);
        // Row number, name and eight integers. This has to be an ASSERT because f[k + 2] below
        // reads up to f[9].
        ASSERT_EQ(f.size(), 10u) << line;
        const DatumRecord& d = datum_row(row);
        EXPECT_EQ(std::stoi(f[0]), row);
        EXPECT_EQ(d.name, f[1]) << row;
        // The order must follow the CSV columns, since values[k] is compared with field k + 2.
        const int values[] = {d.ellipsoid, d.dX, d.dY, d.dZ, d.south, d.north, d.west, d.east};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(values[k], std::stoi(f[static_cast<std::size_t>(k + 2)])) << row << " " << k;
    }
    // Catches a file shorter than the table, which the loop alone would accept.
    EXPECT_EQ(row, NDatums);
}

TEST(UtmDatumTable, EveryRowIsSound) {
    for (int row = 1; row <= NDatums; ++row) {
        const DatumRecord& d = datum_row(row);
        SCOPED_TRACE(row);
        EXPECT_GE(d.ellipsoid, 1);
        // The number is a 1-based row of the ellipsoid table, so this range keeps the lookup
        // valid.
        EXPECT_LE(d.ellipsoid, NEllipsoids);
        EXPECT_LE(d.name.size(), 32u);
        EXPECT_LE(d.south, d.north);
        // No box may wrap across 180 degrees. A datum that reaches over it, such as row 125, spans
        // -180 to 180 instead.
        EXPECT_LE(d.west, d.east);
        EXPECT_GE(d.south, -90);
        EXPECT_LE(d.north, 90);
        EXPECT_GE(d.west, -180);
        EXPECT_LE(d.east, 180);
    }
}

TEST(UtmEllipsoidTable, SemiMinorAxisAgreesWithFlattening) {
    for (int row = 1; row <= NEllipsoids; ++row) {
        const EllipsoidRecord& e = ellipsoid_row(row);
        // b follows from a and the inverse flattening. For WGS 84, 6378137 * (1 - 1 /
        // 298.257223563) is about 6356752.314. The tolerance of 1e-3 is a millimetre.
        EXPECT_NEAR(e.b, e.a * (1.0 - 1.0 / e.inv_f), 1.0e-3) << e.name;
    }
    EXPECT_EQ(ellipsoid_row(24).name, "WGS 84");
    EXPECT_EQ(datum_ellipsoid(1).a, 6378137.0);
}

TEST(UtmZoneLabels, FollowTheZoneBounds) {
    EXPECT_EQ(UTMZoneLabels[0], " 1  180:174W");
    EXPECT_EQ(UTMZoneLabels[29], "30    6:  0W");
    EXPECT_EQ(UTMZoneLabels[30], "31    0:  6E");
    EXPECT_EQ(UTMZoneLabels[59], "60  174:180E");
    for (int z = 1; z <= NUTMZones; ++z) {
        char expected[16];
        // West labels count down and east labels count up: zone 1 gives 186 - 6 = 180 and 174,
        // zone 31 gives 186 - 186 = 0 and 6. The text takes 12 characters, so 16 bytes hold it
        // with its terminator.
        if (z <= 30)
            std::snprintf(expected, sizeof expected, "%2d  %3d:%3dW", z, 186 - 6 * z, 180 - 6 * z);
        else
            std::snprintf(expected, sizeof expected, "%2d  %3d:%3dE", z, 6 * z - 186, 6 * z - 180);
        EXPECT_EQ(UTMZoneLabels[static_cast<std::size_t>(z - 1)], expected);
    }
    EXPECT_EQ(HemisphereLabels[0], "North");
    EXPECT_EQ(HemisphereLabels[1], "South");
}

}  // namespace
}  // namespace kestrel
