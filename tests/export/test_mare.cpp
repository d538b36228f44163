#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/mare_export.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/golden.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// What MARE2DEM's reader takes from a data file: fields split on blanks,
// each block's count followed by as many rows.
struct EMData {
    std::map<std::string, int> counts;
    std::map<std::string, std::vector<std::vector<std::string>>> rows;
    std::vector<std::string> errors;
};

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    return f;
}

EMData read_emdata(const std::string& text) {
    EMData d;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    if (lines.empty() || lines[0] != "Format: EMData_2.2") d.errors.push_back("no format line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind("# ", 0) != 0) continue;
        const std::size_t colon = l.find(':');
        const std::string block = l.substr(2, colon - 2);
        const int n = std::stoi(l.substr(colon + 1));
        d.counts[block] = n;
        std::size_t k = i + 1;
        if (k < lines.size() && lines[k].rfind("!", 0) == 0) ++k;
        for (int r = 0; r < n; ++r, ++k) {
            if (k >= lines.size() || lines[k].rfind("#", 0) == 0) {
                d.errors.push_back(block + ": fewer rows than its count");
                break;
            }
            d.rows[block].push_back(split(lines[k]));
        }
    }
    const auto within = [&](const std::string& field, const std::string& block) {
        const int v = std::stoi(field);
        return v >= 0 && v <= (d.counts.count(block) ? d.counts[block] : 0);
    };
    for (const auto& r : d.rows["Data"]) {
        if (r.size() != 6) {
            d.errors.push_back("a data row of " + std::to_string(r.size()) + " fields");
            continue;
        }
        const int type = std::stoi(r[0]);
        const bool mt = type >= 100;
        if (!within(r[1], mt ? "MT Frequencies" : "CSEM Frequencies") || std::stoi(r[1]) < 1)
            d.errors.push_back("frequency index out of range");
        if (!within(r[2], "Transmitters") || (!mt && std::stoi(r[2]) < 1))
            d.errors.push_back("transmitter out of range");
        if (!within(r[3], mt ? "MT Receivers" : "CSEM Receivers") || std::stoi(r[3]) < 1)
            d.errors.push_back("receiver out of range");
    }
    // Every declared transmitter, receiver and frequency is used by a row.
    const auto all_used = [&](const std::string& block, bool mt, std::size_t field) {
        for (int k = 1; k <= (d.counts.count(block) ? d.counts[block] : 0); ++k) {
            bool used = false;
            for (const auto& r : d.rows["Data"])
                used = used || (r.size() == 6 && (std::stoi(r[0]) >= 100) == mt && std::stoi(r[field]) == k);
            if (!used) d.errors.push_back(block + " " + std::to_string(k) + " used by no row");
        }
    };
    all_used("Transmitters", false, 2);
    all_used("CSEM Frequencies", false, 1);
    all_used("CSEM Receivers", false, 3);
    all_used("MT Frequencies", true, 1);
    all_used("MT Receivers", true, 3);
    for (const auto& r : d.rows["Transmitters"])
        if (r.size() != 8) d.errors.push_back("a transmitter row of " + std::to_string(r.size()) + " fields");
    for (const auto& r : d.rows["CSEM Receivers"])
        if (r.size() != 8) d.errors.push_back("a CSEM receiver row of " + std::to_string(r.size()) + " fields");
    for (const auto& r : d.rows["MT Receivers"])
        if (r.size() != 9) d.errors.push_back("an MT receiver row of " + std::to_string(r.size()) + " fields");
    return d;
}

MTDRecord em_curve(int zcmp, double stn, int itx, const std::vector<float>& f) {
    MTDRecord c = make_curve(zcmp, stn, f, itx == 0 ? 1.0 : 0.0);
    for (int k = 0; k < c.nFreq; ++k) {
        c.E_mag[k] = 5.0f;
        c.E_phz[k] = 100.0f;
        c.E_pcterr[k] = 0.5f;
        c.E_perr[k] = 5.0f;
        c.B_mag[k] = 2.0f;
        c.B_phz[k] = -200.0f;
        c.B_pcterr[k] = 3.0f;
        c.B_perr[k] = 30.0f;
        c.E_wgt[k] = c.B_wgt[k] = 1.0f;
        c.Rx_Length = 50.0f;
    }
    return c;
}

