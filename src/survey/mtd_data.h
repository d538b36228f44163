// The survey held in memory while one survey line of a sounding file is open:
// the sounding curves, the receiver-station and transmitter tables, the line
// header, the list of lines in the file, the header lines kept from the file,
// the statistics, the static-correction lists, the D+ settings and the data
// window. The program owns one Survey and passes it by reference.
//
// Naming: a field "Group.Key" of the data model is Group_Key here (Tx.TrkStn
// -> Tx_TrkStn, E.%err -> E_pcterr, DP.ARes%err -> DP_ARes_pcterr).
//
// Indexes are 0-based: iCSTx, iCSRx, iMTD, iLine are positions in their
// tables, -1 meaning none. Codes keep their 1-based values: ZCmp 1..16 (rows
// of sZType), Ch_Cmp 1..14 (sChCmp), Tx_Type 1..3 (sTxType) and the other
// enumerations. KeyLevel words are indexed by the Slot enums of each record.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/prm_data.h"
#include "survey/point_column.h"

namespace kestrel {

using Triple = std::array<double, 3>;
inline constexpr Triple MissingTriple = {MissingValueR8, MissingValueR8, MissingValueR8};
inline constexpr std::array<float, 3> MissingTripleR4 = {MissingValue, MissingValue, MissingValue};

// Z types (ZCmp codes, rows of sZType).
enum ZType : int { Zxx = 1, Zxy, Zyx, Zyy, Zvec, Zdet, Tzx, Tzy, Zxxr, Zxyr, Zyxr, Zyyr, Rxxr, Rxyr, Ryxr, Ryyr };

// An impedance rather than a tipper or a rotated resistivity: Zxx to Zdet, or
// Zxxr to Zyyr.
inline bool is_impedance_type(int ZCmp) { return (ZCmp >= Zxx && ZCmp <= Zdet) || (ZCmp >= Zxxr && ZCmp <= Zyyr); }
// One of the four elements of the impedance tensor, Zxx to Zyy.
inline bool is_tensor_element(int ZCmp) { return ZCmp >= Zxx && ZCmp <= Zyy; }

// ---------------------------------------------------------------- one sounding curve

// Per-point real quantities start missing; weights start at 1.
struct MissingFill {
    static constexpr float value = MissingValue;
};
struct WeightFill {
    static constexpr float value = 1.0f;
};
using R4Column = PointColumn<float, MissingFill>;
using WeightColumn = PointColumn<float, WeightFill>;

// The electrode point sets of a curve, [set][point] -> (x, y, z), all
// missing until a point is given. Few curves have points of their own: sets
// equal to a common form (no points, or the receiver metadata's initial
// sets) share it, and the others take storage.
class ElectrodeSets {
public:
    static constexpr int NSets = 3;    // electrode point sets 0, 1, 2
    static constexpr int NPoints = 2;  // points per set
    using Points = std::array<Triple, NPoints>;
    using Sets = std::array<Points, NSets>;

    ElectrodeSets() = default;
    ElectrodeSets(const Sets& sets) { *this = sets; }
    ElectrodeSets(const ElectrodeSets& other) { *this = other; }
    ElectrodeSets(ElectrodeSets&&) noexcept = default;
    ElectrodeSets& operator=(const ElectrodeSets& other) {
        if (this == &other) return *this;
        own_ = other.own_ ? std::make_unique<Sets>(*other.own_) : nullptr;
        shared_ = other.shared_;
        return *this;
    }
    ElectrodeSets& operator=(ElectrodeSets&&) noexcept = default;
    ElectrodeSets& operator=(const Sets& sets);

