// Transverse Mercator series for UTM (Snyder, "Map Projections: A Working
// Manual", USGS Professional Paper 1395, pp. 61-64), the three-parameter datum
// shift and the UTM zone of a point.
#include "numerics/utm_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <string>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

constexpr double Deg = std::numbers::pi / 180.0;
constexpr double K0 = 0.9996;  // scale on the central meridian
constexpr double FalseEasting = 500000.0;
// Added south of the equator so that northings stay positive: a point just below the equator gets
// slightly less than 10,000,000 m instead of a small negative number.
constexpr double FalseNorthingSouth = 10000000.0;

// Fails for NaN and infinities as well as for values outside [lo, hi].
bool within(double x, double lo, double hi) { return std::isfinite(x) && x >= lo && x <= hi; }

std::string i0(int v) { return std::to_string(v); }

// One error of a run of conversions: the caller's count decides where it goes.
void report_conversion_error(int& nerrors, std::initializer_list<std::string> lines) {
    // Counting comes before the limit test, so nerrors is the full total even when the text is no
    // longer written. The first error goes to logerr and later ones to logerr_file, so a caller
    // must start a run with nerrors at 0.
    ++nerrors;
    if (nerrors > MaxReportedConversionErrors) return;
    // The shared message buffer is cleared and refilled here, so whatever it held before is lost.
    // Lines beyond its size are dropped.
    MessageText& text = MessageLines();
    text = {};
    int n = 0;
    for (const auto& line : lines) {
        if (n == static_cast<int>(text.size())) break;
        text[static_cast<std::size_t>(n++)] = line;
    }
    if (nerrors == 1)
        logerr(n, text);
    else
        logerr_file(n, text);
}

// The semi-major axis, the squared eccentricity with its powers e^4 and e^6,
// and the second eccentricity squared, as both projections use them.
struct EllipsoidShape {
    double a, e2, ep2, e4, e6;
};

EllipsoidShape shape_of(const EllipsoidRecord& ell) {
    const double a = ell.a;
    // Uses the two axes rather than the tabulated inverse flattening; a sphere would give zero for
    // every term derived from it.
    const double e2 = (a * a - ell.b * ell.b) / (a * a);
    return {a, e2, e2 / (1.0 - e2), e2 * e2, e2 * e2 * e2};
}

// Projects a point by a power series in A, its distance in longitude from the central meridian
// scaled by cos(latitude). The sign of z selects the hemisphere and its size the zone; z must not
// be 0, and the caller has checked the ranges.
void ll_to_utm(const EllipsoidRecord& ell, int z, double longitude, double latitude, double& easting,
               double& northing) {
    const auto [a, e2, ep2, e4, e6] = shape_of(ell);

    double phi = latitude * Deg;
    // A negative zone always means south, so the sign of the latitude given does not matter here.
    if (z < 0) phi = -std::fabs(phi);
    const double lambda = longitude * Deg;
    const double lambda0 = central_meridian(z) * Deg;

    const double sinphi = std::sin(phi);
    const double cosphi = std::cos(phi);
    const double tanphi = std::tan(phi);
    const double N = a / std::sqrt(1.0 - e2 * sinphi * sinphi);
    const double T = tanphi * tanphi;
    const double C = ep2 * cosphi * cosphi;
    const double A = (lambda - lambda0) * cosphi;
    // M is the distance along the meridian from the equator to phi, negative in the south. On the
    // central meridian A is 0 and the results reduce to easting 500000 and northing K0 * M, plus
    // the southern offset.
    const double M = a * ((1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0) * phi -
                          (3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0) * std::sin(2.0 * phi) +
                          (15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0) * std::sin(4.0 * phi) -
                          (35.0 * e6 / 3072.0) * std::sin(6.0 * phi));

    const double A2 = A * A;
    const double A3 = A2 * A;
    const double A4 = A2 * A2;
    const double A5 = A4 * A;
    const double A6 = A4 * A2;
    // Only odd powers of A appear in the easting and only even powers in the northing, so points
    // equally far east and west of the central meridian mirror each other.
    easting = K0 * N * (A + (1.0 - T + C) * A3 / 6.0 + (5.0 - 18.0 * T + T * T + 72.0 * C - 58.0 * ep2) * A5 / 120.0) +
              FalseEasting;
    northing = K0 * (M + N * tanphi *
                             (A2 / 2.0 + (5.0 - T + 9.0 * C + 4.0 * C * C) * A4 / 24.0 +
                              (61.0 - 58.0 * T + T * T + 600.0 * C - 330.0 * ep2) * A6 / 720.0));
    if (z < 0) northing += FalseNorthingSouth;
}

