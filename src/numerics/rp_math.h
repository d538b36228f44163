// The D+ (rho-plus) one-dimensional model of Parker and Booker (1996): fit a
// sounding curve's apparent resistivity and phase (rplus_inv) and evaluate the
// fitted model with error bars at any frequencies (rplus_fwd).
#pragma once

#include <array>
#include <span>

#include "numerics/rp_data.h"

namespace kestrel {

// One model column as the callers keep it: {mu, lambda}.
using DPlusColumn = std::array<float, 2>;

// Fits one curve. method 1: "Least Squares D+", any other value: "Robust D+".
// f: frequencies (Hz), rho and rhoErr: apparent resistivity and its absolute
// error (ohm-m), phi and phiErr: phase and its error (milliradians); an error
// of 0 or less leaves the value out. Every one of the n points takes part.
// Out: nLayers model columns in fDP (its size is the capacity), the
// representation sign, the packed covariance (first min(nLayers (nLayers+1)/2,
// pcov.size()) entries; all MissingValue when it could not be formed) and the
// misfit. status 0, or 1 when n < 1, no value takes part, the solver failed or
// the model needs more columns than fDP holds (the last two are reported).
void rplus_inv(DPlusWorkspace& ws, int method, int n, std::span<const float> f, std::span<const float> rho,
               std::span<const float> rhoErr, std::span<const float> phi, std::span<const float> phiErr, int& nLayers,
               std::span<DPlusColumn> fDP, float& sign, std::span<float> pcov, float& misfit, int& status);

// Evaluates a model returned by rplus_inv at nf frequencies (Hz), in 32-bit
// arithmetic: rho and rhoErr in ohm-m, phi and phiErr in milliradians. The
// errors are MissingValue when the covariance is missing. status is 0.
void rplus_fwd(int nLayers, std::span<const DPlusColumn> fDP, float sign, std::span<const float> pcov, int nf,
               std::span<const float> f, std::span<float> rho, std::span<float> phi, std::span<float> rhoErr,
               std::span<float> phiErr, int& status);

// The workspace's model at nf frequencies (Hz), in 64-bit arithmetic, without
// errors: rho in ohm-m, phase in radians.
void forwrd(const DPlusWorkspace& ws, int nf, std::span<const double> f, std::span<double> rho,
            std::span<double> phase);

// Builds the weighted system of the workspace's data, grid and row weights
// into a (at least nRow x nSpec) and b (nRow).
void builda(const DPlusWorkspace& ws, MatrixRef<double> a, std::span<double> b);

}  // namespace kestrel
