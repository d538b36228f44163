#include "avgfile/avg_header.h"

#include "avgfile/avg_format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "metadata/mdp_data.h"
#include "survey/mtd_orientation.h"

namespace kestrel {

namespace {

// A metadata value that holds several numbers is built in a text of this many
// characters; what does not fit is cut off.
constexpr std::size_t ListValueWidth = 80;

void put(std::ostream& out, std::string_view key, std::string_view value) {
    out << '$' << key << '=' << str_rtrim(value) << '\n';
}

void put_blank(std::ostream& out) { out << " \n"; }

std::string joined(std::initializer_list<std::string> parts, char sep) {
    std::string text;
    bool first = true;
    for (const std::string& p : parts) {
        if (!first) text += sep;
        text += str_rtrim(p);
        first = false;
    }
    return text.substr(0, std::min(text.size(), ListValueWidth));
}

bool all_present(const Triple& t) { return is_present(t[0]) && is_present(t[1]) && is_present(t[2]); }
bool all_present(const std::array<float, 3>& t) { return is_present(t[0]) && is_present(t[1]) && is_present(t[2]); }

// A value beyond its field is written with the same decimals at the width it
// needs, and past what that holds with nine digits in an exponent form: the
// reader takes back either.
template <class T>
std::string wide_text(T v, std::string_view format, std::string_view same_decimals) {
    constexpr std::string_view Exponent = "(1P,E16.8)";
    if constexpr (std::is_same_v<T, float>) {
        const std::string t = str_write_r4_fit(v, format, same_decimals);
        return t.find('*') == std::string::npos ? t : str_write_r4(v, Exponent);
    } else {
        const std::string t = str_write_r8_fit(v, format, same_decimals);
        return t.find('*') == std::string::npos ? t : str_write_r8(v, Exponent);
    }
}

// A coordinate beyond the field: a point far off, or a centre worked out
// from such points.
std::string triple_text(const Triple& t, std::string_view format) {
    const auto one = [&](double v) { return wide_text(v, format, "(F0.1)"); };
    return joined({one(t[0]), one(t[1]), one(t[2])}, ':');
}

// Channel label of a channel code: "Ex" .. "Ref" for 1..13, "Off" otherwise.
const std::string& channel_label(int code) { return avg_enum_label(sChCmp, code >= 1 && code <= 13 ? code : 14); }

// The points of one electrode point set: each point x:y:z, the points
// joined by commas.
std::string point_set_text(const ElectrodeSets& sets, int set, int npoint) {
    std::string text;
    const int n = std::clamp(npoint, 0, MTDRecord::NRxPoints);
    for (int p = 0; p < n; ++p) {
        const Triple& t = sets[static_cast<std::size_t>(set)][static_cast<std::size_t>(p)];
        if (p > 0) text += ',';
        text += joined({str_write_xyzr8(t[0]), str_write_xyzr8(t[1]), str_write_xyzr8(t[2])}, ':');
    }
    return text.substr(0, std::min(text.size(), ListValueWidth));
}

}  // namespace

float avg_length_factor(const CSLineRecord& CSLine) {
    return LengthUnitFactor[static_cast<std::size_t>(std::clamp(CSLine.Unit_Length, 1, 2) - 1)];
}

const std::string& avg_length_label(const CSLineRecord& CSLine) { return length_unit_label(CSLine.Unit_Length); }

const std::string& avg_enum_label(const std::vector<std::string>& list, int value) {
    const int row = std::clamp(value, 1, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(row - 1)];
}

int avg_write_csamt_lineheader(const CSLineRecord& CSLine, const MetadataRecords& md, std::ostream& out) {
    using L = CSLineRecord;
    put_blank(out);
    const std::pair<std::string_view, const std::string*> job[] = {
        {"Job.Name", &CSLine.Job_Name}, {"Job.Area", &CSLine.Job_Area},     {"Job.For", &CSLine.Job_For},
        {"Job.By", &CSLine.Job_By},     {"Job.Number", &CSLine.Job_Number}, {"Job.Date", &CSLine.Job_Date}};
    for (const auto& [key, text] : job)
        if (!str_blank(*text)) put(out, key, mdp_text_value(*text, MdpQuote::Always));

    put(out, "Survey.Type", avg_enum_label(sSurveyType, md.Survey_MD.Type));
    put(out, "Survey.Array", avg_enum_label(sRank, CSLine.Survey_Array));
    // A datum given blank is written blank: left out, the reload would take
    // the default datum.
    if (CSLine.KeyLevel[L::LSurveyDatum] > 0)
        put(out, "Survey.Datum", mdp_text_value(CSLine.Survey_Datum, MdpQuote::OrBlank));
    if (CSLine.Survey_UTMZone != 0 && std::abs(CSLine.Survey_UTMZone) <= 60)
        put(out, "Survey.UTMZone", str_write_i4(CSLine.Survey_UTMZone));

    put(out, "Line.Name", mdp_text_value(CSLine.Line_Name, MdpQuote::Always));
    if (is_present(CSLine.Line_Number))
        put(out, "Line.Number", str_write_r8_fit(CSLine.Line_Number, "(F12.3)", "(F0.3)"));
    if (is_present(CSLine.Line_Azimuth))
        put(out, "Line.Azimuth", str_write_r4_fit(CSLine.Line_Azimuth, "(F12.3)", "(F0.3)"));

    const struct {
        std::string_view key;
        double value;
        std::string_view unit;
    } stations[] = {{"Stn.TrkBeg", CSLine.Stn_TrkBeg, ""},
                    {"Stn.TrkInc", CSLine.Stn_TrkInc, ""},
                    {"Stn.TrkUnitScale", CSLine.Stn_TrkUnitScale, " m/TrkStn#"},
                    {"Stn.Beg", CSLine.Stn_Beg, ""},
                    {"Stn.Inc", CSLine.Stn_Inc, ""},
                    {"Stn.UnitScale", CSLine.Stn_UnitScale, " m/Stn#"},
                    {"Stn.Left", CSLine.Stn_Left, ""},
                    {"Stn.Right", CSLine.Stn_Right, ""}};
    for (const auto& s : stations)
        if (is_present(s.value)) put(out, s.key, str_write_r8_fit(s.value, "(F12.3)", "(F0.3)") + std::string(s.unit));

    put(out, "Unit.Length", avg_length_label(CSLine));
    put(out, "Unit.E", avg_enum_label(sEUnit, CSLine.Unit_E));
    put(out, "Unit.B", avg_enum_label(sBUnit, CSLine.Unit_B));
    put(out, "Unit.Phase", avg_enum_label(sPhaseUnit, CSLine.Unit_Phase));
    if (md.WCC_Correction) put(out, "KESTREL.WCC_Correction", str_write_l4(true));
    return 0;
}

int AVG_Write_CSAMT_TxHeader(const Survey& sv, int iCSTx, std::ostream& out, AvgTxKeys* held) {
    using T = CSTxRecord;
    if (iCSTx < 0 || iCSTx >= sv.NCSTx) {
        logerr({"AVG_Write_CSAMT_TxHeader.ERROR: iCSTx=" + std::to_string(iCSTx + 1) +
                " < 1 or > NCSTx=" + std::to_string(sv.NCSTx)});
        return 1;
    }
    const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(iCSTx)];
    put_blank(out);
    if (is_present(tx.Tx_TrkStn)) {
        const std::string stn = str_write_r8(tx.Tx_TrkStn, "(F12.3)");
        put(out, "Tx.TrkStn", stn);
        // A transmitter has no client number of its own.
        put(out, "Tx.Stn", stn);
    }
    const int type = std::clamp(tx.Tx_Type, 1, 3);
    put(out, "Tx.Type", avg_enum_label(sTxType, type));
    // A reader keeps the corner points of the blocks before, and two distinct
    // corners give a transmitter their length and azimuth: a point this one
    // lacks that a block before wrote is written missing in its place, so
    // that the last point the reader meets is the one it met at the load.
    const int npoint = type == 1 ? 0 : std::clamp(tx.nTxPoint, 0, T::MaxTxPoint);
    const auto put_points = [&] {
        for (int n = 1; n <= T::MaxTxPoint; ++n) {
            const int bit = 1 << (n - 1);
            const bool own = n <= npoint && tx.KeyLevel[static_cast<std::size_t>(T::LTxUTM1 + n - 1)] > 0;
            if (!own && !(held && (held->utm_points & bit))) continue;
            const Triple& p = tx.Tx_UTM[static_cast<std::size_t>(n - 1)];
            const bool given = own && (is_present(p[0]) || is_present(p[1]) || is_present(p[2]));
            put(out, "Tx.UTM" + std::to_string(n), given ? triple_text(p, "(F14.1)") : "*");
            if (held) held->utm_points |= bit;
        }
    };
    if (type == 1) {
        put_points();
        return 0;
    }