// Two stations with a 1000 m bipole (transmitter 0) and a natural-source
// record (transmitter 1), on a straight east-west profile.
struct Line {
    Survey sv;
    MareGeometry g;
};

Line make_line(bool natural_only = false) {
    Line l;
    std::vector<MTDRecord> curves;
    for (double stn : {100.0, 101.0})
        for (int z : {Zxx, Zxy, Zyx, Zyy}) curves.push_back(em_curve(z, stn, 0, {1.0f, 8.0f, 64.0f, 512.0f}));
    l.sv = make_loaded_survey(curves);
    Survey& sv = l.sv;
    sv.NCSTx = 2;
    sv.hCSTx[0] = CSTxRecord::initial(1);
    sv.hCSTx[0].Tx_Type = natural_only ? 1 : 2;
    sv.hCSTx[0].Tx_TrkStn = 1.0;
    sv.hCSTx[0].Tx_Length = 1000.0f;
    sv.hCSTx[0].Tx_Azimuth = 90.0f;
    sv.hCSTx[0].Tx_Center = {2000.0, -5000.0, 0.0};
    sv.hCSTx[1] = CSTxRecord::initial(2);
    sv.hCSTx[1].Tx_Type = 1;
    for (auto& c : sv.hMTD) c.iCSTx = 0;
    for (int j = 0; j < sv.NCSRx; ++j) {
        sv.hCSRx[j].iCSTx = 0;
        sv.hCSRx[j].Rx_Center = {1000.0 + 50.0 * j, 0.0, 100.0};
        sv.hCSRx[j].Rx_HPR = {90.0f, 0.0f, 0.0f};
    }
    MareGeometry& g = l.g;
    g.trend_azm = 90.0f;
    g.trend_sin = 1.0f;
    g.trend_cos = 0.0f;
    g.trend_u = {0.0f, 50.0f};
    g.trend_org = {1000.0f, 0.0f};
    const int n = sv.NCSRx + 2 * ProfileExtension;
    for (int p = 0; p < n; ++p) {
        const float x = 1000.0f + 50.0f * static_cast<float>(p - ProfileExtension);
        g.s.push_back(static_cast<float>(p));
        g.x.push_back(x);
        g.y.push_back(0.0f);
        g.z.push_back(100.0f + 0.1f * static_cast<float>(p));
        g.u.push_back(x - 1000.0f);
        g.v.push_back(0.0f);
        g.dzdu.push_back(0.002f);
    }
    g.xtx = {{1500.0f, 2500.0f}, {0.0f, 0.0f}};
    g.ytx = {{-5000.0f, -5000.0f}, {0.0f, 0.0f}};
    g.utx = {{500.0f, 1500.0f}, {0.0f, 0.0f}};
    g.vtx = {{5000.0f, 5000.0f}, {0.0f, 0.0f}};
    return l;
}

std::string emdata(const Line& l, const EMDataSettings& s) {
    FrequencyLists lists;
    EXPECT_EQ(dat_frqlist(l.sv, s, lists), 0);
    std::ostringstream out;
    dat_write_emdata_stream(out, l.sv, s, l.g, lists, 0.0, 1);
    return out.str();
}

class MareTest : public testing::KitTest {
protected:
    // The whole export of a survey through dialog 128 with the settings as
    // given, from a station file of the given rows ("station east north
    // elevation"), read back and checked.
    EMData export_line(Survey& sv, EMDataSettings s, const std::string& stations) {
        kit::open_main_window({"kestrel", -1, -1, 1000, 750});
        for (auto& rx : sv.hCSRx) rx.Rx_Center = MissingTriple;
        write_text(dir() / "line.stn", "Station East North Elev\n" + stations);
        StationFile stn;
        ColourFillTable cft;
        ui().key('.');  // the run log's reset
        ui().key(' ');  // the station map waits for a key
        ui().push(IDF_MARE_CONTINUE);
        EXPECT_EQ(dat_write(sv, s, stn, cft, (dir() / "line.avg").string()), 0);
        EMData d = read_emdata(read_text(dir() / "line.EMdata"));
        for (const auto& e : d.errors) ADD_FAILURE() << e;
        return d;
    }
};

