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

// Four doubles side by side, read and written in place (the type allows any
// alignment and aliases double). Each lane does what the scalar code does to
// its element (one product, then one sum, in the same order), so vector and
// scalar loops round alike. The kernels are also built for AVX2, picked at
// run time: both builds do the same operations in the same order.
using Vec4 = double __attribute__((vector_size(32), aligned(8), may_alias));

// Unoptimised builds (debug, sanitizers) take the plain build only: GCC 12
// miscompiles the cloned kernels at -O0.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__)
#define KESTREL_VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define KESTREL_VECTOR_KERNEL
#endif

Vec4& at4(double* p) { return *reinterpret_cast<Vec4*>(p); }
const Vec4& at4(const double* p) { return *reinterpret_cast<const Vec4*>(p); }

// y(i) = y(i) + x(i) s.
KESTREL_VECTOR_KERNEL void add_scaled(int n, const double* x, double s, double* y) {
    const Vec4 sv = {s, s, s, s};
    int i = 0;
    for (; i + 4 <= n; i += 4) at4(y + i) = at4(y + i) + at4(x + i) * sv;
    for (; i < n; ++i) y[i] += x[i] * s;
}

// y(i) = y(i) - x(i) s.
KESTREL_VECTOR_KERNEL void sub_scaled(int n, const double* x, double s, double* y) {
    const Vec4 sv = {s, s, s, s};
    int i = 0;
    for (; i + 4 <= n; i += 4) at4(y + i) = at4(y + i) - at4(x + i) * sv;
    for (; i < n; ++i) y[i] -= x[i] * s;
}

// y(i) = x(i) / d.
KESTREL_VECTOR_KERNEL void divide(int n, const double* x, double d, double* y) {
    const Vec4 dv = {d, d, d, d};
    int i = 0;
    for (; i + 4 <= n; i += 4) at4(y + i) = at4(x + i) / dv;
    for (; i < n; ++i) y[i] = x[i] / d;
}

// r = b - A x, each r(i) reduced over the columns in order. A variable at 0
// adds nothing, so its column is skipped; the others are taken four at a
// time, so that r is read and written once for four columns.
KESTREL_VECTOR_KERNEL void residual(int m, int n, MatrixRef<const double> a, const double* b, const double* x,
                                    double* r, int* nz) {
    std::copy(b, b + m, r);
    int count = 0;
    for (int j = 0; j < n; ++j)
        if (x[j] != 0) nz[count++] = j;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        const double* a0 = a.col(nz[k]);
        const double* a1 = a.col(nz[k + 1]);
        const double* a2 = a.col(nz[k + 2]);
        const double* a3 = a.col(nz[k + 3]);
        const double x0 = x[nz[k]], x1 = x[nz[k + 1]], x2 = x[nz[k + 2]], x3 = x[nz[k + 3]];
        const Vec4 v0 = {x0, x0, x0, x0}, v1 = {x1, x1, x1, x1}, v2 = {x2, x2, x2, x2}, v3 = {x3, x3, x3, x3};
        int i = 0;
        for (; i + 4 <= m; i += 4)
            at4(r + i) = (((at4(r + i) - at4(a0 + i) * v0) - at4(a1 + i) * v1) - at4(a2 + i) * v2) - at4(a3 + i) * v3;
        for (; i < m; ++i) r[i] = (((r[i] - a0[i] * x0) - a1[i] * x1) - a2[i] * x2) - a3[i] * x3;
    }
    for (; k < count; ++k) {
        const double* aj = a.col(nz[k]);
        const double xj = x[nz[k]];
        const Vec4 v = {xj, xj, xj, xj};
        int i = 0;
        for (; i + 4 <= m; i += 4) at4(r + i) = at4(r + i) - at4(aj + i) * v;
        for (; i < m; ++i) r[i] -= aj[i] * xj;
    }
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
            at4(w + j) = (((at4(w + j) + at4(a0 + j) * v0) + at4(a1 + j) * v1) + at4(a2 + j) * v2) + at4(a3 + j) * v3;
        for (; j < n; ++j) w[j] = (((w[j] + a0[j] * r0) + a1[j] * r1) + a2[j] * r2) + a3[j] * r3;
    }
    for (; i < m; ++i) {
        const double* ai = row(i);
        const double ri = r[i];
        const Vec4 v = {ri, ri, ri, ri};
        int j = 0;
        for (; j + 4 <= n; j += 4) at4(w + j) = at4(w + j) + at4(ai + j) * v;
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
                at4(gj + k) =
                    (((at4(gj + k) + at4(a0 + k) * v0) + at4(a1 + k) * v1) + at4(a2 + k) * v2) + at4(a3 + k) * v3;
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

// (x, y) = (c x + s y, c y - s x).
KESTREL_VECTOR_KERNEL void rotate(int m, double* x, double* y, double c, double s) {
    const Vec4 cv = {c, c, c, c}, sv = {s, s, s, s};
    int i = 0;
    for (; i + 4 <= m; i += 4) {
        const Vec4 t1 = at4(x + i), t2 = at4(y + i);
        at4(x + i) = cv * t1 + sv * t2;
        at4(y + i) = cv * t2 - sv * t1;
    }
    for (; i < m; ++i) {
        const double t1 = x[i], t2 = y[i];
        x[i] = c * t1 + s * t2;
        y[i] = c * t2 - s * t1;
    }
}

// Four partial sums, formed side by side.
KESTREL_VECTOR_KERNEL double dot(int m, const double* x, const double* y) {
    Vec4 acc = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= m; i += 4) acc = acc + at4(x + i) * at4(y + i);
    double s0 = acc[0];
    for (; i < m; ++i) s0 += x[i] * y[i];
    return (s0 + acc[1]) + (acc[2] + acc[3]);
}

