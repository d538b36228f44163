// Robust straight-line fit through the stations of one survey line.
//
// The line is fitted by one damped Gauss-Newton step with plain weights and,
// when the stations do not already lie on it, two passes of iteratively
// re-weighted least squares (Huber, then Hampel weights). The parameters are
// the offset of the line's origin from the stations' centroid (east, north) and
// the azimuth, clockwise from north in radians; a station's residual is its
// signed perpendicular distance from the line, positive to the right when facing
// along the azimuth.
//
// Coordinates come in as 64-bit values (UTM metres, say) and are fitted as
// 32-bit offsets from their 64-bit centroid, so large eastings and northings
// lose no precision. Arrays are 0-based; p[0], p[1] are the origin's offsets,
// p[2] the azimuth.
#pragma once

#include <span>
#include <vector>

namespace kestrel {

inline constexpr int LineFitParameters = 3;

// The stations of the current fit, set by linefit_initialize and read by
// linefit_forward, linefit_jacobian and linefit_get.
struct LineFitStations {
    double x_origin = 0.0;  // 64-bit centroid subtracted from every station
    double y_origin = 0.0;
    std::vector<float> x;  // stations relative to (x_origin, y_origin)
    std::vector<float> y;
    float xc = 0.0f;  // centroid of x and y
    float yc = 0.0f;
};

// Fits the line through stations (x[i], y[i]), i < n. Outputs: the line's
// origin, its azimuth (degrees, 0 <= azimuth < 360), the extent of the stations
// along the line on both sides of the origin (along_min <= 0 <= along_max), the
// mean absolute distance of the stations from the line and the straightness
// 100 sqrt(sum |across| / sum distance) in percent. Status 0; 1 for one station
// or all stations at one place (origin at their centroid, azimuth 90); 2 for
// none (azimuth 90, all else 0).
void linefit_get(int n, std::span<const double> x, std::span<const double> y, double& fXS0, double& fYS0, float& fUazm,
                 float& along_min, float& along_max, float& across_mean, float& straightness, int& status);

// Starting values: the centroid as origin, the tapered mean direction of the
// station-to-station steps as azimuth (degrees) and their tapered mean length as
// the station spacing. Status as linefit_get.
void linefit_initialize(LineFitStations& stations, int n, std::span<const double> x, std::span<const double> y,
                        double& x_origin, double& y_origin, float& azimuth, float& spacing, int& status);

// One damped Gauss-Newton step of at most six tries: p changes only when the
// weighted misfit does not grow. r and misfit are those of the last trial; step
// is the RMS of the last parameter change tried.
void linefit_iteration(const LineFitStations& stations, int n, int m, std::span<float> p, std::span<const float> w,
                       std::span<float> r, float& misfit, float& step);

// Residuals r[i] of the stations for parameters p.
void linefit_forward(const LineFitStations& stations, int n, int m, std::span<const float> p, std::span<float> r);

// Derivatives of the residuals, column-major: J[i + k ld] = d r[i] / d p[k].
void linefit_jacobian(const LineFitStations& stations, int n, int m, std::span<const float> p, std::span<float> J,
                      int ld);

// Weighted RMS residual sqrt(sum w r^2 / n).
float linefit_error(int n, std::span<const float> w, std::span<const float> r);

// Cosine-tapered trimmed mean: a quarter of the sorted values (rounded down) is
// dropped at each end, the rest weighted by a raised cosine about the middle.
// 0 for n < 1; v is not changed.
float taperedalphamean(int n, std::span<const float> v);

// Cholesky factorization A = L L^T of a packed symmetric matrix (lower triangle
// row by row: element (i, j), j <= i, at i(i+1)/2 + j), in place, the diagonal
// stored as 1/L(i,i). Returns 1 when a pivot is not positive, else 0.
int dllt(int m, int nsym, std::span<float> A);
// Solves L L^T x = b with the factor from dllt.
void bllt(int m, int nsym, std::span<const float> L, std::span<const float> b, std::span<float> x);

// Rotates points by `angle` degrees about (xc, yc) and shifts them:
// u = cos(a)(x - xc) + sin(a)(y - yc) + u_offset,
// v = -sin(a)(x - xc) + cos(a)(y - yc) + v_offset.
void xy2uv_rotate(int n, double angle, double xc, double yc, std::span<const double> x, std::span<const double> y,
                  double u_offset, double v_offset, std::span<double> u, std::span<double> v);

}  // namespace kestrel