    // A value given is written; one held from a block before that this
    // transmitter lacks is written missing.
    const auto put_given = [&](std::string_view key, bool given, bool TxKeysHeld::*held_key, const auto& text) {
        if (tx_key_written_missing(given, held ? &(held->keys.*held_key) : nullptr))
            put(out, key, "*");
        else if (given)
            put(out, key, text());
    };
    put_given("Tx.Center", tx.KeyLevel[T::LTxCenter] > 0 && all_present(tx.Tx_Center), &TxKeysHeld::center,
              [&] { return triple_text(tx.Tx_Center, "(F14.1)"); });
    put_given("Tx.Azimuth", tx.KeyLevel[T::LTxAzimuth] > 0 && is_present(tx.Tx_Azimuth), &TxKeysHeld::azimuth,
              [&] { return str_write_r4(tx.Tx_Azimuth, "(F14.1)"); });
    put_given("Tx.Length", tx.KeyLevel[T::LTxLength] > 0 && is_present(tx.Tx_Length), &TxKeysHeld::length, [&] {
        return wide_text(tx.Tx_Length / avg_length_factor(sv.CSLine), "(F12.3)", "(F0.3)") + " " +
               avg_length_label(sv.CSLine);
    });
    put_points();
    return 0;
}

int avg_write_csamt_rxheader(const CSLineRecord& CSLine, const MTDRecord& c, std::ostream& out, AvgBlockState& state) {
    using M = MTDRecord;
    // A key is written when the curve's value was given, and also when the
    // block before wrote it: a reader would keep that block's value.
    std::array<bool, M::NSlots> written{};
    const auto level = [&](int slot) {
        const auto k = static_cast<std::size_t>(slot);
        written[k] = c.KeyLevel[k] > 0 || state.rx_keys[k];
        return written[k];
    };
    put_blank(out);
    // The station and its name whatever their source: a reader keeps the
    // block before's, so a curve without them would read back at the
    // station written before it.
    if (is_present(c.Rx_TrkStn)) put(out, "Rx.TrkStn", str_write_r8(c.Rx_TrkStn, "(F12.3)"));
    // A client number beyond the field, which a wide station numbering gives,
    // is written whole.
    if (level(M::LRxStn) && is_present(c.Rx_Stn)) put(out, "Rx.Stn", wide_text(c.Rx_Stn, "(F12.3)", "(F0.3)"));
    if (!str_blank(c.Stn_Name)) put(out, "Stn.Name", mdp_text_value(c.Stn_Name));
    // Missing coordinates fail the range test.
    if (c.KeyLevel[M::LGpsLatLon] > 0 && std::abs(c.Gps_Lat) <= 90.0 && std::abs(c.Gps_Lon) <= 180.0) {
        put(out, "Gps.Lat", str_write_r8(c.Gps_Lat, "(F14.8)"));
        put(out, "Gps.Lon", str_write_r8(c.Gps_Lon, "(F14.8)"));
        put(out, "GPS.Datum", "WGS84");
        state.gps = true;
    } else if (state.gps) {
        put(out, "Gps.Lat", "*");
        put(out, "Gps.Lon", "*");
        state.gps = false;
    }
    if (level(M::LRxCenter) && all_present(c.Rx_Center)) put(out, "Rx.Center", triple_text(c.Rx_Center, "(F14.1)"));
    // An orientation that follows a line default somebody gave is written
    // too: the sounding file alone then keeps the sense of z that was chosen.
    if ((level(M::LRxHPR) || csline_orientation_given(CSLine)) && all_present(c.Rx_HPR))
        put(out, "Rx.HPR",
            joined({str_write_r4(c.Rx_HPR[0], "(F14.1)"), str_write_r4(c.Rx_HPR[1], "(F14.1)"),
                    str_write_r4(c.Rx_HPR[2], "(F14.1)")},
                   ','));

    // The dipole keys belong to the electric Z types only.
    if (c.ZCmp < Tzx) {
        if (is_present(c.Rx_Length))
            put(out, "Rx.Length",
                str_write_r4(c.Rx_Length / avg_length_factor(CSLine), "(F12.3)") + " " + avg_length_label(CSLine));
        if (c.Rx_CntRes >= 0.0f) {
            put(out, "Rx.CntRes", str_write_r4(c.Rx_CntRes, "(1P,G12.3)") + " ohm");
            state.cntres = true;
        } else if (state.cntres) {
            put(out, "Rx.CntRes", "*");
            state.cntres = false;
        }
        if (is_present(c.Rx_SetupStn)) put(out, "Rx.SetupStn", str_write_r8(c.Rx_SetupStn, "(F14.3)"));
        if (c.Rx_SetupLength > 0.0f) put(out, "Rx.SetupLength", str_write_r4(c.Rx_SetupLength, "(F12.3)") + " m");
        if (std::abs(c.Rx_WireCap) > 1.0E-6f) put(out, "Rx.WireCap", str_write_r4(c.Rx_WireCap, "(F12.3)") + " pF/m");
        // What the data were corrected for, so that a later correction
        // replaces it rather than adds to it.
        if (c.WireCapApplied != 0.0f) {
            put(out, "KESTREL.WireCapApplied", str_write_r4(c.WireCapApplied, "(1P,E16.8E2)"));
            state.wire_cap_applied = true;
        } else if (state.wire_cap_applied) {
            put(out, "KESTREL.WireCapApplied", "0");
            state.wire_cap_applied = false;
        }
    }
    // A text that names no Z type got the curve's from the user or from the
    // row before it: the Z type's own name brings the curve back as it is.
    put(out, "Rx.Cmp",
        avg_cmp_names_ztype(c.Rx_Cmp, c.ZCmp) ? mdp_text_value(c.Rx_Cmp) : avg_enum_label(sZType, c.ZCmp));

    if (level(M::LChCmp)) put(out, "Ch.Cmp", joined({channel_label(c.Ch_Cmp[0]), channel_label(c.Ch_Cmp[1])}, ','));
    if (level(M::LChStn)) put(out, "Ch.Stn", joined({str_write_xyzr8(c.Ch_Stn[0]), str_write_xyzr8(c.Ch_Stn[1])}, ','));
    if (level(M::LChNumber))
        put(out, "Ch.Number", joined({str_write_xyzr8(c.Ch_Number[0]), str_write_xyzr8(c.Ch_Number[1])}, ','));
    // Written under the key the Ch group reads box numbers from.
    if (level(M::LChBox)) put(out, "Ch.TrkBox", joined({str_write_i4(c.Ch_Box[0]), str_write_i4(c.Ch_Box[1])}, ','));
    // The reader drops an empty last field: a blank second serial number,
    // which clears the one of the block before, is written blank.
    if (level(M::LChADCardSN))
        put(out, "Ch.ADCardSN",
            joined({mdp_text_value(c.Ch_ADCardSN[0]), mdp_text_value(c.Ch_ADCardSN[1], MdpQuote::OrBlank)}, ','));
    if (level(M::LChAzimuth))
        put(out, "Ch.Azimuth",
            joined({str_write_r4(c.Ch_Azimuth[0], "(F14.3)"), str_write_r4(c.Ch_Azimuth[1], "(F14.3)")}, ','));
    if (level(M::LChIncl))
        put(out, "Ch.Incl",
            joined({str_write_r4(c.Ch_Incl[0], "(F14.3)"), str_write_r4(c.Ch_Incl[1], "(F14.3)")}, ','));

    for (int s = 0; s < M::NRxSets; ++s)
        if (level(M::LRxXYZ0 + s))
            put(out, "Rx.XYZ" + std::to_string(s),
                point_set_text(c.Rx_XYZ, s, c.nRxPoint[static_cast<std::size_t>(s)]));
    for (int s = 0; s < M::NRxSets; ++s)
        if (level(M::LRxUTM0 + s))
            put(out, "Rx.UTM" + std::to_string(s),
                point_set_text(c.Rx_UTM, s, c.nRxPoint[static_cast<std::size_t>(s)]));
    state.rx_keys = written;
    return 0;
}

}  // namespace kestrel
