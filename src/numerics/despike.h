// Spike removal and medians of the curve smoother.
#pragma once

#include <span>

namespace kestrel {

// Finds runs of spikes in y[0..n-1] and replaces each from its neighbours.
// mode >= 0: the residuals r are y minus its running median of width 2hw+1,
// with 2thr for a value outside [lo, hi]; mode 0 stops there (y unchanged).
// mode < 0: the caller's r are the residuals. A run of |r| >= thr with good
// points on both sides is replaced linearly (|mode| = 1) or by a raised
// cosine (other modes); a run at either end takes the nearest good value.
// 0; 1 after a reported argument error (y, r unchanged); the median filter's
// status when that fails.
int DeSpike(int hw, float thr, float lo, float hi, int mode, int n, std::span<float> y, std::span<float> r);

// Median of a[i] - b[i], i < n; n >= 1.
float median_zoffset(int n, std::span<const float> a, std::span<const float> b);

// Median of x[0..n-1], which is partly reordered. 0, or 1 when n < 1 (med 0).
int get_median(int n, std::span<float> x, float& med);

// Median and median absolute deviation (no scale factor) of x[0..n-1].
// 0, or 1 when n < 1 (both 0).
int get_medabsdev(int n, std::span<const float> x, float& med, float& mad);

}  // namespace kestrel