// Four stations along a line running east, each with Zxy and Zyx curves of a
// natural source (transmitter station 0) and of a 1000 m bipole
// (transmitter station 1). The controlled-source resistivities are a
// thousand times the natural-source ones (10 to 100 ohm-m), so that their rows can be told apart; with
// `fields` they carry E and B as well.
Survey two_source_survey(bool fields) {
    const std::vector<float> f = {1.0f, 8.0f, 64.0f, 128.0f, 512.0f};
    std::vector<MTDRecord> curves;
    for (const int itx : {1, 0})
        for (int j = 0; j < 4; ++j)
            for (const int z : {Zxy, Zyx}) {
                MTDRecord c = fields && itx == 0 ? em_curve(z, 100.0 + j, 0, f) : make_curve(z, 100.0 + j, f, itx == 0);
                if (itx == 0)
                    for (int k = 0; k < c.nFreq; ++k) c.ARes_mag[k] *= 1000.0f;
                curves.push_back(c);
            }
    Survey sv = make_loaded_survey(curves);
    for (int t = 0; t < sv.NCSTx; ++t) {
        CSTxRecord& tx = sv.hCSTx[t];
        tx.Tx_Type = tx.Tx_TrkStn > 0.0 ? 2 : 1;
        if (tx.Tx_Type == 1) continue;
        tx.Tx_Length = 1000.0f;
        tx.Tx_Azimuth = 90.0f;
        tx.Tx_Center = {1075.0, -5000.0, 0.0};
    }
    return sv;
}

// 4 m of rise over the first and last 50 m of the line, flat between.
const std::string HillStations =
    "100 1000.0 0.0 100.0\n101 1050.0 0.0 104.0\n"
    "102 1100.0 0.0 104.0\n103 1150.0 0.0 100.0\n";

double value(const std::vector<std::string>& row) { return std::stod(row[4]); }

// log10|Z| and phase, with MT Z for the far field from 128 Hz.
EMDataSettings impedances_with_mt_z(float drop) {
    EMDataSettings s;
    s.iDataType = 3;
    s.bUseMTZ = true;
    s.fMTZFreq = 128.0f;
    s.fDropFreq = drop;
    return s;
}

// The exact text of a data file and a profile.
TEST_F(MareTest, TheFilesMatchTheirGoldenFiles) {
    const Line l = make_line();
    EMDataSettings s;
    s.fDropFreq = 100.0f;
    testing::expect_golden_file(fs::path(KESTREL_TEST_DATA_DIR) / "line.EMdata", emdata(l, s));
    std::ostringstream prfl;
    dat_write_prfl_stream(prfl, l.g, 250.0);
    testing::expect_golden_file(fs::path(KESTREL_TEST_DATA_DIR) / "line.prfl", prfl.str());
}

struct TypeCase {
    int type;
    std::size_t rows;  // per station and frequency
};

TEST_F(MareTest, EveryDataTypeReadsBackWithItsCounts) {
    const Line l = make_line();
    const TypeCase cases[] = {{1, 16}, {2, 16}, {3, 4}};
    for (const auto& c : cases) {
        EMDataSettings s;
        s.iDataType = c.type;
        s.fDropFreq = 1000.0f;
        const EMData d = read_emdata(emdata(l, s));
        for (const auto& e : d.errors) ADD_FAILURE() << c.type << ": " << e;
        EXPECT_EQ(d.counts.at("Transmitters"), 1);
        EXPECT_EQ(d.counts.at("CSEM Frequencies"), 4);
        EXPECT_EQ(d.counts.at("CSEM Receivers"), 2);
        EXPECT_EQ(d.counts.count("MT Receivers"), 0u);
        EXPECT_EQ(d.rows.at("Data").size(), c.rows * 2u * 4u) << c.type;
    }
}

// A natural-source line: no transmitters, every station an MT receiver,
// Zxx and Zyy give nothing.
TEST_F(MareTest, ANaturalSourceLineIsAllMt) {
    Line l = make_line(true);
    EMDataSettings s;
    s.fDropFreq = 1000.0f;
    const EMData d = read_emdata(emdata(l, s));
    for (const auto& e : d.errors) ADD_FAILURE() << e;
    EXPECT_EQ(d.counts.count("Transmitters"), 0u);
    EXPECT_EQ(d.counts.at("MT Receivers"), 2);
    EXPECT_EQ(d.rows.at("Data").size(), 2u * 2u * 4u * 2u);
    for (const auto& r : d.rows.at("Data")) EXPECT_EQ(r[2], "0");
}

