// The pieces of a D+ fit: grid sampling, refinement and pruning, the system,
// the forward response with its error bars, and the covariance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "numerics/rp_fit.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"
#include "numerics/rp_pcov.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

// Checks the stages of a D+ fit one by one, mostly on small workspaces whose results can be worked
// out by hand. set_data fills in the data and with_grid the grid; the stage under test then
// changes the workspace in place, so nSpec, nRow and the weights must agree before the call. The
// forwrd test feeds its response back through builda as data, which ties the two together. The
// last test runs rplus_inv and reads the weights and folded phases it leaves behind.
constexpr double mu0 = 4.0e-7 * std::numbers::pi;

void set_data(DPlusWorkspace& ws, const std::vector<double>& f) {
    ws.nDat = static_cast<int>(f.size());
    ws.fDat = f;
    ws.rhoDat.assign(f.size(), 100.0);
    ws.phiDat.assign(f.size(), 0.7);
    ws.wRho.assign(f.size(), 10.0);
    ws.wPhi.assign(f.size(), 20.0);
}

// The values agree with a weight of 1 up to a residual of 1.5 in size and 1.5/|r| beyond: -3 gives
// 1.5/3 = 0.5 and 6 gives 1.5/6 = 0.25.
TEST(DPlusParts, HuberWeight) {
    EXPECT_EQ(rwgt_huber(1.5), 1.0f);
    EXPECT_EQ(rwgt_huber(0.0), 1.0f);
    EXPECT_EQ(rwgt_huber(-3.0), 0.5f);
    EXPECT_FLOAT_EQ(rwgt_huber(6.0), 0.25f);
}

TEST(DPlusParts, HeapsortSortsAscending) {
    std::mt19937 gen(3);
    for (int n : {0, 1, 2, 3, 17, 100}) {
        std::vector<double> a(n);
        for (double& v : a) v = gen() % 50;
        std::vector<double> expected = a;
        std::sort(expected.begin(), expected.end());
        sort(n, a);
        EXPECT_EQ(a, expected) << n;
    }
}

TEST(DPlusParts, FrequencySpan) {
    double lo = 0, hi = 0;
    frq_span(4, std::vector<double>{-5.0, 30.0, 2.0, 0.0}, lo, hi);
    EXPECT_EQ(lo, 2.0);
    EXPECT_EQ(hi, 30.0);
    frq_span(2, std::vector<double>{-7.0, 0.0}, lo, hi);
    EXPECT_EQ(lo, 7.0);
    EXPECT_EQ(hi, 7.0);
}

// The gap between neighbouring doubles follows the power of two at or below the size: 100 lies in
// [64, 128), which gives 2^(6-52) = 2^-46. Zero has no such power and gives the smallest normal
// double.
TEST(DPlusParts, Spacing) {
    EXPECT_EQ(spacing(1.0), std::ldexp(1.0, -52));
    EXPECT_EQ(spacing(100.0), std::ldexp(1.0, -46));
    EXPECT_EQ(spacing(-1000.0), std::ldexp(1.0, -43));
    EXPECT_EQ(spacing(0.0), std::numeric_limits<double>::min());
}

