// Weighted linear least squares through the normal equations, with a ridge
// added to their diagonal when the plain system will not factorise.
#pragma once

#include <span>
#include <vector>

namespace kestrel {

// Minimises sum w_i (A x - b)_i^2 for the m x n matrix A (row i at
// A[i * n .. i * n + n - 1]); x gets n entries, prediction = A x. Status 0,
// 1 when four ridges from 0 up failed.
int LinearWLSQ(std::span<const float> A, int m, int n, std::span<const float> b, std::span<const float> w,
               std::vector<float>& x, std::vector<float>& prediction);

}  // namespace kestrel
