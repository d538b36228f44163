// A cubic smoothing spline (after Hutchinson's CUBGCV) whose smoothing is
// chosen so that the mean square scaled residual equals a given variance,
// returned in second-derivative form with Bayesian standard errors.
#pragma once

#include <array>
#include <span>

namespace kestrel {

// Statistics of the last fit: [0] s1 = r/(1+r); [1] s1 x trace term; [2] the
// generalised cross-validation score; [3] the mean square scaled residual;
// [4] the estimated true mean square error; [5] the estimated error variance;
// [6] the square of the mean error.
using GcvStats = std::array<float, 7>;

// Fits values f with relative standard errors df > 0 at strictly increasing
// knots x. var > 0: the target mean square scaled residual; var = 0:
// interpolation. y receives the fitted values, y2 the second derivatives
// (y2[n-1] = 0), se the standard errors. 0; 124, 125, 126, 127 when x, f, df
// or y holds fewer than n elements (128 for y2 or se); 130 when n < 3; 131
// when the knots are not increasing; 132 when some df <= 0. On failure
// nothing is written.
int cubgcv(int n, std::span<const float> x, std::span<const float> f, std::span<const float> df, float var,
           std::span<float> y, std::span<float> y2, std::span<float> se, GcvStats& stat);

// Evaluates the fit like fcspline_get: jd 0 value, 1 slope, 2 second derivative.
float fcspline(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float t, int jd);

}  // namespace kestrel
