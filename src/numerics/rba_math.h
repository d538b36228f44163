// Robust statistics: plain and robust weighted averages, the weighted median,
// the Huber and Hampel weight functions and a running median filter.
#pragma once

#include <span>

namespace kestrel {

// Weighted average of x. mode 2 is robust (weighted-median start, scale from
// the weighted median absolute deviation, a Huber then a Hampel pass of
// re-weighting); any other mode gives the plain weighted mean. sd is the
// weighted standard deviation about the average, wout the weight each value
// finally had. 0; -1 when the weights are tiny (plain result); 1 when nothing
// can be averaged (average MissingValue).
int rba_r4avg(int mode, int n, std::span<const float> x, std::span<const float> w, float& average, float& sd,
              std::span<float> wout);

// Weighted median (each weight counts as max(|w|, 1.0E-6)), interpolated
// between the sorted values. 0, or 1 when n < 1 (median MissingValue).
int rba_wgtmedian(int n, std::span<const float> x, std::span<const float> w, float& median);

// Weights of a scaled residual u: Huber with constant 1.5; Hampel with knees
// 1.5, 3.5 and 8.
float fwgt_huber(float u);
float fwgt_hampel(float u);

// Running median of odd width >= 3 over y[0..n-1], in place; the first and
// last (width-1)/2 values take the first and last median. 0; 1 for a bad
// width (reported through logerr, y unchanged); 1020 when the window loses
// track of a sample.
int MedianFilter(int width, int n, std::span<float> y);

}  // namespace kestrel
