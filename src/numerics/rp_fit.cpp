/*
 * Runs a D+ fit as a chain of bounded least-squares solves on changing grids. rp_fit samples a
 * first grid and solves it cold, then repeats refine, solve and reweight, and ends with a pruned
 * grid, a last solve and the covariance. All state passes through the workspace, so each step
 * depends on what the one before left there.
 */
#include "numerics/rp_fit.h"

#include <cmath>
#include <span>
#include <sstream>
#include <string>

#include "foundation/log_file.h"
#include "numerics/bvls_inv.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"
#include "numerics/rp_pcov.h"
#include "numerics/rp_report.h"

namespace kestrel {

namespace {

constexpr double NoFit = 1.0E32;

std::string free_format(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Keeps the grid and model that the next grid's solve starts from.
void keep_model(DPlusWorkspace& ws) {
    ws.prevLambda.assign(ws.lambda.begin(), ws.lambda.begin() + ws.nSpec);
    ws.prevMu.assign(ws.mu.begin(), ws.mu.begin() + ws.nSpec);
}

// Builds the system on the current grid and solves it, from the bounds of the
// model kept by keep_model when `warm`, else afresh.
int solve(DPlusWorkspace& ws, double& fit, bool warm) {
    builda(ws, ws.system(), ws.bVec);
    const std::size_t n = static_cast<std::size_t>(ws.nSpec);
    // A first solve skips carry_bounds altogether; when the old model cannot be carried, the
    // solver gets a zeroed state of nSpec + 1 entries.
    const bool carried = warm && carry_bounds(ws);
    if (!carried) ws.istate.assign(n + 1, 0);
    const int status =
        bvls(carried ? 1 : 0, ws.nRow, ws.nSpec, ws.system(), ws.bVec, std::span(ws.muLo).first(n),
             std::span(ws.muHi).first(n), std::span(ws.mu).first(n), ws.rnorm, ws.istate, ws.loopA, ws.solver);
    fit = ws.rnorm * ws.rnorm;
    return status;
}

// Huber weights from each row's residual without its previous weight.
void reweight(DPlusWorkspace& ws) {
    const MatrixRef<const double> a = ws.system();
    for (int k = 0; k < ws.nRow; ++k) {
        double predicted = 0.0;
        for (int j = 0; j < ws.nSpec; ++j) predicted += a(k, j) * ws.mu[j];
        // The rows carry their old weight, so it is divided out first. A true residual of 3 gets
        // weight 0.5 every time, instead of being weighted down again on each pass.
        const double r = (predicted - ws.bVec[k]) / ws.hWgt[k];
        ws.hWgt[k] = rwgt_huber(r);
    }
}

}  // namespace

float rwgt_huber(double r) { return std::fabs(r) <= 1.5 ? 1.0f : static_cast<float>(1.5 / std::fabs(r)); }

double rp_fit(DPlusWorkspace& ws, int nIter, int& status) {
    status = 0;
    sample_wi(ws);
    if (ws.nRow == 0) {
        status = 1;
        return NoFit;
    }
    double fit = 0.0;
    if (solve(ws, fit, false) != 0) {
        status = 1;
        return NoFit;
    }
    if (ws.iVerbose >= 2) logtext_file("Initial fit= " + free_format(fit));
    if (ws.iVerbose > 3) report(ws);

    for (int pass = 1; pass <= nIter; ++pass) {
        const double previous = fit;
        // The copy has to be taken before refine_wi overwrites lambda, because mu only has meaning
        // on its own grid.
        keep_model(ws);
        refine_wi(ws);
        if (solve(ws, fit, true) != 0) {
            status = 1;
            return NoFit;
        }
        if (ws.iVerbose >= 2) logtext_file("Refinement phase " + std::to_string(pass) + ": Fit= " + free_format(fit));
        if (pass > 1 && std::fabs(fit - previous) < 0.01 * fit) break;
        // Leaving before reweight lets the final solve use the weights of the last fit; with nIter
        // = 1 all weights stay 1.
        if (pass >= nIter) break;
        reweight(ws);
    }

    keep_model(ws);
    prune_wi(ws);
    if (solve(ws, fit, true) != 0) {
        status = 1;
        return NoFit;
    }
    ws.pCov.resize(static_cast<std::size_t>(ws.nSpec) * (ws.nSpec + 1) / 2);
    int covStatus = 0;
    rp_get_pcov(ws.nRow, ws.nSpec, ws.system(), ws.pCov, covStatus);
    return fit;
}

}  // namespace kestrel
