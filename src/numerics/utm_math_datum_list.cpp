// The datum list for the dialogs and the matching of a user's datum name.
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/enum_match.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "numerics/utm_math.h"

namespace kestrel {

namespace {

// Work texts of the name matching are this wide, blank-padded.
constexpr std::size_t MatchWidth = 64;
// An alias counts only where it is followed by blanks up to this width.
constexpr std::size_t AliasWidth = 16;

struct DatumAlias {
    std::string_view alias;
    std::string_view replacement;
};

// Each North American alias leads to its own family of names, so that the
// closest-name search that follows cannot cross from NAD 1983 to NAD 1927.
constexpr std::array<DatumAlias, 4> DatumAliasTable = {{
    {"NAD27", "NORTH AMERICAN 1927"},
    {"NAD83", "NORTH AMERICAN 1983"},
    {"WGS72", "WGS84"},
    {"WGS 84", "WGS84"},
}};

// Text longer than width is cut, so the result is exactly width characters long in either case.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Leaves table row 1 as the sole entry. The count and the three parallel vectors are set together,
// because iutmdatumtodatumlist treats a list with a vector shorter than the count as broken.
void reset_to_wgs84(DatumList& list) {
    list.nDatumList = 1;
    list.sDatumList.assign(1, std::string(DatumTable[0].name));
    list.sDatumListUp.assign(1, str_upcase(DatumTable[0].name));
    list.iDatumList.assign(1, 1);
}

bool box_bound_ok(double value, double limit, std::string_view what, std::string_view range) {
    if (std::isfinite(value) && std::fabs(value) <= limit) return true;
    logerr({"UTM_Set_DatumList.ERROR:", std::string(what) + fortran_format("(F12.3)", value) + std::string(range)});
    return false;
}

}  // namespace

void UTM_Set_DatumList(double west, double east, double south, double north, DatumList& list) {
    reset_to_wgs84(list);
    // The tests short-circuit, so just the first bad bound is logged. The list already holds WGS84
    // by then, which makes the early return complete.
    if (!box_bound_ok(west, 180.0, "Invalid longitude minimum=", " < -180 or > 180") ||
        !box_bound_ok(east, 180.0, "Invalid longitude maximum=", " < -180 or > 180") ||
        !box_bound_ok(south, 90.0, "Invalid latitude minimum=", " < -90 or > 90") ||
        !box_bound_ok(north, 90.0, "Invalid latitude maximum=", " < -90 or > 90"))
        return;
    // Row 1 came in with the reset, without an overlap test; starting at 2 keeps it from appearing
    // twice.
    for (int row = 2; row <= NDatums; ++row) {
        const DatumRecord& d = datum_row(row);
        if (west <= d.east && east >= d.west && south <= d.north && north >= d.south) {
            list.sDatumList.emplace_back(d.name);
            list.sDatumListUp.push_back(str_upcase(d.name));
            list.iDatumList.push_back(row);
        }
    }
    list.nDatumList = static_cast<int>(list.iDatumList.size());
}

int iutmdatumtodatumlist(DatumList& list, int row) {
    // A negative count becomes a huge n here, but the first test below rejects it before n is
    // compared.
    const auto n = static_cast<std::size_t>(list.nDatumList);
    if (list.nDatumList < 1 || list.nDatumList > NDatums || list.sDatumList.size() < n ||
        list.sDatumListUp.size() < n || list.iDatumList.size() < n) {
        reset_to_wgs84(list);
        return 1;
    }
    if (row < 1 || row > NDatums) return 1;
    for (int p = 1; p <= list.nDatumList; ++p)
        if (list.row(p) == row) return p;
    return 1;
}

bool utm_match_datum(const DatumList& list, std::string_view datum_text, int& position) {
    position = 1;
    std::string work = padded(str_upcase(datum_text), MatchWidth);

    for (const auto& [alias, replacement] : DatumAliasTable) {
        // The padded alias is 16 characters, so "NAD27" needs 11 blanks after it: "NAD27 CONUS"
        // stays as it is, while "MY NAD27" becomes "MY NORTH AMERICAN 1927".
        const std::size_t k = work.find(padded(std::string(alias), AliasWidth));
        if (k == std::string::npos) continue;
        work = padded(work.substr(0, k) + std::string(replacement) + work.substr(k + alias.size()), MatchWidth);
        break;
    }

    // Taking the smaller size keeps the index inside sDatumListUp if the count is out of step. An
    // empty list leaves best at INT_MAX, which gives position 1 and false.
    const int count = std::min(list.nDatumList, static_cast<int>(list.sDatumListUp.size()));
    int best = INT_MAX;
    for (int i = 1; i <= count; ++i) {
        const int d = istr_fuzzy_match(work, list.sDatumListUp[static_cast<std::size_t>(i - 1)]);
        // Strictly less, so the earliest entry wins a tie.
        if (d < best) {
            best = d;
            position = i;
            if (d < 1) break;
        }
    }
    return best <= 0;
}

}  // namespace kestrel