// Inverts the projection in two stages: it first finds the latitude phi1 on the central meridian
// whose meridian distance matches the northing, then corrects latitude and longitude by a series
// in D, the scaled offset from that meridian.
void utm_to_ll(const EllipsoidRecord& ell, int zone, double easting, double northing, double& longitude,
               double& latitude) {
    const auto [a, e2, ep2, e4, e6] = shape_of(ell);

    const double lambda0 = central_meridian(zone) * Deg;
    // Removing the southern offset makes y negative below the equator, and that sign carries
    // through mu and phi1 to the latitude. The same northing thus means different places for zones
    // 17 and -17.
    const double y = zone < 0 ? northing - FalseNorthingSouth : northing;
    const double x = easting - FalseEasting;

    // Dividing by the leading coefficient of the meridian distance gives an angle that grows
    // evenly with distance; the sine terms below turn it into a geodetic latitude.
    const double mu = (y / K0) / (a * (1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0));
    const double s = std::sqrt(1.0 - e2);
    const double e1 = (1.0 - s) / (1.0 + s);
    const double e1_2 = e1 * e1;
    const double e1_3 = e1_2 * e1;
    const double e1_4 = e1_2 * e1_2;
    const double phi1 = mu + (3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0) * std::sin(2.0 * mu) +
                        (21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0) * std::sin(4.0 * mu) +
                        (151.0 * e1_3 / 96.0) * std::sin(6.0 * mu);

    const double sin1 = std::sin(phi1);
    const double cos1 = std::cos(phi1);
    const double tan1 = std::tan(phi1);
    const double w = 1.0 - e2 * sin1 * sin1;
    // N1 is the radius of curvature across the meridian and R1 the one along it, both at phi1.
    const double N1 = a / std::sqrt(w);
    const double T1 = tan1 * tan1;
    const double C1 = ep2 * cos1 * cos1;
    const double R1 = a * (1.0 - e2) / std::pow(w, 1.5);
    const double D = x / (N1 * K0);
    const double D2 = D * D;
    const double D3 = D2 * D;
    const double D4 = D2 * D2;
    const double D5 = D4 * D;
    const double D6 = D4 * D2;

    // With D = 0 both corrections vanish, which leaves phi1 and the central meridian.
    const double phi =
        phi1 - (N1 * tan1 / R1) *
                   (D2 / 2.0 - (5.0 + 3.0 * T1 + 10.0 * C1 - 4.0 * C1 * C1 - 9.0 * ep2) * D4 / 24.0 +
                    (61.0 + 90.0 * T1 + 298.0 * C1 + 45.0 * T1 * T1 - 252.0 * ep2 - 3.0 * C1 * C1) * D6 / 720.0);
    const double lambda =
        lambda0 + (D - (1.0 + 2.0 * T1 + C1) * D3 / 6.0 +
                   (5.0 - 2.0 * C1 + 28.0 * T1 - 3.0 * C1 * C1 + 8.0 * ep2 + 24.0 * T1 * T1) * D5 / 120.0) /
                      cos1;
    latitude = phi / Deg;
    longitude = lambda / Deg;
}

}  // namespace

// Zone 1 gives -177, zone 31 gives 3 and zone 60 gives 177. The hemisphere sign is ignored.
double central_meridian(int zone) { return 6.0 * std::abs(zone) - 183.0; }

// Zones are 6 degrees wide, so rounding (longitude + 183) / 6 picks the nearest central meridian.
// Halves round up: -180 gives 0.5 and zone 1, -174 gives 1.5 and zone 2, so a boundary belongs to
// the zone east of it. 180 gives 60.5 and hence 61, which callers must limit to 60.
int zone_of_longitude(double longitude) { return static_cast<int>(std::lround(std::fabs((longitude + 183.0) / 6.0))); }

