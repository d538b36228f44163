// Non-negative least squares against scipy.optimize.nnls (fixture
// nnls_cases.txt, made by nnls_make_cases.py), its argument checks and its
// published edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "nnls/nnls.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Checks NNLS against stored scipy answers, against small systems that can be worked by hand, and
// against argument sets it has to refuse. Matrices are column-major, with element (i, j) at i + j
// * rows. solve takes the matrix and right-hand side by value, so the fixture problem is still
// intact when residual recomputes the misfit from it. Variable numbers in index count from 1,
// while the vectors here count from 0.
struct Problem {
    std::string name;
    int m = 0;
    int n = 0;
    std::vector<double> a, b, x;
    double rnorm = 0;
};

std::vector<Problem> read_problems() {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/nnls_cases.txt");
    int count = 0;
    in >> count;
    // count stays 0 when the file cannot be opened, so the vector is empty and the caller's size
    // check stops the test.
    std::vector<Problem> out(count);
    auto read = [&](std::vector<double>& v, std::size_t len) {
        v.resize(len);
        for (double& e : v) in >> e;
    };
    for (Problem& p : out) {
        in >> p.name >> p.m >> p.n;
        read(p.a, static_cast<std::size_t>(p.m) * p.n);
        read(p.b, p.m);
        read(p.x, p.n);
        in >> p.rnorm;
    }
    // good() is also false at end of file, so a character such as a newline has to follow the last
    // rnorm.
    EXPECT_TRUE(in.good());
    return out;
}

struct Result {
    std::vector<double> x, w;
    std::vector<int> index;
    double rnorm = 0;
    int mode = -1;
};

Result solve(std::vector<double> a, int rows, int cols, int m, int n, std::vector<double> b) {
    Result r;
    // -5 is no legal x or index. An element left unwritten therefore fails the sign check, or
    // makes seen.at(-6) throw.
    r.x.assign(n, -5.0);
    r.w.assign(n, -5.0);
    r.index.assign(n, -5);
    NNLS({a.data(), rows, cols}, m, n, b, r.x, r.rnorm, r.w, r.index, r.mode);
    return r;
}

double residual(const Problem& p, const std::vector<double>& x) {
    double sum = 0;
    for (int i = 0; i < p.m; ++i) {
        double r = p.b[i];
        for (int j = 0; j < p.n; ++j) r -= p.a[i + static_cast<std::size_t>(j) * p.m] * x[j];
        sum += r * r;
    }
    return std::sqrt(sum);
}

TEST(NnlsOracle, MatchesScipy) {
    const std::vector<Problem> problems = read_problems();
    ASSERT_EQ(problems.size(), 6u);
    for (const Problem& p : problems) {
        SCOPED_TRACE(p.name);
        const Result r = solve(p.a, p.m, p.n, p.m, p.n, p.b);
        ASSERT_EQ(r.mode, 0);
        for (double v : r.x) EXPECT_GE(v, 0.0);
        EXPECT_NEAR(r.rnorm, p.rnorm, 1e-9 * (1 + p.rnorm));
        EXPECT_NEAR(r.rnorm, residual(p, r.x), 1e-9 * (1 + r.rnorm));
        // With more unknowns than rows, or with dependent columns, different x can reach the same
        // minimum, so only the norm is compared there.
        if (p.m >= p.n && p.name != "dependent_column") {
            for (int j = 0; j < p.n; ++j) EXPECT_NEAR(r.x[j], p.x[j], 1e-8) << j;
        }
        // Dual vector: zero on the positive set, at most zero elsewhere.
        for (int j = 0; j < p.n; ++j) {
            if (r.x[j] > 0) {
                EXPECT_EQ(r.w[j], 0.0) << j;
            } else {
                EXPECT_LE(r.w[j], 1e-10) << j;
            }
        }
        std::vector<int> seen(p.n, 0);
        // at() throws for a number outside 1..n, and counts of exactly 1 then prove that index is
        // a permutation.
        for (int k : r.index) ++seen.at(k - 1);
        for (int c : seen) EXPECT_EQ(c, 1);
    }
}

