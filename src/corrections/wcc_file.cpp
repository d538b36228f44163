/*
 * Reads, searches and writes the table of coupling parameters by station and component. WCC_Read
 * settles which file to use and passes its stream to wcc_read, which learns the column positions
 * from a label line, collects the rows, sorts them, drops repeats and indexes the range of each
 * component. wcc_get_iwcc relies on that order and index, so code that changes the rows must sort
 * and index them again. For writing, the text is completed in memory before the target file is
 * touched.
 */
#include "corrections/wcc_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/atomic_save.h"
#include "corrections/table_lines.h"
#include "corrections/wcc_model.h"
#include "foundation/column_labels.h"
#include "foundation/enm_data.h"
#include "foundation/enum_match.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"

namespace kestrel {

namespace {

constexpr std::size_t LineWidth = 256;
// The alias CONTACTRESISTANC below has exactly this many characters; keep the two in step.
constexpr std::size_t LabelWidth = 16;
constexpr int MaxFields = 16;
constexpr int MaxInputErrors = 2;

// These values index Labels, Descriptions and Scan::column, so the order must agree in all of
// them. CCntRes to CWireCap must also stay adjacent, because read_row loops over that range.
enum Column : int { CStation, CComponent, CCntRes, CSetupLength, CWireCap, NColumns };
const std::vector<std::string> Labels = {"STATION", "COMPONENT", "CNTRES", "SETUPLENGTH", "WIRECAP"};
const std::vector<std::string> Descriptions = {"Station", "EMComponent", "CntRes", "SetupLength", "WireCap"};
const std::vector<ColumnAlias> Aliases = {
    {"CMP", "COMPONENT"},    {"COMP", "COMPONENT"},         {"CONTACTRESISTANC", "RX.CNTRES"},
    {"EM.CMP", "COMPONENT"}, {"RX.CNTRES", "CNTRES"},       {"RX.STN", "STATION"},
    {"STN", "STATION"},      {"WIRELENGTH", "SETUPLENGTH"},
};
const std::vector<int> Required = {1, 2, 3, 4, 5};

// State of one file's scan. column holds the position of each column in a row, counted from 1,
// with 0 for one not found. answers is passed to each component lookup, so it lasts for the whole
// file.
struct Scan {
    std::string path, file;
    std::vector<int> column = std::vector<int>(NColumns, 0);
    bool labels_found = false;
    int errors = 0;
    bool aborted = false;
    EnumMatchCache answers;
};

// Succeeds only when every column has a position. Otherwise labels_found stays false, so a later
// label line gets another try.
void read_labels(Scan& scan, std::string_view text) {
    int nfld = 0, status = 0;
    std::vector<int> field_var;
    std::vector<std::string> fld;
    Str_Column_Labels_Dialog(scan.file, text, false, Aliases, Labels, Descriptions, scan.column, Required, MaxFields,
                             nfld, field_var, fld, status, LabelWidth);
    if (status != 0) {
        logerr({"WCC_Read.ERROR while reading column labels in:", std::string(text)});
        return;
    }
    if (std::all_of(scan.column.begin(), scan.column.end(), [](int c) { return c > 0; })) {
        scan.labels_found = true;
        logtext("Have found correct column labels, now reading numerical data.");
        return;
    }
    logerr({"WCC_Read.ERROR: a required column is missing from the labels of " + scan.file, std::string(text)});
}

// False when a field does not read.
bool read_row(Scan& scan, int nline, std::string_view text, WCCRow& row) {
    int nfld = 0;
    std::vector<std::string> fld;
    str_parse_fld(text, MaxFields, nfld, fld);
    // A row shorter than the labels gives an empty field instead of an access past the end:
    // position 5 in a row of four fields yields an empty view.
    const auto field = [&](Column c) -> std::string_view {
        const int pos = scan.column[static_cast<std::size_t>(c)];
        return pos >= 1 && pos <= nfld ? std::string_view(fld[static_cast<std::size_t>(pos - 1)]) : std::string_view();
    };
    int status = 0;
    fld_to_r8(nline, text, field(CStation), Descriptions[CStation], MissingValueR8, row.station, status);
    if (status != 0) return false;
    int code = 1;
    str_to_ienumeration(scan.answers, str_upcase(str_trim(field(CComponent))), "Component", sChCmpUp, code, status);
    if (status != 0) return false;
    row.component = code;
    // The pointers follow the order of the enumerators, so c - CCntRes picks the target: CWireCap
    // is 4 - 2 = 2, the third one.
    float* const values[] = {&row.CntRes, &row.SetupLength, &row.WireCap};
    for (int c = CCntRes; c <= CWireCap; ++c) {
        fld_to_r4(nline, text, field(static_cast<Column>(c)), Descriptions[static_cast<std::size_t>(c)], MissingValue,
                  *values[c - CCntRes], status);
        if (status != 0) return false;
    }
    return true;
}

// Orders by component first and station second. Each row puts two keys side by side, row 3 at
// positions 6 and 7, and idx then lists the old row numbers in their new order.
void sort_rows(std::vector<WCCRow>& rows) {
    const int n = static_cast<int>(rows.size());
    if (n < 2) return;
    std::vector<double> keys(static_cast<std::size_t>(2 * n));
    for (int j = 0; j < n; ++j) {
        keys[static_cast<std::size_t>(2 * j)] = rows[static_cast<std::size_t>(j)].component;
        keys[static_cast<std::size_t>(2 * j + 1)] = rows[static_cast<std::size_t>(j)].station;
    }
    std::vector<int> idx(static_cast<std::size_t>(n));
    sort_mkey_r8(2, n, keys, idx);
    std::vector<WCCRow> sorted;
    sorted.reserve(rows.size());
    for (int i : idx) sorted.push_back(rows[static_cast<std::size_t>(i)]);
    rows = std::move(sorted);
}

// Needs sorted rows, since each is compared only with the last one kept; the first of a group of
// repeats survives. Stations count as equal within 100 float spacings, which absorbs rounding but
// not a real distance.
void drop_repeats(std::vector<WCCRow>& rows) {
    std::vector<WCCRow> kept;
    double station = MissingValueR8;
    int component = 0;
    for (const WCCRow& r : rows) {
        if (r.component == component && std::fabs(r.station - station) <= 100.0 * float_spacing(station)) continue;
        kept.push_back(r);
        station = r.station;
        component = r.component;
    }
    rows = std::move(kept);
}

// Needs rows grouped by component. Components 1, 1, 3 give first 0 and last 1 for component 1, and
// 2 for both ends of component 3; a component without rows keeps -1, which wcc_get_iwcc takes as
// no match.
void index_components(WCCTable& t) {
    t.first.fill(-1);
    t.last.fill(-1);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto c = static_cast<std::size_t>(std::clamp(t.rows[i].component, 1, 8) - 1);
        if (i == 0 || std::clamp(t.rows[i - 1].component, 1, 8) - 1 != static_cast<int>(c))
            t.first[c] = static_cast<int>(i);
        t.last[c] = static_cast<int>(i);
    }
}

std::string field_text(const std::string& s) { return std::string(str_trim(s)); }

}  // namespace

