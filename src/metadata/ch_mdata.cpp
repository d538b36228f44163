/*
 * Reads the keyword lines of the channel group into a ChMDRecord and works out each channel's
 * scale factor from it. ch_md_read looks the keyword up in ChKeys, drops the line if take_level
 * refuses its level, and passes it to read_channels, which is driven by the table row, or to
 * read_special, which picks a reader made for that key. The readers check values, count warnings
 * under the key's slot and often copy the last value to the channels after it. ch_set_fchnscale
 * uses the gains and factors so stored, so it belongs after the reading.
 */
#include "metadata/ch_mdata.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "foundation/enm_data.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = ChMDRecord;
// The member pointer in a row fixes the element type, so read_channels can treat the different
// types in one body. Rows of special keys hold monostate, as their readers name the fields
// themselves.
template <class T>
using Arr = R::PerCh<T>;
using ChTarget = std::variant<std::monostate, Arr<double> R::*, Arr<float> R::*, Arr<int> R::*, Arr<std::string> R::*,
                              Arr<bool> R::*>;

constexpr std::string_view Line1 = "Ch_MD_Read.WARNING:";
constexpr std::string_view Plain = "{k} = {v} < {lo} or > {hi}";
constexpr int MaxRxValues = 3 * R::NCh;

// Numbering starts at 1 because 0 is the default of ChKey::special and stands for an ordinary key.
enum Special {
    SNumOn = 1,
    SCmp,
    SNumberType,
    SSensor,
    STx1,
    STx2,
    SRx1,
    SRx2,
    SLength,
    SGain,
    SExtGain,
    SStatus,
    SCRES
};

// One key of the group: field i of the value is channel i. "fill": the
// channels after the last given take its value; "count": NumOn grows to the
// number of values.
struct ChKey {
    std::string_view keyword;
    KeyKind kind = KeyKind::Ignore;
    // Index into both KeyLevel and nWarn. Two keywords for one field share it, as COIL and ANTSN
    // do, and so compete for the same level.
    int slot = 0;
    ChTarget target{};
    double def = 0.0;
    Range range{};
    std::size_t width = 0;
    bool fill = false;
    bool count = false;
    int special = 0;
};

// T follows from the target, so the kind in a row has to agree with it: R8 with double, R4 with
// float, I4 with int, Bool with bool. def is a double for all of them.
template <class T>
constexpr ChKey num(std::string_view kw, KeyKind kind, int slot, Arr<T> R::*target, double def, Range range, bool fill,
                    bool count) {
    return {.keyword = kw,
            .kind = kind,
            .slot = slot,
            .target = target,
            .def = def,
            .range = range,
            .fill = fill,
            .count = count};
}
// count stays false, so a line of names never raises NumOn.
constexpr ChKey text(std::string_view kw, int slot, Arr<std::string> R::*target, std::size_t width, bool fill) {
    return {.keyword = kw, .kind = KeyKind::Text, .slot = slot, .target = target, .width = width, .fill = fill};
}
constexpr ChKey special(std::string_view kw, int slot, int which) {
    return {.keyword = kw, .kind = KeyKind::Special, .slot = slot, .special = which};
}

constexpr bool Fill = true, NoFill = false, Count = true, NoCount = false;
constexpr Range Station = clamp(-9.9E9, 9.9E9);
constexpr Range LabRange = clamp(0.01, 9.9E9, "{k} = {v} < {lo}  or > {hi}", "F0.1", "F0.1");
constexpr Range Coordinate = clamp(-9.9E9, 9.9E9);
constexpr Range GainRange = clamp(0.01, 9.9E9);