// With MT Z for far-field frequencies, a station is in both tables and each
// frequency goes to one of them.
TEST_F(MareTest, FarFieldFrequenciesGoToTheMtList) {
    const Line l = make_line();
    EMDataSettings s;
    s.bUseMTZ = true;
    s.fMTZFreq = 64.0f;
    s.fDropFreq = 1000.0f;
    const EMData d = read_emdata(emdata(l, s));
    for (const auto& e : d.errors) ADD_FAILURE() << e;
    EXPECT_EQ(d.counts.at("CSEM Frequencies"), 2);
    EXPECT_EQ(d.counts.at("MT Frequencies"), 2);
    EXPECT_EQ(d.counts.at("CSEM Receivers"), 2);
    EXPECT_EQ(d.counts.at("MT Receivers"), 2);
}

// Missing and skipped points are left out, and so are values the format
// has no word for (an infinite resistivity; the log says so); the count
// follows.
TEST_F(MareTest, MissingSkippedAndInfinitePointsAreLeftOut) {
    Line l = make_line();
    EMDataSettings s;
    s.iDataType = 3;
    s.fDropFreq = 1000.0f;
    const std::size_t all = read_emdata(emdata(l, s)).rows.at("Data").size();
    l.sv.hMTD[1].ARes_mag[0] = MissingValue;                            // Zxy at 100, 1 Hz
    l.sv.hMTD[1].Z_pwgt[1] = 0.0f;                                      // its phase at 8 Hz skipped
    l.sv.hMTD[1].ARes_mag[2] = std::numeric_limits<float>::infinity();  // at 64 Hz
    const std::string text = emdata(l, s);
    const EMData d = read_emdata(text);
    for (const auto& e : d.errors) ADD_FAILURE() << e;
    EXPECT_EQ(d.rows.at("Data").size(), all - 3);
    EXPECT_EQ(d.counts.at("Data"), static_cast<int>(all - 3));
    EXPECT_EQ(text.find("Inf"), std::string::npos);
    EXPECT_TRUE(log_has("1 data values that are not finite were left out of the EMData file."));
}

// Error floors: E 0.5 % becomes 1 %, 5 mrad becomes 10 mrad (0.573 degrees).
TEST_F(MareTest, ErrorsAreFlooredAndScaled) {
    const Line l = make_line();
    EMDataSettings s;
    s.iDataType = 2;
    s.fDropFreq = 1000.0f;
    const EMData d = read_emdata(emdata(l, s));
    const auto& first = d.rows.at("Data")[0];
    EXPECT_EQ(first[0], "27");
    EXPECT_NEAR(std::stod(first[5]), std::log10(1.01), 1e-6);
    EXPECT_EQ(d.rows.at("Data")[1][0], "22");
    EXPECT_NEAR(std::stod(d.rows.at("Data")[1][5]), 0.572958, 1e-5);
    s.fErrScale = 2.0f;
    const EMData scaled = read_emdata(emdata(l, s));
    EXPECT_NEAR(std::stod(scaled.rows.at("Data")[1][5]), 2 * 0.572958, 1e-4);  // five digits
}

// Long numbers never run into each other.
TEST_F(MareTest, FieldsKeepABlankBetweenThem) {
    Line l = make_line();
    l.sv.hCSTx[0].Tx_Length = 123456789.0f;
    l.sv.hCSTx[0].Tx_TrkStn = 123456789.125;
    EMDataSettings s;
    s.fDropFreq = 1000.0f;
    const EMData d = read_emdata(emdata(l, s));
    for (const auto& e : d.errors) ADD_FAILURE() << e;
    ASSERT_EQ(d.rows.at("Transmitters").size(), 1u);
    EXPECT_EQ(d.rows.at("Transmitters")[0][6], "edipole");
}

TEST_F(MareTest, TheProfileIsThinnedAndInMetres) {
    Line l = make_line();
    l.g.u[9] = l.g.u[8] + 0.5f;  // a station half a metre on
    std::ostringstream out;
    dat_write_prfl_stream(out, l.g, 0.0);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(l.g.nprofile() - 1));
    EXPECT_EQ(split(lines[8])[0], "0");
    l.g.len_factor = 0.3048f;
    std::ostringstream feet;
    dat_write_prfl_stream(feet, l.g, 0.0);
    EXPECT_EQ(split(lines[0])[0], "-400");
    EXPECT_NE(feet.str().find("-121.92"), std::string::npos);
}

