/*
 * Reads one metadata line of the GPS group into a GpsMDRecord. The keyword is looked up in
 * GpsKeys; a plain row goes to read_plain_key with the limits held in the row, while the special
 * rows go to the readers defined here. Every path applies the source-level rule to the key's own
 * KeyLevel slot before it converts, so a line of a lower level leaves the stored value alone.
 * Range warnings raise the key's counter in nWarn. Latitude and longitude differ from the other
 * keys in that a rejected value gives its level back.
 */
#include "metadata/gps_mdata.h"

#include "foundation/prm_data.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = GpsMDRecord;

constexpr std::string_view Line1 = "Gps_MD_Read.WARNING: at record {n}";
// Range holds its limits as double, which represents this value exactly, so the cast back to int
// in range_check returns the same limit.
constexpr std::int32_t MaxI4 = 2147483647;

// Values out of range are replaced by 0, never clamped.
constexpr Range Latitude = set_outside(-90, 90, 0, "{k} = {v} < -90 or > 90 deg", "F12.4", "F5.2");
constexpr Range Longitude = set_outside(-180, 180, 0, "{k} = {v}", "F12.4", "F5.2");
// A line1 set in the range wins over the one a reader passes, so these warnings open with
// GPS_MD_Read and not with Line1.
constexpr Range UTMCoordinate = with_line1(set_outside(-9.9E9, 9.9E9, 0, "{k} = {v} < {lo} or > {hi}", "G12.4", "F8.1"),
                                           "GPS_MD_Read.WARNING: at record {n}");
// read_time_offset tests these limits itself instead of calling range_check.
constexpr Range TimeOffset = set_outside(-12, 12, 0, "{k} = {v} < -12 or > 12 hour", "F8.1", "F8.1");

// Numbering starts at 1 because 0 is the default of MdKey::special and marks a plain row.
enum Special { SLat = 1, SLon, SUTMXYZ, SLocalTimeOffset };

// UTMZONE is tested by magnitude but keeps its sign: -17 is tested as 17 and stored as -17, while
// -75 fails as 75 and becomes 0.
const MdKey<R> GpsKeys[] = {
    special_key<R>("LAT", SLat),
    special_key<R>("LON", SLon),
    num_key<R>("ALT", KeyKind::R8, R::LAlt, R::WAlt, &R::Alt, 0,
               set_outside(-1.0E6, 1.0E6, 0, "{k} = {v} < -1.0E6 or > 1.0E6 m", "1P,E14.5", "F8.1")),
    text_key<R>("DATUM", R::LDatum, &R::Datum, 32),
    text_key<R>("PROJ", R::LProj, &R::Proj, 32),
    num_key<R>("UTMZONE", KeyKind::I4, R::LUTMZone, R::WUTMZone, &R::UTMZone, 0,
               with_magnitude(set_outside(1, 60, 0, "{k} = abs|{v}| < 1 or > 60", "I0", "I0"))),
    special_key<R>("UTMXYZ", SUTMXYZ),
    num_key<R>("WEEK", KeyKind::I4, R::LWeek, R::WWeek, &R::Week, 0,
               set_outside(0, MaxI4, 0, "{k} = {v} < 0 or > {hi}", "I0", "I0")),
    num_key<R>("SEC", KeyKind::R8, R::LSec, R::WSec, &R::Sec, 0,
               set_outside(0, 1.0E32, 0, "{k} = {v} < 0.0D0 or > 1.0E32 sec", "1P,E14.5", "F8.1")),
    special_key<R>("LOCALTIMEOFFSET", SLocalTimeOffset),
    num_key<R>("LEAPSECOND", KeyKind::I4, R::LLeapSecond, R::WLeapSecond, &R::LeapSecond, 0,
               set_outside(0, MaxI4, 0, "{k} = {v} < 0 or > {hi}", "I0", "I0")),
    num_key<R>("NUMSAT", KeyKind::I4, R::LNumSat, R::WNumSat, &R::NumSat, 0,
               set_outside(0, 64, 0, "{k} = {v} < 0 or > 64", "I0", "I0")),
    num_key<R>("PDOP", KeyKind::R4, R::LPDOP, R::WPDOP, &R::PDOP, 0, set_outside(0, 1000, 0, "{k} = {v}")),
    num_key<R>("STATUS", KeyKind::I4, R::LStatus, R::WStatus, &R::Status, 0,
               set_outside(-2147483646, MaxI4, 0, "{k} = {v} < {lo} or > {hi}", "I0", "I0")),
    num_key<R>("TCDAC", KeyKind::R4, R::LTCDAC, R::WTCDAC, &R::TCDAC, 0,
               set_outside(0, 1.0E32, 0, "{k} = {v} < 0.0 or > 1.0E32 TCDAC", "1P,E14.5", "F8.1")),
    text_key<R>("SN", R::LSN, &R::SN, 16),
    text_key<R>("FW", R::LFW, &R::FW, 16),
    text_key<R>("SW", R::LSW, &R::SW, 16),
};