    const Points& operator[](std::size_t set) const { return all()[set]; }
    // Gives the sets storage: a point may be written.
    Points& operator[](std::size_t set) {
        if (!own_) own_ = std::make_unique<Sets>(*shared_);
        return (*own_)[set];
    }
    const Sets& all() const { return own_ ? *own_ : *shared_; }
    Sets::const_iterator begin() const { return all().begin(); }
    Sets::const_iterator end() const { return all().end(); }

private:
    static const Sets& missing();
    std::unique_ptr<Sets> own_;
    const Sets* shared_ = &missing();  // the common form, while there is no storage
};

// One impedance type ZCmp measured for one transmitter at one receiver station.
//
// The per-frequency arrays (Freq ... Trk_Time, and the PS_ and CS_ arrays,
// whose point k is the curve's point k) hold at least nFreq entries; grow
// them only through set_nfreq. Lowering nFreq directly is allowed: entries
// beyond it are stale and never read. The DP_ arrays have their own count,
// grown through set_dp_nfreq.
struct MTDRecord {
    static constexpr int NRxSets = ElectrodeSets::NSets;
    static constexpr int NRxPoints = ElectrodeSets::NPoints;
    static constexpr int NCurveStats = 11;
    // Source levels of the header fields (0 never set, 1 ".mde", 2 ".avg" or
    // program, 3 user), one word per key.
    enum Slot {
        LTxTrkStn,
        LRxTrkStn,
        LRxStn,
        LStnName,
        LGpsLatLon,
        LRxCenter,
        LRxHPR,
        LRxLength,
        LRxCntRes,
        LRxSetupStn,
        LRxSetupLength,
        LRxWireCap,
        LUnused13,
        LRxCmp,
        LZCmp,
        LChCmp,
        LChStn,
        LChNumber,
        LChBox,
        LChADCardSN,
        LChAzimuth,
        LChIncl,
        LRxXYZ0,
        LRxXYZ1,
        LRxXYZ2,
        LRxUTM0,
        LRxUTM1,
        LRxUTM2,
        NSlots
    };
    // CurveStats entries.
    enum Stat {
        SBMagMin,
        SBMagMax,
        SAResMin,
        SAResMedian,
        SAResMax,
        SZPhzMin,
        SZPhzMedian,
        SZPhzMax,
        SARrghMin,
        SARrghMedian,
        SARrghMax
    };
    // [set][point] -> (x, y, z)
    using PointSets = ElectrodeSets::Sets;

    double Tx_TrkStn = 0.0;  // transmitter station in receiver numbering; 0 natural source
    double Rx_TrkStn = MissingValueR8;
    double Rx_Stn = MissingValueR8;  // client numbering (sort key)
    std::string Stn_Name;            // 16 characters
    double Gps_Lat = MissingValueR8;
    double Gps_Lon = MissingValueR8;
    Triple Rx_Center = MissingTriple;  // east, north, elevation
    std::array<float, 3> Rx_HPR = MissingTripleR4;
    float Rx_Length = 1.0f;  // metres
    float Rx_CntRes = MissingValue;
    double Rx_SetupStn = MissingValueR8;
    float Rx_SetupLength = 0.0f;
    float Rx_WireCap = 0.0f;      // pF/m
    float WireCapApplied = 0.0f;  // s: the coupling time constant the data are corrected for
    int iView = 0;                // pseudosection view showing the curve
    int iCSTx = -1;               // position in hCSTx
    int iCSRx = -1;               // position in hCSRx
    std::string Rx_Cmp;           // 8 characters, as read
    int ZCmp = 0;                 // 1..16
    std::array<int, 2> Ch_Cmp{};  // E (numerator) channel, then H channel
    std::array<double, 2> Ch_Number = {MissingValueR8, MissingValueR8};
    std::array<double, 2> Ch_Stn = {MissingValueR8, MissingValueR8};
    std::array<int, 2> Ch_Box{};
    std::array<std::string, 2> Ch_ADCardSN;  // 8 characters each
    std::array<float, 2> Ch_Azimuth = {MissingValue, MissingValue};
    std::array<float, 2> Ch_Incl = {MissingValue, MissingValue};
    std::array<int, NRxSets> nRxPoint{};
    ElectrodeSets Rx_XYZ;
    ElectrodeSets Rx_UTM;
    float AResN = 0.0f;
    int nFreq = 0;  // at most MaxFreq

