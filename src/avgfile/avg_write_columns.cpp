// The 24-column set of the sounding file and the assembly of its lines.
#include <algorithm>

#include "avgfile/avg_write.h"
#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

// One column: its label on impedance curves, its label on tipper curves, and its minimum width
// with the ending comma counted.
struct ColumnDef {
    const char* label;
    const char* tipper_label;
    int width;
};

// The position in this table is the column number less one. The lists below and cell_text in
// avg_write.cpp use those numbers, so an insertion shifts them all.
constexpr std::array<ColumnDef, AvgWriteNumColumns> Columns = {{
    {"Z.mwgt", "T.mwgt", 7},  {"Z.pwgt", "T.pwgt", 7},   {"Freq", "Freq", 10},           {"Tx.Amp", "Tx.Amp", 7},
    {"E.mag", "B1.mag", 12},  {"E.phz", "B1.phz", 9},    {"B.mag", "B2.mag", 12},        {"B.phz", "B2.phz", 9},
    {"Z.mag", "T.mag", 12},   {"Z.phz", "T.phz", 9},     {"ARes.mag", "ARes.mag", 12},   {"SRes", "SRes", 12},
    {"E.%err", "B1.%err", 8}, {"E.perr", "B1.perr", 8},  {"B.%err", "B2.%err", 8},       {"B.perr", "B2.perr", 8},
    {"Z.%err", "T.%err", 7},  {"Z.perr", "T.perr", 7},   {"ARes.%err", "ARes.%err", 10}, {"Coher", "Coher", 6},
    {"E.SP", "E.SP", 8},      {"Trk.Blk", "Trk.Blk", 8}, {"Trk.Chn", "Trk.Chn", 8},      {"Trk.Time", "Trk.Time", 9},
}};

constexpr std::array<int, 11> AlwaysOn = {1, 2, 3, 4, 9, 10, 11, 12, 17, 18, 19};
constexpr std::array<int, 4> EColumns = {5, 6, 13, 14};
constexpr std::array<int, 4> BColumns = {7, 8, 15, 16};
constexpr int CoherColumn = 20;
constexpr int SPColumn = 21;
constexpr std::array<int, 3> BlockColumns = {22, 23, 24};
// The last column that is always on; the columns after it are all optional.
constexpr int BaseCount = 19;

}  // namespace

// Each flag can only turn from false to true, so one frequency of one curve is enough to switch a
// column on for the whole file. Without curves every flag stays false.
AvgDataPresent avg_data_present(const Survey& sv) {
    AvgDataPresent has;
    for (int i = 0; i < sv.NMTD; ++i) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        for (int k = 0; k < c.nFreq; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            has.e = has.e || c.E_mag[kk] > 0.0f;
            has.b = has.b || c.B_mag[kk] > 0.0f;
            has.e_other = has.e_other || is_present(c.E_phz[kk]) || is_present(c.E_mag[kk]);
            has.b_other = has.b_other || is_present(c.B_phz[kk]) || is_present(c.B_mag[kk]);
            has.coher = has.coher || c.Coher[kk] > 0.0f;
            has.sp = has.sp || is_present(c.E_SP[kk]);
            has.block = has.block || c.Trk_Blk[kk] > 0;
            has.track = has.track || c.Trk_Blk2[kk] > 0 || is_present(c.Trk_Chn[kk]) || !str_blank(c.Trk_Time[kk]);
        }
    }
    return has;
}

int avg_set_fld_label(const Survey& sv, AvgColumnSet& set) {
    // Assigning all three lists anew clears whatever an earlier use of the set left behind.
    set.label.assign(AvgWriteNumColumns, {});
    set.width.assign(AvgWriteNumColumns, 0);
    set.on.assign(AvgWriteNumColumns, 0);
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        set.label[c] = {Columns[c].label, Columns[c].tipper_label};
        set.width[c] = Columns[c].width;
    }
    const auto switch_on = [&set](std::span<const int> cols) {
        for (int col : cols) set.on[static_cast<std::size_t>(col - 1)] = 1;
    };
    switch_on(AlwaysOn);

    const AvgDataPresent has = avg_data_present(sv);
    // A phase without its magnitude, a magnitude of 0, and a channel or time
    // without a block number are data the next load reads too.
    if (has.e || has.e_other) switch_on(EColumns);
    if (has.b || has.b_other) switch_on(BColumns);
    if (has.coher) switch_on(std::array{CoherColumn});
    if (has.sp) switch_on(std::array{SPColumn});
    if (has.block || has.track) switch_on(BlockColumns);

    set.count = BaseCount;
    // The last column switched on wins. With self-potential but no coherency, count is 21 and
    // column 20 is passed over by written(); with neither and no track data it stays 19.
    for (int col = CoherColumn; col <= AvgWriteNumColumns; ++col)
        if (set.written(col)) set.count = col;
    return 0;
}

// An empty cell still gets its comma, so later values keep their columns. No cells at all give an
// empty line.
void avg_put_cells(std::ostream& out, std::span<const AvgCell> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t start = line.size();
        line += str_rtrim(cells[i].text);
        if (i + 1 == cells.size()) break;
        line += ',';
        // Widths are minimums: "1.000" at width 7 becomes "1.000," and one blank, while a
        // seven-character text takes eight with its comma and pushes the rest of the line right. A
        // negative width counts as 0, as the cast would otherwise make it huge.
        const std::size_t end = start + static_cast<std::size_t>(std::max(cells[i].width, 0));
        if (line.size() < end) line.resize(end, ' ');
    }
    out << line << '\n';
}

}  // namespace kestrel
