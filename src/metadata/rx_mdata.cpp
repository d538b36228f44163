#include "metadata/rx_mdata.h"

#include <algorithm>
#include <cmath>

#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = RxMDRecord;

constexpr std::string_view Line1 = "Rx_MD_Read.WARNING:";
constexpr std::string_view Wide = "{k} = {v} < {lo}  or > {hi}";
constexpr std::string_view Narrow = "{k} = {v} < {lo} or > {hi}";

constexpr Range Station = clamp(-9.9E9, 9.9E9, Wide);
constexpr Range Plot = clamp(-9.9E9, 9.9E9, Narrow);
constexpr Range UTMRange = clamp(-9.9E30, 9.9E30, Narrow);
constexpr double XYZLimit = 9.9E30;  // XYZ sets are clamped silently
constexpr Range Angle = clamp(-360, 360, Narrow, "G12.4", "F0.1");
constexpr Range Spacing = clamp(0.01, 9.9E9, Wide);
constexpr Range AreaRange = clamp(1.0E-6, 9.9E9, "{k} = {v} < {lo} or > {hi} m^2");
constexpr Range AreaComponent = clamp(1.0E-6, 9.9E9, Narrow);
constexpr Range AreaComponentF = clamp(1.0E-6, 9.9E9, Narrow, "F0.1");
constexpr float AreaFloor = 1.0E-6f;
constexpr float LengthLo = 0.01f;
constexpr float LengthHi = 9.9E9f;
constexpr Range Delay = clamp(0, 1.0E6, "{k} = {v} < {lo}  or > {hi} usec");

enum Special {
    SPltXYZ = 1,
    SPltUTM,
    SPltSXYZ,
    SPltSZXYZ,
    SPltSLZXYZ,
    SXYZ,
    SUTM,
    SCenter,
    SEast,
    SNorth,
    SElev,
    SHPR,
    SXAzimuth,
    SLength,
    SLengthX,
    SLengthY,
    SArea,
    SAreaX,
    SAreaY,
    SAreaZ,
    SCmp,
    SSensor
};

const MdKey<R> RxKeys[] = {
    num_key<R>("TRKSTN", KeyKind::R8, R::LTrkStn, R::WTrkStn, &R::TrkStn, 0.0, Station),
    num_key<R>("STN", KeyKind::R8, R::LStn, R::WStn, &R::Stn, 0.0, Station),
    special_key<R>("PLTXYZ", SPltXYZ),
    special_key<R>("PLTUTM", SPltUTM),
    special_key<R>("PLTSXYZ", SPltSXYZ),
    special_key<R>("PLTSZXYZ", SPltSZXYZ),
    special_key<R>("PLTSLZXYZ", SPltSLZXYZ),
    special_key<R>("XYZ", SXYZ, true),
    special_key<R>("UTM", SUTM, true),
    special_key<R>("CENTER", SCenter),
    special_key<R>("EAST", SEast),
    special_key<R>("NORTH", SNorth),
    special_key<R>("ELEV", SElev),
    special_key<R>("HPR", SHPR),
    special_key<R>("XAZIMUTH", SXAzimuth),
    num_key<R>("AZIMUTH", KeyKind::Azimuth, R::LAzimuth, R::WAzimuth, &R::Azimuth, 90.0, Angle),
    num_key<R>("INCL", KeyKind::R4, R::LIncl, R::WIncl, &R::Incl, 0.0, clamp(-90, 90, Narrow, "G12.4", "F0.1")),
    num_key<R>("ASPACE", KeyKind::Meters, R::LASpace, R::WASpace, &R::ASpace, 1.0, Spacing),
    num_key<R>("SSPACE", KeyKind::R4, R::LSSpace, R::WSSpace, &R::SSpace, 1.0, Spacing),
    special_key<R>("LENGTH", SLength),
    special_key<R>("LENGTHX", SLengthX),
    special_key<R>("LENGTHY", SLengthY),
    special_key<R>("AREA", SArea),
    special_key<R>("AREAX", SAreaX),
    special_key<R>("AREAY", SAreaY),
    special_key<R>("AREAZ", SAreaZ),
    num_key<R>("NSPACE", KeyKind::R4, R::LNSpace, R::WNSpace, &R::NSpace, 0.0, clamp(-990000, 990000, Wide)),
    special_key<R>("CMP", SCmp),
    special_key<R>("SENSOR", SSensor),
    named(
        num_key<R>("ANTSN", KeyKind::I4, R::LAntSN, R::WAntSN, &R::AntSN, 0, clamp(0, 2147483647, Narrow, "I0", "I0")),
        "Rx.AntSN"),
    named(num_key<R>("ANTSCALE", KeyKind::R4, R::LAntScale, R::WAntScale, &R::AntScale, 1.0,
                     set_outside(-9.9E9, 9.9E9, 1.0, Narrow)),
          "Rx.AntScale"),
    num_key<R>("CNTRES", KeyKind::R4, R::LCntRes, R::WCntRes, &R::CntRes, MissingValue,
               clamp(0, 1.0E32, "{k} = {v} < {lo}  or > {hi} ohm")),
    num_key<R>("SETUPSTN", KeyKind::R8, R::LSetupStn, R::WSetupStn, &R::SetupStn, 0.0, Station),
    num_key<R>("SETUPLENGTH", KeyKind::Meters, R::LSetupLength, R::WSetupLength, &R::SetupLength, 0.0,
               clamp(0, 1.0E9, "{k} = {v} < {lo}  or > {hi} m")),
    num_key<R>("WIRECAP", KeyKind::R4, R::LWireCap, R::WWireCap, &R::WireCap, 0.0,
               clamp(-10000, 10000, "{k} = {v} < {lo}  or > {hi} pF/m")),
    num_key<R>("ANTDELAY", KeyKind::R4, R::LAntDelay, R::WAntDelay, &R::AntDelay, 0.0, Delay),
    num_key<R>("ALIASDELAY", KeyKind::R4, R::LAliasDelay, R::WAliasDelay, &R::AliasDelay, 0.0, Delay),
    num_key<R>("ADDELAY", KeyKind::R4, R::LADDelay, R::WADDelay, &R::ADDelay, 0.0, Delay),
    num_key<R>("ADRAMP", KeyKind::R4, R::LADRamp, R::WADRamp, &R::ADRamp, 0.0,
               clamp(0, 10000, "{k} = {v} < {lo}  or > {hi} usec")),
    num_key<R>("T0DELAY", KeyKind::R4, R::LT0Delay, R::WT0Delay, &R::T0Delay, 0.0,
               clamp(-10000, 10000, "{k} = {v} < {lo}  or > {hi} usec")),
    ignored_key<R>("RXLOC"),
    ignored_key<R>("RYLOC"),
};

