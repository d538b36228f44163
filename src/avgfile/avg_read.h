// The sounding-file reader: fills the survey with the curves of one chosen
// survey line of a ".avg" file, its transmitter and receiver-station tables,
// the line header merged from the metadata, and the comment and note lines
// that stand before the file's first column-label line.
#pragma once

#include <array>
#include <istream>
#include <set>
#include <string>
#include <string_view>

#include "avgfile/avg_field_memo.h"
#include "avgfile/avg_format.h"
#include "foundation/prm_data.h"
#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"
#include "survey/mtd_txrx.h"

namespace kestrel {

// Rows a limit left out, reported once when the read ends: how many and
// the file line of the first.
struct AvgLeftOut {
    int rows = 0;
    int curves = 0;
    int first_record = 0;
    void add(int nline, bool new_curve) {
        if (rows++ == 0) first_record = nline;
        if (new_curve) ++curves;
    }
};

// The state of one read, reset at the start of every AVG_Read.
struct AvgReadState {
    std::string chosen_line;              // upper case, without blanks
    int itx = -1;                         // transmitter in use (hCSTx position)
    int irx = -1;                         // receiver-station entry in use (hCSRx position)
    double prev_tx_stn = MissingValueR8;  // transmitter station of the last Tx metadata entered
    bool tx_refused = false;              // the transmitter table has no room for it: its rows are left out
    std::set<double> refused_tx;          // the transmitter stations reported so
    bool first_row_pending = true;
    bool labels_valid = false;
    bool metadata_seen = false;
    bool in_chosen_line = false;
    bool before_first_label = true;
    bool controls_reported = false;  // the file's control characters have been reported
    // Station numbering in use: receiver start and increment, client start and increment.
    double trk_beg = MissingValueR8;
    double trk_inc = MissingValueR8;
    double beg = MissingValueR8;
    double inc = MissingValueR8;
    AvgLabelMap labels;

    // Row state: the previous row's transmitter and Z type, the Z type a
    // component text that matches nothing keeps, and the frequency count of
    // the curve being filled.
    int prev_itx = -1;
    int prev_ztype = 0;
    int ztype = Zxy;
    int nfreq = 0;
    bool curve_open = false;        // the rows of the current curve have a curve to go to
    bool curve_refused = false;     // the curve of the rows has no room: they are left out
    bool curve_overflowed = false;  // the curve has had MaxFreq rows; the rest are left out
    AvgLeftOut past_max_curves, past_max_freq;
    CSRxIndex receivers;      // the receiver table as the read builds it
    int max_curves = 0;       // room for curves, for the report
    bool gps_changed = true;  // metadata lines since the last curve opened: the UTM zone is taken again
    ZTypeMemo ztype_memo;
    AvgFields fields;
    // Per column (index AvgColumn) the last text converted without a report,
    // and the frequencies of the last curves.
    std::array<AvgFieldMemo<float>, AvgNumLabels + 1> r4_memo;
    AvgFieldTable<float> freq_table;
    std::array<AvgFieldMemo<double>, AvgNumLabels + 1> r8_memo;
    std::array<AvgFieldMemo<int>, AvgNumLabels + 1> i4_memo;
};

// Matches a column-label line to the first `nlabels` canonical labels
// (28 for the reader, 27 for the line survey). Status 0 when the required
// columns are present; 1 after a warning naming at most two missing ones.
int AVG_Read_Labels(std::string_view line, int nlabels, AvgLabelMap& map);
// AVG_Read_Labels for the label line `nline` that opens a data section; a
// section without its required columns is logged as skipped. True when its
// rows can be read.
bool avg_section_labels(std::string_view line, int nline, int nlabels, AvgLabelMap& map);

// Adds one data row of the chosen line to the current curve or to a new one.
// Status 0 when stored, nonzero when the row is dropped.
int AVG_Read_Data(Survey& sv, MetadataRecords& md, AvgReadState& rd, int nline, std::string_view row);

// Reads the line `line_name` (as listed by the line survey) from a sounding
// file. When the file does not exist the user may choose another, whose name
// replaces `path`. Status 0; 1 when no file is chosen, on a read error, or
// when no curve was read.
int AVG_Read(Survey& sv, MetadataRecords& md, std::string& path, std::string_view line_name);
// The same on an open stream, or on the file's text that the line survey
// kept (which the read frees as it goes); `path` names the file in messages.
int AVG_Read(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path, std::string_view line_name);
int AVG_Read(Survey& sv, MetadataRecords& md, AvgFileText text, std::string_view path, std::string_view line_name);

}  // namespace kestrel
