#include "numerics/bvls_inv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// Four doubles side by side. Each lane does what the scalar code does to
// its element (one product, then one sum, in the same order), so vector and
// scalar loops round alike. The kernels are also built for AVX2, picked at
// run time: both builds do the same operations in the same order.
using Vec4 = double __attribute__((vector_size(32)));
// Four doubles read and written in place, at any address a double may have
// (the type aliases double). The lanes sit in a packed struct: clang takes a
// reference to a vector type as aligned to the vector's size, whatever
// alignment its type was given.
struct __attribute__((packed, aligned(8), may_alias)) Lanes4 {
    Vec4 v;
};
static_assert(alignof(Lanes4) == alignof(double) && sizeof(Lanes4) == sizeof(Vec4));

// Unoptimised builds (debug, sanitizers) take the plain build only: GCC 12
// miscompiles the cloned kernels at -O0.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__)
#define KESTREL_VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define KESTREL_VECTOR_KERNEL
#endif

Lanes4& at4(double* p) { return *reinterpret_cast<Lanes4*>(p); }
const Lanes4& at4(const double* p) { return *reinterpret_cast<const Lanes4*>(p); }

// y(i) = y(i) + x(i) s.
KESTREL_VECTOR_KERNEL void add_scaled(int n, const double* x, double s, double* y) {
    const Vec4 sv = {s, s, s, s};
    int i = 0;
    for (; i + 4 <= n; i += 4) at4(y + i).v = at4(y + i).v + at4(x + i).v * sv;
    for (; i < n; ++i) y[i] += x[i] * s;
}

// y(i) = y(i) - x(i) s.
KESTREL_VECTOR_KERNEL void sub_scaled(int n, const double* x, double s, double* y) {
    const Vec4 sv = {s, s, s, s};
    int i = 0;
    for (; i + 4 <= n; i += 4) at4(y + i).v = at4(y + i).v - at4(x + i).v * sv;
    for (; i < n; ++i) y[i] -= x[i] * s;
}

// r = b - sum of A(:, cols[k]) x(cols[k]) over k = 0 .. count, each r(i)
// reduced over the columns in the order given; the columns are taken four at
// a time, so that r is read and written once for four columns.
KESTREL_VECTOR_KERNEL void b_less_columns(int m, MatrixRef<const double> a, const double* b, int count, const int* cols,
                                          const double* x, double* r) {
    std::copy(b, b + m, r);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const double* a0 = a.col(cols[k]);
        const double* a1 = a.col(cols[k + 1]);
        const double* a2 = a.col(cols[k + 2]);
        const double* a3 = a.col(cols[k + 3]);
        const double x0 = x[cols[k]], x1 = x[cols[k + 1]], x2 = x[cols[k + 2]], x3 = x[cols[k + 3]];
        const Vec4 v0 = {x0, x0, x0, x0}, v1 = {x1, x1, x1, x1}, v2 = {x2, x2, x2, x2}, v3 = {x3, x3, x3, x3};
        int i = 0;
        for (; i + 4 <= m; i += 4)
            at4(r + i).v =
                (((at4(r + i).v - at4(a0 + i).v * v0) - at4(a1 + i).v * v1) - at4(a2 + i).v * v2) - at4(a3 + i).v * v3;
        for (; i < m; ++i) r[i] = (((r[i] - a0[i] * x0) - a1[i] * x1) - a2[i] * x2) - a3[i] * x3;
    }
    for (; k < count; ++k) {
        const double* aj = a.col(cols[k]);
        const double xj = x[cols[k]];
        const Vec4 v = {xj, xj, xj, xj};
        int i = 0;
        for (; i + 4 <= m; i += 4) at4(r + i).v = at4(r + i).v - at4(aj + i).v * v;
        for (; i < m; ++i) r[i] -= aj[i] * xj;
    }
}

// r = b - A x. A variable at 0 adds nothing, so its column is skipped.
void residual(int m, int n, MatrixRef<const double> a, const double* b, const double* x, double* r, int* nz) {
    int count = 0;
    for (int j = 0; j < n; ++j)
        if (x[j] != 0) nz[count++] = j;
    b_less_columns(m, a, b, count, nz, x, r);
}

