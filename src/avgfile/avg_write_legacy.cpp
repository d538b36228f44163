/*
 * Writes the survey in the older layout, where one label line serves the whole file and every row
 * names its own station and component. Avg_Write_CSAMT0 runs the shared checks and backup, then
 * saves what avg_write_csamt0 streams. Rows do not name their transmitter, so it stands in "$
 * XMTR=" lines between them, and the order of the lines carries meaning. Preamble, notes, data
 * scan and cell layout come from the functions shared with the other sounding-file writers.
 */
#include "avgfile/avg_write_legacy.h"

#include <algorithm>
#include <array>
#include <string>

#include "avgfile/avg_format.h"
#include "avgfile/avg_header.h"
#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

struct LegacyColumn {
    const char* label;
    int width;
};

// As in the 24-column table, position plus one is the column number that cell_text and the lists
// below rely on. The numbers differ between the two layouts: coherency is 19 here and 20 there.
constexpr std::array<LegacyColumn, AvgLegacyNumColumns> Columns = {{
    {"Skp", 4},   {"Station", 8}, {"Freq", 7},         {"Comp", 5},         {"Amps", 7},  {"Emag", 9},  {"Ephz", 9},
    {"Hmag", 9},  {"Hphz", 9},    {"Resistivity", 12}, {"Phase", 9},        {"%Emag", 7}, {"sEphz", 7}, {"%Hmag", 7},
    {"sHphz", 7}, {"%Rho", 7},    {"sPhz", 7},         {"TMARES/SRES", 12}, {"Coher", 6},
}};

constexpr std::array<int, 10> AlwaysOn = {1, 2, 3, 4, 5, 10, 11, 16, 17, 18};
constexpr std::array<int, 4> EColumns = {6, 7, 12, 13};
constexpr std::array<int, 4> BColumns = {8, 9, 14, 15};
constexpr int CoherColumn = 19;
constexpr int EMagColumn = 6;

std::string cell_text(const MTDRecord& c, int col, std::size_t k) {
    switch (col) {
        // The weight is reduced to a two-way flag: 2 from SkipWeight upwards, 1 below it. The
        // weight itself is not written in this layout.
        case 1: return str_write_i4(c.Z_mwgt[k] >= SkipWeight ? 2 : 1);
        // Station and component belong to the curve and repeat in all its rows, as there is no
        // receiver block to hold them.
        case 2: return str_write_r8(c.Rx_TrkStn, "(F12.2)");
        case 3: return str_write_r4(c.Freq[k], "(1P,G12.4E1)");
        case 4: return c.Rx_Cmp;
        case 5: return str_write_r4(c.Tx_Amp[k], "(F12.3)");
        case 6: return str_write_r4(c.E_mag[k], "(1P,G12.6)");
        case 7: return str_write_r4(c.E_phz[k], "(F12.1)");
        case 8: return str_write_r4(c.B_mag[k], "(1P,G12.6)");
        case 9: return str_write_r4(c.B_phz[k], "(F12.1)");
        case 10: return str_write_r4(c.ARes_mag[k], "(1P,G12.5)");
        case 11: return str_write_r4(c.Z_phz[k], "(F12.1)");
        case 12: return str_write_r4(c.E_pcterr[k], "(F12.1)");
        case 13: return str_write_r4(c.E_perr[k], "(F12.1)");
        case 14: return str_write_r4(c.B_pcterr[k], "(F12.1)");
        case 15: return str_write_r4(c.B_perr[k], "(F12.1)");
        case 16: return str_write_r4(c.ARes_pcterr[k], "(F12.1)");
        case 17: return str_write_r4(c.Z_perr[k], "(F12.1)");
        case 18: return str_write_r4(c.SRes[k], "(1P,G12.5)");
        case 19: return str_write_r4(c.Coher[k], "(F5.2)");
        default: return {};
    }
}

// The label line (point < 0) or the row of one point of a curve.
void put_line(std::ostream& out, const AvgColumnSet& set, const MTDRecord* c, int point, std::vector<AvgCell>& cells) {
    cells.clear();
    for (int col = 1; col <= set.count; ++col) {
        if (!set.written(col)) continue;
        const auto ci = static_cast<std::size_t>(col - 1);
        // The curve is looked at only for a data row, which is why the label line may be asked for
        // with a null pointer. Label set 0 is enough, since both sets are equal here.
        cells.push_back(
            {point < 0 ? set.label[ci][0] : cell_text(*c, col, static_cast<std::size_t>(point)), set.width[ci]});
    }
    avg_put_cells(out, cells);
}

