#include "numerics/bvls_inv.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

constexpr double tiny = std::numeric_limits<double>::min();

int report_crossed_bounds(int j, double lo, double hi) {
    const auto detail = fortran_write("(A,I0,A,G14.6,A,I0,A,G14.6)", {"Model parameter lower bound BL(", j, ")=", lo,
                                                                     " > upper bound BU(", j, ")=", hi});
    logerr({"BVLS.ERROR:", detail.value_or("Model parameter lower bound > upper bound")});
    return 1;
}

// r = b - A x, each r(i) reduced over the columns in order, four columns a
// pass so that r is read and written once for four products.
void residual(int m, int n, MatrixRef<const double> a, const double* b, const double* x, double* r) {
    std::copy(b, b + m, r);
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const double* a0 = a.col(j);
        const double* a1 = a.col(j + 1);
        const double* a2 = a.col(j + 2);
        const double* a3 = a.col(j + 3);
        const double x0 = x[j], x1 = x[j + 1], x2 = x[j + 2], x3 = x[j + 3];
        for (int i = 0; i < m; ++i) r[i] = (((r[i] - a0[i] * x0) - a1[i] * x1) - a2[i] * x2) - a3[i] * x3;
    }
    for (; j < n; ++j) {
        const double* aj = a.col(j);
        const double xj = x[j];
        for (int i = 0; i < m; ++i) r[i] -= aj[i] * xj;
    }
}

// w(j) = A(:, j)' r for every column. Four columns are summed side by side,
// each in row order, so the sums are those of one column at a time.
void gradient(int m, int n, MatrixRef<const double> a, const double* r, double* w) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const double* a0 = a.col(j);
        const double* a1 = a.col(j + 1);
        const double* a2 = a.col(j + 2);
        const double* a3 = a.col(j + 3);
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int i = 0; i < m; ++i) {
            s0 += a0[i] * r[i];
            s1 += a1[i] * r[i];
            s2 += a2[i] * r[i];
            s3 += a3[i] * r[i];
        }
        w[j] = s0;
        w[j + 1] = s1;
        w[j + 2] = s2;
        w[j + 3] = s3;
    }
    for (; j < n; ++j) {
        const double* aj = a.col(j);
        double sum = 0;
        for (int i = 0; i < m; ++i) sum += aj[i] * r[i];
        w[j] = sum;
    }
}

// Applies the reflection (u1, v) with the divisor denom to ncol columns that
// start at c (leading dimension ld): entry 0 of each column pairs with u1 and
// entries 1 .. len with v. Four columns are handled side by side, each sum in
// row order as for one column at a time.
void reflect_columns(int len, int ncol, const double* v, double* c, int ld, double u1, double denom) {
    auto apply = [&](double* col, double dot) {
        const double k = dot / denom;
        double* rest = col + 1;
        for (int i = 0; i < len; ++i) rest[i] -= k * v[i];
        col[0] -= k * u1;
    };
    int jc = 0;
    for (; jc + 4 <= ncol; jc += 4) {
        double* c0 = c + static_cast<std::ptrdiff_t>(jc) * ld;
        double* c1 = c0 + ld;
        double* c2 = c1 + ld;
        double* c3 = c2 + ld;
        double d0 = u1 * c0[0], d1 = u1 * c1[0], d2 = u1 * c2[0], d3 = u1 * c3[0];
        for (int i = 0; i < len; ++i) {
            d0 += c0[i + 1] * v[i];
            d1 += c1[i + 1] * v[i];
            d2 += c2[i + 1] * v[i];
            d3 += c3[i + 1] * v[i];
        }
        apply(c0, d0);
        apply(c1, d1);
        apply(c2, d2);
        apply(c3, d3);
    }
    for (; jc < ncol; ++jc) {
        double* col = c + static_cast<std::ptrdiff_t>(jc) * ld;
        double d = u1 * col[0];
        for (int i = 0; i < len; ++i) d += col[i + 1] * v[i];
        apply(col, d);
    }
}

int report_too_many_free(int nact, int m) {
    logerr_file({"BVLS.ERROR:", "More active model parameters " + std::to_string(nact) + " than data " +
                                    std::to_string(m) + " in starting solution."});
    return 1;
}

}  // namespace