// w(j) = A(:, j)' r for every column, from the transposed system at: each
// sum runs over the rows in order, as for one column at a time, while a pass
// over four rows of at updates every w(j) at once.
KESTREL_VECTOR_KERNEL void gradient(int m, int n, const double* at, const double* r, double* w) {
    std::fill(w, w + n, 0.0);
    auto row = [&](int i) { return at + static_cast<std::ptrdiff_t>(i) * n; };
    int i = 0;
    for (; i + 4 <= m; i += 4) {
        const double* a0 = row(i);
        const double* a1 = row(i + 1);
        const double* a2 = row(i + 2);
        const double* a3 = row(i + 3);
        const double r0 = r[i], r1 = r[i + 1], r2 = r[i + 2], r3 = r[i + 3];
        const Vec4 v0 = {r0, r0, r0, r0}, v1 = {r1, r1, r1, r1}, v2 = {r2, r2, r2, r2}, v3 = {r3, r3, r3, r3};
        int j = 0;
        for (; j + 4 <= n; j += 4)
            at4(w + j).v =
                (((at4(w + j).v + at4(a0 + j).v * v0) + at4(a1 + j).v * v1) + at4(a2 + j).v * v2) + at4(a3 + j).v * v3;
        for (; j < n; ++j) w[j] = (((w[j] + a0[j] * r0) + a1[j] * r1) + a2[j] * r2) + a3[j] * r3;
    }
    for (; i < m; ++i) {
        const double* ai = row(i);
        const double ri = r[i];
        const Vec4 v = {ri, ri, ri, ri};
        int j = 0;
        for (; j + 4 <= n; j += 4) at4(w + j).v = at4(w + j).v + at4(ai + j).v * v;
        for (; j < n; ++j) w[j] += ai[j] * ri;
    }
}

// g = A'A (n x n, both triangles) from the transposed system at: each entry
// summed over the rows in order, four rows a pass; the upper triangle is
// formed and mirrored.
KESTREL_VECTOR_KERNEL void gram_matrix(int m, int n, const double* at, double* g) {
    std::fill(g, g + static_cast<std::ptrdiff_t>(n) * n, 0.0);
    auto row = [&](int i) { return at + static_cast<std::ptrdiff_t>(i) * n; };
    int i = 0;
    for (; i + 4 <= m; i += 4) {
        const double* a0 = row(i);
        const double* a1 = row(i + 1);
        const double* a2 = row(i + 2);
        const double* a3 = row(i + 3);
        for (int j = 0; j < n; ++j) {
            double* gj = g + static_cast<std::ptrdiff_t>(j) * n;
            const double c0 = a0[j], c1 = a1[j], c2 = a2[j], c3 = a3[j];
            const Vec4 v0 = {c0, c0, c0, c0}, v1 = {c1, c1, c1, c1}, v2 = {c2, c2, c2, c2}, v3 = {c3, c3, c3, c3};
            int k = j;
            for (; k + 4 <= n; k += 4)
                at4(gj + k).v = (((at4(gj + k).v + at4(a0 + k).v * v0) + at4(a1 + k).v * v1) + at4(a2 + k).v * v2) +
                                at4(a3 + k).v * v3;
            for (; k < n; ++k) gj[k] = (((gj[k] + a0[k] * c0) + a1[k] * c1) + a2[k] * c2) + a3[k] * c3;
        }
    }
    for (; i < m; ++i) {
        const double* ai = row(i);
        for (int j = 0; j < n; ++j) {
            double* gj = g + static_cast<std::ptrdiff_t>(j) * n;
            for (int k = j; k < n; ++k) gj[k] += ai[k] * ai[j];
        }
    }
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            g[static_cast<std::ptrdiff_t>(k) * n + j] = g[static_cast<std::ptrdiff_t>(j) * n + k];
}

void transpose(int m, int n, MatrixRef<const double> a, double* at) {
    for (int j = 0; j < n; ++j) {
        const double* aj = a.col(j);
        for (int i = 0; i < m; ++i) at[static_cast<std::ptrdiff_t>(i) * n + j] = aj[i];
    }
}