// The plot keywords: n values a.. into a work vector, then stored.
int read_plot(const MetadataLine& ln, int level, R& rec, int special) {
    const bool utm_only = special == SPltUTM;
    if (!take_level(rec.KeyLevel[utm_only ? R::LPltUTM : R::LPltXYZ], level)) return 0;
    const int n = special == SPltXYZ || special == SPltUTM ? 3 : special - SPltSXYZ + 4;
    std::array<double, 6> v{};
    int& counter = rec.nWarn[utm_only ? R::WPltUTM : R::WPltXYZ];
    const std::string prefix = std::string(ln.key()) + "[";
    int status = 0;
    for (int i = 0; i < std::min(n, ln.nFld()); ++i)
        status =
            read_value(ln, ln.fld(i), md_element_name(prefix, i + 1), KeyKind::R8, 0.0, Plot, Line1, counter, v[i]);
    switch (special) {
        case SPltXYZ: rec.PltXYZ = {v[0], v[1], v[2]}; break;
        case SPltUTM: rec.PltUTM = {v[0], v[1], v[2]}; break;
        case SPltSXYZ:
            rec.PltXYZ = {v[0], 0.0, v[3]};
            rec.PltUTM = {v[1], v[2], 0.0};
            break;
        case SPltSZXYZ:
            rec.PltXYZ = {v[0], 0.0, v[1]};
            rec.PltUTM = {v[2], v[3], v[4]};
            break;
        default:
            rec.PltXYZ = {v[0], v[1], v[2]};
            rec.PltUTM = {v[3], v[4], v[5]};
            break;
    }
    return status;
}

// One coordinate of a point set: silently limited in an XYZ set, with a
// warning in a UTM set.
int read_coordinate(const MetadataLine& ln, std::string_view fld, int j, int i, bool utm, R& rec, double& target) {
    const std::string name = std::string(ln.key()) + "[" + std::to_string(j) + "," + std::to_string(i) + "]";
    if (utm) return read_value(ln, fld, name, KeyKind::R8, 0.0, UTMRange, Line1, rec.nWarn[R::WUTM], target);
    const int status = md_convert(ln, fld, name, KeyKind::R8, 0.0, 1, target);
    target = std::clamp(target, -XYZLimit, XYZLimit);
    return status;
}

