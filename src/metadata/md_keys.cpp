/*
 * Supplies the conversions, number formatting and warnings that the group readers share. The
 * templates in the header drive it: read_value calls the md_convert overload that fits the
 * target's type, then range_check formats the value and limits with md_edit and hands them to
 * md_range_message. That fills the message templates through md_expand and passes the lines to
 * md_warning, which counts and logs them. The counters belong to the caller, and so decide when a
 * warning is the first of its key.
 */
#include "metadata/md_keys.h"

#include <algorithm>

#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

// Message lines hold 128 characters.
std::string message_line(std::string text) {
    if (text.size() > 128) text.resize(128);
    return text;
}

}  // namespace

std::string_view MetadataLine::key() const { return str_trim(sKey); }

// The cut comes before the trim, so blanks that end up last after cutting go too: "ab   cd" at
// width 4 gives "ab".
std::string md_text(std::string_view text, std::size_t width) {
    return std::string(str_rtrim(text.substr(0, std::min(width, text.size()))));
}

// The warning names the file and line being read, and is written to the
// log the user sees as well.
void md_warning(int& counter, std::span<const std::string> lines) {
    // Raised before the log call, since a count of 1 is what marks the first warning below.
    ++counter;
    std::vector<std::string> cut;
    cut.reserve(lines.size());
    for (const auto& l : lines) cut.push_back(message_line(l));
    // The place goes onto the first line only, which is then cut again; a long first line can
    // therefore lose part of the place.
    if (const std::string place = reading_place(); !place.empty() && !cut.empty())
        cut.front() = message_line(std::string(str_rtrim(cut.front())) + " " + place);
    logerr_seen(cut, counter == 1);
}

void md_warning(int& counter, std::initializer_list<std::string> lines) {
    md_warning(counter, std::span<const std::string>(lines.begin(), lines.size()));
}

std::string md_expand(std::string_view tmpl,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> tokens) {
    std::string out;
    std::size_t i = 0;
    while (i < tmpl.size()) {
        // A brace without a partner, or a name not among the tokens, is copied as plain text.
        // Inserted values are not scanned again, so a value that contains {k} stays as it is.
        if (tmpl[i] == '{') {
            const std::size_t close = tmpl.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view name = tmpl.substr(i + 1, close - i - 1);
                bool found = false;
                for (const auto& [token, value] : tokens) {
                    if (token == name) {
                        out += value;
                        found = true;
                        break;
                    }
                }
                if (found) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += tmpl[i++];
    }
    return out;
}

namespace {

// Fixed-point output may leave out the zero before the point (".00",
// "-.5"); messages show it, in a leading blank when there is one.
std::string with_leading_zero(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;
    const std::size_t point = text[first] == '-' ? first + 1 : first;
    if (point >= text.size() || text[point] != '.') return text;
    // Dropping one leading blank keeps the width, so columns still line up: "  .50" becomes "
    // 0.50" and " -.5" becomes "-0.5". The insert position is one less because the erase moved the
    // text left. Without a blank the text grows, ".00" to "0.00".
    if (first > 0) {
        text.erase(0, 1);
        text.insert(point - 1, "0");
    } else {
        text.insert(point, "0");
    }
    return text;
}

}  // namespace

std::string md_edit(std::string_view descriptor, double value) {
    return with_leading_zero(fortran_format("(" + std::string(descriptor) + ")", value));
}
std::string md_edit(std::string_view descriptor, float value) {
    return with_leading_zero(fortran_format("(" + std::string(descriptor) + ")", value));
}
// Whole numbers have no decimal point, so the leading-zero step is left out.
std::string md_edit(std::string_view descriptor, std::int64_t value) {
    return fortran_format("(" + std::string(descriptor) + ")", value);
}

void md_range_message(const Range& r, std::string_view group_line1, int nline, std::string_view name,
                      const std::string& value, const std::string& magnitude, const std::string& lo,
                      const std::string& hi, const std::string& replaced, int& counter) {
    // Needs a name of its own: the tokens hold only views, and a temporary string would be gone
    // before md_expand reads it.
    const std::string n = std::to_string(nline);
    const std::initializer_list<std::pair<std::string_view, std::string_view>> tokens = {
        {"n", n}, {"k", name}, {"v", value}, {"a", magnitude}, {"lo", lo}, {"hi", hi}, {"new", replaced}};
    const std::string_view line1 = r.line1.empty() ? group_line1 : r.line1;
    // An empty third template means a two-line warning; expanding it anyway would log a blank
    // line.
    if (r.line3.empty())
        md_warning(counter, {md_expand(line1, tokens), md_expand(r.line2, tokens)});
    else
        md_warning(counter, {md_expand(line1, tokens), md_expand(r.line2, tokens), md_expand(r.line3, tokens)});
}

std::string md_element_name(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i) + "]"; }

