// Minimisation of a function of one variable: bracketing a minimum by
// golden-ratio steps with parabolic extrapolation, then Brent's method of
// parabolic interpolation and golden sections inside the bracket.
#pragma once

#include <functional>

namespace kestrel {

using Function1D = std::function<float(float)>;

// From the start points a and b, a bracket a, b, c with f(b) below f(a) and
// f(c); fa, fb, fc the function there.
void mnbrak(float& a, float& b, float& c, float& fa, float& fb, float& fc, const Function1D& f);
// The minimum of f in the bracket (a, b, c), to the relative tolerance tol
// in x, in at most 100 iterations (then the best point found); xmin is
// where it lies.
float fbrent(float a, float b, float c, const Function1D& f, float tol, float& xmin);

}  // namespace kestrel