    R4Column Freq;
    R4Column Tx_Amp;
    R4Column E_mag;
    R4Column E_phz;
    WeightColumn E_wgt;
    R4Column B_mag;
    R4Column B_phz;
    WeightColumn B_wgt;
    R4Column Z_mag;
    R4Column Z_phz;
    R4Column ZPfld;
    WeightColumn Z_mwgt;
    WeightColumn Z_pwgt;
    R4Column ARes_mag;
    R4Column SRes;
    R4Column E_SP;
    R4Column E_pcterr;
    R4Column E_perr;
    R4Column B_pcterr;
    R4Column B_perr;
    R4Column Z_pcterr;
    R4Column Z_perr;
    R4Column ARes_pcterr;
    R4Column ARrgh;
    R4Column Coher;
    PointColumn<int> Trk_Blk;
    PointColumn<int> Trk_Blk2;
    R4Column Trk_Chn;
    PointColumn<std::string> Trk_Time;  // 12 characters each

    // |Z| from the phase slope; 0 = absent.
    int PS_nFreq = 0;
    R4Column PS_ARes;
    R4Column PS_ZPhz;
    // Smoothing spline; 0 = absent.
    int CS_nFreq = 0;
    R4Column CS_ARes;
    R4Column CS_ZPhz;
    // D+ interpolation, on its own frequencies; 0 = absent.
    int DP_nFreq = 0;
    R4Column DP_Freq;
    R4Column DP_ARes;
    R4Column DP_ZPhz;
    R4Column DP_ARes_pcterr;
    R4Column DP_Zperr;
    R4Column DP_Coher;

    std::array<float, NCurveStats> CurveStats = filled_stats();
    std::array<int, NSlots> KeyLevel{};

    // Sets nFreq = n (0..MaxFreq) and sizes every per-frequency array and the
    // PS_ and CS_ arrays to n; new entries take their initial values.
    void set_nfreq(int n);
    // Sets DP_nFreq = n (0..MaxFreq) and sizes the DP_ arrays to n.
    void set_dp_nfreq(int n);
    // Drops the entries beyond nFreq (and DP_nFreq), and the storage of the
    // arrays that hold one value at every point: a curve read in full keeps
    // no more than it needs.
    void compact_points();
    // Point i of the per-frequency arrays (not PS_, CS_, DP_) becomes the old
    // point idx[i], for i < n.
    void reorder_points(int n, const std::vector<int>& idx);
    // Keeps the points `kept` (old positions, in the order given) as points
    // 0, 1, ..., with their PS_ and CS_ entries; the DP_ block is left as it is.
    void keep_points(const std::vector<int>& kept);
    // Appends the points of `other` with their PS_ entries, and its D+ block
    // to this one's, then orders both by frequency (points of one frequency
    // keep their order). The CS_ block is left absent: its spline is
    // fitted again. False, and nothing changed, when the points or the D+
    // points would pass MaxFreq.
    bool append_points(const MTDRecord& other);

    // Calls f with a pointer to each per-frequency array, Freq to Trk_Time
    // (not the PS_, CS_ and DP_ blocks).
    template <class F>
    static void for_each_point_array(F&& f) {
        f(&MTDRecord::Freq);
        f(&MTDRecord::Tx_Amp);
        f(&MTDRecord::E_mag);
        f(&MTDRecord::E_phz);
        f(&MTDRecord::E_wgt);
        f(&MTDRecord::B_mag);
        f(&MTDRecord::B_phz);
        f(&MTDRecord::B_wgt);
        f(&MTDRecord::Z_mag);
        f(&MTDRecord::Z_phz);
        f(&MTDRecord::ZPfld);
        f(&MTDRecord::Z_mwgt);
        f(&MTDRecord::Z_pwgt);
        f(&MTDRecord::ARes_mag);
        f(&MTDRecord::SRes);
        f(&MTDRecord::E_SP);
        f(&MTDRecord::E_pcterr);
        f(&MTDRecord::E_perr);
        f(&MTDRecord::B_pcterr);
        f(&MTDRecord::B_perr);
        f(&MTDRecord::Z_pcterr);
        f(&MTDRecord::Z_perr);
        f(&MTDRecord::ARes_pcterr);
        f(&MTDRecord::ARrgh);
        f(&MTDRecord::Coher);
        f(&MTDRecord::Trk_Blk);
        f(&MTDRecord::Trk_Blk2);
        f(&MTDRecord::Trk_Chn);
        f(&MTDRecord::Trk_Time);
    }

private:
    static constexpr std::array<float, NCurveStats> filled_stats() {
        std::array<float, NCurveStats> s{};
        s.fill(MissingValue);
        return s;
    }
};

// ---------------------------------------------------------------- station and transmitter tables

// One receiver station of one transmitter.
struct CSRxRecord {
    enum Slot { LRxTrkStn, LRxStn, LStnName, LGpsLatLon, LRxCenter, LDipoleLength1, LDipoleLength2, LRxHPR, NSlots };

