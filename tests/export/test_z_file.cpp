/*
 * Checks the text written for a survey's apparent resistivities and phases, line by line. two_runs
 * builds one small survey; a test alters its own copy where it needs to, writes it to a string
 * stream and compares whole lines or a golden file. The tests of z_write_csamt use a kit fixture
 * instead, because that call works on a path and reports through message boxes and the error log,
 * so those tests can also look at the file left behind.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/z_file.h"
#include "support/golden.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Whole lines must agree, so leading blanks and field widths count: "CSAMT ZXY DATA" without its
// blank would not be found.
bool has(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}

// A natural-source Zxy curve and a controlled-source one of transmitter 1.
Survey two_runs() {
    Survey sv;
    CSLineRecord& l = sv.CSLine;
    // Plot stations turn into track stations by 100 + (station - 1000) / 50 x 1, so the right end
    // of 1100 becomes 102, the STNHIGH expected below.
    l.Stn_TrkBeg = 100.0;
    l.Stn_TrkInc = 1.0;
    l.Stn_Beg = 1000.0;
    l.Stn_Inc = 50.0;
    l.Stn_Left = 1000.0;
    l.Stn_Right = 1100.0;
    l.Line_Name = "7N";
    l.Line_Azimuth = 270.0f;
    l.Job_Name = "Job";
    CSTxRecord tx;
    tx.Tx_TrkStn = 1.0;
    tx.Tx_Length = 1000.0f;
    // The receiver has the same first coordinate and a second one 4000 smaller, which gives TXDIST
    // = 4000 m and RX2TX = 0.
    tx.Tx_Center = {1000.0, 5000.0, 0.0};
    tx.KeyLevel[CSTxRecord::LTxTrkStn] = 2;
    tx.KeyLevel[CSTxRecord::LTxLength] = 2;
    tx.KeyLevel[CSTxRecord::LTxCenter] = 2;
    sv.hCSTx[0] = tx;
    sv.NCSTx = 1;
    CSRxRecord rx;
    rx.Rx_Center = {1000.0, 1000.0, 0.0};
    rx.Rx_HPR = {90.0f, 0.0f, 0.0f};
    sv.hCSRx.push_back(rx);
    sv.NCSRx = 1;
    for (double txs : {0.0, 1.0}) {
        MTDRecord c;
        c.ZCmp = Zxy;
        c.Tx_TrkStn = txs;
        // The indexes into the survey's tables count from 0; -1 marks the natural-source curve as
        // having no transmitter.
        c.iCSTx = txs > 0.0 ? 0 : -1;
        c.iCSRx = 0;
        c.Rx_TrkStn = 100.0;
        c.Rx_Cmp = "ZXY";
        c.Rx_Length = 50.0f;
        c.set_nfreq(3);
        // Each point tests another case: 1 Hz is plain, 8192 Hz gets weight 0 below and so flag 1,
        // and 64 Hz has an apparent resistivity of 0 but still a phase.
        const float f[] = {1.0f, 8192.0f, 64.0f};
        for (std::size_t k = 0; k < 3; ++k) {
            c.Freq[k] = f[k];
            c.ARes_mag[k] = k == 2 ? 0.0f : 123.456f;
            c.SRes[k] = 100.0f;
            c.ZPfld[k] = 785.4f;
        }
        c.Z_mwgt[1] = 0.0f;
        sv.hMTD.push_back(c);
    }
    sv.NMTD = 2;
    return sv;
}

TEST(ZFile, HeaderRunsBlocksAndDataLines) {
    const Survey sv = two_runs();
    std::ostringstream out;
    EXPECT_EQ(z_write_csamt_stream(out, sv, z_title_block_a("/data/line7.avg"), 0), 0);
    const auto l = lines_of(out.str());
    ASSERT_GE(l.size(), 20u);
    EXPECT_EQ(l[0], "$ VELOX: DATA = FLOG");
    EXPECT_TRUE(has(l, "$ VELOX: PLTREV = No"));
    EXPECT_TRUE(has(l, "$ PROJECT = Job"));
    EXPECT_TRUE(has(l, "$ JOBLINE = 7N"));
    EXPECT_TRUE(has(l, "$ BRGLINE = 270"));
    // The back bearing is the line azimuth turned by half a circle: 270 - 180 = 90.
    EXPECT_TRUE(has(l, "$ BRGBACK = 90"));
    EXPECT_TRUE(has(l, "$ STNLOW = 100"));
    EXPECT_TRUE(has(l, "$ STNHIGH = 102"));
    EXPECT_TRUE(has(l, "$ LBLFRST = 1000"));
    EXPECT_TRUE(has(l, "$ UNITS = m"));
    EXPECT_TRUE(has(l, "MT ZXY DATA"));
    EXPECT_TRUE(has(l, " CSAMT ZXY DATA"));
    EXPECT_TRUE(has(l, " Data from line7.avg"));
    EXPECT_TRUE(has(l, " Cl Cn Ce Ns Nd Yl  Plot file  4"));
    EXPECT_TRUE(has(l, "$ TXID = 1"));
    EXPECT_TRUE(has(l, "$ TXLEN = 1000 m"));
    EXPECT_TRUE(has(l, "$ TXDIST = 4000 m"));
    EXPECT_TRUE(has(l, "$ RX2TX = 0"));
    EXPECT_TRUE(has(l, "$ ASPACE = 50 m"));
    EXPECT_TRUE(has(l, "$ RXBRG = 90"));
    // 1 Hz at frequency field 9, 8192 Hz at 22 (skipped: flag 1); no line for a resistivity of 0.
    EXPECT_TRUE(has(l, " 2     100       9  1.2346E+02"));
    EXPECT_TRUE(has(l, " 1     100      22  1.2346E+02"));
    // The frequency field moves on by one for each doubling: 1 Hz is 9, 64 Hz = 2^6 is 9 + 6 = 15
    // and 8192 Hz = 2^13 is 9 + 13 = 22.
    EXPECT_TRUE(has(l, " 2     100      15       785.4"));  // the phase at 64 Hz
    for (const auto& line : l)
        if (line.rfind(" 2 ", 0) == 0 || line.rfind(" 1 ", 0) == 0) {
            // Two characters for the flag, eight for the station, eight for the frequency field
            // and twelve for the value make 30. This holds only while the station fits its field.
            EXPECT_EQ(line.size(), 30u) << line;
        }
    // The transmitter's lines come once.
    EXPECT_EQ(std::count(l.begin(), l.end(), "$ TXID = 1"), 1);
}

TEST(ZFile, GoldenFiles) {
    const Survey sv = two_runs();
    // Kind 0 takes the values from ARes_mag and kind 1 from SRes, so the two golden files differ
    // in their numbers as well as in their titles.
    for (int kind : {0, 1}) {
        std::ostringstream out;
        const ZTitleBlock title =
            kind == 0 ? z_title_block_a("/data/line7.avg") : z_title_block_b("Moving average", "31/12/26");
        z_write_csamt_stream(out, sv, title, kind);
        testing::expect_golden_file(fs::path(KESTREL_TEST_DATA_DIR) / (kind == 0 ? "line7.zcr" : "line7.zsr"),
                                    out.str());
    }
}

TEST(ZFile, StaticCorrectedValuesAndTitleB) {
    const Survey sv = two_runs();
    std::ostringstream out;
    z_write_csamt_stream(out, sv, z_title_block_b("Moving average", "31/12/26"), 1);
    const auto l = lines_of(out.str());
    EXPECT_TRUE(has(l, " STATIC-CORRECTED APP. RES."));
    EXPECT_TRUE(has(l, " Moving average"));
    // SRes is 100 where ARes_mag is 123.456, so the value itself tells which array was written.
    EXPECT_TRUE(has(l, " 2     100       9  1.0000E+02"));
}

TEST(ZFile, EqualPlotEndsReverseThePlot) {
    Survey sv = two_runs();
    // Both ends are now 1000. Only a right end beyond the left one, as 1100 in the first test,
    // gives "No" here.
    sv.CSLine.Stn_Right = sv.CSLine.Stn_Left;
    std::ostringstream out;
    z_write_csamt_stream(out, sv, z_title_block_a("x.avg"), 0);
    EXPECT_TRUE(has(lines_of(out.str()), "$ VELOX: PLTREV = Yes"));
}

class ZFileSave : public testing::KitTest {};

// A header that cannot be written leaves the old file as it was.
TEST_F(ZFileSave, AHeaderErrorIsReportedBeforeTheFileIsTouched) {
    Survey sv = two_runs();
    sv.CSLine.Stn_TrkInc = 0.0;
    const fs::path path = dir() / "line7.zcr";
    write_text(path, "old");
    // The answer has to be queued before the call, because the error box opens inside it.
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(z_write_csamt(path.string(), sv, z_title_block_a("line7.avg"), 0), 1);
    EXPECT_EQ(read_text(path), "old");
    EXPECT_EQ(ui().boxes().at(0).text,
              "Z_Write_CSAMT_LineHeader.ERROR\nStnTrkInc=       0.00000\nor abs(fStnTrkInc) < 1.0E-4");

    // With the increment back at 1 the same path is written again; the header at position 0 shows
    // that the old text was replaced and not appended to.
    sv = two_runs();
    EXPECT_EQ(z_write_csamt(path.string(), sv, z_title_block_a("line7.avg"), 0), 0);
    EXPECT_EQ(read_text(path).rfind("$ VELOX: DATA = FLOG\n", 0), 0u);
}

// Stations of eight characters and more fill their field: a blank parts
// them from the flag, the rest of the line moves on, nothing is cut.
TEST(ZFile, AWideStationNeverMergesWithTheFlag) {
    struct Case {
        double stn;
        const char* line;
    };
    // The station field is eight characters wide. 1234567 leaves one blank in it, while 21234567
    // fills it, so a blank is added and the line grows from 30 to 31 characters.
    const Case cases[] = {
        {1234567.0, " 2 1234567       9  1.2346E+02"},  // fits: the columns as they were
        {21234567.0, " 2 21234567       9  1.2346E+02"},
        {-2123456.5, " 2 -2123456.5       9  1.2346E+02"},
    };
    for (const Case& c : cases) {
        Survey sv = two_runs();
        // Both curves get the station, so the first data line carries it whichever curve is
        // written first.
        for (int j = 0; j < sv.NMTD; ++j) sv.hMTD[j].Rx_TrkStn = c.stn;
        std::ostringstream out;
        z_write_csamt_stream(out, sv, z_title_block_a("line7.avg"), 0);
        const auto lines = lines_of(out.str());
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("IIxxxxxxxx", 0) == 0; });
        // The first data line follows this heading directly. The assertion must stop the test when
        // the heading is absent, since the end iterator may not be advanced or read.
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(*(at + 1), c.line) << c.stn;
    }
}

TEST_F(ZFileSave, ValuesWiderThanTheirFieldAreReported) {
    Survey sv = two_runs();
    sv.hMTD[0].Rx_TrkStn = 123456789.0;  // wider than the station field
    const fs::path path = dir() / "line7.zcr";
    // A value that is too wide does not make the write fail: the status stays 0 and the notice
    // goes to the error log.
    EXPECT_EQ(z_write_csamt(path.string(), sv, z_title_block_a("line7.avg"), 0), 0);
    EXPECT_TRUE(err_has("values were wider than their field's width"));
}

// The stream itself never reads beyond the transmitter table, though its
// writer refuses such a survey first.
TEST(ZFile, ATransmitterOutsideTheTableGivesNoTransmitterLines) {
    Survey sv = two_runs();
    // NCSTx is 1, so index 7 lies outside the table; the curve keeps its CSAMT title and loses
    // only the lines that describe the transmitter.
    sv.hMTD[1].iCSTx = 7;
    std::ostringstream out;
    z_write_csamt_stream(out, sv, z_title_block_a("line7.avg"), 0);
    EXPECT_EQ(out.str().find("$ TXID"), std::string::npos);
    EXPECT_NE(out.str().find(" CSAMT"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
