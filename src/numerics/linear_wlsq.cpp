/*
 * Accumulates the weighted normal equations, keeping the lower triangle of the symmetric matrix in
 * packed rows, and solves them by factorisation with a growing ridge. When no attempt succeeds, x
 * and prediction are returned as zeros with status 1.
 */
#include "numerics/linear_wlsq.h"

#include <algorithm>

#include "numerics/rls_line.h"

namespace kestrel {

namespace {

constexpr int Tries = 4;

// Row i of the packed triangle starts after i(i+1)/2 entries, so (2, 1) is entry 4; needs j <= i.
std::size_t packed(int i, int j) { return static_cast<std::size_t>(i * (i + 1) / 2 + j); }
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

int LinearWLSQ(std::span<const float> A, int m, int n, std::span<const float> b, std::span<const float> w,
               std::vector<float>& x, std::vector<float>& prediction) {
    const int nsym = n * (n + 1) / 2;
    std::vector<float> N(at(nsym), 0.0f), r(at(n), 0.0f);
    for (int k = 0; k < m; ++k) {
        const float* row = &A[at(k * n)];
        for (int i = 0; i < n; ++i) {
            r[at(i)] += row[i] * w[at(k)] * b[at(k)];
            for (int j = 0; j <= i; ++j) N[packed(i, j)] += row[i] * w[at(k)] * row[j];
        }
    }
    x.assign(at(n), 0.0f);
    bool solved = false;
    float ridge = 0.0f;
    for (int t = 0; t < Tries && !solved; ++t) {
        // Each attempt starts again from N, so ridges replace one another instead of adding up: 0,
        // 0.001, 0.01, 0.1.
        std::vector<float> L = N;
        for (int i = 0; i < n; ++i) L[packed(i, i)] += ridge;
        if (n == 1) {
            if (L[0] > 1.0E-20f) {
                x[0] = r[0] / L[0];
                solved = true;
            }
        } else if (dllt(n, nsym, L) == 0) {
            bllt(n, nsym, L, r, x);
            solved = true;
        }
        ridge = std::max(10.0f * ridge, 0.001f);
    }
    prediction.assign(at(m), 0.0f);
    for (int k = 0; k < m; ++k)
        for (int i = 0; i < n; ++i) prediction[at(k)] += A[at(k * n + i)] * x[at(i)];
    return solved ? 0 : 1;
}

}  // namespace kestrel