// s(c) = q(c)' v for the k columns of q (leading dimension m), each sum as
// dot forms it; four columns share each pass over v.
KESTREL_VECTOR_KERNEL void columns_dot(int m, int k, const double* q, const double* v, double* s) {
    auto col = [&](int c) { return q + static_cast<std::ptrdiff_t>(c) * m; };
    auto finish = [&](Vec4 acc, double s0) { return (s0 + acc[1]) + (acc[2] + acc[3]); };
    int c = 0;
    for (; c + 4 <= k; c += 4) {
        const double* q0 = col(c);
        const double* q1 = col(c + 1);
        const double* q2 = col(c + 2);
        const double* q3 = col(c + 3);
        Vec4 a0 = {0, 0, 0, 0}, a1 = a0, a2 = a0, a3 = a0;
        int i = 0;
        for (; i + 4 <= m; i += 4) {
            const Vec4 vi = at4(v + i);
            a0 = a0 + at4(q0 + i) * vi;
            a1 = a1 + at4(q1 + i) * vi;
            a2 = a2 + at4(q2 + i) * vi;
            a3 = a3 + at4(q3 + i) * vi;
        }
        double s0 = a0[0], s1 = a1[0], s2 = a2[0], s3 = a3[0];
        for (; i < m; ++i) {
            s0 += q0[i] * v[i];
            s1 += q1[i] * v[i];
            s2 += q2[i] * v[i];
            s3 += q3[i] * v[i];
        }
        s[c] = finish(a0, s0);
        s[c + 1] = finish(a1, s1);
        s[c + 2] = finish(a2, s2);
        s[c + 3] = finish(a3, s3);
    }
    for (; c < k; ++c) {
        const double* qc = col(c);
        Vec4 acc = {0, 0, 0, 0};
        int i = 0;
        for (; i + 4 <= m; i += 4) acc = acc + at4(qc + i) * at4(v + i);
        double s0 = acc[0];
        for (; i < m; ++i) s0 += qc[i] * v[i];
        s[c] = finish(acc, s0);
    }
}

