// Resampling of one sounding curve (apparent resistivity and phase) to new
// frequencies through the real and imaginary parts of sqrt(rho) e^(i phase)
// against log10 frequency.
//
// All three take: n input points; f (Hz, ascending), rho (ohm-m), phz and err
// (mrad); nout output frequencies fo (Hz); and give rhoo, phzo and erro at fo.
// Every element of rhoo (and of phzo and erro over rhoo's length) starts as
// MissingValue and stays so where nothing is computed.
#pragma once

#include <span>

namespace kestrel {

// Linear interpolation, extended along the end segments. 0, or 1 when n < 1.
int zc_linear(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
              std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
              std::span<float> phzo, std::span<float> erro);

// Smoothing splines (cubgcv) through each part, missing each point by one
// standard error on average; n < 5 hands over to zc_linear. The status of the
// last fit (cubgcv codes); after a failed fit the outputs stay MissingValue.
int zc_spline(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
              std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
              std::span<float> phzo, std::span<float> erro);

// As zc_spline after a width-3 running median of each part.
int zc_rspline(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
               std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
               std::span<float> phzo, std::span<float> erro);

}  // namespace kestrel
