#include "numerics/rp_pcov.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"

namespace kestrel {

namespace {

template <class T>
void check_extent(const char* name, MatrixRef<T> a, int m, int n) {
    if (a.rows >= m && a.cols >= n) return;
    MessageText& lines = MessageLines();
    lines = {"RP_SVD_Ajac.ERROR",
             std::string(name) + "(" + std::to_string(a.rows) + "," + std::to_string(a.cols) +
                 ") dimensioned less than " + std::to_string(m) + " by " + std::to_string(n),
             ""};
    logerr(2, lines);
    stop_program();
}

// Decomposes a copy of a with the job code of svdr8 (21: U and V, 1: V
// only); info is svdr8's.
int decompose(int m, int n, MatrixRef<const double> a, MatrixRef<double> u, MatrixRef<double> v, std::span<double> s,
              int job) {
    std::vector<double> copy(static_cast<std::size_t>(m) * n);
    for (int j = 0; j < n; ++j) std::copy_n(a.col(j), m, copy.data() + static_cast<std::size_t>(j) * m);
    std::vector<double> e(n);
    return svdr8({copy.data(), m, n}, m, n, s, e, u, v, job);
}

// The right singular vectors (n x min(m, n), in vm) and the singular values
// of the first m rows and n columns of a. A system with fewer rows than
// columns is decomposed as its transpose, whose left vectors are the same:
// the reduction of the wide form ends in a bidiagonal of order m + 1 whose QR
// sweeps can stall on the nearly rank-deficient systems of a fine D+ grid,
// while the tall form converges.
int right_vectors(int m, int n, MatrixRef<const double> a, MatrixRef<double> vm, std::span<double> s) {
    if (m >= n) return decompose(m, n, a, {}, vm, s, 1);
    std::vector<double> t(static_cast<std::size_t>(n) * m);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) t[j + static_cast<std::size_t>(i) * n] = a(i, j);
    return decompose(n, m, MatrixRef<const double>{t.data(), n, m}, vm, {}, s, 20);
}

// The same from the stacked system [a; delta I] (m + n rows), whose right
// singular vectors are those of a and whose singular values are
// sqrt(s^2 + delta^2). A system whose smallest singular values lie at the
// rounding level of its largest defeats the QR sweeps: the error of a sweep,
// of the order of the largest value, never falls below the neighbour-relative
// split test at the bottom, and the cap of 30 steps runs out while the top
// values converge one by one. Lifting every value to at least delta gives the
// bottom of the bidiagonal a size that the sweeps can resolve; the values are
// recovered afterwards, to a relative accuracy of about eps (delta / s)^2 on
// s^2, far below what a covariance kept in 32-bit floats can show.
int right_vectors_lifted(int m, int n, MatrixRef<const double> a, double delta, MatrixRef<double> vm,
                         std::span<double> s) {
    const int rows = m + n;
    std::vector<double> x(static_cast<std::size_t>(rows) * n, 0.0);
    for (int j = 0; j < n; ++j) {
        double* col = x.data() + static_cast<std::size_t>(j) * rows;
        std::copy_n(a.col(j), m, col);
        col[m + j] = delta;
    }
    std::vector<double> e(n);
    const int info = svdr8({x.data(), rows, n}, rows, n, s, e, {}, vm, 1);
    if (info != 0) return info;
    for (int l = 0; l < n; ++l) s[l] = std::sqrt(std::max((s[l] - delta) * (s[l] + delta), 0.0));
    return 0;
}

// The right vectors and singular values of a: the plain decomposition, and
// when its sweeps do not converge, the lifted one with delta rising from
// 1e-3 to 1e-1 of the Frobenius norm (which bounds the largest singular
// value). The covariance keeps only values above 1e-4 of the largest.
int covariance_basis(int m, int n, MatrixRef<const double> a, MatrixRef<double> vm, std::span<double> s) {
    int info = right_vectors(m, n, a, vm, s);
    if (info == 0) return 0;
    double norm2 = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) norm2 += a(i, j) * a(i, j);
    const double norm = std::sqrt(norm2);
    for (const double lift : {1.0E-3, 1.0E-2, 1.0E-1}) {
        if (!(norm > 0.0)) break;
        info = right_vectors_lifted(m, n, a, lift * norm, vm, s);
        if (info == 0) return 0;
    }
    return info;
}

}  // namespace

void RP_SVD_Ajac(int m, int n, MatrixRef<const double> Ajac, int& k, MatrixRef<double> rUmat, MatrixRef<double> rVmat,
                 std::span<double> s, int& status) {
    check_extent("Ajac", Ajac, m, n);
    check_extent("rUmat", rUmat, m, n);
    check_extent("rVmat", rVmat, n, n);
    const int info = decompose(m, n, Ajac, rUmat, rVmat, s, 21);
    status = 0;
    if (info != 0) {
        logerr({"RP_SVD_Ajac.SVDR4 ERROR:", "Info error =" + std::to_string(info)});
        status = 1;
    }
    k = std::min(m, n);
}

void rp_get_pcov(int m, int n, MatrixRef<const double> a, std::span<double> pcov, int& status) {
    status = 0;
    std::fill(pcov.begin(), pcov.end(), 0.0);
    std::vector<double> s(static_cast<std::size_t>(m) + n);
    const int k = std::min(m, n);
    std::vector<double> v(static_cast<std::size_t>(n) * n);
    MatrixRef<double> vm{v.data(), n, n};
    check_extent("Ajac", a, m, n);
    // Only the right singular vectors take part in the covariance.
    const int info = covariance_basis(m, n, a, vm, s);
    if (info != 0) {
        // One fit of a run over many curves: the report goes to the error
        // file, and the error bars drawn from the covariance read as missing.
        logerr_file({"RP_SVD_Ajac.SVDR4 ERROR:", "Info error =" + std::to_string(info)});
        std::fill(pcov.begin(), pcov.end(), MissingValueR8);
        status = 1;
        return;
    }
    const double t = 1.0E-4 * std::max(s[0], 1.0);
    int kept = 0;
    while (kept < k && !(s[kept] < t)) ++kept;
    std::vector<double> s2(kept);
    for (int l = 0; l < kept; ++l) s2[l] = s[l] * s[l];
    std::size_t next = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i <= j; ++i, ++next) {
            double sum = 0.0;
            for (int l = 0; l < kept; ++l) sum += vm(i, l) * vm(j, l) / s2[l];
            pcov[next] = sum;
        }
    }
}

}  // namespace kestrel
