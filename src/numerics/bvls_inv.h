// Bounded-variable least squares: min |A x - b| subject to bl <= x <= bu, by
// the active-set method of Stark and Parker (1995).
#pragma once

#include <span>

#include "numerics/svd_math.h"

namespace kestrel {

// Solves the first m rows and n columns of a (not changed). key 0 starts with
// every variable at its lower bound; otherwise istate describes the start.
// istate (n + 1 entries) is the published status vector: istate[n] = nbound,
// the number of variables at a bound; istate[0 .. nbound) hold their 1-based
// variable numbers, negative at the lower bound and positive at the upper;
// istate[nbound .. n) hold the numbers of the free variables.
// rnorm = |b - A x|; loopA = the main iteration that accepted the solution.
// Returns 0, or 1 after a reported failure: crossed bounds or no free
// variable (through logerr), more free variables than data or no
// convergence within 3n iterations (through the error file, so that a run
// over many curves carries on). The arrays must have the lengths named.
int bvls(int key, int m, int n, MatrixRef<const double> a, std::span<const double> b, std::span<const double> bl,
         std::span<const double> bu, std::span<double> x, double& rnorm, std::span<int> istate, int& loopA);

// Unconstrained least squares by Householder QR of the first m rows and n
// columns of a (destroyed; b becomes Q'b). info: 0, -2 when m < n, -1 when
// the matrix is found singular (x is then incomplete).
void qr(int m, int n, MatrixRef<double> a, std::span<double> b, std::span<double> x, int& info);

}  // namespace kestrel
