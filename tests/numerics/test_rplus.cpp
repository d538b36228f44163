// The D+ fit on synthetic layered-earth curves (exact 1D MT response with a
// few percent of noise): held-out points and the misfit for correct errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "numerics/bvls_inv.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"
#include "support/kit_fixture.h"
#include "test_rplus_synthetic.h"

// Fortran calling convention: the arguments go by pointer, and the lengths of the two character
// arguments follow at the end as hidden values.
extern "C" void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a, const int* lda,
                        double* s, double* u, const int* ldu, double* vt, const int* ldvt, double* work,
                        const int* lwork, int* info, std::size_t jobu_len, std::size_t jobvt_len);

namespace kestrel {
namespace {

using testing::SyntheticCurve;

// The outputs start at values no correct result has, such as 9 and -1, so the failure tests can
// tell cleared outputs from untouched ones. The array sizes matter too: the length of fDP limits
// how many columns the fit may return.
struct Fit {
    int status = -1;
    int nLayers = -1;
    std::vector<DPlusColumn> fDP = std::vector<DPlusColumn>(DPlusMaxLayers, {9.0f, 9.0f});
    float sign = 0.0f;
    std::vector<float> pcov = std::vector<float>(DPlusCovLength, 9.0f);
    float misfit = 0.0f;
};

// A negative n means the whole curve. Zero is passed on as it is, which lets a test offer an empty
// curve while the arrays still hold data.
Fit fit_curve(DPlusWorkspace& ws, const SyntheticCurve& c, int method, int n = -1) {
    Fit r;
    rplus_inv(ws, method, n < 0 ? static_cast<int>(c.f.size()) : n, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, r.nLayers,
              r.fDP, r.sign, r.pcov, r.misfit, r.status);
    return r;
}

struct Predicted {
    std::vector<float> rho, phi, rhoErr, phiErr;
};

// Evaluates a fit at any frequencies, not only the fitted ones. The covariance goes in as well,
// because the predicted errors come from it.
Predicted predict(const Fit& fit, const std::vector<float>& f) {
    Predicted p;
    const std::size_t nf = f.size();
    // The forward routine fills arrays of the caller's size, so they must have their length before
    // the call.
    p.rho.resize(nf);
    p.phi.resize(nf);
    p.rhoErr.resize(nf);
    p.phiErr.resize(nf);
    int status = -1;
    rplus_fwd(fit.nLayers, fit.fDP, fit.sign, fit.pcov, static_cast<int>(nf), f, p.rho, p.phi, p.rhoErr, p.phiErr,
              status);
    EXPECT_EQ(status, 0);
    return p;
}

// Every other point of a noisy 80-frequency curve is fitted; the rest are held out.
void split(const SyntheticCurve& all, SyntheticCurve& fitted, SyntheticCurve& held) {
    for (std::size_t i = 0; i < all.f.size(); ++i) {
        // Even indices are fitted and odd ones held out, so 80 points give 40 of each. The last
        // point, index 79, has no fitted neighbour after it and tests the end of the curve.
        SyntheticCurve& to = i % 2 ? held : fitted;
        to.f.push_back(all.f[i]);
        to.rho.push_back(all.rho[i]);
        to.rhoErr.push_back(all.rhoErr[i]);
        to.phi.push_back(all.phi[i]);
        to.phiErr.push_back(all.phiErr[i]);
        to.rhoTrue.push_back(all.rhoTrue[i]);
        to.phiTrue.push_back(all.phiTrue[i]);
    }
}

// The parameter is the method number handed to rplus_inv.
class DPlusSynthetic : public ::testing::TestWithParam<int> {};

TEST_P(DPlusSynthetic, ReproducesHeldOutPointsWithinTheirErrors) {
    const int method = GetParam();
    constexpr double sigma = 0.03;
    // Fixed seeds keep the noise repeatable; the trace names the seed in a failure message.
    for (const std::uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        SyntheticCurve all = testing::synthetic_curve(testing::three_layers(), 80, 0.5, 10000.0, sigma, seed);
        SyntheticCurve fitted, held;
        split(all, fitted, held);
        DPlusWorkspace ws;
        const Fit fit = fit_curve(ws, fitted, method);
        ASSERT_EQ(fit.status, 0);
        ASSERT_GE(fit.nLayers, 2);
        EXPECT_EQ(fit.sign, 1.0f);

        // For correct errors the misfit is about the number of data (80 rows).
        const double nData = 2.0 * fitted.f.size();
        // Forty points with two values each give 80 data, so the misfit must lie between 24 and
        // 128. The lower bound catches a fit that follows the noise, the upper one a fit that
        // misses the curve.
        EXPECT_GT(fit.misfit, 0.3 * nData);
        EXPECT_LT(fit.misfit, 1.6 * nData);

        const Predicted p = predict(fit, held.f);
        double chi2 = 0;
        for (std::size_t i = 0; i < held.f.size(); ++i) {
            // Against the noise-free response: well inside the data error.
            EXPECT_NEAR(std::log(p.rho[i] / held.rhoTrue[i]), 0.0, 2.0 * sigma) << held.f[i];
            // Predicted phases are in milliradians and the true ones in radians, hence the factor
            // 0.001.
            EXPECT_NEAR(0.001 * p.phi[i], held.phiTrue[i], sigma) << held.f[i];
            // Against the noisy held-out data, in units of their errors.
            const double dr = std::log(p.rho[i] / held.rho[i]) / sigma;
            // The phase and its error are both in milliradians, so the ratio needs no conversion.
            // The resistivity term is a difference of logarithms, for which sigma is the relative
            // error.
            const double dp = (p.phi[i] - held.phi[i]) / held.phiErr[i];
            chi2 += dr * dr + dp * dp;
            EXPECT_GT(p.rhoErr[i], 0.0f);
            // The predicted errors must be positive and modest: below 10 % in resistivity and
            // below the data error of 30 mrad in phase.
            EXPECT_LT(p.rhoErr[i], 0.1f * p.rho[i]);
            EXPECT_GT(p.phiErr[i], 0.0f);
            EXPECT_LT(p.phiErr[i], 1000.0f * sigma);
        }
        // Two terms per point, so correct errors give a mean near 1; the margin covers the scatter
        // of 80 terms and the uncertainty of the fit itself.
        EXPECT_LT(chi2 / (2.0 * held.f.size()), 1.6);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, DPlusSynthetic, ::testing::Values(1, 2));

TEST(DPlus, NoiseFreeCurveIsFittedClosely) {
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 40, 1.0, 5000.0, 0.01, 0);
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 1);
    ASSERT_EQ(fit.status, 0);
    // The 1 % errors still weight the rows, but with no noise nearly all of the misfit of a normal
    // fit, about 80 here, must vanish.
    EXPECT_LT(fit.misfit, 2.0);
    const Predicted p = predict(fit, c.f);
    for (std::size_t i = 0; i < c.f.size(); ++i) {
        EXPECT_NEAR(p.rho[i] / c.rhoTrue[i], 1.0, 2e-3) << c.f[i];
        EXPECT_NEAR(0.001 * p.phi[i], c.phiTrue[i], 2e-3) << c.f[i];
    }
}

TEST(DPlus, EveryPointOfALongCurveTakesPart) {
    // 120 points: all of them are loaded and weigh in, none is dropped.
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 120, 0.1, 20000.0, 0.02, 5);
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 1);
    ASSERT_EQ(fit.status, 0);
    EXPECT_EQ(ws.nDat, 120);
    // Each point gives one resistivity row and one phase row.
    EXPECT_EQ(ws.nRow, 240);
    // The last point is looked up in its own slot, which would fail if the curve were thinned or
    // cut short on loading.
    EXPECT_NEAR(ws.fDat[119], c.f[119], 1e-3);
    EXPECT_GT(fit.misfit, 0.3 * 240);
    EXPECT_LT(fit.misfit, 1.6 * 240);
}

