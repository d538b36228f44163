/*
 * Turns one metadata line at a time into fields of a TxMDRecord. Tx_MD_Read looks the keyword up
 * in TxKeys: a plain row carries its own conversion, default and range, while a special row holds
 * a number that read_special switches on, for keys that fill several values or share a field with
 * another key. Slots in KeyLevel decide whether a line of a given level may write a field, and
 * counters in nWarn go along to the range checks. tx_md_xyzn_to_xyzc derives centre, heading and
 * lengths from stored points, so it has to run after the point lines are read.
 */
#include "metadata/tx_mdata.h"

#include <algorithm>
#include <cmath>

#include "foundation/log_file.h"
#include "foundation/str_convert.h"

namespace kestrel {

namespace {

using R = TxMDRecord;

constexpr std::string_view Line1 = "Tx_MD_Read.WARNING:";
// Most Tx warnings put two blanks before "or".
constexpr std::string_view Wide = "{k} = {v} < {lo}  or > {hi}";
constexpr std::string_view Narrow = "{k} = {v} < {lo} or > {hi}";

constexpr Range Station = clamp(-9.9E9, 9.9E9, Wide);
constexpr Range PointRange = clamp(-9.9E9, 9.9E9, Narrow);
constexpr Range UTMRange = clamp(-9.9E30, 9.9E30, Narrow);
constexpr Range CenterRange = clamp(-9.9E9, 9.9E9, Narrow);
constexpr Range CenterXY = clamp(-9.9E9, 9.9E9, Wide);
constexpr Range HPRRange = clamp(-360, 360, Narrow, "F0.1", "F0.1");
constexpr Range Angle = clamp(-360, 360, Narrow, "G12.4", "F0.1");
// Has the same limits as LengthXY; the two differ only in the blanks of the warning text, so a
// change of limits belongs in both.
constexpr Range LengthRange = clamp(0.01, R::MaxLength, "{k} = {v} < {lo} or > {hi} m");
constexpr Range LengthXY = clamp(0.01, R::MaxLength, "{k} = {v} < {lo}  or > {hi} m");
constexpr Range SenseRange = clamp(1.0E-6, 1.0E12, Wide);
constexpr Range DutyRange = clamp(0.01, 100, Wide, "G12.4", "F0.2");
constexpr double XYZLimit = 9.9E30;  // XYZ points are clamped silently

// Numbers stored in the special rows of TxKeys. A new one needs its own case in read_special,
// whose default returns 0 without reading anything.
enum Special {
    SXYZ = 1,
    SPoint,
    SUTM,
    SCenter,
    SCenterX,
    SCenterY,
    SHPR,
    SXAzimuth,
    SLength,
    SLengthX,
    SLengthY,
    SSense,
    SDuty
};

// Keys can share a level slot. CENTER, CENTERX and CENTERY all go through LCenter, and HPR and
// XAZIMUTH through LHPR, so these compete as one field, while LENGTHX and LENGTHY have a slot each
// and LENGTH tries both.
const MdKey<R> TxKeys[] = {
    num_key<R>("TRKSTN", KeyKind::R8, R::LTrkStn, R::WTrkStn, &R::TrkStn, 1.0, Station),
    num_key<R>("STN", KeyKind::R8, R::LStn, R::WStn, &R::Stn, 1.0, Station),
    special_key<R>("XYZ", SXYZ, true),
    special_key<R>("POINT", SPoint, true),
    special_key<R>("UTM", SUTM, true),
    special_key<R>("CENTER", SCenter),
    special_key<R>("CENTERX", SCenterX),
    special_key<R>("CENTERY", SCenterY),
    special_key<R>("HPR", SHPR),
    special_key<R>("XAZIMUTH", SXAzimuth),
    // A blank or "*" azimuth or length is none (the save writes one that a
    // transmitter lacks so, after a block that gave it).
    num_key<R>("AZIMUTH", KeyKind::Azimuth, R::LAzimuth, R::WAzimuth, &R::Azimuth, MissingValueR8, Angle),
    num_key<R>("INCL", KeyKind::R4, R::LIncl, R::WIncl, &R::Incl, 0.0, clamp(-90, 90, Narrow, "G12.4", "F0.1")),
    special_key<R>("LENGTH", SLength),
    special_key<R>("LENGTHX", SLengthX),
    special_key<R>("LENGTHY", SLengthY),
    num_key<R>("AREA", KeyKind::R4, R::LArea, R::WArea, &R::Area, 1.0,
               clamp(1.0E-6, 1.0E20, "{k} = {v} <= {lo}  or > {hi} m^2")),
    num_key<R>("TURNS", KeyKind::I4, R::LTurns, R::WTurns, &R::Turns, 1, clamp(1, 1000, Wide, "I0", "I0")),
    special_key<R>("SENSE", SSense),
    num_key<R>("AMP", KeyKind::R4, R::LAmp, R::WAmp, &R::Amp, 1.0,
               with_line3(set_outside(-10000, 10000, 1.0, Wide), "TxAmp will be set to 1.0")),
    num_key<R>("FREQ", KeyKind::R4, R::LFreq, R::WFreq, &R::Freq, 1.0, clamp(1.0E-6, 10000, Wide)),
    num_key<R>("NWAVEFORM", KeyKind::I4, R::LNWaveform, R::WNWaveform, &R::NWaveform, 0,
               clamp(4, 2147483647, "{k} = {v} < 4 or > {hi}", "I0", "I0")),
    num_key<R>("NCYCLE", KeyKind::I4, R::LNCycle, R::WNCycle, &R::NCycle, 1, clamp(1, 2147483647, Wide, "I0", "I0")),
    special_key<R>("DUTY", SDuty),
    num_key<R>("DELAY", KeyKind::R4, R::LDelay, R::WDelay, &R::Delay, 1.0,
               clamp(0, 10000, "{k} = {v} < {lo}  or > {hi} usec", "G12.4", "F0.2")),
    num_key<R>("RAMP", KeyKind::R4, R::LRamp, R::WRamp, &R::Ramp, 1.0,
               clamp(0, 10000, "{k} = {v} < {lo}  or > {hi} usec", "G12.4", "F0.2")),
    text_key<R>("TYPE", R::LType, &R::Type, 16),
    text_key<R>("SN", R::LSN, &R::SN, 16),
};

// Up to three components into `point`, cleared first.
int read_components(const MetadataLine& ln, std::string_view prefix, const Range* range, int& counter,
                    R::Point& point) {
    // Clearing first means that a line with fewer than three components leaves the rest at 0, not
    // at the values of an earlier line.
    point = {0.0, 0.0, 0.0};
    const auto parts = md_components(ln);
    int status = 0;
    for (std::size_t j = 0; j < parts.size(); ++j) {
        const std::string name = md_element_name(prefix, static_cast<int>(j) + 1);
        // With a range the value is checked and a warning can be counted; a null range selects the
        // plain conversion with the silent limit.
        if (range) {
            status = read_value(ln, parts[j], name, KeyKind::R8, 0.0, *range, Line1, counter, point[j]);
        } else {
            status = md_convert(ln, parts[j], name, KeyKind::R8, 0.0, 1, point[j]);
            point[j] = std::clamp(point[j], -XYZLimit, XYZLimit);
        }
    }
    return status;
}

// A point or centre whose every part is missing ("*") is none: it is set
// missing, where its parts would read as 0:0:0.
bool given_missing(const MetadataLine& ln, R::Point& point) {
    // Only a negative conversion status counts as missing. A part with status 0 or above makes the
    // line an ordinary point.
    const auto missing = [](const std::string& part) {
        double v = 0.0;
        int st = 0;
        str_to_r8(part, 0.0, v, st);
        return st < 0;
    };
    const auto parts = md_components(ln);
    // One part that is not missing is enough to keep the point. A line without any parts also
    // passes this test, since all_of is true for an empty list.
    if (!std::all_of(parts.begin(), parts.end(), missing)) return false;
    point = {MissingValueR8, MissingValueR8, MissingValueR8};
    return true;
}

// A point key: the point's index is the last run of digits of the keyword.
int read_point(const MetadataLine& ln, int level, R& rec, bool utm, const Range* range) {
    // Works for both point arrays: utm picks the level slots, the last-point index, the array and
    // the warning counter together, so these four must stay matched. The index is checked before
    // it is used for any of them.
    int index = 1;
    int status = 0;
    str_to_i4index(ln.sKeyword, index, status);
    if (status != 0) {
        logerr({"Tx_MD_READ.WARNING: unable to read index value from", std::string(ln.key())});
        return status;
    }
    // Index 0 is accepted and stored, although tx_md_xyzn_to_xyzc starts at point 1.
    if (index < 0 || index > R::MaxPoint) {
        logerr({"Tx_MD_READ.WARNING: out-of-range index value in", std::string(ln.key()),
                "Index=" + std::to_string(index) + " <0 or >" + std::to_string(R::MaxPoint)});
        return 1;
    }
    // Each point has its own level slot. XYZ3 uses LXYZ0 + 3, and the UTM slots start MaxPoint + 1
    // = 5 places after LXYZ0, so the two runs do not overlap.
    if (!take_level(rec.KeyLevel[(utm ? R::LUTM0 : R::LXYZ0) + index], level)) return 0;
    (utm ? rec.nTxUTM : rec.nTxXYZ) = index;
    R::Point& point = (utm ? rec.UTM : rec.XYZ)[index];
    // A point whose every part is missing ("*", as the save writes a corner
    // the transmitter lacks) is no point: it gives no corner, where 0:0:0 would.
    if (given_missing(ln, point)) return -1;
    const std::string prefix = std::string(ln.key()) + "[";
    return read_components(ln, prefix, range, rec.nWarn[utm ? R::WUTM : R::WXYZ], point);
}

int read_length(const MetadataLine& ln, int level, R& rec, int unit) {
    int status = 0;
    // The level is tested per axis, so one line may set x and leave y to an earlier line. Fields
    // after the second are ignored.
    for (int i = 0; i < std::min(ln.nFld(), 2); ++i) {
        if (!take_level(rec.KeyLevel[R::LLengthX + i], level)) continue;
        status = read_value(ln, ln.fld(i), md_element_name("Tx.Length[", i + 1), KeyKind::Meters, MissingValueR8,
                            LengthRange, Line1, rec.nWarn[R::WLength], rec.Length[i], unit);
    }
    // A single field describes equal sides: one length of 50 m gives Length {50, 50}.
    if (ln.nFld() == 1) rec.Length[1] = rec.Length[0];
    return status;
}

// Cases take their level before converting anything; when it is refused the field stays as it was
// and the status is 0.
int read_special(int special, const MetadataLine& ln, int level, R& rec, int unit) {
    switch (special) {
        // XYZ and POINT fill the same array. They differ in the limit: XYZ is cut silently at
        // 9.9E30, while POINT is checked against 9.9E9 with a warning.
        case SXYZ: return read_point(ln, level, rec, false, nullptr);
        case SPoint: return read_point(ln, level, rec, false, &PointRange);
        case SUTM: return read_point(ln, level, rec, true, &UTMRange);
        case SCenter:
            if (!take_level(rec.KeyLevel[R::LCenter], level)) return 0;
            if (given_missing(ln, rec.Center)) return -1;
            return read_components(ln, "Tx.Center[", &CenterRange, rec.nWarn[R::WCenter], rec.Center);
        case SCenterX:
        case SCenterY:
            if (!take_level(rec.KeyLevel[R::LCenter], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::R8, MissingValueR8, CenterXY, Line1,
                              rec.nWarn[R::WCenter], rec.Center[special == SCenterX ? 0 : 1]);
        case SHPR: {
            if (!take_level(rec.KeyLevel[R::LHPR], level)) return 0;
            int status = 0;
            // Fields that the line does not give keep their values: a lone heading leaves pitch
            // and roll alone.
            for (int j = 0; j < std::min(ln.nFld(), 3); ++j)
                status = read_value(ln, ln.fld(j), md_element_name("Tx.HPR[", j + 1), KeyKind::Azimuth, 90.0, HPRRange,
                                    Line1, rec.nWarn[R::WHPR], rec.HPR[j]);
            return status;
        }
        // The x azimuth is the heading, so this writes the first element of HPR.
        case SXAzimuth:
            if (!take_level(rec.KeyLevel[R::LHPR], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::Azimuth, 90.0, Angle, Line1, rec.nWarn[R::WHPR],
                              rec.HPR[0]);
        case SLength: return read_length(ln, level, rec, unit);
        case SLengthX:
        case SLengthY: {
            const int i = special == SLengthX ? 0 : 1;
            if (!take_level(rec.KeyLevel[R::LLengthX + i], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::Meters, 1.0, LengthXY, Line1, rec.nWarn[R::WLength],
                              rec.Length[i], unit);
        }
        case SSense: {
            if (!take_level(rec.KeyLevel[R::LSense], level)) return 0;
            const int n = std::min(ln.nFld(), R::NSense);
            int status = 0;
            for (int i = 0; i < n; ++i)
                status = read_value(ln, ln.fld(i), md_element_name("Tx.Sense[", i + 1), KeyKind::R4, 1.0, SenseRange,
                                    Line1, rec.nWarn[R::WSense], rec.Sense[i]);
            // The last value given is repeated to the end of the array: fields 0.1 and 0.5 give
            // Sense[0] = 0.1 and 0.5 in Sense[1] to Sense[15].
            std::fill(rec.Sense.begin() + n, rec.Sense.end(), rec.Sense[n - 1]);
            return status;
        }
        case SDuty: {
            if (!take_level(rec.KeyLevel[R::LDuty], level)) return 0;
            float duty = rec.Duty;
            const int status = md_convert(ln, ln.fld(0), ln.key(), KeyKind::R4, 1.0, 1, duty);
            // A value up to 1 is a fraction of the period.
            if (duty <= 1.0001f) duty *= 100.0f;
            // The check must follow the scaling, because its limits are in percent: 0.5 has become
            // 50 and 1 has become 100 by now, while 25 is unchanged.
            range_check(DutyRange, Line1, ln.nline, ln.key(), duty, rec.nWarn[R::WDuty]);
            rec.Duty = duty;
            return status;
        }
        default: return 0;
    }
}

}  // namespace

void tx_md_initialize(TxMDRecord& rec, int mode) { md_reset(rec, mode); }

int Tx_MD_Read(const MetadataLine& ln, int level, TxMDRecord& rec, const UnitMDRecord& unit) {
    // Worked out before the lookup because both the special and the plain path need it for
    // lengths.
    const int length_unit = md_line_length_unit(ln, unit.Length);
    const MdKey<R>* row = find_key<R>(TxKeys, ln.sKeyword);
    if (!row) return 3;
    if (row->kind == KeyKind::Special) return read_special(row->special, ln, level, rec, length_unit);
    return read_plain_key(*row, Line1, ln, level, rec, rec.KeyLevel, rec.nWarn, length_unit);
}

// With fewer than two points the record is left untouched. Otherwise the centre is the mean of
// points 1 to n, but heading and length come from points 1 and 2 alone. Points (0, 0) and (100, 0)
// give centre (50, 0), heading 90 and both lengths 100.
int tx_md_xyzn_to_xyzc(TxMDRecord& rec) {
    const int n = rec.nTxXYZ;
    if (n < 2) return 0;
    R::Point sum{};
    for (int p = 1; p <= n; ++p)
        for (int c = 0; c < 3; ++c) sum[c] += rec.XYZ[p][c];
    for (int c = 0; c < 3; ++c) rec.Center[c] = sum[c] / n;
    // The subtraction is done in double and only the difference is narrowed, so large coordinates
    // do not lose the short distance between the points.
    const float dx = static_cast<float>(rec.XYZ[2][0] - rec.XYZ[1][0]);
    const float dy = static_cast<float>(rec.XYZ[2][1] - rec.XYZ[1][1]);
    const float d = std::sqrt(dx * dx + dy * dy);
    // Points this close together give no usable direction; heading and lengths then keep their
    // values, though the centre has already been replaced.
    if (d > 0.01f) {
        // Taking east before north makes the angle run clockwise from north, and the factor turns
        // radians into degrees. The result lies between -180 and 180, so a line due west gives
        // -90.
        rec.HPR[0] = std::atan2(dx, dy) * 57.29578f;
        rec.Length = {d, d};
    }
    return 0;
}

}  // namespace kestrel
