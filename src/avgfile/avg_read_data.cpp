#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "avgfile/avg_read.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_write.h"
#include "numerics/utm_math.h"
#include "survey/mtd_txrx.h"

namespace kestrel {
namespace {

using MR = MTDRecord;

// The header values of a curve as one row gives them, with their levels.
struct RowHeader {
    double tx_stn = 0.0;
    double rx_trkstn = MissingValueR8;
    double rx_stn = MissingValueR8;
    std::string stn_name;
    double lat = MissingValueR8;
    double lon = MissingValueR8;
    Triple center = MissingTriple;
    std::array<float, 3> hpr = MissingTripleR4;
    float cnt_res = MissingValue;
    double setup_stn = MissingValueR8;
    float setup_length = 0.0f;
    float wire_cap = 0.0f;
    std::string cmp;
    std::array<int, 2> ch_cmp{};
    std::array<double, 2> ch_number{};
    std::array<double, 2> ch_stn{};
    std::array<int, 2> ch_box{};
    std::array<std::string, 2> ch_adcardsn;
    std::array<float, 2> ch_azimuth{};
    std::array<float, 2> ch_incl{};
    std::array<int, MR::NRxSets> n_point{};
    MR::PointSets xyz{};
    MR::PointSets utm{};
    std::array<int, MR::NSlots> level{};
};

// What a row itself says of its curve: the receiver station in both
// numberings (from the metadata unless the row has a station column) and
// the component text. The rest of the curve's header comes from the
// metadata and is only built for a row that starts a curve or a station.
struct RowKeys {
    double rx_trkstn = MissingValueR8;
    double rx_stn = MissingValueR8;
    bool stn_in_row = false;
    std::string_view cmp;
    bool cmp_in_row = false;
};

// The values of one frequency.
// The errors a blank or "*" field gives (percent, mrad). A section without
// the error's column gets them too, so that a survey written with "*" for an
// error it never had reads back with the same values.
constexpr float DefaultPctErr = 5.0f;
constexpr float DefaultPhaseErr = 50.0f;

struct RowPoint {
    int skip = 2;
    float freq = MissingValue;
    float tx_amp = MissingValue;
    float e_mag = MissingValue;
    float e_phz = MissingValue;
    float e_pcterr = DefaultPctErr;
    float e_perr = DefaultPhaseErr;
    float b_mag = MissingValue;
    float b_phz = MissingValue;
    float b_pcterr = DefaultPctErr;
    float b_perr = DefaultPhaseErr;
    float ares = MissingValue;
    float ares_pcterr = DefaultPctErr;
    float z_mag = MissingValue;
    float z_phz = MissingValue;
    float z_mwgt = 1.0f;
    float z_pwgt = 1.0f;
    float z_pcterr = DefaultPctErr;
    float z_perr = DefaultPhaseErr;
    int blk = 0;
    int blk2 = 0;
    float chn = MissingValue;
    std::string_view time;
    bool has_time = false;  // the section has a TRK.TIME column
    float sp = MissingValue;
    float sres = MissingValue;
    bool sres_negative = false;  // the SRES column held a negative number
    float coher = MissingValue;
    const char* not_a_number = nullptr;  // label of the first of Freq, ARes.mag and Z.phz that is "NaN"
};

float error_limits(float v) { return std::clamp(std::fabs(v), 0.1f, 9999.0f); }

void header_from_metadata(const MetadataRecords& md, RowHeader& h) {
    using RX = RxMDRecord;
    using CH = ChMDRecord;
    const auto& rx = md.Rx_MD;
    const auto& ch = md.Ch_MD;
    auto& lv = h.level;

    h.tx_stn = md.Tx_MD.TrkStn;
    lv[MR::LTxTrkStn] = md.Tx_MD.KeyLevel[TxMDRecord::LTrkStn];
    h.rx_trkstn = rx.TrkStn;
    lv[MR::LRxTrkStn] = rx.KeyLevel[RX::LTrkStn];
    h.rx_stn = rx.Stn;
    lv[MR::LRxStn] = rx.KeyLevel[RX::LStn];
    if (md.Stn_MD.KeyLevel[StnMDRecord::LName] >= 1) {
        h.stn_name = md.Stn_MD.Name;
        lv[MR::LStnName] = md.Stn_MD.KeyLevel[StnMDRecord::LName];
    }
    h.lat = md.Gps_MD.Lat;
    h.lon = md.Gps_MD.Lon;
    lv[MR::LGpsLatLon] = std::min(md.Gps_MD.KeyLevel[GpsMDRecord::LLat], md.Gps_MD.KeyLevel[GpsMDRecord::LLon]);

    h.center = rx.Center;
    lv[MR::LRxCenter] = rx.KeyLevel[RX::LCenter];
    if (rx.KeyLevel[RX::LUTM0 + 1] > 0 && rx.KeyLevel[RX::LUTM0 + 2] > 0) {
        for (int c = 0; c < 3; ++c) h.center[c] = 0.5 * (rx.UTM[1][0][c] + rx.UTM[2][0][c]);
        lv[MR::LRxCenter] = rx.KeyLevel[RX::LUTM0 + 1];
    }
    h.hpr = rx.HPR;
    lv[MR::LRxHPR] = rx.KeyLevel[RX::LHPR];
    // The heading falls back on the line azimuth. An orientation that no Rx
    // line gave keeps level 0: no save writes it, and the load turns it to
    // the line's default once the data have decided the sense of z.
    if (lv[MR::LRxHPR] < 1) {
        h.hpr = {md.Line_MD.Azimuth, 0.0f, 0.0f};
        lv[MR::LRxHPR] = 0;
    }
    h.cnt_res = rx.CntRes;
    lv[MR::LRxCntRes] = rx.KeyLevel[RX::LCntRes];
    h.setup_stn = rx.SetupStn;
    lv[MR::LRxSetupStn] = rx.KeyLevel[RX::LSetupStn];
    h.setup_length = rx.SetupLength;
    lv[MR::LRxSetupLength] = rx.KeyLevel[RX::LSetupLength];
    h.wire_cap = rx.WireCap;
    lv[MR::LRxWireCap] = rx.KeyLevel[RX::LWireCap];
    h.cmp = rx.Cmp.substr(0, std::min(rx.Cmp.size(), AvgCmpLength));
    lv[MR::LRxCmp] = rx.KeyLevel[RX::LCmp];

    for (int i = 0; i < 2; ++i) {
        h.ch_cmp[i] = ch.CmpCode[i];
        h.ch_number[i] = ch.Number[i];
        h.ch_stn[i] = ch.Stn[i];
        h.ch_box[i] = ch.TrkBox[i];
        h.ch_adcardsn[i] = ch.ADCardSN[i];
        h.ch_azimuth[i] = ch.Azimuth[i];
        h.ch_incl[i] = ch.Incl[i];
    }
    lv[MR::LChCmp] = ch.KeyLevel[CH::LCmp];
    lv[MR::LChNumber] = ch.KeyLevel[CH::LNumber];
    lv[MR::LChStn] = ch.KeyLevel[CH::LStn];
    lv[MR::LChBox] = ch.KeyLevel[CH::LTrkBox];
    lv[MR::LChADCardSN] = ch.KeyLevel[CH::LADCardSN];
    lv[MR::LChAzimuth] = ch.KeyLevel[CH::LAzimuth];
    lv[MR::LChIncl] = ch.KeyLevel[CH::LIncl];

    for (int n = 0; n < MR::NRxSets; ++n) {
        h.n_point[n] = std::min(std::max(rx.nXYZPoint[n], rx.nUTMPoint[n]), MR::NRxPoints);
        for (int p = 0; p < MR::NRxPoints; ++p) {
            h.xyz[n][p] = rx.XYZ[n][p];
            h.utm[n][p] = rx.UTM[n][p];
        }
        lv[MR::LRxXYZ0 + n] = rx.KeyLevel[RX::LXYZ0 + n];
        lv[MR::LRxUTM0 + n] = rx.KeyLevel[RX::LUTM0 + n];
    }
    lv[MR::LUnused13] = 0;
    lv[MR::LZCmp] = 0;
}

// The line header's UTM zone from the GPS metadata of a curve: the zone the
// GPS group names, or else that of its position, each under the level rule.
// A zone from a position is the program's (level 1) and never replaces one
// a file gave, which is what the writer saves and the next load must keep;
// a zone of 0 is none (a key refused as out of range), which it fills.
void update_utm_zone(Survey& sv, const GpsMDRecord& gps) {
    auto& line = sv.CSLine;
    const auto& lv = gps.KeyLevel;
    int& level = line.KeyLevel[CSLineRecord::LSurveyUTMZone];
    if (lv[GpsMDRecord::LUTMZone] >= 1 && lv[GpsMDRecord::LUTMZone] >= level) {
        line.Survey_UTMZone = gps.UTMZone;
        level = lv[GpsMDRecord::LUTMZone];
    } else if ((level <= LevelMde || line.Survey_UTMZone == 0) && lv[GpsMDRecord::LLat] > 0 &&
               lv[GpsMDRecord::LLon] > 0 && std::fabs(gps.Lat) <= 90.0 && std::fabs(gps.Lon) <= 180.0) {
        int zone = 0;
        int status = 0;
        UTM_Zone_from_LL(gps.Lon, gps.Lat, zone, status);
        line.Survey_UTMZone = zone;
        level = LevelMde;
    }
}

// The number of a column's field that its memo did not hold; `alike` names
// another column whose memo may hold it.
// The columns whose fields the line survey converts too.
bool counted_column(int col) {
    switch (col) {
        case ColRxFreq:
        case ColTxAmp:
        case ColEMag:
        case ColEPhz:
        case ColBMag:
        case ColBPhz:
        case ColAResMag:
        case ColZMag:
        case ColZPhz: return true;
        default: return false;
    }
}

// A field that is not a number has been reported by the line survey, in
// those words; the reader converts it without a second report.
void field_to_r4(int nline, std::string_view row, std::string_view text, int col, std::string_view label, float def,
                 float& v, int& st) {
    if (counted_column(col) && avg_nan_text(text))
        str_to_r4(text, def, v, st);
    else
        fld_to_r4(nline, row, text, label, def, v, st);
}

int convert_r4(AvgReadState& rd, int nline, std::string_view row, std::string_view text, int col, int alike, float def,
               float& v, int& st) {
    if (alike != ColNone && rd.r4_memo[static_cast<std::size_t>(alike)].recall(text, def, v, st)) return st;
    field_to_r4(nline, row, text, col, rd.labels.label_text(col), def, v, st);
    rd.r4_memo[static_cast<std::size_t>(col)].keep(text, v, st);
    return st;
}

// Reads the columns of the section from the row; false when a station column
// is missing or unreadable (the row is dropped).
bool read_columns(AvgReadState& rd, int nline, std::string_view row, RowKeys& k, RowPoint& pt) {
    const AvgLabelMap& map = rd.labels;
    const AvgFields& f = rd.fields;
    auto field = [&](int col) { return f[map.field_of[static_cast<std::size_t>(col)]]; };
    auto has = [&](int col) { return map.field_of[static_cast<std::size_t>(col)] >= 0; };
    int st = 0;
    // `alike` names a column that often holds the same text (SRes is ARes
    // until a static correction is applied): its memo is asked too.
    auto r4 = [&](int col, float def, float& v, int alike = ColNone) {
        const std::string_view text = field(col);
        if (rd.r4_memo[static_cast<std::size_t>(col)].recall(text, def, v, st)) return st;
        return convert_r4(rd, nline, row, text, col, alike, def, v, st);
    };
    auto r8 = [&](int col, double& v) {
        const std::string_view text = field(col);
        auto& memo = rd.r8_memo[static_cast<std::size_t>(col)];
        if (!memo.recall(text, MissingValueR8, v, st)) {
            fld_to_r8(nline, row, text, map.label_text(col), MissingValueR8, v, st);
            memo.keep(text, v, st);
        }
        return st;
    };

    if (has(ColSkip)) {
        const std::string_view text = field(ColSkip);
        auto& memo = rd.i4_memo[ColSkip];
        if (!memo.recall(text, 2, pt.skip, st)) {
            fld_to_i4(nline, row, text, map.label_text(ColSkip), 2, pt.skip, st);
            memo.keep(text, pt.skip, st);
        }
    }
    if (has(ColRxTrkStn)) {
        if (r8(ColRxTrkStn, k.rx_trkstn) != 0) return false;
        k.rx_stn = avg_trk_to_stn(k.rx_trkstn, rd.trk_beg, rd.trk_inc, rd.beg, rd.inc);
        k.stn_in_row = true;
    }
    if (has(ColRxStn)) {
        if (r8(ColRxStn, k.rx_stn) != 0) return false;
        k.rx_trkstn = avg_stn_to_trk(k.rx_stn, rd.trk_beg, rd.trk_inc, rd.beg, rd.inc);
        k.stn_in_row = true;
    }
    if (has(ColRxFreq)) {
        const std::string_view text = field(ColRxFreq);
        if (!rd.freq_table.recall(text, MissingValue, pt.freq, st)) {
            field_to_r4(nline, row, text, ColRxFreq, map.label_text(ColRxFreq), MissingValue, pt.freq, st);
            rd.freq_table.keep(text, pt.freq, st);
        }
        if (avg_nan_text(text)) pt.not_a_number = "Freq";
        if (st == 0 && pt.freq < 0.0f) pt.freq = MissingValue;
    }
    if (has(ColRxCmp)) {
        k.cmp = field(ColRxCmp).substr(0, AvgCmpLength);
        k.cmp_in_row = true;
    }
    if (has(ColTxAmp)) {
        r4(ColTxAmp, -1.0f, pt.tx_amp);
        if (pt.tx_amp < -10000.0f || pt.tx_amp > 10000.0f) pt.tx_amp = MissingValue;
    }
    auto magnitude = [&](int col, float& v) {
        if (!has(col)) return;
        r4(col, MissingValue, v);
        if (v < 0.0f) v = MissingValue;
    };
    auto phase = [&](int col, float& v) {
        if (!has(col)) return;
        r4(col, MissingValue, v);
        if (v < -PhaseLimit || v > PhaseLimit) v = MissingValue;
    };
    auto error = [&](int col, float def, float& v) {
        if (!has(col)) return;
        r4(col, def, v);
        v = error_limits(v);
    };
    magnitude(ColEMag, pt.e_mag);
    phase(ColEPhz, pt.e_phz);
    error(ColEPctErr, DefaultPctErr, pt.e_pcterr);
    error(ColEPErr, DefaultPhaseErr, pt.e_perr);
    magnitude(ColBMag, pt.b_mag);
    phase(ColBPhz, pt.b_phz);
    error(ColBPctErr, DefaultPctErr, pt.b_pcterr);
    error(ColBPErr, DefaultPhaseErr, pt.b_perr);
    if (has(ColAResMag) && avg_nan_text(field(ColAResMag)) && !pt.not_a_number) pt.not_a_number = "ARes.mag";
    if (has(ColAResMag) && r4(ColAResMag, MissingValue, pt.ares) == 0) {
        pt.sres = pt.ares;
        if (pt.freq > 1.0E-6f && pt.ares >= 0.0f) pt.z_mag = std::sqrt(CagniardFactor * pt.freq * pt.ares);
    }
    if (has(ColAResPctErr)) {
        r4(ColAResPctErr, DefaultPctErr, pt.ares_pcterr);
        if (pt.ares_pcterr >= 0.0f) pt.z_pcterr = 0.5f * pt.ares_pcterr;
        pt.ares_pcterr = error_limits(pt.ares_pcterr);
    }
    magnitude(ColZMag, pt.z_mag);
    phase(ColZPhz, pt.z_phz);
    if (has(ColZPhz) && avg_nan_text(field(ColZPhz)) && !pt.not_a_number) pt.not_a_number = "Z.phz";
    auto weight = [&](int col, float& v) {
        if (!has(col)) return;
        r4(col, 1.0f, v);
        v = std::clamp(v, 0.0f, 1.0f);
    };
    weight(ColZMwgt, pt.z_mwgt);
    weight(ColZPwgt, pt.z_pwgt);
    if (has(ColZPctErr)) {
        r4(ColZPctErr, DefaultPctErr, pt.z_pcterr);
        // A negative error is none to the averaging of a load, and the
        // writers write none "*", which reads as the default.
        if (pt.z_pcterr < 0.0f) pt.z_pcterr = DefaultPctErr;
    }
    error(ColZPErr, DefaultPhaseErr, pt.z_perr);
    if (has(ColTrkBlk)) {
        const std::string_view blk = field(ColTrkBlk);
        const std::size_t sep = blk.find_first_of(".:");
        const std::string_view label = map.label_text(ColTrkBlk);
        fld_to_i4(nline, row, blk.substr(0, sep), label, 0, pt.blk, st);
        if (sep == std::string_view::npos)
            pt.blk2 = pt.blk;
        else
            fld_to_i4(nline, row, blk.substr(sep + 1), label, 0, pt.blk2, st);
    }
    if (has(ColTrkChn)) {
        r4(ColTrkChn, MissingValue, pt.chn);
        if (pt.chn < -1.0E6f || pt.chn > 1.0E6f) pt.chn = MissingValue;
    }
    if (has(ColTrkTime)) {
        pt.time = field(ColTrkTime);
        pt.has_time = true;
    }
    if (has(ColESP)) r4(ColESP, MissingValue, pt.sp);
    if (has(ColSRes)) {
        // A blank or "*" field is a missing value, as the writers print one.
        if (r4(ColSRes, MissingValue, pt.sres, ColAResMag) == 0 && pt.sres < 0.0f) {
            pt.sres = MissingValue;
            pt.sres_negative = true;
        }
    }
    if (has(ColCoher) && r4(ColCoher, MissingValue, pt.coher) == 0 && pt.coher < 0.0f) pt.coher = MissingValue;
    return true;
}

// True when the sounding-file writer can write the value with its edit
// descriptor (a missing value is written "*"). A value beyond the field
// would come out as asterisks and be lost at the next load.
bool writable(double v, double bound, const char* format) {
    if (!is_present(v) || std::fabs(v) < bound) return true;
    return std::isfinite(v) && str_write_r8(v, format).find('*') == std::string::npos;
}

// The characters of an integer written in I0.
std::size_t i4_width(std::int32_t v) {
    std::size_t n = v < 0 ? 2 : 1;
    for (std::int64_t m = std::abs(static_cast<std::int64_t>(v)); m >= 10; m /= 10) ++n;
    return n;
}

// The label of the first value of a row that the writer cannot hold, or
// nullptr.
const char* too_wide(double tx_stn, const RowKeys& k, const RowPoint& pt) {
    if (!writable(tx_stn, 1.0E7, "(F12.3)")) return "Tx.TrkStn";
    if (!writable(k.rx_trkstn, 1.0E7, "(F12.3)")) return "Rx.TrkStn";
    if (!writable(pt.freq, 1.0E9, "(1P,G12.4E1)")) return "Freq";
    if (!writable(pt.z_pcterr, 1.0E8, "(F12.1)")) return "Z.%err";
    if (!writable(pt.coher, 9.0, "(F5.2)")) return "Coher";
    if (!writable(pt.sp, 1.0E4, "(F10.3)")) return "E.SP";
    // Both block numbers go into one field as "n:m", which the reader cuts
    // at its field width.
    if (i4_width(pt.blk) + 1 + i4_width(pt.blk2) > AvgFieldWidth) return "Trk.Blk";
    return nullptr;
}

// The label of the first value of a row, read or worked out from what it
// holds (|Z| from the resistivity, or from E and B), that is not a finite
// number, or nullptr. No writer can write one that a reload gives back.
const char* not_finite(const RowPoint& pt) {
    // |Z| before the resistivity that may be worked out from it.
    const std::pair<const char*, float> values[] = {
        {"Freq", pt.freq},   {"Tx.Amp", pt.tx_amp}, {"E.mag", pt.e_mag},   {"E.phz", pt.e_phz}, {"B.mag", pt.b_mag},
        {"B.phz", pt.b_phz}, {"Z.mag", pt.z_mag},   {"ARes.mag", pt.ares}, {"Z.phz", pt.z_phz}, {"SRes", pt.sres},
        {"E.SP", pt.sp},     {"Coher", pt.coher},   {"Trk.Chn", pt.chn}};
    for (const auto& [label, v] : values)
        if (!std::isfinite(v)) return label;
    return nullptr;
}

// The first failed check of a row (its message up to the record number), or
// "" when the row passes.
std::string row_check(double tx_stn, const RowKeys& k, const RowPoint& pt, int itx) {
    if (!is_present(tx_stn) || itx < 0) return "AVG_File_Input.ERROR: Tx.TrkStn undefined for record ";
    if (!is_present(k.rx_trkstn)) return "AVG_File_Input.ERROR: Rx.TrkStn undefined for record ";
    if (const char* label = too_wide(tx_stn, k, pt))
        return "AVG_File_Input.ERROR: " + std::string(label) + " too large for its field on record ";
    // Not blamed on a value the row does not hold.
    if (pt.not_a_number) return "AVG_File_Input.ERROR: " + std::string(pt.not_a_number) + " is not a number on record ";
    if (const char* label = not_finite(pt))
        return "AVG_File_Input.ERROR: " + std::string(label) + " is not finite on record ";
    if (pt.freq < 1.0E-6f) return "AVG_File_Input.ERROR: Freq < 1.0E-6 on record ";
    if (pt.ares < 0.0f) return "AVG_File_Input.ERROR: ARes.mag < 0.0 on record ";
    // The averaging of a load takes a resistivity of 0 as none, which the
    // next read would refuse: refused here, where the message names the row.
    if (pt.ares == 0.0f) return "AVG_File_Input.ERROR: ARes.mag = 0.0 on record ";
    if (pt.sres_negative || (is_present(pt.sres) && pt.sres < 0.0f))
        return "AVG_File_Input.ERROR: SRes < 0.0 on record ";
    if (pt.z_phz < -PhaseLimit || pt.z_phz > PhaseLimit)
        return "AVG_File_Input.ERROR: Z.phz < -3141.6 or > 3141.6 on record ";
    return {};
}

void report_row(std::string line1, std::string_view row) {
    auto& msg = MessageLines();
    msg[0] = std::move(line1);
    msg[1] = std::string(row.substr(0, MessageLength));
    msg[2] = "Dropping this data record.";
    logerr_file(3, msg);
}

// `npoints` is the room to make for the points: the size of the curve before,
// which the curves of a file mostly share.
void start_curve(MTDRecord& c, const RowHeader& h, const MetadataRecords& md, int itx, int irx, int ztype,
                 int npoints) {
    c.set_nfreq(0);
    c.set_nfreq(npoints);
    c.nFreq = 0;
    c.Tx_TrkStn = h.tx_stn;
    c.Rx_TrkStn = h.rx_trkstn;
    c.Rx_Stn = h.rx_stn;
    c.Stn_Name = h.stn_name;
    c.Gps_Lat = h.lat;
    c.Gps_Lon = h.lon;
    c.Rx_Center = h.center;
    c.Rx_HPR = h.hpr;
    c.iCSTx = itx;
    c.iCSRx = irx;
    c.Rx_Cmp = h.cmp;
    c.ZCmp = ztype;
    c.AResN = 0.0f;
    const bool y_dipole = ztype == Zyx || ztype == Zyy;
    const int slot = y_dipole ? RxMDRecord::LLength2 : RxMDRecord::LLength1;
    // A length refused in the metadata is the default one "*" gives, which
    // the writers can write.
    const float length = md.Rx_MD.Length[y_dipole ? 1 : 0];
    c.Rx_Length = is_present(length) ? length : 1.0f;
    c.Rx_CntRes = h.cnt_res;
    c.Rx_SetupStn = h.setup_stn;
    c.Rx_SetupLength = h.setup_length;
    c.Rx_WireCap = h.wire_cap;
    c.WireCapApplied = md.WireCapApplied;
    c.Ch_Cmp = h.ch_cmp;
    c.Ch_Number = h.ch_number;
    c.Ch_Stn = h.ch_stn;
    c.Ch_Box = h.ch_box;
    c.Ch_ADCardSN = h.ch_adcardsn;
    c.Ch_Azimuth = h.ch_azimuth;
    c.Ch_Incl = h.ch_incl;
    c.nRxPoint = h.n_point;
    c.Rx_XYZ = h.xyz;
    c.Rx_UTM = h.utm;
    c.KeyLevel = h.level;
    c.KeyLevel[MR::LRxLength] = md.Rx_MD.KeyLevel[slot];
}

void store_point(MTDRecord& c, int k, const RowPoint& pt, const std::string& default_time) {
    // The arrays grow in steps, not by one entry a row, when the curve is
    // longer than the room made for it; the entries beyond nFreq keep their
    // initial values and are never read.
    if (static_cast<int>(c.Freq.size()) <= k) c.set_nfreq(std::min(MaxFreq, std::max(16, 2 * k)));
    c.nFreq = k + 1;
    const auto i = static_cast<std::size_t>(k);
    const bool skipped = pt.skip == 0 || pt.skip == 1;
    c.Freq.set(i, pt.freq);
    c.Tx_Amp.set(i, pt.tx_amp);
    c.E_mag.set(i, pt.e_mag);
    c.E_phz.set(i, pt.e_phz);
    c.B_mag.set(i, pt.b_mag);
    c.B_phz.set(i, pt.b_phz);
    c.Z_mag.set(i, pt.z_mag);
    c.Z_phz.set(i, pt.z_phz);
    c.Z_mwgt.set(i, skipped ? 0.0f : pt.z_mwgt);
    c.Z_pwgt.set(i, skipped ? 0.0f : pt.z_pwgt);
    c.ARes_mag.set(i, pt.ares);
    c.SRes.set(i, pt.sres);
    c.E_SP.set(i, pt.sp);
    c.E_pcterr.set(i, pt.e_pcterr);
    c.E_perr.set(i, pt.e_perr);
    c.B_pcterr.set(i, pt.b_pcterr);
    c.B_perr.set(i, pt.b_perr);
    c.Z_pcterr.set(i, pt.z_pcterr);
    c.Z_perr.set(i, pt.z_perr);
    c.ARes_pcterr.set(i, pt.ares_pcterr);
    c.Coher.set(i, pt.coher);
    c.Trk_Blk.set(i, pt.blk);
    c.Trk_Blk2.set(i, pt.blk2);
    c.Trk_Chn.set(i, pt.chn);
    const std::string_view time = pt.has_time ? pt.time : std::string_view(default_time);
    c.Trk_Time.set(i, std::string(time.substr(0, std::min(time.size(), AvgTimeLength))));
}

// The header of a curve that the row starts: the metadata's, with what the
// row says itself.
void full_header(const MetadataRecords& md, const RowKeys& k, double tx_stn, int ztype, RowHeader& h) {
    header_from_metadata(md, h);
    h.tx_stn = tx_stn;
    if (k.stn_in_row) {
        h.rx_trkstn = k.rx_trkstn;
        h.rx_stn = k.rx_stn;
        h.level[MR::LRxTrkStn] = h.level[MR::LRxStn] = LevelAvg;
    }
    if (k.cmp_in_row) {
        h.cmp.assign(k.cmp);
        h.level[MR::LRxCmp] = LevelAvg;
    }
    h.level[MR::LZCmp] = LevelAvg;
    if (h.level[MR::LChCmp] < 1) {
        iztype_to_izcmp(ztype, h.ch_cmp);
        h.level[MR::LChCmp] = 1;
    }
}

// A row that starts a curve: the curve's header, the station entry when the
// station changes, and the curve itself. Nonzero when the row is dropped.
int open_curve(Survey& sv, const MetadataRecords& md, AvgReadState& rd, const RowKeys& k, double tx_stn, int ztype,
               bool station_change, int nline) {
    RowHeader h;
    full_header(md, k, tx_stn, ztype, h);
    int st = 0;
    if (station_change) {
        rd.irx = mtd_csrx_search(sv, h.rx_trkstn, rd.itx, st, &rd.receivers);
        if (rd.irx >= 0) {
            auto& rx = sv.hCSRx[static_cast<std::size_t>(rd.irx)];
            rx.Rx_Stn = h.rx_stn;
            rx.Rx_Center = h.center;
            rx.Rx_HPR = h.hpr;
            rx.KeyLevel[CSRxRecord::LRxStn] = h.level[MR::LRxStn];
            rx.KeyLevel[CSRxRecord::LRxCenter] = h.level[MR::LRxCenter];
            rx.KeyLevel[CSRxRecord::LRxHPR] = h.level[MR::LRxHPR];
            sv.dRxStn[static_cast<std::size_t>(rd.irx)] = h.rx_stn;
        }
    }

    rd.curve_open = false;
    rd.curve_refused = false;
    if (rd.irx < 0) return 1;  // the station table refused the entry and said so
    if (sv.NMTD >= static_cast<int>(sv.hMTD.size())) {
        rd.curve_refused = true;
        rd.max_curves = static_cast<int>(sv.hMTD.size());
        rd.past_max_curves.add(nline, true);
        return 1;
    }
    // The curve before is complete.
    if (sv.NMTD > 0) sv.hMTD[static_cast<std::size_t>(sv.NMTD - 1)].compact_points();
    start_curve(sv.hMTD[static_cast<std::size_t>(sv.NMTD)], h, md, rd.itx, rd.irx, ztype, std::max(16, rd.nfreq));
    sv.hCSRx[static_cast<std::size_t>(rd.irx)].iMTD[static_cast<std::size_t>(ztype - 1)] = sv.NMTD;
    ++sv.NMTD;
    rd.nfreq = 0;
    rd.curve_overflowed = false;
    rd.curve_open = true;
    return 0;
}

}  // namespace

int AVG_Read_Data(Survey& sv, MetadataRecords& md, AvgReadState& rd, int nline, std::string_view row) {
    rd.fields.split(row);

    RowKeys k;
    k.rx_trkstn = md.Rx_MD.TrkStn;
    k.rx_stn = md.Rx_MD.Stn;
    k.cmp = std::string_view(md.Rx_MD.Cmp).substr(0, AvgCmpLength);
    RowPoint pt;
    if (!read_columns(rd, nline, row, k, pt)) return 1;

    // Transmitter: a natural source unless the row carries a current. The
    // metadata keep their transmitter for the rows after this one, as the
    // count takes them.
    const double tx_stn = pt.tx_amp >= 0.0f ? std::max(1.0, md.Tx_MD.TrkStn) : 0.0;
    int st = 0;
    rd.itx = mtd_cstx_search(sv, tx_stn, st);

    int ztype = rd.ztype;
    srxcmp_to_iztype(rd.ztype_memo, md.EnumAnswers, k.cmp, ztype);
    rd.ztype = ztype;

    if (pt.z_mag <= 0.0f && pt.e_mag > 0.0f && pt.b_mag > 0.0f) pt.z_mag = pt.e_mag / pt.b_mag;
    if (!is_present(pt.z_phz) && is_present(pt.e_phz) && is_present(pt.b_phz)) pt.z_phz = pt.e_phz - pt.b_phz;
    if (pt.ares < 0.0f && pt.freq > 1.0E-6f && pt.z_mag > 1.0E-12f) {
        pt.ares = pt.z_mag * pt.z_mag * 0.2f / pt.freq;
        if (pt.sres <= 0.0f) pt.sres = pt.ares;
    }

    if (pt.skip < 0 || pt.skip > 2) return 1;
    if (const std::string failed = row_check(tx_stn, k, pt, rd.itx); !failed.empty()) {
        report_row(failed + std::to_string(nline), row);
        return 1;
    }

    const double prev_rx =
        rd.irx >= 0 && rd.irx < sv.NCSRx ? sv.hCSRx[static_cast<std::size_t>(rd.irx)].Rx_TrkStn : MissingValueR8;
    bool new_curve = false;
    bool station_change = false;
    if (rd.itx != rd.prev_itx) {
        rd.prev_itx = rd.itx;
        new_curve = station_change = true;
    }
    if (avg_station_differs(prev_rx, k.rx_trkstn)) new_curve = station_change = true;
    if (ztype != rd.prev_ztype) {
        rd.prev_ztype = ztype;
        new_curve = true;
    }
    if (new_curve && open_curve(sv, md, rd, k, tx_stn, ztype, station_change, nline) != 0) return 1;
    // The zone follows the GPS metadata where a curve takes its position: a
    // dropped row's position, or one set within a curve, is no curve's.
    if (new_curve && rd.curve_open && rd.gps_changed) {
        rd.gps_changed = false;
        update_utm_zone(sv, md.Gps_MD);
    }
    // The rows of a curve that found no room are dropped with it, rather than
    // joining the curve before it.
    if (!rd.curve_open) {
        if (rd.curve_refused && !new_curve) rd.past_max_curves.add(nline, false);
        return 1;
    }

    if (rd.nfreq >= MaxFreq) {
        rd.past_max_freq.add(nline, !rd.curve_overflowed);
        rd.curve_overflowed = true;
        return 1;
    }
    store_point(sv.hMTD[static_cast<std::size_t>(sv.NMTD - 1)], rd.nfreq, pt, md.Trk_MD.Time);
    ++rd.nfreq;
    return 0;
}

}  // namespace kestrel