bool keyword_is(std::string_view keyword, std::string_view name) { return str_rtrim(keyword) == name; }

// Only I4 converts into an int. Any other kind leaves the value unchanged and returns 0.
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int /*length_unit*/, int& value) {
    int status = 0;
    if (kind == KeyKind::I4) fld_to_i4(ln.nline, ln.line, fld, label, static_cast<int>(def), value, status);
    return status;
}

// The length unit matters for Meters only; kinds other than Azimuth and Meters are read as a plain
// number.
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind kind, double def,
               int length_unit, float& value) {
    int status = 0;
    const float d = static_cast<float>(def);
    switch (kind) {
        case KeyKind::Azimuth: fld_to_r4azimuth(ln.nline, ln.line, fld, label, d, value, status); break;
        case KeyKind::Meters: fld_to_r4meters(ln.nline, ln.line, fld, label, length_unit, d, value, status); break;
        default: fld_to_r4(ln.nline, ln.line, fld, label, d, value, status); break;
    }
    return status;
}

// The kind is ignored for a double target, so a row of kind Azimuth or Meters needs a float target
// to get its special conversion.
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind /*kind*/, double def,
               int /*length_unit*/, double& value) {
    int status = 0;
    fld_to_r8(ln.nline, ln.line, fld, label, def, value, status);
    return status;
}

// The default arrives as a number like the others: 0 means false, anything else true.
int md_convert(const MetadataLine& ln, std::string_view fld, std::string_view label, KeyKind /*kind*/, double def,
               int /*length_unit*/, bool& value) {
    int status = 0;
    fld_to_l4(ln.nline, ln.line, fld, label, def != 0.0, value, status);
    return status;
}

int md_enumeration(const MetadataLine& ln, std::string_view fld, std::string_view display,
                   const std::vector<std::string>& labels, int& value, int& counter) {
    int status = 0;
    str_to_ienumeration(ln.answers, fld, display, labels, value, status);
    // Only the counter is raised here; no range warning is written for an enumeration.
    if (status != 0) ++counter;
    return status;
}

std::vector<std::string> md_components(const MetadataLine& ln) {
    std::vector<std::string> parts;
    // Only the first field decides. With 10:30:00 in it the parts are 10, 30 and 00, and later
    // fields are not looked at.
    if (ln.fld(0).find(':') != std::string_view::npos) {
        int n = 0;
        str_to_fld(ln.fld(0), ":", 3, n, parts, 16);
        // Sets the size to the number of parts found, because callers take size() as the part
        // count.
        parts.resize(static_cast<std::size_t>(n));
    } else {
        for (int i = 0; i < std::min(3, ln.nFld()); ++i) parts.push_back(md_text(ln.fld(i), 16));
    }
    return parts;
}

int md_line_length_unit(const MetadataLine& ln, int unit) {
    for (int i = 0; i < ln.nFld(); ++i) {
        const std::string_view f = ln.fld(i);
        // Two separate tests without an else make feet win within a field. For the fields 100ft
        // and 30m the unit becomes 2 and then 1; a line without these letters returns the unit
        // passed in.
        if (f.find_first_of("mM") != std::string_view::npos) unit = 1;
        if (f.find_first_of("fF") != std::string_view::npos) unit = 2;
    }
    return unit;
}

}  // namespace kestrel
