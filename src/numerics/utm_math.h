// UTM projection, datum shifts and the datum list with its dialogs.
//
// Angles are degrees at every interface (east longitude and north latitude
// positive), lengths metres. Datum numbers are DatumTable rows (1..227); a
// negative UTM zone -z is zone z in the southern hemisphere. List positions
// are 1-based, as the kit's list selections.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "numerics/utm_data.h"

namespace kestrel {

// ---------------------------------------------------------------- datum list and matching

// Fills the list with WGS84 and, in table order, every datum whose area of use
// overlaps the box (bounds inclusive). A box bound that is not finite or out of
// range is reported and leaves WGS84 alone in the list.
void UTM_Set_DatumList(double west, double east, double south, double north, DatumList& list);

// Position of DatumTable row `row` in the list; 1 when the row is absent or out
// of range. An empty (or broken) list is first reset to WGS84 alone.
int iutmdatumtodatumlist(DatumList& list, int row);

// Position in the list of the datum closest to a user's datum text: a few
// aliases ("NAD83", "WGS 84"...), then the least edit distance. True when the
// match is exact.
bool utm_match_datum(const DatumList& list, std::string_view datum_text, int& position);

// ---------------------------------------------------------------- zones

// Central meridian of zone |zone| (either hemisphere), degrees: zone z spans
// central_meridian(z) +- 3.
double central_meridian(int zone);
// Zone (1..60) of a longitude: zone z holds [6z - 186, 6z - 180). A longitude
// of exactly 180 gives 61, which callers fold or refuse.
int zone_of_longitude(double longitude);

// ---------------------------------------------------------------- projection and datum shift

// Errors of one run of conversions: the first opens the "ERROR" box, the next
// 99 go to the error file, later ones are not reported.
inline constexpr int MaxReportedConversionErrors = 100;

// direction 0: longitude/latitude to easting/northing on the datum's ellipsoid
// (zone 0: the zone of the point, written back); any other direction: the
// inverse. Outputs start as MissingValueR8; status 0, or 1 when an input is out
// of range (reported by the caller's error count).
void UTM_LL(int direction, int datum, int& zone, double& longitude, double& latitude, double& easting, double& northing,
            int& nerrors, int& status);

// Moves a point from one datum to another by a three-parameter geocentric
// translation. Status 0, or 1 with the coordinates unchanged.
void datum_lloffset(int datum_from, int datum_to, double& longitude, double& latitude, double& height, int& nerrors,
                    int& status);

// UTM zone of a point, negative south of the equator; status 1 and zone 0 for
// a point out of range (reported).
void UTM_Zone_from_LL(double longitude, double latitude, int& zone, int& status);

}  // namespace kestrel
