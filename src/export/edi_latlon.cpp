#include "export/edi_latlon.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/utm_math.h"
#include "survey/utm_dialogs.h"

namespace kestrel {

namespace {

// The WGS84 latitude and longitude of a station's easting and northing;
// status 0 when both conversions succeed.
int station_latlon(const CSRxRecord& rx, int datum, int zone, double& lat, double& lon, int& nerrors) {
    double easting = std::clamp(rx.Rx_Center[0], -10000.0, 1010000.0);
    double northing = std::clamp(rx.Rx_Center[1], 0.0, 10000000.0);
    double height = 0.0;
    int z = zone, status = 0;
    UTM_LL(1, datum, z, lon, lat, easting, northing, nerrors, status);
    if (status == 0) datum_lloffset(datum, 1, lon, lat, height, nerrors, status);
    return status;
}

}  // namespace

int edi_hmtd_utm2ll(Survey& sv, int datum, int zone) {
    if (sv.NCSRx < 1 || sv.NMTD < 1) return 1;
    logtext_reset();
    logtext(" ");
    logtext("Calculating station lat,lon from eastings,northings in " + std::string(str_trim(datum_row(datum).name)) +
            " UTM Zone " + std::to_string(std::abs(zone)) + (zone > 0 ? " North meters." : " South meters."));
    int nerrors = 0;
    int status = 0;
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        double lon = 0.0, lat = 0.0;
        status = station_latlon(rx, datum, zone, lat, lon, nerrors);
        if (status != 0) continue;
        rx.Gps_Lat = lat;
        rx.Gps_Lon = lon;
        rx.KeyLevel[CSRxRecord::LGpsLatLon] = 1;
        for (int c : rx.iMTD) {
            if (c < 0 || c >= sv.NMTD) continue;
            MTDRecord& curve = sv.hMTD[static_cast<std::size_t>(c)];
            curve.Gps_Lat = lat;
            curve.Gps_Lon = lon;
            curve.KeyLevel[MTDRecord::LGpsLatLon] = 1;
        }
    }
    logtext("UTM to lat,lon done for " + std::to_string(sv.NCSRx) + " stations.");
    return status;
}

int edi_latlon_for_file(Survey& sv, int datum, int zone, bool utm) {
    const bool zone_known = zone != 0 && std::abs(zone) <= 60;
    int derived = 0, nerrors = 0;
    std::string unplaced;
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        if (rx.KeyLevel[CSRxRecord::LGpsLatLon] > 0) continue;
        const bool located =
            std::all_of(rx.Rx_Center.begin(), rx.Rx_Center.begin() + 2, [](double v) { return is_present(v); });
        double lat = 0.0, lon = 0.0;
        if (utm && zone_known && located && station_latlon(rx, datum, zone, lat, lon, nerrors) == 0) {
            rx.Gps_Lat = lat;
            rx.Gps_Lon = lon;
            ++derived;
        } else {
            unplaced += ' ';
            unplaced += str_trim(str_write_r8(rx.Rx_Stn, "(F14.2)"));
        }
    }
    if (derived > 0)
        logtext("EDI: lat,lon of " + std::to_string(derived) + " stations derived from their UTM Zone " +
                std::to_string(std::abs(zone)) + (zone > 0 ? " North" : " South") + " eastings,northings in " +
                std::string(str_trim(datum_row(datum).name)) + ".");
    if (!unplaced.empty()) logtext("EDI: no lat,lon for stations" + unplaced);
    return derived;
}

int latlon_from_utm(Survey& sv, DatumList& datums) {
    CSLineRecord& h = sv.CSLine;
    if (datums.nDatumList < 1) UTM_Set_DatumList(-180.0, 180.0, -90.0, 90.0, datums);
    int datum = 1;
    if (h.KeyLevel[CSLineRecord::LSurveyDatum] > 0) {
        int position = 1, status = 0;
        utm_set_iutmdatum(datums, h.Survey_Datum, position, status);
        datum = datums.row(position);
    }
    int status = 0;
    UTM_Verify_Zone(datums, datum, h.Survey_UTMZone, status);
    if (status != 0) return status;
    status = edi_hmtd_utm2ll(sv, datum, h.Survey_UTMZone);
    if (status == 0) h.Survey_Datum = std::string(datum_row(datum).name);
    return status;
}

}  // namespace kestrel
