/*
 * Defines the label rows that stored enumeration values point into, and two helpers that turn a
 * length-unit value into its name or its size in metres. Row position is the only link between a
 * value, its display label and its upper-case twin, so inserting or moving a row changes what
 * stored values mean and has to be done in both lists. The vectors are filled by initialisers at
 * program start, so namespace-scope initialisers in other source files cannot count on finding
 * them filled.
 */
#include "foundation/enm_data.h"

#include <algorithm>

#include "foundation/prm_data.h"

namespace kestrel {

// Included from the header, the extern declaration is what gives this const vector external
// linkage; a namespace-scope const without one is local to its source file.
const std::vector<std::string> sTrkType = {"TRK-A", "TRK-B", "TRK-C", "TRK-D", "Vyo", "Other"};
const std::vector<std::string> sTrkTypeUp = {"TRK-A", "TRK-B", "TRK-C", "TRK-D", "VYO", "OTHER"};

const std::vector<std::string> sDataKind = {"Survey", "Data", "Calibrate"};
// When a word contains several labels, str_to_ienumeration takes the lowest row: "SURVEY DATA"
// gives 1, not 2.
const std::vector<std::string> sDataKindUp = {"SURVEY", "DATA", "CALIBRATE"};

const std::vector<std::string> sAcqMethod = {"TimeSeries", "Stack", "Decay", "Transient", "Frequency"};
const std::vector<std::string> sAcqMethodUp = {"TIMESERIES", "STACK", "DECAY", "TRANSIENT", "FREQUENCY"};

const std::vector<std::string> sSigSource = {"Field", "ISys", "ESys"};
const std::vector<std::string> sSigSourceUp = {"FIELD", "ISYS", "ESYS"};

const std::vector<std::string> sGainMode = {"Noisy", "Quiet", "Standard", "HighGain", "Unknown"};
const std::vector<std::string> sGainModeUp = {"NOISY", "QUIET", "STANDARD", "HIGHGAIN", "UNKNOWN"};

const std::vector<std::string> sSurveyType = {"LOTEM", "TEM", "CSAMT", "MT", "TDIP", "CR", "RPIP"};
// LOTEM stands before TEM and CSAMT before MT because the shorter label is contained in the longer
// one. With this order "CSAMT 2" stops at row 3 and never gets to MT in row 4.
const std::vector<std::string> sSurveyTypeUp = {"LOTEM", "TEM", "CSAMT", "MT", "TDIP", "CR", "RPIP"};

const std::vector<std::string> sLineType = {"Straight", "Meander", "Points"};
const std::vector<std::string> sLineTypeUp = {"STRAIGHT", "MEANDER", "POINTS"};

const std::vector<std::string> sLoopConfig = {"FXL", "MVL", "INL", "COL", "LOT", "CNT"};
const std::vector<std::string> sLoopConfigUp = {"FXL", "MVL", "INL", "COL", "LOT", "CNT"};

const std::vector<std::string> sRank = {"Scalar", "Vector", "Tensor"};
const std::vector<std::string> sRankUp = {"SCALAR", "VECTOR", "TENSOR"};

const std::vector<std::string> sElectrodeArray = {"D-D", "P-D", "P-P", "Grd", "Sch", "D-H", "Lab"};
// The short rows also catch longer spellings: "SCHLUMBERGER" equals no row but contains "SCH",
// which gives row 5.
const std::vector<std::string> sElectrodeArrayUp = {"D-D", "P-D", "P-P", "GRD", "SCH", "D-H", "LAB"};

const std::vector<std::string> sChCmp = {"Ex",  "Ey",  "Ez",  "Hx",  "Hy",  "Hz",  "Exr",
                                         "Eyr", "Ezr", "Hxr", "Hyr", "Hzr", "Ref", "Off"};
const std::vector<std::string> sChCmpUp = {"EX",  "EY",  "EZ",  "HX",  "HY",  "HZ",  "EXR",
                                           "EYR", "EZR", "HXR", "HYR", "HZR", "REF", "OFF"};

const std::vector<std::string> sUpDown = {"up", "down"};
const std::vector<std::string> sUpDownUp = {"UP", "DOWN"};

const std::vector<std::string> sXYZ = {"x", "y", "z"};
const std::vector<std::string> sXYZUp = {"X", "Y", "Z"};

const std::vector<std::string> sZType = {"Zxx",  "Zxy",  "Zyx",  "Zyy",  "Zvec", "Zdet", "Tzx",  "Tzy",
                                         "Zxxr", "Zxyr", "Zyxr", "Zyyr", "Rxxr", "Rxyr", "Ryxr", "Ryyr"};
// ZXX is contained in ZXXR, so only the equality pass of str_to_ienumeration keeps row 9 apart
// from row 1.
const std::vector<std::string> sZTypeUp = {"ZXX",  "ZXY",  "ZYX",  "ZYY",  "ZVEC", "ZDET", "TZX",  "TZY",
                                           "ZXXR", "ZXYR", "ZYXR", "ZYYR", "RXXR", "RXYR", "RYXR", "RYYR"};

const std::vector<std::string> sLengthUnit = {"m", "ft"};
// "FEET" equals neither row, does not contain "M" and does contain "F", so it gives row 2.
const std::vector<std::string> sLengthUnitUp = {"M", "F"};

const std::string& length_unit_label(int unit_length) {
    // The clamp comes before the subtraction, so 0 becomes 1 and then index 0, "m". The size is
    // cast to int because std::clamp needs a single type, and the list must keep at least one row
    // or the bounds would cross.
    const auto row = static_cast<std::size_t>(std::clamp(unit_length, 1, static_cast<int>(sLengthUnit.size())) - 1);
    return sLengthUnit[row];
}

// The 2 is the row of "ft" in sLengthUnit, so this test and that list have to change together.
double metres_per_length_unit(int unit_length) { return unit_length == 2 ? FeetToMetres : 1.0; }

const std::vector<std::string> sTimeUnit = {"usec", "msec", "sec"};
// SEC is contained in both other rows and so stands last: "MSECS" finds MSEC first.
const std::vector<std::string> sTimeUnitUp = {"USEC", "MSEC", "SEC"};

// Rows 1 to 4 are per ampere and rows 5 to 8 repeat the same scales without it, so uV/A is 2 and
// uV is 6.
const std::vector<std::string> sVUnit = {"nV/A", "uV/A", "mV/A", "V/A", "nV", "uV", "mV", "V"};
const std::vector<std::string> sVUnitUp = {"NV/A", "UV/A", "MV/A", "V/A", "NV", "UV", "MV", "V"};

// There is no millivolt row here, so row numbers do not carry over from sVUnit: V/Am is 3, while
// V/A is 4 there.
const std::vector<std::string> sEUnit = {"nV/Am", "uV/Am", "V/Am", "nV/m", "uV/m", "V/m"};
const std::vector<std::string> sEUnitUp = {"NV/AM", "UV/AM", "V/AM", "NV/M", "UV/M", "V/M"};

const std::vector<std::string> sBUnit = {"pT/A", "nT/A", "T/A", "pT", "nT", "T"};
const std::vector<std::string> sBUnitUp = {"PT/A", "NT/A", "T/A", "PT", "NT", "T"};

const std::vector<std::string> sPhaseUnit = {"mrad", "deg"};
const std::vector<std::string> sPhaseUnitUp = {"MRAD", "DEG"};

const std::vector<std::string> sPhaseSign = {"EM", "IP"};

const std::vector<std::string> sDBDTUnit = {"uV/A", "nV/Am2"};
const std::vector<std::string> sDBDTUnitUp = {"UV/A", "NV/AM2"};

const std::vector<std::string> sResUnit = {"ohm-"};
const std::vector<std::string> sResUnitUp = {"OHM-"};

// Row 1 is mrad as in sPhaseUnit, but row 2 is msec here and deg there.
const std::vector<std::string> sIPUnit = {"mrad", "msec", "PFE"};
const std::vector<std::string> sIPUnitUp = {"MRAD", "MSEC", "PFE"};

const std::vector<std::string> sChNumberType = {"Stn Number", "Stn # Offset", "N-Spacing", "Antenna #"};
const std::vector<std::string> sChNumberTypeUp = {"STN NUMBER", "STN # OFFSET", "N-SPACING", "ANTENNA #"};

const std::vector<std::string> sTaper = {"Straight", "Taper", "Robust"};
const std::vector<std::string> sTaperUp = {"STRAIGHT", "TAPER", "ROBUST"};

// Robust is 2 in this list but 3 in sTaper, so a value of one must not be used as a value of the
// other.
const std::vector<std::string> sAverageKind = {"Straight", "Robust"};
const std::vector<std::string> sAverageKindUp = {"STRAIGHT", "ROBUST"};

// The value is the row, not the digit: digit 5 is row 3, and the digit is 2 * row - 1.
const std::vector<std::string> sOddDigit = {"1", "3", "5", "7", "9"};
const std::vector<std::string> sOddDigitUp = {"1", "3", "5", "7", "9"};

const std::vector<std::string> sCacFldZdb = {"cac", "fld", "zdb"};
const std::vector<std::string> sCacFldZdbUp = {"CAC", "FLD", "ZDB"};

const std::vector<std::string> sTxType = {"Natural", "Bipole", "Loop"};
const std::vector<std::string> sTxTypeUp = {"NATURAL", "BIPOLE", "LOOP"};

}  // namespace kestrel