// v = v - q s over the k columns of q in order, four columns a pass.
KESTREL_VECTOR_KERNEL void sub_columns(int m, int k, const double* q, const double* s, double* v) {
    auto col = [&](int c) { return q + static_cast<std::ptrdiff_t>(c) * m; };
    int c = 0;
    for (; c + 4 <= k; c += 4) {
        const double* q0 = col(c);
        const double* q1 = col(c + 1);
        const double* q2 = col(c + 2);
        const double* q3 = col(c + 3);
        const double s0 = s[c], s1 = s[c + 1], s2 = s[c + 2], s3 = s[c + 3];
        const Vec4 v0 = {s0, s0, s0, s0}, v1 = {s1, s1, s1, s1}, v2 = {s2, s2, s2, s2}, v3 = {s3, s3, s3, s3};
        int i = 0;
        for (; i + 4 <= m; i += 4)
            at4(v + i) = (((at4(v + i) - at4(q0 + i) * v0) - at4(q1 + i) * v1) - at4(q2 + i) * v2) - at4(q3 + i) * v3;
        for (; i < m; ++i) v[i] = (((v[i] - q0[i] * s0) - q1[i] * s1) - q2[i] * s2) - q3[i] * s3;
    }
    for (; c < k; ++c) {
        const double* qc = col(c);
        const double sc = s[c];
        const Vec4 vc = {sc, sc, sc, sc};
        int i = 0;
        for (; i + 4 <= m; i += 4) at4(v + i) = at4(v + i) - at4(qc + i) * vc;
        for (; i < m; ++i) v[i] -= qc[i] * sc;
    }
}

// A = Q R of the free columns, kept up to date as columns come and go: a
// new column is orthogonalised against Q by classical Gram-Schmidt applied
// twice (orthogonal to working precision), a column that leaves is cut out
// of R and the Hessenberg part left behind is rotated back to triangular
// form, the rotations carried over to Q. Each change costs O(m k) for k
// columns, against O(m k^2) for a factorisation from scratch.
class FreeSetFactor {
public:
    FreeSetFactor(int m, int maxCols, BvlsWorkspace& work) : m_(m) {
        const std::size_t cells = static_cast<std::size_t>(m) * std::max(maxCols, 1);
        work.q.resize(cells);
        work.rt.resize(static_cast<std::size_t>(std::max(maxCols, 1)) * std::max(maxCols, 1));
        work.s.resize(std::max(maxCols, 1));
        work.v.resize(std::max(m, 1));
        work.cols.resize(std::max(maxCols, 1));
        ld_ = std::max(maxCols, 1);
        q_ = work.q.data();
        r_ = work.rt.data();
        s_ = work.s.data();
        v_ = work.v.data();
        cols_ = work.cols.data();
    }

    void clear() { k_ = 0; }

    // Appends column a of variable j (numbered from 1). Returns false, leaving the factor as it
    // was, when nothing of a is left outside the span of the columns already
    // in (the part left is zero or below tiny in size).
    bool append(const double* a, int j) {
        std::copy(a, a + m_, v_);
        double* s = s_;
        project_out(s);
        double* s2 = r_ + static_cast<std::ptrdiff_t>(k_) * ld_;  // the new column of R, as scratch
        project_out(s2);
        for (int c = 0; c < k_; ++c) s2[c] += s[c];
        const double rho = std::sqrt(dot(m_, v_, v_));
        if (rho < tiny) return false;
        R(k_, k_) = rho;
        divide(m_, v_, rho, Q(k_));
        cols_[k_] = j;
        ++k_;
        return true;
    }

    // Takes out the column of variable j.
    void remove(int j) {
        int p = 0;
        while (cols_[p] != j) ++p;
        for (int c = p; c + 1 < k_; ++c) {
            std::copy_n(&R(0, c + 1), c + 2, &R(0, c));
            cols_[c] = cols_[c + 1];
        }
        --k_;
        for (int c = p; c < k_; ++c) {
            const double f = R(c, c);
            const double g = R(c + 1, c);
            const double h = std::hypot(f, g);
            const double cs = f / h;
            const double sn = g / h;
            R(c, c) = h;
            R(c + 1, c) = 0;
            for (int l = c + 1; l < k_; ++l) {
                const double t1 = R(c, l);
                const double t2 = R(c + 1, l);
                R(c, l) = cs * t1 + sn * t2;
                R(c + 1, l) = cs * t2 - sn * t1;
            }
            rotate(m_, Q(c), Q(c + 1), cs, sn);
        }
    }

    // The least-squares solution of the free columns against rhs, written to
    // z by variable (variable j to z[j - 1]).
    void solve(const double* rhs, double* z) const {
        double* y = s_;
        columns_dot(m_, k_, q_, rhs, y);
        for (int c = k_ - 1; c >= 0; --c) {
            double sum = y[c];
            for (int l = c + 1; l < k_; ++l) sum -= R(c, l) * y[l];
            y[c] = sum / R(c, c);
            z[cols_[c] - 1] = y[c];
        }
    }

private:
    double& R(int i, int j) const { return r_[i + static_cast<std::ptrdiff_t>(j) * ld_]; }
    double* Q(int c) const { return q_ + static_cast<std::ptrdiff_t>(c) * m_; }

