// Station latitudes and longitudes (WGS84) from the stations' UTM eastings
// and northings.
#pragma once

#include "numerics/utm_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Every receiver station and its curves get the latitude and longitude of
// the station's easting and northing on datum row `datum` and UTM zone
// `zone` (negative south), shifted to WGS84, with key level 1. Status 1 when
// there are no stations or curves, else that of the last station's
// conversion (a station that fails keeps what it had).
int edi_hmtd_utm2ll(Survey& sv, int datum, int zone);

// For the EDI file only: every receiver station that has no latitude and
// longitude (key level 0) gets those of its UTM position as
// edi_hmtd_utm2ll gives them, when `utm` (the positions are UTM eastings and
// northings) and the zone is 1..60 or -60..-1. The log says how many were
// derived and names the stations left without one. Returns the number derived.
int edi_latlon_for_file(Survey& sv, int datum, int zone, bool utm);

// The menu command: the datum of the line header confirmed with its zone,
// then edi_hmtd_utm2ll; the header's datum name follows. Status 3 when the
// zone check asks the program to end, else that of the step that failed.
int latlon_from_utm(Survey& sv, DatumList& datums);

}  // namespace kestrel