// Searched from the top, and the first match wins. A NoFill row leaves the channels after the last
// given value as they were.
const ChKey ChKeys[] = {
    special("NUMON", R::LNumOn, SNumOn),
    special("CMP", R::LCmp, SCmp),
    special("NUMBERTYPE", R::LNumberType, SNumberType),
    num("STN", KeyKind::R8, R::LStn, &R::Stn, 0.0, Station, Fill, Count),
    num("NUMBER", KeyKind::R8, R::LNumber, &R::Number, 0.0, Station, Fill, Count),
    text("STNNAME", R::LStnName, &R::StnName, 32, Fill),
    text("LABNAME", R::LLabName, &R::LabName, 32, Fill),
    num("AREA", KeyKind::R4, R::LArea, &R::Area, 0.0, clamp(1.0E-6, 9.9E9), Fill, Count),
    num("LABID", KeyKind::I4, R::LLabID, &R::LabID, 0, Range{}, Fill, NoCount),
    num("LABLENGTH", KeyKind::R4, R::LLabLength, &R::LabLength, 1.0, LabRange, Fill, Count),
    num("LABAREA", KeyKind::R4, R::LLabArea, &R::LabArea, 1.0, LabRange, Fill, Count),
    num("AZIMUTH", KeyKind::R4, R::LAzimuth, &R::Azimuth, 0.0, clamp(-360, 360), Fill, Count),
    num("INCL", KeyKind::R4, R::LIncl, &R::Incl, 0.0, clamp(-90, 90), Fill, Count),
    special("SENSOR", R::LSensor, SSensor),
    num("COIL", KeyKind::I4, R::LAntSN, &R::AntSN, 0, clamp(0, 2147483647, Plain, "I0", "I0"), Fill, Count),
    num("ANTSN", KeyKind::I4, R::LAntSN, &R::AntSN, 0, clamp(0, 2147483647, Plain, "I0", "I0"), Fill, Count),
    special("TX1", R::LTx1, STx1),
    special("TX2", R::LTx2, STx2),
    special("RX1", R::LRx1, SRx1),
    special("RX2", R::LRx2, SRx2),
    num("LAT", KeyKind::R8, R::LLat, &R::Lat, 0.0, clamp(-90, 90), Fill, NoCount),
    num("LON", KeyKind::R8, R::LLon, &R::Lon, 0.0, clamp(-180, 180), Fill, NoCount),
    special("LENGTH", R::LLength, SLength),
    num("FACTOR", KeyKind::R4, R::LFactor, &R::Factor, 1.0, clamp(1.0E-32, 9.9E9), Fill, NoCount),
    num("VMIN", KeyKind::R4, R::LVmin, &R::Vmin, 0.0, clamp(-10000, 10000), Fill, NoCount),
    num("VMAX", KeyKind::R4, R::LVmax, &R::Vmax, 0.0, clamp(-10000, 10000), Fill, NoCount),
    num("ANTSCALE", KeyKind::R4, R::LAntScale, &R::AntScale, 1.0, set_outside(-9.9E9, 9.9E9, 1.0, Plain), Fill, Count),
    text("UNIT", R::LUnit, &R::Unit, 8, Fill),
    num("PREAMP", KeyKind::R4, R::LPreAmp, &R::PreAmp, 1.0, GainRange, Fill, NoCount),
    num("GAINFACTOR", KeyKind::R4, R::LGainFactor, &R::GainFactor, 1.0, GainRange, Fill, NoCount),
    special("GAIN", R::LGain, SGain),
    special("EXTGAIN", R::LExtGain, SExtGain),
    special("STATUS", R::LStatus, SStatus),
    text("NOTCH", R::LNotch, &R::Notch, 8, Fill),
    text("HIGHPASS", R::LHighPass, &R::HighPass, 8, Fill),
    text("LOWPASS", R::LLowPass, &R::LowPass, 8, Fill),
    text("ALIAS", R::LAlias, &R::Alias, 8, Fill),
    num("SP", KeyKind::R4, R::LSP, &R::SP, 1.0, clamp(-20000, 20000), NoFill, NoCount),
    special("CRES", R::LCRES, SCRES),
    num("CCAP", KeyKind::R4, R::LCCAP, &R::CCAP, 1.0E-12, clamp(1.0E-16, 1.0, "{k} = {v} < {lo} or > {hi} farads"),
        NoFill, NoCount),
    num("SKIP", KeyKind::Bool, R::LSkip, &R::Skip, 0.0, Range{}, NoFill, NoCount),
    num("FLIP", KeyKind::Bool, R::LFlip, &R::Flip, 0.0, Range{}, NoFill, NoCount),
    num("TRKBOX", KeyKind::I4, R::LTrkBox, &R::TrkBox, 0, clamp(0, 2147483647, Plain, "I0", "I0"), NoFill, NoCount),
    num("TRKSLOT", KeyKind::I4, R::LTrkSlot, &R::TrkSlot, 0, clamp(1, 16, Plain, "I0", "I0"), NoFill, NoCount),
    text("ADCARDSN", R::LADCardSN, &R::ADCardSN, 8, NoFill),
};