// A latitude or longitude that is blank, "*", unreadable or out of range is
// stored as missing, and the line gives up its level: a 0 there would pass
// for a position on the equator.
int read_degrees(const MetadataLine& ln, int level, const Range& range, double& target, int& stored_level,
                 int& counter) {
    // take_level overwrites the stored level, so the old one must be saved first to be given back
    // on a rejected value.
    const int previous = stored_level;
    if (!take_level(stored_level, level)) return 0;
    double value = MissingValueR8;
    const int status = md_convert(ln, ln.fld(0), ln.key(), KeyKind::R8, MissingValueR8, 1, value);
    // With the level restored, a weaker line can still supply the position: if level 1 was stored
    // and a bad line of level 3 arrives, a later line of level 2 is taken. The target is cleared
    // even when an earlier line had filled it.
    if (status != 0 || value == MissingValueR8) {
        target = MissingValueR8;
        stored_level = previous;
        return status;
    }
    // The limits themselves are valid, so a latitude of exactly 90 or -90 is stored.
    if (value < range.lo || value > range.hi) {
        // The message is written directly because range_check would store the range's fixed 0. The
        // limit arguments stay empty since neither degree template uses {lo} or {hi}.
        md_range_message(with_line3(range, "{k} will be set = *"), Line1, ln.nline, ln.key(),
                         md_edit(range.edit2, value), "", "", "", "*", counter);
        target = MissingValueR8;
        stored_level = previous;
        // The status is 0 here because the text was readable; the rejection shows only in the
        // warning and its counter.
        return status;
    }
    target = value;
    return status;
}

int read_utmxyz(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LUTMXYZ], level)) return 0;
    // Cleared before reading, so a line with only easting and northing gives an elevation of 0 and
    // not the one from an earlier line.
    rec.UTMXYZ = {0.0, 0.0, 0.0};
    const auto parts = md_components(ln);
    int status = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string name = md_element_name("GPS.UTMXYZ[", static_cast<int>(i) + 1);
        status = read_value(ln, parts[i], name, KeyKind::R8, 0.0, UTMCoordinate, Line1, rec.nWarn[R::WUTMXYZ],
                            rec.UTMXYZ[i]);
    }
    // This is the status of the last component; those before it are overwritten in the loop.
    return status;
}

// The parts of an offset (hh:mm:ss in one field, or up to three fields) are
// joined into hh:mm:ss. The sign belongs to the whole offset: -3,30 is
// -3.5 hours.
int read_time_offset(const MetadataLine& ln, int level, R& rec) {
    if (!take_level(rec.KeyLevel[R::LLocalTimeOffset], level)) return 0;
    const auto parts = md_components(ln);
    if (parts.empty()) return 0;
    std::string joined;
    // Absent parts are filled with 00, so a single field -7 becomes -7:00:00 and the fields -3 and
    // 30 become -3:30:00.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) joined += ":";
        joined += i < parts.size() ? std::string(str_trim(parts[i])) : "00";
    }
    // The sign is taken off before the conversion and put back on the total. For -0:30:00 the
    // hours part alone could not carry it, as -0 equals 0; this way 0.5 is read and becomes -0.5.
    const bool negative = joined.starts_with('-');
    double hours = 0.0;
    int status = 0;
    fld_to_r8time(ln.nline, ln.line, negative ? std::string_view(joined).substr(1) : std::string_view(joined),
                  "Gps.LocalTimeOffset", 0.0, hours, status);
    if (negative && status == 0) hours = -hours;
    if (hours < TimeOffset.lo || hours > TimeOffset.hi) {
        // The warning shows the joined text and not the number of hours: -13:00:00 is reported as
        // written and the offset becomes 0.
        md_range_message(with_line3(TimeOffset, "{k} will be set = {new} hours"), Line1, ln.nline, ln.key(), joined, "",
                         "", "", md_edit("F8.1", 0.0), rec.nWarn[R::WLocalTimeOffset]);
        hours = 0.0;
    }
    rec.LocalTimeOffset = hours;
    return status;
}

}  // namespace

// Mode 0 carries the counters over, so a key that has already warned does not get a first warning
// again; any other mode clears them as well.
void gps_md_initialize(GpsMDRecord& rec, int mode) { md_reset(rec, mode); }

int Gps_MD_Read(const MetadataLine& ln, int level, GpsMDRecord& rec) {
    const MdKey<R>* row = find_key<R>(GpsKeys, ln.sKeyword);
    // An unknown keyword returns before the record, its levels or its counters are touched.
    if (!row) return 3;
    switch (row->special) {
        case SLat: return read_degrees(ln, level, Latitude, rec.Lat, rec.KeyLevel[R::LLat], rec.nWarn[R::WLat]);
        case SLon: return read_degrees(ln, level, Longitude, rec.Lon, rec.KeyLevel[R::LLon], rec.nWarn[R::WLon]);
        case SUTMXYZ: return read_utmxyz(ln, level, rec);
        case SLocalTimeOffset: return read_time_offset(ln, level, rec);
        default: return read_plain_key(*row, Line1, ln, level, rec, rec.KeyLevel, rec.nWarn);
    }
}

}  // namespace kestrel
