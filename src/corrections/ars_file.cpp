/*
 * Corrects static shift in a survey from a table of shifts per station. The chosen file is scanned
 * line by line: a label line sets the columns, and the data lines below it become rows. The rows
 * are sorted by station before they are stored, because the later lookup is a binary search. Each
 * matching record is then scaled by the reciprocal of its shift, and the statistics and splines
 * are computed again.
 */
#include "corrections/ars_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>

#include "corrections/table_lines.h"
#include "foundation/column_labels.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "survey/curve_shift.h"
#include "survey/mtd_spline.h"
#include "survey/mtd_stats.h"

namespace kestrel {
namespace {

constexpr std::string_view ChooserFilter = "Static-correction file|*ars.csv|";
constexpr std::string_view ChooserTitle = "Open OKAPI static-correction *ARS.csv file";
constexpr int MaxFields = 32;
constexpr double StationTolerance = 0.001;

// The values index both ArsLabels and Scan::column, so the three must keep the same order.
enum Label : int { LStation, LShiftTM, LShiftTE };
const std::array<std::string, 3> ArsLabels = {"STATION", "SHIFT.TM", "SHIFT.TE"};

std::optional<std::string> choose_file() {
    const auto chosen = kit::select_file(kit::FileMode::Open, ChooserFilter, ChooserTitle, "");
    if (!chosen || str_blank(*chosen)) return std::nullopt;
    return chosen;
}

// A shift of 1 leaves a curve unchanged, so it stands in for a factor the file does not give.
struct Row {
    double station = MissingValueR8;
    float shift_tm = 1.0f;
    float shift_te = 1.0f;
};

// The reader's place in the file: the columns of the last label line and
// whether its rows are used.
struct Scan {
    std::string file;  // name part, for messages
    // Field positions count from 1, in the order of ArsLabels; 0 means the column is absent.
    std::vector<int> column = std::vector<int>(ArsLabels.size(), 0);
    bool rows_used = false;
    // Counts over the whole file; a new label line does not reset it.
    int bad_shifts = 0;
};

// May run several times for one file. A label line without a station column turns off the rows
// below it until a line with one follows.
void read_labels(Scan& scan, int nline, std::string_view text) {
    int nfld = 0;
    int status = 0;
    std::vector<int> field_var;
    std::vector<std::string> fld;
    str_column_labels(text, false, false, ArsLabels, scan.column, MaxFields, nfld, field_var, fld, status);
    scan.rows_used = scan.column[LStation] > 0;
    if (scan.rows_used) {
        logtext("Have found expected column labels.");
        return;
    }
    logerr({"ARS_Read.ERROR: no Station column in the labels on line " + std::to_string(nline) + " of " + scan.file,
            std::string(text)});
}

// A shift factor; an absent, blank, "*" or unreadable field is no shift.
float read_shift(const Scan& scan, int label, int nline, std::string_view text, const std::vector<std::string>& fld,
                 int nfld) {
    const int pos = scan.column[static_cast<std::size_t>(label)];
    if (pos < 1 || pos > nfld) return 1.0f;
    float value = 1.0f;
    int status = 0;
    fld_to_r4(nline, text, fld[static_cast<std::size_t>(pos - 1)], ArsLabels[static_cast<std::size_t>(label)], 1.0f,
              value, status);
    return status == 0 ? value : 1.0f;
}

// A shift of 0 or below would divide by zero or turn the resistivity
// negative: the row is left out, the first such row reported in a box and
// the others in the error file.
bool shifts_usable(Scan& scan, const Row& row, int nline, std::string_view text) {
    // Testing for greater than zero also rejects NaN, which a test for zero or below would let
    // through.
    if (row.shift_tm > 0.0f && row.shift_te > 0.0f) return true;
    const std::initializer_list<std::string> msg = {"ARS_Read.ERROR: a shift of 0 or below on line " +
                                                        std::to_string(nline) + " of " + scan.file +
                                                        "; the row is not used:",
                                                    std::string(text)};
    if (scan.bad_shifts++ == 0)
        logerr(msg);
    else
        logerr_file(msg);
    return false;
}

// Called only while rows_used is set, which guarantees a station position of at least 1, so pos -
// 1 is a valid index once the line is known to be long enough. Without a readable station the row
// is dropped; a missing shift does not drop it.
bool read_row(Scan& scan, int nline, std::string_view text, Row& row) {
    int nfld = 0;
    std::vector<std::string> fld;
    str_parse_fld(text, MaxFields, nfld, fld);
    const int pos = scan.column[LStation];
    if (pos > nfld) return false;
    int status = 0;
    fld_to_r8(nline, text, fld[static_cast<std::size_t>(pos - 1)], ArsLabels[LStation], MissingValueR8, row.station,
              status);
    if (status != 0) return false;
    row.shift_tm = read_shift(scan, LShiftTM, nline, text, fld, nfld);
    row.shift_te = read_shift(scan, LShiftTE, nline, text, fld, nfld);
    return shifts_usable(scan, row, nline, text);
}

// The rows in ascending station order, equal stations in file order.
void store_sorted(ArsTable& table, const std::vector<Row>& rows) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stability matters for duplicates: the lookup takes the first match, so of two rows with an
    // equal station the one earlier in the file wins.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].station < rows[b].station; });
    table = {};
    for (std::size_t i : order) {
        table.station.push_back(rows[i].station);
        table.shift_tm.push_back(rows[i].shift_tm);
        table.shift_te.push_back(rows[i].shift_te);
    }
}

// The first row, in station order, within the tolerance of the station; -1 none.
int row_of_station(const ArsTable& table, double station) {
    // The search starts at the lower edge of the tolerance. For station 12.0 and table stations
    // 11.998 and 12.0004 it skips the first, lands on the second, finds a difference of 0.0004 and
    // returns 1.
    auto it = std::lower_bound(table.station.begin(), table.station.end(), station - StationTolerance);
    for (; it != table.station.end() && *it <= station + StationTolerance; ++it)
        if (std::fabs(*it - station) < StationTolerance) return static_cast<int>(it - table.station.begin());
    return -1;
}

}  // namespace

