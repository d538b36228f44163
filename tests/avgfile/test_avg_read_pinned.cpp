// Everything the line survey and the reader leave in the survey, for every
// line of every fixture, written out field by field and compared with the
// text committed under data/pinned/. The pinned texts were written by the
// reader itself before its rows were parsed in place; they keep any later
// change of the parsing from moving a single value, level or message.
//
// To rewrite them after an intended change of results, run the test with
// KESTREL_WRITE_PINNED=1 and review the difference.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_avg_read_support.h"

namespace kestrel {
namespace {

// Turns surveys read from fixture files into plain text and holds that text against a committed
// copy. Dump gathers one "key = values" line per field; the dump_ functions walk the records and
// hand it the values in a fixed order. The test surveys the fixture's lines once, then resets,
// loads and dumps each line in turn, adding the messages that appeared since the previous step.
// Key names and their order are part of the pinned text, so renaming, adding or moving a dump call
// changes the result just as a changed value does.
class Dump {
public:
    void key(const std::string& k) { out_ << k << " ="; }
    void end() { out_ << '\n'; }
    // Seventeen significant digits tell any two different doubles apart, so even a change in the
    // last bit shows: 0.1 prints as 0.10000000000000001.
    void v(double x) { out_ << ' ' << fmt("%.17g", x); }
    // Nine significant digits do the same for a float: 0.1f prints as 0.100000001. With seventeen,
    // the extra digits would add nothing.
    void v(float x) { out_ << ' ' << fmt("%.9g", static_cast<double>(x)); }
    // A bool also lands here, because promotion to int beats conversion to float or double; it
    // prints as 0 or 1.
    void v(int x) { out_ << ' ' << x; }
    // The brackets make an empty string and leading or trailing blanks visible: an empty one
    // prints as []. A line break inside the string is kept, so a message may span several lines of
    // the dump.
    void v(const std::string& s) { out_ << " [" << s << ']'; }

    template <typename T>
    void one(const std::string& k, const T& x) {
        key(k);
        v(x);
        end();
    }
    // Takes whatever a range-for accepts and prints its elements on one line. An empty range still
    // prints its key, so the line count does not depend on the content.
    template <typename A>
    void all(const std::string& k, const A& a) {
        key(k);
        for (const auto& x : a) v(x);
        end();
    }
    // Reads through at() instead of walking the storage, so a column that keeps one value for all
    // points is printed in full: three points of an unstored 20 give "20 20 20". With n = 0 only
    // the key is printed.
    template <typename T, typename Fill>
    void first(const std::string& k, const PointColumn<T, Fill>& a, int n) {
        key(k);
        for (int i = 0; i < n; ++i) v(a.at(static_cast<std::size_t>(i)));
        end();
    }
    void triple(const std::string& k, const Triple& t) { all(k, t); }