TEST(DPlusParts, FirstGridOfTenFrequencies) {
    DPlusWorkspace ws;
    std::vector<double> f;
    for (int i = 0; i < 10; ++i) f.push_back(std::pow(10.0, 3.0 * i / 9.0));
    set_data(ws, f);
    // One phase left out makes 10 + 9 = 19 rows, the length nRow and hWgt must show.
    ws.wPhi[4] = 0.0;
    sample_wi(ws);
    EXPECT_EQ(ws.nSpec, 90);
    EXPECT_EQ(ws.nRow, 19);
    EXPECT_EQ(ws.lambda[0], 0.0);
    EXPECT_NEAR(ws.lambda[1], 1.0 / 3.0, 1e-15);
    // Entry 0 holds lambda = 0, so entry j >= 1 sits j - 1 steps above 1/3. The 90 steps would
    // reach 60 times the top frequency of 1000 Hz only at j = 91, so the last entry, 89, is two
    // steps short.
    const double step = (std::log(60000.0) - std::log(1.0 / 3.0)) / 90.0;
    EXPECT_NEAR(std::log(ws.lambda[2] / ws.lambda[1]), step, 1e-12);
    EXPECT_NEAR(std::log(ws.lambda[89]), std::log(60000.0) - 2 * step, 1e-12);
    EXPECT_EQ(ws.repSign, 1.0);
    EXPECT_EQ(ws.muLo[0], -500.0);
    EXPECT_EQ(ws.muHi[0], 500.0);
    EXPECT_EQ(ws.muLo[DPlusMaxSpec - 1], 0.0);
    EXPECT_EQ(ws.muHi[DPlusMaxSpec - 1], 1.0);
    EXPECT_EQ(ws.hWgt, std::vector<double>(19, 1.0));
}

// The sizes agree with two rows per datum plus 60, held between 90 and 449: 101 data give 202 + 60
// = 262 and 194 give 448, while one datum is raised to 90 and 256 data, at 572, are cut to 449.
TEST(DPlusParts, GridSizeFollowsTheData) {
    for (const auto& [nDat, nSpec] :
         {std::pair{1, 90}, std::pair{101, 262}, std::pair{194, 448}, std::pair{256, 449}}) {
        DPlusWorkspace ws;
        set_data(ws, std::vector<double>(nDat, 10.0));
        sample_wi(ws);
        EXPECT_EQ(ws.nSpec, nSpec) << nDat;
    }
}

struct GridCase {
    std::vector<double> lambda, mu;
};

DPlusWorkspace with_grid(const GridCase& g) {
    DPlusWorkspace ws;
    ws.nSpec = static_cast<int>(g.lambda.size());
    std::copy(g.lambda.begin(), g.lambda.end(), ws.lambda.begin());
    std::copy(g.mu.begin(), g.mu.end(), ws.mu.begin());
    return ws;
}

std::vector<double> grid_of(const DPlusWorkspace& ws) { return {ws.lambda.begin(), ws.lambda.begin() + ws.nSpec}; }

TEST(DPlusParts, RefineKeepsOnlyTheSwitches) {
    // Zero past a constant of 0.5: only 0 and the old top point stay.
    DPlusWorkspace a = with_grid({{0, 1, 2, 3}, {0.5, 0, 0, 0}});
    refine_wi(a);
    EXPECT_EQ(grid_of(a), (std::vector<double>{0, 3}));
    // A constant of 1 is a full jump: four subdivisions of the first interval.
    DPlusWorkspace b = with_grid({{0, 1, 2, 3}, {1, 0, 0, 0}});
    refine_wi(b);
    const std::vector<double> g = grid_of(b);
    ASSERT_EQ(g.size(), 6u);
    // The new points step by 0.22 of the interval from 0 to 1. With 0 in front and the old top 3
    // behind they make six; the old points 1 and 2 drop out.
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(g[k], k * 0.22, 1e-15);
    EXPECT_EQ(g[5], 3.0);
    // A value left at the top doubles the top point.
    DPlusWorkspace c = with_grid({{0, 1, 2, 3}, {0, 0, 0, 1}});
    refine_wi(c);
    EXPECT_EQ(grid_of(c).back(), 6.0);
}

TEST(DPlusParts, RefineMovesAPointTooCloseToTheNext) {
    // The fraction 0.0002 after a zero puts a switch at 9.998, next to 10.
    DPlusWorkspace ws = with_grid({{0, 10, 20}, {0, 0.0002, 0}});
    refine_wi(ws);
    // The switch would be 10 - 0.0002 * 10 = 9.998, as the filled part after a zero lies at the
    // upper end of its interval. The grid gets 5, the midpoint of 0 and 10, instead.
    EXPECT_EQ(grid_of(ws), (std::vector<double>{0, 5, 10, 20}));
}