// Direction 0 converts longitude and latitude to easting and northing; any other value converts
// back. Failures give status 1 and add to nerrors.
void UTM_LL(int direction, int datum, int& zone, double& longitude, double& latitude, double& easting, double& northing,
            int& nerrors, int& status) {
    status = 0;
    const bool forward = direction == 0;
    if (forward) {
        // The outputs are marked missing before any check, so a rejected call cannot leave old
        // values that look like results.
        easting = MissingValueR8;
        northing = MissingValueR8;
    } else {
        longitude = MissingValueR8;
        latitude = MissingValueR8;
    }

    // The checks do not stop at the first failure, so one call can report several bad inputs and
    // raise nerrors by more than one.
    if (datum < 1 || datum > NDatums) {
        report_conversion_error(nerrors, {"UTM_LL.ERROR:", "Input datum index iDatum=" + i0(datum) +
                                                               " should be between 1 and " + i0(NDatums)});
        status = 1;
    }
    if (forward) {
        if (!within(longitude, -180.0, 180.0)) {
            report_conversion_error(nerrors,
                                    {"UTM_LL.ERROR:", "Invalid Longitude =" + fortran_format("(F15.4)", longitude),
                                     "Longitude should be between -180 and 180 degrees"});
            status = 1;
        }
        if (!within(latitude, -80.0, 84.0)) {
            report_conversion_error(nerrors,
                                    {"UTM_LL.ERROR:", "Invalid Latitude =" + fortran_format("(F15.4)", latitude),
                                     "Latitude should be between -80 and 84 degrees"});
            status = 1;
        }
        // Zone 0 is accepted in this direction and asks for the zone to be worked out from the
        // position.
        if (std::abs(zone) > NUTMZones) {
            report_conversion_error(
                nerrors, {"UTM_LL.ERROR:", "|UTM ZONE|=" + i0(std::abs(zone)) + " should be between 1 and 60",
                          "or 0 for initialization from lat,lon"});
            status = 1;
        }
    } else {
        const std::string head = "UTM_LL.ERROR: during (east,north) => (lat,lon) conversion";
        // Here 0 is refused, because an easting and northing alone do not tell which zone or
        // hemisphere they belong to.
        if (std::abs(zone) < 1 || std::abs(zone) > NUTMZones) {
            report_conversion_error(nerrors,
                                    {head, "ERROR: |UTM ZONE| = " + i0(std::abs(zone)) + " must be between 1 and 60."});
            status = 1;
        }
        // The limits lie 510 km either side of the central easting of 500000, which allows points
        // well outside their own zone.
        if (!within(easting, -10000.0, 1010000.0)) {
            report_conversion_error(
                nerrors, {head, "WARNING: Easting=" + fortran_format("(ES15.6)", easting) + " < -1.0E4 or > 1.01E6 m",
                          "UTM easting has an out-of-range value."});
            status = 1;
        }
        if (!within(northing, 0.0, 10000000.0)) {
            report_conversion_error(
                nerrors, {head, "WARNING: Northing=" + fortran_format("(ES15.6)", northing) + " < 0 or > 1.0E7",
                          "UTM northing has an out-of-range value."});
            status = 1;
        }
    }
    // The table lookup below does not check its index, so a bad datum must have left by now.
    if (status != 0) return;

    const EllipsoidRecord& ell = datum_ellipsoid(datum);
    if (!forward) {
        utm_to_ll(ell, zone, easting, northing, longitude, latitude);
        return;
    }
    int z = zone;
    if (z == 0) {
        // 180 E is the eastern edge of zone 60 (and the same meridian as 180 W).
        z = std::min(zone_of_longitude(longitude), NUTMZones);
        // The sign records the hemisphere, and the equator counts as north. Writing the zone back
        // gives the caller the value it needs for the reverse conversion.
        if (latitude < 0.0) z = -z;
        zone = z;
    }
    // A southern latitude overrides a positive zone for this projection only: zone 17 at latitude
    // -10 is computed as -17, while the caller's zone stays 17.
    if (latitude < 0.0) z = -std::abs(z);
    ll_to_utm(ell, z, longitude, latitude, easting, northing);
}