int bvls(int key, int m, int n, MatrixRef<const double> a, std::span<const double> b, std::span<const double> bl,
         std::span<const double> bu, std::span<double> x, double& rnorm, std::span<int> istate, int& loopA) {
    constexpr double eps = 1.0E-11;
    loopA = 0;

    // 1-based views of the published routine's arrays.
    auto B = [&](int i) { return b[i - 1]; };
    auto BL = [&](int j) { return bl[j - 1]; };
    auto BU = [&](int j) { return bu[j - 1]; };
    auto X = [&](int j) -> double& { return x[j - 1]; };
    auto IS = [&](int k) -> int& { return istate[k - 1]; };
    auto acol = [&](int j) { return a.col(j - 1); };

    double bdiff = 0;
    for (int j = 1; j <= n; ++j) {
        if (BL(j) > BU(j)) return report_crossed_bounds(j, BL(j), BU(j));
        bdiff = std::max(bdiff, BU(j) - BL(j));
    }
    if (bdiff < tiny) {
        logerr({"BVLS.ERROR:", "No free model parameters, check BL(:) & BU(:) input bounds."});
        return 1;
    }

    int nbound = n;
    if (key == 0) {
        for (int j = 1; j <= n; ++j) IS(j) = -j;
    } else {
        nbound = IS(n + 1);
    }
    int nact = n - nbound;
    if (nact > m) return report_too_many_free(nact, m);
    for (int k = 1; k <= nbound; ++k) {
        const int j = std::abs(IS(k));
        X(j) = IS(k) < 0 ? BL(j) : BU(j);
    }
    for (int k = nbound + 1; k <= n; ++k) {
        const int j = IS(k);
        X(j) = (BU(j) + BL(j)) / 2;
    }
    double bsq = 0;
    for (int i = 1; i <= m; ++i) bsq += B(i) * B(i);
    const double bnorm = std::sqrt(bsq);

    const int mm = m;
    std::vector<double> w_store(n);
    std::vector<double> act_store(static_cast<std::size_t>(m) * (m + 2));
    std::vector<double> zz_store(m);
    auto W = [&](int j) -> double& { return w_store[j - 1]; };
    auto ZZ = [&](int k) { return zz_store[k - 1]; };
    auto actcol = [&](int j) { return act_store.data() + static_cast<std::ptrdiff_t>(j - 1) * m; };
    double* resid = actcol(mm + 1);

    int jj = 0;      // the variable last moved to a bound; it may not come straight back
    int ifrom5 = 0;  // sign of the bound that the newly freed variable came from
    int iact = 0;
    double sj = 0;
    const int maxloop = 3 * n;
    for (loopA = 1; loopA <= maxloop; ++loopA) {
        // Residual, negative gradient and objective at the current x.
        residual(m, n, a, b.data(), x.data(), resid);
        double obj = 0;
        for (int i = 0; i < m; ++i) obj += resid[i] * resid[i];
        gradient(m, n, a, resid, w_store.data());
        if (std::sqrt(obj) <= bnorm * eps || (loopA > 1 && nbound == 0)) {
            IS(n + 1) = nbound;
            rnorm = std::sqrt(obj);
            return 0;
        }
        for (int k = nbound + 1; k <= n; ++k) {
            const double* aj = acol(IS(k));
            const double xj = X(IS(k));
            for (int i = 0; i < m; ++i) resid[i] += aj[i] * xj;
        }

        bool select = !(loopA == 1 && key != 0);
        bool next_main = false;
        while (!next_main) {
            if (select) {
                // Free the bound variable whose gradient points most steeply inwards.
                int it = 1;
                for (;;) {
                    double worst = 0;
                    it = 1;
                    for (int j = 1; j <= nbound; ++j) {
                        const int ks = std::abs(IS(j));
                        const double bad = IS(j) < 0 ? -W(ks) : W(ks);
                        if (bad < worst) {
                            it = j;
                            worst = bad;
                            iact = ks;
                        }
                    }
                    if (worst >= 0) {
                        IS(n + 1) = nbound;
                        rnorm = std::sqrt(obj);
                        return 0;
                    }
                    if (iact != jj) break;
                    W(jj) = 0;
                }
                const double bound = IS(it) > 0 ? BU(iact) : BL(iact);
                const double* ai = acol(iact);
                for (int i = 0; i < m; ++i) resid[i] += bound * ai[i];
                ifrom5 = IS(it);
                IS(it) = IS(nbound);
                --nbound;
                ++nact;
                IS(nbound + 1) = iact;
                if (mm < nact) return report_too_many_free(nact, m);
            }
            select = true;

            // Solve on the free set, stepping back to the bounds until feasible.
            for (;;) {
                double* rhs = actcol(mm + 2);
                std::copy(resid, resid + m, rhs);
                for (int k = nbound + 1; k <= n; ++k) {
                    const double* aj = acol(IS(k));
                    std::copy(aj, aj + m, actcol(nact + 1 - k + nbound));
                }
                int info = 0;
                qr(m, nact, MatrixRef<double>{act_store.data(), m, mm + 2}, std::span<double>(rhs, m),
                   std::span<double>(zz_store.data(), nact), info);
                if (info < 0 || (ifrom5 > 0 && ZZ(nact) > BU(iact)) || (ifrom5 < 0 && ZZ(nact) < BL(iact))) {
                    // Dependent, or the freed variable moved away from the feasible
                    // region: put the latest free variable back to its bound.
                    const int jr = IS(nbound + 1);
                    const bool upper = X(jr) - BU(jr) >= 0;
                    const double back = upper ? BU(jr) : BL(jr);
                    ++nbound;
                    IS(nbound) = upper ? jr : -jr;
                    --nact;
                    const double* ar = acol(jr);
                    for (int i = 0; i < m; ++i) resid[i] -= back * ar[i];
                    X(jr) = back;
                    ifrom5 = 0;
                    W(jr) = 0;
                    break;
                }
                if (ifrom5 != 0) jj = 0;
                ifrom5 = 0;

                int k1 = 0;
                bool feasible = true;
                for (int k = 1; k <= nact; ++k) {
                    k1 = k;
                    const int j = IS(k + nbound);
                    const double z = ZZ(nact + 1 - k);
                    if (z < BL(j) || z > BU(j)) {
                        feasible = false;
                        break;
                    }
                }
                if (feasible) {
                    for (int k = 1; k <= nact; ++k) X(IS(k + nbound)) = ZZ(nact + 1 - k);
                    next_main = true;
                    break;
                }

                double alpha = 2.0;
                double alf = alpha;
                for (int k = k1; k <= nact; ++k) {
                    const int j = IS(k + nbound);
                    const double z = ZZ(nact + 1 - k);
                    if (z > BU(j)) alf = (BU(j) - X(j)) / (z - X(j));
                    if (z < BL(j)) alf = (BL(j) - X(j)) / (z - X(j));
                    if (alf < alpha) {
                        alpha = alf;
                        jj = j;
                        sj = z - BL(j) >= 0 ? 1.0 : -1.0;
                    }
                }
                for (int k = 1; k <= nact; ++k) {
                    const int j = IS(k + nbound);
                    X(j) = X(j) + alpha * (ZZ(nact + 1 - k) - X(j));
                }
                const int noldb = nbound;
                for (int k = 1; k <= nact; ++k) {
                    const int j = IS(k + noldb);
                    const double* aj = acol(j);
                    if ((BU(j) - X(j)) <= 0 || (j == jj && sj > 0)) {
                        X(j) = BU(j);
                        IS(k + noldb) = IS(nbound + 1);
                        IS(nbound + 1) = j;
                        ++nbound;
                        for (int i = 0; i < m; ++i) resid[i] -= BU(j) * aj[i];
                    } else if ((X(j) - BL(j)) <= 0 || (j == jj && sj < 0)) {
                        X(j) = BL(j);
                        IS(k + noldb) = IS(nbound + 1);
                        IS(nbound + 1) = -j;
                        ++nbound;
                        for (int i = 0; i < m; ++i) resid[i] -= BL(j) * aj[i];
                    }
                }
                nact = n - nbound;
                if (nact <= 0) {
                    next_main = true;
                    break;
                }
            }
        }
    }
    loopA = maxloop;
    logerr_file({"BVLS failed to converge within " + std::to_string(maxloop) + " iterations."});
    return 1;
}