TEST(DPlus, FullCurveOfMaxFreqPoints) {
    // The longest curve tried here, MaxFreq points, run with method 2 so that the other long-curve
    // test covers method 1.
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), MaxFreq, 0.1, 50000.0, 0.02, 6);
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 2);
    ASSERT_EQ(fit.status, 0);
    EXPECT_EQ(ws.nDat, MaxFreq);
    EXPECT_LT(fit.misfit, 1.6 * 2 * MaxFreq);
}

TEST(DPlus, WorkspaceCarriesNoStateFromCurveToCurve) {
    const SyntheticCurve a = testing::synthetic_curve(testing::three_layers(), 30, 1.0, 3000.0, 0.03, 21);
    const SyntheticCurve b = testing::synthetic_curve({{30.0, 300.0}, {500.0}}, 50, 0.3, 8000.0, 0.03, 22);
    DPlusWorkspace shared;
    // The first curve is longer and uses the other method, so anything it leaves behind in the
    // arrays could reach the second fit.
    fit_curve(shared, b, 2);
    const Fit reused = fit_curve(shared, a, 1);
    DPlusWorkspace fresh;
    const Fit clean = fit_curve(fresh, a, 1);
    ASSERT_EQ(reused.status, 0);
    EXPECT_EQ(reused.nLayers, clean.nLayers);
    // Exact equality is meant: the same input must go through the same arithmetic, whatever the
    // workspace held before.
    EXPECT_EQ(reused.misfit, clean.misfit);
    for (int j = 0; j < clean.nLayers; ++j) EXPECT_EQ(reused.fDP[j], clean.fDP[j]);
    // The covariance is a packed triangle, so n columns use n(n+1)/2 entries: 4 columns use 10.
    // Entries past that are not compared.
    for (int k = 0; k < clean.nLayers * (clean.nLayers + 1) / 2; ++k) EXPECT_EQ(reused.pcov[k], clean.pcov[k]);
}