int wcc_read(WCCTable& table, std::istream& in, std::string_view path) {
    // Emptied and indexed before reading, so after a failure the table has no rows and lookups
    // find nothing, rather than rows of an earlier file.
    table = {};
    index_components(table);
    logtext("Counting capacitive coupling data in");
    logtext(path);
    Scan scan;
    scan.path = std::string(path);
    scan.file = file_name_part(path);
    std::vector<WCCRow> rows;
    const int status = scan_table_lines(
        in,
        [&](TableLine kind, std::string_view text, int nline) {
            // scan_table_lines has no way for the visitor to stop it, so after an abort the
            // remaining lines are passed over here.
            if (scan.aborted) return;
            if (kind == TableLine::Labels) {
                if (!scan.labels_found) read_labels(scan, text);
                return;
            }
            // Data lines ahead of a complete label line are ignored and do not count as errors,
            // because their columns are not yet known.
            if (!scan.labels_found) return;
            WCCRow row;
            if (read_row(scan, nline, text, row)) {
                rows.push_back(row);
                return;
            }
            // The first two unreadable rows are merely left out; the third ends the input, and the
            // rows read so far are discarded.
            if (++scan.errors > MaxInputErrors) {
                logerr({"WARNING: More than two WCC file input errors", "Aborting input from", scan.path});
                scan.aborted = true;
            }
        },
        LineWidth);
    if (status != 0 || scan.aborted) return 1;
    if (rows.empty()) {
        logerr({"ERROR: No valid data recovered from " + scan.file, "Expecting space or comma separated columns of",
                "Station, Cmp, CntRes, WireLength, WireCap"});
        return 1;
    }
    logtext("Reading capacitive coupling data.");
    // The order of these steps matters: repeats are recognised only when adjacent, and the index
    // must describe the final rows.
    sort_rows(rows);
    drop_repeats(rows);
    table.rows = std::move(rows);
    index_components(table);
    logtext(std::to_string(table.rows.size()) + " distinct points read from " + scan.file);
    return 0;
}

