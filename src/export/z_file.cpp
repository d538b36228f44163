/*
 * Turns a survey's curves into contour-plot text and saves it under a path. z_write_csamt first
 * refuses unusable station numbers and transmitter indexes, then has atomic_save call
 * z_write_csamt_stream. The stream function groups neighbouring curves into runs, writes one
 * header from the line record, and gives each run a resistivity block followed by a phase block.
 * It divides by the station increments without testing them, so a direct caller has to run
 * z_check_lineheader first. The count of over-wide values is passed by reference down to field and
 * ends as a logged warning.
 */
#include "export/z_file.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "avgfile/avg_header.h"
#include "base/atomic_save.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

// Floor for the point count: the header names a count only when a run of joined curves holds more
// points than this.
constexpr int MinPointCount = 1100;
constexpr double StationLimit = 9.9e9;
// Both station increments serve as divisors in the header, so values this close to zero are
// refused beforehand.
constexpr double MinIncrement = 1.0e-4;
constexpr std::size_t TitleWidth = 80;

// Indexes into hMTD, both inclusive; a run of one curve has first equal to last.
struct Run {
    int first = 0, last = 0;
};

// Only neighbours are joined: a pair of ZCmp and iCSTx that comes back after a different one
// starts a new run, so the order of hMTD decides the blocks. `count` receives the largest point
// total reached by joining, never less than MinPointCount; joined curves of 600 and 700 points
// give 1300.
std::vector<Run> curve_runs(const Survey& sv, int& count) {
    std::vector<Run> runs;
    count = MinPointCount;
    int sum = 0;
    for (int j = 0; j < sv.NMTD; ++j) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        const bool joins = !runs.empty() && c.ZCmp == sv.hMTD[static_cast<std::size_t>(runs.back().last)].ZCmp &&
                           c.iCSTx == sv.hMTD[static_cast<std::size_t>(runs.back().last)].iCSTx;
        if (joins) {
            runs.back().last = j;
            sum += c.nFreq;
            count = std::max(count, sum);
        } else {
            runs.push_back({j, j});
            sum = c.nFreq;
        }
    }
    return runs;
}

// A value's text right-aligned in its field. A text that would fill the
// field or run beyond it follows one blank, so that it never merges with the
// field before; `widened` counts those.
std::string field(std::string text, std::size_t width, int& widened) {
    text = str_trimmed(text);
    // Equal length counts as too wide, because no blank would be left in front. In a field of 8,
    // "999.999" gets one blank, while "1000.000" is written as 9 characters and moves the rest of
    // the line by one.
    if (text.size() >= width) {
        ++widened;
        return ' ' + text;
    }
    return std::string(width - text.size(), ' ') + text;
}

std::string fixed(double v, const char* format) { return str_trimmed(str_write_r8(v, format)); }

// The plot-range ends in receiver numbering.
void plot_range(const CSLineRecord& l, double& left, double& right) {
    // Linear map from one station numbering to the other. With Stn_Beg 100, Stn_Inc 50, Stn_TrkBeg
    // 1 and Stn_TrkInc 1, the value 200 becomes (200 - 100) * 1 / 50 + 1 = 3. Stn_Inc must not be
    // zero.
    auto to_trk = [&](double v) { return (v - l.Stn_Beg) * l.Stn_TrkInc / l.Stn_Inc + l.Stn_TrkBeg; };
    left = to_trk(l.Stn_Left);
    right = to_trk(l.Stn_Right);
}

