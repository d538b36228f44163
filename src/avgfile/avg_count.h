// The line survey of a sounding file: the first pass over a ".avg" file,
// which lists its survey lines and counts the sounding curves of each line
// (in total and per Z type) into the survey's line list.
#pragma once

#include <array>
#include <istream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "avgfile/avg_field_memo.h"
#include "avgfile/avg_format.h"
#include "foundation/prm_data.h"
#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel {

// The state of one survey, reset at the start of every AVG_Count.
struct AvgCountState {
    std::string prev_name = "\x01";              // the last distinct line name (no squeezed name equals this)
    int iline = -1;                              // the current line's LineList position, -1 none
    std::set<std::string, std::less<>> refused;  // line names beyond MaxLines, reported together at the end
    std::string first_refused_name;              // the first of them
    int first_refused = 0;                       // the file line where it begins
    double prev_tx_stn = MissingValueR8;
    double prev_rx_stn = MissingValueR8;
    bool labels_valid = false;
    bool metadata_seen = false;
    // Station numbering in use: receiver start and increment, client start and increment.
    double trk_beg = MissingValueR8;
    double trk_inc = MissingValueR8;
    double beg = MissingValueR8;
    double inc = MissingValueR8;
    AvgLabelMap labels;
    int nfields = AvgMaxFields;  // fields of a row that the survey reads
    // The columns of the section that the survey converts only so that an
    // unreadable field is reported, in the order they are converted.
    std::array<int, 8> checked{};
    int nchecked = 0;
    // The row's Z type (kept when a component text matches nothing) and the previous row's.
    int ztype = Zxy;
    int prev_ztype = 0;
    ZTypeMemo ztype_memo;
    AvgFields fields;
    // The last converted texts of the station and current columns.
    AvgFieldMemo<double> trkstn_memo;
    AvgFieldMemo<double> stn_memo;
    AvgFieldMemo<float> amp_memo;
};

// Counts one data row into the counts of its line when it starts a new curve.
// Status 0, or the status of a station field that is missing or unreadable
// (the row is not counted).
int avg_count_data(MetadataRecords& md, AvgCountState& cs, int nline, std::string_view row,
                   std::array<int, LineListRecord::NCounts>& counts);

// Fills sv.LineList from the file. Status 0, or 1 when the file is missing,
// cannot be read or holds no counted curve.
int AVG_Count(Survey& sv, MetadataRecords& md, const std::string& path);
// The same, keeping the file's text in `text` for the read of a line, which
// then reads no file.
int AVG_Count(Survey& sv, MetadataRecords& md, const std::string& path, AvgFileText& text);
// The same on an open stream or on a file's text; `path` names the file in
// messages.
int AVG_Count(Survey& sv, MetadataRecords& md, std::istream& in, std::string_view path);
int AVG_Count(Survey& sv, MetadataRecords& md, const AvgFileText& text, std::string_view path);

}  // namespace kestrel