    std::string text() const { return out_.str(); }

private:
    static std::string fmt(const char* f, double x) {
        // The longest %.17g result of a finite double has 24 characters (sign, 17 digits, point,
        // e-308), so 64 bytes leave ample room.
        char buf[64];
        std::snprintf(buf, sizeof buf, f, x);
        return buf;
    }
    std::ostringstream out_;
};

// The prefix p, such as "hMTD[0].", makes every key unique to its curve, so a failing line names
// the curve as well as the field.
void dump_curve(Dump& d, const std::string& p, const MTDRecord& c) {
    d.one(p + "Tx_TrkStn", c.Tx_TrkStn);
    d.one(p + "Rx_TrkStn", c.Rx_TrkStn);
    d.one(p + "Rx_Stn", c.Rx_Stn);
    d.one(p + "Stn_Name", c.Stn_Name);
    d.one(p + "Gps_Lat", c.Gps_Lat);
    d.one(p + "Gps_Lon", c.Gps_Lon);
    d.triple(p + "Rx_Center", c.Rx_Center);
    d.all(p + "Rx_HPR", c.Rx_HPR);
    d.one(p + "Rx_Length", c.Rx_Length);
    d.one(p + "Rx_CntRes", c.Rx_CntRes);
    d.one(p + "Rx_SetupStn", c.Rx_SetupStn);
    d.one(p + "Rx_SetupLength", c.Rx_SetupLength);
    d.one(p + "Rx_WireCap", c.Rx_WireCap);
    d.one(p + "WireCapApplied", c.WireCapApplied);
    d.one(p + "iView", c.iView);
    d.one(p + "iCSTx", c.iCSTx);
    d.one(p + "iCSRx", c.iCSRx);
    d.one(p + "Rx_Cmp", c.Rx_Cmp);
    d.one(p + "ZCmp", c.ZCmp);
    d.all(p + "Ch_Cmp", c.Ch_Cmp);
    d.all(p + "Ch_Number", c.Ch_Number);
    d.all(p + "Ch_Stn", c.Ch_Stn);
    d.all(p + "Ch_Box", c.Ch_Box);
    d.all(p + "Ch_ADCardSN", c.Ch_ADCardSN);
    d.all(p + "Ch_Azimuth", c.Ch_Azimuth);
    d.all(p + "Ch_Incl", c.Ch_Incl);
    d.all(p + "nRxPoint", c.nRxPoint);
    // All sets and points are printed, whatever nRxPoint says, so the slots beyond the used ones
    // are pinned too.
    for (int s = 0; s < MTDRecord::NRxSets; ++s)
        for (int q = 0; q < MTDRecord::NRxPoints; ++q) {
            const std::string at = "[" + std::to_string(s) + "][" + std::to_string(q) + "]";
            d.triple(p + "Rx_XYZ" + at, c.Rx_XYZ[s][q]);
            d.triple(p + "Rx_UTM" + at, c.Rx_UTM[s][q]);
        }
    d.one(p + "AResN", c.AResN);
    d.one(p + "nFreq", c.nFreq);
    // Each point column below is cut at nFreq. That includes the PS and CS columns, whose own
    // counts are printed after them and do not limit the output.
    const int n = c.nFreq;
    d.first(p + "Freq", c.Freq, n);
    d.first(p + "Tx_Amp", c.Tx_Amp, n);
    d.first(p + "E_mag", c.E_mag, n);
    d.first(p + "E_phz", c.E_phz, n);
    d.first(p + "E_wgt", c.E_wgt, n);
    d.first(p + "B_mag", c.B_mag, n);
    d.first(p + "B_phz", c.B_phz, n);
    d.first(p + "B_wgt", c.B_wgt, n);
    d.first(p + "Z_mag", c.Z_mag, n);
    d.first(p + "Z_phz", c.Z_phz, n);
    d.first(p + "ZPfld", c.ZPfld, n);
    d.first(p + "Z_mwgt", c.Z_mwgt, n);
    d.first(p + "Z_pwgt", c.Z_pwgt, n);
    d.first(p + "ARes_mag", c.ARes_mag, n);
    d.first(p + "SRes", c.SRes, n);
    d.first(p + "E_SP", c.E_SP, n);
    d.first(p + "E_pcterr", c.E_pcterr, n);
    d.first(p + "E_perr", c.E_perr, n);
    d.first(p + "B_pcterr", c.B_pcterr, n);
    d.first(p + "B_perr", c.B_perr, n);
    d.first(p + "Z_pcterr", c.Z_pcterr, n);
    d.first(p + "Z_perr", c.Z_perr, n);
    d.first(p + "ARes_pcterr", c.ARes_pcterr, n);
    d.first(p + "ARrgh", c.ARrgh, n);
    d.first(p + "Coher", c.Coher, n);
    d.first(p + "Trk_Blk", c.Trk_Blk, n);
    d.first(p + "Trk_Blk2", c.Trk_Blk2, n);
    d.first(p + "Trk_Chn", c.Trk_Chn, n);
    d.first(p + "Trk_Time", c.Trk_Time, n);
    d.first(p + "PS_ARes", c.PS_ARes, n);
    d.first(p + "PS_ZPhz", c.PS_ZPhz, n);
    d.first(p + "CS_ARes", c.CS_ARes, n);
    d.first(p + "CS_ZPhz", c.CS_ZPhz, n);
    d.one(p + "PS_nFreq", c.PS_nFreq);
    d.one(p + "CS_nFreq", c.CS_nFreq);
    d.one(p + "DP_nFreq", c.DP_nFreq);
    d.all(p + "CurveStats", c.CurveStats);
    d.all(p + "KeyLevel", c.KeyLevel);
}

void dump_line_header(Dump& d, const CSLineRecord& l) {
    d.one("CSLine.Job_Name", l.Job_Name);
    d.one("CSLine.Job_Area", l.Job_Area);
    d.one("CSLine.Job_For", l.Job_For);
    d.one("CSLine.Job_By", l.Job_By);
    d.one("CSLine.Job_Number", l.Job_Number);
    d.one("CSLine.Job_Date", l.Job_Date);
    d.one("CSLine.Survey_Array", l.Survey_Array);
    d.one("CSLine.Line_Name", l.Line_Name);
    d.one("CSLine.Line_Number", l.Line_Number);
    d.one("CSLine.Line_Azimuth", l.Line_Azimuth);
    d.one("CSLine.Stn_TrkBeg", l.Stn_TrkBeg);
    d.one("CSLine.Stn_TrkInc", l.Stn_TrkInc);
    d.one("CSLine.Stn_TrkUnitScale", l.Stn_TrkUnitScale);
    d.one("CSLine.Stn_Beg", l.Stn_Beg);
    d.one("CSLine.Stn_Inc", l.Stn_Inc);
    d.one("CSLine.Stn_UnitScale", l.Stn_UnitScale);
    d.one("CSLine.Stn_Left", l.Stn_Left);
    d.one("CSLine.Stn_Right", l.Stn_Right);
    d.one("CSLine.UTMStn", l.UTMStn);
    d.one("CSLine.Survey_Datum", l.Survey_Datum);
    d.one("CSLine.Survey_Proj", l.Survey_Proj);
    d.one("CSLine.Survey_UTMZone", l.Survey_UTMZone);
    d.one("CSLine.XAzimuth", l.XAzimuth);
    d.one("CSLine.ZPositive", l.ZPositive);
    d.one("CSLine.Unit_Length", l.Unit_Length);
    d.one("CSLine.Unit_E", l.Unit_E);
    d.one("CSLine.Unit_B", l.Unit_B);
    d.one("CSLine.Unit_Phase", l.Unit_Phase);
    d.all("CSLine.KeyLevel", l.KeyLevel);
}

// Only the first NCSTx and NCSRx entries of the two tables are visited. The counts are printed
// first, so a table that grew or shrank fails at its count and not somewhere inside an entry.
void dump_tables(Dump& d, const Survey& sv) {
    d.one("NCSTx", sv.NCSTx);
    for (int i = 0; i < sv.NCSTx; ++i) {
        const auto& t = sv.hCSTx[static_cast<std::size_t>(i)];
        const std::string p = "hCSTx[" + std::to_string(i) + "].";
        d.one(p + "Tx_TrkStn", t.Tx_TrkStn);
        d.one(p + "Tx_Type", t.Tx_Type);
        d.triple(p + "Tx_Center", t.Tx_Center);
        d.one(p + "Tx_Length", t.Tx_Length);
        d.one(p + "Tx_Azimuth", t.Tx_Azimuth);
        d.one(p + "nTxPoint", t.nTxPoint);
        // Runs to MaxTxPoint and not to nTxPoint, so whatever stands in the unused corners is part
        // of the pinned text.
        for (int k = 0; k < CSTxRecord::MaxTxPoint; ++k)
            d.triple(p + "Tx_UTM[" + std::to_string(k) + "]", t.Tx_UTM[static_cast<std::size_t>(k)]);
        d.all(p + "KeyLevel", t.KeyLevel);
    }
    d.one("NCSRx", sv.NCSRx);
    for (int i = 0; i < sv.NCSRx; ++i) {
        const auto& r = sv.hCSRx[static_cast<std::size_t>(i)];
        const std::string p = "hCSRx[" + std::to_string(i) + "].";
        d.one(p + "iCSTx", r.iCSTx);
        d.one(p + "Rx_TrkStn", r.Rx_TrkStn);
        d.one(p + "Rx_Stn", r.Rx_Stn);
        d.one(p + "Stn_Name", r.Stn_Name);
        d.one(p + "Gps_Lat", r.Gps_Lat);
        d.one(p + "Gps_Lon", r.Gps_Lon);
        d.triple(p + "Rx_Center", r.Rx_Center);
        d.all(p + "DipoleLength", r.DipoleLength);
        d.all(p + "Rx_HPR", r.Rx_HPR);
        d.all(p + "iMTD", r.iMTD);
        d.all(p + "KeyLevel", r.KeyLevel);
        // dRxStn runs parallel to hCSRx: entry i belongs to receiver i, so it is printed under
        // that receiver's prefix.
        d.one(p + "dRxStn", sv.dRxStn.at(static_cast<std::size_t>(i)));
    }
}

// Called after the first count and again after each load, since load runs the line survey anew on
// a reset list.
void dump_line_list(Dump& d, const LineListRecord& list) {
    d.one("LineList.nLines", list.nLines);
    for (int i = 0; i < list.nLines; ++i) {
        const std::string p = "LineList[" + std::to_string(i) + "].";
        d.one(p + "sLineName", list.sLineName[static_cast<std::size_t>(i)]);
        d.all(p + "LineCount", list.LineCount[static_cast<std::size_t>(i)]);
    }
}

// The keys carry no index; the position of a line in the dump is what pins the order of the
// comments and notes.
void dump_header_lines(Dump& d, const AvgHeaderRecord& h) {
    d.one("nAvgComment", h.nAvgComment);
    for (int i = 0; i < h.nAvgComment; ++i) d.one("sAvgComment", h.sAvgComment[static_cast<std::size_t>(i)]);
    d.one("nAvgNote", h.nAvgNote);
    for (int i = 0; i < h.nAvgNote; ++i) d.one("sAvgNote", h.sAvgNote[static_cast<std::size_t>(i)]);
}

// The parameter is the fixture's base name, without extension. The three marks remember how much
// of each message source has been dumped, so every call of dump_messages shows only what is new.
// GoogleTest builds a fresh object for each parameter, which starts the marks at zero.
class AvgReadPinned : public testing::AvgFileTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The message boxes, error-file text and run-log text since the last call;
    // the first line of each file (program name, version and build date) is left out.
    void dump_messages(Dump& d) {
        const auto& boxes = ui().boxes();
        // The loop advances the member itself, so the next call starts at the first box not yet
        // printed. Without new boxes no "box" line appears, whereas "errors" and "log" always give
        // a line, if only [].
        for (; boxes_seen_ < boxes.size(); ++boxes_seen_) d.one("box", boxes[boxes_seen_].text);
        d.one("errors", since(err_text(), err_seen_));
        d.one("log", since(log_text(), log_seen_));
    }