    int iCSTx = -1;
    double Rx_TrkStn = MissingValueR8;  // search key, with iCSTx
    double Rx_Stn = MissingValueR8;
    std::string Stn_Name;  // 16 characters
    double Gps_Lat = MissingValueR8;
    double Gps_Lon = MissingValueR8;
    Triple Rx_Center = MissingTriple;
    std::array<float, 2> DipoleLength = {1.0f, 1.0f};  // Ex and Ey dipoles, metres
    std::array<float, 3> Rx_HPR = MissingTripleR4;
    // Per Z type (index ZCmp - 1) the position of the station's curve of that
    // type in hMTD; -1 none.
    std::array<int, MaxZType> iMTD = no_curves();
    std::array<int, NSlots> KeyLevel{};

private:
    static constexpr std::array<int, MaxZType> no_curves() {
        std::array<int, MaxZType> a{};
        a.fill(-1);
        return a;
    }
};

// One transmitter.
struct CSTxRecord {
    static constexpr int MaxTxPoint = 4;
    enum Slot { LTxTrkStn, LTxType, LTxCenter, LTxLength, LTxAzimuth, LTxUTM1, LTxUTM2, LTxUTM3, LTxUTM4, NSlots };

    double Tx_TrkStn = 1.0;  // receiver numbering
    int Tx_Type = 1;         // 1 Natural, 2 Bipole, 3 Loop
    Triple Tx_Center{};
    float Tx_Length = 1000.0f;                // metres
    float Tx_Azimuth = 90.0f;                 // degrees
    int nTxPoint = 0;                         // last corner point taken from the metadata, 0..4
    std::array<Triple, MaxTxPoint> Tx_UTM{};  // corner points 1..4 at 0..3
    std::array<int, NSlots> KeyLevel{};

    // The initial entry at position n (0-based) of hCSTx: station n + 1,
    // azimuth 90, 0, -90, -180 degrees for positions 0 to 3.
    static CSTxRecord initial(int n);
};

// ---------------------------------------------------------------- line header

struct CSLineRecord {
    enum Slot {
        LJobName,
        LJobArea,
        LJobFor,
        LJobBy,
        LJobNumber,
        LJobDate,
        LSurveyArray,
        LLineName,
        LLineNumber,
        LLineAzimuth,
        LStnTrkBeg,
        LStnTrkInc,
        LStnTrkUnitScale,
        LStnBeg,
        LStnInc,
        LStnUnitScale,
        LStnLeft,
        LStnRight,
        LSurveyDatum,
        LSurveyProj,
        LSurveyUTMZone,
        LXAzimuth,
        LZPositive,
        LUnitLength,
        LUnitE,
        LUnitB,
        LUnitPhase,
        NSlots
    };