// Fields beyond the last channel are ignored; a line without fields gives 0 and the loops over
// channels then do nothing.
int channels(const MetadataLine& ln) { return std::min(ln.nFld(), R::NCh); }

std::string channel_name(const MetadataLine& ln, int i) { return md_element_name(std::string(ln.key()) + "[", i + 1); }

template <class T>
void fill_after(Arr<T>& values, int n) {
    // Values 5, 7 with n = 2 put 7 into every channel from the third on. With n = 0 there is no
    // last value to copy and the array stays as it is. n must not exceed the array size, which
    // channels() ensures.
    if (n > 0) std::fill(values.begin() + n, values.end(), values[n - 1]);
}

// NumOn only grows here: from 4, a line of 6 values makes it 6 and a line of 2 leaves it.
void count_channels(const MetadataLine& ln, R& rec) { rec.NumOn = std::min(std::max(rec.NumOn, ln.nFld()), R::NCh); }

int read_channels(const ChKey& key, const MetadataLine& ln, R& rec) {
    const int n = channels(ln);
    int status = 0;
    // visit supplies the member pointer with its real type. The lambda is compiled for each
    // alternative, hence the constexpr tests: monostate points to no field, and text needs md_text
    // in place of a numeric conversion.
    std::visit(
        [&](auto target) {
            using Target = decltype(target);
            if constexpr (!std::is_same_v<Target, std::monostate>) {
                auto& values = rec.*target;
                for (int i = 0; i < n; ++i) {
                    if constexpr (std::is_same_v<Target, Arr<std::string> R::*>) {
                        values[i] = md_text(ln.fld(i), key.width);
                    } else {
                        const std::string name = channel_name(ln, i);
                        status = read_value(ln, ln.fld(i), name, key.kind, key.def, key.range, Line1,
                                            rec.nWarn[key.slot], values[i]);
                    }
                }
                if (key.fill) fill_after(values, n);
            }
        },
        key.target);
    if (key.count) count_channels(ln, rec);
    return status;
}

void did_not_recognize(std::string_view name, std::string_view text, int& counter) {
    md_warning(counter, {std::string(Line1),
                         "Did not recognize value for " + std::string(name) + " = " + std::string(str_trim(text))});
}

int read_cmp(const MetadataLine& ln, int level, R& rec) {
    // The labels also set the channel count if the level is accepted for NumOn's own slot. Unlike
    // count_channels this can lower it: 4 labels turn 6 into 4.
    if (take_level(rec.KeyLevel[R::LNumOn], level)) rec.NumOn = channels(ln);
    const int n = channels(ln);
    int status = 0;
    for (int i = 0; i < n; ++i) {
        const std::string name = channel_name(ln, i);
        int code = rec.CmpCode[i];
        int dummy = 0;
        status = md_enumeration(ln, ln.fld(i), name, sChCmpUp, code, dummy);
        if (status > 0) did_not_recognize(name, ln.fld(i), rec.nWarn[R::LCmp]);
        rec.CmpCode[i] = code;
        // code is a row number from 1, so 14 reads element 13. The clamp keeps the index inside
        // the table if the code is 0 or too large.
        rec.Cmp[i] = sChCmp[static_cast<std::size_t>(std::clamp<int>(code, 1, static_cast<int>(sChCmp.size())) - 1)];
    }
    fill_after(rec.CmpCode, n);
    fill_after(rec.Cmp, n);
    return status;
}

