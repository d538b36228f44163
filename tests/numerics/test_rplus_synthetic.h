// Synthetic sounding curves for the D+ tests: the exact impedance of a layered
// earth, with reproducible Gaussian noise of a given relative size.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace kestrel::testing {

struct Layers {
    std::vector<double> res;    // ohm-m, top first; the last is the half-space
    std::vector<double> thick;  // m, one fewer than res
};

struct SyntheticCurve {
    std::vector<float> f, rho, rhoErr, phi, phiErr;  // Hz, ohm-m, milliradians
    std::vector<double> rhoTrue, phiTrue;
};

// Apparent resistivity (ohm-m) and impedance phase (radians) of the layers.
inline void layered_response(const Layers& m, double f, double& rho, double& phase) {
    constexpr double mu0 = 4.0e-7 * std::numbers::pi;
    const double w = 2.0 * std::numbers::pi * f;
    const std::complex<double> iwm(0.0, w * mu0);
    std::complex<double> z = std::sqrt(iwm * m.res.back());
    for (int k = static_cast<int>(m.res.size()) - 2; k >= 0; --k) {
        const std::complex<double> zk = std::sqrt(iwm * m.res[k]);
        const std::complex<double> t = std::tanh(std::sqrt(iwm / m.res[k]) * m.thick[k]);
        z = zk * (z + zk * t) / (zk + z * t);
    }
    rho = std::norm(z) / (w * mu0);
    phase = std::arg(z);
}

// Standard normal deviates from a fixed generator (Box-Muller), the same on
// every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : gen_(seed) {}
    double next() {
        const double u1 = (gen_() + 1.0) / 4294967297.0;
        const double u2 = gen_() / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    std::mt19937 gen_;
};

// nf frequencies log-spaced from f0 to f1; relative error sigma on rho, and
// sigma/2 radians on the phase; noise drawn at that size when seed != 0.
inline SyntheticCurve synthetic_curve(const Layers& m, int nf, double f0, double f1, double sigma, std::uint32_t seed) {
    SyntheticCurve c;
    Noise noise(seed ? seed : 1);
    for (int i = 0; i < nf; ++i) {
        const double f = f0 * std::pow(f1 / f0, nf > 1 ? double(i) / (nf - 1) : 0.0);
        double rho = 0, phase = 0;
        layered_response(m, f, rho, phase);
        const double nr = seed ? noise.next() : 0.0;
        const double np = seed ? noise.next() : 0.0;
        c.f.push_back(static_cast<float>(f));
        c.rhoTrue.push_back(rho);
        c.phiTrue.push_back(phase);
        c.rho.push_back(static_cast<float>(rho * std::exp(sigma * nr)));
        c.rhoErr.push_back(static_cast<float>(rho * (std::exp(sigma) - 1.0)));
        c.phi.push_back(static_cast<float>(1000.0 * (phase + 0.5 * sigma * np)));
        c.phiErr.push_back(static_cast<float>(1000.0 * 0.5 * sigma));
    }
    return c;
}

inline const Layers& three_layers() {
    static const Layers m{{100.0, 10.0, 1000.0}, {200.0, 1000.0}};
    return m;
}

}  // namespace kestrel::testing