    std::string Job_Name;         // 128 characters
    std::string Job_Area;         // 128
    std::string Job_For;          // 128
    std::string Job_By;           // 128
    std::string Job_Number;       // 16
    std::string Job_Date;         // 16
    int Survey_Array = 1;         // sRank: 1 Scalar, 2 Vector, 3 Tensor
    std::string Line_Name = "0";  // 16
    double Line_Number = 0.0;
    float Line_Azimuth = MissingValue;
    double Stn_TrkBeg = 0.0;
    double Stn_TrkInc = 1.0;
    double Stn_TrkUnitScale = 1.0;  // metres per receiver station number
    double Stn_Beg = 0.0;
    double Stn_Inc = 1.0;
    double Stn_UnitScale = 1.0;  // metres per client station number
    double Stn_Left = MissingValueR8;
    double Stn_Right = MissingValueR8;
    int UTMStn = 1;                      // station coordinates are UTM metres
    std::string Survey_Datum = "WGS84";  // 32
    std::string Survey_Proj = "UTM";     // 32
    int Survey_UTMZone = 0;              // 0 unknown, negative south, |zone| <= 60
    float XAzimuth = MissingValue;
    int ZPositive = 1;    // sUpDown: 1 up, 2 down
    int Unit_Length = 1;  // sLengthUnit
    int Unit_E = 1;       // sEUnit
    int Unit_B = 1;       // sBUnit
    int Unit_Phase = 1;   // sPhaseUnit
    std::array<int, NSlots> KeyLevel{};
};

// ---------------------------------------------------------------- file-level lists

// The survey lines found in a sounding file.
struct LineListRecord {
    static constexpr int NCounts = 1 + MaxZType;
    int nLines = 0;
    std::array<std::string, MaxLines> sLineName;  // 16 characters
    // Per line: [0] its number of curves, [z] its number of curves of ZCmp z.
    std::array<std::array<int, NCounts>, MaxLines> LineCount{};
};

// The lines of the input file before its first column-label line.
struct AvgHeaderRecord {
    int nAvgComment = 0;
    std::array<std::string, MaxHeaderLines> sAvgComment;  // 128 characters
    int nAvgNote = 0;
    std::array<std::string, MaxHeaderLines> sAvgNote;  // 128
};

// Ranges over all curves (values after mtd_initialize_hmtd).
struct DataStatsRecord {
    double StnMin = HugeValueR8;
    double StnMax = MissingTestR8;
    float FreqMin = 0.0f;
    float FreqMax = 0.0f;
    float AResMin = 0.0f;  // over ARes.mag and SRes
    float AResMax = 0.0f;
    float ZPhzMin = HugeValue;  // over ZPfld
    float ZPhzMax = MissingTestR4;
    float EMagMin = HugeValue;
    float EMagMax = MissingTestR4;
    float BMagMin = HugeValue;
    float BMagMax = MissingTestR4;
    // Median phase, mrad, of the Zxy, Zyx, Zxx and Zyy curves, in this order.
    std::array<float, 4> MedianZPhz = {MissingValue, MissingValue, MissingValue, MissingValue};
};

// Per receiver station (entry j belongs to hCSRx[j] / dRxStn[j]); the lists
// are sized with the station table.
struct StaticCorrectionRecord {
    std::vector<float> StnFreqN;      // static-correction frequency, Hz
    std::vector<float> StnAResN;      // apparent resistivity there
    std::vector<float> StnZPhzN;      // phase there, mrad
    std::vector<float> StnSResN;      // corrected apparent resistivity there
    float MedianDipoleLength = 0.0f;  // survey length unit
    float MedianStnSpacing = 0.0f;    // client station numbers
    // Set when a rebuild of the station table left some entry without a
    // single value of its own station; cleared when a filter fills the lists.
    bool Stale = false;

    // Grows the four lists to at least n entries (new entries 0); never shrinks.
    void reserve_stations(int n);
};

struct DPlusSettingsRecord {
    static constexpr std::array<const char*, 2> SpacingLabel = {"Equal Interval log(Frequency)",
                                                                "Measurement Frequencies"};
    static constexpr std::array<const char*, 4> MethodLabel = {"Least Squares D+", "Robust D+", "Smoothing Spline",
                                                               "Robust Spline"};
    static constexpr std::array<const char*, 3> DiagMethodLabel = {"Linear", "Smoothing Spline", "Robust Spline"};
    static constexpr std::array<const char*, 3> PhaseSmoothingLabel = {"Minimal", "Moderate", "Robust"};
    static constexpr std::array<const char*, 3> PhaseSmoothingLabelUp = {"MINIMAL", "MODERATE", "ROBUST"};

