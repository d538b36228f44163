// A straightforward bounded least-squares solve for comparison with bvls:
// the same active-set method, with the residual, the gradient and the
// right-hand side of the free-set solve (b less the bound variables) formed
// in full in every iteration and the free set factorised from scratch (qr) on
// every solve. It takes the same decisions as bvls, so both must reach the
// same bound set.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "numerics/bvls_inv.h"

namespace kestrel::testing {

// Solves the bounded problem by moving variables between a bound set and a free set until no bound
// variable would gain by moving inwards. Each main iteration recomputes the gradient, frees the
// most promising variable and solves for the free ones; a solution outside the box is cut back to
// the first bound met, and the smaller free set is solved again. The first nbound entries of
// istate are the bound variables and the rest are free, and resid is kept equal to b less the
// bound columns.
struct ReferenceSolution {
    int status = -1;  // 0, or 1 for the failures that bvls reports
    std::vector<double> x;
    double rnorm = 0;
    std::vector<int> istate;
    int loopA = 0;
};

// key 0 only; the arrays are those of bvls, 0-based.
inline ReferenceSolution reference_bvls(int m, int n, MatrixRef<const double> a, std::span<const double> b,
                                        std::span<const double> bl, std::span<const double> bu) {
    constexpr double eps = 1.0E-11;
    ReferenceSolution out;
    out.x.assign(n, 0.0);
    out.istate.assign(n + 1, 0);
    // These accessors take numbers from 1, so that the sign of an istate entry can carry the
    // bound; there is no -0.
    auto X = [&](int j) -> double& { return out.x[j - 1]; };
    auto IS = [&](int k) -> int& { return out.istate[k - 1]; };
    auto BL = [&](int j) { return bl[j - 1]; };
    auto BU = [&](int j) { return bu[j - 1]; };
    for (int j = 1; j <= n; ++j) IS(j) = -j;
    int nbound = n;
    int nact = 0;
    for (int j = 1; j <= n; ++j) X(j) = BL(j);
    double bnorm = 0;
    for (int i = 0; i < m; ++i) bnorm += b[i] * b[i];
    bnorm = std::sqrt(bnorm);

    std::vector<double> w(n), r(m), resid(m), act, rhs(m), zz(std::max(m, 1));
    // jj is the variable that last stopped a step, ifrom5 the signed entry of one just freed (0
    // once it has been checked), and iact the candidate to free.
    int jj = 0, ifrom5 = 0, iact = 0;
    double sj = 0;
    for (out.loopA = 1; out.loopA <= 3 * n; ++out.loopA) {
        double obj = 0;
        for (int i = 0; i < m; ++i) {
            r[i] = b[i];
            for (int j = 0; j < n; ++j) r[i] -= a(i, j) * out.x[j];
            obj += r[i] * r[i];
        }
        for (int j = 0; j < n; ++j) {
            // A positive w[j] means that raising x[j] lowers the misfit.
            double sum = 0;
            for (int i = 0; i < m; ++i) sum += a(i, j) * r[i];
            w[j] = sum;
        }
        auto accept = [&] {
            IS(n + 1) = nbound;
            out.rnorm = std::sqrt(obj);
            out.status = 0;
            return out;
        };
        if (std::sqrt(obj) <= bnorm * eps || (out.loopA > 1 && nbound == 0)) return accept();
        resid.assign(b.begin(), b.begin() + m);
        for (int k = 1; k <= nbound; ++k)
            for (int i = 0; i < m; ++i) resid[i] -= a(i, std::abs(IS(k)) - 1) * X(std::abs(IS(k)));

        bool next_main = false;
        while (!next_main) {
            int it = 1;
            for (;;) {
                double worst = 0;
                it = 1;
                for (int j = 1; j <= nbound; ++j) {
                    const int ks = std::abs(IS(j));
                    // Negative when leaving the bound pays: at a lower bound with w = 3 it is -3.
                    // The most negative value wins, and the first on a tie.
                    const double bad = IS(j) < 0 ? -w[ks - 1] : w[ks - 1];
                    if (bad < worst) {
                        it = j;
                        worst = bad;
                        iact = ks;
                    }
                }
                if (worst >= 0) return accept();
                // The variable that has just been stopped at a bound would be freed again and
                // could cycle, so its gradient is zeroed and the search repeated.
                if (iact != jj) break;
                w[jj - 1] = 0;
            }
            const double bound = IS(it) > 0 ? BU(iact) : BL(iact);
            for (int i = 0; i < m; ++i) resid[i] += bound * a(i, iact - 1);
            ifrom5 = IS(it);
            // The last bound entry fills the gap and the freed variable becomes the first free
            // one: (-1, -2, -3) with it = 1 turns into (-3, -2, 1).
            IS(it) = IS(nbound);
            --nbound;
            ++nact;
            IS(nbound + 1) = iact;
            if (m < nact) {
                out.status = 1;
                return out;
            }

            for (;;) {
                // Column c of the free-set matrix is variable IS(n + 1 - c), newest last.
                act.assign(static_cast<std::size_t>(m) * nact, 0.0);
                for (int c = 1; c <= nact; ++c)
                    for (int i = 0; i < m; ++i) act[i + static_cast<std::size_t>(c - 1) * m] = a(i, IS(n + 1 - c) - 1);
                // A copy, because resid is still needed for the next free set.
                rhs = resid;
                int info = 0;
                qr(m, nact, {act.data(), m, nact}, rhs, std::span(zz).first(nact), info);
                auto Z = [&](int k) { return zz[nact - k]; };  // the value of IS(nbound + k)
                // The freed variable must move into the box. If it would go back past its bound,
                // or the columns are dependent, it is bound again and its zeroed w makes the
                // search choose another.
                if (info < 0 || (ifrom5 > 0 && Z(1) > BU(iact)) || (ifrom5 < 0 && Z(1) < BL(iact))) {
                    const int jr = IS(nbound + 1);
                    const bool upper = X(jr) - BU(jr) >= 0;
                    const double back = upper ? BU(jr) : BL(jr);
                    ++nbound;
                    IS(nbound) = upper ? jr : -jr;
                    --nact;
                    for (int i = 0; i < m; ++i) resid[i] -= back * a(i, jr - 1);
                    X(jr) = back;
                    ifrom5 = 0;
                    w[jr - 1] = 0;
                    break;
                }
                if (ifrom5 != 0) jj = 0;
                ifrom5 = 0;
                int k1 = 0;
                bool feasible = true;
                for (int k = 1; k <= nact; ++k) {
                    k1 = k;
                    const int j = IS(k + nbound);
                    if (Z(k) < BL(j) || Z(k) > BU(j)) {
                        feasible = false;
                        break;
                    }
                }
                if (feasible) {
                    for (int k = 1; k <= nact; ++k) X(IS(k + nbound)) = Z(k);
                    next_main = true;
                    break;
                }
                // Larger than a real step, which is at most 1. With x = 1, upper bound 3 and z = 5
                // the fraction is 2 / 4 = 0.5, and x then lands on 3.
                double alpha = 2.0, alf = alpha;
                for (int k = k1; k <= nact; ++k) {
                    const int j = IS(k + nbound);
                    const double z = Z(k);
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
                    X(j) = X(j) + alpha * (Z(k) - X(j));
                }
                // nbound grows inside the loop, while k still counts from the old start of the
                // free part.
                const int noldb = nbound;
                for (int k = 1; k <= nact; ++k) {
                    const int j = IS(k + noldb);
                    // jj is bound by the direction of its step even if rounding leaves it just
                    // inside, so the free set shrinks each time.
                    const bool up = (BU(j) - X(j)) <= 0 || (j == jj && sj > 0);
                    const bool lo = !up && ((X(j) - BL(j)) <= 0 || (j == jj && sj < 0));
                    if (!up && !lo) continue;
                    X(j) = up ? BU(j) : BL(j);
                    IS(k + noldb) = IS(nbound + 1);
                    IS(nbound + 1) = up ? j : -j;
                    ++nbound;
                    for (int i = 0; i < m; ++i) resid[i] -= X(j) * a(i, j - 1);
                }
                nact = n - nbound;
                if (nact <= 0) {
                    next_main = true;
                    break;
                }
            }
        }
    }
    // Reached when 3 * n iterations bring no acceptance; rnorm and the count in istate are not set
    // then.
    out.status = 1;
    return out;
}

}  // namespace kestrel::testing