void line_header(std::ostream& out, const CSLineRecord& l, int count) {
    double left = 0.0, right = 0.0;
    plot_range(l, left, right);
    out << "$ VELOX: DATA = FLOG\n$ VELOX: AXSTN = Vertical\n$ VELOX: SIZEX = 1.0\n$ VELOX: SIZEY = 1.0\n";
    out << "$ VELOX: PLTREV = " << (left >= right ? "Yes" : "No") << '\n';
    // The written number leaves 100 spare: a count of 1300 gives 1400. At the floor the directive
    // is omitted.
    if (count > MinPointCount) out << "$ VELOX: VELOX = " << count + 100 << '\n';
    const std::pair<const char*, const std::string*> keys[] = {{"PROJECT", &l.Job_Name}, {"CLIENT", &l.Job_For},
                                                               {"COMPANY", &l.Job_By},   {"JOBNUMBER", &l.Job_Number},
                                                               {"JOBDATE", &l.Job_Date}, {"JOBLINE", &l.Line_Name}};
    for (const auto& [key, value] : keys)
        if (!str_blank(*value)) out << "$ " << key << " = " << str_trimmed(*value) << '\n';
    if (is_present(l.Line_Azimuth)) {
        out << "$ BRGLINE = " << str_trimmed(str_write_r4(l.Line_Azimuth, "(F12.1)")) << '\n';
        // The opposite direction, wrapped below 360 by fmod: 270 gives 450 and then 90.
        out << "$ BRGBACK = " << str_trimmed(str_write_r4(std::fmod(l.Line_Azimuth + 180.0f, 360.0f), "(F12.1)"))
            << '\n';
    }
    // The ends may run in descending order, which the reversal directive above records; here they
    // are sorted so that the low value is never above the high one.
    const double low = std::min(left, right);
    out << "$ STNLOW = " << fixed(low, "(F12.3)") << '\n';
    out << "$ STNHIGH = " << fixed(std::max(left, right), "(F12.3)") << '\n';
    out << "$ STNDELT = " << fixed(l.Stn_TrkInc, "(F12.3)") << '\n';
    // Inverse of the map in plot_range, taking the low end back to the line's own numbering: 3
    // becomes (3 - 1) * 50 / 1 + 100 = 200. This one divides by Stn_TrkInc.
    out << "$ LBLFRST = " << fixed((low - l.Stn_TrkBeg) * l.Stn_Inc / l.Stn_TrkInc + l.Stn_Beg, "(F12.3)") << '\n';
    out << "$ LBLDELT = " << fixed(l.Stn_Inc, "(F12.3)") << '\n';
    out << "$ UNITS = " << str_trimmed(avg_length_label(l)) << '\n';
}

// A transmitter index outside the table (refused by the file's writer
// before the stream is written) gives no lines.
void tx_lines(std::ostream& out, const Survey& sv, int itx) {
    if (itx < 0 || itx >= sv.NCSTx) return;
    const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(itx)];
    using T = CSTxRecord;
    const auto& kl = tx.KeyLevel;
    const std::string unit = str_trimmed(avg_length_label(sv.CSLine));
    const float f = avg_length_factor(sv.CSLine);
    // A key line depends on its KeyLevel being at least 1; length, azimuth and centre must also
    // hold a present value.
    if (kl[T::LTxTrkStn] >= 1) out << "$ TXID = " << fixed(tx.Tx_TrkStn, "(F12.2)") << '\n';
    if (kl[T::LTxLength] >= 1 && is_present(tx.Tx_Length))
        out << "$ TXLEN = " << str_trimmed(str_write_r4(tx.Tx_Length / f, "(F12.2)")) << ' ' << unit << '\n';
    if (kl[T::LTxAzimuth] >= 1 && is_present(tx.Tx_Azimuth))
        out << "$ TXBRG = " << str_trimmed(str_write_r4(tx.Tx_Azimuth, "(F12.2)")) << '\n';
    const bool centre = kl[T::LTxCenter] >= 1;
    if (centre && is_present(tx.Tx_Center[0]))
        out << "$ TXCX = " << fixed(tx.Tx_Center[0], "(F12.2)") << ' ' << unit << '\n';
    if (centre && is_present(tx.Tx_Center[1]))
        out << "$ TXCY = " << fixed(tx.Tx_Center[1], "(F12.2)") << ' ' << unit << '\n';
    // Distance and azimuth from the receivers' mean position.
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int i = 0; i < sv.NCSRx; ++i) {
        const CSRxRecord& rx = sv.hCSRx[static_cast<std::size_t>(i)];
        // A receiver counts only with both coordinates, so that the two sums share the same
        // divisor n.
        if (!is_present(rx.Rx_Center[0]) || !is_present(rx.Rx_Center[1])) continue;
        sx += rx.Rx_Center[0];
        sy += rx.Rx_Center[1];
        ++n;
    }
    // Without a located receiver there is no mean to measure from, and n would be a zero divisor.
    if (n == 0 || !centre) return;
    const double dx = tx.Tx_Center[0] - sx / n, dy = tx.Tx_Center[1] - sy / n;
    const double d = std::sqrt(dx * dx + dy * dy);
    // With dx as the first argument the angle is counted from the y axis towards x, in degrees
    // from -180 to 180: dx 100 and dy 0 give 90, dx -100 and dy 0 give -90. Nearly coincident
    // positions have no usable direction and get 0.
    const double a = d > 1.0e-6 ? std::atan2(dx, dy) * 57.29578 : 0.0;
    if (d > 0.0) out << "$ TXDIST = " << std::llround(d) << ' ' << unit << '\n';
    out << "$ RX2TX = " << std::llround(a) << '\n';
}

