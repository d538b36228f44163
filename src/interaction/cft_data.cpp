/*
 * Turns a text colour file, or five built-in rows, into a small table and interpolates each colour
 * channel from it. Control runs from the start-up call through a file search to a stream parser,
 * which collects clamped rows in local vectors, sorts them by percent, drops ties and only then
 * writes the table. Because nothing is written until a valid row exists, the ramp already in the
 * table survives a failed read.
 */
#include "interaction/cft_data.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_convert.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

constexpr std::size_t ColourLineLength = 128;

struct BuiltInRow {
    float percent, red, green, blue;
};
constexpr BuiltInRow BuiltInRamp[] = {
    {0, 0, 0, 255}, {25, 0, 255, 255}, {50, 0, 255, 0}, {75, 255, 255, 0}, {100, 255, 0, 0},
};

// A marker anywhere drops the whole line, so a row followed by a remark, such as "50 0 255 0 !
// green", is not read.
bool skipped_line(std::string_view line) {
    if (line.find("ColorMap") != std::string_view::npos) return true;
    if (line.find_first_of("\"!\\/") != std::string_view::npos) return true;
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Four numbers separated by blanks or commas; anything after them is ignored.
bool read_four(std::string_view line, float (&v)[4]) {
    std::size_t pos = 0;
    for (float& value : v) {
        pos = line.find_first_not_of(" \t\r", pos);
        if (pos == std::string_view::npos) return false;
        std::size_t end = line.find_first_of(" \t\r,", pos);
        if (end == std::string_view::npos) end = line.size();
        if (end == pos || !list_read_r4(line.substr(pos, end - pos), value)) return false;
        pos = line.find_first_not_of(" \t\r", end);
        // At most one comma is passed over per number. In "1,,2" the next round starts on the
        // second comma, finds an empty token and fails.
        if (pos != std::string_view::npos && line[pos] == ',') ++pos;
    }
    return true;
}

}  // namespace

ColourFillTable::ColourFillTable() {
    for (const BuiltInRow& row : BuiltInRamp) {
        percent[nColourRows] = row.percent;
        red[nColourRows] = row.red;
        green[nColourRows] = row.green;
        blue[nColourRows] = row.blue;
        ++nColourRows;
    }
}

void cft_initialize(ColourFillTable& table, const std::string& file_name) {
    logtext("");
    logtext("Initializing color fill tables");
    table = ColourFillTable{};
    CFT_Read(table, file_name);
}

int CFT_Read(ColourFillTable& table, const std::string& file_name) {
    std::string found = file_name;
    std::error_code ec;
    // The error_code form of exists makes a file system error count as not found instead of
    // throwing.
    if (file_name.empty() || !std::filesystem::exists(file_name, ec)) {
        int status = 0;
        found = find_file(file_name_part(file_name), status);
        if (status != 0) return 1;
    }
    logtext("Reading color-fill RGB values from " + found);
    std::ifstream in(found);
    if (!in) return errno != 0 ? errno : 1;
    return CFT_Read(table, in, file_name);
}

int CFT_Read(ColourFillTable& table, std::istream& in, std::string_view name) {
    std::vector<float> p, r, g, b;
    bool reported = false;
    int line_number = 0;
    std::string text;
    while (std::getline(in, text)) {
        ++line_number;
        // Text past 128 characters is not looked at, neither for numbers nor for the markers that
        // skip a line.
        const std::string_view line = std::string_view(text).substr(0, ColourLineLength);
        if (skipped_line(line)) continue;
        float v[4];
        if (!read_four(line, v)) {
            // One message per read: later malformed lines are dropped silently and the reading
            // goes on.
            if (!reported) {
                reported = true;
                logerr({("CFT_Read.ERROR while reading " + file_name_part(name)).substr(0, ColourLineLength),
                        "reading (percent_range,red,green,blue) values from line " + std::to_string(line_number),
                        std::string(line)});
            }
            continue;
        }
        // Row 102 ends the reading. The cap acts in file order, before sorting, so it keeps the
        // first 101 valid rows and not the lowest percents.
        if (static_cast<int>(p.size()) == MaxColourRows) break;
        p.push_back(std::clamp(v[0], 0.0f, 100.0f));
        r.push_back(std::clamp(v[1], 0.0f, 255.0f));
        g.push_back(std::clamp(v[2], 0.0f, 255.0f));
        b.push_back(std::clamp(v[3], 0.0f, 255.0f));
    }
    const int n = static_cast<int>(p.size());
    if (n == 0) {
        logerr_file({"CFT_Read.ERROR: Did not find any valid color-fill values in", std::string(name)});
        return 1;
    }

    std::vector<int> idx(static_cast<std::size_t>(n));
    heapsort_r4(n, p, idx);
    reorder_r4(n, idx, p);
    reorder_r4(n, idx, r);
    reorder_r4(n, idx, g);
    reorder_r4(n, idx, b);
    // Of rows with equal percent the first after sorting stays.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // Comparing with the last kept row gives the strict ascent: percents 0, 25, 25, 50 fill
        // three rows. Clamping can make ties too, as 120 and 100 both end as 100.
        if (kept > 0 && !(p[i] > table.percent[kept - 1])) continue;
        table.percent[kept] = p[i];
        table.red[kept] = r[i];
        table.green[kept] = g[i];
        table.blue[kept] = b[i];
        ++kept;
    }
    // Entries past the count keep their former values, so readers must stop at nColourRows.
    table.nColourRows = kept;
    return 0;
}

void cft_get(const ColourFillTable& table, float percent, int& red, int& green, int& blue) {
    static constexpr float flat[2] = {0.0f, 0.0f};
    const int n = table.nColourRows;
    const std::span<const float> x(table.percent.data(), static_cast<std::size_t>(n));
    auto channel = [&](const std::array<float, MaxColourRows>& c) {
        float v = 0.0f;
        P1Intrp_R4(n, x, std::span<const float>(c.data(), static_cast<std::size_t>(n)), flat, percent, v);
        // At 12.5 percent of the built-in ramp green is 127.5, halfway from 0 to 255, and is
        // rounded to 128.
        return static_cast<int>(std::lround(v));
    };
    red = channel(table.red);
    green = channel(table.green);
    blue = channel(table.blue);
}

void cft_data() {}

}  // namespace kestrel
