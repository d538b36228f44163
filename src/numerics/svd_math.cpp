/*
 * Computes a singular value decomposition with one template that thin public wrappers instantiate
 * for double and float. The input is checked and, at extreme magnitudes, rescaled; reflections
 * then reduce it in place to two diagonals held in sv and ev, while um and vm store the reflection
 * vectors. Those vectors are expanded into orthogonal columns before the iteration starts, because
 * the expansion tests sv and ev for skipped reflections and the iteration overwrites both. The
 * iteration touches only the two diagonals and repeats its rotations on the columns of um and vm
 * when these are wanted.
 */
#include "numerics/svd_math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrel {

namespace {

// Dividing the smaller argument by twice the larger keeps the ratio v within 0.5 in size, so no
// square of a or b is formed that could overflow. For a = 3, b = 4: u = 8, v = 0.375, r = 0.625 *
// 8 = 5, s = 0.8, c = 0.6, and b becomes 1 / 0.6. The result r takes the sign of the larger
// argument.
template <class T>
void givens_transform(T& a, T& b, T& c, T& s) {
    const T quarter = T(0.25);
    // The first branch also takes a NaN in either argument.
    if (!(std::fabs(a) <= std::fabs(b))) {
        const T u = a + a;
        const T v = b / u;
        const T r = std::sqrt(quarter + v * v) * u;
        c = a / r;
        s = v * (c + c);
        b = s;
        a = r;
    } else if (b != T(0)) {
        const T u = b + b;
        const T v = a / u;
        const T r = std::sqrt(quarter + v * v) * u;
        s = b / r;
        c = v * (s + s);
        // The value 1 stands for c = 0, where 1 / c does not exist.
        b = T(1);
        if (c != T(0)) b = T(1) / c;
        a = r;
    } else {
        // Both arguments are zero: the identity rotation, with a and b left as they are.
        c = T(1);
        s = T(0);
    }
}

template <class T>
void vector_rotate(int n, T* x, T* y, T c, T s) {
    for (int i = 0; i < n; ++i) {
        // The new x waits in t because the y update still needs the old x[i].
        const T t = c * x[i] + s * y[i];
        y[i] = c * y[i] - s * x[i];
        x[i] = t;
    }
}

template <class T>
void vector_swap(int n, T* x, T* y) {
    if (n <= 0) return;
    // The remainder goes first so that the main loop can run in whole triples: n = 7 swaps one
    // entry, then two groups of three.
    const int lead = n % 3;
    for (int i = 0; i < lead; ++i) std::swap(x[i], y[i]);
    for (int i = lead; i < n; i += 3) {
        std::swap(x[i], y[i]);
        std::swap(x[i + 1], y[i + 1]);
        std::swap(x[i + 2], y[i + 2]);
    }
}

// Power-of-two exponent that brings the largest entry near 1 when the plain
// sums of squares of the reduction would overflow or underflow; 0 otherwise.
// Returns false when an entry is not finite.
template <class T>
bool scale_exponent(MatrixRef<T> x, int n, int p, int& k) {
    T big = 0;
    for (int j = 0; j < p; ++j) {
        const T* col = x.col(j);
        for (int i = 0; i < n; ++i) {
            const T a = std::fabs(col[i]);
            // Written as a negated comparison so that a NaN fails it as well as an infinity.
            if (!(a <= std::numeric_limits<T>::max())) return false;
            big = std::max(big, a);
        }
    }
    // The margin of 10 leaves room for adding up many squares. For double half_max is 502, so
    // entries up to 2^502 have squares up to 2^1004, and about 2^20 of them fit below the overflow
    // limit.
    constexpr int half_max = std::numeric_limits<T>::max_exponent / 2 - 10;
    constexpr int half_min = std::numeric_limits<T>::min_exponent / 2 + 10;
    k = 0;
    // An all-zero matrix keeps k = 0, since ilogb has no useful exponent for zero.
    if (big > T(0) && (big > std::ldexp(T(1), half_max) || big < std::ldexp(T(1), half_min))) k = std::ilogb(big);
    return true;
}

template <class T>
int svd_linpack(MatrixRef<T> xm, int n, int p, std::span<T> sv, std::span<T> ev, MatrixRef<T> um, MatrixRef<T> vm,
                int job) {
    const int mm_order = std::min(n + 1, p);
    int scale_k = 0;
    if (!scale_exponent(xm, n, p, scale_k)) {
        std::fill_n(sv.begin(), mm_order, std::numeric_limits<T>::quiet_NaN());
        std::fill_n(ev.begin(), p, std::numeric_limits<T>::quiet_NaN());
        return mm_order;
    }
    if (scale_k != 0) {
        for (int j = 0; j < p; ++j)
            for (int i = 0; i < n; ++i) xm(i, j) = std::ldexp(xm(i, j), -scale_k);
    }

    // 1-based views, so that the reduction reads like the published routine.
    auto X = [&](int i, int j) -> T& { return xm(i - 1, j - 1); };
    auto U = [&](int i, int j) -> T& { return um(i - 1, j - 1); };
    auto V = [&](int i, int j) -> T& { return vm(i - 1, j - 1); };
    auto S = [&](int l) -> T& { return sv[l - 1]; };
    auto E = [&](int l) -> T& { return ev[l - 1]; };
    std::vector<T> work_store(n);
    auto W = [&](int i) -> T& { return work_store[i - 1]; };
    auto ucol = [&](int j) { return um.col(j - 1); };
    auto vcol = [&](int j) { return vm.col(j - 1); };

    constexpr int maxit = 30;
    // For job = 21 the tens digit gives jobu = 2, so U has min(n, p) columns, and the units digit
    // asks for V.
    const int jobu = (job % 100) / 10;
    const int ncu = jobu > 1 ? std::min(n, p) : n;
    const bool wantu = jobu != 0;
    const bool wantv = job % 10 != 0;
    int info = 0;

    const int nct = std::min(n - 1, p);
    // The last two columns need no row reflection: once the others are done, row p - 1 has a
    // single entry right of its diagonal.
    const int nrt = std::max(0, std::min(p - 2, n));
    const int lu = std::max(nct, nrt);
    // Runs one past nct, so with n = 5 and p = 3 it writes S(4); this is why sv must have p + 1
    // entries when n > p.
    for (int l = 1; l <= nct + 1; ++l) S(l) = T(0);

    // Householder reduction to upper bidiagonal form.
    for (int l = 1; l <= lu; ++l) {
        const int lp1 = l + 1;
        if (l <= nct) {
            T sum = 0;
            for (int i = l; i <= n; ++i) sum += X(i, l) * X(i, l);
            S(l) = std::sqrt(sum);
            if (S(l) != T(0)) {
                // Giving the norm the sign of the pivot makes the scaled pivot non-negative, so
                // adding 1 cannot cancel. X(l, l) then lies between 1 and 2 and can serve as the
                // divisor below.
                if (X(l, l) != T(0)) S(l) = std::copysign(std::fabs(S(l)), X(l, l));
                for (int i = l; i <= n; ++i) X(i, l) /= S(l);
                X(l, l) = T(1) + X(l, l);
            }
            S(l) = -S(l);
        }
        for (int j = lp1; j <= p; ++j) {
            // A zero S(l) means the column was already zero and no reflection exists; E(j) is
            // still saved from row l for the row step.
            if (l <= nct && S(l) != T(0)) {
                T dot = 0;
                for (int i = l; i <= n; ++i) dot += X(i, l) * X(i, j);
                const T t = -dot / X(l, l);
                for (int i = l; i <= n; ++i) X(i, j) += t * X(i, l);
            }
            E(j) = X(l, j);
        }
        // The reflection vector is kept in column l of U, from which the expansion below rebuilds
        // the orthogonal matrix.
        if (wantu && l <= nct)
            for (int i = l; i <= n; ++i) U(i, l) = X(i, l);
        if (l <= nrt) {
            T sum = 0;
            for (int i = lp1; i <= p; ++i) sum += E(i) * E(i);
            E(l) = std::sqrt(sum);
            if (E(l) != T(0)) {
                if (E(lp1) != T(0)) E(l) = std::copysign(std::fabs(E(l)), E(lp1));
                for (int i = lp1; i <= p; ++i) E(i) /= E(l);
                E(lp1) = T(1) + E(lp1);
            }
            E(l) = -E(l);
            if (lp1 <= n && E(l) != T(0)) {
                // W collects the product of the trailing block and the row vector, so the update
                // runs down columns, which are contiguous in memory.
                for (int i = lp1; i <= n; ++i) W(i) = T(0);
                for (int j = lp1; j <= p; ++j)
                    for (int i = lp1; i <= n; ++i) W(i) += E(j) * X(i, j);
                for (int j = lp1; j <= p; ++j) {
                    const T t = -E(j) / E(lp1);
                    for (int i = lp1; i <= n; ++i) X(i, j) += t * W(i);
                }
            }
            if (wantv)
                for (int i = lp1; i <= p; ++i) V(i, l) = E(i);
        }
    }

    // The bidiagonal matrix of order m.
    int m = std::min(p, n + 1);
    const int nctp1 = nct + 1;
    const int nrtp1 = nrt + 1;
    // When n <= p the last row gets no column reflection, so its diagonal entry is taken directly
    // from X. If p > n the order is m = n + 1, one row more than the matrix has, and that diagonal
    // entry is zero.
    if (nct < p) S(nctp1) = X(nctp1, nctp1);
    if (n < m) S(m) = T(0);
    if (nrtp1 < m) E(nrtp1) = X(nrtp1, m);
    E(m) = T(0);

    if (wantu) {
        for (int j = nctp1; j <= ncu; ++j) {
            for (int i = 1; i <= n; ++i) U(i, j) = T(0);
            U(j, j) = T(1);
        }
        // Working from the last reflection to the first lets each one act only on rows and columns
        // from l on. Columns after nct start as unit vectors.
        for (int l = nct; l >= 1; --l) {
            if (S(l) != T(0)) {
                for (int j = l + 1; j <= ncu; ++j) {
                    T dot = 0;
                    for (int i = l; i <= n; ++i) dot += U(i, l) * U(i, j);
                    const T t = -dot / U(l, l);
                    for (int i = l; i <= n; ++i) U(i, j) += t * U(i, l);
                }
                for (int i = l; i <= n; ++i) U(i, l) = -U(i, l);
                U(l, l) = T(1) + U(l, l);
                for (int i = 1; i <= l - 1; ++i) U(i, l) = T(0);
            } else {
                // No reflection was made for this column, so it is a plain unit vector.
                for (int i = 1; i <= n; ++i) U(i, l) = T(0);
                U(l, l) = T(1);
            }
        }
    }

    if (wantv) {
        for (int l = p; l >= 1; --l) {
            const int lp1 = l + 1;
            // The pivot of row reflection l sits at V(l + 1, l), one below the diagonal, because
            // these reflections leave the first l coordinates alone.
            if (l <= nrt && E(l) != T(0)) {
                for (int j = lp1; j <= p; ++j) {
                    T dot = 0;
                    for (int i = lp1; i <= p; ++i) dot += V(i, l) * V(i, j);
                    const T t = -dot / V(lp1, l);
                    for (int i = lp1; i <= p; ++i) V(i, j) += t * V(i, l);
                }
            }
            for (int i = 1; i <= p; ++i) V(i, l) = T(0);
            V(l, l) = T(1);
        }
    }

    // QR iteration on the bidiagonal matrix.
    const int mm = m;
    int iter = 0;
    while (m > 0) {
        // The count restarts whenever a value converges, so the limit holds per singular value. On
        // failure the entries after position m have already converged.
        if (iter >= maxit) {
            info = m;
            break;
        }
        int l = 0;
        for (int ll = m - 1; ll >= 1; --ll) {
            const T test = std::fabs(S(ll)) + std::fabs(S(ll + 1));
            const T ztest = test + std::fabs(E(ll));
            // An off-diagonal entry counts as zero when adding it does not change the sum of its
            // neighbours in working precision. The search runs upward from m - 1, so l marks the
            // start of the lowest unsplit block, or 0 if nothing splits.
            if (ztest == test) {
                E(ll) = T(0);
                l = ll;
                break;
            }
        }
        int kase;
        if (l == m - 1) {
            kase = 4;
        } else {
            int ls = l;
            for (int cand = m; cand >= l + 1; --cand) {
                T test = 0;
                // The neighbours at the block's ends are left out: E(m) lies outside the block and
                // E(l) has just been set to zero.
                if (cand != m) test += std::fabs(E(cand));
                if (cand != l + 1) test += std::fabs(E(cand - 1));
                const T ztest = test + std::fabs(S(cand));
                if (ztest == test) {
                    S(cand) = T(0);
                    ls = cand;
                    break;
                }
            }
            if (ls == l) {
                kase = 3;
            } else if (ls == m) {
                kase = 1;
            } else {
                kase = 2;
                l = ls;
            }
        }
        // Now l is the first row of the block to work on; in case 2 that is the row after the zero
        // diagonal entry.
        l = l + 1;

        T cs = 0;
        T sn = 0;
        switch (kase) {
            case 1: {  // deflate a negligible s(m)
                T f = E(m - 1);
                E(m - 1) = T(0);
                // Removing E(m - 1) creates a new entry one row further up, carried in f, until it
                // leaves the block at l. The next pass then finds s(m) isolated and accepts it.
                for (int k = m - 1; k >= l; --k) {
                    T t1 = S(k);
                    givens_transform(t1, f, cs, sn);
                    S(k) = t1;
                    if (k != l) {
                        f = -sn * E(k - 1);
                        E(k - 1) = cs * E(k - 1);
                    }
                    if (wantv) vector_rotate(p, vcol(k), vcol(m), cs, sn);
                }
                break;
            }
            case 2: {  // split at a negligible s(l - 1)
                T f = E(l - 1);
                E(l - 1) = T(0);
                // Here the unwanted entry moves right along row l - 1, and the rotations mix rows,
                // so they go to U instead of V.
                for (int k = l; k <= m; ++k) {
                    T t1 = S(k);
                    givens_transform(t1, f, cs, sn);
                    S(k) = t1;
                    f = -sn * E(k);
                    E(k) = cs * E(k);
                    if (wantu) vector_rotate(n, ucol(k), ucol(l - 1), cs, sn);
                }
                break;
            }
            case 3: {  // one implicitly shifted QR step
                // Not zero here, since a zero S or E in the block would have been caught as
                // negligible above.
                const T scale = std::max(
                    {std::fabs(S(m)), std::fabs(S(m - 1)), std::fabs(E(m - 1)), std::fabs(S(l)), std::fabs(E(l))});
                const T sm = S(m) / scale;
                const T smm1 = S(m - 1) / scale;
                const T emm1 = E(m - 1) / scale;
                const T sl = S(l) / scale;
                const T el = E(l) / scale;
                // The shift is the smaller root of t^2 + 2bt - c = 0, and sm^2 - shift is an
                // eigenvalue of the trailing 2 x 2 part of B'B. Giving the square root the sign of
                // b avoids cancellation: b = 0.5 and c = 0.0625 give 0.0625 / (0.5 + 0.559) =
                // 0.059.
                const T b = ((smm1 + sm) * (smm1 - sm) + emm1 * emm1) / T(2);
                const T c = (sm * emm1) * (sm * emm1);
                T shift = 0;
                if (!(b == T(0) && c == T(0))) {
                    shift = std::sqrt(b * b + c);
                    if (b < T(0)) shift = -shift;
                    shift = c / (b + shift);
                }
                T f = (sl + sm) * (sl - sm) + shift;
                T g = sl * el;
                for (int k = l; k <= m - 1; ++k) {
                    givens_transform(f, g, cs, sn);
                    // For k = l, f and g only set the direction of the first rotation, so there is
                    // no entry to store.
                    if (k != l) E(k - 1) = f;
                    f = cs * S(k) + sn * E(k);
                    E(k) = cs * E(k) - sn * S(k);
                    g = sn * S(k + 1);
                    S(k + 1) = cs * S(k + 1);
                    if (wantv) vector_rotate(p, vcol(k), vcol(k + 1), cs, sn);
                    givens_transform(f, g, cs, sn);
                    S(k) = f;
                    f = cs * E(k) + sn * S(k + 1);
                    S(k + 1) = -sn * E(k) + cs * S(k + 1);
                    g = sn * E(k + 1);
                    E(k + 1) = cs * E(k + 1);
                    // With m = n + 1 the last step would need column n + 1 of U, which does not
                    // exist.
                    if (wantu && k < n) vector_rotate(n, ucol(k), ucol(k + 1), cs, sn);
                }
                E(m - 1) = f;
                ++iter;
                break;
            }
            default: {  // s(l) has converged: make it positive and move it into order
                if (!(S(l) >= T(0))) {
                    S(l) = -S(l);
                    // Flipping the column of V together with the value keeps the product U S V'
                    // the same.
                    if (wantv)
                        for (int i = 1; i <= p; ++i) V(i, l) = -V(i, l);
                }
                // Values after l are already in descending order, so the new one sinks to its
                // place: 3 arriving before 5 and 2 gives 5, 3, 2.
                while (l != mm && !(S(l) >= S(l + 1))) {
                    std::swap(S(l), S(l + 1));
                    if (wantv && l < p) vector_swap(p, vcol(l), vcol(l + 1));
                    if (wantu && l < n) vector_swap(n, ucol(l), ucol(l + 1));
                    ++l;
                }
                iter = 0;
                --m;
                break;
            }
        }
    }

    if (scale_k != 0) {
        // Undoes the initial scaling; the singular vectors do not depend on it.
        for (int l = 1; l <= mm; ++l) S(l) = std::ldexp(S(l), scale_k);
        for (int l = 1; l <= p; ++l) E(l) = std::ldexp(E(l), scale_k);
    }
    return info;
}

}  // namespace

int svdr8(MatrixRef<double> x, int n, int p, std::span<double> s, std::span<double> e, MatrixRef<double> u,
          MatrixRef<double> v, int job) {
    return svd_linpack(x, n, p, s, e, u, v, job);
}

int svdr4(MatrixRef<float> x, int n, int p, std::span<float> s, std::span<float> e, MatrixRef<float> u,
          MatrixRef<float> v, int job) {
    return svd_linpack(x, n, p, s, e, u, v, job);
}

void dgivenstransform1(double& a, double& b, double& c, double& s) { givens_transform(a, b, c, s); }
void sgivenstransform1(float& a, float& b, float& c, float& s) { givens_transform(a, b, c, s); }

void dvectorrotate1(int n, double* x, double* y, double c, double s) { vector_rotate(n, x, y, c, s); }
void svectorrotate1(int n, float* x, float* y, float c, float s) { vector_rotate(n, x, y, c, s); }

void dvectorswap1(int n, double* x, double* y) { vector_swap(n, x, y); }
void svectorswap1(int n, float* x, float* y) { vector_swap(n, x, y); }

}  // namespace kestrel