int read_point_set(const MetadataLine& ln, int level, R& rec, bool utm) {
    int s = 1;
    int status = 0;
    str_to_i4index(ln.sKeyword, s, status);
    if (status != 0) {
        logerr({utm ? "Rx_MD_READ.WARNING: unable to read Rx.UTM* index value from"
                    : "Rx_MD_READ.WARNING: unable to read Rx.XYZ* index value from",
                std::string(ln.key())});
        return status;
    }
    if (s < 0 || s >= R::NSets) {
        logerr({"Rx_MD_READ.WARNING: out-of-range index value in", std::string(ln.key()),
                "Index=" + std::to_string(s) + " <0 or >" + std::to_string(R::NSets - 1)});
        return 1;
    }
    if (!take_level(rec.KeyLevel[(utm ? R::LUTM0 : R::LXYZ0) + s], level)) return 0;
    int& count = (utm ? rec.nUTMPoint : rec.nXYZPoint)[s];
    R::PointSet& set = (utm ? rec.UTM : rec.XYZ)[s];
    count = 0;
    set.fill({0.0, 0.0, 0.0});
    if (ln.fld(0).find(':') != std::string_view::npos) {
        // One point per field, written x:y:z.
        for (int i = 0; i < std::min(ln.nFld(), R::NPoints); ++i) {
            count = i + 1;
            std::vector<std::string> sub;
            int nsub = 0;
            str_to_fld(ln.fld(i), ":", 3, nsub, sub, 16);
            for (int j = 0; j < nsub; ++j) status = read_coordinate(ln, sub[j], j + 1, i + 1, utm, rec, set[i][j]);
        }
    } else {
        // A flat list x1, y1, z1, x2, ...
        for (int k = 0; k < ln.nFld() && k / 3 < R::NPoints; ++k) {
            const int i = k / 3;
            const int j = k % 3;
            count = i + 1;
            status = read_coordinate(ln, ln.fld(k), j + 1, i + 1, utm, rec, set[i][j]);
        }
    }
    return status;
}

int read_center(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LCenter], level)) return 0;
    rec.Center = {0.0, 0.0, 0.0};
    const auto parts = md_components(ln);
    int status = 0;
    for (std::size_t j = 0; j < parts.size(); ++j)
        status = read_value(ln, parts[j], md_element_name("Rx.Center[", static_cast<int>(j) + 1), KeyKind::R8, 0.0,
                            Station, Line1, rec.nWarn[R::WCenter], rec.Center[j]);
    return status;
}

// Components of the heading, pitch and roll not given keep their values.
int read_hpr(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LHPR], level)) return 0;
    const auto parts = md_components(ln);
    int status = 0;
    for (std::size_t j = 0; j < parts.size(); ++j)
        status =
            read_value(ln, parts[j], ln.key(), KeyKind::Azimuth, 90.0, Angle, Line1, rec.nWarn[R::WHPR], rec.HPR[j]);
    return status;
}

// A dipole length out of range is not used, and ends the line.
int read_length(const MetadataLine& ln, int level, R& rec, int unit) {
    int status = 0;
    bool rejected = false;
    for (int i = 0; i < std::min(ln.nFld(), 2); ++i) {
        if (rec.KeyLevel[R::LLength1 + i] > level) continue;
        const std::string name = md_element_name("Rx.Length[", i + 1);
        float value = 1.0f;
        status = md_convert(ln, ln.fld(i), name, KeyKind::Meters, 1.0, unit, value);
        if (value >= LengthLo && value <= LengthHi) {
            rec.Length[i] = value;
            rec.KeyLevel[R::LLength1 + i] = level;
            continue;
        }
        md_warning(rec.nWarn[R::WLength], {std::string(Line1),
                                           name + " = " + md_edit("G12.4", value) + " < " + md_edit("G12.4", LengthLo) +
                                               " or > " + md_edit("G12.4", LengthHi),
                                           "Values will not be used."});
        rejected = true;
        break;
    }
    if (ln.nFld() == 1 && !rejected) rec.Length[1] = rec.Length[0];
    return status;
}

// One value sets all three areas; a unit field such as m^2 is passed over.
int read_area(const MetadataLine& ln, int level, R& rec) {
    int status = 0;
    for (int i = 0; i < std::min(ln.nFld(), 3); ++i) {
        if (!take_level(rec.KeyLevel[R::LArea1 + i], level)) continue;
        if (ln.fld(i).starts_with('m')) continue;
        const std::string name = md_element_name("Rx.Area[", i + 1);
        float value = rec.Area[i];
        status = md_convert(ln, ln.fld(i), name, KeyKind::R4, 1.0, 1, value);
        if (std::fabs(value) < AreaFloor) value = AreaFloor;
        range_check(AreaRange, Line1, ln.nline, name, value, rec.nWarn[R::WArea]);
        rec.Area[i] = value;
        for (int k = i + 1; k < 3; ++k) rec.Area[k] = value;
    }
    return status;
}