// The solve on a refined grid, started from the bounds of the solution on the
// grid before, ends where the solve from every variable at its lower bound ends.
TEST(DPlus, RefinedGridStartedFromTheOldBoundsReachesTheColdSolution) {
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 40, 1.0, 10000.0, 0.03, 31);
    DPlusWorkspace ws;
    // This fit loads the data into the workspace; the steps below then rebuild the grid and the
    // system from the beginning.
    ASSERT_EQ(fit_curve(ws, c, 1).status, 0);
    // Key 0 starts cold and clears istate, which has one entry more than there are columns. Key 1
    // starts from whatever istate holds. The column count is read at each call because refining
    // changes the grid.
    auto solve = [&](int key, std::vector<double>& x, int& loops) {
        const int n = ws.nSpec;
        if (key == 0) ws.istate.assign(n + 1, 0);
        x.assign(n, 0.0);
        double rnorm = 0;
        EXPECT_EQ(bvls(key, ws.nRow, n, ws.system(), ws.bVec, std::span(ws.muLo).first(n), std::span(ws.muHi).first(n),
                       x, rnorm, ws.istate, loops),
                  0);
        return rnorm;
    };
    sample_wi(ws);
    builda(ws, ws.system(), ws.bVec);
    std::vector<double> first;
    int loops = 0;
    solve(0, first, loops);
    // The old grid and its solution must be saved before refine_wi replaces the grid, since
    // carry_bounds needs them to transfer the bounds to the new columns.
    ws.prevLambda.assign(ws.lambda.begin(), ws.lambda.begin() + ws.nSpec);
    ws.prevMu = first;
    std::copy(first.begin(), first.end(), ws.mu.begin());
    refine_wi(ws);
    builda(ws, ws.system(), ws.bVec);
    std::vector<double> cold, warm;
    int coldLoops = 0, warmLoops = 0;
    // The cold solve comes first because it resets istate and would wipe out the bounds carried
    // over. Both solves use the system built just above, which bvls must therefore leave
    // unchanged.
    const double coldNorm = solve(0, cold, coldLoops);
    ASSERT_TRUE(carry_bounds(ws));
    const double warmNorm = solve(1, warm, warmLoops);
    EXPECT_NEAR(warmNorm, coldNorm, 1e-12 * coldNorm);
    for (int j = 0; j < ws.nSpec; ++j) EXPECT_NEAR(warm[j], cold[j], 1e-9) << j;
    // Reaching the same answer is not enough: the carried bounds have to save iterations.
    EXPECT_LT(warmLoops, coldLoops);
}