void qr(int m, int n, MatrixRef<double> a, std::span<double> b, std::span<double> x, int& info) {
    if (m < n) {
        info = -2;
        return;
    }
    info = -1;
    auto A = [&](int i, int j) -> double& { return a(i - 1, j - 1); };
    auto B = [&](int i) -> double& { return b[i - 1]; };
    auto X = [&](int j) -> double& { return x[j - 1]; };
    for (int j = 1; j <= n; ++j) {
        double sq = 0;
        for (int i = j; i <= m; ++i) sq += A(i, j) * A(i, j);
        if (sq == 0) return;
        const double qv1 = -std::copysign(std::sqrt(sq), A(j, j));
        const double u1 = A(j, j) - qv1;
        A(j, j) = qv1;
        const int j1 = j + 1;
        const double denom = std::fabs(qv1 * u1);
        reflect_columns(m - j, n - j, a.col(j - 1) + j, a.col(j) + (j - 1), a.rows, u1, denom);
        double dot = u1 * B(j);
        for (int i = j1; i <= m; ++i) dot += B(i) * A(i, j);
        const double c = dot / denom;
        B(j) -= c * u1;
        for (int i = j1; i <= m; ++i) B(i) -= c * A(i, j);
    }
    for (int i = n; i >= 1; --i) {
        double sum = B(i);
        for (int j = i + 1; j <= n; ++j) sum -= A(i, j) * X(j);
        if (std::fabs(A(i, i)) < tiny) return;
        X(i) = sum / A(i, i);
    }
    info = 0;
}

}  // namespace kestrel
