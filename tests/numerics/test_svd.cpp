// Singular value decomposition: the published edge cases, and LAPACK's dgesvd
// (Debian liblapack) as the oracle on random, ill-conditioned and D+-shaped
// matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "numerics/svd_math.h"

// Runs svdr8, its single-precision twin svdr4 and the Givens helpers against answers worked by
// hand, published values and LAPACK. Dense stores a matrix column by column, the layout both sides
// read, and the wrappers ours and lapack each take a copy of it and return an Svd whose v holds V
// itself, not V'. expect_matches_lapack joins the two: it checks values, order, reconstruction and
// vectors up to sign, and several of the oracle tests only choose a matrix for it. In this
// declaration the last two arguments are the lengths a Fortran compiler passes for the two
// character arguments, by value.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda,
                        double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
                        const int* lwork, int* info, std::size_t jobu_len, std::size_t jobvt_len);

namespace kestrel {
namespace {

// Element (i, j) sits at i + j * rows, so in a 3 by 2 matrix (2, 1) is v[5]. The cast widens
// before the multiplication, which keeps the product out of int range limits. Indexes are not
// checked.
struct Dense {
    int rows = 0;
    int cols = 0;
    std::vector<double> v;
    Dense(int r, int c, double fill = 0.0) : rows(r), cols(c), v(static_cast<std::size_t>(r) * c, fill) {}
    double& operator()(int i, int j) { return v[i + static_cast<std::size_t>(j) * rows]; }
    double operator()(int i, int j) const { return v[i + static_cast<std::size_t>(j) * rows]; }
    // The view points into v and owns nothing, so the Dense must outlive the call that receives
    // it. The row count doubles as the leading dimension.
    MatrixRef<double> ref() { return {v.data(), rows, cols}; }
};

// Uniform values in [-0.5, 0.5) that do not depend on the library's distributions.
Dense random_matrix(int rows, int cols, std::uint32_t seed) {
    std::mt19937 gen(seed);
    Dense x(rows, cols);
    // mt19937 yields 32-bit integers in a sequence the C++ standard fixes, and dividing by 2^32
    // maps them to [0, 1). A seed therefore names the same matrix on every platform, filled down
    // the columns.
    for (double& e : x.v) e = gen() / 4294967296.0 - 0.5;
    return x;
}

// The length of s depends on who filled it: n + p entries from ours, min(n, p) from lapack. Code
// that compares two of these must stop at min(n, p).
struct Svd {
    std::vector<double> s;
    Dense u{0, 0};
    Dense v{0, 0};
    int info = 0;
};

// The copy of x matters because svdr8 works on a writable view, and the caller still needs the
// original for the reconstruction. Job 21 asks for U with min(n, p) columns and for V; for a wide
// matrix the columns of r.u past n are spare.
Svd ours(Dense x, int job = 21) {
    const int n = x.rows;
    const int p = x.cols;
    Svd r;
    // n + p entries leave room for what is written behind the singular values, such as the zero
    // that the 3 by 2 test finds in s[2].
    r.s.assign(n + p, 0.0);
    std::vector<double> e(p);
    r.u = Dense(n, p);
    r.v = Dense(p, p);
    r.info = svdr8(x.ref(), n, p, r.s, e, r.u.ref(), r.v.ref(), job);
    return r;
}

// dgesvd with the thin U and all of V.
Svd lapack(Dense x) {
    const int n = x.rows;
    const int p = x.cols;
    const int k = std::min(n, p);
    Svd r;
    r.s.assign(k, 0.0);
    r.u = Dense(n, k);
    Dense vt(p, p);
    // With lwork = -1 dgesvd only reports the best workspace size, in the first element of its
    // work argument, here query. It does no factoring in that call, so x is still intact for the
    // real one.
    int lwork = -1;
    int info = 0;
    double query = 0;
    dgesvd_("S", "A", &n, &p, x.v.data(), &n, r.s.data(), r.u.v.data(), &n, vt.v.data(), &p, &query, &lwork, &info, 1,
            1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    dgesvd_("S", "A", &n, &p, x.v.data(), &n, r.s.data(), r.u.v.data(), &n, vt.v.data(), &p, work.data(), &lwork, &info,
            1, 1);
    // LAPACK returns V', whose rows are the right singular vectors. Transposing puts them in
    // columns, as svdr8 does.
    r.v = Dense(p, p);
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) r.v(i, j) = vt(j, i);
    r.info = info;
    return r;
}

// A singular vector pair is fixed only up to a common sign, so the largest difference is taken for
// both signs and the smaller one wins. For (0.6, 0.8) against (-0.6, -0.8), plus is 1.6 and minus
// is 0, giving 0. U and V choose their signs separately here; a flip in just one of them shows up
// in the reconstruction instead.
double column_distance_up_to_sign(const Dense& a, const Dense& b, int col, int len) {
    double plus = 0;
    double minus = 0;
    for (int i = 0; i < len; ++i) {
        plus = std::max(plus, std::fabs(a(i, col) - b(i, col)));
        minus = std::max(minus, std::fabs(a(i, col) + b(i, col)));
    }
    return std::min(plus, minus);
}

// Compares singular values, the reconstruction X = U S V', and the singular
// vectors of well separated singular values, against LAPACK.
void expect_matches_lapack(const Dense& x, double tol = 1e-12) {
    const int n = x.rows;
    const int p = x.cols;
    const int k = std::min(n, p);
    const Svd a = ours(x);
    const Svd b = lapack(x);
    ASSERT_EQ(a.info, 0);
    ASSERT_EQ(b.info, 0);
    // The floor matters for a zero matrix. With smax = 0 the skip test below would compare 0 < 0
    // and fail, and bound would become 0 / 0.
    const double smax = std::max(b.s[0], std::numeric_limits<double>::min());
    for (int l = 0; l < k; ++l) {
        EXPECT_NEAR(a.s[l], b.s[l], tol * smax) << "singular value " << l;
        if (l > 0) {
            EXPECT_GE(a.s[l - 1], a.s[l]);
        }
    }
    // The largest entry error of U S V' ties the signs of U and V together, and it also covers the
    // vectors that the gap test further down skips.
    double recon = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < p; ++j) {
            double sum = 0;
            for (int l = 0; l < k; ++l) sum += a.u(i, l) * a.s[l] * a.v(j, l);
            recon = std::max(recon, std::fabs(sum - x(i, j)));
        }
    EXPECT_LE(recon, 100 * tol * smax);
    for (int l = 0; l < k; ++l) {
        // The gap is the distance to the nearest neighbouring value, with zero standing in below
        // the last one and smax above the first. For values 5, 3 and 2.9 the gaps are 2, 0.1 and
        // 0.1.
        const double below = l + 1 < k ? b.s[l] - b.s[l + 1] : b.s[l];
        const double above = l > 0 ? b.s[l - 1] - b.s[l] : smax;
        const double gap = std::min(below, above);
        // Vectors of nearly equal values can turn freely within their shared subspace, and those
        // of tiny values are badly determined, so two correct programs may disagree on them.
        if (gap < 1e-6 * smax || b.s[l] < 1e-8 * smax) continue;
        // Rounding turns a vector by an amount that grows as 1 / gap. With the default tol the
        // bound runs from 1e-9 at gap = smax to 1e-3 at the smallest gap let through.
        const double bound = 1e3 * tol * smax / gap;
        EXPECT_LE(column_distance_up_to_sign(a.u, b.u, l, n), bound) << "U column " << l;
        EXPECT_LE(column_distance_up_to_sign(a.v, b.v, l, p), bound) << "V column " << l;
    }
}

// Singular values are not negative, so the sign has to go into a vector. The routine puts it in V:
// -3 = 1 * 3 * -1.
TEST(Svd, OneByOneNegative) {
    Dense x(1, 1, -3.0);
    std::vector<double> s(2), e(1);
    Dense u(1, 1), v(1, 1);
    EXPECT_EQ(svdr8(x.ref(), 1, 1, s, e, u.ref(), v.ref(), 11), 0);
    EXPECT_DOUBLE_EQ(s[0], 3.0);
    EXPECT_DOUBLE_EQ(u(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(v(0, 0), -1.0);
}

TEST(Svd, DiagonalWithNegativeEntryIsOrderedAndSigned) {
    Dense x(2, 2);
    x(0, 0) = 1.0;
    x(1, 1) = -2.0;
    // e starts at 9 so that the zeros checked below prove it was written.
    std::vector<double> s(3), e(2, 9.0);
    Dense u(2, 2), v(2, 2);
    EXPECT_EQ(svdr8(x.ref(), 2, 2, s, e, u.ref(), v.ref(), 11), 0);
    EXPECT_DOUBLE_EQ(s[0], 2.0);
    EXPECT_DOUBLE_EQ(s[1], 1.0);
    EXPECT_EQ(e[0], 0.0);
    EXPECT_EQ(e[1], 0.0);
    // The first index is the column. The larger value moves to the front and takes its vectors
    // along: 2 * (0, 1)(0, -1)' restores the -2, and 1 * (-1, 0)(-1, 0)' restores the 1.
    const double uExpected[2][2] = {{0, 1}, {-1, 0}};  // by column
    const double vExpected[2][2] = {{0, -1}, {-1, 0}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(u(i, j), uExpected[j][i]) << i << "," << j;
            EXPECT_DOUBLE_EQ(v(i, j), vExpected[j][i]) << i << "," << j;
        }
}

// The implicit shift moves towards the trailing singular value; with its sign
// reversed this small bidiagonal stalled for 30 steps and gave up.
TEST(Svd, ShiftedQrStepConverges) {
    // X'X is {{2, 1}, {1, 2}} with eigenvalues 3 and 1, hence the expected sqrt(3) and 1.
    Dense x(3, 2);
    x(0, 0) = 1.0;
    x(1, 0) = 1.0;
    x(1, 1) = 1.0;
    x(2, 1) = 1.0;
    std::vector<double> s(3), e(2);
    Dense u(3, 2), v(2, 2);
    EXPECT_EQ(svdr8(x.ref(), 3, 2, s, e, u.ref(), v.ref(), 21), 0);
    EXPECT_NEAR(s[0], std::sqrt(3.0), 1e-14);
    EXPECT_NEAR(s[1], 1.0, 1e-14);
}

TEST(Svd, WideRowVector) {
    Dense x(1, 2);
    x(0, 0) = 3.0;
    x(0, 1) = 4.0;
    // With n = 1 there is one singular value; the 7.0 fill shows that s[1] is set to zero and not
    // merely left alone.
    std::vector<double> s(3, 7.0), e(2);
    Dense u(1, 1), v(2, 2);
    EXPECT_EQ(svdr8(x.ref(), 1, 2, s, e, u.ref(), v.ref(), 11), 0);
    EXPECT_NEAR(s[0], 5.0, 1e-15);
    EXPECT_EQ(s[1], 0.0);
    EXPECT_NEAR(std::fabs(u(0, 0)), 1.0, 1e-15);
    EXPECT_NEAR(std::fabs(v(0, 0)), 0.6, 1e-15);
    EXPECT_NEAR(std::fabs(v(1, 0)), 0.8, 1e-15);
    // The expression is minus the determinant of V. Together with the first column, u * (0.6,
    // 0.8), it fixes the second column as (-0.8, 0.6) for either sign of u.
    EXPECT_NEAR(v(0, 1) * v(1, 0) - v(1, 1) * v(0, 0), u(0, 0) > 0 ? -1.0 : 1.0, 1e-14);
}

TEST(Svd, ThreeByTwoPublishedValues) {
    Dense x(3, 2);
    const double rows[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) x(i, j) = rows[i][j];
    std::vector<double> s(5, 7.0), e(2);
    Dense u(3, 2), v(2, 2);
    EXPECT_EQ(svdr8(x.ref(), 3, 2, s, e, u.ref(), v.ref(), 21), 0);
    // A cross-check by hand: X'X has trace 91 and determinant 24, which equal the sum and the
    // product of the squared singular values.
    EXPECT_NEAR(s[0], 9.5255181, 1e-7);
    EXPECT_NEAR(s[1], 0.5143006, 1e-7);
    EXPECT_EQ(s[2], 0.0);  // s(p + 1) is written when n > p
    // Signs are compared here, so a change that flips a vector pair fails this test even though
    // the decomposition would still be valid.
    EXPECT_NEAR(u(0, 0), -0.2298477, 1e-7);
    EXPECT_NEAR(u(1, 0), -0.5247448, 1e-7);
    EXPECT_NEAR(u(2, 0), -0.8196419, 1e-7);
    EXPECT_NEAR(v(0, 0), -0.6196295, 1e-7);
    EXPECT_NEAR(v(1, 0), -0.7848945, 1e-7);
}

TEST(Svd, ZeroMatrixGivesUnitVectors) {
    Dense x(3, 2);
    std::vector<double> s(5), e(2);
    // The fill of 5.0 proves that U and V are written even though a zero matrix determines no
    // directions; unit vectors keep their columns orthonormal.
    Dense u(3, 2, 5.0), v(2, 2, 5.0);
    EXPECT_EQ(svdr8(x.ref(), 3, 2, s, e, u.ref(), v.ref(), 21), 0);
    for (int l = 0; l < 2; ++l) EXPECT_EQ(s[l], 0.0);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(u(i, j), i == j ? 1.0 : 0.0);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(v(i, j), i == j ? 1.0 : 0.0);
    }
}

TEST(Svd, EqualSingularValuesKeepTheirVectors) {
    Dense x(3, 3);
    for (int i = 0; i < 3; ++i) x(i, i) = 2.0;
    std::vector<double> s(4), e(3);
    Dense u(3, 3), v(3, 3);
    EXPECT_EQ(svdr8(x.ref(), 3, 3, s, e, u.ref(), v.ref(), 11), 0);
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(s[j], 2.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(std::fabs(u(i, j)), i == j ? 1.0 : 0.0);
            EXPECT_DOUBLE_EQ(std::fabs(v(i, j)), i == j ? 1.0 : 0.0);
        }
    }
}

TEST(Svd, JobCodeChoosesTheVectors) {
    struct Case {
        int job;
        bool wantU;
        bool wantV;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{10, true, false}, Case{20, true, false},
                         Case{11, true, true}}) {
        Dense x = random_matrix(4, 3, 11);
        std::vector<double> s(5), e(3);
        // Orthonormal columns have no entry above 1 in size, so a surviving 42 means the element
        // was not written. U gets four columns because code 10 fills all n of them while code 20
        // stops at three.
        Dense u(4, 4, 42.0), v(3, 3, 42.0);
        EXPECT_EQ(svdr8(x.ref(), 4, 3, s, e, u.ref(), v.ref(), c.job), 0);
        EXPECT_EQ(u(0, 0) == 42.0, !c.wantU) << c.job;
        EXPECT_EQ(v(0, 0) == 42.0, !c.wantV) << c.job;
        // Code 20 asks for min(n, p) columns only: the fourth stays untouched.
        if (c.job == 20) {
            EXPECT_EQ(u(0, 3), 42.0);
        }
        if (c.job == 10) {
            EXPECT_NE(u(0, 3), 42.0);
        }
    }
}