int read_number_type(const MetadataLine& ln, R& rec) {
    int status = 0;
    for (int i = 0; i < std::min(ln.nFld(), 2); ++i) {
        const std::string name = channel_name(ln, i);
        int dummy = 0;
        status = md_enumeration(ln, ln.fld(i), name, sChNumberTypeUp, rec.NumberType[i], dummy);
        if (status > 0) did_not_recognize(name, ln.fld(i), rec.nWarn[R::LNumberType]);
    }
    return status;
}

int read_sensor(const MetadataLine& ln, int level, R& rec) {
    const int n = channels(ln);
    int status = 0;
    for (int i = 0; i < n; ++i) {
        rec.Sensor[i] = md_text(ln.fld(i), 8);
        const std::string upper = str_upcase(str_trim(ln.fld(i)));
        const auto has = [&](std::string_view s) { return upper.find(s) != std::string::npos; };
        // The order of these tests decides the type. "DBDT" contains a B, so it has to be tried
        // before the plain "B", which accepts any other text with that letter.
        if (has("DBDT")) {
            rec.SensorType[i] = 2;
        } else if (has("B")) {
            rec.SensorType[i] = 3;
        } else if (has("DIPOLE")) {
            rec.SensorType[i] = 1;
        } else if (has("ANTSN")) {
            rec.SensorType[i] = 4;
        } else if (upper.find_first_not_of("-0123456789") != std::string::npos) {
            rec.SensorType[i] = has("TXREF") ? 5 : 2;
        } else {
            // Only digits: the antenna's serial number.
            int serial = rec.AntSN[i];
            // The conversion goes to a local copy, so a failure changes neither the type nor the
            // stored number. Success also claims the ANTSN level, as if that key had been read:
            // "4123" gives type 4 and AntSN 4123.
            status = md_convert(ln, ln.fld(i), channel_name(ln, i), KeyKind::I4, 0, 1, serial);
            if (status == 0) {
                rec.SensorType[i] = 4;
                rec.AntSN[i] = serial;
                rec.KeyLevel[R::LAntSN] = level;
            }
        }
    }
    fill_after(rec.Sensor, n);
    fill_after(rec.SensorType, n);
    count_channels(ln, rec);
    return status;
}

int read_tx(const MetadataLine& ln, R& rec, int slot, R::Triple& point, std::string_view prefix) {
    int status = 0;
    // One point serves the whole group, so fields are coordinates here, not channels. With fewer
    // than three, the rest keep their values.
    for (int k = 0; k < std::min(ln.nFld(), 3); ++k)
        status = read_value(ln, ln.fld(k), md_element_name(prefix, k + 1), KeyKind::R8, 0.0, Coordinate, Line1,
                            rec.nWarn[slot], point[k]);
    return status;
}

// x, y, z of channel 1, then of channel 2, ...: at most 16 channels; the
// values beyond them have no place and are left out with a warning.
int read_rx(const MetadataLine& ln, R& rec, int slot, Arr<R::Triple>& points, std::string_view name) {
    const int n = std::min(ln.nFld(), MaxRxValues);
    int status = 0;
    for (int k = 0; k < n; ++k) {
        // The fifth value, k = 4, is coordinate 1 of channel 1 counted from 0, and is named
        // "Ch.Rx1[2,2]" in messages.
        const int coordinate = k % 3;
        const int channel = k / 3;
        const std::string element =
            std::string(name) + "[" + std::to_string(coordinate + 1) + "," + std::to_string(channel + 1) + "]";
        status = read_value(ln, ln.fld(k), element, KeyKind::R8, 0.0, Coordinate, Line1, rec.nWarn[slot],
                            points[channel][coordinate]);
    }
    if (ln.nFld() > MaxRxValues)
        md_warning(rec.nWarn[slot], {std::string(Line1),
                                     std::string(ln.key()) + " has " + std::to_string(ln.nFld()) +
                                         " values, more than 48 (16 channels x 3)",
                                     "Values after the 48th will not be used."});
    return status;
}

