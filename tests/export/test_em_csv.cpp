#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/em_csv.h"
#include "kit/kit.h"
#include "support/golden.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::make_curve;
using testing::make_loaded_survey;

// E and B of a controlled-source curve: |E| 5 nV/m-ish, |B| 2 pT-ish.
MTDRecord em_curve(int zcmp, double stn, const std::vector<float>& f) {
    MTDRecord c = make_curve(zcmp, stn, f, 1.0);
    for (int k = 0; k < c.nFreq; ++k) {
        c.Tx_Amp[k] = 10.0f;
        c.E_mag[k] = 5.0f + k;
        c.E_pcterr[k] = 2.0f;
        c.E_phz[k] = 100.0f * k;
        c.E_perr[k] = 10.0f;
        c.B_mag[k] = 2.0f + k;
        c.B_pcterr[k] = 4.0f;
        c.B_phz[k] = -200.0f * k;
        c.B_perr[k] = 20.0f;
    }
    return c;
}

// Station 100 with Zxy, Zyx (other frequencies) and Tzx; station 101 with a
// Zyx curve only. A 1000 m bipole.
Survey em_survey() {
    Survey sv = make_loaded_survey({em_curve(Zxy, 100.0, {1.0f, 4.0f}), em_curve(Zyx, 100.0, {4.0f, 16.0f}),
                                    em_curve(Tzx, 100.0, {1.0f}), em_curve(Zyx, 101.0, {1.0f})});
    sv.NCSTx = std::max(sv.NCSTx, 1);
    sv.hCSTx[0].Tx_TrkStn = 1.0;
    sv.hCSTx[0].Tx_Length = 1000.0f;
    sv.hCSTx[0].Tx_Azimuth = 90.0f;
    sv.hCSTx[0].Tx_Center = {500000.0, 3590000.0, 0.0};
    for (int j = 0; j < sv.NCSRx; ++j) {
        sv.hCSRx[j].iCSTx = 0;
        sv.hCSRx[j].Rx_Center = {510000.0 + 50.0 * j, 3600000.0, 700.0};
    }
    return sv;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> f;
    std::string cur;
    for (char ch : line) {
        if (ch == ',') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    f.push_back(cur);
    return f;
}

TEST(EmCsv, TheTableMatchesItsGoldenFile) {
    const Survey sv = em_survey();
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    const std::vector<std::string> lines = lines_of(out.str());
    ASSERT_EQ(lines.size(), 1u + 3u + 1u);  // header, 100 at 1/4/16 Hz, 101 at 1 Hz
    for (const auto& l : lines) EXPECT_EQ(fields_of(l).size(), 31u) << l;
    EXPECT_EQ(fields_of(lines[0])[11], "Ex.Mag");
    EXPECT_EQ(fields_of(lines[0])[30], "Bz.PhaseErr");
    testing::expect_golden_file(fs::path(KESTREL_TEST_DATA_DIR) / "em.csv", out.str());
}

// Ex of 5.0 over 1000 m is 5.0E-12 V/m per A.m; components a station lacks
// are empty; a Zyx-only station has only Ey and Bx.
TEST(EmCsv, MagnitudesAreNormalisedAndMissingComponentsEmpty) {
    const Survey sv = em_survey();
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    const auto lines = lines_of(out.str());
    const auto at1 = fields_of(lines[1]);  // station 100, 1 Hz: Zxy and Tzx
    EXPECT_EQ(at1[11], "5.0000E-12");
    EXPECT_EQ(at1[12], "1.0000E-13");
    EXPECT_EQ(at1[15], "");                 // Ey: the Zyx curve has no 1 Hz
    EXPECT_EQ(at1[27], "5.0000E-15");       // Bz from the Tzx curve's first channel, a B field
    const auto at16 = fields_of(lines[3]);  // station 100, 16 Hz: Zyx only
    EXPECT_EQ(at16[11], "");
    EXPECT_NE(at16[15], "");
    const auto other = fields_of(lines[4]);
    EXPECT_EQ(other[6], "101");
    EXPECT_EQ(other[11], "");
    EXPECT_EQ(other[23], "");  // By
    EXPECT_NE(other[19], "");  // Bx
}

TEST(EmCsv, ATransmitterOfNoLengthLeavesTheMagnitudesEmpty) {
    Survey sv = em_survey();
    sv.hCSTx[0].Tx_Length = 0.0f;
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    const auto f = fields_of(lines_of(out.str())[1]);
    ASSERT_EQ(f.size(), 31u);
    EXPECT_EQ(f[11], "");
    EXPECT_EQ(f[12], "");
    EXPECT_NE(f[13], "");  // the phase stays
    EXPECT_EQ(out.str().find("inf"), std::string::npos);
}

class EmCsvFile : public testing::KitTest {};

// All stations placed: no station file is asked for even when none exists.
TEST_F(EmCsvFile, PlacedStationsNeedNoStationFile) {
    Survey sv = em_survey();
    StationFile stn;
    ColourFillTable cft;
    ui().key('.');
    const std::string path = (dir() / "lineEM.csv").string();
    ASSERT_EQ(csem_write_csv(sv, stn, cft, (dir() / "line.avg").string(), path), 0);
    EXPECT_TRUE(ui().choosers().empty());
    EXPECT_EQ(read_text(path).rfind("Tx.ID,Tx.East,", 0), 0u);
    EXPECT_TRUE(log_has("Scripts EM csv output is complete"));
}

TEST_F(EmCsvFile, AMissingStationFileCancelledWritesNothing) {
    Survey sv = em_survey();
    sv.hCSRx[1].Rx_Center[0] = MissingValueR8;
    StationFile stn;
    ColourFillTable cft;
    ui().key('.');
    ui().answer_file(std::nullopt);
    ui().answer(kit::AnswerOK);
    const std::string path = (dir() / "lineEM.csv").string();
    EXPECT_EQ(csem_write_csv(sv, stn, cft, (dir() / "line.avg").string(), path), 1);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(log_has("Stn file import canceled."));
    EXPECT_TRUE(err_has("A valid *.stn file is required for writing Scripts EMData files."));
}

}  // namespace
}  // namespace kestrel