// Cancel restores the settings; a name with a folder in it is refused.
TEST_F(MareTest, TheDialogRestoresOnCancelAndRefusesFolderNames) {
    kit::open_main_window({"kestrel", -1, -1, 1000, 750});
    const Line l = make_line();
    EMDataSettings s;
    double y1 = 0.0;
    int z = 1;
    std::string name = "line10";
    ui().field(IDF_MARE_E_FLOOR, "7");
    ui().push(IDF_MARE_CANCEL);
    EXPECT_EQ(Dat_Write_Verify(l.sv, s, l.g, y1, z, name), 2);
    EXPECT_FLOAT_EQ(s.fEFloor, 1.0f);

    ui().field(IDF_MARE_NAME, "../elsewhere");
    ui().answer(kit::AnswerOK);
    ui().field(IDF_MARE_E_FLOOR, "7");
    ui().push(IDF_MARE_CONTINUE);
    EXPECT_EQ(Dat_Write_Verify(l.sv, s, l.g, y1, z, name), 0);
    EXPECT_EQ(name, "line10");
    EXPECT_FLOAT_EQ(s.fEFloor, 7.0f);
    EXPECT_EQ(ui().boxes().size(), 1u);
    EXPECT_DOUBLE_EQ(y1, 1000.0);  // a line running east starts at the first easting
    const auto& d = ui().dialogs_shown().back();
    EXPECT_EQ(d.fields.at(IDF_MARE_AZIMUTH), "90.0");
}