int read_length(const MetadataLine& ln, R& rec, const UnitMDRecord& unit) {
    const float factor = LengthUnitFactor[static_cast<std::size_t>(std::clamp(unit.Length, 1, 2) - 1)];
    const int n = channels(ln);
    int status = 0;
    for (int i = 0; i < n; ++i) {
        status = read_value(ln, ln.fld(i), channel_name(ln, i), KeyKind::R4, 0.0, clamp(0.01, 9.9E9), Line1,
                            rec.nWarn[R::LLength], rec.Length[i]);
        // The range check above applies to the number in the line's unit. Converting before
        // fill_after means the copies are in metres already.
        rec.Length[i] *= factor;
    }
    fill_after(rec.Length, n);
    count_channels(ln, rec);
    return status;
}

int read_gain(const MetadataLine& ln, R& rec) {
    const int n = channels(ln);
    int status = 0;
    for (int i = 0; i < n; ++i) {
        float gain = 1.0f;
        std::array<int, 3> stage{};
        int atten = 0;
        status = str_to_fchngain(ln.fld(i), gain, stage, atten);
        // A text that cannot be read leaves the channel's gain text, factor, stages and
        // attenuation as they were; otherwise the four are set together so that they agree.
        if (status != 0) continue;
        range_check(GainRange, Line1, ln.nline, channel_name(ln, i), gain, rec.nWarn[R::LGain]);
        rec.Gain[i] = md_text(str_trim(ln.fld(i)), 4);
        rec.GainFactor[i] = gain;
        rec.GainStage[i] = stage;
        rec.StatusB5[i] = atten;
    }
    fill_after(rec.Gain, n);
    fill_after(rec.GainFactor, n);
    fill_after(rec.GainStage, n);
    fill_after(rec.StatusB5, n);
    return status;
}

int read_status(const MetadataLine& ln, R& rec) {
    const int n = channels(ln);
    int status = 0;
    for (int i = 0; i < n; ++i) {
        ChannelStatus bits;
        status = str_to_ichnstatus(ln.fld(i), bits);
        if (status != 0) {
            // A blank field skips the channel silently; any other unreadable text is counted as a
            // warning. Either way the channel keeps its old status.
            if (!str_blank(ln.fld(i)))
                md_warning(rec.nWarn[R::LStatus], {"Ch_MD_READ.Error while reading " + channel_name(ln, i)});
            continue;
        }
        rec.Status[i] = md_text(ln.fld(i), 4);
        rec.StatusB0[i] = bits.b0;
        rec.StatusB2[i] = bits.b2;
        rec.StatusB5[i] = bits.b5;
        rec.StatusB6[i] = bits.b6;
        rec.StatusB8[i] = bits.b8;
        rec.StatusB11[i] = bits.b11;
    }
    for (auto* field : {&rec.StatusB0, &rec.StatusB2, &rec.StatusB5, &rec.StatusB6, &rec.StatusB8, &rec.StatusB11})
        fill_after(*field, n);
    fill_after(rec.Status, n);
    return status;
}

// Reported below 0 or above 1.0E9 ohm; the stored value stays within
// 1.0E-6 .. 1.0E9 ohm.
int read_cres(const MetadataLine& ln, R& rec) {
    constexpr Range Reported = clamp(0, 1.0E9, "{k} = {v} < {lo} or > {hi} ohm");
    int status = 0;
    for (int i = 0; i < channels(ln); ++i) {
        float value = rec.CRES[i];
        const std::string name = channel_name(ln, i);
        status = md_convert(ln, ln.fld(i), name, KeyKind::R4, 1.0, 1, value);
        // The limits for reporting and storing differ: 0 is stored as 1.0E-6 without a message, -5
        // is stored as 1.0E-6 with one, and 2.0E9 becomes 1.0E9 with one.
        const float kept = std::clamp(value, 1.0E-6f, 1.0E9f);
        if (value < 0.0f || value > 1.0E9f)
            md_range_message(Reported, Line1, ln.nline, name, md_edit("G12.4", value), "", md_edit("G12.4", 0.0f),
                             md_edit("G12.4", 1.0E9f), md_edit("G12.4", kept), rec.nWarn[R::LCRES]);
        rec.CRES[i] = kept;
    }
    return status;
}

