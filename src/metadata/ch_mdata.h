// The Ch group: the receiver's recording channels, one value per channel
// (channel 1 first), and the parsers of channel status words and gain texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/prm_data.h"
#include "metadata/md_keys.h"
#include "metadata/unit_mdata.h"

namespace kestrel {

struct ChMDRecord {
    static constexpr int NCh = MaxChannels;
    enum Slot {
        LNumOn,
        LCmp,
        LNumberType,
        LStn,
        LNumber,
        LStnName,
        LLabName,
        LArea,
        LLabID,
        LLabLength,
        LLabArea,
        LAzimuth,
        LIncl,
        LSensor,
        LAntSN,
        LTx1,
        LTx2,
        LRx1,
        LRx2,
        LLat,
        LLon,
        LLength,
        LFactor,
        LVmin,
        LVmax,
        LAntScale,
        LUnit,
        LPreAmp,
        LGainFactor,
        LGain,
        LExtGain,
        LStatus,
        LNotch,
        LHighPass,
        LLowPass,
        LAlias,
        LSP,
        LCRES,
        LCCAP,
        LSkip,
        LFlip,
        LTrkBox,
        LTrkSlot,
        LADCardSN,
        NSlots
    };
    template <class T>
    using PerCh = std::array<T, NCh>;
    using Triple = std::array<double, 3>;

    int NumOn = 0;                           // channels in use
    PerCh<std::string> Cmp;                  // component label, 4 characters
    PerCh<int> CmpCode = filled(14);         // row of sChCmp ("Off")
    std::array<int, 2> NumberType = {1, 4};  // rows of sChNumberType, first two channels
    PerCh<double> Number{};
    PerCh<double> Stn{};
    PerCh<std::string> StnName;  // 32
    Triple Tx1 = missing3();     // x, y, z of the transmitter's electrodes
    Triple Tx2 = missing3();
    PerCh<Triple> Rx1 = filled(missing3());  // x, y, z of each channel's electrodes
    PerCh<Triple> Rx2 = filled(missing3());
    PerCh<double> Lat{};
    PerCh<double> Lon{};
    PerCh<float> Length = filled(100.0f);  // metres
    PerCh<float> Area = filled(1.0f);
    PerCh<int> LabID{};
    PerCh<std::string> LabName;  // 32
    PerCh<float> LabLength = filled(MissingValue);
    PerCh<float> LabArea = filled(MissingValue);
    PerCh<float> Azimuth{};
    PerCh<float> Incl{};
    PerCh<std::string> Sensor = filled(std::string("dBdt"));  // 8
    // 1 dipole, 2 coil (dB/dt), 3 B sensor, 4 antenna by serial number, 5 transmitter reference
    PerCh<int> SensorType = filled(2);
    PerCh<int> AntSN{};
    PerCh<float> AntScale = filled(1.0f);
    PerCh<std::string> Unit;  // 8
    PerCh<float> PreAmp = filled(1.0f);
    PerCh<std::string> Gain = filled(std::string("000o"));  // 4
    PerCh<float> GainFactor = filled(1.0f);
    PerCh<float> ExtGain = filled(1.0f);
    PerCh<std::string> Notch = filled(std::string("NONE"));  // 8 each
    PerCh<std::string> HighPass = filled(std::string("NONE"));
    PerCh<std::string> LowPass;
    PerCh<std::string> Alias = filled(std::string("24BIT"));
    PerCh<std::string> Status;    // 4
    PerCh<std::string> ADCardSN;  // 8
    PerCh<int> TrkBox{};
    PerCh<int> TrkSlot{};
    PerCh<int> StatusB0{};             // bits 0-1 of the status word
    PerCh<int> StatusB2 = filled(24);  // bits 2-4
    PerCh<std::array<int, 3>> GainStage{};
    PerCh<int> StatusB5{};                      // bit 5, also the gain text's attenuation code
    PerCh<int> StatusB6{};                      // bits 6-7
    PerCh<int> StatusB8{};                      // bits 8-10
    PerCh<int> StatusB11{};                     // bit 11
    PerCh<float> Factor = filled(2.98023E-7f);  // volts per count
    PerCh<float> Vmin{};
    PerCh<float> Vmax = filled(1.0f);
    PerCh<float> CRES = filled(1000.0f);   // contact resistance, ohm
    PerCh<float> CCAP = filled(1.0E-12f);  // capacitance, farad
    PerCh<float> SP{};                     // self-potential
    PerCh<bool> Skip{};
    PerCh<bool> Flip{};
    std::array<int, NSlots> KeyLevel{};
    std::array<int, NSlots> nWarn{};  // one counter per key

private:
    template <class T>
    static PerCh<T> filled(T v) {
        PerCh<T> a;
        a.fill(v);
        return a;
    }
    static constexpr Triple missing3() { return {MissingValueR8, MissingValueR8, MissingValueR8}; }
};

// The fields of a channel status word (four hexadecimal digits).
struct ChannelStatus {
    int b0 = 0;   // bits 0-1
    int b2 = 0;   // bits 2-4
    int b5 = 0;   // bit 5
    int b6 = 0;   // bits 6-7
    int b8 = 0;   // bits 8-10
    int b11 = 0;  // bit 11
    int b12 = 0;  // bits 12-14
};

void ch_md_initialize(ChMDRecord& rec, int mode);
// Status of the last conversion; keywords the group does not know are ignored.
// Lengths are stored in metres, converted from the Unit group's length unit.
int ch_md_read(const MetadataLine& ln, int level, ChMDRecord& rec, const UnitMDRecord& unit);
// Status 1 for a blank or unreadable text, else 0 and the fields.
int str_to_ichnstatus(std::string_view text, ChannelStatus& bits);
// Gain of a text of stage characters, "-" and an attenuation character
// ("3-2" is 8 / 4); status 1 for a blank text or one holding "*".
int str_to_fchngain(std::string_view text, float& fGain, std::array<int, 3>& iStage, int& iAtten);
// Volts per count of each channel in use, after its gains. Status 0.
int ch_set_fchnscale(ChMDRecord& rec, std::vector<float>& fChnScale);

}  // namespace kestrel