TEST(DPlusParts, RefineNeverOverrunsTheGrid) {
    GridCase g;
    // Values alternating between 0 and 1 ask for a switch at each interval. At four points a jump,
    // as in the test of the switches, the grid would need far more than DPlusMaxSpec places.
    for (int j = 0; j < DPlusMaxSpec - 1; ++j) {
        g.lambda.push_back(j == 0 ? 0.0 : std::exp(0.05 * j));
        g.mu.push_back(j % 2 ? 1.0 : 0.0);
    }
    DPlusWorkspace ws = with_grid(g);
    refine_wi(ws);
    EXPECT_LE(ws.nSpec, DPlusMaxSpec);
    EXPECT_EQ(ws.lambda[ws.nSpec - 1], g.lambda.back());  // the top point is always kept
    for (int j = 1; j < ws.nSpec; ++j) EXPECT_LE(ws.lambda[j - 1], ws.lambda[j]) << j;
}

// Neighbouring intervals that share the value 0 or 1 become one, ending at the last upper point;
// entry 0 is the constant and takes no part. A model that ends at 1, as the second does, gains an
// interval of 0 up to twice its top, here 4.
TEST(DPlusParts, PruneMergesRuns) {
    DPlusWorkspace a = with_grid({{0, 1, 2, 3, 4}, {0.3, 1, 1, 0, 0}});
    prune_wi(a);
    EXPECT_EQ(grid_of(a), (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(std::vector<double>(a.mu.begin(), a.mu.begin() + 3), (std::vector<double>{0.3, 1, 0}));
    DPlusWorkspace b = with_grid({{0, 1, 2}, {0.3, 1, 1}});
    prune_wi(b);
    EXPECT_EQ(grid_of(b), (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(std::vector<double>(b.mu.begin(), b.mu.begin() + 3), (std::vector<double>{0.3, 1, 0}));
}

// The old model: 1 on (0, 2], 0.5 on (2, 3], 0 on (3, 4] and 0 above.
DPlusWorkspace refined_after_old_model(int rows) {
    DPlusWorkspace ws = with_grid({{0, 0.5, 2, 2.5, 3.5, 5, 8}, {}});
    ws.prevLambda = {0, 1, 2, 3, 4};
    ws.prevMu = {0.3, 1, 1, 0.5, 0};
    ws.nRow = rows;
    return ws;
}

TEST(DPlusParts, RefinedGridStartsFromTheBoundsOfTheOldModel) {
    DPlusWorkspace ws = refined_after_old_model(10);
    // istate lists columns counted from 1: the bound ones first, positive at the upper bound and
    // negative at the lower, then the free ones, then the number bound. Here 2 and 3 are held at
    // 1, 6 and 7 at 0, and 5, 4 and 1 are free, so the last entry is 4.
    ASSERT_TRUE(carry_bounds(ws));
    // Bound: (0, 0.5] and (0.5, 2] at 1, (3.5, 5] and (5, 8] at 0. Free: the
    // constant, (2, 2.5] inside the fraction and (2.5, 3.5] across a change.
    EXPECT_EQ(ws.istate, (std::vector<int>{2, 3, -6, -7, 5, 4, 1, 4}));
}

TEST(DPlusParts, TooManyFreeVariablesForTheRowsStartAfresh) {
    DPlusWorkspace ws = refined_after_old_model(2);
    ws.istate = {9};
    // Three variables are free against two rows, so the start is refused and istate must keep what
    // it held.
    EXPECT_FALSE(carry_bounds(ws));
    EXPECT_EQ(ws.istate, (std::vector<int>{9}));
}

TEST(DPlusParts, AnIntervalAcrossTheOldTopAtOneIsFree) {
    // The old model is 1 up to 4 and 0 above. (0, 1] lies wholly in the part at 1 and is bound
    // there; (1, 6] covers both values, so neither bound fits it.
    DPlusWorkspace ws = with_grid({{0, 1, 6}, {}});
    ws.prevLambda = {0, 4};
    ws.prevMu = {0.3, 1};
    ws.nRow = 10;
    ASSERT_TRUE(carry_bounds(ws));
    EXPECT_EQ(ws.istate, (std::vector<int>{2, 3, 1, 1}));
}

// A small model and data of two frequencies, the second without a phase.
DPlusWorkspace small_system(double repSign) {
    DPlusWorkspace ws = with_grid({{0, 2, 50, 900}, {1.5, 1, 0.25, 0}});
    set_data(ws, {3.0, 40.0});
    ws.wPhi[1] = 0.0;
    ws.repSign = repSign;
    // Rows run datum by datum, resistivity before phase, and a zero weight makes no row, hence 3.
    // hWgt goes by row, so its 0.5 falls on the phase of the first datum.
    ws.nRow = 3;
    ws.hWgt = {1.0, 0.5, 1.0};
    ws.aMat.assign(3 * DPlusMaxSpec, 0.0);
    ws.bVec.assign(3, 0.0);
    builda(ws, ws.system(), ws.bVec);
    return ws;
}

TEST(DPlusParts, SystemRowsFollowTheModelEquations) {
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign);
        const DPlusWorkspace ws = small_system(sign);
        const MatrixRef<const double> a = ws.system();
        const double w = 2 * std::numbers::pi * 3.0;
        const double wr = 10.0, wp = 0.5 * 20.0;  // row weights times data weights
        EXPECT_EQ(a(0, 0), wr);
        EXPECT_EQ(a(1, 0), 0.0);
        for (int j = 1; j < 4; ++j) {
            const double lo = ws.lambda[j - 1], hi = ws.lambda[j];
            // With w = 18.85 the interval from 0 to 2 has l = ln(355.3/359.3) = -0.0112, so its
            // entry in the resistivity row is 0.112 for sign +1 and -0.112 for -1.
            const double l = std::log((lo * lo + w * w) / (hi * hi + w * w));
            const double t = std::atan(hi / w) - std::atan(lo / w);
            EXPECT_NEAR(a(0, j), (sign > 0 ? -1 : 1) * wr * l, 1e-12);
            EXPECT_NEAR(a(1, j), (sign > 0 ? -1 : 1) * wp * t, 1e-12);
        }
        const double lnTarget = sign > 0 ? std::log(100.0 / (mu0 * w)) : std::log(100.0 * w / mu0);
        EXPECT_NEAR(ws.bVec[0], wr * lnTarget, 1e-12);
        EXPECT_NEAR(ws.bVec[1], wp * (sign > 0 ? 0.7 - std::numbers::pi / 2 : 0.7), 1e-12);
        EXPECT_EQ(a(2, 0), 10.0);  // the second datum gives only its resistivity row
    }
}

TEST(DPlusParts, ForwardResponseSatisfiesItsOwnSystem) {
    for (const double sign : {1.0, -1.0}) {
        DPlusWorkspace ws = small_system(sign);
        std::vector<double> rho(2), phase(2);
        forwrd(ws, 2, ws.fDat, rho, phase);
        ws.rhoDat = rho;
        ws.phiDat = phase;
        // With the response as data, the model must meet each row up to rounding; the row weights
        // scale both sides alike. This call has to replace the targets made from 100 ohm-m and 0.7
        // rad.
        builda(ws, ws.system(), ws.bVec);
        const MatrixRef<const double> a = ws.system();
        for (int k = 0; k < 3; ++k) {
            double predicted = 0;
            for (int j = 0; j < 4; ++j) predicted += a(k, j) * ws.mu[j];
            EXPECT_NEAR(predicted, ws.bVec[k], 1e-10) << "row " << k << " sign " << sign;
        }
    }
}

struct Forward {
    std::vector<float> rho, phi, rhoErr, phiErr;
};

Forward forward(const std::vector<DPlusColumn>& fDP, float sign, const std::vector<float>& pcov,
                const std::vector<float>& f) {
    Forward r;
    const std::size_t n = f.size();
    r.rho.resize(n);
    r.phi.resize(n);
    r.rhoErr.resize(n);
    r.phiErr.resize(n);
    int status = -1;
    rplus_fwd(static_cast<int>(fDP.size()), fDP, sign, pcov, static_cast<int>(n), f, r.rho, r.phi, r.rhoErr, r.phiErr,
              status);
    EXPECT_EQ(status, 0);
    return r;
}

TEST(DPlusParts, ConstantModelIsAHalfSpaceOfAdmittance) {
    const std::vector<float> f = {0.1f, 10.0f, -1000.0f};
    const Forward r = forward({{2.0f, 0.0f}}, 1.0f, {0.0f}, f);
    for (std::size_t i = 0; i < f.size(); ++i) {
        // The frequency counts without its sign. A constant adds nothing to the phase, so only the
        // quarter turn is left: 1000 * pi/2 = 1570.796 mrad.
        const double w = 2 * std::numbers::pi * std::fabs(f[i]);
        EXPECT_NEAR(r.rho[i], mu0 * w * std::exp(2.0), 1e-6 * r.rho[i]);
        EXPECT_NEAR(r.phi[i], 1570.796f, 1e-3f);
        EXPECT_EQ(r.rhoErr[i], 0.0f);
        EXPECT_EQ(r.phiErr[i], 0.0f);
    }
}

TEST(DPlusParts, ErrorBarsFollowTheCovariance) {
    // Two columns, covariance diag(0.01, 0.04), no correlation.
    const std::vector<DPlusColumn> fDP = {{1.0f, 0.0f}, {0.5f, 100.0f}};
    const std::vector<float> f = {5.0f, 50.0f};
    const Forward r = forward(fDP, 1.0f, {0.01f, 0.0f, 0.04f}, f);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const double w = 2 * std::numbers::pi * f[i];
        const double l = std::log(w * w / (100.0 * 100.0 + w * w));
        const double t = std::atan(100.0 / w);
        EXPECT_NEAR(r.rho[i], mu0 * w * std::exp(1.0 - 0.5 * l), 1e-5 * r.rho[i]);
        EXPECT_NEAR(r.phi[i], 1000.0 * (std::numbers::pi / 2 - 0.5 * t), 1e-3);
        // The variance of ln rho sums the squared coefficients, 1 for the constant and l for the
        // interval, times their variances. At 50 Hz l = -0.0965, so vr = 0.01037 and the error bar
        // is exp(0.1018) - 1 = 10.7 % of rho. The constant has no share in the phase error.
        const double vr = 0.01 + l * l * 0.04;
        EXPECT_NEAR(r.rhoErr[i], r.rho[i] * (std::exp(std::sqrt(vr)) - 1.0), 1e-5 * r.rho[i]);
        EXPECT_NEAR(r.phiErr[i], 1000.0 * std::sqrt(t * t * 0.04), 1e-3);
    }
    // A slightly negative variance reads as 0, not as NaN.
    const Forward neg = forward({{1.0f, 0.0f}}, 1.0f, {-1e-12f}, f);
    EXPECT_EQ(neg.rhoErr[0], 0.0f);
    EXPECT_EQ(neg.phiErr[0], 0.0f);
    // A missing covariance gives missing error bars.
    const Forward missing = forward(fDP, 1.0f, {MissingValue, MissingValue, MissingValue}, f);
    EXPECT_EQ(missing.rhoErr[1], MissingValue);
    EXPECT_EQ(missing.phiErr[1], MissingValue);
    EXPECT_GT(missing.rho[1], 0.0f);
}

// With sign -1, w moves to the denominator, the interval term changes sign and the quarter turn
// goes: the phase is atan(30/62.83) = 0.4455 rad, or 445.5 mrad.
TEST(DPlusParts, ImpedanceFormOfTheModel) {
    const Forward r = forward({{2.0f, 0.0f}, {1.0f, 30.0f}}, -1.0f, {0.0f, 0.0f, 0.0f}, {10.0f});
    const double w = 2 * std::numbers::pi * 10.0;
    const double l = std::log(w * w / (900.0 + w * w));
    EXPECT_NEAR(r.rho[0], mu0 / w * std::exp(2.0 + l), 1e-5 * r.rho[0]);
    EXPECT_NEAR(r.phi[0], 1000.0 * std::atan(30.0 / w), 1e-3);
}

std::vector<double> covariance(std::vector<double> a, int m, int n, int& status) {
    // The filler 7 makes an entry left unwritten fail the comparisons.
    std::vector<double> pcov(n * (n + 1) / 2, 7.0);
    rp_get_pcov(m, n, MatrixRef<const double>{a.data(), m, n}, pcov, status);
    return pcov;
}

TEST(DPlusParts, CovarianceIsPackedByColumns) {
    // Orthogonal columns of norms 1, 2 and 4 in a 4 x 3 matrix.
    const std::vector<double> a = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 4};
    int status = -1;
    const std::vector<double> p = covariance(a, 4, 3, status);
    EXPECT_EQ(status, 0);
    // The order is (1,1), (1,2), (2,2), (1,3), (2,3), (3,3), so the variances sit at 0, 2 and 5,
    // each one over a squared norm.
    const std::vector<double> expected = {1, 0, 0.25, 0, 0, 1.0 / 16};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(p[k], expected[k], 1e-15) << k;
}