// Four partial sums, formed side by side.
KESTREL_VECTOR_KERNEL double dot(int m, const double* x, const double* y) {
    Vec4 acc = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= m; i += 4) acc = acc + at4(x + i).v * at4(y + i).v;
    double s0 = acc[0];
    for (; i < m; ++i) s0 += x[i] * y[i];
    return (s0 + acc[1]) + (acc[2] + acc[3]);
}

// Applies the reflection (u1, v) with the divisor denom to ncol columns that
// start at c (leading dimension ld): entry 0 of each column pairs with u1 and
// entries 1 .. len with v. The sums are those of dot, so that qr() and the
// free-set factor of bvls round alike; each column takes the dot product and
// then the update of sub_scaled, in one call.
KESTREL_VECTOR_KERNEL void reflect_columns(int len, int ncol, const double* v, double* c, int ld, double u1,
                                           double denom) {
    auto column = [&](int jc) { return c + static_cast<std::ptrdiff_t>(jc) * ld; };
    // The column whose product with v is d.
    auto finish = [&](double* col, double d) {
        const double k = (u1 * col[0] + d) / denom;
        sub_scaled(len, v, k, col + 1);
        col[0] -= k * u1;
    };
    int jc = 0;
    // Two columns side by side: their sums are independent, so each hides
    // the latency of the other; each is formed exactly as dot forms it.
    for (; jc + 2 <= ncol; jc += 2) {
        double* ca = column(jc);
        double* cb = column(jc + 1);
        const double* ta = ca + 1;
        const double* tb = cb + 1;
        Vec4 acca = {0, 0, 0, 0}, accb = {0, 0, 0, 0};
        int i = 0;
        for (; i + 4 <= len; i += 4) {
            acca = acca + at4(ta + i).v * at4(v + i).v;
            accb = accb + at4(tb + i).v * at4(v + i).v;
        }
        double sa = acca[0], sb = accb[0];
        for (; i < len; ++i) {
            sa += ta[i] * v[i];
            sb += tb[i] * v[i];
        }
        finish(ca, (sa + acca[1]) + (acca[2] + acca[3]));
        finish(cb, (sb + accb[1]) + (accb[2] + accb[3]));
    }
    if (jc < ncol) finish(column(jc), dot(len, column(jc) + 1, v));
}

// The sum of squares of x(0 .. len), as dot forms it.
double sum_squares(int len, const double* x) { return dot(len, x, x); }

// Solves R x = y for the upper triangle R of order k (column l at r + l ld),
// x overwriting y, column by column from the last, as qr() and the free-set
// factor both do it. false, x incomplete, at a diagonal entry below tiny.
bool back_substitute(int k, const double* r, int ld, double* y) {
    for (int i = k - 1; i >= 0; --i) {
        const double* ri = r + static_cast<std::ptrdiff_t>(i) * ld;
        if (std::fabs(ri[i]) < tiny) return false;
        y[i] /= ri[i];
        sub_scaled(i, ri, y[i], y);
    }
    return true;
}

// Householder QR of the free columns in the order that the solve takes them,
// done as qr() does it, so that every solve gives bit for bit what qr() on
// the same columns and right-hand side gives: on a nearly exact fit the
// decisions of the method turn on the last bits of the free-set solution.
// The reflections of a leading run of columns do not depend on the columns
// after it, so they are kept while that run stays; only the columns from the
// first change on are reflected again, O(m) for each reflection applied.
class FreeSetFactor {
public:
    FreeSetFactor(int m, int maxCols, BvlsWorkspace& work) : m_(m) {
        const int cap = std::max(maxCols, 1);
        // One column more for the right-hand side, which follows the free
        // columns so that a reflection reaches both in one pass.
        work.q.resize(static_cast<std::size_t>(std::max(m, 1)) * (cap + 1));
        work.u1.resize(cap);
        work.denom.resize(cap);
        work.cols.resize(cap);
        q_ = work.q.data();
        u1_ = work.u1.data();
        denom_ = work.denom.data();
        cols_ = work.cols.data();
    }

