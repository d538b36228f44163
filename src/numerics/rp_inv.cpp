/*
 * Turns one sounding curve into weighted data, has rp_fit solve for the model in the shared
 * workspace, and copies the result into the caller's 32-bit arrays. The outputs get their failure
 * values first, so that an early return leaves them defined. rp_fit works on what load_data put
 * into the workspace, so loading comes before fitting, and the model is read back from the same
 * workspace afterwards.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/log_file.h"
#include "numerics/rp_fit.h"
#include "numerics/rp_math.h"

namespace kestrel {

namespace {

// Weights are kept between 1/1000 and 1000 of the unit of the value.
double clamp_weight(double w) { return std::max(std::min(w, 1000.0), 0.001); }

// Loads the curve's points into the workspace: ln rho and phase weights from
// the errors, the phase folded once into [-pi/4, 3 pi/4].
void load_data(DPlusWorkspace& ws, int n, std::span<const float> f, std::span<const float> rho,
               std::span<const float> rhoErr, std::span<const float> phi, std::span<const float> phiErr) {
    constexpr double pi = std::numbers::pi;
    ws.nDat = n;
    for (auto* v : {&ws.fDat, &ws.rhoDat, &ws.wRho, &ws.phiDat, &ws.wPhi}) v->resize(n);
    for (int i = 0; i < n; ++i) {
        ws.fDat[i] = f[i];
        ws.rhoDat[i] = rho[i];
        ws.wRho[i] = 0.0;
        if (rhoErr[i] > 0) {
            const float ratio = rhoErr[i] / rho[i];
            // The error becomes a deviation of ln rho, the quantity that is fitted: rho 100 with
            // error 10 gives ln 1.1 = 0.0953 and a weight near 10.5.
            const float sigma = std::log(1.0f + ratio);
            ws.wRho[i] = clamp_weight(1.0 / sigma);
        }
        // Milliradians become radians before the fold. A phase of 2500 is 2.5, above 3 pi/4 =
        // 2.356, and is stored as -0.642.
        double p = 0.001 * phi[i];
        if (p < -pi / 4)
            p += pi;
        else if (p > 3 * pi / 4)
            p -= pi;
        ws.phiDat[i] = p;
        ws.wPhi[i] = phiErr[i] > 0 ? clamp_weight(1.0 / (0.001 * phiErr[i])) : 0.0;
    }
}

}  // namespace

void rplus_inv(DPlusWorkspace& ws, int method, int n, std::span<const float> f, std::span<const float> rho,
               std::span<const float> rhoErr, std::span<const float> phi, std::span<const float> phiErr, int& nLayers,
               std::span<DPlusColumn> fDP, float& sign, std::span<float> pcov, float& misfit, int& status) {
    status = 0;
    nLayers = 0;
    std::fill(fDP.begin(), fDP.end(), DPlusColumn{0.0f, 0.0f});
    std::fill(pcov.begin(), pcov.end(), 0.0f);
    sign = 1.0f;
    misfit = 1.0E32f;
    if (n < 1) {
        status = 1;
        return;
    }
    load_data(ws, n, f, rho, rhoErr, phi, phiErr);

    int fitStatus = 0;
    const double fit = rp_fit(ws, method == 1 ? 1 : 8, fitStatus);
    if (fitStatus != 0) {
        status = 1;
        return;
    }
    misfit = static_cast<float>(fit);

    const int capacity = static_cast<int>(fDP.size());
    // At this point misfit already holds the fit's value while nLayers is still 0, so status is
    // what tells a caller that no model was delivered.
    if (ws.nSpec > capacity) {
        MessageText& lines = MessageLines();
        lines = {"DPlus_Inv.ERROR:", "More than " + std::to_string(capacity) + " D+ solution layers.",
                 "Need to increase fDP(:) array length."};
        logerr_file(3, lines);
        status = 1;
        return;
    }
    nLayers = ws.nSpec;
    for (int j = 0; j < ws.nSpec; ++j) fDP[j] = {static_cast<float>(ws.mu[j]), static_cast<float>(ws.lambda[j])};
    sign = static_cast<float>(ws.repSign);
    const std::size_t packed = std::min(ws.pCov.size(), pcov.size());
    for (std::size_t i = 0; i < packed; ++i) pcov[i] = static_cast<float>(ws.pCov[i]);
}

}  // namespace kestrel