TEST(Nnls, DependentColumnStaysOut) {
    // Column 2 is twice column 1 and both point the same way as b.
    const std::vector<double> a = {1, 1, 0, 2, 2, 0, 0, 0, 1};
    const Result r = solve(a, 3, 3, 3, 3, {2, 2, 1});
    ASSERT_EQ(r.mode, 0);
    EXPECT_NEAR(r.rnorm, 0.0, 1e-12);
    // Both (2, 0, 1) and (0, 1, 1) solve the system exactly; either is accepted, but not a mix of
    // the two dependent columns.
    EXPECT_TRUE(r.x[0] == 0.0 || r.x[1] == 0.0);
    EXPECT_NEAR(r.x[0] + 2 * r.x[1], 2.0, 1e-12);
    EXPECT_NEAR(r.x[2], 1.0, 1e-12);
}

TEST(Nnls, NonPositiveCorrelationsGiveZero) {
    const std::vector<double> a = {1, 0, 0, 1};
    const Result r = solve(a, 2, 2, 2, 2, {-1, -2});
    ASSERT_EQ(r.mode, 0);
    EXPECT_EQ(r.x, (std::vector<double>{0, 0}));
    EXPECT_EQ(r.index, (std::vector<int>{1, 2}));
    // With the identity matrix and x = 0 the dual vector is b itself. Neither entry is positive,
    // so no variable may leave zero, and the norm is sqrt(1 + 4).
    EXPECT_EQ(r.w, (std::vector<double>{-1, -2}));
    EXPECT_NEAR(r.rnorm, std::sqrt(5.0), 1e-15);
}

TEST(Nnls, UnconstrainedSolutionAlreadyPositive) {
    const std::vector<double> a = {1, 0, 1, 0, 1, 1};
    const Result r = solve(a, 3, 2, 3, 2, {1, 2, 3});
    ASSERT_EQ(r.mode, 0);
    EXPECT_NEAR(r.x[0], 1.0, 1e-14);
    EXPECT_NEAR(r.x[1], 2.0, 1e-14);
    EXPECT_EQ(r.w[0], 0.0);
    EXPECT_EQ(r.w[1], 0.0);
}

TEST(Nnls, WideSystemStopsAtMVariables) {
    std::vector<double> a(2 * 5);
    for (int j = 0; j < 5; ++j) {
        a[2 * j] = 1.0 + j;
        a[2 * j + 1] = 2.0 - 0.3 * j;
    }
    // The second-to-first ratio of b is 0.3, between those of column 4 (1.1 / 4) and column 3 (1.4
    // / 3). A non-negative mix of two columns therefore fits b exactly.
    const Result r = solve(a, 2, 5, 2, 5, {10, 3});
    ASSERT_EQ(r.mode, 0);
    int positive = 0;
    for (double v : r.x) positive += v > 0;
    EXPECT_LE(positive, 2);
    EXPECT_NEAR(r.rnorm, 0.0, 1e-12);
}

TEST(Nnls, LargerLeadingDimension) {
    // The 3 x 2 system stored in a 4-row array.
    const std::vector<double> a = {1, 0, 1, 77, 0, 1, 1, 77};
    // The 77s are padding. Stepping between columns by m = 3 instead of 4 would read them as data.
    const Result r = solve(a, 4, 2, 3, 2, {1, 2, 3});
    ASSERT_EQ(r.mode, 0);
    EXPECT_NEAR(r.x[0], 1.0, 1e-14);
    EXPECT_NEAR(r.x[1], 2.0, 1e-14);
}