TEST(DPlus, ResistivityOnlyFitBuildsOnlyResistivityRows) {
    SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 25, 1.0, 3000.0, 0.03, 8);
    // A zero error takes a value out of the fit, so the phases drop out and 25 rows remain instead
    // of 50.
    for (float& e : c.phiErr) e = 0.0f;
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 1);
    ASSERT_EQ(fit.status, 0);
    EXPECT_EQ(ws.nRow, 25);
    // The matrix is stored column by column, so its first nRow entries are the constant column.
    for (int k = 0; k < ws.nRow; ++k) EXPECT_GT(ws.aMat[k], 0.0) << "constant column of row " << k;
}

TEST(DPlus, NoPointsFailsQuietly) {
    DPlusWorkspace ws;
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 5, 1.0, 100.0, 0.03, 1);
    // The arrays hold five points, but the count of zero is what decides.
    const Fit fit = fit_curve(ws, c, 1, 0);
    EXPECT_EQ(fit.status, 1);
    EXPECT_EQ(fit.nLayers, 0);
    // A huge misfit stands for no fit, so comparing misfits never favours a failed one. The other
    // outputs are cleared, replacing the 9s they started with.
    EXPECT_EQ(fit.misfit, 1.0E32f);
    EXPECT_EQ(fit.sign, 1.0f);
    EXPECT_EQ(fit.fDP[0], (DPlusColumn{0.0f, 0.0f}));
    EXPECT_EQ(fit.pcov[0], 0.0f);
}

TEST(DPlus, NoValueTakingPartFails) {
    SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 5, 1.0, 100.0, 0.03, 1);
    // Zero and negative errors both exclude a value. The points are present, yet no row is left to
    // solve.
    for (float& e : c.rhoErr) e = 0.0f;
    for (float& e : c.phiErr) e = -1.0f;
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 1);
    EXPECT_EQ(fit.status, 1);
    EXPECT_EQ(fit.nLayers, 0);
}

class DPlusReport : public testing::KitTest {};

TEST_F(DPlusReport, TooManyColumnsForTheCallerIsReported) {
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 30, 1.0, 3000.0, 0.03, 3);
    DPlusWorkspace ws;
    Fit r;
    // Room for two columns only, fewer than this curve needs.
    r.fDP.resize(2);
    rplus_inv(ws, 1, 30, c.f, c.rho, c.rhoErr, c.phi, c.phiErr, r.nLayers, r.fDP, r.sign, r.pcov, r.misfit, r.status);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.nLayers, 0);
    // The solve itself succeeded and only the copy to the caller did not fit, so the misfit is
    // kept while the layer count goes back to 0.
    EXPECT_LT(r.misfit, 1.0E32f);  // the fit's own misfit
    EXPECT_EQ(MessageLines()[0], "DPlus_Inv.ERROR:");
    EXPECT_EQ(MessageLines()[1], "More than 2 D+ solution layers.");
    EXPECT_EQ(MessageLines()[2], "Need to increase fDP(:) array length.");
    const std::string err = err_text();
    EXPECT_NE(err.find("More than 2 D+ solution layers."), std::string::npos) << err;
    EXPECT_NE(err.find("Need to increase fDP(:) array length."), std::string::npos);
    // The report goes to the message lines and the error text without stopping the user with a
    // box.
    EXPECT_TRUE(ui().boxes().empty());
}