// Moves a point between datums in place by way of Earth-centred coordinates. On an error the
// position and height keep their input values and status is 1.
void datum_lloffset(int datum_from, int datum_to, double& longitude, double& latitude, double& height, int& nerrors,
                    int& status) {
    status = 0;
    // Equal datums leave the coordinates exactly as given, without rounding and without the checks
    // below.
    if (datum_from == datum_to) return;

    const std::string head = "Datum_Offset.ERROR:";
    if (datum_from < 1 || datum_from > NDatums) {
        report_conversion_error(nerrors, {head, "Input datum index iDatumSrc = " + i0(datum_from) +
                                                    " should be between 1 and " + i0(NDatums)});
        status = 1;
    }
    if (datum_to < 1 || datum_to > NDatums) {
        report_conversion_error(nerrors, {head, "Output datum index iDatumSrc = " + i0(datum_to) +
                                                    " should be between 1 and " + i0(NDatums)});
        status = 1;
    }
    if (!within(longitude, -180.0, 180.0)) {
        report_conversion_error(nerrors, {head, "Invalid longitude =" + fortran_format("(F15.4)", longitude),
                                          "Longitude should be between -180 and 180 degrees"});
        status = 1;
    }
    // Stopping short of the poles matters for the height, which is found at the end by dividing by
    // cos(latitude).
    if (!within(latitude, -89.0, 89.0)) {
        report_conversion_error(nerrors, {head, "Invalid Latitude =" + fortran_format("(F15.4)", latitude),
                                          "Latitude should be between -89 and 89 degrees"});
        status = 1;
    }
    if (status != 0) return;

    const DatumRecord& src = datum_row(datum_from);
    const DatumRecord& dst = datum_row(datum_to);

    // Geodetic to Earth-centred on the source ellipsoid, shifted to the target.
    const EllipsoidRecord& e_src = ellipsoid_row(src.ellipsoid);
    const double f_src = 1.0 / e_src.inv_f;
    // The squared eccentricity from the flattening, as f(2 - f).
    const double e2_src = f_src * (2.0 - f_src);
    const double phi = latitude * Deg;
    const double lambda = longitude * Deg;
    const double sinphi = std::sin(phi);
    const double N_src = e_src.a / std::sqrt(1.0 - e2_src * sinphi * sinphi);
    const double ba = e_src.b / e_src.a;
    // Each datum's translation leads to WGS 84, so the source's is added and the target's
    // subtracted. With dX = 100 for the source and 30 for the target, X grows by 70 m.
    const double X = (src.dX - dst.dX) + (N_src + height) * std::cos(phi) * std::cos(lambda);
    const double Y = (src.dY - dst.dY) + (N_src + height) * std::cos(phi) * std::sin(lambda);
    // Multiplying by (b/a)^2 shortens the normal to the part that counts along the polar axis.
    const double Z = (src.dZ - dst.dZ) + (N_src * ba * ba + height) * sinphi;

    // Back to geodetic on the target ellipsoid: Bowring's formula, three rounds.
    const EllipsoidRecord& e_dst = ellipsoid_row(dst.ellipsoid);
    const double a = e_dst.a;
    const double b = e_dst.b;
    const double f = 1.0 / e_dst.inv_f;
    const double e2 = 1.0 - (b / a) * (b / a);
    const double ep2 = (a / b) * (a / b) - 1.0;
    const double p = std::sqrt(X * X + Y * Y);
    // Within a metre of the polar axis longitude has no useful meaning, so it is set to 0.
    const double lon = p > 1.0 ? std::atan2(Y, X) : 0.0;

    // Takes a reduced latitude and returns a better geodetic latitude for the fixed X, Y and Z.
    auto bowring = [&](double theta) {
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        return std::atan((Z + ep2 * b * s * s * s) / (p - e2 * a * c * c * c));
    };
    double lat = bowring(std::atan(a * Z / (b * p)));
    // Each round turns the last geodetic latitude back into a reduced one through tan(theta) = (1
    // - f) tan(lat).
    for (int round = 0; round < 2; ++round) lat = bowring(std::atan((1.0 - f) * std::tan(lat)));

    const double sinlat = std::sin(lat);
    const double N = a / std::sqrt(1.0 - e2 * sinlat * sinlat);
    // This must follow the last round, since both cos(lat) and N depend on the final latitude.
    height = p / std::cos(lat) - N;
    longitude = lon / Deg;
    latitude = lat / Deg;
}

// Unlike the conversions above it keeps no error count, so each failure goes to logerr. It also
// accepts latitudes up to the poles, beyond the -80 to 84 that UTM_LL allows.
void UTM_Zone_from_LL(double longitude, double latitude, int& zone, int& status) {
    // Zone 0 is what the caller sees after a failure, since valid positions give 1 to 60 in size.
    zone = 0;
    status = 0;
    if (!within(longitude, -180.0, 180.0)) {
        logerr({"UTM_Zone_from_LL.ERROR:",
                "Invalid longitude=" + fortran_format("(F12.3)", longitude) + " < -180 or > 180"});
        status = 1;
        return;
    }
    if (!within(latitude, -90.0, 90.0)) {
        logerr(
            {"UTM_Zone_from_LL.ERROR:", "Invalid latitude =" + fortran_format("(F12.3)", latitude) + " < -90 or > 90"});
        status = 1;
        return;
    }
    // 180 E is the eastern edge of zone 60, as the projection takes it.
    int z = std::min(zone_of_longitude(longitude), NUTMZones);
    // Longitude -75 with latitude -10 gives 108 / 6 = 18 and so zone -18.
    if (latitude < 0.0) z = -z;
    zone = z;
}

}  // namespace kestrel