int WCC_Read(WCCTable& table, std::string& path) {
    table = {};
    index_components(table);
    logtext(" ");
    logtext("Searching for file " + file_name_part(path));
    std::error_code ec;
    // The error code form does not throw; a path that cannot be examined counts as no file and
    // leads to the selection dialog.
    if (!std::filesystem::is_regular_file(path, ec)) {
        const auto chosen = kit::select_file(kit::FileMode::Open,
                                             "Select optional Wire Capacitive Coupling file or select Cancel|*.wcc|",
                                             "Select optional .wcc file", "");
        if (!chosen || str_blank(*chosen)) {
            logtext("Wcc file import canceled.");
            return 1;
        }
        // Stored in the caller's string, so the command goes on with the file chosen here.
        path = *chosen;
    }
    // Binary mode leaves carriage returns in the lines; scan_table_lines removes them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logerr({"ERROR: Could not open capacitive coupling file:", path});
        return 1;
    }
    return wcc_read(table, in, path);
}

// Returns the nearest row closer than the tolerance, or -1. For station 160, tolerance 30 and rows
// at 100, 150 and 200, the distances are 60, 10 and 40, so the row at 150 is chosen. Of two
// equally near rows the earlier one wins.
int wcc_get_iwcc(const WCCTable& table, double station, int component, double tolerance) {
    if (component < 1 || component > 8) return -1;
    const int first = table.first[static_cast<std::size_t>(component - 1)];
    const int last = table.last[static_cast<std::size_t>(component - 1)];
    const int n = static_cast<int>(table.rows.size());
    if (first < 0 || first >= n || last < 0 || last >= n) return -1;
    int row = -1;
    double best = 1.0E32;
    for (int j = first; j <= last; ++j) {
        const double s = table.rows[static_cast<std::size_t>(j)].station;
        const double d = std::fabs(station - s);
        if (d < tolerance && d < best) {
            best = d;
            row = j;
        }
        // Stations ascend within a component, so rows after the first one beyond the station are
        // only farther away. The test comes last because that first one may itself be the nearest.
        if (s > station) break;
    }
    return row;
}

// Writes the values of the review_ functions, not the raw fields, for Zxy and Zyx curves. False
// means that only the heading was written.
bool wcc_write(const Survey& sv, std::ostream& out) {
    out << "Station,Component,CntRes,SetupLength,WireCap\n";
    bool any = false;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (c.ZCmp != Zxy && c.ZCmp != Zyx) continue;
        out << field_text(str_write_xyzr8(c.Rx_Stn)) << ',' << (c.ZCmp == Zxy ? "Ex" : "Ey") << ','
            << field_text(str_write_r4(review_cnt_res(c), "(1P,G14.4)")) << ','
            << field_text(str_write_r4(review_setup_length(c), "(F14.3)")) << ','
            << field_text(str_write_r4(review_wire_cap(c), "(1P,G14.4)")) << '\n';
        any = true;
    }
    return any;
}

int WCC_Write(const Survey& sv, const std::string& path) {
    if (sv.NMTD < 1) return 1;
    const auto chosen = kit::select_file(kit::FileMode::Save, "Output wcc file|*.wcc|", "Vefify output *.wcc file name",
                                         path.substr(0, 1024));
    if (!chosen || str_blank(*chosen)) return 1;
    const std::string file = *chosen;
    std::ostringstream text;
    // With no curve to write this ends with status 0, before the backup, and an existing file
    // stays as it is.
    if (!wcc_write(sv, text)) return 0;
    // The backup comes before the save, and a failure here returns its status without writing the
    // new file.
    if (const int backup = Backup_File(file); backup != 0) return backup;
    std::string error;
    if (atomic_save(
            file,
            [&](std::ostream& out) {
                out << text.str();
                return true;
            },
            error) == 0)
        return 0;
    logerr({"WCC_Write.ERROR while writing file", file, error});
    return 1;
}

}  // namespace kestrel
