// Non-negative least squares: min |A x - b| subject to x >= 0, by the
// active-set method of Lawson and Hanson with Householder reflections and
// Givens rotations.
#pragma once

#include <span>

namespace kestrel {

// A column-major matrix that carries its extents; rows is also the leading
// dimension.
struct NnlsMatrix {
    double* data = nullptr;
    int rows = 0;
    int cols = 0;
};

// Solves for the first m rows and n columns of A. On return A holds Q A and B
// holds Q B; X the solution, rnorm the residual norm, w the dual vector
// A'(B - A X), index the 1-based column numbers of the positive set first,
// then those of the zero set. mode: 0 success, 1 arguments rejected (m or n
// below 1, A smaller than m x n, or B shorter than m, or X, w or index
// shorter than n; reported, rnorm 1.0E32, X, w and index untouched), 2 the
// iteration limit of 3n was reached (reported; X holds the current solution).
void NNLS(NnlsMatrix A, int m, int n, std::span<double> B, std::span<double> X, double& rnorm, std::span<double> w,
          std::span<int> index, int& mode);

// Constructs (mode 1) or applies (mode 2) the Householder reflection defined
// by the pivot u[lpivot] and u[l1 .. m) (0-based positions, element stride
// iue); up holds the extra value of the stored vector. The reflection is then
// applied to ncv vectors in c, element stride ice, vector stride icv. Nothing
// is done unless 0 <= lpivot < l1 < m.
void nnls_householder(int mode, int lpivot, int l1, int m, double* u, int iue, double& up, double* c, int ice, int icv,
                      int ncv);

// The rotation (c, s) that takes (a, b) to (sig, 0).
void nnls_make_givens(double a, double b, double& c, double& s, double& sig);

// x' = c x + s y, y' = c y - s x.
void nnls_apply_givens(double c, double s, double& x, double& y);

}  // namespace kestrel
