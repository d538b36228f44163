/*
 * Checks the conversion of station positions from UTM metres to latitude and longitude against
 * reference points. The points are read from a CSV file and turned into a survey, which goes
 * through edi_hmtd_utm2ll directly or through the menu command. Results are compared on the
 * receiver records and, in the main test, on the curves that belong to them. Key presses and
 * dialog answers are queued in ui() before the call that uses them.
 */
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/edi_latlon.h"
#include "foundation/resource.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::make_curve;
using testing::make_loaded_survey;

// A negative zone lies in the south: -33 is logged as Zone 33 South. Eastings and northings are in
// metres, lon and lat in degrees.
struct PlacedStation {
    int zone;
    double easting, northing, lon, lat;
};

// The points of edi_latlon.csv, converted by PROJ.
std::vector<PlacedStation> proj_points() {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/edi_latlon.csv");
    std::vector<PlacedStation> points;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line[0] == 'z') continue;
        // With blanks for commas, the stream extraction below can read the five fields in turn.
        for (char& c : line)
            if (c == ',') c = ' ';
        std::istringstream s(line);
        // Zeroed first, so a row that is cut short leaves zeros rather than indeterminate values.
        PlacedStation p{};
        s >> p.zone >> p.easting >> p.northing >> p.lon >> p.lat;
        points.push_back(p);
    }
    return points;
}

Survey stations_at(const std::vector<PlacedStation>& points) {
    std::vector<MTDRecord> curves;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (int z : {Zxy, Zyx}) curves.push_back(make_curve(z, 100.0 + static_cast<double>(i), {1.0f, 10.0f}));
    Survey sv = make_loaded_survey(curves);
    // Relies on one receiver record per station, in the order of the points; stations are numbered
    // 100, 101 and so on to keep them distinct.
    for (std::size_t i = 0; i < points.size(); ++i)
        sv.hCSRx[i].Rx_Center = {points[i].easting, points[i].northing, 0.0};
    return sv;
}

class EdiLatLon : public testing::KitTest {};

TEST_F(EdiLatLon, StationsAndTheirCurvesAgreeWithProj) {
    const std::vector<PlacedStation> all = proj_points();
    // A file that can't be opened gives an empty list, not an error, so the loops below would pass
    // without checking a point.
    ASSERT_EQ(all.size(), 7u);
    // One call converts a whole survey in a single zone, so each zone gets its own survey.
    for (int zone : {12, -33}) {
        std::vector<PlacedStation> points;
        for (const auto& p : all)
            if (p.zone == zone) points.push_back(p);
        Survey sv = stations_at(points);
        ui().key('.');  // the run log's reset drains up to a key
        ASSERT_EQ(edi_hmtd_utm2ll(sv, 1, zone), 0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const CSRxRecord& rx = sv.hCSRx[i];
            SCOPED_TRACE(std::to_string(zone) + " " + std::to_string(i));
            // About a millimetre inside the zone; at its edge, 510 km from the
            // central meridian, the series stays within a few centimetres.
            const double tolerance = std::fabs(points[i].easting - 500000.0) < 400000.0 ? 1e-8 : 5e-7;
            EXPECT_NEAR(rx.Gps_Lat, points[i].lat, tolerance);
            EXPECT_NEAR(rx.Gps_Lon, points[i].lon, tolerance);
            EXPECT_EQ(rx.KeyLevel[CSRxRecord::LGpsLatLon], 1);
            // iMTD is indexed by component number less one and holds indices into hMTD. The curves
            // must carry exactly the station's values, hence no tolerance.
            for (int c : {rx.iMTD[Zxy - 1], rx.iMTD[Zyx - 1]}) {
                EXPECT_EQ(sv.hMTD[c].Gps_Lat, rx.Gps_Lat);
                EXPECT_EQ(sv.hMTD[c].Gps_Lon, rx.Gps_Lon);
                EXPECT_EQ(sv.hMTD[c].KeyLevel[MTDRecord::LGpsLatLon], 1);
            }
        }
    }
    EXPECT_TRUE(log_has("Calculating station lat,lon from eastings,northings in WGS84 UTM Zone 33 South meters."));
    EXPECT_TRUE(log_has("UTM to lat,lon done for 3 stations."));
}

// An easting beyond the zone's band is converted from its edge; the stored
// easting stays.
TEST_F(EdiLatLon, EastingsAreHeldToTheZonesBand) {
    const std::vector<PlacedStation> all = proj_points();
    PlacedStation far = all[3];
    // Pins the row picked by index: 1010000 is 510 km east of the central meridian at 500000.
    ASSERT_EQ(far.easting, 1010000.0);
    Survey edge = stations_at({far});
    far.easting = 2000000.0;
    Survey sv = stations_at({far});
    // One key for each of the two conversions.
    ui().key('.');
    ui().key('.');
    ASSERT_EQ(edi_hmtd_utm2ll(edge, 1, 12), 0);
    ASSERT_EQ(edi_hmtd_utm2ll(sv, 1, 12), 0);
    EXPECT_EQ(sv.hCSRx[0].Gps_Lon, edge.hCSRx[0].Gps_Lon);
    EXPECT_EQ(sv.hCSRx[0].Gps_Lat, edge.hCSRx[0].Gps_Lat);
    EXPECT_EQ(sv.hCSRx[0].Rx_Center[0], 2000000.0);
}

TEST_F(EdiLatLon, NoStationsIsStatusOne) {
    Survey sv;
    EXPECT_EQ(edi_hmtd_utm2ll(sv, 1, 12), 1);
}

// The menu command: the zone confirmed in dialog 136, the header's datum
// named after the row used.
TEST_F(EdiLatLon, TheCommandConfirmsTheZoneFirst) {
    Survey sv = stations_at({proj_points()[0]});
    sv.CSLine.Survey_UTMZone = 12;
    DatumList datums;
    ui().push(IDF_VERIFY_UTM_CONTINUE);
    ui().key('.');
    EXPECT_EQ(latlon_from_utm(sv, datums), 0);
    EXPECT_NEAR(sv.hCSRx[0].Gps_Lat, proj_points()[0].lat, 1e-8);
    EXPECT_EQ(sv.CSLine.Survey_Datum, "WGS84");

    // Cancelling gives status 2, distinct from the 1 for a survey without stations.
    ui().push(IDF_VERIFY_UTM_CANCEL);
    EXPECT_EQ(latlon_from_utm(sv, datums), 2);
}

}  // namespace
}  // namespace kestrel
