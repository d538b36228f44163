// Bounded-variable least squares against scipy.optimize.lsq_linear(method='bvls')
// (fixture bvls_cases.txt, made by bvls_make_cases.py), and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "numerics/bvls_inv.h"
#include "numerics/rp_fit.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"
#include "support/kit_fixture.h"
#include "test_bvls_reference.h"
#include "test_rplus_synthetic.h"

namespace kestrel {
namespace {

// Compares bvls with stored scipy optima and with the slower reference_bvls, then checks its
// limits and its failure reports. The fixture problems are used twice, once for the optimum and
// once for the decisions taken on the way. Further systems are copied out of a DPlusWorkspace,
// which the fitting routines overwrite in place, so a copy has to be taken before the next build.
// In istate the first n entries hold signed variable numbers counted from 1, bound ones first, and
// the last entry holds how many are bound.
struct Problem {
    std::string name;
    int m = 0;
    int n = 0;
    std::vector<double> a, b, bl, bu, x;
    double rnorm = 0;
};

std::vector<Problem> read_problems() {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/bvls_cases.txt");
    int count = 0;
    in >> count;
    std::vector<Problem> out(count);
    auto read = [&](std::vector<double>& v, std::size_t len) {
        v.resize(len);
        for (double& e : v) in >> e;
    };
    for (Problem& p : out) {
        in >> p.name >> p.m >> p.n;
        // The file has no labels inside a problem, so these reads must keep its order: matrix by
        // columns, data, lower bounds, upper bounds, solution, norm.
        read(p.a, static_cast<std::size_t>(p.m) * p.n);
        read(p.b, p.m);
        read(p.bl, p.n);
        read(p.bu, p.n);
        read(p.x, p.n);
        in >> p.rnorm;
    }
    // Reading a number that runs up to the end of the file sets the end flag and makes good()
    // false, so the file has to go on after the last norm.
    EXPECT_TRUE(in.good());
    return out;
}

struct Solution {
    int status = -1;
    std::vector<double> x;
    double rnorm = -1;
    std::vector<int> istate;
    int loopA = 0;
};

Solution solve(int m, int n, const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& bl,
               const std::vector<double>& bu, int lda = 0) {
    Solution s;
    s.x.assign(n, -7.0);
    // One entry more than there are variables: istate[n] takes the number of bound variables.
    s.istate.assign(n + 1, 0);
    // An lda of 0 stands for tightly packed columns, m apart. The leading 0 is the key of a cold
    // start; a warm start passes 1 and a filled istate.
    s.status =
        bvls(0, m, n, MatrixRef<const double>{a.data(), lda ? lda : m, n}, b, bl, bu, s.x, s.rnorm, s.istate, s.loopA);
    return s;
}

double residual_norm(const Problem& p, const std::vector<double>& x) {
    double sum = 0;
    for (int i = 0; i < p.m; ++i) {
        double r = p.b[i];
        for (int j = 0; j < p.n; ++j) r -= p.a[i + static_cast<std::size_t>(j) * p.m] * x[j];
        sum += r * r;
    }
    return std::sqrt(sum);
}

TEST(BvlsOracle, MatchesScipyResidualAndStaysFeasible) {
    const std::vector<Problem> problems = read_problems();
    ASSERT_EQ(problems.size(), 7u);
    for (const Problem& p : problems) {
        SCOPED_TRACE(p.name);
        const Solution s = solve(p.m, p.n, p.a, p.b, p.bl, p.bu);
        ASSERT_EQ(s.status, 0);
        for (int j = 0; j < p.n; ++j) {
            EXPECT_GE(s.x[j], p.bl[j]);
            EXPECT_LE(s.x[j], p.bu[j]);
        }
        // The reported norm is checked against one formed from the untouched matrix, so an error
        // that bvls carries along in its own residual would show.
        EXPECT_NEAR(s.rnorm, residual_norm(p, s.x), 1e-10 * (1 + s.rnorm));
        // Never worse than scipy's optimum, and no better than rounding allows.
        EXPECT_NEAR(s.rnorm, p.rnorm, 1e-8 * (1 + p.rnorm));
        if (p.m >= p.n) {
            // Full column rank: the solution is unique.
            for (int j = 0; j < p.n; ++j) EXPECT_NEAR(s.x[j], p.x[j], 1e-6) << "x" << j;
        }
        // The status vector is a permutation of the variables, bound ones first.
        const int nbound = s.istate[p.n];
        std::vector<int> seen(p.n, 0);
        for (int k = 0; k < p.n; ++k) {
            // A negative entry marks a variable at its lower bound, a positive one in the bound
            // part a variable at its upper bound. For n = 3, istate = {-2, 1, 3, 2} says that
            // variable 2 is at its lower bound, 1 at its upper bound, and 3 is free.
            const int j = std::abs(s.istate[k]);
            // These two stop the test before j - 1 is used to index seen and x.
            ASSERT_GE(j, 1);
            ASSERT_LE(j, p.n);
            ++seen[j - 1];
            if (k < nbound) {
                // Exact equality is intended: a bound variable has to be set to its bound, not
                // computed to lie near it.
                EXPECT_EQ(s.x[j - 1], s.istate[k] < 0 ? p.bl[j - 1] : p.bu[j - 1]);
            }
        }
        for (int c : seen) EXPECT_EQ(c, 1);
    }
}

TEST(Bvls, InteriorSolutionLeavesEveryVariableFree) {
    // 3 x 2 system whose least-squares solution (1, 2) lies inside the box.
    const std::vector<double> a = {1, 0, 1, 0, 1, 1};
    const std::vector<double> b = {1, 2, 3};
    const Solution s = solve(3, 2, a, b, {-10, -10}, {10, 10});
    ASSERT_EQ(s.status, 0);
    EXPECT_NEAR(s.x[0], 1.0, 1e-12);
    EXPECT_NEAR(s.x[1], 2.0, 1e-12);
    EXPECT_EQ(s.istate[2], 0);
    EXPECT_NEAR(s.rnorm, 0.0, 1e-12);
}

TEST(Bvls, NoDataAcceptsTheLowerBounds) {
    // With no rows the residual norm is 0 from the start, so the starting point at the lower
    // bounds is accepted in the first iteration. The leading dimension is passed as 1 because m is
    // 0.
    const Solution s = solve(0, 3, {}, {}, {-1, 0, 2}, {1, 1, 3}, 1);
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.x, (std::vector<double>{-1, 0, 2}));
    EXPECT_EQ(s.rnorm, 0.0);
    EXPECT_EQ(s.loopA, 1);
}

TEST(Bvls, HonoursTheLeadingDimension) {
    // The 3 x 2 system of the interior case stored in a 5-row array.
    const std::vector<double> a = {1, 0, 1, 99, 99, 0, 1, 1, 99, 99};
    // The 99s fill rows 4 and 5 of the storage and would enter the second column if m were used as
    // the column step.
    const Solution s = solve(3, 2, a, {1, 2, 3}, {-10, -10}, {10, 10}, 5);
    ASSERT_EQ(s.status, 0);
    EXPECT_NEAR(s.x[0], 1.0, 1e-12);
    EXPECT_NEAR(s.x[1], 2.0, 1e-12);
}

TEST(Bvls, QrRejectsMoreColumnsThanRows) {
    std::vector<double> a(6, 1.0), b(2, 1.0), x(3, 0.0);
    int info = 0;
    qr(2, 3, {a.data(), 2, 3}, b, x, info);
    EXPECT_EQ(info, -2);
}

TEST(Bvls, QrFindsAZeroColumn) {
    std::vector<double> a = {1, 2, 3, 0, 0, 0}, b = {1, 1, 1}, x(2, 0.0);
    int info = 0;
    qr(3, 2, {a.data(), 3, 2}, b, x, info);
    EXPECT_EQ(info, -1);
}

// The bound set as a sorted list of signed variable numbers, and the free set.
std::vector<int> sorted(std::vector<int>::const_iterator from, std::vector<int>::const_iterator to) {
    // The two solvers may list a set in different orders, so a sorted copy is compared and istate
    // itself stays as it is.
    std::vector<int> v(from, to);
    std::sort(v.begin(), v.end());
    return v;
}

struct System {
    std::string name;
    int m = 0;
    int n = 0;
    std::vector<double> a, b, bl, bu;
};

// D+ systems of synthetic curves: the first grid of each fit and the last,
// pruned one.
std::vector<System> dplus_systems() {
    using testing::Layers;
    struct Case {
        const char* name;
        Layers layers;
        int nf;
        // When false, the phase errors are all set to zero before the fit.
        bool phases;
    };
    const std::vector<Case> cases = {{"three_layers_40", testing::three_layers(), 40, true},
                                     {"two_layers_25", Layers{{30.0, 300.0}, {500.0}}, 25, true},
                                     {"rho_only_30", testing::three_layers(), 30, false}};
    std::vector<System> out;
    std::uint32_t seed = 31;
    for (const Case& c : cases) {
        // The seed goes 31, 32, 33, so the curves differ from each other but are the same in every
        // run.
        testing::SyntheticCurve curve = testing::synthetic_curve(c.layers, c.nf, 1.0, 5000.0, 0.03, seed++);
        if (!c.phases)
            for (float& e : curve.phiErr) e = 0.0f;
        DPlusWorkspace ws;
        std::vector<DPlusColumn> fDP(DPlusMaxLayers);
        std::vector<float> pcov(DPlusCovLength);
        int nLayers = 0, status = 0;
        float sign = 0, misfit = 0;
        rplus_inv(ws, 2, c.nf, curve.f, curve.rho, curve.rhoErr, curve.phi, curve.phiErr, nLayers, fDP, sign, pcov,
                  misfit, status);
        EXPECT_EQ(status, 0) << c.name;
        // Copies the system now held in ws. The matrix is taken column by column, m values each,
        // which drops any padding between columns; the vectors are cut to the sizes in use.
        auto take = [&](const std::string& name) {
            System s{name, ws.nRow, ws.nSpec, {}, {}, {}, {}};
            const MatrixRef<const double> a = ws.system();
            for (int j = 0; j < s.n; ++j) s.a.insert(s.a.end(), a.col(j), a.col(j) + s.m);
            s.b.assign(ws.bVec.begin(), ws.bVec.begin() + s.m);
            s.bl.assign(ws.muLo.begin(), ws.muLo.begin() + s.n);
            s.bu.assign(ws.muHi.begin(), ws.muHi.begin() + s.n);
            out.push_back(std::move(s));
        };
        // This has to come first: rplus_inv leaves its last system in ws, and the two calls below
        // replace it with the one on the first grid.
        take(std::string(c.name) + "_pruned");
        sample_wi(ws);
        builda(ws, ws.system(), ws.bVec);
        take(std::string(c.name) + "_first_grid");
    }
    return out;
}

// bvls against the reference solve on one system: the same iterations, the
// same bound and free sets, and the same solution to rounding.
void expect_reference_decisions(const System& s, BvlsWorkspace& work) {
    SCOPED_TRACE(s.name);
    const MatrixRef<const double> a{s.a.data(), s.m, s.n};
    const testing::ReferenceSolution ref = testing::reference_bvls(s.m, s.n, a, s.b, s.bl, s.bu);
    // A failed ASSERT returns from this function only, so the caller still goes on to the
    // remaining systems.
    ASSERT_EQ(ref.status, 0);
    std::vector<double> x(s.n, -7.0);
    std::vector<int> istate(s.n + 1, 0);
    double rnorm = -1;
    int loopA = 0;
    ASSERT_EQ(bvls(0, s.m, s.n, a, s.b, s.bl, s.bu, x, rnorm, istate, loopA, work), 0);
    // Equal counts matter as well as equal results, since a solver could take a detour and still
    // end at the same bound set.
    EXPECT_EQ(loopA, ref.loopA);
    const int nbound = istate[s.n];
    // An ASSERT, because nbound splits both lists below and the ranges would not correspond if it
    // differed.
    ASSERT_EQ(nbound, ref.istate[s.n]);
    // The signs are kept in the sort, so a variable held at the wrong bound is a difference too.
    EXPECT_EQ(sorted(istate.begin(), istate.begin() + nbound), sorted(ref.istate.begin(), ref.istate.begin() + nbound));
    // end() - 1 leaves out the last entry, which is the count and not a variable.
    EXPECT_EQ(sorted(istate.begin() + nbound, istate.end() - 1),
              sorted(ref.istate.begin() + nbound, ref.istate.end() - 1));
    for (int j = 0; j < s.n; ++j) EXPECT_NEAR(x[j], ref.x[j], 1e-9 * (1 + std::fabs(ref.x[j]))) << "x" << j;
    EXPECT_NEAR(rnorm, ref.rnorm, 1e-12 * (1 + ref.rnorm));
}

TEST(BvlsFastPath, TakesTheDecisionsOfTheReferenceSolve) {
    std::vector<System> systems;
    for (const Problem& p : read_problems()) systems.push_back({p.name, p.m, p.n, p.a, p.b, p.bl, p.bu});
    for (System& s : dplus_systems()) systems.push_back(std::move(s));
    // Seven fixture problems and two systems from each of the three curves.
    ASSERT_EQ(systems.size(), 13u);
    BvlsWorkspace work;  // one set of work arrays for every system, as a run over many curves uses it
    for (const System& s : systems) expect_reference_decisions(s, work);
}

// Every system that a robust D+ fit of a noise-free curve solves, in order:
// 100 ohm-m over 10 ohm-m below 300 m at 27 frequencies from 1 to 8192 Hz,
// 2 % and 10 mrad errors. The fit fits the data to the rounding level, where
// a residual carried from iteration to iteration drifts enough to turn
// near-ties. The fit is driven by the reference solve, so the systems do not
// depend on the code under test; the loop is the one of rp_fit.
std::vector<System> noise_free_fit_systems() {
    const testing::Layers two{{100.0, 10.0}, {300.0}};
    testing::SyntheticCurve c;
    for (int i = 0; i < 27; ++i) {
        // 8192 is 2 to the power 13, so 26 steps give two frequencies per octave: i = 0 gives 1, i
        // = 2 gives 2 and i = 26 gives 8192.
        const float f = static_cast<float>(std::pow(8192.0, i / 26.0));
        double rho = 0, phase = 0;
        testing::layered_response(two, f, rho, phase);
        c.f.push_back(f);
        c.rho.push_back(static_cast<float>(rho));
        c.rhoErr.push_back(0.02f * c.rho.back());
        c.phi.push_back(static_cast<float>(1000.0 * phase));
        c.phiErr.push_back(10.0f);
    }
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(DPlusMaxLayers);
    std::vector<float> pcov(DPlusCovLength);
    int nLayers = 0, status = 0;
    float sign = 0, misfit = 0;
    // Run for what it leaves in ws, which the grid and build steps below go on from. Its spectrum
    // is replaced by that of the reference solve.
    rplus_inv(ws, 2, 27, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, nLayers, fDP, sign, pcov, misfit, status);
    EXPECT_EQ(status, 0);

    std::vector<System> out;
    // Builds the system for the current grid and weights, keeps a copy, and solves it with the
    // reference. It returns the squared norm, which the loop uses as its measure of fit.
    auto solve = [&](const std::string& name) {
        builda(ws, ws.system(), ws.bVec);
        System s{name, ws.nRow, ws.nSpec, {}, {}, {}, {}};
        const MatrixRef<const double> a = ws.system();
        for (int j = 0; j < s.n; ++j) s.a.insert(s.a.end(), a.col(j), a.col(j) + s.m);
        s.b.assign(ws.bVec.begin(), ws.bVec.begin() + s.m);
        s.bl.assign(ws.muLo.begin(), ws.muLo.begin() + s.n);
        s.bu.assign(ws.muHi.begin(), ws.muHi.begin() + s.n);
        const testing::ReferenceSolution ref =
            testing::reference_bvls(s.m, s.n, MatrixRef<const double>{s.a.data(), s.m, s.n}, s.b, s.bl, s.bu);
        EXPECT_EQ(ref.status, 0) << name;
        // The loop below predicts the data from ws.mu, so the reference solution has to be there
        // before the weights are updated.
        std::copy(ref.x.begin(), ref.x.end(), ws.mu.begin());
        out.push_back(std::move(s));
        return ref.rnorm * ref.rnorm;
    };
    sample_wi(ws);
    double fit = solve("first_grid");
    constexpr int robustPasses = 8;
    for (int pass = 1; pass <= robustPasses; ++pass) {
        const double previous = fit;
        refine_wi(ws);
        fit = solve("refinement_" + std::to_string(pass));
        // Stops when the fit changes by less than 1 %: 10.05 followed by 10.00 differs by 0.05,
        // which is below 0.1. The first pass cannot stop here, so at least one solve uses updated
        // weights.
        if (pass > 1 && std::fabs(fit - previous) < 0.01 * fit) break;
        // Leaves before the weights change, so the pruned system is built with the same weights as
        // the last refinement.
        if (pass >= robustPasses) break;
        const MatrixRef<const double> a = ws.system();
        for (int k = 0; k < ws.nRow; ++k) {
            double predicted = 0.0;
            for (int j = 0; j < ws.nSpec; ++j) predicted += a(k, j) * ws.mu[j];
            // The old weight of row k is read before it is replaced. No other row depends on it,
            // so the update can be done in place.
            ws.hWgt[k] = rwgt_huber((predicted - ws.bVec[k]) / ws.hWgt[k]);
        }
    }
    prune_wi(ws);
    solve("pruned");
    return out;
}

TEST(BvlsFastPath, TakesTheDecisionsOfTheReferenceSolveOnANearlyExactFit) {
    // The shortest run has four: the first grid, two refinements, as the loop cannot converge
    // before the second, and the pruned grid.
    const std::vector<System> systems = noise_free_fit_systems();
    ASSERT_GE(systems.size(), 4u);
    // Shared on purpose: what a larger system leaves in the work arrays must not change the result
    // of a smaller one.
    BvlsWorkspace work;
    for (const System& s : systems) expect_reference_decisions(s, work);
}

class BvlsReport : public testing::KitTest {};

TEST_F(BvlsReport, CrossedBoundsAreReportedAndFail) {
    ui().answer(1);
    const std::vector<double> a(6, 1.0);
    // Only the third pair is crossed, 2 above 1, and the message has to name it by its number
    // counted from 1.
    const Solution s = solve(2, 3, a, {1, 1}, {0, 0, 2}, {1, 1, 1});
    EXPECT_EQ(s.status, 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("BVLS.ERROR:"), std::string::npos);
    const std::string err = err_text();
    EXPECT_NE(err.find("Model parameter lower bound BL(3)="), std::string::npos) << err;
    EXPECT_NE(err.find("> upper bound BU(3)="), std::string::npos) << err;
}

TEST_F(BvlsReport, EqualBoundsLeaveNothingFree) {
    ui().answer(1);
    const std::vector<double> a(4, 1.0);
    // Each interval is the single point 0.5. The bounds are not crossed, but no variable can move,
    // which counts as a failure of its own.
    const Solution s = solve(2, 2, a, {1, 1}, {0.5, 0.5}, {0.5, 0.5});
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(err_text().find("No free model parameters, check BL(:) & BU(:) input bounds."), std::string::npos);
}

TEST_F(BvlsReport, TooManyFreeVariablesFailsWithoutEndingTheRun) {
    // A warm start with three free variables for two data.
    const std::vector<double> a = {1, 0, 0, 1, 1, 1};
    std::vector<double> x(3);
    // The final 0 says that none is bound, so all three listed variables start free.
    std::vector<int> istate = {1, 2, 3, 0};
    double rnorm = 0;
    int loopA = 0;
    const std::vector<double> b = {1, 1}, bl = {0, 0, 0}, bu = {1, 1, 1};
    const int status = bvls(1, 2, 3, MatrixRef<const double>{a.data(), 2, 3}, b, bl, bu, x, rnorm, istate, loopA);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(ui().boxes().empty());  // one line in the error file, no box per curve
    EXPECT_NE(err_text().find("More active model parameters 3 than data 2 in starting solution."), std::string::npos);
}

TEST_F(BvlsReport, MoreUnknownsThanDataStopsAtTheData) {
    // Two data, many unknowns free to move: the solver never frees more than two.
    std::vector<double> a(2 * 8);
    for (int j = 0; j < 8; ++j) {
        a[2 * j] = 1.0 + j;
        a[2 * j + 1] = 1.0 - 0.1 * j;
    }
    const Solution s = solve(2, 8, a, {30, -4}, std::vector<double>(8, -100), std::vector<double>(8, 100));
    ASSERT_EQ(s.status, 0);
    // 8 less the number of bound variables is the number of free ones.
    EXPECT_LE(8 - s.istate[8], 2);
    EXPECT_NEAR(s.rnorm, 0.0, 1e-9);
}

}  // namespace
}  // namespace kestrel