int read_cmp(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LCmp], level)) return 0;
    std::string cmp = md_text(ln.fld(0), 8);
    for (int i = 1; i < ln.nFld(); ++i) cmp = md_text(cmp + std::string(str_trim(ln.fld(i))), 8);
    rec.Cmp = cmp;
    return 0;
}

bool serial_number_text(std::string_view text) {
    const std::string_view t = str_rtrim(text);
    return !t.empty() && t.find_first_not_of("0123456789-") == std::string_view::npos;
}

int read_sensor(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LSensor], level)) return 0;
    rec.Sensor = md_text(ln.fld(0), 8);
    const std::string upper = str_upcase(ln.fld(0).substr(0, 32));
    const auto has = [&](std::string_view s) { return upper.find(s) != std::string::npos; };
    if (has("DBDT")) {
        rec.SensorKind = 2;
    } else if (has("B")) {
        rec.SensorKind = 3;
    } else if (has("DIPOLE")) {
        rec.SensorKind = 1;
    } else if (has("ANTSN")) {
        rec.SensorKind = 4;
    } else if (serial_number_text(upper)) {
        int serial = 0;
        int status = 0;
        fld_to_i4(ln.nline, ln.line, ln.fld(0), "Rx.Sensor", 0, serial, status);
        if (status == 0) {
            rec.SensorKind = 4;
            rec.AntSN = serial;
            rec.KeyLevel[R::LAntSN] = level;
        }
        return status;
    } else if (has("TXREF")) {
        rec.SensorKind = 5;
    } else {
        rec.SensorKind = 2;
    }
    return 0;
}

int read_special(int special, const MetadataLine& ln, int level, R& rec, int unit) {
    switch (special) {
        case SPltXYZ:
        case SPltUTM:
        case SPltSXYZ:
        case SPltSZXYZ:
        case SPltSLZXYZ: return read_plot(ln, level, rec, special);
        case SXYZ: return read_point_set(ln, level, rec, false);
        case SUTM: return read_point_set(ln, level, rec, true);
        case SCenter: return read_center(ln, level, rec);
        case SEast:
        case SNorth:
        case SElev:
            if (!take_level(rec.KeyLevel[R::LCenter], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::R8, 0.0, Station, Line1, rec.nWarn[R::WCenter],
                              rec.Center[special - SEast]);
        case SHPR: return read_hpr(ln, level, rec);
        case SXAzimuth:
            if (!take_level(rec.KeyLevel[R::LHPR], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::Azimuth, 90.0, Angle, Line1, rec.nWarn[R::WHPR],
                              rec.HPR[0]);
        case SLength: return read_length(ln, level, rec, unit);
        case SLengthX:
        case SLengthY: {
            const int i = special - SLengthX;
            if (!take_level(rec.KeyLevel[R::LLength1 + i], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::Meters, 1.0,
                              i == 0 ? Spacing : clamp(0.01, 9.9E9, Wide, "F0.1"), Line1, rec.nWarn[R::WLength],
                              rec.Length[i], unit);
        }
        case SArea: return read_area(ln, level, rec);
        case SAreaX:
        case SAreaY:
        case SAreaZ: {
            const int i = special - SAreaX;
            if (!take_level(rec.KeyLevel[R::LArea1 + i], level)) return 0;
            return read_value(ln, ln.fld(0), ln.key(), KeyKind::R4, 1.0, i == 0 ? AreaComponent : AreaComponentF, Line1,
                              rec.nWarn[R::WArea], rec.Area[i]);
        }
        case SCmp: return read_cmp(ln, level, rec);
        case SSensor: return read_sensor(ln, level, rec);
        default: return 0;
    }
}

}  // namespace

void rx_md_initialize(RxMDRecord& rec, int mode) { md_reset(rec, mode); }

int Rx_MD_Read(const MetadataLine& ln, int level, RxMDRecord& rec, const UnitMDRecord& unit) {
    const int length_unit = md_line_length_unit(ln, unit.Length);
    const MdKey<R>* row = find_key<R>(RxKeys, ln.sKeyword);
    if (!row) return 3;
    if (row->kind == KeyKind::Special) return read_special(row->special, ln, level, rec, length_unit);
    return read_plain_key(*row, Line1, ln, level, rec, rec.KeyLevel, rec.nWarn, length_unit);
}

}  // namespace kestrel
