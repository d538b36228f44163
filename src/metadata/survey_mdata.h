// The Survey group: acquisition and survey method, array, datum, projection
// and UTM zone. The defaults are those of a CSAMT survey.
#pragma once

#include <array>
#include <string>

#include "metadata/md_keys.h"

namespace kestrel {

struct SurveyMDRecord {
    enum Slot { LAcqMethod, LType, LArray, LSpread, LDatum, LProj, LUTMZone, NSlots };
    enum Warn { WAcqMethod, WType, WArray, WUTMZone, NWarn };

    int AcqMethod = 5;               // row of sAcqMethod (Frequency)
    std::string TypeText = "CSAMT";  // the Type value upper-cased, 8 characters
    int Type = 3;                    // row of sSurveyType (CSAMT)
    int TypeVersion = 0;             // the digits of the Type value
    std::string ArrayText = "Scalar";
    int LoopConfig = 3;           // row of sLoopConfig (INL), LOTEM and TEM surveys
    int Rank = 1;                 // row of sRank (Scalar), CSAMT and MT surveys
    int ElectrodeArray = 1;       // row of sElectrodeArray (D-D), other surveys
    std::string Spread = "1";     // 16 characters
    std::string Datum = "WGS84";  // 32
    std::string Proj = "UTM";     // 32
    int UTMZone = 0;              // sign kept: negative in the south
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};
};

void survey_md_initialize(SurveyMDRecord& rec, int mode);
// A keyword the group does not know is ignored with status 0.
int Survey_MD_Read(const MetadataLine& ln, int level, SurveyMDRecord& rec);

}  // namespace kestrel