std::string data_type(const MTDRecord& c) {
    return std::string(c.Tx_TrkStn > 0.0 ? " CSAMT" : "MT") + " " + str_trimmed(c.Rx_Cmp) + " DATA";
}

// The third field is the base-2 logarithm of the frequency plus 9, so one octave is one unit: 1
// gives 9.000 and 1024 gives 19.000. The frequency must be above zero, which both callers test
// before they call.
std::string data_line(int flag, double stn, float freq, const std::string& value, std::size_t value_width,
                      int& widened) {
    return field(std::to_string(flag), 2, widened) + field(str_write_r8(stn, "(F12.3)"), 8, widened) +
           field(str_write_r4(std::log(freq) / 0.69314718f + 9.0f, "(F12.3)"), 8, widened) +
           field(value, value_width, widened);
}

// Pads to three characters; a longer number is written whole.
std::string three(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
}

}  // namespace

ZTitleBlock z_title_block_a(std::string_view DataFile) {
    // Either kind of slash ends the directory part. The name is cut at 70 characters, which with
    // the 10 of "Data from " fills the 80 of TitleWidth.
    const std::size_t slash = DataFile.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? DataFile : DataFile.substr(slash + 1);
    return {"CAGNIARD APP. RES.", "values in ohm-m", "Data from " + std::string(name.substr(0, 70)), ""};
}

// The title is cut first and trimmed afterwards, so blanks left at the cut also go.
ZTitleBlock z_title_block_b(std::string_view OutputTitle, std::string_view date) {
    return {"STATIC-CORRECTED APP. RES.", std::string(str_rtrim(OutputTitle.substr(0, TitleWidth))),
            std::string(ProgramNameUp) + " v" + str_trimmed(ProgramVersion) + " " + std::string(date), ""};
}

// Stops at the first value that fails, so one call reports at most one problem.
int z_check_lineheader(const CSLineRecord& l) {
    const struct {
        const char* name;
        double value;
        bool increment;
    } checks[] = {{"StnTrkBeg=", l.Stn_TrkBeg, false}, {"StnTrkInc=", l.Stn_TrkInc, true},
                  {"StnBeg=", l.Stn_Beg, false},       {"StnInc=", l.Stn_Inc, true},
                  {"StnLeft=", l.Stn_Left, false},     {"StnRight=", l.Stn_Right, false}};
    for (const auto& c : checks) {
        // The range test is written as a negation so that NaN, for which both comparisons are
        // false, is refused as well.
        const bool bad = !(c.value >= -StationLimit && c.value <= StationLimit) ||
                         (c.increment && std::fabs(c.value) < MinIncrement);
        if (!bad) continue;
        std::vector<std::string> lines = {"Z_Write_CSAMT_LineHeader.ERROR",
                                          c.name + fortran_format("(F14.5)", c.value)};
        // The fourth character tells the two increments apart: 'T' in "StnTrkInc=", 'I' in
        // "StnInc=".
        if (c.increment)
            lines.push_back(std::string("or abs(") + (c.name[3] == 'T' ? "fStnTrkInc" : "fStnInc") + ") < 1.0E-4");
        logerr(lines);
        return 1;
    }
    return 0;
}

