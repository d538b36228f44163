// The UBC E3DMT impedance data file "<base>.ubc": one block per frequency,
// one line per receiver station with its coordinates and the real and
// imaginary parts of Zxx, Zxy, Zyx and Zyy with their errors in ohms, the
// tensor turned to the station's heading and to exp(-iwt) time dependence.
#pragma once

#include <array>
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "interaction/cft_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

// The value written for a component the survey does not hold, announced by
// the file's "!IGNORE" line.
inline constexpr const char* UbcIgnoreText = "-99999";

// The settings of one export (dialog 137): every export starts from these.
struct UbcSettings {
    float error_floor = 1.0f;  // percent of the station's mean |Z|
    float error_scale = 1.0f;
    std::vector<float> frequencies;  // to write, in order
};

using ZTensor = std::array<std::complex<float>, 4>;  // Zxx, Zxy, Zyx, Zyy

// The tensor seen from axes turned clockwise by `degrees`: Z' = R Z R^T with
// R = [[c, -s], [s, c]]; turning back by -degrees gives the tensor again.
ZTensor ubc_rotate(const ZTensor& z, float degrees);

// An impedance (ohms) of a given apparent resistivity and phase, with the
// bounds of its magnitude that the resistivity's percent error gives.
struct ZWithBounds {
    std::complex<float> z;
    float low = 0.0f, high = 0.0f;  // |Z| for the resistivity less and plus its error
};

// The apparent resistivity (ohm-m) and phase (mrad) of the impedance z
// (ohms) at `freq` (Hz); the phase is 0 where the resistivity is not above
// 1.0E-20 ohm-m.
void z_to_areszphz(std::complex<float> z, float freq, float& ares, float& zphz);
// The inverse: the impedance of a resistivity (ohm-m) and phase (mrad) at
// `freq` (Hz), with the bounds of |Z| for the resistivity's percent error
// (the lower one 0 for an error of 100 % or more).
ZWithBounds areszphz_to_z(float ares, float zphz, float pcterr, float freq);

// What a file holds: its frequency blocks (N_TRX), and the station records
// left out because they are turned by more than a degree and lack one of
// Zxx, Zxy, Zyx and Zyy (a tensor cannot be turned without all four, but
// for a quarter turn, within a degree, which maps the components it has
// onto each other).
struct UbcWritten {
    int blocks = 0;
    int incomplete = 0;
};

// The file's text. Stations are grouped by their number, whatever their
// transmitter; a station without coordinates is left out (logged). A
// station without a heading takes the line's X azimuth. The errors are
// turned with the tensor (as variances of independent components), then
// floored and scaled.
UbcWritten ubc_write_stream(std::ostream& out, const Survey& sv, const UbcSettings& settings);
// Dialog 137. `path` is the ".ubc" path, whose base name the user may
// change. Status 0, 1 with no frequency to offer, 2 for Cancel.
int ubc_verify(std::string& path, UbcSettings& settings);
// The whole export for the save sequence. Status 0 written, 1 no stations or
// frequencies (or the file could not be written, reported), 2 Cancel in
// dialog 137, else the station file's status.
int ubc_write(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile);

}  // namespace kestrel