int read_special(const ChKey& key, const MetadataLine& ln, int level, R& rec, const UnitMDRecord& unit) {
    switch (key.special) {
        case SNumOn:
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::I4, 0, clamp(1, 16, Plain, "I0", "I0"), Line1,
                              rec.nWarn[R::LNumOn], rec.NumOn);
        case SCmp: return read_cmp(ln, level, rec);
        case SNumberType: return read_number_type(ln, rec);
        case SSensor: return read_sensor(ln, level, rec);
        case STx1: return read_tx(ln, rec, R::LTx1, rec.Tx1, "Ch.Tx1[");
        case STx2: return read_tx(ln, rec, R::LTx2, rec.Tx2, "Ch.Tx2[");
        case SRx1: return read_rx(ln, rec, R::LRx1, rec.Rx1, "Ch.Rx1");
        case SRx2: return read_rx(ln, rec, R::LRx2, rec.Rx2, "Ch.Rx2");
        case SLength: return read_length(ln, rec, unit);
        case SGain: return read_gain(ln, rec);
        case SExtGain: {
            constexpr Range Reported = with_replace(
                with_lo_open(with_line3(clamp(0.01, 10000, "{k} = {v} <= 0.01 or > {hi}"), "")), Replace::Keep);
            int status = 0;
            for (int i = 0; i < channels(ln); ++i)
                status = read_value(ln, ln.fld(i), channel_name(ln, i), KeyKind::R4, 1.0, Reported, Line1,
                                    rec.nWarn[R::LExtGain], rec.ExtGain[i]);
            fill_after(rec.ExtGain, channels(ln));
            return status;
        }
        case SStatus: return read_status(ln, rec);
        case SCRES: return read_cres(ln, rec);
        default: return 0;
    }
}

}  // namespace

void ch_md_initialize(ChMDRecord& rec, int mode) { md_reset(rec, mode); }

int ch_md_read(const MetadataLine& ln, int level, ChMDRecord& rec, const UnitMDRecord& unit) {
    const auto key = std::find_if(std::begin(ChKeys), std::end(ChKeys),
                                  [&](const ChKey& k) { return keyword_is(ln.sKeyword, k.keyword); });
    if (key == std::end(ChKeys)) return 0;
    // Decided once, before any field is read, so one decision covers all the line's channels. An
    // unknown keyword and a refused level both return 0, the same as success.
    if (!take_level(rec.KeyLevel[key->slot], level)) return 0;
    if (key->kind == KeyKind::Special) return read_special(*key, ln, level, rec, unit);
    return read_channels(*key, ln, rec);
}

int str_to_ichnstatus(std::string_view text, ChannelStatus& bits) {
    const std::string_view t = str_trim(text);
    // At most four hexadecimal digits keep the word within 16 bits. bits is left untouched on
    // status 1.
    if (t.empty() || t.size() > 4) return 1;
    unsigned word = 0;
    for (char c : t) {
        const std::size_t digit = std::string_view("0123456789ABCDEF").find(static_cast<char>(std::toupper(c)));
        if (digit == std::string_view::npos) return 1;
        word = word * 16 + static_cast<unsigned>(digit);
    }
    // Traced for "0A60": bits 5, 6, 9 and 11 are set, which gives b5 = 1, b6 = 1, b8 = 2 and b11 =
    // 1, the others 0.
    bits.b0 = static_cast<int>(word & 0x3u);
    bits.b2 = static_cast<int>((word >> 2) & 0x7u);
    bits.b5 = static_cast<int>((word >> 5) & 0x1u);
    bits.b6 = static_cast<int>((word >> 6) & 0x3u);
    bits.b8 = static_cast<int>((word >> 8) & 0x7u);
    bits.b11 = static_cast<int>((word >> 11) & 0x1u);
    bits.b12 = static_cast<int>((word >> 12) & 0x7u);
    return 0;
}