TEST(Svd, LeadingDimensionsAreRespected) {
    // X and U live in taller arrays: rows beyond n keep their values.
    const Dense src = random_matrix(5, 3, 3);
    // The row count of 8 travels in the view and n = 5 as its own argument. Code that stepped by n
    // instead of 8 would read the 99s and overwrite the guard rows.
    Dense big(8, 3, 99.0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i) big(i, j) = src(i, j);
    std::vector<double> s(6), e(3);
    Dense u(8, 3, 77.0), v(3, 3);
    EXPECT_EQ(svdr8(big.ref(), 5, 3, s, e, u.ref(), v.ref(), 21), 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 5; i < 8; ++i) {
            EXPECT_EQ(big(i, j), 99.0);
            EXPECT_EQ(u(i, j), 77.0);
        }
    const Svd ref = lapack(src);
    for (int l = 0; l < 3; ++l) EXPECT_NEAR(s[l], ref.s[l], 1e-13);
}

// The call replaces a by r and b by a single number that encodes the rotation: s when |a| is
// larger, 1 / c when |b| is. So (4, 3) leaves 0.6 in b, and (3, 4) leaves 1 / 0.6. r takes the
// sign of the larger input, which is why (-3, 4) gives r = 5 with c = -0.6.
TEST(Givens, PublishedCases) {
    struct Case {
        double a, b, r, c, s, bAfter;
    };
    for (const Case k : {Case{3, 4, 5, 0.6, 0.8, 1 / 0.6}, Case{4, 3, 5, 0.8, 0.6, 0.6}, Case{0, 0, 0, 1, 0, 0},
                         Case{-3, 4, 5, -0.6, 0.8, 1 / -0.6}}) {
        double a = k.a, b = k.b, c = 0, s = 0;
        dgivenstransform1(a, b, c, s);
        EXPECT_NEAR(a, k.r, 1e-15) << k.a << "," << k.b;
        EXPECT_NEAR(c, k.c, 1e-15);
        EXPECT_NEAR(s, k.s, 1e-15);
        EXPECT_NEAR(b, k.bAfter, 1e-14);
        float af = static_cast<float>(k.a), bf = static_cast<float>(k.b), cf = 0, sf = 0;
        sgivenstransform1(af, bf, cf, sf);
        EXPECT_NEAR(af, k.r, 1e-6);
        EXPECT_NEAR(cf, k.c, 1e-6);
        EXPECT_NEAR(sf, k.s, 1e-6);
    }
}

