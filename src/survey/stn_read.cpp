// Reading of the station file: the two passes over the file, the keyword
// lines, the column labels and the data rows.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/column_labels.h"
#include "foundation/log_file.h"
#include "foundation/str_convert.h"
#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "kit/kit.h"
#include "survey/stn_file.h"

namespace kestrel {

// The order must match the Label enum, whose values index both this array and LabelState::column.
// The first four are the required columns, and code below relies on their standing together at the
// front.
const std::array<std::string, NStnLabels> StnColumnLabels = {"STATION",  "EAST",  "NORTH", "ELEV",  "HEADING",
                                                             "YAZIMUTH", "PITCH", "ROLL",  "LINE",  "DEPTH",
                                                             "STN.NAME", "EX.AZ", "EY.AZ", "HX.AZ", "HY.AZ"};

namespace {

// Positions of the labels in StnColumnLabels.
enum Label : int {
    LStation,
    LEast,
    LNorth,
    LElev,
    LHeading,
    LYAzm,
    LPitch,
    LRoll,
    LLine,
    LDepth,
    LName,
    LExAzm,
    LEyAzm,
    LHxAzm,
    LHyAzm
};

// Sorted by the alternative, as the matcher walks them.
const std::array<ColumnAlias, 4> StnAliases = {{
    {"STN", "STATION"},
    {"XAZIMUTH", "HEADING"},
    {"XAZM", "HEADING"},
    {"YAZM", "YAZIMUTH"},
}};

constexpr std::size_t LineWidth = 128;
constexpr int MaxRowFields = 32;
constexpr std::size_t RowFieldWidth = 32;
constexpr std::size_t KeywordWidth = 32;
constexpr std::size_t NameWidth = 16;
constexpr double ValueLimit = 1.0e12;
constexpr int SpareStations = 64;
constexpr int MinStations = 256;

// The defaults of absent columns.
struct RowDefaults {
    float heading = MissingValue;
    float pitch = 0.0f;
    float roll = 0.0f;
    float yazm = MissingValue;
    double line = 0.0;
};

// One data row as read.
struct Row {
    double stn = 0.0, east = 0.0, north = 0.0, line = 0.0;
    float elev = 0.0f, heading = 0.0f, yazm = 0.0f, pitch = 0.0f, roll = 0.0f, depth = 0.0f;
    std::string name;
    float ex = 0.0f, ey = 0.0f, hx = 0.0f, hy = 0.0f;
};

// The column positions of the last label line and whether they name the four
// required columns. Each pass starts from the plain four-column layout.
struct LabelState {
    std::vector<int> column = std::vector<int>(NStnLabels, 0);
    bool valid = true;
    LabelState() {
        // Columns count from 1 and 0 means absent, so the starting layout is STATION 1, EAST 2,
        // NORTH 3, ELEV 4. A file without a label line is read with it.
        for (int i = LStation; i <= LElev; ++i) column[i] = i + 1;
    }
};

// What one pass found.
struct PassResult {
    int count = 0;
    // Filled in pass 1 only; pass 2 uses just the count.
    double sumS = 0.0, sumL = 0.0, sumX = 0.0, sumY = 0.0;
};

// fmod keeps the sign of its first argument, so a full turn is added first: -60 becomes 300 and
// 360 becomes 0. Angles below -360 would still come out negative.
float reduce360(float a) { return std::fmod(a + 360.0f, 360.0f); }

// "quiet" messages go to the error file only in quiet mode.
void report(int iQuiet, std::initializer_list<std::string> lines) {
    if (iQuiet != 0)
        logerr_file(lines);
    else
        logerr(lines);
}

RowDefaults row_defaults(const std::array<float, 3>& fHPR, double dLine) {
    RowDefaults d;
    // A missing default heading (a line without azimuth) stays missing rather
    // than becoming an arbitrary angle.
    if (is_present(fHPR[0])) {
        d.heading = reduce360(fHPR[0]);
        // For a heading of 30, roll 180 gives a Y azimuth of 120, while roll 0 gives -60, reduced
        // to 300.
        d.yazm = std::fabs(fHPR[2]) >= 90.0f ? reduce360(d.heading + 90.0f) : reduce360(d.heading - 90.0f);
    }
    d.pitch = fHPR[1];
    d.roll = reduce360(fHPR[2]);
    d.line = dLine;
    return d;
}

// Ey from Ex: 90 degrees clockwise when z points down, anticlockwise when up.
float y_sensor(float x, float roll) { return std::fabs(roll) >= 90.0f ? x + 90.0f : x - 90.0f; }

// Converts the row's present columns; false drops the row (the converters
// report unreadable fields themselves).
bool parse_row(int nrec, std::string_view line, const LabelState& labels, const RowDefaults& d, Row& row) {
    int nfld = 0;
    std::vector<std::string> fld;
    str_parse_fld(line, MaxRowFields, nfld, fld, RowFieldWidth);
    auto field = [&](int label) -> std::string_view {
        const int pos = labels.column[label];
        // A row may have fewer fields than the label line has columns. Such a column reads as an
        // empty field instead of indexing past the end of fld.
        return pos >= 1 && pos <= nfld ? std::string_view(fld[pos - 1]) : std::string_view();
    };
    auto present = [&](int label) { return labels.column[label] > 0; };
    auto r8 = [&](int label, double& v) {
        int status = 0;
        fld_to_r8(nrec, line, field(label), StnColumnLabels[label], MissingValueR8, v, status);
        return status == 0;
    };
    auto r4 = [&](int label, float& v) {
        int status = 0;
        fld_to_r4(nrec, line, field(label), StnColumnLabels[label], MissingValue, v, status);
        return status == 0;
    };

    // The tests stop at the first field that fails, so one bad row gives one converter report and
    // the fields after it are not converted.
    if (!r8(LStation, row.stn) || !r8(LEast, row.east) || !r8(LNorth, row.north) || !r4(LElev, row.elev)) return false;
    // The defaults go in first and each column that is present then overwrites its own value, so
    // an absent column needs no further handling.
    row.heading = d.heading;
    row.yazm = d.yazm;
    row.pitch = d.pitch;
    row.roll = d.roll;
    row.line = d.line;
    row.depth = 0.0f;
    if (present(LHeading) && !r4(LHeading, row.heading)) return false;
    if (present(LYAzm) && !r4(LYAzm, row.yazm)) return false;
    if (present(LPitch) && !r4(LPitch, row.pitch)) return false;
    if (present(LRoll) && !r4(LRoll, row.roll)) return false;
    if (present(LLine) && !r8(LLine, row.line)) return false;
    if (present(LDepth) && !r4(LDepth, row.depth)) return false;
    row.name = present(LName) ? str_cut(std::string(field(LName)), NameWidth) : std::string();

    // The sensor azimuths build on values finished above, so this block must stay after heading
    // and roll, and ex must be settled before ey. Without sensor columns a heading of 30 with roll
    // 180 gives ex 30, ey 120, hx 30 and hy 120. With only EX.AZ given as 40, ex is 40 and ey 130,
    // while hx and hy still follow the heading.
    row.ex = row.heading;
    if (present(LExAzm) && !r4(LExAzm, row.ex)) return false;
    row.ey = y_sensor(row.ex, row.roll);
    if (present(LEyAzm) && !r4(LEyAzm, row.ey)) return false;
    row.hx = row.heading;
    if (present(LHxAzm) && !r4(LHxAzm, row.hx)) return false;
    row.hy = y_sensor(row.hx, row.roll);
    if (present(LHyAzm) && !r4(LHyAzm, row.hy)) return false;
    return true;
}

// Rows beyond 1.0E12 in station number, line number or a coordinate are
// dropped (the line's reference value is a 64-bit integer); pass 1
// reports them, the first through the box and the rest to the error file.
bool values_in_range(const Row& row, int pass, std::string_view file_name, int nrec, int& nBadReports) {
    const struct {
        double value;
        const char* name;
    } checks[] = {{row.stn, "Station"},
                  {row.east, "Easting"},
                  {row.north, "Northing"},
                  {row.elev, "Elevation"},
                  {row.line, "Line"}};
    for (const auto& c : checks) {
        // The limit applies to the magnitude, and exactly 1.0E12 still passes.
        if (!(std::fabs(c.value) > ValueLimit)) continue;
        if (pass == 1) {
            const std::string text =
                str_cut("ERROR: |" + std::string(c.name) + "|=|" + fortran_format("(G12.5)", c.value) +
                            "| > 1.0E12 on " + std::string(file_name) + " line " + std::to_string(nrec),
                        MessageLength);
            // Comparing through string_view compares the characters; two plain const char pointers
            // would compare addresses.
            const bool elevation = c.name == std::string_view("Elevation");
            // The counter belongs to stn_read_stream and starts at 0 for each file, so the box
            // appears for the first bad row of the file only.
            if (nBadReports++ == 0) {
                if (elevation)
                    logerr({text, "Spurious data will be fDRopped."});
                else
                    logerr({text});
            } else {
                logerr_file({text});
            }
        }
        return false;
    }
    return true;
}

void handle_labels(StationFile& stn, LabelState& labels, int nrec, const std::string& line, int iQuiet) {
    int nfld = 0;
    int status = 0;
    std::vector<int> field_var;
    std::vector<std::string> fld;
    str_column_labels_alias_list(line, false, false, StnAliases, StnColumnLabels, labels.column, MaxRowFields, nfld,
                                 field_var, fld, status, RowFieldWidth);
    if (status != 0) {
        logerr({"Stn_Read.ERROR while reading column labels on record " + std::to_string(nrec), line});
        labels.valid = false;
    } else {
        // LElev + 1 is 4, so the test covers STATION, EAST, NORTH and ELEV. An optional column
        // that is missing does not make the labels invalid.
        labels.valid =
            std::all_of(labels.column.begin(), labels.column.begin() + LElev + 1, [](int pos) { return pos > 0; });
    }
    if (labels.valid)
        logtext("Have found correct column labels, now reading numerical data.");
    else
        report(iQuiet,
               {"ERROR: Missing station, easting, northing or elevation data on record " + std::to_string(nrec), line});

    const std::pair<int, int*> optional[] = {
        {LLine, &stn.iColLine},   {LDepth, &stn.iColDepth}, {LHeading, &stn.iColHeading}, {LYAzm, &stn.iColYAzm},
        {LPitch, &stn.iColPitch}, {LRoll, &stn.iColRoll},   {LName, &stn.iColName},       {LExAzm, &stn.iColExAzm},
        {LEyAzm, &stn.iColEyAzm}, {LHxAzm, &stn.iColHxAzm}, {LHyAzm, &stn.iColHyAzm},
    };
    // Flags are only raised here, never lowered, so a column named by an earlier label line stays
    // marked when a later one leaves it out. Clearing them is the work of reset_read_state.
    for (const auto& [label, flag] : optional)
        if (labels.column[label] > 0) *flag = ColInFile;
}

void store_row(StationFile& stn, int i, const Row& row, int nrec) {
    stn.iStnRec[i] = nrec;
    // The reference is subtracted in double and only the small remainder becomes a float. With a
    // reference of 4510000 a northing of 4512345.25 is stored as 2345.25, exactly; as a float the
    // full value would have steps of 0.5. Whoever reads these tables must add the reference back.
    stn.fStnS[i] = static_cast<float>(row.stn - static_cast<double>(stn.iStnRefS));
    stn.fStnL[i] = static_cast<float>(row.line - static_cast<double>(stn.iStnRefL));
    stn.fStnX[i] = static_cast<float>(row.east - static_cast<double>(stn.iStnRefX));
    stn.fStnY[i] = static_cast<float>(row.north - static_cast<double>(stn.iStnRefY));
    stn.fStnZ[i] = row.elev;
    stn.fStnXAzm[i] = row.heading;
    stn.fStnYAzm[i] = row.yazm;
    stn.fStnPtch[i] = row.pitch;
    stn.fStnRoll[i] = row.roll;
    // Stored as zero or negative whichever sign the file uses: 5 and -5 both become -5.
    stn.fStnDpth[i] = -std::fabs(row.depth);
    stn.sStnName[i] = row.name;
    stn.fStnExAzm[i] = row.ex;
    stn.fStnEyAzm[i] = row.ey;
    stn.fStnHxAzm[i] = row.hx;
    stn.fStnHyAzm[i] = row.hy;
    stn.rStn.widen(stn.fStnS[i]);
    stn.rLine.widen(stn.fStnL[i]);
    stn.rX.widen(stn.fStnX[i]);
    stn.rY.widen(stn.fStnY[i]);
    stn.rZ.widen(row.elev);
    stn.rDepth.widen(row.depth);
}

// One pass over the file. Pass 1 counts the accepted rows and sums them for
// the reference values; pass 2 stores them (never beyond the tables, should
// the file have grown in between).
PassResult read_pass(StationFile& stn, std::istream& in, std::string_view file_name, int pass,
                     const RowDefaults& defaults, int iQuiet, int& nBadReports) {
    PassResult result;
    // A new state for each pass lets pass 2 go through the same layout changes as pass 1, starting
    // again from the plain four columns.
    LabelState labels;
    // Meaningful in pass 2 only, when stn_initialize has already sized the tables; pass 1 does not
    // look at it.
    const int capacity = static_cast<int>(stn.fStnS.size());
    int nrec = 0;
    std::string raw;
    for (;;) {
        if (!std::getline(in, raw)) {
            if (in.bad())
                report(iQuiet, {"ERROR while reading file near line " + std::to_string(nrec), std::string(file_name)});
            break;
        }
        // Counted before any line is skipped, so nrec is the true line number in the file, as used
        // in messages, in iStnRec and in the keyword records.
        ++nrec;
        // Stn_Read opens the file in binary mode, so a CR LF line end leaves its CR here.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const std::string line = str_cut(raw.substr(start), LineWidth);
        // Fewer than three characters are ignored whatever they are, before the line's kind is
        // looked at.
        if (str_rtrim(line).size() < 3) continue;

        const unsigned char first = static_cast<unsigned char>(line[0]);
        if (first == '$') {
            // The status is not used: a bad keyword does not stop the reading of the rows.
            stn_keyword(stn, nrec, line);
            continue;
        }
        // This must come before the label test, because the backslash has code 92 and lies inside
        // the range 65 to 122.
        if (first == '\\' || first == '/' || first == '!' || first == '"') continue;
        // From 'A' to 'z', so any line that starts with a letter is taken as column labels. Data
        // rows therefore have to begin with a digit, a sign or another character outside that
        // range.
        if (first >= 65 && first <= 122) {
            handle_labels(stn, labels, nrec, line, iQuiet);
            continue;
        }
        // After a label line that lacks a required column, rows are skipped until a later label
        // line names all four.
        if (!labels.valid) continue;

        Row row;
        // Both passes apply the same two tests, so pass 2 stores the rows that pass 1 counted.
        if (!parse_row(nrec, line, labels, defaults, row)) continue;
        if (!values_in_range(row, pass, file_name, nrec, nBadReports)) continue;
        if (pass == 1) {
            ++result.count;
            result.sumS += row.stn;
            result.sumL += row.line;
            result.sumX += row.east;
            result.sumY += row.north;
        } else if (result.count < capacity) {
            // The count before the increment is the row's index, so the tables fill from 0 without
            // gaps even when rows between are dropped.
            store_row(stn, result.count++, row, nrec);
        }
    }
    return result;
}

// Mean rounded to the nearest multiple of 10000 (halves away from zero).
std::int64_t reference(double sum, int n) { return std::llround(sum / n / 10000.0) * 10000; }

// Clears the column flags, the ranges and the keywords.
void reset_read_state(StationFile& stn) {
    for (int* flag : {&stn.iColLine, &stn.iColDepth, &stn.iColHeading, &stn.iColYAzm, &stn.iColPitch, &stn.iColRoll,
                      &stn.iColName, &stn.iColExAzm, &stn.iColEyAzm, &stn.iColHxAzm, &stn.iColHyAzm})
        *flag = ColAbsent;
    for (StnRange* r : {&stn.rStn, &stn.rLine, &stn.rX, &stn.rY, &stn.rZ, &stn.rDepth}) *r = StnRange{};
    // These are defaults, not values from the file. The zero records set below tell
    // stn_offer_projection to leave the line header alone.
    stn.sDatum = "WGS84";
    stn.sProj = "UTM";
    stn.iUTMZone = 0;
    stn.iDatumRec = stn.iProjRec = stn.iZoneRec = 0;
}

// Empties the tables of an earlier read, keeping their allocation.
void reset_tables(StationFile& stn) {
    // nStn is what tells callers whether anything is loaded: MTD_Stn_Merge returns 1 while it is
    // 0. The vectors keep their old contents, so they must not be read beyond nStn.
    stn.nStn = 0;
    stn.nStnLine = 0;
    stn.iStnRefS = stn.iStnRefL = stn.iStnRefX = stn.iStnRefY = 0;
    reset_read_state(stn);
}

// Overwrites all elements, and the size only grows: 300 elements stay 300 when 256 are asked for.
void fill(std::vector<float>& v, std::size_t n, float value) { v.assign(std::max(v.size(), n), value); }

// Y azimuth and roll tell each other apart: with z down (roll 180) the y axis
// lies 90 degrees clockwise of x.
void complete_orientation(StationFile& stn) {
    constexpr float d2r = DegToRad;
    // Acts only when exactly one of the two is known; with both or neither the values stay as
    // read.
    if (stn.iColYAzm > 0 && stn.iColRoll < 1) {
        for (int i = 0; i < stn.nStn; ++i) {
            const float x = stn.fStnXAzm[i] * d2r;
            const float y = stn.fStnYAzm[i] * d2r;
            // This is sin(x - y). For x 0 and y 90 it is -1, giving roll 180; for x 0 and y 270 it
            // is 1, giving roll 0. Working with the sine avoids special handling where the
            // azimuths wrap at 360.
            const float sense = std::cos(y) * std::sin(x) - std::sin(y) * std::cos(x);
            stn.fStnRoll[i] = sense >= 0.0f ? 0.0f : 180.0f;
        }
        // Marked as derived so that the column now counts as available yet can be told from one
        // read in the file.
        stn.iColRoll = ColDerived;
    } else if (stn.iColRoll > 0 && stn.iColYAzm < 1) {
        // The reverse case: x 300 with roll 180 gives 390, reduced to 30.
        for (int i = 0; i < stn.nStn; ++i)
            stn.fStnYAzm[i] = std::fabs(stn.fStnRoll[i]) >= 90.0f ? reduce360(stn.fStnXAzm[i] + 90.0f)
                                                                  : reduce360(stn.fStnXAzm[i] - 90.0f);
        stn.iColYAzm = ColDerived;
    }
}

}  // namespace

void StnRange::widen(float v) {
    min = std::min(min, v);
    max = std::max(max, v);
}

int stn_initialize(StationFile& stn, int nStnAlloc, int nLineAlloc) {
    // 100 stations give 256 places, and 300 give 364. The spare places also leave room for some
    // rows added to the file between the two passes.
    const std::size_t n = static_cast<std::size_t>(std::max(nStnAlloc + SpareStations, MinStations));
    for (auto* v : {&stn.fStnS, &stn.fStnL, &stn.fStnX, &stn.fStnY, &stn.fStnZ, &stn.fStnXAzm, &stn.fStnYAzm,
                    &stn.fStnPtch, &stn.fStnRoll, &stn.fStnExAzm, &stn.fStnEyAzm, &stn.fStnHxAzm, &stn.fStnHyAzm})
        fill(*v, n, MissingValue);
    fill(stn.fStnDpth, n, 0.0f);
    stn.sStnName.assign(std::max(stn.sStnName.size(), n), std::string());
    stn.iStnRec.assign(std::max(stn.iStnRec.size(), n), 0);

    // At least one entry, even when no lines are asked for.
    const std::size_t m = static_cast<std::size_t>(std::max(nLineAlloc, 1));
    stn.dStnLine.assign(std::max(stn.dStnLine.size(), m), MissingValueR8);
    stn.iStnBeg.assign(std::max(stn.iStnBeg.size(), m), 0);
    stn.iStnEnd.assign(std::max(stn.iStnEnd.size(), m), 0);
    stn.hLineStat.assign(std::max(stn.hLineStat.size(), m), LineStatRecord{});

    // Clears the flags, ranges and keywords that pass 1 gathered; pass 2 meets the same lines and
    // sets them again. The reference values are not touched here, so they may be computed before
    // this call.
    reset_read_state(stn);
    return 0;
}

int stn_keyword(StationFile& stn, int iRec, std::string_view sLine) {
    const std::size_t eq = sLine.find('=');
    // A '$' line without '=' or with nothing before it is no error and is passed over.
    if (eq == std::string_view::npos || eq == 0) return 0;
    const std::string key = str_cut(str_upcase(str_trim(sLine.substr(0, eq))), KeywordWidth);
    const std::string value = str_cut(std::string(str_trim(sLine.substr(eq + 1))), KeywordWidth);
    // A keyword without a value leaves the default and its zero record in place.
    if (value.empty()) return 0;

    // Searched for rather than compared, because the key still carries the leading '$' of its
    // line.
    if (key.find("SURVEY.DATUM") != std::string::npos) {
        stn.sDatum = value;
        stn.iDatumRec = iRec;
    } else if (key.find("SURVEY.PROJ") != std::string::npos) {
        stn.sProj = value;
        stn.iProjRec = iRec;
    } else if (key.find("SURVEY.UTMZONE") != std::string::npos) {
        std::int32_t zone = 0;
        int status = 0;
        fld_to_i4(iRec, sLine, value, "SURVEY.UTMZONE", stn.iUTMZone, zone, status);
        // Leaves before iZoneRec is set, so an unreadable zone is not offered to the line header
        // on the strength of this line.
        if (status != 0) return status;
        // The sign is kept and the size held to 1 to 60: 72 becomes 60, -72 becomes -60 and 0
        // becomes 1.
        const int magnitude = std::clamp(std::abs(zone), 1, 60);
        stn.iUTMZone = zone < 0 ? -magnitude : magnitude;
        stn.iZoneRec = iRec;
    }
    return 0;
}

int stn_read_stream(StationFile& stn, std::istream& in, std::string_view file_name, double dLine,
                    const std::array<float, 3>& fHPR, int iQuiet) {
    // Counted, then read: each error of the file is given once.
    const ReportOnce once;
    reset_tables(stn);
    const RowDefaults defaults = row_defaults(fHPR, dLine);
    int nBadReports = 0;

    logtext("Counting station location data in");
    logtext(file_name);
    // This pass writes no station rows, but it does set column flags and keywords in stn.
    const PassResult counted = read_pass(stn, in, file_name, 1, defaults, iQuiet, nBadReports);
    if (counted.count < 1) {
        const std::string line_text(str_trim(fortran_format("(F15.3)", dLine)));
        report(iQuiet, {str_cut("ERROR: No valid line " + line_text + " data recovered from " + std::string(file_name),
                                MessageLength),
                        "Expecting space or comma separated columns of station,easting,northing,elevation for line " +
                            line_text,
                        "(and optional heading, pitch, roll, depth, line columns)."});
        // The failed pass may have set flags and keywords, so they are cleared again and the
        // caller finds an empty station file.
        reset_tables(stn);
        return 1;
    }
    // A mean northing of 4512345 gives 451.2345, rounded to 451 and so 4510000. The references
    // must be ready before pass 2, because store_row subtracts them.
    stn.iStnRefS = reference(counted.sumS, counted.count);
    stn.iStnRefL = reference(counted.sumL, counted.count);
    stn.iStnRefX = reference(counted.sumX, counted.count);
    stn.iStnRefY = reference(counted.sumY, counted.count);
    stn_initialize(stn, counted.count, counted.count);
    // Pass 1 ended at the end of the file with the stream's fail state set, and seekg does nothing
    // in that state. Without the clear, pass 2 would read no rows.
    in.clear();
    in.seekg(0);

    logtext("Reading station location data.");
    const PassResult stored = read_pass(stn, in, file_name, 2, defaults, iQuiet, nBadReports);
    // Taken from pass 2, as the file may have changed since it was counted.
    stn.nStn = stored.count;
    if (stn.nStn < 1) {
        reset_tables(stn);
        return 1;
    }

    stn_sort(stn);
    stn_group_lines(stn);
    stn_drop_duplicates(stn, iQuiet);
    int status = stn_line_stats(stn);
    // Without a heading column the headings are left to stn_heading_update; with one,
    // complete_orientation fills in whichever of Y azimuth and roll is lacking.
    if (stn.iColHeading < 1)
        status = stn_heading_update(stn);
    else
        complete_orientation(stn);
    return status;
}

int Stn_Read(StationFile& stn, const ColourFillTable& cft, std::string& sStnFile, double dLine,
             const std::array<float, 3>& fHPR, int /*iHPR*/, int iQuiet) {
    // Done before anything can fail, so each early return leaves nStn at 0 and no stations of an
    // earlier file are taken for this one.
    reset_tables(stn);
    logtext(" ");
    logtext("Searching for file");
    logtext(sStnFile);

    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as not found.
    if (!std::filesystem::is_regular_file(sStnFile, ec)) {
        if (iQuiet != 0) {
            logtext("Did not find stn file " + sStnFile);
            logtext("Stn file import canceled.");
            return 1;
        }
        const auto chosen = kit::select_file(kit::FileMode::Open, "Select optional stn file |*.stn|",
                                             "Select optional .stn file or select Cancel", "");
        if (!chosen) {
            logtext("Stn file import canceled.");
            return 1;
        }
        // Written to the caller's string, which then names the file really read.
        sStnFile = *chosen;
    }

    std::ifstream in(sStnFile, std::ios::binary);
    if (!in) {
        report(iQuiet, {"Stn_Read.ERROR: could not open the stn file", sStnFile});
        return 1;
    }
    int status = stn_read_stream(stn, in, sStnFile, dLine, fHPR, iQuiet);
    in.close();
    // Stops before the map and the closing count when no station was stored.
    if (stn.nStn < 1) return 1;

    // Quiet reads draw no map. In the others the map's status replaces that of the read.
    if (iQuiet == 0)
        status = Stn_Plot_Map(stn, cft, str_cut(std::filesystem::path(sStnFile).filename().string(), 64), dLine);
    logtext(std::to_string(stn.nStn) + " distinct points read from " + sStnFile);
    return status;
}

}  // namespace kestrel