    int DPlusDone = 0;
    int nDPlusFreq = 0;
    std::array<float, MaxFreq> DPlusFreq{};
    float DPlusFreqMin = 1.0f;
    float DPlusFreqMax = 8192.0f;
    float DPlusIncrement = 1.0f;   // log2(Hz)
    float DPlusAResFloor = 0.1f;   // percent
    float DPlusPhaseFloor = 1.0f;  // mrad
    int DPlusSpacing = 1;
    int DPlusMethod = 2;
    int DPlusDiagMethod = 1;
    int PSDone = 0;
    int FitZFromPhase = 1;
    int PhaseSmoothing = 2;
};

// Settings of Window Data and Drop (values after mtd_initialize_hmtd).
struct DataWindowRecord {
    double WindowStnLow = -1.0E9;
    double WindowStnHigh = 1.0E9;
    bool FreqWindowOn = false;
    float FreqLow = 1.0E-6f;
    float FreqHigh = 1.0E5f;
    bool AResWindowOn = false;
    float AResLow = 1.0E-6f;
    float AResHigh = 1.0E6f;
    bool PhaseWindowOn = false;
    float PhaseLow = -3141.6f;
    float PhaseHigh = 3141.6f;
    std::array<bool, MaxCSTx> TxDrop{};
    std::array<std::string, MaxZType> ZTypeLabel = ztype_labels();  // the sZType labels
    std::array<bool, MaxZType> ZTypeDrop{};

    static std::array<std::string, MaxZType> ztype_labels();
};

// Work storage of duplicate averaging, grown only.
struct AverageWork {
    // The averaged values of a point (resistivities by their square roots) and its errors.
    enum Dobs { EMag, EPhz, EWgt, BMag, BPhz, BWgt, ZMag, ZPhz, AResRoot, SResRoot, ESP, ARrgh, Coher, NDobs };
    enum Derr { EPctErr, EPErr, BPctErr, BPErr, ZPctErr, ZPErr, AResPctErr, NDerr };
    std::vector<float> fFreq;
    std::vector<float> fTxAmp;
    std::vector<float> fZMwgt;
    std::vector<float> fZPwgt;
    std::vector<std::string> sTrkTime;
    // A merged point takes the receiver block and channel of its group's first point.
    std::vector<int> iTrkBlk;
    std::vector<int> iTrkBlk2;
    std::vector<float> fTrkChn;
    std::vector<std::array<float, NDobs>> fDobs;
    std::vector<std::array<float, NDerr>> fDerr;  // 999 where absent
    std::vector<unsigned> DerrPresent;            // bit e set: error column e was present
    std::vector<int> JSort;
    std::vector<int> GroupStart;  // first sorted point of each merged frequency
};

// ---------------------------------------------------------------- the survey

struct Survey {
    // Curves: hMTD.size() is the allocated size (grown, never shrunk), NMTD
    // the curves in use.
    std::vector<MTDRecord> hMTD;
    int NMTD = 0;
    // Stations: hCSRx and dRxStn have the same size as hMTD; NCSRx in use.
    std::vector<CSRxRecord> hCSRx;
    std::vector<double> dRxStn;
    int NCSRx = 0;
    // Transmitters: MaxCSTx entries, NCSTx in use.
    std::array<CSTxRecord, MaxCSTx> hCSTx = initial_cstx();
    int NCSTx = 0;

    int iLine = 0;  // chosen line of LineList
    CSLineRecord CSLine;
    LineListRecord LineList;
    AvgHeaderRecord AvgHeaderLines;
    DataStatsRecord DataStats;
    // Sorted distinct frequencies of all curves.
    int nDataFreq = 0;
    std::array<float, MaxFreq> DataFreq{};
    StaticCorrectionRecord StaticCorrection;
    DPlusSettingsRecord DPlusSettings;
    DataWindowRecord DataWindow;

    static std::array<CSTxRecord, MaxCSTx> initial_cstx();
};

}  // namespace kestrel
