// "Correct CSAMT H Azimuth": the magnetic field of controlled-source
// stations whose H sensors lay at azimuths other than the survey's X and Y
// axes, brought back to those axes: with one sensor by the ratio of the
// transmitter wire's static field along the two azimuths, with two by
// solving for the field from both sensor readings.
#pragma once

#include <array>

#include "interaction/cft_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// The static field of a wire of half-length a carrying I, at (u, v) in the
// wire's axes (u along it from its centre); E1, E2 along and across, H1, H2
// likewise and H3 vertical.
struct WireField {
    double E1 = 0, E2 = 0, H1 = 0, H2 = 0, H3 = 0;
};
WireField xhalf0(double a, double I, double u, double v);
// The same for a wire centred at `tx` (east, north) of the length and
// azimuth given, at the receiver point, in east and north components.
WireField hed_half0(const std::array<double, 2>& tx, double length, double azimuth, const std::array<double, 2>& rx,
                    double strength);
// Rotates (x, y) by t radians: x' = x cos t + y sin t, y' = y cos t - x sin t.
void rotatefxfy(double t, double& x, double& y);

// The matrix that turns the readings of sensors at azimuths u and v into
// components along x and y (degrees): the inverse of the sensors' direction
// cosines, the identity when the sensors lie along x and y within 0.1
// degree. Status 1 (identity) for parallel or opposite sensors.
int fufv_to_fxfy_rotation_matrix(double u, double v, double x, double y, std::array<std::array<double, 2>, 2>& m);

// The menu command. Status 1 when the station file choice is cancelled,
// else that of the station file's read or merge when it fails.
int hazm_update(Survey& sv, StationFile& stn, const ColourFillTable& cft);

}  // namespace kestrel