// The packed covariance of the first m rows and n columns of a from LAPACK's
// dgesvd (Debian liblapack), truncated as the fit truncates it: singular
// values below 1e-4 max(s1, 1) are left out.
std::vector<double> lapack_covariance(int m, int n, MatrixRef<const double> a) {
    // dgesvd destroys its input, so it works on a copy, laid out column by column as LAPACK
    // expects.
    std::vector<double> x(static_cast<std::size_t>(m) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < m; ++i) x[i + static_cast<std::size_t>(j) * m] = a(i, j);
    const int k = std::min(m, n);
    std::vector<double> s(k), vt(static_cast<std::size_t>(n) * n);
    // A work length of -1 asks dgesvd only for the best size, which it returns in the first work
    // element; the second call does the decomposition.
    int lwork = -1, info = 0;
    double query = 0.0;
    // With job "N" the left vectors are not computed and this pointer is not used, but the leading
    // dimension passed with it must still be valid.
    double* noU = nullptr;
    dgesvd_("N", "A", &m, &n, x.data(), &m, s.data(), noU, &m, vt.data(), &n, &query, &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    dgesvd_("N", "A", &m, &n, x.data(), &m, s.data(), noU, &m, vt.data(), &n, work.data(), &lwork, &info, 1, 1);
    EXPECT_EQ(info, 0);
    // With a largest singular value of 50 the cutoff is 0.005; below 1 it stays at 1e-4.
    const double t = 1.0E-4 * std::max(s[0], 1.0);
    std::vector<double> pcov;
    // The upper triangle goes out column by column: (0,0), (0,1), (1,1), (0,2) and so on, the
    // order in which the fit's pcov is compared.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) {
            double sum = 0.0;
            // Singular values come in descending order, so the sum can stop at the first one below
            // the cutoff. Each term divides by the square, so keeping a value near 1e-17 would
            // swamp the others. Row l of vt is the l-th right vector.
            for (int l = 0; l < k && !(s[l] < t); ++l)
                sum +=
                    vt[l + static_cast<std::size_t>(i) * n] * vt[l + static_cast<std::size_t>(j) * n] / (s[l] * s[l]);
            pcov.push_back(sum);
        }
    return pcov;
}