TEST(NnlsHelpers, GivensAndHouseholder) {
    double c = 0, s = 0, sig = 0;
    nnls_make_givens(3, 4, c, s, sig);
    EXPECT_NEAR(c, 0.6, 1e-15);
    EXPECT_NEAR(s, 0.8, 1e-15);
    EXPECT_NEAR(sig, 5.0, 1e-15);
    nnls_make_givens(0, 0, c, s, sig);
    EXPECT_EQ(sig, 0.0);
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(s, 1.0);
    double x = 3, y = 4;
    nnls_apply_givens(0.6, 0.8, x, y);
    EXPECT_NEAR(x, 5.0, 1e-15);
    EXPECT_NEAR(y, 0.0, 1e-15);

    // The reflection built from u = (3, 4) maps u itself to (-5, 0).
    std::vector<double> u = {3, 4}, v = {3, 4};
    double up = 0;
    // The length of (3, 4) is 5 and the pivot takes the sign opposite to u[0], hence -5. The same
    // call applies the reflection to v.
    nnls_householder(1, 0, 1, 2, u.data(), 1, up, v.data(), 1, 2, 1);
    EXPECT_NEAR(u[0], -5.0, 1e-15);
    EXPECT_NEAR(v[0], -5.0, 1e-14);
    EXPECT_NEAR(v[1], 0.0, 1e-14);
    // Positions out of order leave everything alone.
    std::vector<double> w = {1, 2};
    nnls_householder(1, 1, 1, 2, w.data(), 1, up, nullptr, 1, 1, 0);
    EXPECT_EQ(w, (std::vector<double>{1, 2}));
}

class NnlsReport : public testing::KitTest {};

TEST_F(NnlsReport, ArgumentChecksRejectAndReport) {
    // rows and cols describe the matrix, lb, lx, lw and li the lengths of b, x, w and index. Where
    // a case breaks two rules, as 2 x 2 storage for a 3 x 3 problem does, line names the one to be
    // reported.
    struct Case {
        int rows, cols, m, n;
        std::size_t lb, lx, lw, li;
        std::string line;
    };
    const std::vector<Case> cases = {
        {3, 3, 0, 3, 3, 3, 3, 3, "# data m=0 < 1 or # parameters n=3 < 1"},
        {3, 3, 3, 0, 3, 3, 3, 3, "# data m=3 < 1 or # parameters n=0 < 1"},
        {2, 2, 3, 3, 3, 3, 3, 3, "Row dimension of matrix A =2 is < # data m=3"},
        {-4, 3, 3, 3, 3, 3, 3, 3, "Row dimension of matrix A =0 is < # data m=3"},
        {3, 2, 3, 3, 3, 3, 3, 3, "Column dimension of matrix A =2 is < # parameters n=3"},
        {3, 3, 3, 3, 2, 3, 3, 3, "Length of vector B =2 is < # data m=3"},
        {3, 3, 3, 3, 3, 1, 3, 3, "Length of vector X =1 is < # parameters n=3"},
        {3, 3, 3, 3, 3, 3, 2, 3, "Length of vector W =2 is < # parameters n=3"},
        {3, 3, 3, 3, 3, 3, 3, 0, "Length of vector INDEX =0 is < # parameters n=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ui().answer(1);
        // The 7s in x and index are looked for again after the call, to show that a refused call
        // leaves both untouched.
        std::vector<double> a(9, 1.0), b(c.lb, 1.0), x(c.lx, 7.0), w(c.lw, 7.0);
        std::vector<int> index(c.li, 7);
        double rnorm = 0;
        int mode = -1;
        NNLS({a.data(), c.rows, c.cols}, c.m, c.n, b, x, rnorm, w, index, mode);
        EXPECT_EQ(mode, 1);
        EXPECT_EQ(rnorm, 1.0E32);
        for (double v : x) EXPECT_EQ(v, 7.0);
        for (int v : index) EXPECT_EQ(v, 7);
        // One fixture object serves the whole loop, so the last box is the one examined.
        ASSERT_FALSE(ui().boxes().empty());
        EXPECT_NE(ui().boxes().back().text.find("NNLS.ERROR"), std::string::npos);
        EXPECT_NE(ui().boxes().back().text.find(c.line), std::string::npos) << ui().boxes().back().text;
    }
    EXPECT_NE(err_text().find("Row dimension of matrix A =2 is < # data m=3"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
