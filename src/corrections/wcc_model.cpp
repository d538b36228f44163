/*
 * Evaluates a complex ratio of frequency times time constant and moves curve data by its magnitude
 * and phase. The small functions build on each other: ratio does the division, zvcfn feeds it f
 * and T, and fvcmag and fvcphz split the result for wcc_correction_apply. That function edits the
 * survey in place and relies on WireCapApplied, as its previous run left it, to know what to take
 * out first.
 */
#include "corrections/wcc_model.h"

#include <algorithm>
#include <cmath>

#include "foundation/phase.h"

namespace kestrel {

namespace {

constexpr float CouplingPi = 3.1415927f;

// (a + i b) / (c + i d), scaled so that no square overflows.
std::complex<float> smith_divide(float a, float b, float c, float d) {
    // Dividing by the larger part keeps |r| at or below 1. For (1 - i) / (1 - 2i) the second form
    // runs with r = -0.5 and den = -2.5 and gives 0.6 + 0.2i.
    if (std::fabs(c) >= std::fabs(d)) {
        const float r = d / c, den = c + d * r;
        return {(a + b * r) / den, (b - a * r) / den};
    }
    const float r = c / d, den = c * r + d;
    return {(a * r + b) / den, (b * r - a) / den};
}

// The magnitude falls from 1 at x = 0 towards 0.5 for large |x|, so callers can divide by it
// without a zero case.
std::complex<float> ratio(float x) { return smith_divide(1.0f, x, 1.0f, 2.0f * x); }

float magnitude(std::complex<float> v) { return std::sqrt(v.real() * v.real() + v.imag() * v.imag()); }

void scale(float& v, float m, bool divide) {
    // Scaling the missing-value marker would turn it into an ordinary number.
    if (is_present(v)) v = divide ? v / m : v * m;
}

void turn(float& v, float by) {
    if (is_present(v)) v += by;
}

// Multiplies (or divides) |E| and |Z| by m and rho by m^2, and turns the
// phases by p.
void distort(float& e, float& z, float& rho, float& ephz, float& zphz, float& zpfld, float m, bool divide, float p) {
    scale(e, m, divide);
    scale(z, m, divide);
    rho = divide ? rho / (m * m) : rho * (m * m);
    turn(ephz, p);
    turn(zphz, p);
    turn(zpfld, p);
}

}  // namespace

float coupling_time_constant(float R, float L, float C) { return CouplingPi * R * L * (1.0E-12f * C); }

std::complex<float> zvcfn(float f, float T) { return ratio(-std::fabs(f * T)); }

float fvcmag(float f, float T) { return magnitude(zvcfn(f, T)); }

float fvcphz(float f, float T) {
    const std::complex<float> v = zvcfn(f, T);
    // The real part, (1 + 2x^2) / (1 + 4x^2), is positive, so atan needs no quadrant handling; f T
    // = 1 gives atan(0.2 / 0.6), about 322.
    return 1000.0f * std::atan(v.imag() / v.real());
}

std::complex<float> zvcratio(float f, float R, float L, float C) {
    // Unlike zvcfn this keeps the sign: a negative C makes x positive and conjugates the ratio.
    return ratio(-(f * CouplingPi * R * L * (C * 1.0E-12f)));
}

float curvature_default(const MTDRecord& c, float DefaultWireCap) {
    const int n = c.nFreq;
    float s = std::nanf("");
    if (n >= 1) {
        // The clamps reuse point 1 on short curves, so a single point gives s = 0 and the positive
        // default. Resistivities 100, 100, 50 give s = ln 2, also positive. Without points s stays
        // NaN, fails the test below and yields the negative default.
        const int k1 = std::max(n - 1, 1), k2 = std::max(k1 - 1, 1);
        const auto rho = [&c](int k) { return std::log(c.ARes_mag[static_cast<std::size_t>(k - 1)]); };
        s = 2.0f * rho(k1) - rho(n) - rho(k2);
    }
    return s >= 0.0f ? DefaultWireCap : -DefaultWireCap;
}

float review_cnt_res(const MTDRecord& c) {
    const float r = std::max(c.Rx_CntRes, 0.0f);
    return r < 1.0f ? 5000.0f : r;
}

float review_setup_length(const MTDRecord& c) {
    const float l = std::max(c.Rx_SetupLength, 0.0f);
    return l < 1.0f ? c.Rx_Length : l;
}

float review_wire_cap(const MTDRecord& c) { return std::fabs(c.Rx_WireCap) < 1.0E-6f ? 20.0f : c.Rx_WireCap; }

void wcc_correction_apply(Survey& sv, bool& WCC_Correction, const std::vector<float>& T) {
    WCC_Correction = true;
    for (int i = 0; i < sv.NMTD && static_cast<std::size_t>(i) < T.size(); ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.ZCmp != Zxy && c.ZCmp != Zyx) continue;
        const float Ta = c.WireCapApplied, Tn = T[static_cast<std::size_t>(i)];
        for (int k = 0; k < c.nFreq; ++k) {
            const auto q = static_cast<std::size_t>(k);
            const float f = c.Freq[q];
            float e = c.E_mag[q], ephz = c.E_phz[q], z = c.Z_mag[q], zphz = c.Z_phz[q], zpfld = c.ZPfld[q];
            float rho = c.ARes_mag[q];
            const float rs = c.SRes[q];
            if (rho < 0.001f || rho > 1.0E9f) continue;
            const float share = rs / rho;
            zphz_fold(zphz);
            // The old correction leaves by the inverse of the way it came in: at f T = 1, m^2 is
            // 0.4, so a rho raised from 100 to 250 returns to 100 before Tn acts.
            if (std::fabs(Ta) > 1.0E-12f) {
                const float m = fvcmag(f, Ta), p = fvcphz(f, Ta);
                if (Ta > 0.0f)
                    distort(e, z, rho, ephz, zphz, zpfld, m, false, -p);
                else
                    distort(e, z, rho, ephz, zphz, zpfld, m, true, p);
            }
            if (std::fabs(Tn) > 1.0E-24f) {
                const float m = fvcmag(f, Tn), p = fvcphz(f, Tn);
                if (Tn > 0.0f)
                    distort(e, z, rho, ephz, zphz, zpfld, m, true, p);
                else
                    distort(e, z, rho, ephz, zphz, zpfld, m, false, -p);
            }
            c.E_mag[q] = e;
            c.E_phz[q] = ephz;
            c.Z_mag[q] = z;
            c.Z_phz[q] = zphz;
            c.ZPfld[q] = zpfld;
            c.ARes_mag[q] = rho;
            // SRes keeps its ratio to rho: 80 against 100 becomes 200 when rho rises to 250.
            if (is_present(rs)) c.SRes[q] = share * rho;
        }
        // The next call undoes this value, so applying the same T twice does not correct twice.
        c.WireCapApplied = Tn;
    }
}

}  // namespace kestrel