    // s = Q' v, then v = v - Q s.
    void project_out(double* s) {
        columns_dot(m_, k_, q_, v_, s);
        sub_columns(m_, k_, q_, s, v_);
    }

    int m_ = 0;
    int ld_ = 1;
    int k_ = 0;
    double* q_ = nullptr;
    double* r_ = nullptr;
    double* s_ = nullptr;
    double* v_ = nullptr;
    int* cols_ = nullptr;
};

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
    // the next. A warm start, or a factorisation that found a dependent
    // column, is rebuilt from scratch in the free set's order, newest last.
    FreeSetFactor factor(m, std::min(m, n), work);
    bool factorValid = key == 0;
    bool appended = true;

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
    // r, g and obj at x0, formed in full.
    auto refresh = [&] {
        residual(m, n, a, b.data(), x0, r, work.nonzero.data());
        gradient(m, n, work.at.data(), r, g);
        obj = dot(m, r, r);
        std::copy(x0, x0 + n, xref);
        lastFresh = loopA;
    };

    int jj = 0;      // the variable last moved to a bound; it may not come straight back
    int ifrom5 = 0;  // sign of the bound that the newly freed variable came from
    int iact = 0;
    double sj = 0;
    double scale = 0;  // the largest gradient of a bound variable in the last choice
    // The bound variable whose gradient points most steeply inwards, skipping
    // the one that last reached a bound; returns that gradient (>= 0: none).
    auto choose = [&](int& it) {
        for (;;) {
            double worst = 0;
            scale = 0;
            it = 1;
            for (int j = 1; j <= nbound; ++j) {
                const int ks = std::abs(IS(j));
                const double bad = IS(j) < 0 ? -W(ks) : W(ks);
                scale = std::max(scale, std::fabs(bad));
                if (bad < worst) {
                    it = j;
                    worst = bad;
                    iact = ks;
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
        std::copy(r, r + m, resid);
        for (int k = nbound + 1; k <= n; ++k) {
            const double* aj = acol(IS(k));
            const double xj = X(IS(k));
            add_scaled(m, aj, xj, resid);
        }

        bool select = !(loopA == 1 && key != 0);
        bool next_main = false;
        while (!next_main) {
            if (select) {
                // Free the bound variable whose gradient points most steeply
                // inwards. A choice to stop, or one that rounding could turn,
                // is made on a gradient formed afresh.
                int it = 1;
                double worst = choose(it);
                if (!fresh && (worst >= 0 || -worst <= 1.0E-10 * scale)) {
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
                if (factorValid) appended = factor.append(ai, iact);
            }
            select = true;

            // Solve on the free set, stepping back to the bounds until feasible.
            for (;;) {
                int info = 0;
                if (!factorValid) {
                    factor.clear();
                    factorValid = true;
                    for (int k = n; k > nbound; --k) {
                        if (!factor.append(acol(IS(k)), IS(k))) {
                            factorValid = false;
                            break;
                        }
                    }
                    appended = true;
                    if (!factorValid) info = -1;
                } else if (!appended) {
                    info = -1;
                    appended = true;
                }
                if (info == 0) factor.solve(resid, work.z.data());
                if (info < 0 || (ifrom5 > 0 && ZV(iact) > BU(iact)) || (ifrom5 < 0 && ZV(iact) < BL(iact))) {
                    // Dependent, or the freed variable moved away from the feasible
                    // region: put the latest free variable back to its bound.
                    const int jr = IS(nbound + 1);
                    if (info == 0) factor.remove(jr);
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
                        factor.remove(j);
                        sub_scaled(m, aj, BU(j), resid);
                    } else if ((X(j) - BL(j)) <= 0 || (j == jj && sj < 0)) {
                        X(j) = BL(j);
                        IS(k + noldb) = IS(nbound + 1);
                        IS(nbound + 1) = -j;
                        ++nbound;
                        factor.remove(j);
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
