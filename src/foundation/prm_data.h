// Program-wide named constants: the missing value and its tests, physical and
// angular constants, size limits, and the program's name, version and date.
#pragma once

#include <string_view>

namespace kestrel {

// ---------------------------------------------------------------- missing and huge values

// "No data" in every real field of every record and array.
inline constexpr float MissingValue = -1.0E32f;
inline constexpr double MissingValueR8 = -1.0E32;
// A value is present when it is greater than the test of its width; the two
// tests differ on purpose (9.0 against 9.9), so -9.5E31 is missing as a float
// and present as a double.
inline constexpr float MissingTestR4 = -9.0E31f;
inline constexpr double MissingTestR8 = -9.9E31;
// The opposite bound of MissingValue.
inline constexpr float HugeValue = 1.0E32f;
inline constexpr double HugeValueR8 = 1.0E32;

constexpr bool is_present(float v) { return v > MissingTestR4; }
constexpr bool is_present(double v) { return v > MissingTestR8; }

// A weight below this marks a skipped point; filters that use only unskipped
// points take weights above it, so exactly SkipWeight counts as skipped there.
inline constexpr float SkipWeight = 1.0E-5f;

// ---------------------------------------------------------------- physical and angular constants

// Impedance phases are milliradians, valid within +-PhaseLimit (close to, not
// equal to, 1000 pi).
inline constexpr float PhaseLimit = 3141.6f;
inline constexpr float FeetToMetres = 0.3048f;
// abs(Z) = sqrt(CagniardFactor f rho), rho in ohm-m, f in Hz.
inline constexpr float CagniardFactor = 5.0f;

namespace detail {
inline constexpr double pi_r8 = 3.14159265358979323846;
}
inline constexpr float Pi = static_cast<float>(detail::pi_r8);
// Magnetic permeability of free space, H/m.
inline constexpr float Mu0 = static_cast<float>(4.0 * detail::pi_r8 * 1.0E-7);
inline constexpr float TwoPiMu0 = static_cast<float>(8.0 * detail::pi_r8 * detail::pi_r8 * 1.0E-7);
inline constexpr float DegToRad = static_cast<float>(detail::pi_r8 / 180.0);
inline constexpr float RadToDeg = static_cast<float>(180.0 / detail::pi_r8);

// ---------------------------------------------------------------- size limits

inline constexpr int MaxFreq = 256;          // frequencies per sounding curve and per D+ list
inline constexpr int MaxCSTx = 4;            // transmitters per survey line
inline constexpr int MaxLines = 32;          // survey lines per sounding file
inline constexpr int MaxZType = 16;          // rows of sZType
inline constexpr int MaxChannels = 16;       // channel records of the metadata group Ch
inline constexpr int MaxHeaderLines = 32;    // comment lines kept from a sounding file, and note lines
inline constexpr int MaxStationList = 1024;  // entries of each static-correction list per station
inline constexpr int PathLength = 1088;      // characters of a file name or path
inline constexpr int MessageLength = 128;    // characters of a message line, output title, header line

// ---------------------------------------------------------------- the program

inline constexpr std::string_view ProgramName = "kestrel";
inline constexpr std::string_view ProgramNameUp = "KESTREL";
inline constexpr std::string_view ProgramVersion = "1.0.0";     // 5 characters
inline constexpr std::string_view ProgramDate = "31/Dec/2026";  // at most 16 characters
inline constexpr std::string_view ProgramDateMDY = "12/31/26";  // 8 characters, mm/dd/yy

static_assert(ProgramVersion.size() <= 5);
static_assert(ProgramDate.size() <= 16);
static_assert(ProgramDateMDY.size() == 8);

}  // namespace kestrel
