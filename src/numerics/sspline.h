// Cubic splines in piecewise-polynomial form: de Boor's smoothing spline
// (SMOOTH, SETUPQ, CHOL1D), the interpolating spline (CUBSPL), and evaluators
// that continue the spline beyond its end breaks along the tangent there.
// All arithmetic is in 32-bit floats.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <span>

namespace kestrel {

// One column of a piecewise polynomial. For the piece on [x[i], x[i+1]]:
// [0] value, [1] first, [2] second and [3] third derivative at x[i], so that
// f(t) = c[0] + h c[1] + h^2 c[2]/2 + h^3 c[3]/6 with h = t - x[i].
// The last column (i = n-1) holds only the value at x[n-1] in [0] (and, from
// ppcspline, the slope there in [1]); it is never used as a piece.
using PPCoef = std::array<float, 4>;

// The cubic spline with breaks x that minimises the integral of f''^2 among
// those with sum(((y - f(x)) / dy)^2) <= s. n >= 3 (fewer gives the line or
// constant through the points with p = 1, sfq = 0); dy > 0 (all zero gives the
// interpolating spline). p is the smoothing
// parameter reached (0 = weighted least-squares line, 1 = interpolation), sfq
// the weighted sum of squares reached. The secant search makes at most 10 fits.
void smthspline(int n, std::span<const float> x, std::span<const float> y, std::span<const float> dy, float s,
                std::span<PPCoef> coef, float& p, float& sfq);

// The interpolating cubic spline. An end slope with |slope| <= 1.0E30 is
// prescribed; a larger one selects the not-a-knot end. 0, or 1 when n < 1.
int ppcspline(int n, std::span<const float> x, std::span<const float> y, float slope1, float slopen,
              std::span<PPCoef> coef);

// Value at t; tangent lines beyond x[0] and x[n-1]. 0, or 2 when n <= 1 (value 0).
int ppvalue(int n, std::span<const float> x, std::span<const PPCoef> coef, float t, float& value);
// Derivative of order j (0 = value) at t, the same regions as ppvalue.
// 0, or 2 when j < 0 or n <= 1 (value 0); j >= 4 gives 0.
int ppderiv(int j, int n, std::span<const float> x, std::span<const PPCoef> coef, float t, float& value);
// Integral of the spline from a to b (negative when a > b).
float ppquad(int n, std::span<const float> x, std::span<const PPCoef> coef, float a, float b);

// de Boor's INTERV with 0-based indexes: left with x[left] <= t < x[left+1]
// and mflag 0; t < x[0] gives left 0, mflag -1; t >= x[n-1] gives left n-1,
// mflag 1. ilo is the starting guess and is left at the interval found.
void ppintrv(int n, std::span<const float> x, float t, int& ilo, int& left, int& mflag);

// A table of three columns "Xdata,Fdata,Ferror", one line per point.
// 0, or 1 when n < 1 (nothing written) or the file cannot be written.
int csv_write(std::ostream& out, int n, std::span<const float> xdata, std::span<const float> fdata,
              std::span<const float> ferror);
int csv_write(const std::filesystem::path& file, int n, std::span<const float> xdata, std::span<const float> fdata,
              std::span<const float> ferror);

}  // namespace kestrel
