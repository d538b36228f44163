// The TRK group: the receiver that recorded a sounding, its cards and
// channels, its state during the recording and the recording's date and time.
// The initial values are those of a CSAMT survey.
#pragma once

#include <array>
#include <string>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"

namespace kestrel {

struct TrkMDRecord {
    static constexpr int MaxCards = 16;
    enum Slot {
        LType,
        LFile,
        LOperator,
        LProgVer,
        LSN,
        LFPSN,
        LTCardSN,
        LNumCard,
        LNumber,
        LCh,
        LADCardSN,
        LADCardVer,
        LADCardFeat,
        LCardType,
        LSigSource,
        LCalVolts,
        LSync,
        LBat,
        LAmp,
        LTemp,
        LHumid,
        LBlk,
        LSetup,
        LAcqMethod,
        LGainMode,
        LGainMethod,
        LDate,
        LTime,
        NSlots
    };
    enum Warn {
        WType,
        WNumCard,
        WNumber,
        WCh,
        WSigSource,
        WCalVolts,
        WBat,
        WAmp,
        WTemp,
        WHumid,
        WBlk,
        WSetup,
        WAcqMethod,
        WGainMode,
        NWarn
    };
    using Texts = std::array<std::string, MaxCards>;
    using Ints = std::array<int, MaxCards>;

    int Type = 3;          // row of sTrkType (TRK-C)
    std::string File;      // 64 characters
    std::string Operator;  // 32
    std::string ProgVer;   // 16
    std::string SN;        // receiver serial number, 16
    std::string FPSN;      // 16
    std::string TCardSN;   // 16
    int NumCard = 0;       // acquisition cards, 1 to 16
    Ints Number{};
    Ints Ch{};  // 0 to 16
    Texts ADCardSN;
    Ints ADCardSND{};
    Texts ADCardVer;
    Texts ADCardFeat;
    Texts CardType;
    int SigSource = 1;            // row of sSigSource (Field)
    float CalVolts = 1.0f;        // volts
    std::string Sync;             // 16
    float Bat = 0.0f;             // battery volts
    float Amp = 0.0f;             // amperes
    float Temp = 20.0f;           // degrees C
    float Humid = 0.0f;           // percent
    std::array<double, 2> Blk{};  // first and second block number
    int Setup = -2147483647;
    int AcqMethod = 4;                  // row of sAcqMethod (Transient)
    int GainMode = 1;                   // row of sGainMode (Noisy)
    std::string GainMethod;             // 16
    std::string Date;                   // 16
    std::string Time;                   // 16
    double TimeHours = MissingValueR8;  // Time in decimal hours
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NWarn> nWarn{};
};

void trk_md_initialize(TrkMDRecord& rec, int mode);
// Status of the last conversion or enumeration, or 3 for a keyword the group
// does not know.
int Trk_MD_Read(const MetadataLine& ln, int level, TrkMDRecord& rec);

}  // namespace kestrel
