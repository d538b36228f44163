/*
 * Writes the sounding file of a survey line. AVG_Write_CSAMT lets avg_begin_update refuse an empty
 * survey and back up the old file, then has avg_write_csamt fill the new one through
 * avg_save_file. Each curve passes through avg_write_curve, which puts out metadata blocks, a
 * label line and data rows. One AvgBlockState travels from curve to curve and remembers what the
 * blocks have already said, so curves of one file must share it and be written in file order.
 */
#include "avgfile/avg_write.h"

#include <algorithm>

#include "avgfile/avg_header.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

// Frequencies at or below this are not written.
constexpr float MinWrittenFreq = 1.0E-6f;

// By the Z type, which the receiver block names when the component text
// does not (a text "T..." of an impedance curve keeps its SRes column).
bool is_tipper(const MTDRecord& c) { return c.ZCmp == Tzx || c.ZCmp == Tzy; }

// A time stamp with blanks or commas in double quotes, as a reader splits
// fields at them.
std::string time_text(const std::string& time) {
    const std::string_view t = str_rtrim(time);
    // A stamp that already holds a quote is passed on unchanged, since a second pair around it
    // would break the quoting. Trailing blanks alone do not call for quotes.
    if (t.find_first_of(" ,") == std::string_view::npos || t.find('"') != std::string_view::npos) return time;
    return "\"" + std::string(t) + "\"";
}

// The value text of column col at point k of a curve.
std::string cell_text(const MTDRecord& c, int col, std::size_t k) {
    // The case numbers are the 1-based positions in the Columns table of avg_write_columns.cpp; a
    // column moved there must move here too, or values land under the wrong label.
    switch (col) {
        case 1: return str_write_r4(c.Z_mwgt[k], "(F12.3)");
        case 2: return str_write_r4(c.Z_pwgt[k], "(F12.3)");
        case 3: return str_write_r4(c.Freq[k], "(1P,G12.4E1)");
        // Clamps from below: a current of 8.5 or 0 is written as it is, anything under -1 as -1.
        case 4: return str_write_r4(std::max(c.Tx_Amp[k], -1.0f), "(F12.3)");  // a missing current is -1
        case 5: return str_write_r4(c.E_mag[k], "(1P,G12.5)");
        case 6: return str_write_r4(c.E_phz[k], "(F12.1)");
        case 7: return str_write_r4(c.B_mag[k], "(1P,G12.5)");
        case 8: return str_write_r4(c.B_phz[k], "(F12.1)");
        case 9: return str_write_r4(c.Z_mag[k], "(1P,G12.5)");
        case 10: return str_write_r4(c.Z_phz[k], "(F12.1)");
        case 11: return str_write_r4(c.ARes_mag[k], "(1P,G12.5)");
        case 12: return str_write_r4(c.SRes[k], "(1P,G12.5)");
        case 13: return str_write_r4(c.E_pcterr[k], "(F12.1)");
        case 14: return str_write_r4(c.E_perr[k], "(F12.1)");
        case 15: return str_write_r4(c.B_pcterr[k], "(F12.1)");
        case 16: return str_write_r4(c.B_perr[k], "(F12.1)");
        case 17: return str_write_r4(c.Z_pcterr[k], "(F12.1)");
        case 18: return str_write_r4(c.Z_perr[k], "(F12.1)");
        case 19: return str_write_r4(c.ARes_pcterr[k], "(F12.1)");
        case 20: return str_write_r4(c.Coher[k], "(F5.2)");
        case 21: return str_write_r4(c.E_SP[k], "(F10.3)");
        // Both block numbers share one cell, joined by a colon.
        case 22: return str_write_i4(c.Trk_Blk[k]) + ":" + str_write_i4(c.Trk_Blk2[k]);
        case 23: return str_write_r4(c.Trk_Chn[k], "(F12.2)");
        case 24: return time_text(c.Trk_Time[k]);
        default: return {};
    }
}

// The label line (point < 0) or the row of one point, from the columns that
// are written for this curve.
void put_line(std::ostream& out, const AvgColumnSet& set, const MTDRecord& c, int point, std::vector<AvgCell>& cells) {
    const bool tipper = is_tipper(c);
    cells.clear();
    for (int col = 1; col <= set.count; ++col) {
        // The label line and the rows go through this same test, which keeps their cells aligned
        // when a tipper curve drops SRes.
        if (!set.written(col) || (tipper && col == AvgColSRes)) continue;
        const auto ci = static_cast<std::size_t>(col - 1);
        cells.push_back({point < 0 ? set.label[ci][tipper ? 1 : 0] : cell_text(c, col, static_cast<std::size_t>(point)),
                         set.width[ci]});
    }
    avg_put_cells(out, cells);
}

