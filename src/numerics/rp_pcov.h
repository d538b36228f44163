// Covariance of the D+ model values from the singular value decomposition of
// the weighted system matrix.
#pragma once

#include <span>

#include "numerics/svd_math.h"

namespace kestrel {

// The packed covariance (upper triangle by columns, n (n + 1)/2 entries) of
// the first m rows and n columns of a: the pseudo-inverse of a'a truncated at
// singular values below 1.0E-4 max(s1, 1). status 0, or 1 when the
// decomposition failed, also on the lifted system of rp_pcov.cpp; pcov is
// then all MissingValue, so that error bars drawn from it read as missing
// rather than as exact, and the failure is
// written to the error file without a message box (the fits of a run over
// many curves each call this once).
void rp_get_pcov(int m, int n, MatrixRef<const double> a, std::span<double> pcov, int& status);

// Decomposes a copy of the first m rows and n columns of Ajac: k = min(m, n),
// the left and right singular vectors and the singular values (descending; s
// needs m + n entries). Arrays smaller than the system end the program after
// the report. status 0, or 1 when the decomposition reported an error.
void RP_SVD_Ajac(int m, int n, MatrixRef<const double> Ajac, int& k, MatrixRef<double> rUmat, MatrixRef<double> rVmat,
                 std::span<double> s, int& status);

}  // namespace kestrel
