#include "export/edi_values.h"

#include <cmath>

#include "base/edit_format.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

constexpr float MuZero = 1.2566371E-6f;
constexpr float TwoPi = 6.2831855f;

template <class F>
void lines(std::ostream& out, std::span<const float> values, std::size_t per_line, F write) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << write(values[i]);
        if ((i + 1) % per_line == 0 || i + 1 == values.size()) out << '\n';
    }
}

}  // namespace

Dms decdeg_to_dms(double degrees) {
    Dms d;
    d.sign = degrees < 0.0 ? -1 : 1;
    const double a = std::fabs(degrees);
    d.degrees = static_cast<int>(a);
    d.minutes = static_cast<int>((a - d.degrees) * 60.0);
    d.seconds = static_cast<float>(((a - d.degrees) * 60.0 - d.minutes) * 60.0);
    // Written with three decimals, 59.9996 would read 60.000.
    if (std::nearbyint(d.seconds * 1000.0f) >= 60000.0f) {
        d.seconds = 0.0f;
        if (++d.minutes == 60) {
            d.minutes = 0;
            ++d.degrees;
        }
    }
    return d;
}

std::string idms_to_sddddmmss(const Dms& a) {
    std::string s = fortran_format("(I4)", a.degrees) + ":" + fortran_format("(I2)", a.minutes) + ":" +
                    fortran_format("(F6.3)", a.seconds);
    s = str_squish(s);
    return a.sign < 0 ? "-" + s : s;
}

std::string decdeg_to_sddddmmss(double degrees) { return idms_to_sddddmmss(decdeg_to_dms(degrees)); }

float limit_mrad_range(float phase) {
    float p = std::fmod(phase, 6283.1855f);
    if (p < -3141.5928f)
        p += 6283.1855f;
    else if (p > 3141.5928f)
        p -= 6283.1855f;
    return p;
}

int ares_to_z(float freq, float ares, float phase, float ares_pcterr, float phase_err, std::complex<float>& z,
              float& variance) {
    z = 0.0f;
    variance = 0.0f;
    if (freq <= 0.0f || ares <= 0.0f || phase <= MissingTestR4) return 1;
    const float w = freq * TwoPi;
    const float mag = std::sqrt(ares * w * MuZero);
    const float p = phase * 0.001f;
    z = std::polar(mag, p);
    if (!(ares_pcterr >= 0.0f)) {
        variance = MissingValue;
        return 0;
    }
    const float g = 1.0f + ares_pcterr / 100.0f;
    const std::complex<float> zp = std::polar(std::sqrt(ares * w * g * MuZero), p);
    const std::complex<float> zm = std::polar(std::sqrt(ares * w / g * MuZero), p);
    const std::complex<float> za = std::polar(mag, (phase + phase_err) * 0.001f);
    const std::complex<float> zb = std::polar(mag, (phase - phase_err) * 0.001f);
    variance = std::abs(zb - za) * std::abs(zp - zm);
    return 0;
}

// The format has no word for a value that is not finite: it is empty.
float finite_or_empty(float v) { return std::isfinite(v) ? v : EdiEmpty; }

void edi_freq_lines(std::ostream& out, std::span<const float> values) {
    lines(out, values, 5, [](float v) { return fortran_format("(1X,G14.7)", finite_or_empty(v)); });
}

void edi_value_lines(std::ostream& out, std::span<const float> values) {
    lines(out, values, 5, [](float v) { return fortran_format("(1X,1P,G14.7)", finite_or_empty(v)); });
}

void edi_coherence_lines(std::ostream& out, std::span<const float> values) {
    lines(out, values, 7, [](float v) { return fortran_format("(1X,1P,G9.2)", finite_or_empty(v)); });
}

void edi_angle_lines(std::ostream& out, int angle, int count) {
    for (int i = 0; i < count; ++i) {
        out << fortran_format("(I5)", angle);
        if ((i + 1) % 5 == 0 || i + 1 == count) out << '\n';
    }
}

int edi_round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace kestrel