TEST(DPlusParts, CovarianceThreshold) {
    int status = -1;
    // Largest singular value 0.5: the threshold is 1e-4, so 6e-5 is left out.
    const std::vector<double> p1 = covariance({0.5, 0, 0, 6e-5}, 2, 2, status);
    EXPECT_NEAR(p1[0], 4.0, 1e-12);
    // A threshold purely relative to the largest value would be 5e-5 and let 6e-5 in, adding
    // 1/(6e-5)^2 = 2.8e8 to this variance.
    EXPECT_EQ(p1[2], 0.0);
    // A value exactly at the threshold is used.
    const std::vector<double> p2 = covariance({1.0, 0, 0, 1e-4}, 2, 2, status);
    EXPECT_NEAR(p2[2], 1e8, 1e-3);
    // Correlated columns: the full inverse of a'a.
    const std::vector<double> p3 = covariance({1, 1, 0, 1}, 2, 2, status);
    // Here a'a = [2 1; 1 1], whose inverse is [1 -1; -1 2].
    EXPECT_NEAR(p3[0], 1.0, 1e-12);
    EXPECT_NEAR(p3[1], -1.0, 1e-12);
    EXPECT_NEAR(p3[2], 2.0, 1e-12);
}

TEST(DPlusParts, CovarianceOfAWideSystem) {
    // Fewer rows than columns: the covariance is the pseudo-inverse of a'a,
    // pinv(a) pinv(a)' with pinv(a) = a' (a a')^-1 = [1 0; 0 0.4; 0 0.2].
    int status = -1;
    const std::vector<double> p = covariance({1, 0, 0, 2, 0, 1}, 2, 3, status);
    EXPECT_EQ(status, 0);
    const std::vector<double> expected = {1.0, 0.0, 0.16, 0.0, 0.08, 0.04};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(p[k], expected[k], 1e-14) << k;
}

