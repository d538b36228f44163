/*
 * Splits a survey line into one file per receiver station. Avg_Write_CSAMT_by_Stn fixes the column
 * set, the file names and the date once for the whole line, then saves each station through
 * avg_write_csamt_station, which calls the shared curve writer for the curves the station refers
 * to. The names are worked out together beforehand, because whether one needs a suffix depends on
 * all the others.
 */
#include "avgfile/avg_station.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "avgfile/avg_header.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

// A station's curves are written in this order of Z types (ZCmp).
constexpr std::array<int, MaxZType> StationZOrder = {Zxy,  Zyx,  Zvec, Zdet, Zxx,  Zyy,  Tzx,  Tzy,
                                                     Zxxr, Zxyr, Zyxr, Zyyr, Rxxr, Rxyr, Ryxr, Ryyr};

// Takes an unsigned char so that bytes above 127, as in UTF-8 names, pass; as negative plain chars
// they would fall under the test for values below 32.
bool refused_in_file_name(unsigned char ch) {
    static constexpr std::string_view Refused = "<>:\"/\\|?*";
    return ch < 32 || ch == 127 || Refused.find(static_cast<char>(ch)) != std::string_view::npos;
}

// The station part of a file name: the station's name, or its number when
// the name is blank.
std::string station_text(const CSRxRecord& rx) {
    if (!str_blank(rx.Stn_Name)) return std::string(str_trim(rx.Stn_Name));
    if (is_present(rx.Rx_Stn)) return str_write_r8(rx.Rx_Stn, "(F14.3)");
    if (is_present(rx.Rx_TrkStn)) return str_write_r8(rx.Rx_TrkStn, "(F14.3)");
    return {};
}

}  // namespace

std::string avg_file_name_text(std::string_view text) {
    std::string s(str_rtrim(text));
    for (char& ch : s)
        if (refused_in_file_name(static_cast<unsigned char>(ch))) ch = '_';
    // A single dot stays, so "12.500" is unchanged, while "a..b" becomes "a__b". Separators were
    // replaced before this loop, so "a/../b" ends as "a____b" and cannot climb out of the folder.
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '.') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && s[end] == '.') ++end;
        if (end - i > 1)
            std::fill(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end), '_');
        i = end;
    }
    return s;
}

std::string avg_station_line_text(const CSLineRecord& CSLine) {
    if (!str_blank(CSLine.Line_Name)) return std::string(str_trim(CSLine.Line_Name));
    if (is_present(CSLine.Line_Number)) return str_write_r8(CSLine.Line_Number, "(F14.3)");
    return "0";
}

// Works in two passes: the first builds every base name and counts its uses, the second hands out
// the final names. The result has one name per station entry in entry order, so index j serves
// both lists.
std::vector<std::string> avg_station_file_names(const Survey& sv) {
    const std::string line = "L" + avg_file_name_text(avg_station_line_text(sv.CSLine)) + "_S";
    std::vector<std::string> bases;
    std::map<std::string, int> uses;  // by upper-case base name
    for (int j = 0; j < sv.NCSRx; ++j) {
        bases.push_back(line + avg_file_name_text(station_text(sv.hCSRx[static_cast<std::size_t>(j)])));
        ++uses[str_upcase(bases.back())];
    }
    std::vector<std::string> names;
    std::set<std::string> taken;  // upper case
    // Claims a name if it is still free and appends it to the result; on false nothing has changed
    // and the caller tries the next form.
    const auto take = [&](const std::string& base) {
        if (!taken.insert(str_upcase(base)).second) return false;
        names.push_back(base + ".avg");
        return true;
    };
    for (int j = 0; j < sv.NCSRx; ++j) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
        const std::string& base = bases[static_cast<std::size_t>(j)];
        // Every entry of a shared name carries its transmitter, so that a
        // name says which transmitter's data it holds whatever the order.
        if (uses[str_upcase(base)] == 1 && take(base)) continue;
        // With three entries "L10_S5", two of them under one transmitter, the first of that pair
        // gets "_T" and its transmitter's station, the second finds that name taken and becomes
        // "L10_S5_2". An entry without a valid transmitter index goes straight to the numbers.
        if (rx.iCSTx >= 0 && rx.iCSTx < sv.NCSTx) {
            const double tx = sv.hCSTx[static_cast<std::size_t>(rx.iCSTx)].Tx_TrkStn;
            if (take(base + "_T" + avg_file_name_text(str_write_r8(tx, "(F12.3)")))) continue;
        }
        // Ends because only finitely many names are taken.
        for (int n = 2;; ++n)
            if (take(base + "_" + std::to_string(n))) break;
    }
    return names;
}

int avg_write_csamt_station(std::ostream& out, const Survey& sv, const MetadataRecords& md, const AvgColumnSet& set,
                            int j, std::string_view OutputTitle, std::string_view date) {
    avg_write_preamble(out, sv.AvgHeaderLines, avg_title_line(AvgTitleUpdated, date), OutputTitle);
    avg_write_csamt_lineheader(sv.CSLine, md, out);
    avg_write_notes(out, sv.AvgHeaderLines);
    const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(j)];
    int status = 0;
    // Starts fresh for each file, so that no block is held back because another station's file
    // already had it.
    AvgBlockState state;
    for (int z : StationZOrder) {
        // Z types count from 1, the array from 0. An index outside the curve list means that the
        // station has no such curve, which is not an error.
        const int i = rx.iMTD[static_cast<std::size_t>(z - 1)];
        if (i < 0 || i >= sv.NMTD) continue;
        if (avg_write_curve(out, sv, set, i, state) != 0) status = 1;
    }
    return status;
}

int Avg_Write_CSAMT_by_Stn(const Survey& sv, const MetadataRecords& md, std::string_view folder,
                           std::string_view OutputTitle) {
    if (sv.NMTD < 1) {
        logerr({"ERROR: No valid data for stn-by-stn avg file output."});
        return 1;
    }
    const std::string dir(str_rtrim(folder));
    logtext_reset();
    logtext("Writing stn-by-stn avg files to");
    logtext(dir);

    // Taken from the whole survey, so every station file has the same optional columns even where
    // its own curves lack the data.
    AvgColumnSet set;
    avg_set_fld_label(sv, set);
    const std::vector<std::string> names = avg_station_file_names(sv);
    const std::string date = avg_title_date();
    int status = 0;
    for (int j = 0; j < sv.NCSRx; ++j) {
        const std::string path = (std::filesystem::path(dir) / names[static_cast<std::size_t>(j)]).string();
        logtext("Updating file");
        logtext(path);
        int curves = 0;
        const int saved =
            avg_save_file(path, "Avg_Write_CSAMT_by_Stn.ERROR opening output file", [&](std::ostream& out) {
                // A left-out curve is carried out through curves and not through the callback's
                // answer, so the file is still saved and the loop goes on; only a failed save ends
                // it.
                curves = avg_write_csamt_station(out, sv, md, set, j, OutputTitle, date);
                return true;
            });
        if (saved != 0) return saved;
        if (curves != 0) status = 1;
    }
    return status;
}

}  // namespace kestrel