    // Solves the columns of the variables vars[0 .. k) (numbered from 1) of a
    // against rhs and writes the solution to z by variable (variable j to
    // z[j - 1]). Returns 0, or -1 where qr() finds the columns singular (z is
    // then incomplete).
    int solve(MatrixRef<const double> a, const int* vars, int k, const double* rhs, double* z) {
        int keep = 0;
        while (keep < std::min(k, done_) && cols_[keep] == vars[keep]) ++keep;
        done_ = keep;
        // The new columns and the right-hand side (in column k) take each
        // reflection in turn, all of them in one pass: every vector still
        // receives the reflections 0, 1, ... in order, as when the columns are
        // done one by one, while the passes over several vectors overlap.
        for (int c = keep; c < k; ++c) {
            cols_[c] = vars[c];
            const double* src = a.col(vars[c] - 1);
            std::copy(src, src + m_, Q(c));
        }
        double* y = Q(k);
        std::copy(rhs, rhs + m_, y);
        for (int j = 0; j < keep; ++j) apply(j, keep, k);
        for (; done_ < k; ++done_) {
            if (!form_reflection(done_)) return -1;
            apply(done_, done_ + 1, k);
        }
        if (!back_substitute(k, q_, m_, y)) return -1;
        for (int i = 0; i < k; ++i) z[vars[i] - 1] = y[i];
        return 0;
    }

private:
    double* Q(int c) const { return q_ + static_cast<std::ptrdiff_t>(c) * m_; }

    // Reflection j applied to the columns from .. to (the entries from row j
    // on), column to being the right-hand side.
    void apply(int j, int from, int to) const {
        reflect_columns(m_ - j - 1, to - from + 1, Q(j) + j + 1, Q(from) + j, m_, u1_[j], denom_[j]);
    }

    // The reflection of column c, which holds the reflections before it: false
    // when nothing of the column is left below row c.
    bool form_reflection(int c) {
        double* col = Q(c);
        const double sq = sum_squares(m_ - c, col + c);
        if (sq == 0) return false;
        const double qv1 = -std::copysign(std::sqrt(sq), col[c]);
        u1_[c] = col[c] - qv1;
        col[c] = qv1;
        denom_[c] = std::fabs(qv1 * u1_[c]);
        return true;
    }

    int m_ = 0;
    int done_ = 0;  // columns whose reflections are formed
    double* q_ = nullptr;
    double* u1_ = nullptr;
    double* denom_ = nullptr;
    int* cols_ = nullptr;
};

int report_too_many_free(int nact, int m) {
    logerr_file({"BVLS.ERROR:", "More active model parameters " + std::to_string(nact) + " than data " +
                                    std::to_string(m) + " in starting solution."});
    return 1;
}

}  // namespace

int bvls(int key, int m, int n, MatrixRef<const double> a, std::span<const double> b, std::span<const double> bl,
         std::span<const double> bu, std::span<double> x, double& rnorm, std::span<int> istate, int& loopA) {
    BvlsWorkspace work;
    return bvls(key, m, n, a, b, bl, bu, x, rnorm, istate, loopA, work);
}