class DPlusCovarianceReport : public testing::KitTest {};

TEST_F(DPlusCovarianceReport, FailedDecompositionMarksTheCovarianceMissing) {
    int status = -1;
    const std::vector<double> p = covariance({1.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0}, 2, 2, status);
    EXPECT_EQ(status, 1);
    for (double v : p) EXPECT_EQ(v, MissingValueR8);
    // Every fit of a run over many curves forms one covariance: no box.
    EXPECT_TRUE(ui().boxes().empty());
    const std::string err = err_text();
    EXPECT_NE(err.find("RP_SVD_Ajac.SVDR4 ERROR:"), std::string::npos);
    EXPECT_NE(err.find("Info error =2"), std::string::npos) << err;
}

TEST_F(DPlusCovarianceReport, ArraysSmallerThanTheSystemEndTheRun) {
    ui().answer(1);
    // Only u falls short, with two columns where the system has three; v is a full 3 by 3, so the
    // message must name rUmat.
    std::vector<double> a(12, 1.0), u(8), v(9), s(7);
    int k = 0, status = 0;
    EXPECT_THROW(
        RP_SVD_Ajac(4, 3, MatrixRef<const double>{a.data(), 4, 3}, k, {u.data(), 4, 2}, {v.data(), 3, 3}, s, status),
        ProgramStop);
    EXPECT_NE(err_text().find("rUmat(4,2) dimensioned less than 4 by 3"), std::string::npos) << err_text();
}