TEST_F(DPlusReport, NearlyRankDeficientSystemStillGivesTheCovariance) {
    // 100 ohm-m over 10 ohm-m below 300 m at 27 frequencies from 1 to 8192 Hz,
    // 2 % and 10 mrad errors, no noise: the pruned least-squares system has
    // more columns than rows and singular values down to 1e-17 of the
    // largest, on which the plain decomposition does not converge within its
    // 30 steps. The covariance is formed all the same and matches LAPACK's,
    // and nothing is reported.
    const testing::Layers two{{100.0, 10.0}, {300.0}};
    SyntheticCurve c;
    for (int i = 0; i < 27; ++i) {
        // 8192 is 2 to the 13th and there are 26 steps, so each frequency is the square root of 2
        // times the one before: 1, 1.41, 2 and so on.
        const float f = static_cast<float>(std::pow(8192.0, i / 26.0));
        double rho = 0, phase = 0;
        testing::layered_response(two, f, rho, phase);
        c.f.push_back(f);
        c.rho.push_back(static_cast<float>(rho));
        c.rhoErr.push_back(0.01f * 2.0f * c.rho.back());
        // Radians to milliradians, the unit of the 10 mrad error on the next line.
        c.phi.push_back(static_cast<float>(1000.0 * phase));
        c.phiErr.push_back(10.0f);
    }
    DPlusWorkspace ws;
    const Fit fit = fit_curve(ws, c, 1);
    ASSERT_EQ(fit.status, 0);
    ASSERT_GT(fit.nLayers, 0);
    // Confirms that the case really has more columns than rows; otherwise the rest would not test
    // what it is meant to.
    EXPECT_GT(ws.nSpec, ws.nRow);
    EXPECT_TRUE(ui().boxes().empty());
    EXPECT_EQ(err_text().find("RP_SVD_Ajac.SVDR4 ERROR:"), std::string::npos) << err_text();
    ASSERT_TRUE(is_present(fit.pcov[0]));

    // Uses the system the fit left in the workspace, so no other fit may run on ws before this
    // line.
    const std::vector<double> ref = lapack_covariance(ws.nRow, ws.nSpec, ws.system());
    double largest = 0.0;
    for (const double v : ref) largest = std::max(largest, std::fabs(v));
    ASSERT_GT(largest, 0.0);
    // The tolerance is relative to the largest element, since small elements can come from
    // cancelling terms and have no relative accuracy of their own.
    for (std::size_t i = 0; i < ref.size(); ++i) EXPECT_NEAR(fit.pcov[i], ref[i], 1e-6 * largest) << i;

    // Same columns and sign with LAPACK's covariance put in, so the two predictions can differ
    // only in their errors.
    Fit reference = fit;
    std::copy(ref.begin(), ref.end(), reference.pcov.begin());
    const Predicted p = predict(fit, c.f);
    const Predicted q = predict(reference, c.f);
    for (std::size_t i = 0; i < c.f.size(); ++i) {
        EXPECT_NEAR(p.rho[i] / c.rho[i], 1.0, 0.03) << c.f[i];
        EXPECT_GT(p.rhoErr[i], 0.0f) << c.f[i];
        // Checks what a user sees: the error bars agree to 1 part in 10,000, whichever covariance
        // they come from.
        EXPECT_NEAR(p.rhoErr[i], q.rhoErr[i], 1e-4 * q.rhoErr[i]) << c.f[i];
        EXPECT_GT(p.phiErr[i], 0.0f) << c.f[i];
        EXPECT_NEAR(p.phiErr[i], q.phiErr[i], 1e-4 * q.phiErr[i]) << c.f[i];
    }
}

TEST_F(DPlusReport, VerboseFitWritesItsMisfitsToTheRunLog) {
    const SyntheticCurve c = testing::synthetic_curve(testing::three_layers(), 20, 1.0, 3000.0, 0.03, 4);
    DPlusWorkspace ws;
    ws.iVerbose = 4;
    std::ostringstream diag;
    // The workspace holds only a pointer, so the stream must outlive the fit.
    ws.diagnostics = &diag;
    const Fit fit = fit_curve(ws, c, 1);
    ASSERT_EQ(fit.status, 0);
    const std::string log = log_text();
    // The texts are matched character for character, leading blanks included, so changing the log
    // layout means changing them here too.
    EXPECT_NE(log.find("Initial fit= "), std::string::npos);
    EXPECT_NE(log.find("Refinement phase 1: Fit= "), std::string::npos);
    EXPECT_NE(log.find(" ln A: "), std::string::npos);
    EXPECT_NE(log.find("  Transitions in solution vector"), std::string::npos);
    EXPECT_NE(log.find("            Table of misfits between data and model predictions"), std::string::npos);
    EXPECT_NE(log.find("-dP(scaled): (phase missfit) * 3.491*pi/180 to give it same scale as %dR/R"),
              std::string::npos);
    // The diagnostics stream gets a table of its own, with a different heading from the one in the
    // run log.
    EXPECT_NE(diag.str().find("           Table of misfits to model predictions"), std::string::npos);
    EXPECT_EQ(ui().boxes().size(), 0u);
}

}  // namespace
}  // namespace kestrel