    // Returns the text added after the mark and moves the mark to the end. With "Prog 1\nbad
    // field\n" the first call returns "\nbad field\n" and sets seen to 17; a second call on the
    // same text returns an empty string.
    static std::string since(const std::string& text, std::size_t& seen) {
        // A mark of 0 means nothing has been seen yet, so the first line is skipped. Without a
        // line break find gives npos and min turns it into the text's length. An empty text leaves
        // the mark at 0, so the first line is still dropped once the file has one.
        if (seen == 0) seen = std::min(text.find('\n'), text.size());
        // substr throws when its start lies beyond the end; the min gives an empty part instead if
        // the text is shorter than at the last call.
        const std::string part = text.substr(std::min(seen, text.size()));
        seen = text.size();
        return part;
    }

    std::size_t boxes_seen_ = 0;
    std::size_t err_seen_ = 0;
    std::size_t log_seen_ = 0;
};

TEST_P(AvgReadPinned, EveryValueAsPinned) {
    const std::string name = GetParam();
    const std::filesystem::path data = KESTREL_TEST_DATA_DIR;
    // Binary mode keeps the line ends as they are on disk, so the reader sees the same bytes on
    // each platform.
    std::ifstream in(data / (name + ".avg"), std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // The boxes of unreadable fields are acknowledged.
    for (int k = 0; k < 64; ++k) ui().answer(kit::AnswerOK);

    Dump d;
    d.one("count.status", count(text));
    dump_line_list(d, sv.LineList);
    dump_messages(d);
    // A copy is needed because fresh_survey and load inside the loop rebuild sv.LineList, which
    // would change the loop's bound while it runs.
    const LineListRecord lines = sv.LineList;
    for (int i = 0; i < lines.nLines; ++i) {
        // Metadata and survey tables are reset before each line, so that a line's dump does not
        // depend on the lines read before it.
        mdp_initialize(md);
        fresh_survey();
        d.one("line", i);
        // The status is dumped and not asserted: a line that fails to load has its status,
        // messages and whatever the survey then holds pinned like any other result.
        d.one("load.status", load(text, i));
        dump_line_list(d, sv.LineList);
        dump_line_header(d, sv.CSLine);
        dump_header_lines(d, sv.AvgHeaderLines);
        dump_tables(d, sv);
        d.one("NMTD", sv.NMTD);
        for (int j = 0; j < sv.NMTD; ++j) dump_curve(d, "hMTD[" + std::to_string(j) + "].", curve(j));
        dump_messages(d);
    }

    const std::filesystem::path pinned = data / "pinned" / (name + ".txt");
    // The variable only has to exist; even an empty value or 0 switches writing on. The test then
    // goes on to compare with the file just written.
    if (std::getenv("KESTREL_WRITE_PINNED") != nullptr) {
        std::filesystem::create_directories(pinned.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened again for reading.
        std::ofstream(pinned, std::ios::binary) << d.text();
    }
    std::ifstream want_in(pinned, std::ios::binary);
    ASSERT_TRUE(want_in) << pinned;
    const std::string want{std::istreambuf_iterator<char>(want_in), std::istreambuf_iterator<char>()};
    // Line by line, so that a failure names the first value that moved.
    std::istringstream got_lines(d.text());
    std::istringstream want_lines(want);
    std::string got_line;
    std::string want_line;
    int n = 0;
    while (true) {
        ++n;
        // Both streams are read before either result is tested, which keeps them in step. If one
        // text ends first, its line comes back empty and is compared with the other's next line.
        const bool more_got = static_cast<bool>(std::getline(got_lines, got_line));
        const bool more_want = static_cast<bool>(std::getline(want_lines, want_line));
        if (!more_got && !more_want) break;
        // Stops at the first difference, since one added or lost line would shift all that follow.
        ASSERT_EQ(got_line, want_line) << name << " line " << n;
    }
}

// Each name needs both its .avg file and its text under pinned/; a new fixture fails until that
// text has been written.
INSTANTIATE_TEST_SUITE_P(Fixtures, AvgReadPinned,
                         ::testing::Values("read_paths", "synthetic", "halfspace", "golden_roundtrip_input",
                                           "golden_small", "golden_small_dp", "golden_small_ps", "golden_smallo",
                                           "golden_station_L12_S1000"));

}  // namespace
}  // namespace kestrel
