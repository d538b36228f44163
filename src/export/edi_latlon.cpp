#include "export/edi_latlon.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "numerics/utm_math.h"
#include "survey/utm_dialogs.h"

namespace kestrel {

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
        double easting = std::clamp(rx.Rx_Center[0], -10000.0, 1010000.0);
        double northing = std::clamp(rx.Rx_Center[1], 0.0, 10000000.0);
        double lon = 0.0, lat = 0.0, height = 0.0;
        int z = zone;
        UTM_LL(1, datum, z, lon, lat, easting, northing, nerrors, status);
        if (status != 0) continue;
        datum_lloffset(datum, 1, lon, lat, height, nerrors, status);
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