TEST(Givens, RotateAndSwap) {
    std::vector<double> x = {1, 2, 3, 4, 5}, y = {5, 4, 3, 2, 1};
    dvectorrotate1(5, x.data(), y.data(), 0.6, 0.8);
    for (int i = 0; i < 5; ++i) {
        // Both results come from the old pair. At i = 0 they are 0.6 * 1 + 0.8 * 5 = 4.6 and 0.6 *
        // 5 - 0.8 * 1 = 2.2; using the updated x for y would give -0.68.
        EXPECT_DOUBLE_EQ(x[i], 0.6 * (i + 1) + 0.8 * (5 - i));
        EXPECT_DOUBLE_EQ(y[i], 0.6 * (5 - i) - 0.8 * (i + 1));
    }
    std::vector<double> p = {1, 2, 3, 4, 5, 6, 7}, q = {8, 9, 10, 11, 12, 13, 14};
    dvectorswap1(7, p.data(), q.data());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(p[i], 8 + i);
        EXPECT_EQ(q[i], 1 + i);
    }
    std::vector<float> pf = {1, 2}, qf = {3, 4};
    // A count of zero must leave the arrays untouched.
    svectorswap1(0, pf.data(), qf.data());
    EXPECT_EQ(pf[0], 1.0f);
    svectorswap1(2, pf.data(), qf.data());
    EXPECT_EQ(pf[1], 4.0f);
}

