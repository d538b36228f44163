// The label lists of the metadata vocabulary and the unit factors.
//
// The enumeration value of a label is its 1-based row, so value v is
// list[v - 1]. Each display list has an upper-case twin (suffix "Up") of the
// same rows that text from files is matched against; sPhaseSign is already
// upper case and serves both uses.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kestrel {

// Receiver models.
extern const std::vector<std::string> sTrkType;
extern const std::vector<std::string> sTrkTypeUp;

extern const std::vector<std::string> sDataKind;
extern const std::vector<std::string> sDataKindUp;

// Acquisition methods.
extern const std::vector<std::string> sAcqMethod;
extern const std::vector<std::string> sAcqMethodUp;

// Signal sources.
extern const std::vector<std::string> sSigSource;
extern const std::vector<std::string> sSigSourceUp;

// Receiver gain modes.
extern const std::vector<std::string> sGainMode;
extern const std::vector<std::string> sGainModeUp;

// Survey types.
extern const std::vector<std::string> sSurveyType;
extern const std::vector<std::string> sSurveyTypeUp;

// Survey line shapes.
extern const std::vector<std::string> sLineType;
extern const std::vector<std::string> sLineTypeUp;

// Loop configurations.
extern const std::vector<std::string> sLoopConfig;
extern const std::vector<std::string> sLoopConfigUp;

// Survey rank.
extern const std::vector<std::string> sRank;
extern const std::vector<std::string> sRankUp;

// Electrode arrays.
extern const std::vector<std::string> sElectrodeArray;
extern const std::vector<std::string> sElectrodeArrayUp;

// Channel components.
extern const std::vector<std::string> sChCmp;
extern const std::vector<std::string> sChCmpUp;

extern const std::vector<std::string> sUpDown;
extern const std::vector<std::string> sUpDownUp;

extern const std::vector<std::string> sXYZ;
extern const std::vector<std::string> sXYZUp;

// Impedance types, indexed by ZCmp.
extern const std::vector<std::string> sZType;
extern const std::vector<std::string> sZTypeUp;

// Length units.
// The twin is one character wide: "M", "F".
extern const std::vector<std::string> sLengthUnit;
extern const std::vector<std::string> sLengthUnitUp;
// The name of a survey's length unit (1 metres, 2 feet; others clamped into
// that range), and the metres in one of it (feet for 2, metres otherwise).
const std::string& length_unit_label(int unit_length);
double metres_per_length_unit(int unit_length);

// Time units.
extern const std::vector<std::string> sTimeUnit;
extern const std::vector<std::string> sTimeUnitUp;

// Voltage units.
extern const std::vector<std::string> sVUnit;
extern const std::vector<std::string> sVUnitUp;

// Electric-field units.
extern const std::vector<std::string> sEUnit;
extern const std::vector<std::string> sEUnitUp;

// Magnetic-field units.
extern const std::vector<std::string> sBUnit;
extern const std::vector<std::string> sBUnitUp;

// Phase units.
extern const std::vector<std::string> sPhaseUnit;
extern const std::vector<std::string> sPhaseUnitUp;

// Phase sign conventions.
extern const std::vector<std::string> sPhaseSign;

// DB/dt units.
extern const std::vector<std::string> sDBDTUnit;
extern const std::vector<std::string> sDBDTUnitUp;

// Resistivity units.
// One row: "ohm-m" matches it by its first four characters.
extern const std::vector<std::string> sResUnit;
extern const std::vector<std::string> sResUnitUp;

// IP units.
extern const std::vector<std::string> sIPUnit;
extern const std::vector<std::string> sIPUnitUp;

// Channel numbering.
extern const std::vector<std::string> sChNumberType;
extern const std::vector<std::string> sChNumberTypeUp;

extern const std::vector<std::string> sTaper;
extern const std::vector<std::string> sTaperUp;

extern const std::vector<std::string> sAverageKind;
extern const std::vector<std::string> sAverageKindUp;

extern const std::vector<std::string> sOddDigit;
extern const std::vector<std::string> sOddDigitUp;

extern const std::vector<std::string> sCacFldZdb;
extern const std::vector<std::string> sCacFldZdbUp;

// Transmitter types.
extern const std::vector<std::string> sTxType;
extern const std::vector<std::string> sTxTypeUp;

// ---------------------------------------------------------------- unit factors
// One factor per row of the unit list of the same name. A length in the unit
// of row i times LengthUnitFactor[i] gives metres. Only the length factors are
// used; the other rows are kept as the unit tables give them.

inline constexpr std::array<float, 2> LengthUnitFactor = {1.0f, 0.3048f};
inline constexpr std::array<double, 2> LengthUnitFactorR8 = {1.0, 0.3048};
inline constexpr std::array<float, 3> TimeUnitFactor = {1.0E6f, 1000.0f, 1.0f};
inline constexpr std::array<float, 8> VUnitFactor = {1.0E-9f, 1.0E-6f, 1.0E-3f, 1.0f, 1.0E-9f, 1.0E-6f, 1.0E-3f, 1.0f};
inline constexpr std::array<float, 6> EUnitFactor = {1.0E-9f, 1.0E-6f, 1.0f, 1.0E-9f, 1.0E-6f, 1.0f};
inline constexpr std::array<float, 6> BUnitFactor = {1.0E-12f, 1.0E-9f, 1.0f, 1.0E-12f, 1.0E-9f, 1.0f};
inline constexpr std::array<float, 2> PhaseUnitFactor = {1.0E-3f, static_cast<float>(3.14159265358979323846 / 180.0)};

}  // namespace kestrel
