// Bounded-variable least squares: min |A x - b| subject to bl <= x <= bu, by
// the active-set method of Stark and Parker (1995). The Householder QR
// factorisation of the free columns keeps the reflections of the columns that
// stay in front, and the right-hand side of each free-set solve is formed
// from b and the bound variables, so that each solve gives bit for bit what a
// from-scratch qr() gives; the residual and gradient are carried from one
// iteration to the next through A'A and formed afresh for every decision to
// stop and every choice that their rounding could turn.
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
    std::vector<double> q;      // the free columns as their Householder reflections leave them, then the
                                // reflected right-hand side and the free-set solution
    std::vector<double> u1;     // the leading element of each reflection
    std::vector<double> denom;  // the divisor of each reflection
    std::vector<int> cols;      // the variable of each reflected column
    std::vector<int> order;     // the free variables in the order of the solve
    std::vector<double> z;      // the free-set solution, by variable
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