// The whole export from a station file.
// Seven-digit eastings and northings on the main window at the laptop's and
// the desktop's size: no tick label touches its neighbour or another text.
TEST_F(MareTest, TheMapsLabelsKeepApart) {
    Line l = make_line();
    l.g.offset[2] = 512000.0;
    l.g.offset[3] = 7251000.0;
    std::string faults;
    for (const kit::Size size : {kit::Size{818, 700}, kit::Size{1228, 940}}) {
        kit::open_main_window({"kestrel", -1, -1, size.width, size.height});
        ASSERT_EQ(Dat_Map_Plot(l.sv, l.g), 0);
        faults += testing::label_report("MARE2DEM map", ui().display(0), size);
        // Rendered digits run wider than the average character the boxes
        // count: neighbouring numbers keep more than one character apart.
        for (const std::string& f : testing::crowded_rows(ui().display(0), size, 1.2 * 0.0055 * size.width))
            faults += "MARE2DEM map: " + f + "\n";
        kit::close_window(0);
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(MareTest, TheExportWritesBothFilesFromTheStationFile) {
    kit::open_main_window({"kestrel", -1, -1, 1000, 750});
    Line l = make_line();
    for (auto& rx : l.sv.hCSRx) rx.Rx_Center = MissingTriple;
    write_text(dir() / "line.stn", "Station East North Elev\n100 1000.0 0.0 100.0\n101 1050.0 0.0 101.0\n");
    StationFile stn;
    ColourFillTable cft;
    EMDataSettings s;
    s.fDropFreq = 1000.0f;
    ui().key('.');  // the run log's reset
    ui().key(' ');  // the station map waits for a key
    ui().push(IDF_MARE_CONTINUE);
    ASSERT_EQ(dat_write(l.sv, s, stn, cft, (dir() / "line.avg").string()), 0);
    const EMData d = read_emdata(read_text(dir() / "line.EMdata"));
    for (const auto& e : d.errors) ADD_FAILURE() << e;
    EXPECT_EQ(d.counts.at("CSEM Receivers"), 2);
    EXPECT_FALSE(read_text(dir() / "line.prfl").empty());
    EXPECT_DOUBLE_EQ(l.sv.hCSTx[1].Tx_Center[0], CSTxRecord::initial(2).Tx_Center[0]);  // the natural source untouched
}

// With MT Z for the far field at 128 Hz (and data above 128 Hz dropped), the
// controlled-source points at 128 Hz are MT rows only and those below CSEM
// rows only, though the natural-source stations fill the MT list down to 1 Hz.
TEST_F(MareTest, FarFieldPointsAreMtRowsOnlyAndTheOthersCsemRowsOnly) {
    Survey sv = two_source_survey(false);
    const EMData d = export_line(sv, impedances_with_mt_z(128.0f), HillStations);
    ASSERT_EQ(d.counts.at("MT Frequencies"), 4);
    ASSERT_EQ(d.counts.at("CSEM Frequencies"), 3);  // 1, 8 and 64 Hz
    std::map<std::string, int> csem_at, cs_mt_at, ns_mt_at;
    for (const auto& r : d.rows.at("Data")) {
        const int type = std::stoi(r[0]);
        if (type != 52 && type != 53 && type != 123 && type != 125) continue;  // the resistivity rows
        const bool controlled = value(r) > 3.0;                                // above 1000 ohm-m
        if (type < 100) {
            EXPECT_TRUE(controlled);
            ++csem_at[d.rows.at("CSEM Frequencies")[std::stoi(r[1]) - 1][0]];
        } else {
            ++(controlled ? cs_mt_at : ns_mt_at)[d.rows.at("MT Frequencies")[std::stoi(r[1]) - 1][0]];
        }
    }
    // Four stations, two curves each.
    EXPECT_EQ(csem_at, (std::map<std::string, int>{{"1", 8}, {"8", 8}, {"64", 8}}));
    EXPECT_EQ(cs_mt_at, (std::map<std::string, int>{{"128", 8}}));
    EXPECT_EQ(ns_mt_at, (std::map<std::string, int>{{"1", 8}, {"8", 8}, {"64", 8}, {"128", 8}}));
    EXPECT_TRUE(log_has("CS data at or above 128 hertz are written as MT data."));
    EXPECT_TRUE(log_has("Data for 4 MT and 3 CS frequencies written to line.EMdata"));
}

// Controlled-source curves without E and B give no CSEM rows of data type 2:
// the file declares no transmitter, no CSEM frequency and no CSEM receiver,
// and MT receivers only for the stations whose points are MT rows.
TEST_F(MareTest, TheHeaderDeclaresOnlyWhatTheRowsUse) {
    struct Case {
        bool use_mtz;
        int mt_receivers;
    };
    for (const Case c : {Case{false, 4}, Case{true, 8}}) {
        SCOPED_TRACE(c.use_mtz ? "with MT Z" : "without MT Z");
        Survey sv = two_source_survey(false);
        EMDataSettings s;
        s.bUseMTZ = c.use_mtz;
        s.fDropFreq = 128.0f;
        const EMData d = export_line(sv, s, HillStations);
        EXPECT_EQ(d.counts.count("Transmitters"), 0u);
        EXPECT_EQ(d.counts.count("CSEM Frequencies"), 0u);
        EXPECT_EQ(d.counts.count("CSEM Receivers"), 0u);
        EXPECT_EQ(d.counts.at("MT Receivers"), c.mt_receivers);
        EXPECT_TRUE(log_has("Data for 4 MT and 0 CS frequencies written to line.EMdata"));
    }
}

// Each receiver leans with its station's slope along the line, in both
// tables and for both transmitters' entries of the station; the end
// stations take their whole slope to the next station.
TEST_F(MareTest, EveryReceiverTakesItsStationsSlope) {
    Survey sv = two_source_survey(true);
    const EMData d = export_line(sv, impedances_with_mt_z(1000.0f), HillStations);
    // -atan(4 / 50) and -atan(4 / 100), in degrees.
    const std::map<std::string, std::string> slope = {{"100", "-4.6"}, {"101", "-2.3"}, {"102", "2.3"}, {"103", "4.6"}};
    std::map<std::string, std::vector<std::string>> csem, mt;
    for (const auto& r : d.rows.at("CSEM Receivers")) csem[r[7]].push_back(r[4]);
    for (const auto& r : d.rows.at("MT Receivers")) mt[r[8]].push_back(r[5]);
    for (const auto& [station, dip] : slope) {
        EXPECT_EQ(csem[station], std::vector<std::string>{dip}) << station;
        EXPECT_EQ(mt[station], (std::vector<std::string>{dip, dip})) << station;
    }
}

}  // namespace
}  // namespace kestrel
