/*
 * Tests the conversion between longitude/latitude and UTM coordinates, the shift from one datum to
 * another, and the choice of zone. The helpers forward and inverse wrap UTM_LL, whose first
 * argument selects the direction, and reference values come from CSV fixtures read by
 * read_fixture. A negative zone means the southern hemisphere and zone 0 asks the forward
 * conversion to find the zone. The error tests use the KitTest fixture, queue an answer before a
 * message box can open, and then look at status, the running count nerr, the boxes and the error
 * text.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/prm_data.h"
#include "numerics/utm_math.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

// Rows of a fixture CSV, without its comment and header lines.
std::vector<std::vector<double>> read_fixture(const std::string& name) {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/" + name);
    // EXPECT does not stop here, so a missing file yields no rows. The ASSERT on the row count in
    // each caller ends the test then.
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The first line that is neither empty nor a comment is taken as the header, wherever the
        // comments stand.
        if (header) {
            header = false;
            continue;
        }
        std::vector<double> row;
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, ',');) row.push_back(std::stod(f));
        rows.push_back(row);
    }
    return rows;
}

// status starts at -1 so that a call that leaves it alone cannot pass for success.
struct Forward {
    int zone = 0;
    double easting = 0.0, northing = 0.0;
    int nerr = 0, status = -1;
};

Forward forward(int datum, int zone, double lon, double lat) {
    Forward f;
    // The zone goes in through the result because UTM_LL replaces a zero with the zone it finds.
    f.zone = zone;
    UTM_LL(0, datum, f.zone, lon, lat, f.easting, f.northing, f.nerr, f.status);
    return f;
}

struct Inverse {
    double lon = 0.0, lat = 0.0;
    int nerr = 0, status = -1;
};

Inverse inverse(int datum, int zone, double easting, double northing) {
    Inverse r;
    UTM_LL(1, datum, zone, r.lon, r.lat, easting, northing, r.nerr, r.status);
    return r;
}

// Exact transverse Mercator from PROJ on four ellipsoids, zones in both
// hemispheres, up to 6 degrees from the central meridian.
TEST(UtmProjection, AgreesWithExactTransverseMercator) {
    const auto rows = read_fixture("utm_tm_grid.csv");
    ASSERT_GT(rows.size(), 2000u);
    for (const auto& r : rows) {
        const int datum = static_cast<int>(r[0]);
        const int zone = static_cast<int>(r[1]);
        const double lon = r[2], lat = r[3];
        // Distance in degrees from the central meridian. The series loses accuracy with it, hence
        // 1 mm up to 3 degrees and 2 cm beyond.
        const double off = std::fabs(lon - (6.0 * std::abs(zone) - 183.0));
        const double tol = off <= 3.0 ? 1.0e-3 : 2.0e-2;
        SCOPED_TRACE(::testing::Message() << "datum " << datum << " zone " << zone << " lon " << lon << " lat " << lat);

        const Forward f = forward(datum, zone, lon, lat);
        ASSERT_EQ(f.status, 0);
        EXPECT_EQ(f.zone, zone);
        EXPECT_NEAR(f.easting, r[4], tol);
        EXPECT_NEAR(f.northing, r[5], tol);

        if (r[4] < -10000.0 || r[4] > 1010000.0) continue;  // the inverse refuses such eastings
        const Inverse b = inverse(datum, zone, r[4], r[5]);
        ASSERT_EQ(b.status, 0);
        // The inverse series is the weaker one far from the central meridian:
        // 1 mm on the ground within 3 degrees, 5 cm at 6.
        const double metres =
            std::hypot((b.lat - lat) * 111000.0, (b.lon - lon) * 111000.0 * std::cos(lat * std::numbers::pi / 180.0));
        // The metres come from the error in degrees at 111 km per degree, with longitude shrunk by
        // the cosine of the latitude. At 60 degrees north a longitude error of 1e-8 counts as
        // about 0.00056 m.
        EXPECT_LT(metres, off <= 3.0 ? 1.0e-3 : 5.0e-2);
    }
}

TEST(UtmProjection, KnownPointsAndRoundTrips) {
    struct Case {
        double lon, lat;
        int zone;
        double easting, northing;
    };
    const Case cases[] = {
        {10.0, 45.0, 32, 578815.30, 4983436.77},
        {18.5, -33.5, -34, 267757.54, 6290483.18},
    };
    for (const auto& c : cases) {
        // Zone 0 leaves the choice to the point: 10 E lies (10 + 180) / 6 = 31.67 zones from 180
        // W, which is zone 32, and a southern latitude makes the result negative.
        const Forward f = forward(1, 0, c.lon, c.lat);
        ASSERT_EQ(f.status, 0);
        EXPECT_EQ(f.zone, c.zone);
        EXPECT_NEAR(f.easting, c.easting, 0.005);
        EXPECT_NEAR(f.northing, c.northing, 0.005);
        const Inverse b = inverse(1, f.zone, f.easting, f.northing);
        EXPECT_NEAR(b.lon, c.lon, 1.0e-8);
        EXPECT_NEAR(b.lat, c.lat, 1.0e-8);
    }
}

TEST(UtmProjection, ZoneFromThePoint) {
    // The western edge belongs to a zone and the eastern edge to the next one, so -174 is already
    // zone 2.
    EXPECT_EQ(forward(1, 0, -180.0, 10.0).zone, 1);
    EXPECT_EQ(forward(1, 0, -174.0, 10.0).zone, 2);
    EXPECT_EQ(forward(1, 0, -174.0001, 10.0).zone, 1);
    EXPECT_EQ(forward(1, 0, 0.0, 0.0).zone, 31);
    EXPECT_EQ(forward(1, 0, 179.9999, 10.0).zone, 60);

    const Forward north = forward(1, 0, 20.0, 10.0);
    const Forward south = forward(1, 0, 20.0, -10.0);
    EXPECT_EQ(south.zone, -north.zone);
    EXPECT_NEAR(south.easting, north.easting, 1.0e-6);
    // Southern northings are counted from 10,000,000 at the equator downwards, so mirrored points
    // add up to that number.
    EXPECT_NEAR(south.northing, 10000000.0 - north.northing, 1.0e-6);
}

// 180 E is the eastern edge of zone 60; there is no zone 61.
TEST(UtmProjection, LongitudeOf180LandsInZone60) {
    const Forward f = forward(1, 0, 180.0, 10.0);
    ASSERT_EQ(f.status, 0);
    EXPECT_EQ(f.zone, 60);
    const Forward edge = forward(1, 60, 180.0, 10.0);
    EXPECT_DOUBLE_EQ(f.easting, edge.easting);
    EXPECT_DOUBLE_EQ(f.northing, edge.northing);
    // An easting above 500000 shows that the point was taken as 3 degrees east of 177 E. Measured
    // from zone 1 it would lie west of the centre.
    EXPECT_GT(f.easting, 500000.0);
    EXPECT_EQ(forward(1, 0, 180.0, -10.0).zone, -60);
}

// With a negative zone the hemisphere comes from the zone, so 20 and -20 degrees give the same
// point.
TEST(UtmProjection, NegativeZoneMirrorsTheLatitude) {
    const Forward given = forward(1, -33, 15.0, 20.0);
    const Forward south = forward(1, -33, 15.0, -20.0);
    EXPECT_EQ(given.zone, -33);
    EXPECT_DOUBLE_EQ(given.easting, south.easting);
    EXPECT_DOUBLE_EQ(given.northing, south.northing);
    // A positive zone given with a southern latitude keeps the caller's zone.
    const Forward positive = forward(1, 33, 15.0, -20.0);
    // The northing still includes the southern offset, so here the returned zone alone does not
    // tell the hemisphere.
    EXPECT_EQ(positive.zone, 33);
    EXPECT_DOUBLE_EQ(positive.northing, south.northing);
}

TEST(UtmProjection, CentralMeridianAtTheEquator) {
    const Forward n = forward(1, 12, -111.0, 0.0);
    EXPECT_NEAR(n.easting, 500000.0, 1.0e-9);
    EXPECT_NEAR(n.northing, 0.0, 1.0e-9);
    const Forward s = forward(1, -12, -111.0, 0.0);
    EXPECT_NEAR(s.northing, 10000000.0, 1.0e-9);
    for (int zone : {12, -12}) {
        // The equator has two northings, 0 in a northern zone and 10,000,000 in a southern one, so
        // the zone's sign must match the value passed.
        const Inverse b = inverse(1, zone, 500000.0, zone > 0 ? 0.0 : 10000000.0);
        ASSERT_EQ(b.status, 0);
        EXPECT_NEAR(b.lat, 0.0, 1.0e-12);
        EXPECT_NEAR(b.lon, -111.0, 1.0e-12);
    }
}

// Every zone's central meridian projects to easting 500000 and lies in the
// zone; its edges 3 degrees either side are the neighbours' edges.
TEST(UtmZones, CentralMeridianAndZoneOfLongitudeAgree) {
    struct Case {
        int zone;
        double meridian;
    };
    for (const Case c : {Case{1, -177.0}, Case{12, -111.0}, Case{-12, -111.0}, Case{30, -3.0}, Case{31, 3.0},
                         Case{60, 177.0}, Case{-60, 177.0}}) {
        SCOPED_TRACE(c.zone);
        // The meridian is 6 * |zone| - 183, so 12 and -12 both give -111.
        EXPECT_DOUBLE_EQ(central_meridian(c.zone), c.meridian);
        EXPECT_EQ(zone_of_longitude(c.meridian), std::abs(c.zone));
        EXPECT_NEAR(forward(1, c.zone, c.meridian, 0.0).easting, 500000.0, 1.0e-9);
    }
    for (int zone = 1; zone <= 60; ++zone) {
        SCOPED_TRACE(zone);
        // 2.999 stays inside the half width of 3 degrees. At exactly 3 to the east the next zone
        // begins.
        EXPECT_EQ(zone_of_longitude(central_meridian(zone) - 2.999), zone);
        EXPECT_EQ(zone_of_longitude(central_meridian(zone) + 2.999), zone);
    }
    // (180 + 180) / 6 + 1 = 61: this helper does not fold the eastern edge back.
    EXPECT_EQ(zone_of_longitude(180.0), 61);  // folded or refused by the callers
}

TEST(UtmProjection, LatitudeLimitsConvert) {
    // Both limits are inclusive; 84.0001 and -80.0001 are refused in the error test below.
    EXPECT_EQ(forward(1, 0, 5.0, 84.0).status, 0);
    EXPECT_EQ(forward(1, 0, 5.0, -80.0).status, 0);
}

class UtmErrors : public KitTest {};

TEST_F(UtmErrors, LatitudeOutOfRangeIsRefused) {
    for (double lat : {84.0001, -80.0001}) {
        ui().answer(kit::AnswerOK);
        const Forward f = forward(1, 0, 5.0, lat);
        EXPECT_EQ(f.status, 1);
        EXPECT_EQ(f.nerr, 1);
        EXPECT_EQ(f.easting, MissingValueR8);
        EXPECT_EQ(f.northing, MissingValueR8);
    }
    // forward starts nerr at 0 on each call, so both failures count as a first error and open a
    // box.
    ASSERT_EQ(ui().boxes().size(), 2u);
    EXPECT_EQ(ui().boxes()[0].title, "ERROR");
    EXPECT_NE(ui().boxes()[0].text.find("Invalid Latitude =        84.0001"), std::string::npos)
        << ui().boxes()[0].text;
    EXPECT_NE(err_text().find("Latitude should be between -80 and 84 degrees"), std::string::npos);
}

TEST_F(UtmErrors, ForwardMessages) {
    ui().answer(kit::AnswerOK);
    // Datum 0, zone 61, longitude -181 and a NaN latitude are four faults in one call. All are
    // reported and counted before it returns, and the zone stays as given.
    int zone = 61;
    double lon = -181.0, lat = std::numeric_limits<double>::quiet_NaN(), e = 0.0, n = 0.0;
    int nerr = 0, status = 0;
    UTM_LL(0, 0, zone, lon, lat, e, n, nerr, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(nerr, 4);
    EXPECT_EQ(zone, 61);
    const std::string err = err_text();
    for (const char* text :
         {"UTM_LL.ERROR:", "Input datum index iDatum=0 should be between 1 and 227",
          "Invalid Longitude =      -181.0000", "Longitude should be between -180 and 180 degrees",
          "Invalid Latitude =", "|UTM ZONE|=61 should be between 1 and 60", "or 0 for initialization from lat,lon"})
        EXPECT_NE(err.find(text), std::string::npos) << text << "\n" << err;
    EXPECT_EQ(ui().boxes().size(), 1u);  // the first error only
}

TEST_F(UtmErrors, InverseRefusesEachBadInputWithItsOwnMessage) {
    ui().answer(kit::AnswerOK);
    // Zone 0 has no meaning in the inverse direction, and the two coordinates each lie one metre
    // outside their range. The northing message shows 1.000000E+07 because its digits do not reach
    // the extra metre.
    const Inverse b = inverse(1, 0, -10001.0, 10000001.0);
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.nerr, 3);
    EXPECT_EQ(b.lon, MissingValueR8);
    EXPECT_EQ(b.lat, MissingValueR8);
    const std::string err = err_text();
    for (const char* text :
         {"UTM_LL.ERROR: during (east,north) => (lat,lon) conversion",
          "ERROR: |UTM ZONE| = 0 must be between 1 and 60.", "WARNING: Easting=  -1.000100E+04 < -1.0E4 or > 1.01E6 m",
          "UTM easting has an out-of-range value.", "WARNING: Northing=   1.000000E+07 < 0 or > 1.0E7",
          "UTM northing has an out-of-range value."})
        EXPECT_NE(err.find(text), std::string::npos) << text << "\n" << err;
}

TEST_F(UtmErrors, OneBoxThenTheErrorFileThenSilence) {
    ui().answer(kit::AnswerOK);
    // nerr lives outside the loop because its running value decides how an error is shown: a box
    // for the first, text for the first 100, and after that only the count goes on.
    int nerr = 0;
    int failed = 0;
    for (int i = 0; i < 150; ++i) {
        // Both are reset in each pass: zone so that it is derived again, status so that failed
        // adds up one result per call.
        int zone = 0, status = 0;
        double lon = 5.0, lat = 85.0, e = 0.0, n = 0.0;
        UTM_LL(0, 1, zone, lon, lat, e, n, nerr, status);
        failed += status;
    }
    EXPECT_EQ(nerr, 150);
    EXPECT_EQ(failed, 150);
    EXPECT_EQ(ui().boxes().size(), 1u);
    const std::string err = err_text();
    std::size_t count = 0;
    for (std::size_t p = err.find("Invalid Latitude ="); p != std::string::npos;
         p = err.find("Invalid Latitude =", p + 1))
        ++count;
    EXPECT_EQ(count, 100u);
}

// Three-parameter shifts against PROJ's geocentric translation.
TEST(UtmDatumShift, AgreesWithProj) {
    const auto rows = read_fixture("utm_datum_shift.csv");
    ASSERT_GT(rows.size(), 10u);
    for (const auto& r : rows) {
        // datum_lloffset overwrites its coordinates, so each row starts from fresh copies. Its
        // columns are source datum, target datum, the three inputs and the three expected results.
        double lon = r[2], lat = r[3], h = r[4];
        int nerr = 0, status = -1;
        datum_lloffset(static_cast<int>(r[0]), static_cast<int>(r[1]), lon, lat, h, nerr, status);
        SCOPED_TRACE(::testing::Message() << r[0] << " -> " << r[1] << " at " << r[2] << ", " << r[3]);
        ASSERT_EQ(status, 0);
        EXPECT_NEAR(lon, r[5], 1.0e-8);
        EXPECT_NEAR(lat, r[6], 1.0e-8);
        EXPECT_NEAR(h, r[7], 1.0e-3);
    }
}

TEST(UtmDatumShift, NorthAmerican1927ToWgs84) {
    double lon = -100.0, lat = 40.0, h = 0.0;
    int nerr = 0, status = -1;
    datum_lloffset(129, 1, lon, lat, h, nerr, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(lon, -100.000418, 5.0e-7);
    EXPECT_NEAR(lat, 40.000009, 5.0e-7);
    // The translation alone changes the height by about -6.5 m at this point; the rest comes from
    // the change of ellipsoid.
    EXPECT_NEAR(h, -35.2, 0.05);
}

TEST(UtmDatumShift, SameDatumChangesNothing) {
    // Equal datums return before any check, so even the invalid indexes 0 and 999 and a latitude
    // of 95 succeed unchanged. Moving validation ahead of that shortcut would break this.
    for (int datum : {1, 0, 999}) {
        double lon = 200.0, lat = 95.0, h = 7.0;
        int nerr = 0, status = -1;
        datum_lloffset(datum, datum, lon, lat, h, nerr, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(nerr, 0);
        EXPECT_EQ(lon, 200.0);
        EXPECT_EQ(lat, 95.0);
        EXPECT_EQ(h, 7.0);
    }
}

TEST(UtmDatumShift, ZeroTranslationOnGrs80IsNearlyIdentity) {
    double lon = -95.0, lat = 38.0, h = 100.0;
    int nerr = 0, status = -1;
    // Row 123 has no translation, so only the small difference between ellipsoids 21 and 24
    // remains. It cannot turn the longitude, which explains the tighter tolerance there.
    datum_lloffset(123, 1, lon, lat, h, nerr, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(lon, -95.0, 1.0e-12);
    EXPECT_NEAR(lat, 38.0, 1.0e-8);
    EXPECT_NEAR(h, 100.0, 1.0e-3);
}

TEST_F(UtmErrors, DatumShiftRefusesAndKeepsTheCoordinates) {
    ui().answer(kit::AnswerOK);
    // A latitude of 89.5 is refused although it lies below 90: the shift has narrower limits than
    // the globe.
    double lon = 10.0, lat = 89.5, h = 3.0;
    int nerr = 0, status = 0;
    datum_lloffset(54, 1, lon, lat, h, nerr, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(lon, 10.0);
    EXPECT_EQ(lat, 89.5);
    EXPECT_EQ(h, 3.0);
    EXPECT_NE(err_text().find("Invalid Latitude =        89.5000"), std::string::npos) << err_text();

    datum_lloffset(0, 300, lon, lat, h, nerr, status);
    // The second call adds three errors, two bad indexes and the same latitude, to the one already
    // counted. As nerr is no longer 0, one queued answer is enough for both calls.
    EXPECT_EQ(nerr, 4);
    const std::string err = err_text();
    EXPECT_NE(err.find("Datum_Offset.ERROR:"), std::string::npos);
    EXPECT_NE(err.find("Input datum index iDatumSrc = 0 should be between 1 and 227"), std::string::npos) << err;
    EXPECT_NE(err.find("Output datum index iDatumSrc = 300 should be between 1 and 227"), std::string::npos) << err;
}

TEST(UtmZone, FromLatitudeAndLongitude) {
    struct Case {
        double lon, lat;
        int zone;
    };
    const Case cases[] = {{-180.0, 0.0, 1},   {-174.0, 5.0, 2}, {-111.0, 40.0, 12},  {10.0, 45.0, 32},
                          {18.5, -33.5, -34}, {0.0, 0.0, 31},   {179.99, -1.0, -60}, {180.0, 10.0, 60},
                          {180.0, -10.0, -60}};  // 180 E closes zone 60, as UTM_LL takes it
    for (const auto& c : cases) {
        // The start value 99 shows that zone is written on success.
        int zone = 99, status = -1;
        UTM_Zone_from_LL(c.lon, c.lat, zone, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(zone, c.zone) << c.lon << " " << c.lat;
    }
}

TEST_F(UtmErrors, ZoneFromLatitudeAndLongitudeRefusals) {
    struct Case {
        double lon, lat;
        const char* text;
    };
    const Case cases[] = {
        {181.0, 0.0, "Invalid longitude=     181.000 < -180 or > 180"},
        {0.0, -90.5, "Invalid latitude =     -90.500 < -90 or > 90"},
    };
    for (const auto& c : cases) {
        // UTM_Zone_from_LL takes no error counter, so each refusal opens its own box and needs its
        // own answer.
        ui().answer(kit::AnswerOK);
        int zone = 99, status = 0;
        UTM_Zone_from_LL(c.lon, c.lat, zone, status);
        EXPECT_EQ(status, 1);
        // Zone 0 is no real zone, so it marks the failure for callers that only look at the zone.
        EXPECT_EQ(zone, 0);
        EXPECT_NE(err_text().find(c.text), std::string::npos) << c.text << "\n" << err_text();
    }
    EXPECT_EQ(ui().boxes().size(), 2u);
}

}  // namespace
}  // namespace kestrel