TEST(SvdOracle, RandomShapes) {
    struct Shape {
        int n, p;
    };
    // Seeds follow list order, so inserting a shape in the middle changes the matrices of all
    // shapes after it.
    std::uint32_t seed = 100;
    for (const Shape sh :
         {Shape{5, 3}, Shape{3, 5}, Shape{20, 20}, Shape{80, 30}, Shape{40, 140}, Shape{1, 6}, Shape{6, 1}}) {
        SCOPED_TRACE(testing::Message() << sh.n << " x " << sh.p);
        expect_matches_lapack(random_matrix(sh.n, sh.p, seed++));
    }
}

TEST(SvdOracle, DPlusShape200By450) { expect_matches_lapack(random_matrix(200, 450, 2024)); }

TEST(SvdOracle, IllConditioned) {
    Dense hilbert(12, 8);
    // The columns are close to dependent, so singular values fall off fast. Vectors below 1e-8 of
    // the largest value are skipped by the helper, but their values are still compared.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 8; ++j) hilbert(i, j) = 1.0 / (i + j + 1);
    {
        SCOPED_TRACE("Hilbert 12 x 8");
        expect_matches_lapack(hilbert);
    }
    // Columns graded over ten decades.
    Dense graded = random_matrix(30, 11, 5);
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 30; ++i) graded(i, j) *= std::pow(10.0, -j);
    {
        SCOPED_TRACE("graded columns");
        expect_matches_lapack(graded);
    }
    // Rank deficient: a repeated column and a zero column.
    Dense deficient = random_matrix(10, 6, 6);
    // Six columns with one copy and one zero have rank 4 at most, so at least two singular values
    // are zero up to rounding.
    for (int i = 0; i < 10; ++i) {
        deficient(i, 3) = deficient(i, 1);
        deficient(i, 5) = 0.0;
    }
    {
        SCOPED_TRACE("rank deficient");
        expect_matches_lapack(deficient);
    }
}

