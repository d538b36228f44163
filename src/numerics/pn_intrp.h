// Interpolation in tabulated functions: piecewise linear with end slopes,
// piecewise-cubic Hermite with three-point slopes and a tension, the same cubic
// on an equal-interval table, and polynomial coefficients.
//
// Arrays are 0-based; np is the number of table points used. Every
// interpolator stores an optional position status:
//   0 no table (np < 1)
//   1 outside the table (extrapolated), or the one point lies away from xi
//   2 interpolated inside an interval, or the interval had zero width
//   3 at a tabulated point (within 100 spacings, or within 1 % of the interval
//     from one of its ends); the linear interpolators also give 3 when they
//     extrapolate along an end interval for want of an end slope.
// An end slope is used when its absolute value is below 1.0E6; a larger one
// means "no end slope".
// The interval searches start afresh on every call (the table hunt of
// sort_util.h); the result does not depend on a starting guess.
#pragma once

#include <span>

#include "foundation/sort_util.h"  // hunt_bracket_r4, hunt_bracket_r8

namespace kestrel {

inline constexpr float NoEndSlopeR4 = 1.0e6f;
inline constexpr double NoEndSlopeR8 = 1.0e6;

// slope[0] at x[0], slope[1] at x[np-1].
void P1Intrp_R4(int np, std::span<const float> x, std::span<const float> y, const float slope[2], float xi, float& yi,
                int* status = nullptr);
void P1Intrp_R8(int np, std::span<const double> x, std::span<const double> y, const double slope[2], double xi,
                double& yi, int* status = nullptr);

// tension from 0 (three-point Hermite cubic) to 1 (linear).
void P2Intrp_R4(int np, std::span<const float> x, std::span<const float> y, const float slope[2], float tension,
                float xi, float& yi, int* status = nullptr);
void P2Intrp_R8(int np, std::span<const double> x, std::span<const double> y, const double slope[2], double tension,
                double xi, double& yi, int* status = nullptr);

// The cubic on x[k] = x0 + k dx, flat at the end values beyond either end.
void P2Intrp0_DX_R4(int np, float x0, float dx, std::span<const float> y, float tension, float xi, float& yi,
                    int* status = nullptr);
void P2Intrp0_DX_R8(int np, double x0, double dx, std::span<const double> y, double tension, double xi, double& yi,
                    int* status = nullptr);

// c[0..n-1]: y = c[0] + c[1] x + ... + c[n-1] x^(n-1) through the n points
// (distinct nodes).
void pn_polycoef(int n, std::span<const float> x, std::span<const float> y, std::span<float> c);

// Initialisation entry of the module; does nothing.
void pn_intrp();

}  // namespace kestrel
