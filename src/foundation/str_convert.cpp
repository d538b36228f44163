/*
 * Converts the text fields of a record into numbers, flags, angles, times and dates, handing back
 * a value and a status instead of throwing on bad text. The str_to_ routines test for a missing
 * field, then read the text. The fld_ routines run one of them or parse the field themselves, and
 * send unreadable text to report, which fills the shared MessageLines and passes them to logerr.
 * The plain number routines try a quick scan before the full path, so both paths must agree on
 * what is missing and how many characters are read. Date conversion can reuse the last result
 * through a cache the caller owns.
 */
#include "foundation/str_convert.h"

#include <algorithm>
#include <string>

#include "foundation/log_file.h"
#include "foundation/str_convert_scan.h"
#include "foundation/str_helpers.h"

namespace kestrel {
namespace {

// Limits the first and third report lines, which carry caller text of any length; the record
// number line is short and is not cut.
constexpr std::size_t ReportWidth = 128;

bool has_star(std::string_view s) { return s.find('*') != std::string_view::npos; }
// A star anywhere marks the field missing, so "3*7", which the list readers would take as a repeat
// count and a 7, never reaches them from a routine that tests this first.
bool missing(std::string_view s) { return str_blank(s) || has_star(s); }

// The plain number readers also take "INF" in the first 32 characters as missing.
bool missing_number(std::string_view s) {
    // The star and blank tests cover the whole field, while the "INF" search below stops at
    // character 32.
    if (missing(s)) return true;
    const std::string_view head = s.substr(0, 32);
    // Writing the bound as i + 3 <= size keeps a field shorter than three characters out of the
    // loop; size - 3 would wrap around. The | 0x20 folds case, so "Inf" and "inf" match too, also
    // inside a longer word.
    for (std::size_t i = 0; i + 3 <= head.size(); ++i)
        if ((head[i] | 0x20) == 'i' && (head[i + 1] | 0x20) == 'n' && (head[i + 2] | 0x20) == 'f') return true;
    return false;
}

// The plain number readers: a missing field (-1) or one that does not read (1)
// leaves the default.
template <typename T, typename Read>
void read_plain_number(std::string_view fld, T def, T& value, int& status, Read read) {
    // The default goes in before the missing test, so the early return already leaves the right
    // value with status -1.
    value = def;
    status = -1;
    if (missing_number(fld)) return;
    status = read(fld, value) ? 0 : 1;
    // The reader writes straight into the caller's value, so the default is put back whatever a
    // failed read left there.
    if (status) value = def;
}

// The quick path of the plain number readers: the first item of the field's
// first read_width characters is a number the quick scan reads, and the rest
// of the field holds no missing mark. The quick scan takes no blank field and
// no item holding "*" or "INF", so a field it reads is not missing.
template <typename T>
bool quick_plain_number(std::string_view fld, std::size_t read_width, T& value) {
    // A false result says nothing about why, and value may no longer hold what the caller had. The
    // caller must then run read_plain_number, which sets value and status afresh.
    const char* begin = fld.data();
    const char* end = begin + fld.size();
    // An integer passes npos, so its scan may use the whole field; a real stops at 32 characters.
    const char* read_end = begin + std::min(fld.size(), read_width);
    const char* head_end = begin + std::min<std::size_t>(fld.size(), 32);
    const char* item_end = convert_scan::fast_number(convert_scan::skip_blanks(begin, read_end), read_end, value);
    // A readable first item is not enough: in "12 *" the scan gets 12, but the later star makes
    // the field missing. The null test must come first, as there is no item end to search from
    // otherwise.
    return item_end && !convert_scan::missing_mark_after(item_end, head_end, end);
}

// The three-line report of a field that does not convert.
void report(std::string line1, int nrec, std::string_view record) {
    // These lines overwrite whatever MessageLines held before, so a caller must not keep its own
    // text there across a failing conversion.
    MessageLines()[0] = str_cut(line1, ReportWidth);
    MessageLines()[1] = "Record number " + std::to_string(nrec);
    MessageLines()[2] = str_cut(str_rtrim(record), ReportWidth);
    logerr(3, MessageLines());
}

// The kind must end with its own blank, since none is added: "ERROR reading integer " with label
// "depth" and field "12x" gives "ERROR reading integer depth value from 12x".
std::string value_from(std::string_view kind, std::string_view label, std::string_view fld) {
    return std::string(kind) + std::string(str_trim(label)) + " value from " + std::string(str_rtrim(fld));
}

// Knows capitals only, so the text must be upper-cased first, as squished does.
bool letter(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The upper-cased field without blanks, cut at n characters.
std::string squished(std::string_view fld, std::size_t n) { return str_cut(str_upcase(str_squish(fld)), n); }

}  // namespace

void str_to_i4(std::string_view fld, std::int32_t def, std::int32_t& value, int& status) {
    // Set before the quick path because that path returns without touching status;
    // read_plain_number overwrites it otherwise.
    status = 0;
    if (quick_plain_number(fld, std::string_view::npos, value)) return;
    read_plain_number(fld, def, value, status, list_read_i4);
}

// The full reader accepts -9223372036854775808 but not the same digits without the sign, which
// leave the default with status 1.
void str_to_i8(std::string_view fld, std::int64_t def, std::int64_t& value, int& status) {
    status = 0;
    if (quick_plain_number(fld, std::string_view::npos, value)) return;
    read_plain_number(fld, def, value, status, list_read_i8);
}

// A real is read from the first 32 characters of the field.
void str_to_r4(std::string_view fld, float def, float& value, int& status) {
    status = 0;
    // The width given here and the substr in the reader below must stay equal, or the same field
    // could give different values on the two paths.
    if (quick_plain_number(fld, 32, value)) return;
    read_plain_number(fld, def, value, status,
                      [](std::string_view f, float& v) { return list_read_r4(f.substr(0, 32), v); });
}

void str_to_r8(std::string_view fld, double def, double& value, int& status) {
    status = 0;
    if (quick_plain_number(fld, 32, value)) return;
    read_plain_number(fld, def, value, status,
                      [](std::string_view f, double& v) { return list_read_r8(f.substr(0, 32), v); });
}

// Uses the general missing test, so "INF" is unreadable text here (status 1), not a missing field.
void str_to_l4(std::string_view fld, bool def, bool& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    status = 0;
    // Only the first non-blank character decides: "yes" and "10" are true, "No" is false. Any
    // other character leaves the default set above.
    switch (str_upcase(str_ladjust(fld).substr(0, 1))[0]) {
        case '1':
        case 'Y':
        case 'T': value = true; break;
        case '0':
        case 'N':
        case 'F': value = false; break;
        default: status = 1;
    }
}

void str_to_r4meters(std::string_view fld, int def_unit, float def, float& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    // Any unit below 1 counts as metres and any above 2 as feet. A unit letter in the field
    // overrides this.
    int unit = std::clamp(def_unit, 1, 2);
    std::string_view number = str_trim(fld);
    // The text before the first unit letter is the number: "100 ft" gives "100 " and feet, so 100
    // * 0.3048 = 30.48. A letter in front of the number leaves blank text and status 1.
    const std::size_t at = fld.find_first_of("mMfF");
    if (at != std::string_view::npos) {
        number = fld.substr(0, at);
        unit = (fld[at] == 'm' || fld[at] == 'M') ? 1 : 2;
    }
    // Read into a local, so that a failed read leaves the default in value.
    float v = 0.0f;
    if (str_blank(number) || !list_read_r4(number, v)) {
        status = 1;
        return;
    }
    value = unit == 1 ? v : v * 0.3048f;
    status = 0;
}

void str_to_r4azimuth(std::string_view fld, float def, float& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    std::string work = str_upcase(str_ladjust(fld).substr(0, 8));
    auto quadrant = [](char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; };
    // A compass letter in the first or second place selects the word and bearing path. Anything
    // else is read as a plain number and returned as it stands, without folding it into 0 to 360.
    const bool compass = quadrant(work[0]) || (work.size() > 1 && quadrant(work[1]));
    if (!compass) {
        // An unreadable text is a failure here like everywhere else.
        float v = 0.0f;
        status = list_read_r4(work, v) ? 0 : 1;
        if (status == 0) value = v;
        return;
    }
    const std::string word(str_rtrim(work));
    // The two-direction words (cut at 8 characters: "NORTHEAS") go before
    // NORTH and SOUTH, which they contain.
    static const std::pair<const char*, const char*> words[] = {
        {"NORTHE", "N45E"}, {"NORTHW", "N45W"}, {"SOUTHE", "S45E"}, {"SOUTHW", "S45W"},
        {"NORTH", "N00E"},  {"SOUTH", "S00W"},  {"EAST", "N90E"},   {"WEST", "N90W"},
        {"NE", "N45E"},     {"NW", "N45W"},     {"SE", "S45E"},     {"SW", "S45W"},
    };
    bool replaced = false;
    // A word is replaced by its bearing, so words and bearings share the decoding below. The first
    // hit wins: "SOUTHWEST" is cut to "SOUTHWES", matches SOUTHW, becomes "S45W" and ends as 180 +
    // 45 = 225.
    for (const auto& [w, b] : words) {
        if (word.find(w) != std::string::npos) {
            work = b;
            replaced = true;
            break;
        }
    }
    // Single letters must match the whole word, since a bearing such as "N45E" contains them as
    // well.
    if (!replaced) {
        if (word == "N")
            work = "N00E";
        else if (word == "S")
            work = "S00W";
        else if (word == "E")
            work = "N90E";
        else if (word == "W")
            work = "N90W";
    }
    // Dropping blanks lets "N 45 E" decode like "N45E", because the fields are found by position.
    work = str_squish(work);
    // The padding makes characters 1 to 3 exist for the fixed-position reads below, even for a
    // one-letter text.
    work.resize(std::max<std::size_t>(work.size(), 4), ' ');
    std::int32_t d = 0;
    const std::string degrees = work.substr(1, 2);
    // The degrees must be exactly two digits: "N5E" yields "5E" and fails, while "N05E" reads. The
    // digit test comes first because list_read_i4 would accept a sign or a trailing blank.
    if (degrees.find_first_not_of("0123456789") != std::string::npos || !list_read_i4(degrees, d) || d < 0 || d > 90) {
        status = 1;
        return;
    }
    const char a = work[0], b = work[3];
    // Provisional: the last branch turns it into 1 when the letters form no quadrant, as in
    // "N45.5E", whose fourth character is a point. Otherwise "S30E" gives 150, "S30W" 210 and
    // "N30W" 330.
    status = 0;
    if (a == 'N' && b == 'E')
        value = static_cast<float>(d);
    else if (a == 'S' && b == 'E')
        value = static_cast<float>(180 - d);
    else if (a == 'S' && b == 'W')
        value = static_cast<float>(180 + d);
    else if (a == 'N' && b == 'W')
        value = static_cast<float>(360 - d);
    else
        status = 1;
}

namespace {
// The line-number characters of a field: signs, points, slashes and digits.
std::string line_number_text(std::string_view fld, std::string& work) {
    // Blanks go before the cut, so the 16 characters counted are non-blank ones. The text is
    // handed back through work because str_to_r8line looks in it for a letter.
    work = squished(fld, 16);
    std::string kept;
    for (char c : work)
        if (c == '+' || c == '-' || c == '.' || c == '/' || digit(c)) kept += c;
    return kept;
}
}  // namespace

void str_to_r4line(std::string_view fld, float def, float& value, int& status) {
    value = def;
    status = -1;
    const std::string_view left = str_ladjust(fld);
    // Only a leading star means missing here, unlike in missing(): "12*" still reads as 12.
    if (left.empty() || left[0] == '*') return;
    std::string work;
    const std::string kept = line_number_text(fld, work);
    status = 0;
    // With no usable character the default stands with status 0, so fld_to_r4line reports nothing.
    if (kept.empty()) return;
    float v = 0.0f;
    // A slash is kept in the text but ends the item when it is read, so "L12/5" gives 12.
    if (list_read_r4(kept, v))
        value = v;
    else
        status = 1;
}

void str_to_r8line(std::string_view fld, double def, double& value, int& status) {
    value = def;
    status = -1;
    const std::string_view left = str_ladjust(fld);
    if (left.empty() || left[0] == '*') return;
    std::string work;
    const std::string kept = line_number_text(fld, work);
    status = 0;
    if (kept.empty()) {
        // A line named by a letter: its place in the alphabet, as a failure.
        const auto at = std::find_if(work.begin(), work.end(), letter);
        // The first letter counts: "B" gives 1 and "LINE" gives 11. A text with no letter gives 0.
        // This is a status 1 result whose value is not the default, so callers must not assume the
        // default on failure.
        value = at == work.end() ? 0.0 : static_cast<double>(*at - 'A');
        status = 1;
        return;
    }
    double v = 0.0;
    if (list_read_r8(kept, v))
        value = v;
    else
        status = 1;
}

void str_to_r8time(std::string_view fld, double def, double& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    double v = 0.0;
    // A colon cannot be part of a number, so "12:30:36" fails here and goes on to the clock
    // parsing, while "12.5" is taken as hours.
    if (list_read_r8(fld, v)) {
        value = v;
        status = 0;
        return;
    }
    // Stands for each early return below, until all three parts have been read.
    status = 1;
    const std::string_view text = str_rtrim(fld);
    const std::size_t i1 = text.find(':'), i2 = text.rfind(':');
    // Requires text before the first colon, between the two and after the last. "12:30" has one
    // colon, so i1 equals i2 and it is refused.
    if (i1 == std::string_view::npos || i1 == 0 || i2 + 1 >= text.size() || i2 <= i1 + 1) return;
    // Takes at most two characters before the first colon, so a prefix is ignored: "T12:30:36"
    // gives 12 + (30 + 36/60)/60 = 12.51. With the colon at position 1, as in "9:05:00", the
    // single character is used.
    const std::string_view hours = text.substr(i1 >= 2 ? i1 - 2 : 0, i1 >= 2 ? 2 : i1);
    std::int32_t h = 0, m = 0;
    double s = 0.0;
    if (!list_read_i4(hours, h) || !list_read_i4(text.substr(i1 + 1, i2 - i1 - 1), m) ||
        !list_read_r8(text.substr(i2 + 1), s))
        return;
    value = h + (m + s / 60.0) / 60.0;
    status = 0;
}

void str_to_i4version(std::string_view fld, std::int32_t def, std::int32_t& value, int& status) {
    value = def;
    status = -1;
    const std::string_view left = str_ladjust(fld);
    if (left.empty() || left[0] == '*') return;
    std::string digits;
    // Signs and points are dropped with the letters, so the result is never negative.
    for (char c : squished(fld, 16))
        if (digit(c)) digits += c;
    status = 0;
    if (digits.empty()) return;
    std::int32_t v = 0;
    // The text is pure digits by now, so this fails only when the number exceeds 2147483647.
    if (list_read_i4(digits, v))
        value = v;
    else
        status = 1;
}

void str_to_i4index(std::string_view fld, std::int32_t& index, int& status) {
    index = 1;
    status = -1;
    const std::string_view text = str_rtrim(fld);
    if (text.empty()) return;
    // Scans back to the last digit, then to the start of its run: in "Ch12b" end stops at 4 and
    // start at 2, giving "12". A sign before the run is not looked at.
    std::size_t end = text.size();
    while (end > 0 && !digit(text[end - 1])) --end;
    // No digit counts as missing: status stays -1 and index stays 1.
    if (end == 0) return;
    std::size_t start = end;
    while (start > 0 && digit(text[start - 1])) --start;
    std::int32_t v = 0;
    if (list_read_i4(text.substr(start, end - start), v)) {
        index = v;
        status = 0;
    } else {
        status = 1;
    }
}

void str_to_julianday(DateTextCache& cache, std::string_view fld, int def, int& jday, int& status) {
    const std::string_view text = str_rtrim(fld);
    // A hit skips parsing. Only trailing blanks are ignored, so the same date with different
    // leading blanks is parsed again.
    if (cache.valid && text == cache.text) {
        jday = cache.jday;
        status = 0;
        return;
    }
    if (text.find('/') != std::string_view::npos)
        jday_from_smmddyyyy(fld, def, jday, status);
    else
        jday_from_syyyymmdd(fld, def, jday, status);
    // Only successes are stored, which is why a hit can return status 0 without regard to def. A
    // failed date leaves the earlier entry in place.
    if (status == 0) {
        cache.text = std::string(str_rtrim(text.substr(0, 16)));
        cache.jday = jday;
        // A longer text is stored cut, so its entry is marked invalid; otherwise a different field
        // equal to those 16 characters would match it.
        cache.valid = text.size() <= 16;
    }
}

void str_to_julianday(std::string_view fld, int def, int& jday, int& status) {
    // This cache ends with the call, so nothing is reused; a caller converting many records gains
    // by passing its own.
    DateTextCache cache;
    str_to_julianday(cache, fld, def, jday, status);
}

// ---------------------------------------------------------------- reporting partners

// A conversion whose unreadable field is reported as "<kind><label> value from <field>".
template <class T, class Convert>
void reported(Convert convert, const char* kind, int nrec, std::string_view record, std::string_view fld,
              std::string_view label, T def, T& value, int& status) {
    convert(fld, def, value, status);
    // Missing fields have status -1 and pass silently.
    if (status > 0) report(value_from(kind, label, fld), nrec, record);
}

void fld_to_i4(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int32_t def,
               std::int32_t& value, int& status) {
    reported(str_to_i4, "ERROR reading integer ", nrec, record, fld, label, def, value, status);
}

void fld_to_i8(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int64_t def,
               std::int64_t& value, int& status) {
    reported(str_to_i8, "ERROR reading integer ", nrec, record, fld, label, def, value, status);
}

void fld_to_l4(int nrec, std::string_view record, std::string_view fld, std::string_view label, bool def, bool& value,
               int& status) {
    // Does not go through reported, because its message puts the label before the accepted
    // answers.
    str_to_l4(fld, def, value, status);
    if (status > 0)
        report("ERROR reading " + std::string(str_trim(label)) + " Yes/No, True/False or 1/0 response from " +
                   std::string(str_rtrim(fld)),
               nrec, record);
}

void fld_to_r4(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def, float& value,
               int& status) {
    reported(str_to_r4, "ERROR reading real*4 ", nrec, record, fld, label, def, value, status);
}

void fld_to_r8(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
               double& value, int& status) {
    reported(str_to_r8, "ERROR reading real*8 ", nrec, record, fld, label, def, value, status);
}

void fld_to_r4meters(int nrec, std::string_view record, std::string_view fld, std::string_view label, int def_unit,
                     float def, float& value, int& status) {
    // Binds def_unit so that the converter has the four-argument form reported calls.
    const auto in_metres = [def_unit](std::string_view f, float d, float& v, int& st) {
        str_to_r4meters(f, def_unit, d, v, st);
    };
    reported(in_metres, "ERROR reading real*4 ", nrec, record, fld, label, def, value, status);
}

void fld_to_r4line(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                   float& value, int& status) {
    reported(str_to_r4line, "ERROR reading numeric ", nrec, record, fld, label, def, value, status);
}

void fld_to_r8line(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                   double& value, int& status) {
    // A line named by a letter is reported too, although it returns the letter's place as its
    // value.
    reported(str_to_r8line, "ERROR reading numeric ", nrec, record, fld, label, def, value, status);
}

void fld_to_i4version(int nrec, std::string_view record, std::string_view fld, std::string_view label, std::int32_t def,
                      std::int32_t& value, int& status) {
    reported(str_to_i4version, "ERROR reading numeric ", nrec, record, fld, label, def, value, status);
}

void fld_to_r4azimuth(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                      float& value, int& status) {
    reported(str_to_r4azimuth, "ERROR reading azimuth or bearing ", nrec, record, fld, label, def, value, status);
}

void fld_to_r8time(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                   double& value, int& status) {
    str_to_r8time(fld, def, value, status);
    if (status > 0)
        report("ERROR reading hh:mm:ss " + std::string(str_trim(label)) + " value from \"" +
                   std::string(str_rtrim(fld)) + "\"",
               nrec, record);
}

void fld_to_r4pitch(int nrec, std::string_view record, std::string_view fld, std::string_view label, float def,
                    float& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    const std::string work = str_upcase(str_ladjust(fld).substr(0, 16));
    // Holds for the three letter cases and for a good number; only the failing read changes it.
    status = 0;
    if (work[0] == 'U')
        value = 90.0f;
    else if (work[0] == 'H')
        value = 0.0f;
    else if (work[0] == 'D')
        value = -90.0f;
    else if (!list_read_r4(work, value)) {
        // The read above was given the caller's value directly, so the default is restored here.
        value = def;
        status = 1;
        report(value_from("ERROR reading pitch ", label, fld), nrec, record);
    }
}

void fld_nmea_to_r8time(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                        double& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    std::string work(str_ladjust(fld).substr(0, 16));
    // Padding to a fixed 16 characters keeps the column cuts below in range for short fields. With
    // "1230" the seconds are then blank, and the read fails.
    work.resize(16, ' ');
    std::int32_t h = 0, m = 0;
    double s = 0.0;
    if (list_read_i4(work.substr(0, 2), h) && list_read_i4(work.substr(2, 2), m) && list_read_r8(work.substr(4), s)) {
        const double hours = std::abs(h) + (m + s / 60.0) / 60.0;
        // The sign is also taken from the text, since "-0" reads as plain 0: "-03000" has h = 0
        // and m = 30 and must give -0.5.
        value = (h < 0 || work[0] == '-') ? -hours : hours;
        status = 0;
        return;
    }
    status = 1;
    report(value_from("ERROR reading hhmmss.ss ", label, fld), nrec, record);
}

void fld_nmea_to_r8deg(int nrec, std::string_view record, std::string_view fld, std::string_view label, double def,
                       double& value, int& status) {
    value = def;
    status = -1;
    if (missing(fld)) return;
    std::string work(str_ladjust(fld).substr(0, 16));
    // Measured before the padding, as it stands in for the point's position when there is none:
    // "4807" is then read as 48 degrees 7 minutes.
    const std::size_t len = str_rtrim(work).size();
    work.resize(16, ' ');
    std::size_t point = work.find('.');
    if (point == std::string::npos) point = len;
    status = 1;
    // The minutes take the two digits before the point.
    if (point < 2 || point - 2 == 0 || point - 2 >= 16) return;
    // The degrees take whatever precedes the minutes, so two and three digits both work:
    // "4807.038" splits into 48 and 07.038, giving 48 + 7.038/60 = 48.1173.
    const std::size_t minutes_at = point - 2;
    std::int32_t d = 0;
    double m = 0.0;
    const std::string degrees = work.substr(0, minutes_at);
    if (list_read_i4(degrees, d) && list_read_r8(work.substr(minutes_at), m)) {
        const double deg = std::abs(d) + m / 60.0;
        // As with the time, the leading minus is tested separately so that "-0030.5" keeps its
        // sign.
        value = (d < 0 || work[0] == '-') ? -deg : deg;
        status = 0;
        return;
    }
    // The format named in the message follows the width of the degrees part, where a sign counts
    // as a character.
    report(
        std::string(degrees.size() > 2 ? "ERROR reading NMEA-format dddmm.mmm" : "ERROR reading NMEA-format ddmm.mmm") +
            " " + value_from("", label, fld),
        nrec, record);
}

}  // namespace kestrel