TEST(SvdOracle, SinglePrecisionAgreesWithinItsEpsilon) {
    const Dense x = random_matrix(40, 25, 77);
    std::vector<float> xf(x.v.begin(), x.v.end());
    Dense xr(40, 25);
    // Widening the floats gives LAPACK exactly the matrix svdr4 sees. Using x instead would mix
    // the rounding to float into the comparison.
    for (std::size_t i = 0; i < xf.size(); ++i) xr.v[i] = xf[i];
    const Svd ref = lapack(xr);
    std::vector<float> s(65), e(25), u(40 * 25), v(25 * 25);
    ASSERT_EQ(svdr4({xf.data(), 40, 25}, 40, 25, s, e, {u.data(), 40, 25}, {v.data(), 25, 25}, 21), 0);
    // The tolerance is about 17 float epsilons, relative to the largest value.
    for (int l = 0; l < 25; ++l) EXPECT_NEAR(s[l], ref.s[l], 2e-6 * ref.s[0]) << l;
}

TEST(SvdOracle, HugeAndTinyEntriesAreScaled) {
    for (const double scale : {1e200, 1e-200, 1e300}) {
        SCOPED_TRACE(scale);
        const Dense unit = random_matrix(9, 7, 31);
        Dense x = unit;
        // Squares of such entries overflow or vanish in double, so a plain sum of squares would
        // fail. Singular values scale with the matrix, which lets the unscaled one serve as
        // reference.
        for (double& e : x.v) e *= scale;
        const Svd a = ours(x);
        const Svd b = lapack(unit);
        ASSERT_EQ(a.info, 0);
        for (int l = 0; l < 7; ++l) EXPECT_NEAR(a.s[l] / scale, b.s[l], 1e-13);
    }
    std::vector<float> xf(12);
    // Sizes run from 1e25 to 5e25, and their squares exceed the float maximum of about 3.4e38. The
    // largest singular value is at least as large as the largest entry, so s[0] must pass 1e25.
    for (int i = 0; i < 12; ++i) xf[i] = 1e25f * (i % 5 + 1) * (i % 2 ? 1.0f : -1.0f);
    std::vector<float> s(5), e(3), u(12), v(9);
    ASSERT_EQ(svdr4({xf.data(), 4, 3}, 4, 3, s, e, {u.data(), 4, 3}, {v.data(), 3, 3}, 21), 0);
    EXPECT_TRUE(std::isfinite(s[0]));
    EXPECT_GT(s[0], 1e25f);
}

TEST(SvdOracle, NotFiniteInputEndsWithAnError) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Dense x = random_matrix(6, 4, 9);
        x(2, 1) = bad;
        const Svd r = ours(x);
        EXPECT_NE(r.info, 0);
        // The NaN in s[0] marks the result as unusable even for a caller that ignores info.
        EXPECT_TRUE(std::isnan(r.s[0]));
    }
}

}  // namespace
}  // namespace kestrel
