#include "avgfile/avg_read.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "survey/cs_line.h"
#include "survey/mtd_setup.h"
#include "survey/mtd_txrx.h"

namespace kestrel {
namespace {

std::string squeezed_name(std::string_view name) { return str_squish(str_upcase(name)).substr(0, 16); }

// One message for all the rows a limit left out.
void report_left_out(const AvgReadState& rd, std::string_view path) {
    const std::string file = file_name_part(path);
    const auto report = [&](const AvgLeftOut& left, const std::string& limit) {
        if (left.rows == 0) return;
        auto& msg = MessageLines();
        msg[0] = "AVG_Read_Data.ERROR: " + limit + " in " + file + ".";
        msg[1] = std::to_string(left.rows) + " data rows of " + std::to_string(left.curves) +
                 " soundings were left out, the first at avg file record " + std::to_string(left.first_record) + ".";
        logerr(2, msg);
    };
    report(rd.past_max_curves, "More than " + std::to_string(rd.max_curves) + " sounding data blocks");
    report(rd.past_max_freq, "More than " + std::to_string(MaxFreq) + " frequencies/sounding");
}

void save_header_line(std::array<std::string, MaxHeaderLines>& lines, int& n, std::string_view text) {
    if (n >= MaxHeaderLines) return;
    lines[static_cast<std::size_t>(n++)] = std::string(text.substr(0, AvgHeaderLength));
}

// The Tx group as the rows of its station see it: the side file's block of
// that station, with what the sounding file itself set above the side file's
// level laid over it. When the side file has blocks but none of this
// station, what it left in the group is its last block's, not this
// transmitter's: the file's values go over the defaults.
TxMDRecord transmitter_of_rows(const MetadataRecords& md) {
    const TxMDRecord& tx = md.Tx_MD;
    using T = TxMDRecord;
    // A natural source has no wire: the centre, length, azimuth and points
    // that a controlled-source block before it left in the group (a saved
    // file alternates the two) are not its own.
    int type_status = 0;
    const int type = mtd_cstxtype(tx.Type, type_status);
    if (type_status == 0 ? type == 1 : tx.TrkStn <= 0.0) {
        TxMDRecord natural;
        natural.TrkStn = tx.TrkStn;
        natural.Type = tx.Type;
        natural.KeyLevel[T::LTrkStn] = tx.KeyLevel[T::LTrkStn];
        natural.KeyLevel[T::LType] = tx.KeyLevel[T::LType];
        return natural;
    }
    const auto& kept = md.MdeTransmitters;
    const auto block = std::find_if(kept.begin(), kept.end(),
                                    [&](const TxMDRecord& t) { return !avg_station_differs(t.TrkStn, tx.TrkStn); });
    if (kept.empty()) return tx;
    TxMDRecord merged = block != kept.end() ? *block : TxMDRecord{};
    auto& ml = merged.KeyLevel;
    const auto& tl = tx.KeyLevel;
    auto from_file = [&](int slot) {
        if (tl[slot] <= LevelMde) return false;
        ml[slot] = tl[slot];
        return true;
    };
    merged.TrkStn = tx.TrkStn;
    ml[T::LTrkStn] = tl[T::LTrkStn];
    if (from_file(T::LLengthX)) merged.Length[0] = tx.Length[0];
    if (from_file(T::LCenter)) merged.Center = tx.Center;
    if (from_file(T::LAzimuth)) merged.Azimuth = tx.Azimuth;
    if (from_file(T::LHPR)) merged.HPR = tx.HPR;
    if (from_file(T::LType)) merged.Type = tx.Type;
    for (int p = 0; p <= T::MaxPoint; ++p)
        if (from_file(T::LUTM0 + p)) merged.UTM[static_cast<std::size_t>(p)] = tx.UTM[static_cast<std::size_t>(p)];
    merged.nTxUTM = std::max(merged.nTxUTM, tx.nTxUTM);
    return merged;
}

// A data row of the chosen line that follows metadata lines: the line it
// belongs to, the line header, the transmitter and the station numbering.
// The rows of a transmitter the table has no room for are left out
// (rd.tx_refused), reported once per transmitter.
void rows_after_metadata(Survey& sv, MetadataRecords& md, AvgReadState& rd, std::string_view path, int nline) {
    if (rd.first_row_pending) {
        rd.first_row_pending = false;
        logtext(" ");
        logtext("Reading CSAMT/MT data for Line " + std::string(str_trim(rd.chosen_line)) + " from " +
                file_name_part(path));
        csline_from_md(sv.CSLine, md.Job_MD, md.Survey_MD, md.Line_MD, md.Stn_MD, md.Rx_MD, md.Unit_MD);
    }
    auto& tx = md.Tx_MD;
    if (tx.TrkStn < MissingTestR8) tx.TrkStn = 0.0;
    if (avg_station_differs(rd.prev_tx_stn, tx.TrkStn)) {
        rd.prev_tx_stn = tx.TrkStn;
        int status = 0;
        mtd_cstx_update(sv, transmitter_of_rows(md), status);
        rd.tx_refused = status == TxRxTableFull;
        if (rd.tx_refused && rd.refused_tx.insert(tx.TrkStn).second) {
            auto& msg = MessageLines();
            msg[0] = "AVG_Read.WARNING: Data for more than " + std::to_string(MaxCSTx) + " Tx in file.";
            msg[1] = "Will skip the data of Tx.TrkStn=" + str_write_r8(tx.TrkStn, "(F12.3)") +
                     " beginning at record # " + std::to_string(nline);
            logerr(2, msg);
        }
    }
    rd.trk_beg = md.Stn_MD.TrkBeg;
    rd.trk_inc = md.Stn_MD.TrkInc;
    rd.beg = md.Stn_MD.Beg;
    rd.inc = md.Stn_MD.Inc;
    avg_stnscale_check(rd.trk_beg, rd.trk_inc, rd.beg, rd.inc);
}

// A last row without its line end and with fewer fields than its label line
// is what a cut transfer leaves: its missing fields would read as defaults,
// so it is reported and dropped.
bool cut_short(AvgReadState& rd, std::string_view path, int nline, std::string_view row) {
    rd.fields.split(row);
    if (rd.fields.count() >= rd.labels.nfld) return false;
    auto& msg = MessageLines();
    msg[0] = "AVG_Read.WARNING: the file ends inside record # " + std::to_string(nline) + " of " + file_name_part(path);
    msg[1] = "It has " + std::to_string(rd.fields.count()) + " of the " + std::to_string(rd.labels.nfld) +
             " fields of its label line and is not read.";
    logerr(2, msg);
    return true;
}

}  // namespace

int AVG_Read(Survey& sv, MetadataRecords& md, AvgFileText text, std::string_view path, std::string_view line_name) {
    // The table starts afresh: an entry the side file filled would otherwise
    // lend its values to whichever transmitter of this file takes its place.
    // The side file's transmitters reach the rows by station
    // (transmitter_of_rows).
    mtd_initialize_hcstx(sv);
    sv.NCSRx = 0;
    sv.NMTD = 0;
    sv.AvgHeaderLines.nAvgComment = 0;
    sv.AvgHeaderLines.nAvgNote = 0;
    AvgReadState rd;
    rd.chosen_line = squeezed_name(line_name);

    logtext(" ");
    logtext("Reading data from file " + file_name_part(path));

    const ReadingFile reading(file_name_part(path));
    AvgLineReader lines(std::move(text));
    const int status =
        avg_scan_lines(lines, [&](AvgLineKind kind, std::string_view line, int nline, const AvgLineReader&) {
            log_state().ReadingLine = nline;
            if (lines.replaced_controls() && !rd.controls_reported) {
                rd.controls_reported = true;
                avg_report_controls(path, nline);
            }
            if (kind == AvgLineKind::Metadata) {
                rd.metadata_seen = true;
                const std::size_t eq = line.find('=');
                if (eq == std::string_view::npos || eq < 1) return true;
                if (avg_is_note_line(line)) {
                    if (rd.before_first_label)
                        save_header_line(sv.AvgHeaderLines.sAvgNote, sv.AvgHeaderLines.nAvgNote, line);
                } else {
                    mdp_from_mde(md, nline, line, LevelAvg);
                    rd.gps_changed = true;
                }
            } else if (kind == AvgLineKind::Comment) {
                if (rd.before_first_label)
                    save_header_line(sv.AvgHeaderLines.sAvgComment, sv.AvgHeaderLines.nAvgComment, line);
            } else if (kind == AvgLineKind::Labels) {
                rd.before_first_label = false;
                rd.labels_valid = avg_section_labels(line, nline, AvgNumLabels, rd.labels);
            } else {
                if (!rd.labels_valid) return true;
                if (rd.metadata_seen) {
                    rd.metadata_seen = false;
                    rd.in_chosen_line = squeezed_name(md.Line_MD.Name) == rd.chosen_line;
                    if (!rd.in_chosen_line) return true;
                    rows_after_metadata(sv, md, rd, path, nline);
                }
                if (!rd.in_chosen_line || rd.tx_refused) return true;
                if (lines.unterminated() && cut_short(rd, path, nline, line)) return false;
                AVG_Read_Data(sv, md, rd, nline, line);
            }
            return true;
        });
    if (status != 0) return status;
    report_left_out(rd, path);
    // A transmitter that metadata named but no curve of the line has (the Tx
    // group's default station over natural-source rows) is none of the
    // survey's: a save would declare it in the side file.
    mtd_cstx_drop_unused(sv);

    if (sv.NMTD < 1) {
        auto& msg = MessageLines();
        msg[0] = "AVG_Read.ERROR";
        msg[1] = "Found no valid Line " + std::string(str_trim(rd.chosen_line).substr(0, 108)) + " data in";
        msg[2] = std::string(path);
        logerr(3, msg);
        return 1;
    }
    logtext(std::to_string(sv.NMTD) + " Line " + std::string(str_trim(rd.chosen_line)) +
            " sounding curves have been read from avg file");
    return 0;
}

int AVG_Read(Survey& sv, MetadataRecords& md, std::string& path, std::string_view line_name) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const auto chosen =
            kit::select_file(kit::FileMode::Open, "Choose CSAMT/MT file|*.avg|", "Open CSAMT/MT *.avg file", "");
        if (!chosen || str_blank(*chosen)) return 1;
        path = *chosen;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        auto& msg = MessageLines();
        msg[0] = "ERROR: Could not open avg file:";
        msg[1] = path;
        logerr(2, msg);
        return 1;
    }
    return AVG_Read(sv, md, AvgFileText(in), path, line_name);
}

int AVG_Read(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path, std::string_view line_name) {
    return AVG_Read(sv, md, AvgFileText(in), path, line_name);
}

}  // namespace kestrel
