// Real periodic FFT (FFTPACK 4, 32-bit floats).
//
// Coefficient order after rfftf (0-based): r[0] = sum x; r[2k-1], r[2k] the
// cosine sum and minus the sine sum of harmonic k, k = 1..(n-1)/2; for even
// n, r[n-1] = sum (-1)^j x[j]. Neither direction normalises: rfftb(rfftf(x))
// gives n x.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace kestrel {

// Factor list: [0] = n, [1] = number of factors nf, [2..nf+1] the factors in
// the order in which the backward transform applies them.
using RfftFactors = std::array<int, 40>;

// The transform table and scratch space, owned by the caller and rebuilt only
// when a call comes with another length.
struct RfftState {
    int n = 0;                // length the table was built for; 0 = none
    std::vector<float> work;  // [0, n) scratch sequence, [n, 2n) table
    RfftFactors ifac{};
};

// Replaces r[0..n-1] by its Fourier coefficients; n <= 1 does nothing.
void rfftf(RfftState& state, int n, std::span<float> r);
// Replaces the coefficients r[0..n-1] by the sequence they describe.
void rfftb(RfftState& state, int n, std::span<float> r);

// Builds the table into wsave[n, 2n) and the factor list; nothing for n <= 1.
void rffti(int n, std::span<float> wsave, RfftFactors& ifac);
void rffti1(int n, std::span<float> wa, RfftFactors& ifac);
void rfftf1(int n, std::span<float> c, std::span<float> ch, std::span<const float> wa, const RfftFactors& ifac);
void rfftb1(int n, std::span<float> c, std::span<float> ch, std::span<const float> wa, const RfftFactors& ifac);
// Factors n into 4, 2, 3, 5 and odd trial divisors; a factor 2 goes first.
void i4_factor(int n, RfftFactors& ifac);

}  // namespace kestrel
