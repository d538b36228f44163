// Interpolating splines in second-derivative form: the cubic spline on
// arbitrary and on equally spaced knots, and the spline under tension. The
// evaluators continue a spline beyond its first and last knot along the
// tangent there (the tension spline along the end chords). 32-bit floats.
#pragma once

#include <span>

namespace kestrel {

// Second derivatives y2 of the cubic spline through (x, y). yp1 > 0.99E30
// (ypn likewise) selects the natural end, any other value is the end slope.
// 0, or 1 when n < 1 or two knots are closer than 100 float spacings (y2
// unchanged).
int cspline_set(int n, std::span<const float> x, std::span<const float> y, float yp1, float ypn, std::span<float> y2);
// Value (jd 0), slope (jd 1) or second derivative (jd 2) at t.
float fcspline_get(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float t,
                   int jd);
// Integral from a to b (negative when a > b), tangent lines outside the knots.
float fcspline_quad(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float a,
                    float b);

// The same on knots x1 + i*dx, dx > 0; an end slope above 1.0E20 is natural.
void csplinedx_set(int n, float dx, std::span<const float> y, float yp1, float ypn, std::span<float> y2);
float fcsplinedx_get(int n, float x1, float dx, std::span<const float> y, std::span<const float> y2, float t);
float fcsplinedx_quad(int n, float x1, float dx, std::span<const float> y, std::span<const float> y2, float a, float b);

// Spline under tension (Cline's CURV1): yp receives the second-derivative-like
// terms that ftspline_get needs. islpsw: 0 both end slopes given, 1 slp1
// given, 2 slpn given, 3 both computed. 0; 1 no data (n < 1); 2 knots not
// increasing. Both errors are reported through logerr.
int tspline_set(int n, std::span<const float> x, std::span<const float> y, float slp1, float slpn, int islpsw,
                float sigma, std::span<float> yp);
// Value at t (CURV2); outside the knots on the chord through the end points.
float ftspline_get(int n, std::span<const float> x, std::span<const float> y, std::span<const float> yp, float sigma,
                   float t);

// Coefficients of an end slope from three points (CEEZ).
void tspline_ceez(float del1, float del2, float sigma, int n, float& c1, float& c2, float& c3);
// Diagonal and off-diagonal terms of one interval (TERMS).
void tspline_terms(float sigma, float del, float& diag, float& sdiag);
// 0-based interval i, 0 <= i <= n-2, with x[i] <= t <= x[i+1] (INTRVL); 0 when n <= 1.
int itspline_intrvl(float t, int n, std::span<const float> x);
// SNHCSH: isw -1 sinhm = sinh(x)/x - 1 only; 0 sinhm and coshm = cosh(x) - 1;
// 1 that coshm only; 2 coshm = (cosh(x) - 1 - x^2/2)/x^2 only; 3 sinhm and
// the coshm of isw 2.
void tspline_snhcsh(float x, int isw, float& sinhm, float& coshm);

}  // namespace kestrel
