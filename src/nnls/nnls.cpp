/*
 * Solves the least-squares problem A x = b with no x below zero, by an active-set method. NNLS
 * moves columns one at a time from a zero set to a positive set, keeps the positive set triangular
 * with Householder reflections, and solves it by back substitution. When a solution would turn
 * negative it steps back, drops the limiting column and restores the triangle with Givens
 * rotations. A and B are overwritten on the way, so a caller that needs them again must keep
 * copies.
 */
#include "nnls/nnls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"

namespace kestrel {

namespace {

// The smallest magnitude the rotations and reflections treat as non-zero (the
// smallest normal 32-bit float).
constexpr double small = 1.1754944E-38;

bool reject(const std::string& detail) {
    logerr({"NNLS.ERROR", detail});
    return true;
}

// The views in NNLS index without bounds checks, so every size is tested here first. Testing m and
// n for at least 1 has to come before their casts to an unsigned type.
bool arguments_rejected(const NnlsMatrix& A, int m, int n, std::size_t nb, std::size_t nx, std::size_t nw,
                        std::size_t nindex) {
    const auto s = [](auto v) { return std::to_string(v); };
    if (m < 1 || n < 1) return reject("# data m=" + s(m) + " < 1 or # parameters n=" + s(n) + " < 1");
    const int rows = std::max(A.rows, 0);
    if (rows < m) return reject("Row dimension of matrix A =" + s(rows) + " is < # data m=" + s(m));
    if (A.cols < n) return reject("Column dimension of matrix A =" + s(A.cols) + " is < # parameters n=" + s(n));
    const auto um = static_cast<std::size_t>(m);
    const auto un = static_cast<std::size_t>(n);
    if (nb < um) return reject("Length of vector B =" + s(nb) + " is < # data m=" + s(m));
    if (nx < un) return reject("Length of vector X =" + s(nx) + " is < # parameters n=" + s(n));
    if (nw < un) return reject("Length of vector W =" + s(nw) + " is < # parameters n=" + s(n));
    if (nindex < un) return reject("Length of vector INDEX =" + s(nindex) + " is < # parameters n=" + s(n));
    return false;
}

}  // namespace

// Mode 2 applies a reflection built earlier; other modes build it from u first. Indices are
// 0-based; ice is the step within a vector of c and icv the step between vectors. For u = (3, 4)
// with pivot 0, the norm is 5, the pivot becomes -5 and up is 8; applied to c = (3, 4) this gives
// (-5, 0).
void nnls_householder(int mode, int lpivot, int l1, int m, double* u, int iue, double& up, double* c, int ice, int icv,
                      int ncv) {
    // With no element after the pivot there is nothing to eliminate, and u, up and c stay as they
    // are. NNLS meets this when the pivot is the last row.
    if (lpivot < 0 || lpivot >= l1 || l1 >= m) return;
    auto U = [&](int i) -> double& { return u[static_cast<std::ptrdiff_t>(i) * iue]; };
    double cl = std::fabs(U(lpivot));
    if (mode != 2) {
        for (int j = l1; j < m; ++j) cl = std::max(std::fabs(U(j)), cl);
        if (cl <= 0) return;
        // Dividing by the largest magnitude keeps the squares from overflowing or vanishing.
        const double clinv = 1.0 / cl;
        double sm = (U(lpivot) * clinv) * (U(lpivot) * clinv);
        for (int j = l1; j < m; ++j) sm += (U(j) * clinv) * (U(j) * clinv);
        cl = cl * std::sqrt(sm);
        // Giving the new pivot the opposite sign makes the next subtraction add magnitudes, which
        // avoids cancellation.
        if (U(lpivot) > 0) cl = -cl;
        up = U(lpivot) - cl;
        U(lpivot) = cl;
    } else if (cl <= 0) {
        return;
    }
    if (ncv <= 0) return;
    const double b = up * U(lpivot);
    // A proper reflection has up and the pivot of opposite sign, so b is negative; zero would also
    // be a divisor below.
    if (b >= 0) return;
    for (int k = 0; k < ncv; ++k) {
        double* ck = c + static_cast<std::ptrdiff_t>(k) * icv;
        auto C = [&](int i) -> double& { return ck[static_cast<std::ptrdiff_t>(i) * ice]; };
        double sm = C(lpivot) * up;
        for (int i = l1; i < m; ++i) sm += C(i) * U(i);
        if (!(std::fabs(sm) > small)) continue;
        sm = sm / b;
        C(lpivot) += sm * up;
        for (int i = l1; i < m; ++i) C(i) += sm * U(i);
    }
}

// Finds c and s so that c*a + s*b = sig and c*b - s*a = 0. For a = 3, b = 4 they are 0.6 and 0.8,
// with sig = 5. Dividing by the larger magnitude keeps the ratio at most 1.
void nnls_make_givens(double a, double b, double& c, double& s, double& sig) {
    if (std::fabs(a) > std::fabs(b)) {
        const double r = b / a;
        const double q = std::sqrt(1.0 + r * r);
        c = std::copysign(1.0 / q, a);
        s = c * r;
        sig = std::fabs(a) * q;
    } else if (std::fabs(b) < small) {
        sig = 0.0;
        c = 0.0;
        s = 1.0;
    } else {
        const double r = a / b;
        const double q = std::sqrt(1.0 + r * r);
        s = std::copysign(1.0 / q, b);
        c = s * r;
        sig = std::fabs(b) * q;
    }
}

void nnls_apply_givens(double c, double s, double& x, double& y) {
    // The new x waits in a temporary because y still needs the old one.
    const double xr = c * x + s * y;
    y = c * y - s * x;
    x = xr;
}

void NNLS(NnlsMatrix A, int m, int n, std::span<double> B, std::span<double> X, double& rnorm, std::span<double> w,
          std::span<int> index, int& mode) {
    mode = 0;
    rnorm = 1.0E32;
    if (arguments_rejected(A, m, n, B.size(), X.size(), w.size(), index.size())) {
        mode = 1;
        return;
    }
    constexpr double factor = 0.01;
    const int lda = A.rows;
    // 1-based views, so that the loops read like the published routine.
    auto a = [&](int i, int j) -> double& { return A.data[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lda]; };
    auto acol = [&](int j) { return A.data + static_cast<std::ptrdiff_t>(j - 1) * lda; };
    auto b = [&](int i) -> double& { return B[i - 1]; };
    auto x = [&](int j) -> double& { return X[j - 1]; };
    auto W = [&](int j) -> double& { return w[j - 1]; };
    auto idx = [&](int k) -> int& { return index[k - 1]; };
    std::vector<double> zz_store(m);
    auto zz = [&](int i) -> double& { return zz_store[i - 1]; };

    for (int i = 1; i <= n; ++i) {
        x(i) = 0.0;
        idx(i) = i;
    }
    // From here index is split in two: places 1 to nsetp hold the positive set in triangle order,
    // and iz1 to iz2 the zero set. npp1 stays nsetp + 1.
    int iz1 = 1;
    const int iz2 = n;
    int nsetp = 0;
    int npp1 = 1;
    int iter = 0;
    const int itmax = 3 * n;

    // Back substitution of the positive set's triangle into zz.
    auto solve_triangle = [&] {
        // Works by columns: jj is the column solved in the previous pass, and its value zz(ip + 1)
        // is taken out of the rows above before the next division.
        int jj = 0;
        for (int l = 1; l <= nsetp; ++l) {
            const int ip = nsetp + 1 - l;
            if (l != 1)
                for (int ii = 1; ii <= ip; ++ii) zz(ii) -= a(ii, jj) * zz(ip + 1);
            jj = idx(ip);
            zz(ip) /= a(ip, jj);
        }
    };

    for (;;) {
        if (iz1 > iz2 || nsetp >= m) break;
        for (int iz = iz1; iz <= iz2; ++iz) {
            const int j = idx(iz);
            double sm = 0.0;
            // The rows up to nsetp are already fitted exactly, so the remaining rows alone give
            // the gradient. A positive value means that raising this variable lowers the residual.
            for (int l = npp1; l <= m; ++l) sm += a(l, j) * b(l);
            W(j) = sm;
        }
        // Choose the column that enters the positive set.
        int j = 0;
        int izmax = 0;
        bool accepted = false;
        double up = 0.0;
        for (;;) {
            double wmax = 0.0;
            izmax = 0;
            for (int iz = iz1; iz <= iz2; ++iz) {
                const int jz = idx(iz);
                if (W(jz) > wmax) {
                    wmax = W(jz);
                    izmax = iz;
                }
            }
            if (izmax == 0) break;
            j = idx(izmax);
            // Building the reflection changes just this one element of the column, so saving it is
            // enough to undo a rejected candidate.
            const double asave = a(npp1, j);
            nnls_householder(1, npp1 - 1, npp1, m, acol(j), 1, up, nullptr, 1, 1, 0);
            double unorm = 0.0;
            for (int l = 1; l <= nsetp; ++l) unorm += a(l, j) * a(l, j);
            unorm = std::sqrt(unorm);
            // Adds 1% of the new diagonal to the norm of the column's upper part. If the
            // floating-point sum does not change, the column is nearly dependent on the positive
            // set and is refused.
            if ((unorm + std::fabs(a(npp1, j)) * factor) - unorm > 0) {
                for (int l = 1; l <= m; ++l) zz(l) = b(l);
                nnls_householder(2, npp1 - 1, npp1, m, acol(j), 1, up, zz_store.data(), 1, 1, 1);
                // This is the value the new variable would take; the trial runs on zz, so B is
                // unchanged if it is not positive.
                const double ztest = zz(npp1) / a(npp1, j);
                if (ztest > 0) {
                    accepted = true;
                    break;
                }
            }
            a(npp1, j) = asave;
            // Zeroing the gradient removes the candidate from the next search, so the loop ends
            // once no positive one is left.
            W(j) = 0.0;
        }
        if (!accepted) break;

        for (int l = 1; l <= m; ++l) b(l) = zz(l);
        idx(izmax) = idx(iz1);
        idx(iz1) = j;
        ++iz1;
        nsetp = npp1;
        ++npp1;
        for (int jz = iz1; jz <= iz2; ++jz)
            nnls_householder(2, nsetp - 1, npp1 - 1, m, acol(j), 1, up, acol(idx(jz)), 1, lda, 1);
        // The reflection vector lies in these elements, so they can be cleared only after the
        // other columns have been transformed.
        if (nsetp != m)
            for (int l = npp1; l <= m; ++l) a(l, j) = 0.0;
        W(j) = 0.0;
        solve_triangle();

        // Keep the positive set feasible.
        bool limit = false;
        for (;;) {
            ++iter;
            if (iter > itmax) {
                logerr({"NNLS.ERROR: iteration count exceeded."});
                mode = 2;
                limit = true;
                break;
            }
            // A start of 2 means that nothing limits the step, since a real ratio is at most 1.
            // For x = 2 and zz = -2, t is 0.5, and the step below brings x to exactly 0.
            double alpha = 2.0;
            int jj = 0;
            for (int ip = 1; ip <= nsetp; ++ip) {
                const int l = idx(ip);
                if (zz(ip) <= 0) {
                    const double t = -x(l) / (zz(ip) - x(l));
                    if (t < alpha) {
                        alpha = t;
                        jj = ip;
                    }
                }
            }
            if (alpha > 1.999999) {
                for (int ip = 1; ip <= nsetp; ++ip) x(idx(ip)) = zz(ip);
                break;
            }
            for (int ip = 1; ip <= nsetp; ++ip) {
                const int l = idx(ip);
                x(l) = x(l) + alpha * (zz(ip) - x(l));
            }
            // Move the variable that limited the step, and any other that is no
            // longer positive, back to the zero set.
            while (jj != 0) {
                const int removed = idx(jj);
                x(removed) = 0.0;
                // Closing the gap moves each later column one place left, which leaves one element
                // below the diagonal; a rotation of the two rows removes it.
                for (int k = jj + 1; k <= nsetp; ++k) {
                    const int col = idx(k);
                    idx(k - 1) = col;
                    double cc = 0.0;
                    double ss = 0.0;
                    double sig = 0.0;
                    nnls_make_givens(a(k - 1, col), a(k, col), cc, ss, sig);
                    a(k - 1, col) = sig;
                    a(k, col) = 0.0;
                    // The rotation covers the zero-set columns too, since their gradients are
                    // later computed from the same transformed rows as b.
                    for (int l = 1; l <= n; ++l)
                        if (l != col) nnls_apply_givens(cc, ss, a(k - 1, l), a(k, l));
                    nnls_apply_givens(cc, ss, b(k - 1), b(k));
                }
                npp1 = nsetp;
                --nsetp;
                --iz1;
                idx(iz1) = removed;
                jj = 0;
                for (int k = 1; k <= nsetp; ++k) {
                    if (x(idx(k)) <= 0) {
                        jj = k;
                        break;
                    }
                }
            }
            // The triangle has changed, so the trial solution is rebuilt from b before feasibility
            // is tested again.
            for (int i = 1; i <= m; ++i) zz(i) = b(i);
            solve_triangle();
        }
        if (limit) break;
    }

    // The transformations preserve length, so the part of b below the triangle is the residual.
    // This also runs after the iteration limit, with mode 2 and x as last stepped.
    double sm = 0.0;
    if (npp1 <= m) {
        for (int i = npp1; i <= m; ++i) sm += b(i) * b(i);
    } else {
        for (int j = 1; j <= n; ++j) W(j) = 0.0;
    }
    rnorm = std::sqrt(sm);
}

}  // namespace kestrel
