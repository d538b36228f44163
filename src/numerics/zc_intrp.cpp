/*
 * Resamples a sounding curve by turning each point into the real and imaginary parts of sqrt(rho)
 * e^(i phase), interpolating the two parts separately over log10 frequency, and turning the
 * results back into resistivity and phase. One path interpolates linearly; the other fits a
 * smoothing spline to each part, optionally after a median filter, and falls back to the linear
 * path for short curves. Both wipe the outputs before they read the inputs, so output spans must
 * not overlap input spans, and each output span needs room for nout values.
 */
#include "numerics/zc_intrp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/prm_data.h"
#include "numerics/gcvspline.h"
#include "numerics/pn_intrp.h"
#include "numerics/rba_math.h"

namespace kestrel {

namespace {

constexpr float MradToRad = 0.001f;
constexpr float RadToMrad = 1000.0f;
constexpr float MinRhoWithPhase = 1.0E-6f;  // smallest resampled resistivity that has a phase
constexpr float VanishedPhase = 785.3982f;  // pi/4 in mrad, for a vanishing resistivity
constexpr int DespikeWidth = 3;
constexpr int MinSplinePoints = 5;

const float NoSlopes[2] = {HugeValue, HugeValue};

void clear_outputs(std::span<float> rhoo, std::span<float> phzo, std::span<float> erro) {
    const std::size_t len = rhoo.size();
    std::fill(rhoo.begin(), rhoo.end(), MissingValue);
    std::fill_n(phzo.begin(), std::min(len, phzo.size()), MissingValue);
    std::fill_n(erro.begin(), std::min(len, erro.size()), MissingValue);
}

// The curve as real and imaginary parts of sqrt(rho) e^(i phase) against log10 f.
struct ComplexCurve {
    explicit ComplexCurve(int n) : x(n), re(n), im(n) {}
    std::vector<float> x, re, im;
};

// Needs f above zero for the logarithm and rho not negative for the root. Example: rho 100 and
// phase 785.4 mrad give a = 10 and re = im = 7.07, from which set_rho_phase gets back 50 + 50 =
// 100.
ComplexCurve to_complex(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz) {
    ComplexCurve c(n);
    for (int i = 0; i < n; ++i) {
        const float a = std::sqrt(rho[i]);
        c.x[i] = std::log10(f[i]);
        c.re[i] = a * std::cos(MradToRad * phz[i]);
        c.im[i] = a * std::sin(MradToRad * phz[i]);
    }
    return c;
}

// Where the modulus all but vanishes, the angle from atan2 carries no information, so a fixed
// phase takes its place.
void set_rho_phase(float re, float im, float& rho, float& phz) {
    rho = re * re + im * im;
    phz = rho > MinRhoWithPhase ? RadToMrad * std::atan2(im, re) : VanishedPhase;
}

int spline_resample(bool despike, int n, std::span<const float> f, std::span<const float> rho,
                    std::span<const float> phz, std::span<const float> err, int nout, std::span<const float> fo,
                    std::span<float> rhoo, std::span<float> phzo, std::span<float> erro) {
    // Decided before the median filter, so below 5 points zc_rspline also gives plain linear
    // interpolation, without despiking.
    if (n < MinSplinePoints) return zc_linear(n, f, rho, phz, err, nout, fo, rhoo, phzo, erro);
    clear_outputs(rhoo, phzo, erro);

    ComplexCurve c = to_complex(n, f, rho, phz);
    std::vector<float> dz(n);
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        // A phase error in radians times the modulus is an error in the units of re and im: rho
        // 100 and err 10 mrad give 0.001 * 10 * 10 = 0.1. Both fits share it.
        dz[i] = MradToRad * std::sqrt(rho[i]) * err[i];
        sum += dz[i] * dz[i];
    }
    if (despike) {
        MedianFilter(DespikeWidth, n, c.re);
        MedianFilter(DespikeWidth, n, c.im);
    }
    // The mean square of dz, so that the variance handed to the fits is on the same scale as the
    // point errors.
    const float var = sum / static_cast<float>(n);

    std::vector<float> yre(n), y2re(n), sere(n), yim(n), y2im(n), seim(n);
    GcvStats stat{};
    const int status_re = cubgcv(n, c.x, c.re, dz, var, yre, y2re, sere, stat);
    // Both fits run before either status is tested; if both fail, the code of the imaginary part
    // is returned.
    const int status = cubgcv(n, c.x, c.im, dz, var, yim, y2im, seim, stat);
    // A failed fit leaves the outputs missing rather than half-computed.
    if (status_re != 0 || status != 0) return status != 0 ? status : status_re;

    for (int k = 0; k < nout; ++k) {
        const float xo = std::log10(fo[k]);
        const float re = fcspline(n, c.x, yre, y2re, xo, 0);
        const float im = fcspline(n, c.x, yim, y2im, xo, 0);
        set_rho_phase(re, im, rhoo[k], phzo[k]);
        float sr = 0.0f, si = 0.0f;
        P1Intrp_R4(n, c.x, sere, NoSlopes, xo, sr);
        P1Intrp_R4(n, c.x, seim, NoSlopes, xo, si);
        // Undoes the scaling of dz, from an error of the complex value back to mrad. The small
        // term keeps the division finite where rhoo is zero.
        erro[k] = RadToMrad * std::sqrt(sr * sr + si * si) / (1.0E-6f + std::sqrt(rhoo[k]));
    }
    return status;
}

}  // namespace

int zc_linear(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
              std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
              std::span<float> phzo, std::span<float> erro) {
    clear_outputs(rhoo, phzo, erro);
    if (n < 1) return 1;
    const ComplexCurve c = to_complex(n, f, rho, phz);
    for (int k = 0; k < nout; ++k) {
        const float xo = std::log10(fo[k]);
        float re = 0.0f, im = 0.0f;
        P1Intrp_R4(n, c.x, c.re, NoSlopes, xo, re);
        P1Intrp_R4(n, c.x, c.im, NoSlopes, xo, im);
        set_rho_phase(re, im, rhoo[k], phzo[k]);
        // The error is interpolated directly in mrad and does not pass through the complex parts.
        P1Intrp_R4(n, c.x, err, NoSlopes, xo, erro[k]);
    }
    return 0;
}

int zc_spline(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
              std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
              std::span<float> phzo, std::span<float> erro) {
    return spline_resample(false, n, f, rho, phz, err, nout, fo, rhoo, phzo, erro);
}

int zc_rspline(int n, std::span<const float> f, std::span<const float> rho, std::span<const float> phz,
               std::span<const float> err, int nout, std::span<const float> fo, std::span<float> rhoo,
               std::span<float> phzo, std::span<float> erro) {
    return spline_resample(true, n, f, rho, phz, err, nout, fo, rhoo, phzo, erro);
}

}  // namespace kestrel