void put_xmtr(std::ostream& out, double stn) { out << "$ XMTR= " << str_write_r8(stn, "(F12.2)") << '\n'; }

}  // namespace

// Uses the same data scan as the 24-column set but fewer of its flags: the field columns need a
// magnitude above 0, so a phase alone does not bring them in.
int avg_set_fld_label0(const Survey& sv, AvgColumnSet& set) {
    set.label.assign(AvgLegacyNumColumns, {});
    set.width.assign(AvgLegacyNumColumns, 0);
    set.on.assign(AvgLegacyNumColumns, 0);
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        set.label[c] = {Columns[c].label, Columns[c].label};
        set.width[c] = Columns[c].width;
    }
    const auto switch_on = [&set](std::span<const int> cols) {
        for (int col : cols) set.on[static_cast<std::size_t>(col - 1)] = 1;
    };
    switch_on(AlwaysOn);
    const AvgDataPresent has = avg_data_present(sv);
    if (has.e) switch_on(EColumns);
    if (has.b) switch_on(BColumns);
    if (has.coher) switch_on(std::array{CoherColumn});
    // Coherency is the only optional column at the end, so count is 19 with it and 18 without;
    // columns 6 to 9 and 12 to 15 can be off inside that range and are passed over by written().
    set.count = has.coher ? CoherColumn : CoherColumn - 1;
    return 0;
}

int avg_write_csamt0(std::ostream& out, const Survey& sv, std::string_view OutputTitle, std::string_view date) {
    AvgColumnSet set;
    avg_set_fld_label0(sv, set);
    const CSLineRecord& line = sv.CSLine;
    avg_write_preamble(out, sv.AvgHeaderLines, avg_title_line(AvgTitleUpdated, date), OutputTitle);
    if (set.written(EMagColumn))
        out << "\\ |E| in " << avg_enum_label(sEUnit, line.Unit_E) << ", |B| in " << avg_enum_label(sBUnit, line.Unit_B)
            << ", phase in mrad, magnitude error in %, phase error in mrad\n";
    avg_write_notes(out, sv.AvgHeaderLines);
    // The median is written as stored, in the survey's length unit; an
    // unknown length is not written (a "*" would read back as 1 m).
    if (is_present(sv.StaticCorrection.MedianDipoleLength))
        out << "$ ASPACE= " << str_write_r4(sv.StaticCorrection.MedianDipoleLength, "(F12.2)") << ' '
            << avg_length_label(line) << '\n';
    // Must come before front(), which needs at least one curve. A survey without curves ends with
    // the preamble and no label line.
    if (sv.NMTD < 1) return 0;

    // The first transmitter line goes above the label line, so the loop below writes one only on a
    // change.
    double tx_stn = sv.hMTD.front().Tx_TrkStn;
    put_xmtr(out, tx_stn);
    std::vector<AvgCell> cells;
    put_line(out, set, nullptr, -1, cells);
    logtext("  Updating numerical data.");
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (avg_station_differs(tx_stn, c.Tx_TrkStn)) {
            tx_stn = c.Tx_TrkStn;
            put_xmtr(out, tx_stn);
        }
        // Every frequency gets a row; the lower limit that avg_write_curve applies is not used
        // here.
        for (int k = 0; k < c.nFreq; ++k) put_line(out, set, &c, k, cells);
    }
    return 0;
}

int Avg_Write_CSAMT0(const Survey& sv, std::string_view path, std::string_view OutputTitle) {
    const std::string file(str_rtrim(path));
    if (const int status = avg_begin_update(sv, path, file); status != 0) return status;

    const std::string date = avg_title_date();
    const int saved = avg_save_file(file, "Avg_Write_CSAMT0.ERROR opening file", [&](std::ostream& out) {
        return avg_write_csamt0(out, sv, OutputTitle, date) == 0;
    });
    // The completion message is logged only after a successful save.
    if (saved != 0) return saved;
    logtext("  Update of " + std::string(str_rtrim(file_name_part(path))) + " has been completed.");
    return 0;
}

}  // namespace kestrel