int str_to_fchngain(std::string_view text, float& fGain, std::array<int, 3>& iStage, int& iAtten) {
    // Set before the checks, so a caller that ignores the status gets gain 1, no stages and no
    // attenuation.
    fGain = 1.0f;
    iStage = {0, 0, 0};
    iAtten = 0;
    if (str_blank(text) || text.find('*') != std::string_view::npos) return 1;
    std::string t = str_upcase(str_ladjust(text)).substr(0, 8);
    t.resize(8, ' ');
    static constexpr std::string_view Codes = "0123456A*-";
    // Factor of each code position 0 (absent) to 10; "*" and "-" count as 1.
    static constexpr float Factors[] = {1.0f, 1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 0.125f, 1.0f, 1.0f};
    // A code is the position in Codes plus 1, and indexes Factors: "3" is code 4, factor 8. A
    // character not listed is code 0 and leaves the gain alone.
    const auto code = [](char c) {
        const std::size_t p = Codes.find(c);
        return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
    };
    const std::size_t dash = t.find('-');
    // Stages end at the dash or after three characters, whichever is first; without a dash a
    // fourth character is not read. For "3-2" the dash is at 1, so one stage is taken.
    const std::size_t nstage = std::min<std::size_t>(3, dash == std::string::npos ? 4 : dash);
    for (std::size_t k = 0; k < nstage; ++k) {
        iStage[k] = code(t[k]);
        fGain *= Factors[iStage[k]];
    }
    if (dash != std::string::npos && dash + 1 < t.size()) {
        const int a = code(t[dash + 1]);
        // "0" has code 1 like any listed character has its own, but means no attenuation, so it is
        // stored as 0. In "3-2" the "2" is code 3, iAtten becomes 3 and the gain is 8 / 4 = 2.
        iAtten = t[dash + 1] == '0' ? 0 : a;
        fGain /= Factors[a];
    }
    return 0;
}

int ch_set_fchnscale(ChMDRecord& rec, std::vector<float>& fChnScale) {
    // Channels not in use, and those skipped below, keep this 1.
    std::fill(fChnScale.begin(), fChnScale.end(), 1.0f);
    const int n = std::min({rec.NumOn, R::NCh, static_cast<int>(fChnScale.size())});
    for (int ch = 0; ch < n; ++ch) {
        std::string& gain_text = rec.Gain[ch];
        // Tested before the parser runs, since str_to_fchngain resets StatusB5 through its
        // reference. The "A" is written into the record's own text, so rec.Gain can change here.
        if (rec.StatusB5[ch] != 0 && gain_text.find('A') == std::string::npos)
            gain_text = md_text(std::string(str_trim(gain_text)) + "A", 4);
        float gain = 1.0f;
        str_to_fchngain(gain_text, gain, rec.GainStage[ch], rec.StatusB5[ch]);
        // Recomputed from the text, replacing what a GAINFACTOR line may have stored. An
        // unreadable text gives 1.
        rec.GainFactor[ch] = gain;
        if (gain <= 0.0f || gain > 1.0E9f) {
            logerr({"Ch_Set_fChnScale.WARNING:", md_element_name("Ch.Gain[", ch + 1) + " = " + md_edit("G12.4", gain)});
            continue;
        }
        // With Factor 1.0E-6, PreAmp 10, gain 2 and ExtGain 1 the scale is 5.0E-8 volts per count,
        // referred back to the input ahead of the gains.
        fChnScale[ch] = rec.Factor[ch] / (rec.PreAmp[ch] * gain * rec.ExtGain[ch]);
    }
    return 0;
}

}  // namespace kestrel