int z_write_csamt_stream(std::ostream& out, const Survey& sv, const ZTitleBlock& title, int kind) {
    int count = 0;
    const std::vector<Run> runs = curve_runs(sv, count);
    line_header(out, sv.CSLine, count);
    int widened = 0;
    // Lies outside the valid indexes, so the first run that has a transmitter writes its key
    // lines.
    int previous_tx = -2;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const MTDRecord& first = sv.hMTD[static_cast<std::size_t>(runs[r].first)];
        // Two plots per run: the first run is numbered 1 and 2, the second 3 and 4.
        const int plot = 2 * static_cast<int>(r) + 1;
        out << " Contour Plot Z-File\n";
        out << " Cl Cn Ce Ns Nd Yl  Plot file" << three(plot) << '\n';
        out << "  1  5  0  3  1  1\n";
        out << data_type(first) << '\n';
        for (const std::string& t : title)
            if (!str_blank(t)) out << ' ' << str_trimmed(t) << '\n';
        // Key lines are written when the transmitter differs from that of the run before; runs
        // that differ only in ZCmp do not repeat them.
        if (first.iCSTx != previous_tx && first.Tx_TrkStn > 0.0) tx_lines(out, sv, first.iCSTx);
        previous_tx = first.iCSTx;
        // The run's first curve supplies the receiver length and heading for the whole block.
        if (first.Rx_Length > 0.0f)
            out << "$ ASPACE = " << str_trimmed(str_write_r4(first.Rx_Length / avg_length_factor(sv.CSLine), "(F12.3)"))
                << ' ' << str_trimmed(avg_length_label(sv.CSLine)) << '\n';
        if (first.iCSRx >= 0 && first.iCSRx < sv.NCSRx) {
            const float heading = sv.hCSRx[static_cast<std::size_t>(first.iCSRx)].Rx_HPR[0];
            if (is_present(heading)) out << "$ RXBRG = " << str_trimmed(str_write_r4(heading, "(F12.2)")) << '\n';
        }
        out << "IIxxxxxxxxYYYYYYYYzzzzzzzzzzzz\n";
        for (int j = runs[r].first; j <= runs[r].last; ++j) {
            const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
            for (int k = 0; k < c.nFreq; ++k) {
                const auto i = static_cast<std::size_t>(k);
                const float v = kind == 0 ? c.ARes_mag[i] : c.SRes[i];
                // Points without a positive frequency and resistivity are dropped, since data_line
                // takes a logarithm. The negated form drops NaN too.
                if (!(c.Freq[i] > 1.0e-9f && v > 1.0e-9f)) continue;
                // A point whose weight reaches SkipWeight stays in the file and is marked by flag
                // 2 instead of 1.
                out << data_line(c.Z_mwgt[i] >= SkipWeight ? 2 : 1, c.Rx_TrkStn, c.Freq[i], str_write_r4(v, "(ES12.4)"),
                                 12, widened)
                    << '\n';
            }
        }
        out << " 9999.00\n";
        out << " Cl Cn Ce Ns Nd Yl  Plot file" << three(plot + 1) << '\n';
        out << "  0 10  3  3  0  1\n";
        out << data_type(first) << '\n';
        out << " IMPEDANCE PHASE\n values in milliradians\n";
        out << "IIxxxxxxxxYYYYYYYYzzzzzzzzzzzz\n";
        for (int j = runs[r].first; j <= runs[r].last; ++j) {
            const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
            for (int k = 0; k < c.nFreq; ++k) {
                const auto i = static_cast<std::size_t>(k);
                // Phases may be negative, so the test is against MissingTestR4 and not zero. This
                // block has its own filter and weights: a point can appear or be flagged here and
                // not in the resistivity block. `kind` has no effect on it.
                if (!(c.Freq[i] > 0.0f && c.ZPfld[i] >= MissingTestR4)) continue;
                out << data_line(c.Z_pwgt[i] >= SkipWeight ? 2 : 1, c.Rx_TrkStn, c.Freq[i],
                                 str_write_r4(c.ZPfld[i], "(F12.2)"), 12, widened)
                    << '\n';
            }
        }
        out << " 9999.00\n";
    }
    return widened;
}

int z_write_csamt(const std::string& path, const Survey& sv, const ZTitleBlock& title, int kind) {
    logtext(" ");
    logtext("Putting filtered data into file");
    logtext(path);
    // Everything that can refuse the file is checked before it is replaced.
    if (z_check_lineheader(sv.CSLine) != 0) return 1;
    for (int j = 0; j < sv.NMTD; ++j) {
        const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(j)];
        // Same condition on Tx_TrkStn as in the stream function, so curves without a transmitter
        // may carry any index. The message counts from 1: index 3 in a table of 3 is reported as
        // 4.
        if (c.Tx_TrkStn > 0.0 && (c.iCSTx < 0 || c.iCSTx >= sv.NCSTx)) {
            logerr({"Z_Write_CSAMT_TxHeader.ERROR",
                    "iCSTx=" + std::to_string(c.iCSTx + 1) + " < 1 or > " + std::to_string(sv.NCSTx)});
            return 1;
        }
    }
    int widened = 0;
    std::string error;
    if (atomic_save(
            path,
            [&](std::ostream& out) {
                // Carried out of the callback by reference, because the callback's own result only
                // tells atomic_save to go on.
                widened = z_write_csamt_stream(out, sv, title, kind);
                return true;
            },
            error) != 0) {
        logerr({"Z_Write_CSAMT.ERROR", error});
        return 1;
    }
    // Wide values are a warning: the file has been saved by now and the status stays 0.
    if (widened > 0)
        logerr_file({"Z_Write_CSAMT.WARNING: " + std::to_string(widened) +
                         " values were wider than their field's width; a blank parts them from the field before in",
                     path});
    return 0;
}

}  // namespace kestrel