// Indexes are shown counted from 1, and the count's name comes from swapping the leading "i" for
// "N": iCSTx = -1 with two transmitters gives "iCSTx=0 < 1 or > NCSTx=2".
std::string range_error(std::string_view who, std::string_view what, int index, int count) {
    return std::string(who) + ".ERROR: " + std::string(what) + "=" + std::to_string(index + 1) + " < 1 or > N" +
           std::string(what.substr(1)) + "=" + std::to_string(count);
}

}  // namespace

void avg_write_tx_change(std::ostream& out, const Survey& sv, const MTDRecord& c, AvgBlockState& state) {
    // Compares transmitter entries, not their stations, so two entries at one station still get a
    // block each. The index must already be in range, which avg_write_curve checks first.
    if (c.iCSTx == state.prev_tx) return;
    state.prev_tx = c.iCSTx;
    AVG_Write_CSAMT_TxHeader(sv, c.iCSTx, out, &state.tx_keys);
}

int avg_write_curve(std::ostream& out, const Survey& sv, const AvgColumnSet& set, int i, AvgBlockState& state,
                    std::string_view who) {
    const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
    // Both index checks come before any output, so a refused curve leaves neither a partial block
    // in the stream nor a change in the state.
    if (c.iCSTx < 0 || c.iCSTx >= sv.NCSTx) {
        logerr({range_error(who, "iCSTx", c.iCSTx, sv.NCSTx)});
        return 1;
    }
    if (c.iCSRx < 0 || c.iCSRx >= sv.NCSRx) {
        logerr({range_error(who, "iCSRx", c.iCSRx, sv.NCSRx)});
        return 1;
    }
    avg_write_tx_change(out, sv, c, state);
    avg_write_csamt_rxheader(sv.CSLine, c, out, state);
    std::vector<AvgCell> cells;
    put_line(out, set, c, -1, cells);
    // Skipped frequencies leave no row, but the blocks and the label line above are written even
    // if no row follows.
    for (int k = 0; k < c.nFreq; ++k)
        if (c.Freq[static_cast<std::size_t>(k)] > MinWrittenFreq) put_line(out, set, c, k, cells);
    return 0;
}

int avg_write_csamt(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                    std::string_view date) {
    AvgColumnSet set;
    // Decided over all curves before the first is written, so the columns do not change between
    // curves, apart from SRes on tippers.
    avg_set_fld_label(sv, set);
    avg_write_preamble(out, sv.AvgHeaderLines, avg_title_line(AvgTitleUpdated, date), OutputTitle);
    avg_write_csamt_lineheader(sv.CSLine, md, out);
    avg_write_notes(out, sv.AvgHeaderLines);
    int status = 0;
    AvgBlockState state;
    for (int i = 0; i < sv.NMTD; ++i)
        if (avg_write_curve(out, sv, set, i, state) != 0) status = 1;
    return status;
}

int avg_begin_update(const Survey& sv, std::string_view path, const std::string& file) {
    // Tested before the backup, so an empty survey leaves the existing file and its backups alone.
    if (sv.NMTD < 1) {
        logerr({"ERROR: No valid data to write to", file_name_part(path)});
        return 1;
    }
    if (const int backup = Backup_File(file); backup != 0) return backup;
    logtext(" ");
    logtext("Updating file");
    logtext(file);
    return 0;
}

int AVG_Write_CSAMT(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle) {
    const std::string file(str_rtrim(path));
    if (const int status = avg_begin_update(sv, path, file); status != 0) return status;

    const std::string date = avg_title_date();
    int status = 0;
    // The status of the curves leaves the callback by reference. A curve left out does not stop
    // the save; the file then holds the remaining curves and the call returns 1, unless the save
    // itself fails, whose status goes first.
    const int saved = avg_save_file(file, "Avg_Write_CSAMT.ERROR opening output file", [&](std::ostream& out) {
        status = avg_write_csamt(out, sv, md, OutputTitle, date);
        return true;
    });
    return saved != 0 ? saved : status;
}

}  // namespace kestrel
