/*
 * Reads rows of station, frequency and resistivity from a static-correction table and interpolates
 * them to the receiver stations. The path overload of stc_read finds and opens the file and passes
 * the stream to the other overload, which checks the rows and has merge_stations sort and combine
 * them. Frequencies and resistivities are kept as logarithms from the merge until get_stc_sresn
 * turns the interpolated values back.
 */
#include "corrections/stc_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "corrections/table_lines.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "numerics/pn_intrp.h"

namespace kestrel {
namespace {

// In station numbers, and measured from the first row of a run.
constexpr double SameStation = 0.001;

struct Row {
    double station = 0.0;
    double freq = 0.0;
    double sres = 0.0;
};

enum class RowRead { Read, Missing, Unreadable };

// The first three numbers of a row. A "*" is what the writer puts for a
// station without a correction: such a row is left out without a message.
RowRead read_row(std::string_view text, Row& row) {
    // Works through all three fields even after a "*", so a row with a "*" and a malformed number
    // counts as Unreadable and not as Missing.
    int nfld = 0;
    std::vector<std::string> fld;
    str_parse_fld(text, 3, nfld, fld);
    if (nfld < 3) return RowRead::Unreadable;
    double* values[] = {&row.station, &row.freq, &row.sres};
    bool missing = false;
    for (int i = 0; i < 3; ++i) {
        const std::string_view f = str_trim(fld[static_cast<std::size_t>(i)]);
        if (f == "*") {
            missing = true;
            continue;
        }
        // Infinities and NaN are refused as well; merge_stations depends on finite stations.
        if (!list_read_r8(f, *values[i]) || !std::isfinite(*values[i])) return RowRead::Unreadable;
    }
    return missing ? RowRead::Missing : RowRead::Read;
}

// Sorts the rows by station and merges the runs of one station.
void merge_stations(std::vector<Row>& rows, StcRows& out) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.station < b.station; });
    out = {};
    // Each pass takes in at least row i itself, whose distance to itself is 0, so the loop
    // advances. A NaN or infinite station would break that.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i;
        double stn = 0.0, lf = 0.0, lr = 0.0;
        // Compared with the run's first row, not the previous one, so close rows cannot chain:
        // 10.0000 and 10.0008 merge, while 10.0016 starts a new run.
        for (; end < rows.size() && std::fabs(rows[end].station - rows[i].station) <= SameStation; ++end) {
            stn += rows[end].station;
            lf += std::log(rows[end].freq);
            lr += std::log(rows[end].sres);
        }
        const double n = static_cast<double>(end - i);
        out.station.push_back(stn / n);
        out.log_freq.push_back(lf / n);
        // Averaging logarithms gives the geometric mean: resistivities of 100 and 400 at one
        // station become 200, not 250.
        out.log_sres.push_back(lr / n);
        i = end;
    }
}

}  // namespace

// Empties rows at the start and fills them only after all checks have passed, so status 0 means at
// least one row, with stations strictly ascending.
int stc_read(StcRows& rows, std::istream& in, std::string_view path) {
    rows = {};
    logtext(" ");
    logtext("Reading static-correction data from file");
    logtext(path);

    std::vector<Row> read;
    bool bad = false;
    // Label and title lines are skipped with the comments: only rows are read.
    const int status = scan_table_lines(in, [&](TableLine kind, std::string_view text, int nline) {
        if (kind != TableLine::Data) return;
        Row row;
        const RowRead got = read_row(text, row);
        if (got == RowRead::Missing) return;
        if (got == RowRead::Unreadable) {
            logerr({"ERROR while reading numeric data from line " + std::to_string(nline), std::string(text)});
            return;
        }
        // Both values are tested before the row is dropped, so a row with two bad values gets two
        // messages. The scan then goes on to report further rows, and bad refuses the file at the
        // end. The merge takes logarithms, which need values above zero.
        bool usable = true;
        if (!(row.freq > 0.0)) {
            logerr({"ERROR: Frequency<=0 on line", std::string(text)});
            usable = false;
        }
        if (!(row.sres > 0.0)) {
            logerr({"ERROR: Apparent resistivity<=0 on line", std::string(text)});
            usable = false;
        }
        bad = bad || !usable;
        if (usable) read.push_back(row);
    });
    if (status != 0) return status;
    if (bad) return 1;
    if (read.empty()) {
        logerr({"ERROR: No static-correction data found in " + file_name_part(path),
                "Expecting rows of Station, Freq, SRes"});
        return 1;
    }
    merge_stations(read, rows);
    return 0;
}

int stc_read(StcRows& rows, std::string& path) {
    rows = {};
    // With an error code, a path that cannot be examined leads to the file chooser instead of an
    // exception.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Cleared before the user is asked, so path is empty after a cancelled choice.
        path.clear();
        const auto chosen = kit::select_file(kit::FileMode::Open, "Kestrel file|*.stc|", "Open Kestrel *.STC file", "");
        if (!chosen || str_blank(*chosen)) return 1;
        path = *chosen;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logerr({"ERROR: Could not open static-correction file:", path});
        return 1;
    }
    return stc_read(rows, in, path);
}

// Reads into a local StcRows first, so the station lists are written only after a successful read.
int get_stc_sresn(std::string& path, int NCSRx, std::span<const double> dRxStn, std::span<float> StnFreqN,
                  std::span<float> StnSResN) {
    StcRows rows;
    if (const int status = stc_read(rows, path); status != 0) return status;
    // Passed as the end slopes: zero holds the first and last rows' values constant outside their
    // stations.
    const double flat[2] = {0.0, 0.0};
    // The shortest list sets the count, so no span is overrun if NCSRx is larger than one of them.
    const int n = std::min(
        {NCSRx, static_cast<int>(dRxStn.size()), static_cast<int>(StnFreqN.size()), static_cast<int>(StnSResN.size())});
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        double lf = 0.0, lr = 0.0;
        P1Intrp_R8(rows.size(), rows.station, rows.log_freq, flat, dRxStn[k], lf);
        // Linear in the logarithm: between 100 at station 0 and 400 at station 10, station 5 gets
        // 200.
        P1Intrp_R8(rows.size(), rows.station, rows.log_sres, flat, dRxStn[k], lr);
        StnFreqN[k] = static_cast<float>(std::exp(lf));
        StnSResN[k] = static_cast<float>(std::exp(lr));
    }
    return 0;
}

}  // namespace kestrel