int bvls(int key, int m, int n, MatrixRef<const double> a, std::span<const double> b, std::span<const double> bl,
         std::span<const double> bu, std::span<double> x, double& rnorm, std::span<int> istate, int& loopA,
         BvlsWorkspace& work) {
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
    const std::size_t cells = static_cast<std::size_t>(m) * n;
    work.at.resize(cells);
    work.w.resize(n);
    work.r.resize(m);
    work.resid.resize(m);
    work.z.resize(n);
    work.nonzero.resize(n);
    transpose(m, n, a, work.at.data());
    auto W = [&](int j) -> double& { return work.w[j - 1]; };
    auto ZV = [&](int j) { return work.z[j - 1]; };
    double* r = work.r.data();
    double* resid = work.resid.data();

    // The factor of the free columns follows the free set from one solve to
    // the next; it takes them in the free set's order, newest last.
    FreeSetFactor factor(m, std::min(m, n), work);
    work.order.resize(n);
    int* order = work.order.data();

    work.gram.resize(static_cast<std::size_t>(n) * n);
    work.g.resize(n);
    work.x0.resize(n);
    work.xref.resize(n);
    gram_matrix(m, n, work.at.data(), work.gram.data());
    const double* gram = work.gram.data();
    double* g = work.g.data();
    double* x0 = work.x0.data();
    double* xref = work.xref.data();
    std::vector<int>& zeroed = work.zeroed;  // gradients set to 0 in this iteration
    constexpr int refreshEvery = 16;
    int lastFresh = 0;
    double obj = 0;
    // A bound on the size of the terms that the updates of g since it was
    // last formed have added, from |A'A(k, j)| <= |a_j| |a_k|. The rounding
    // they leave in g is below (m + 2) eps of it, m eps from the sums of A'A
    // and 2 eps from each update; on a nearly exact fit it can far exceed g.
    double drift = 0;
    double maxColNorm = 0;
    for (int j = 0; j < n; ++j)
        maxColNorm = std::max(maxColNorm, std::sqrt(work.gram[static_cast<std::size_t>(j) * n + j]));
    // r, g and obj at x0, formed in full, each sum in the order of a
    // straightforward loop.
    auto refresh = [&] {
        residual(m, n, a, b.data(), x0, r, work.nonzero.data());
        gradient(m, n, work.at.data(), r, g);
        obj = 0;
        for (int i = 0; i < m; ++i) obj += r[i] * r[i];
        std::copy(x0, x0 + n, xref);
        lastFresh = loopA;
        drift = 0;
    };

    int jj = 0;      // the variable last moved to a bound; it may not come straight back
    int ifrom5 = 0;  // sign of the bound that the newly freed variable came from
    int iact = 0;
    double sj = 0;
    double scale = 0;     // the largest gradient of a bound variable in the last choice
    double runnerUp = 0;  // the next steepest gradient in the last choice
    // The bound variable whose gradient points most steeply inwards, skipping
    // the one that last reached a bound; returns that gradient (>= 0: none).
    auto choose = [&](int& it) {
        for (;;) {
            double worst = 0;
            scale = 0;
            runnerUp = 0;
            it = 1;
            for (int j = 1; j <= nbound; ++j) {
                const int ks = std::abs(IS(j));
                const double bad = IS(j) < 0 ? -W(ks) : W(ks);
                scale = std::max(scale, std::fabs(bad));
                if (bad < worst) {
                    it = j;
                    runnerUp = worst;
                    worst = bad;
                    iact = ks;
                } else if (bad < runnerUp) {
                    runnerUp = bad;
                }
            }
            if (worst >= 0 || iact != jj) return worst;
            W(jj) = 0;
        }
    };
    const int maxloop = 3 * n;
    for (loopA = 1; loopA <= maxloop; ++loopA) {
        // Residual, negative gradient and objective at the current x: updated
        // from the previous ones through A'A for the variables that moved,
        // formed afresh every few iterations and for every decision to accept.
        // The objective never grows from one iteration to the next, so once it
        // has reached the rounding level every later one is formed afresh
        // anyway: do so at once rather than after an update that is thrown
        // away (a nearly exact fit otherwise costs both every iteration).
        std::copy(x.begin(), x.begin() + n, x0);
        bool fresh = loopA == 1 || loopA - lastFresh >= refreshEvery || std::sqrt(obj) <= 1.0E3 * bnorm * eps;
        if (fresh) {
            refresh();
        } else {
            for (int j = 0; j < n; ++j) {
                const double d = x0[j] - xref[j];
                if (d == 0) continue;
                sub_scaled(m, a.col(j), d, r);
                sub_scaled(n, gram + static_cast<std::ptrdiff_t>(j) * n, d, g);
                drift += std::fabs(d) * std::sqrt(gram[static_cast<std::ptrdiff_t>(j) * n + j]) * maxColNorm;
                xref[j] = x0[j];
            }
            obj = dot(m, r, r);
        }
        if (!fresh && ((loopA > 1 && nbound == 0) || std::sqrt(obj) <= 1.0E3 * bnorm * eps)) {
            refresh();
            fresh = true;
        }
        if (std::sqrt(obj) <= bnorm * eps || (loopA > 1 && nbound == 0)) {
            IS(n + 1) = nbound;
            rnorm = std::sqrt(obj);
            return 0;
        }
        std::copy(g, g + n, work.w.data());
        zeroed.clear();
        // The right-hand side of the free-set solve, b less the bound
        // variables, formed from the bounds themselves: it carries none of the
        // rounding of the iterations before.
        int count = 0;
        for (int k = 1; k <= nbound; ++k) {
            const int j = std::abs(IS(k)) - 1;
            if (x[j] != 0) work.nonzero[count++] = j;
        }
        b_less_columns(m, a, b.data(), count, work.nonzero.data(), x.data(), resid);

        bool select = !(loopA == 1 && key != 0);
        bool next_main = false;
        while (!next_main) {
            if (select) {
                // Free the bound variable whose gradient points most steeply
                // inwards. A choice to stop, or one that rounding could turn
                // (a gradient near 0 or near the next steepest), is made on a
                // gradient formed afresh.
                int it = 1;
                double worst = choose(it);
                const double margin =
                    std::max(1.0E-10 * scale, 2.0 * (m + 2) * std::numeric_limits<double>::epsilon() * drift);
                if (!fresh && (worst >= 0 || -worst <= margin || runnerUp - worst <= margin)) {
                    refresh();
                    fresh = true;
                    std::copy(g, g + n, work.w.data());
                    for (const int j : zeroed) W(j) = 0;
                    worst = choose(it);
                }
                if (worst >= 0) {
                    IS(n + 1) = nbound;
                    rnorm = std::sqrt(obj);
                    return 0;
                }
                const double bound = IS(it) > 0 ? BU(iact) : BL(iact);
                const double* ai = acol(iact);
                add_scaled(m, ai, bound, resid);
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
                for (int c = 0; c < nact; ++c) order[c] = IS(n - c);
                const int info = factor.solve(a, order, nact, resid, work.z.data());
                if (info < 0 || (ifrom5 > 0 && ZV(iact) > BU(iact)) || (ifrom5 < 0 && ZV(iact) < BL(iact))) {
                    // Dependent, or the freed variable moved away from the feasible
                    // region: put the latest free variable back to its bound.
                    const int jr = IS(nbound + 1);
                    const bool upper = X(jr) - BU(jr) >= 0;
                    const double back = upper ? BU(jr) : BL(jr);
                    ++nbound;
                    IS(nbound) = upper ? jr : -jr;
                    --nact;
                    const double* ar = acol(jr);
                    sub_scaled(m, ar, back, resid);
                    X(jr) = back;
                    ifrom5 = 0;
                    W(jr) = 0;
                    zeroed.push_back(jr);
                    break;
                }
                if (ifrom5 != 0) jj = 0;
                ifrom5 = 0;

                int k1 = 0;
                bool feasible = true;
                for (int k = 1; k <= nact; ++k) {
                    k1 = k;
                    const int j = IS(k + nbound);
                    const double z = ZV(j);
                    if (z < BL(j) || z > BU(j)) {
                        feasible = false;
                        break;
                    }
                }
                if (feasible) {
                    for (int k = 1; k <= nact; ++k) X(IS(k + nbound)) = ZV(IS(k + nbound));
                    next_main = true;
                    break;
                }

                double alpha = 2.0;
                double alf = alpha;
                for (int k = k1; k <= nact; ++k) {
                    const int j = IS(k + nbound);
                    const double z = ZV(j);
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
                    X(j) = X(j) + alpha * (ZV(j) - X(j));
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
                        sub_scaled(m, aj, BU(j), resid);
                    } else if ((X(j) - BL(j)) <= 0 || (j == jj && sj < 0)) {
                        X(j) = BL(j);
                        IS(k + noldb) = IS(nbound + 1);
                        IS(nbound + 1) = -j;
                        ++nbound;
                        sub_scaled(m, aj, BL(j), resid);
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
    for (int j = 1; j <= n; ++j) {
        const double sq = sum_squares(m - j + 1, &A(j, j));
        if (sq == 0) return;
        const double qv1 = -std::copysign(std::sqrt(sq), A(j, j));
        const double u1 = A(j, j) - qv1;
        A(j, j) = qv1;
        const double denom = std::fabs(qv1 * u1);
        reflect_columns(m - j, n - j, a.col(j - 1) + j, a.col(j) + (j - 1), a.rows, u1, denom);
        reflect_columns(m - j, 1, a.col(j - 1) + j, &B(j), m, u1, denom);
    }
    std::copy_n(b.begin(), n, x.begin());
    if (back_substitute(n, a.col(0), a.rows, x.data())) info = 0;
}

}  // namespace kestrel
