// Bounded-variable least squares: min |A x - b| subject to bl <= x <= bu, by
// the active-set method of Stark and Parker (1995). The QR factorisation of
// the free columns is updated as columns enter and leave, and the residual
// and gradient are carried from one iteration to the next through A'A (and
// formed afresh for every decision to stop), so one iteration costs
// O((m + n) k) for k free or moving variables instead of O(m n + m k^2).
#pragma once

#include <span>
#include <vector>

#include "numerics/svd_math.h"

namespace kestrel {

// The work arrays of bvls. A caller that solves many systems keeps one and
// passes it to every call, so that their storage is allocated once; nothing
// else carries over from one call to the next.
struct BvlsWorkspace {
    std::vector<double> at;     // the system transposed, one row of A after another
    std::vector<double> gram;   // A'A
    std::vector<double> g;      // negative gradient A'(b - A x) at xref
    std::vector<double> w;      // the gradient that one iteration chooses from
    std::vector<double> x0;     // x at the start of the iteration
    std::vector<double> xref;   // x at which r and g hold
    std::vector<int> zeroed;    // gradients set aside in this iteration
    std::vector<double> r;      // residual b - A x
    std::vector<double> resid;  // b less the contribution of the bound variables
    std::vector<double> q;      // orthonormal basis of the free columns, column by column
    std::vector<double> rt;     // upper triangle R of the free columns = Q R
    std::vector<double> s;      // projections of a column or of the right-hand side
    std::vector<double> v;      // the column being orthogonalised
    std::vector<double> z;      // the free-set solution, by variable
    std::vector<int> cols;      // the variable of each column of Q and R
    std::vector<int> nonzero;   // the variables not at 0
};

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
// The same with caller-owned work arrays.
int bvls(int key, int m, int n, MatrixRef<const double> a, std::span<const double> b, std::span<const double> bl,
         std::span<const double> bu, std::span<double> x, double& rnorm, std::span<int> istate, int& loopA,
         BvlsWorkspace& work);

// Unconstrained least squares by Householder QR of the first m rows and n
// columns of a (destroyed; b becomes Q'b). info: 0, -2 when m < n, -1 when
// the matrix is found singular (x is then incomplete).
void qr(int m, int n, MatrixRef<double> a, std::span<double> b, std::span<double> x, int& info);

}  // namespace kestrel
