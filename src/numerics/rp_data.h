// The state of one D+ (rho-plus) fit: the model, the data of the curve, the
// weighted system that each solve works on and the parameter covariance. The
// caller owns one workspace and hands it to every fit; each fit rebuilds what
// it uses, so a workspace may be kept from curve to curve.
#pragma once

#include <iosfwd>
#include <vector>

#include "numerics/bvls_inv.h"
#include "numerics/svd_math.h"

namespace kestrel {

// Spectral points of a fit's grid.
inline constexpr int DPlusMaxSpec = 450;
// Model columns and packed covariance entries that the callers keep: fDP(2, 200)
// and pcov(200 x 201 / 2).
inline constexpr int DPlusMaxLayers = 200;
inline constexpr int DPlusCovLength = DPlusMaxLayers * (DPlusMaxLayers + 1) / 2;

struct DPlusWorkspace {
    DPlusWorkspace();

    // The model. lambda: spectral points in rad/s, ascending, lambda[0] = 0.
    // mu[0] is the constant term ("ln A"); mu[j] the spectral function between
    // lambda[j - 1] and lambda[j]. repSign > 0: the model describes the
    // admittance Z/(i omega mu0); otherwise the impedance.
    int nSpec = 0;
    std::vector<double> lambda;
    std::vector<double> mu;
    std::vector<double> muLo;
    std::vector<double> muHi;
    double repSign = 1.0;

    // The data of the fit: frequency (Hz), apparent resistivity (ohm-m) and
    // phase (radians); a weight is 1/sigma of ln rho or of the phase, 0 when
    // the value takes no part.
    int nDat = 0;
    std::vector<double> fDat;
    std::vector<double> rhoDat;
    std::vector<double> wRho;
    std::vector<double> phiDat;
    std::vector<double> wPhi;

    // The weighted system: nRow rows, nSpec columns used of DPlusMaxSpec,
    // column-major with leading dimension nRow. hWgt: the robust re-weighting
    // factor of each row.
    int nRow = 0;
    std::vector<double> aMat;
    std::vector<double> bVec;
    std::vector<double> hWgt;

    // Packed upper triangle of the covariance of mu, by columns.
    std::vector<double> pCov;

    // 2 or more: the fitting loop writes its misfits to the run log; above 3
    // it also writes the diagnostic report, whose table of system misfits goes
    // to `diagnostics` when that is set.
    int iVerbose = 1;
    std::ostream* diagnostics = nullptr;

    // The solver's status vector, iteration count and residual norm of the
    // last solve.
    std::vector<int> istate;
    int loopA = 0;
    // The grid and model of the curve's previous solve, from which the solve
    // on a refined grid starts.
    std::vector<double> prevLambda;
    std::vector<double> prevMu;
    double rnorm = 0.0;
    // The solver's work arrays, kept so that a run over many curves reuses them.
    BvlsWorkspace solver;

    MatrixRef<double> system() { return {aMat.data(), nRow, DPlusMaxSpec}; }
    MatrixRef<const double> system() const { return {aMat.data(), nRow, DPlusMaxSpec}; }
};

// Clears the model, the data and the system: counts 0, values 0, data
// weights 1, repSign 1.
void rp_data_initialize(DPlusWorkspace& ws);

}  // namespace kestrel
