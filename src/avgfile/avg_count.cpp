/*
 * Counts sounding curves in one pass over the classified lines of a file. Metadata lines update
 * the metadata records, a label line fixes which columns are read, and a data row adds a curve
 * when its transmitter station, receiver station or Z type differs from the row counted before it.
 * AvgCountState carries these keys, the current line and the column choice from row to row. The
 * path overloads check the file first and then join the text overload, which does the scan,
 * reports refused lines and drops lines without curves.
 */
#include "avgfile/avg_count.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "avgfile/avg_read.h"
#include "foundation/file_util.h"
#include "foundation/list_util.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_helpers.h"
#include "survey/mtd_setup.h"

namespace kestrel {
namespace {

// The line of the rows after a metadata block: found in, or appended to, the
// line list. A name beyond MaxLines is refused (-1), so that its rows never
// join another line; the count reports the refused lines together.
int line_index(Survey& sv, AvgCountState& cs, const std::string& name, int nline) {
    auto& list = sv.LineList;
    const std::span<std::string> names(list.sLineName.data(), list.sLineName.size());
    // Only the first nLines entries are in use, so the search stops there. A known name is
    // accepted even when the list is full; only a new one can be refused.
    const bool known = std::find(names.begin(), names.begin() + list.nLines, name) != names.begin() + list.nLines;
    if (!known && list.nLines >= MaxLines) {
        // The set holds a refused name once however often it returns, so its size is the number of
        // lines skipped, while the first name and its file line stay as first recorded.
        if (cs.refused.empty()) {
            cs.first_refused = nline;
            cs.first_refused_name = name;
        }
        cs.refused.insert(name);
        return -1;
    }
    int pos = -1;
    int status = 0;
    list_append_sn(name, list.nLines, names, pos, status);
    return pos;
}

void rows_after_metadata(Survey& sv, MetadataRecords& md, AvgCountState& cs, int nline) {
    // Names that agree in their first 16 characters after this treatment count as one survey line.
    const std::string name = str_squish(str_upcase(md.Line_MD.Name)).substr(0, 16);
    // The list is searched only when the name changes. A file that goes from line A to B and back
    // to A finds A's old position again and adds to its counts.
    if (name != cs.prev_name) {
        cs.prev_name = name;
        const int iline = line_index(sv, cs, name, nline);
        // Positions are compared, not names: two refused names in a row are both -1 and reset
        // nothing, but coming back from a refused line to a listed one does.
        if (iline != cs.iline) {
            // The first row of another line always starts a curve of that line,
            // as it does when the reader reads that line alone.
            cs.prev_tx_stn = MissingValueR8;
            cs.prev_rx_stn = MissingValueR8;
            cs.prev_ztype = 0;
        }
        cs.iline = iline;
    }
    // Taken for every metadata block, even under an unchanged name, because avg_count_data
    // converts client stations with these four values.
    cs.trk_beg = md.Stn_MD.TrkBeg;
    cs.trk_inc = md.Stn_MD.TrkInc;
    cs.beg = md.Stn_MD.Beg;
    cs.inc = md.Stn_MD.Inc;
    avg_stnscale_check(cs.trk_beg, cs.trk_inc, cs.beg, cs.inc);
}

// The columns a curve's keys come from, and those the line survey converts
// only so that an unreadable field is reported in this pass too.
constexpr std::array<int, 4> KeyColumns = {ColRxTrkStn, ColRxStn, ColRxCmp, ColTxAmp};
constexpr std::array<int, 8> CheckedColumns = {ColRxFreq, ColEMag,    ColEPhz, ColBMag,
                                               ColBPhz,   ColAResMag, ColZMag, ColZPhz};

// The fields of a row the line survey reads under the section's labels, and
// the columns it checks.
void section_columns(AvgCountState& cs) {
    // Position 0 means the section lacks the column, so it never raises the maximum. With key
    // columns at 2, 5, 0 and 3 and a checked column at 9, nfields becomes 9 and later fields are
    // not needed.
    const AvgLabelMap& map = cs.labels;
    cs.nfields = 0;
    for (int col : KeyColumns) cs.nfields = std::max(cs.nfields, map.pos(col));
    cs.nchecked = 0;
    for (int col : CheckedColumns) {
        if (map.pos(col) == 0) continue;
        cs.nfields = std::max(cs.nfields, map.pos(col));
        cs.checked[static_cast<std::size_t>(cs.nchecked++)] = col;
    }
}

// Keeps the lines that hold curves, in their order; returns the total count.
int drop_empty_lines(LineListRecord& list) {
    // Compacts in place. Since kept never passes i, no entry is overwritten before it has been
    // read. Counts of 3, 0 and 2 leave two lines, the third moved to the second slot, and a total
    // of 5.
    int kept = 0;
    int total = 0;
    for (int i = 0; i < list.nLines; ++i) {
        const auto& counts = list.LineCount[static_cast<std::size_t>(i)];
        if (counts[0] < 1) continue;
        total += counts[0];
        if (kept != i) {
            list.sLineName[static_cast<std::size_t>(kept)] = list.sLineName[static_cast<std::size_t>(i)];
            list.LineCount[static_cast<std::size_t>(kept)] = counts;
        }
        ++kept;
    }
    // Needs the old nLines to reach the vacated slots, so the new length is stored only
    // afterwards.
    for (int i = kept; i < list.nLines; ++i) {
        list.sLineName[static_cast<std::size_t>(i)].clear();
        list.LineCount[static_cast<std::size_t>(i)].fill(0);
    }
    list.nLines = kept;
    return total;
}

}  // namespace

int avg_count_data(MetadataRecords& md, AvgCountState& cs, int nline, std::string_view row,
                   std::array<int, LineListRecord::NCounts>& counts) {
    cs.fields.split(row, cs.nfields);
    const AvgLabelMap& map = cs.labels;
    // Label positions start at 1, so a column at position 0 would index before the first field.
    // Callers test the position first; the columns in cs.checked were filtered when the labels
    // were read.
    auto field = [&](int col) { return cs.fields[map.pos(col) - 1]; };
    auto r8 = [&](AvgFieldMemo<double>& memo, int col, double& value, int& status) {
        const std::string_view f = field(col);
        if (memo.recall(f, MissingValueR8, value, status)) return;
        fld_to_r8(nline, row, f, map.label_text(col), MissingValueR8, value, status);
        memo.keep(f, value, status);
    };

    // The metadata values stand for any column the section does not have.
    double tx_stn = md.Tx_MD.TrkStn;
    double rx_trkstn = md.Rx_MD.TrkStn;
    std::string_view cmp = std::string_view(md.Rx_MD.Cmp).substr(0, AvgCmpLength);
    float tx_amp = MissingValue;
    int status = 0;

    if (map.pos(ColRxTrkStn) != 0) {
        r8(cs.trkstn_memo, ColRxTrkStn, rx_trkstn, status);
        // Returning here leaves the previous keys untouched, so the next readable row is compared
        // with the last row that was counted, not with this one.
        if (status != 0) return status;
    }
    if (map.pos(ColRxStn) != 0) {
        double rx_stn = md.Rx_MD.Stn;
        r8(cs.stn_memo, ColRxStn, rx_stn, status);
        if (status != 0) return status;
        // Runs after the ColRxTrkStn step, so when a section has both station columns the
        // converted client station wins.
        rx_trkstn = avg_stn_to_trk(rx_stn, cs.trk_beg, cs.trk_inc, cs.beg, cs.inc);
    }
    if (map.pos(ColRxCmp) != 0) cmp = field(ColRxCmp).substr(0, AvgCmpLength);
    if (map.pos(ColTxAmp) != 0) {
        // As the reader decides it, so that the count sizes the curve table for what the reader reads.
        const std::string_view f = field(ColTxAmp);
        // A missing current reads as -1, which below means a natural source. The status is not
        // tested here: unlike a bad station, a bad current does not stop the row from being
        // counted.
        if (!cs.amp_memo.recall(f, -1.0f, tx_amp, status)) {
            fld_to_r4(nline, row, f, map.label_text(ColTxAmp), -1.0f, tx_amp, status);
            cs.amp_memo.keep(f, tx_amp, status);
        }
        if (tx_amp < -10000.0f || tx_amp > 10000.0f) tx_amp = MissingValue;
    }
    // Converted only so that an unreadable field is reported in this pass too.
    for (int i = 0; i < cs.nchecked; ++i) {
        const int col = cs.checked[static_cast<std::size_t>(i)];
        const std::string_view f = field(col);
        // A text that is plainly a number has nothing to report, which spares the conversion for
        // most rows of a clean column.
        if (avg_plain_number(f)) continue;
        float value = 0.0f;
        if (avg_nan_text(f)) {
            // The one report of the field: the reader leaves it to this pass.
            auto& msg = MessageLines();
            msg[0] = str_cut("ERROR reading real*4 " + std::string(str_trim(map.label_text(col))) + " value from " +
                                 std::string(str_trim(f)) + ": not a number",
                             static_cast<std::size_t>(MessageLength));
            msg[1] = "Record number " + std::to_string(nline);
            msg[2] = str_cut(str_rtrim(row), static_cast<std::size_t>(MessageLength));
            logerr(3, msg);
            continue;
        }
        // Value and status are both dropped; the call matters only for the message it may log.
        fld_to_r4(nline, row, f, map.label_text(col), MissingValue, value, status);
    }
    // Station 0 is kept for rows with a negative current. Otherwise the station is at least 1: a
    // current of 8 with station 0 gives 1, and with station 3 gives 3.
    tx_stn = tx_amp < 0.0f ? 0.0 : std::max(1.0, tx_stn);

    srxcmp_to_iztype(cs.ztype_memo, md.EnumAnswers, cmp, cs.ztype);

    // All three keys are tested, with no early exit, so each previous value is brought up to date.
    // If the receiver and Z type change together and only the first were stored, the next row
    // would count a second curve.
    bool new_curve = false;
    if (avg_station_differs(cs.prev_tx_stn, tx_stn)) {
        cs.prev_tx_stn = tx_stn;
        new_curve = true;
    }
    if (avg_station_differs(cs.prev_rx_stn, rx_trkstn)) {
        cs.prev_rx_stn = rx_trkstn;
        new_curve = true;
    }
    if (cs.ztype != cs.prev_ztype) {
        cs.prev_ztype = cs.ztype;
        new_curve = true;
    }
    if (new_curve) {
        // Slot 0 holds the total and the slot numbered by the Z type its share. A row adds at most
        // one curve: stations 100, 100, 200 with the other keys unchanged make two.
        ++counts[0];
        ++counts[static_cast<std::size_t>(cs.ztype)];
    }
    return 0;
}

int AVG_Count(Survey& sv, MetadataRecords& md, const AvgFileText& text, std::string_view path) {
    mtd_initialize_linelist(sv);
    AvgCountState cs;

    logtext(" ");
    logtext("Counting data in file");
    logtext(path);

    const ReadingFile reading(file_name_part(path));
    AvgLineReader lines(text);
    const int status =
        avg_scan_lines(lines, [&](AvgLineKind kind, std::string_view line, int nline, const AvgLineReader&) {
            log_state().ReadingLine = nline;
            switch (kind) {
                case AvgLineKind::Metadata:
                    // Only noted here. The line is looked up at the next data row under valid
                    // labels, when the whole block has been read, so a block without such rows
                    // adds no line.
                    cs.metadata_seen = true;
                    mdp_from_mde(md, nline, line, LevelAvg);
                    break;
                case AvgLineKind::Labels:
                    cs.labels_valid = avg_section_labels(line, nline, AvgCountLabels, cs.labels);
                    section_columns(cs);
                    break;
                case AvgLineKind::Data:
                    if (!cs.labels_valid) break;
                    if (cs.metadata_seen) {
                        cs.metadata_seen = false;
                        rows_after_metadata(sv, md, cs, nline);
                    }
                    // The position is -1 before any metadata block and for refused lines, whose
                    // rows are passed over here.
                    if (cs.iline >= 0 && cs.iline < sv.LineList.nLines)
                        avg_count_data(md, cs, nline, line, sv.LineList.LineCount[static_cast<std::size_t>(cs.iline)]);
                    break;
                default: break;
            }
            return true;
        });
    if (status != 0) return status;
    if (!cs.refused.empty()) {
        auto& msg = MessageLines();
        msg[0] = "AVG_Count.WARNING: More than " + std::to_string(MaxLines) + " survey lines in file.";
        msg[1] = "Skipping data of " + std::to_string(cs.refused.size()) + " lines, the first (Line " +
                 cs.first_refused_name + ") beginning at line " + std::to_string(cs.first_refused);
        logerr(2, msg);
    }

    // Must follow the scan, since moving entries would make cs.iline point at another line.
    const int total = drop_empty_lines(sv.LineList);
    if (total < 1) {
        auto& msg = MessageLines();
        msg[0] = "AVG_Count.WARNING:";
        msg[1] = "Found no valid CSAMT/AMT/MT data in " + file_name_part(path);
        logerr(2, msg);
        return 1;
    }
    logtext("Found " + std::to_string(sv.LineList.nLines) + " lines and " + std::to_string(total) +
            " sounding curves.");
    return 0;
}

int AVG_Count(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path) {
    // The temporary text lives until the call has returned, so the reference passed on stays
    // valid.
    return AVG_Count(sv, md, AvgFileText(in), path);
}

int AVG_Count(Survey& sv, MetadataRecords& md, const std::string& path) {
    AvgFileText text;
    return AVG_Count(sv, md, path, text);
}

int AVG_Count(Survey& sv, MetadataRecords& md, const std::string& path, AvgFileText& text) {
    inqwinterror("AVG_Count 72");
    std::error_code ec;
    // With the error code, a failing lookup makes exists return false instead of throwing, and
    // ends in the same message as a missing file.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        mtd_initialize_linelist(sv);
        auto& msg = MessageLines();
        msg[0] = "ERROR: Could not find avg file:";
        msg[1] = path;
        logerr(2, msg);
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        mtd_initialize_linelist(sv);
        auto& msg = MessageLines();
        msg[0] = "ERROR while reading file near line 1";
        msg[1] = path;
        logerr(2, msg);
        return 1;
    }
    // One message for a file that is not text at all, in place of one for
    // each stretch of it that looks like a data section.
    text = AvgFileText(in);
    // Checked before any line is interpreted. The line number starts at 1, so 0 is free to mean
    // that the whole text is readable.
    if (const int line = text.first_unreadable_line(); line != 0) {
        mtd_initialize_linelist(sv);
        auto& msg = MessageLines();
        msg[0] = "AVG_Count.ERROR: " + file_name_part(path) + " is not a text file:";
        msg[1] = "line " + std::to_string(line) + " cannot be read as text.";
        msg[2] = "It holds no CSAMT/AMT/MT sounding data.";
        logerr(3, msg);
        return 1;
    }
    return AVG_Count(sv, md, text, path);
}

}  // namespace kestrel
