// The numbers of a SEG EDI file: angles as signed degrees, minutes and
// seconds, impedance from apparent resistivity and phase, and the blocks of
// values five (or seven) to a line.
#pragma once

#include <complex>
#include <ostream>
#include <span>
#include <string>

namespace kestrel {

// The value of an entry that holds no data ("EMPTY=").
inline constexpr float EdiEmpty = 1.0E32f;

struct Dms {
    int sign = 1;  // -1 for a negative angle
    int degrees = 0;
    int minutes = 0;
    float seconds = 0.0f;
};

// Splits an angle in decimal degrees. Seconds that would be written as
// 60.000 carry into the minutes (and minutes of 60 into the degrees).
Dms decdeg_to_dms(double degrees);
// "-71:15:0.000": degrees, minutes and seconds with three decimals, no
// blanks, "-" in front of a negative angle.
std::string idms_to_sddddmmss(const Dms& a);
std::string decdeg_to_sddddmmss(double degrees);

// A phase in mrad wrapped into -3141.5928 .. 3141.5928.
float limit_mrad_range(float phase);

// Apparent resistivity (ohm-m) and phase (mrad) at a frequency (Hz) to the
// impedance in ohm, with its variance from the percent error of the
// resistivity and the phase error (mrad); the variance is missing when the
// percent error is. Status 0, 1 when the frequency or the resistivity is not
// positive or the phase is missing.
int ares_to_z(float freq, float ares, float phase, float ares_pcterr, float phase_err, std::complex<float>& z,
              float& variance);

// Blocks of values: "5(1X,G14.7)" (frequencies), "5(1X,1P,G14.7)" (values),
// "7(1X,1P,G9.2)" (coherences), "5I5" (angles), each ending with its line.
// A value that is not finite is written as EdiEmpty.
void edi_freq_lines(std::ostream& out, std::span<const float> values);
void edi_value_lines(std::ostream& out, std::span<const float> values);
void edi_coherence_lines(std::ostream& out, std::span<const float> values);
void edi_angle_lines(std::ostream& out, int angle, int count);

// The nearest integer, halves away from zero.
int edi_round(double v);

}  // namespace kestrel