TEST(DPlusParts, DataWeightsAndPhaseFolding) {
    // Phases of -900, 2400 and 2356 mrad; the errors reach both clamps.
    const std::vector<float> f = {1.0f, 10.0f, 100.0f, 1000.0f};
    const std::vector<float> rho = {100.0f, 100.0f, 100.0f, 100.0f};
    const std::vector<float> rhoErr = {1e-6f, 3.0f, 0.0f, 5.0f};
    const std::vector<float> phi = {-900.0f, 2400.0f, 2356.0f, 700.0f};
    const std::vector<float> phiErr = {0.5f, 2000000.0f, 20.0f, -1.0f};
    DPlusWorkspace ws;
    std::vector<DPlusColumn> fDP(DPlusMaxLayers);
    std::vector<float> pcov(DPlusCovLength);
    int nLayers = 0, status = 0;
    float sign = 0, misfit = 0;
    rplus_inv(ws, 1, 4, f, rho, rhoErr, phi, phiErr, nLayers, fDP, sign, pcov, misfit, status);
    // The results agree with phases folded by pi into -pi/4 to 3 pi/4: -0.9 is below -0.785 and
    // becomes 2.242, 2.4 is above 2.3562 and becomes -0.742, and 2.356 just stays.
    EXPECT_NEAR(ws.phiDat[0], -0.9 + std::numbers::pi, 1e-7);
    EXPECT_NEAR(ws.phiDat[1], 2.4 - std::numbers::pi, 1e-7);
    EXPECT_NEAR(ws.phiDat[2], 2.356, 1e-7);
    // The weight is one over ln(1 + error/rho), at most 1000: 3 on 100 gives 33.8, while 1e-6
    // would give 1e8. An error of 0 gives weight 0, not the largest one.
    EXPECT_EQ(ws.wRho[0], 1000.0);
    EXPECT_NEAR(ws.wRho[1], 1.0 / std::log(1.03), 1e-4);
    EXPECT_EQ(ws.wRho[2], 0.0);
    // The phase weight is one over the error in radians, held between 0.001 and 1000: 0.5 mrad
    // would give 2000, and 2000000 mrad 0.0005. A negative error gives 0.
    EXPECT_EQ(ws.wPhi[0], 1000.0);
    EXPECT_EQ(ws.wPhi[1], 0.001);
    EXPECT_NEAR(ws.wPhi[2], 50.0, 1e-9);
    EXPECT_EQ(ws.wPhi[3], 0.0);
    // Three resistivities and three phases keep a weight.
    EXPECT_EQ(ws.nRow, 6);
}

}  // namespace
}  // namespace kestrel