int ars_read(ArsTable& table, std::istream& in, std::string_view path) {
    // Cleared first and filled only at the end, so every error return leaves the caller an empty
    // table.
    table = {};
    logtext(" ");
    logtext("Counting static-correction data in");
    logtext(path);

    Scan scan;
    scan.file = file_name_part(path);
    std::vector<Row> rows;
    const int status = scan_table_lines(in, [&](TableLine kind, std::string_view text, int nline) {
        if (kind == TableLine::Labels)
            read_labels(scan, nline, text);
        else if (Row row; scan.rows_used && read_row(scan, nline, text, row))
            rows.push_back(row);
    });
    if (status != 0) return status;
    if (rows.empty()) {
        logerr({"ERROR: No valid data recovered from " + scan.file, "Expecting space or comma separated columns of",
                "Station, ARes.Shift.TM, ARes.Shift.TE"});
        return 1;
    }
    logtext("Reading data.");
    store_sorted(table, rows);
    return 0;
}

int ARS_Read(ArsTable& table, std::string& path) {
    table = {};
    std::error_code ec;
    // With the error code a failed check does not throw; it counts as not found and opens the
    // chooser.
    if (!std::filesystem::exists(path, ec)) {
        const auto chosen = choose_file();
        if (!chosen) return 1;
        // The caller's path is changed too, so it names the file really read.
        path = *chosen;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logerr({"ERROR: Could not open static-correction file:", path});
        return 1;
    }
    return ars_read(table, in, path);
}

void ars_apply(Survey& sv, const ArsTable& table) {
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[static_cast<std::size_t>(i)];
        if (!in_line_type(rec.ZCmp)) continue;
        const int row = row_of_station(table, rec.Rx_Stn);
        if (row < 0) continue;
        const float tm = table.shift_tm[static_cast<std::size_t>(row)];
        const float te = table.shift_te[static_cast<std::size_t>(row)];
        // With shifts TM 2 and TE 8, Zxy is scaled by 0.5, Zyx by 0.125 and any other line type by
        // 1 / sqrt(16) = 0.25, the reciprocal of the geometric mean.
        const float factor = rec.ZCmp == Zxy ? 1.0f / tm : rec.ZCmp == Zyx ? 1.0f / te : 1.0f / std::sqrt(tm * te);
        scale_sres(rec, factor, true);
        // Beside the curve a zero resistivity is scaled, on it it becomes missing.
        if (MTDRecord* diagonal = diagonal_beside(sv, rec)) scale_sres(*diagonal, factor, false);
    }
}

int ars_correction(Survey& sv) {
    const auto chosen = choose_file();
    if (!chosen) return 1;
    std::string path = *chosen;
    ArsTable table;
    // Cancelling or a failed read returns before the survey is touched.
    if (const int status = ARS_Read(table, path); status != 0) return status;
    logtext("Applying static correction");
    ars_apply(sv, table);
    // The reviews and the splines work from SRes: bring them up to date.
    mtd_data_stats(sv);
    mtd_spline(sv);
    return 0;
}

}  // namespace kestrel
