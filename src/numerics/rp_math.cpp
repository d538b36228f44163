/*
 * Holds the model's forward formulas in three uses: as rows of a weighted linear system (builda),
 * as predictions in 64 bits (forwrd) and as predictions with error bars in 32 bits (rplus_fwd). In
 * all three, column 0 is the constant term of ln rho, and column j > 0 is a step of height mu[j]
 * between lambda[j-1] and lambda[j], whose effect comes from log_ratio and angle_diff. The sign
 * selects one of two representations, and the three functions must agree on it, or fitted values
 * and predictions no longer match.
 */
#include "numerics/rp_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/prm_data.h"

namespace kestrel {

namespace {

constexpr double mu0 = 4.0 * std::numbers::pi * 1.0E-7;
constexpr double half_pi = std::numbers::pi / 2.0;

// ln of |(a + i w)/(b + i w)|^2, written as one quotient so that close
// spectral points lose no digits to a difference of logarithms.
template <class T>
T log_ratio(T a, T b, T w) {
    // The quotient (a + i w)/(b + i w) equals (ab + w^2 + i w (b - a))/(b^2 + w^2), so its squared
    // modulus needs just these three terms. With a = 0 and b = w the result is ln(1/2).
    const T ab = a * b + w * w;
    const T ba = b - a;
    const T den = b * b + w * w;
    return std::log((ab * ab + ba * ba * w * w) / (den * den));
}

// arctan(b/w) - arctan(a/w).
template <class T>
T angle_diff(T a, T b, T w) {
    // One arctangent of the combined quotient stays on the right branch as long as a and b are not
    // negative, because the denominator is then positive. With a = 0 and b = w it gives pi/4.
    return std::atan(w * (b - a) / (a * b + w * w));
}

}  // namespace

void builda(const DPlusWorkspace& ws, MatrixRef<double> a, std::span<double> b) {
    const bool admittance = ws.repSign > 0;
    int k = 0;
    for (int i = 0; i < ws.nDat; ++i) {
        const bool useRho = ws.wRho[i] > 0;
        const bool usePhi = ws.wPhi[i] > 0;
        if (!useRho && !usePhi) continue;
        const double w = 2.0 * std::numbers::pi * ws.fDat[i];
        // Row numbers are handed out in data order, resistivity before phase, and values without
        // weight take no row. write_system_misfits counts rows in the same way, so a change of
        // order has to be made in both.
        const int kr = useRho ? k++ : -1;
        const int kp = usePhi ? k++ : -1;
        const double wr = useRho ? ws.hWgt[kr] * ws.wRho[i] : 0.0;
        const double wp = usePhi ? ws.hWgt[kp] * ws.wPhi[i] : 0.0;
        if (useRho) {
            a(kr, 0) = wr;
            // This is forwrd solved for its exponent: rho = mu0 w exp(mu[0] - s) gives ln(rho/(mu0
            // w)), and the other representation gives ln(rho w/mu0).
            b[kr] = admittance ? wr * std::log(ws.rhoDat[i] / (mu0 * w)) : wr * std::log(ws.rhoDat[i] * w / mu0);
        }
        if (usePhi) {
            // The constant term scales rho alone, so it has no effect on the phase.
            a(kp, 0) = 0.0;
            b[kp] = admittance ? wp * (ws.phiDat[i] - half_pi) : wp * ws.phiDat[i];
        }
        for (int j = 1; j < ws.nSpec; ++j) {
            const double lo = ws.lambda[j - 1];
            const double hi = ws.lambda[j];
            if (useRho) {
                const double l = wr * log_ratio(lo, hi, w);
                a(kr, j) = admittance ? -l : l;
            }
            if (usePhi) {
                const double t = wp * angle_diff(lo, hi, w);
                a(kp, j) = admittance ? -t : t;
            }
        }
    }
}

void forwrd(const DPlusWorkspace& ws, int nf, std::span<const double> f, std::span<double> rho,
            std::span<double> phase) {
    const bool admittance = ws.repSign > 0;
    for (int i = 0; i < nf; ++i) {
        const double w = 2.0 * std::numbers::pi * std::fabs(f[i]);
        double s = 0.0;
        double p = 0.0;
        for (int j = 1; j < ws.nSpec; ++j) {
            s += ws.mu[j] * log_ratio(ws.lambda[j - 1], ws.lambda[j], w);
            p += ws.mu[j] * angle_diff(ws.lambda[j - 1], ws.lambda[j], w);
        }
        if (admittance) {
            rho[i] = mu0 * w * std::exp(ws.mu[0] - s);
            phase[i] = half_pi - p;
        } else {
            rho[i] = mu0 / w * std::exp(ws.mu[0] + s);
            phase[i] = p;
        }
    }
}

void rplus_fwd(int nLayers, std::span<const DPlusColumn> fDP, float sign, std::span<const float> pcov, int nf,
               std::span<const float> f, std::span<float> rho, std::span<float> phi, std::span<float> rhoErr,
               std::span<float> phiErr, int& status) {
    status = 0;
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
    constexpr float mu0f = static_cast<float>(mu0);
    if (nLayers < 1) {
        for (int i = 0; i < nf; ++i) rho[i] = phi[i] = rhoErr[i] = phiErr[i] = MissingValue;
        return;
    }
    const bool admittance = sign > 0;
    const std::size_t nl = static_cast<std::size_t>(nLayers);
    // Sensitivities: row 2i of ln rho, row 2i + 1 of the phase, one per column.
    std::vector<float> jac(2 * static_cast<std::size_t>(nf) * nl);
    auto J = [&](int row, int col) -> float& { return jac[static_cast<std::size_t>(row) * nl + col]; };
    for (int i = 0; i < nf; ++i) {
        const float w = twoPi * std::fabs(f[i]);
        J(2 * i, 0) = 1.0f;
        J(2 * i + 1, 0) = 0.0f;
        float s = fDP[0][0];
        float p = 0.0f;
        for (int j = 1; j < nLayers; ++j) {
            const float lo = fDP[j - 1][1];
            const float hi = fDP[j][1];
            // Both terms are ratios of homogeneous polynomials: scaling the three
            // arguments alike keeps their fourth powers inside the float range.
            const float q = std::max(hi, w) > 0.0f ? std::max(hi, w) : 1.0f;
            const float l = log_ratio(lo / q, hi / q, w / q);
            const float t = angle_diff(lo / q, hi / q, w / q);
            J(2 * i, j) = admittance ? -l : l;
            // The phase row keeps the sign of t in both representations. Reversing a whole row
            // does not alter its quadratic form, so the variance is the same.
            J(2 * i + 1, j) = t;
            s = s + fDP[j][0] * J(2 * i, j);
            p = p + fDP[j][0] * t;
        }
        if (admittance) {
            rho[i] = mu0f * w * std::exp(s);
            phi[i] = 1000.0f * (halfPi - p);
        } else {
            rho[i] = mu0f / w * std::exp(s);
            phi[i] = 1000.0f * p;
        }
    }

    // The first entry stands for the whole array, since rp_get_pcov marks a failed covariance by
    // filling all of it with the missing value.
    if (pcov.empty() || !is_present(pcov[0])) {
        for (int i = 0; i < nf; ++i) rhoErr[i] = phiErr[i] = MissingValue;
        return;
    }
    std::vector<float> cov(nl * nl);
    auto C = [&](int r, int c) -> float& { return cov[static_cast<std::size_t>(c) * nl + r]; };
    // The packed order is (0,0), (0,1), (1,1), (0,2) and so on; entries past the end of pcov count
    // as 0.
    std::size_t next = 0;
    for (int j = 0; j < nLayers; ++j)
        for (int k = 0; k <= j; ++k, ++next) C(k, j) = C(j, k) = next < pcov.size() ? pcov[next] : 0.0f;
    auto quad = [&](int row) {
        float v = 0.0f;
        for (int j = 0; j < nLayers; ++j)
            for (int k = 0; k < nLayers; ++k) v = v + J(row, k) * C(k, j) * J(row, j);
        return v;
    };
    for (int i = 0; i < nf; ++i) {
        // Rounding can leave a variance a little below 0.
        const float vr = std::max(quad(2 * i), 0.0f);
        const float vp = std::max(quad(2 * i + 1), 0.0f);
        // Undoes the ln(1 + error/rho) of load_data: a variance of 0.01 is a deviation of 0.1, and
        // rho 100 gets an error of about 10.5.
        rhoErr[i] = rho[i] * (std::exp(std::sqrt(vr)) - 1.0f);
        phiErr[i] = 1000.0f * std::sqrt(vp);
    }
}

}  // namespace kestrel
