#include <filesystem>
#include <limits>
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
    sv.hCSTx[0].Tx_Type = 2;  // bipole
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

// A natural-source line has no wire: its fields are not divided by the
// 100 m that its transmitter record carries.
TEST(EmCsv, ANaturalSourceNormalisesByOne) {
    Survey sv = em_survey();
    sv.hCSTx[0].Tx_Type = 1;
    sv.hCSTx[0].Tx_Length = 100.0f;
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    const auto f = fields_of(lines_of(out.str())[1]);
    EXPECT_EQ(f[5], "1");
    EXPECT_EQ(f[11], "5.0000E-09");
}

// Missing errors give empty fields, not a product with the missing value;
// values no fixed format can hold are written in a wider form, and values
// that are not finite are empty.
TEST(EmCsv, MissingErrorsAndUnwritableValuesAreNeverStarsOrNumbersOfTheMissingValue) {
    Survey sv = em_survey();
    MTDRecord& zxy = sv.hMTD[0];
    zxy.E_pcterr[0] = MissingValue;
    zxy.E_perr[0] = MissingValue;
    zxy.B_phz[0] = std::numeric_limits<float>::quiet_NaN();
    sv.hCSTx[0].Tx_Azimuth = 1.0E38f;
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    const auto f = fields_of(lines_of(out.str())[1]);
    ASSERT_EQ(f.size(), 31u);
    EXPECT_EQ(f[4], "1.0000E+38");   // Tx.Azm: too wide for F10.1
    EXPECT_EQ(f[11], "5.0000E-12");  // Ex.Mag
    EXPECT_EQ(f[12], "");            // Ex.MagErr
    EXPECT_NE(f[13], "");            // Ex.Phase
    EXPECT_EQ(f[14], "");            // Ex.PhaseErr
    EXPECT_EQ(f[25], "");            // By.Phase, not a number
    EXPECT_EQ(out.str().find('*'), std::string::npos);
    EXPECT_EQ(out.str().find("NaN"), std::string::npos);
}

// Three curves of 200 frequencies each, none shared: all 600 are written.
TEST(EmCsv, EveryFrequencyOfAStationIsWritten) {
    std::vector<float> fx, fy, fz;
    for (int k = 0; k < 200; ++k) {
        fx.push_back(1.0f + 3.0f * k);
        fy.push_back(2.0f + 3.0f * k);
        fz.push_back(3.0f + 3.0f * k);
    }
    const Survey sv =
        make_loaded_survey({em_curve(Zxy, 100.0, fx), em_curve(Zyx, 100.0, fy), em_curve(Tzx, 100.0, fz)});
    std::ostringstream out;
    csem_write_csv_stream(out, sv);
    EXPECT_EQ(lines_of(out.str()).size(), 1u + 600u);
}

// A table of one frequency: Ex 2 at 0 mrad, Ey 1 at 500 mrad; Bx 3 at
// -1000 mrad, By 4 at 250 mrad; Bz 7 at 100 mrad.
EMComponentTable rotation_table() {
    EMComponentTable t;
    t.nf = 1;
    const std::array<float, EMComponents> mag = {2.0f, 1.0f, 3.0f, 4.0f, 7.0f},
                                          phz = {0.0f, 500.0f, -1000.0f, 250.0f, 100.0f},
                                          pct = {1.0f, 3.0f, 2.0f, 2.0f, 5.0f},
                                          perr = {10.0f, 20.0f, 0.0f, 0.0f, 50.0f};
    for (std::size_t m = 0; m < EMComponents; ++m) {
        t.mag[0][m] = mag[m];
        t.phz[0][m] = phz[m];
        t.pcterr[0][m] = pct[m];
        t.perr[0][m] = perr[m];
    }
    return t;
}

TEST(EmCsvRotate, TurnsThePairsAndCarriesTheirVariances) {
    struct Expected {
        float mag, phz, pct;
    };
    struct Case {
        float degrees;
        Expected ex, ey;
    };
    // Error percents from ((pct + 0.1 perr) 0.01 |a|)^2 turned with the
    // values; the 30 degree row worked out by hand with complex arithmetic.
    const Case cases[] = {
        {0.0f, {2.0f, 0.0f, 2.0f}, {1.0f, 500.0f, 5.0f}},
        {90.0f, {1.0f, 500.0f - 3141.5927f, 5.0f}, {2.0f, 0.0f, 2.0f}},  // Ex' = -Ey, Ey' = Ex
        {30.0f, {1.3152880f, -183.27548f, 3.2479594f}, {1.8083190f, 231.66933f, 2.6376408f}},
    };
    for (const Case& c : cases) {
        EMComponentTable t = rotation_table();
        EXPECT_EQ(csem_rotate_data(c.degrees, t), 0);
        for (auto [m, e] : {std::pair<std::size_t, Expected>{0, c.ex}, {1, c.ey}}) {
            EXPECT_NEAR(t.mag[0][m], e.mag, 1e-5f) << c.degrees << " " << m;
            EXPECT_NEAR(t.phz[0][m], e.phz, 1e-2f) << c.degrees << " " << m;
            EXPECT_NEAR(t.pcterr[0][m], e.pct, 1e-5f) << c.degrees << " " << m;
            EXPECT_NEAR(t.perr[0][m], 10.0f * e.pct, 1e-4f) << c.degrees << " " << m;
        }
        EXPECT_EQ(t.mag[0][4], 7.0f);  // Bz as it was
        EXPECT_EQ(t.phz[0][4], 100.0f);
        EXPECT_EQ(t.pcterr[0][4], 5.0f);
        EXPECT_EQ(t.perr[0][4], 50.0f);
    }
    // The magnetic pair turns by the same rule: at 90 degrees Bx' = -By.
    EMComponentTable t = rotation_table();
    csem_rotate_data(90.0f, t);
    EXPECT_NEAR(t.mag[0][2], 4.0f, 1e-5f);
    EXPECT_NEAR(t.phz[0][2], 250.0f - 3141.5927f, 1e-2f);
    EXPECT_NEAR(t.mag[0][3], 3.0f, 1e-5f);
    EXPECT_NEAR(t.phz[0][3], -1000.0f, 1e-2f);
}

TEST(EmCsvRotate, AMissingMemberLeavesItsPairMissing) {
    EMComponentTable t = rotation_table();
    t.phz[0][1] = MissingValue;  // Ey's phase
    csem_rotate_data(30.0f, t);
    for (std::size_t m : {0u, 1u})
        for (const auto* v : {&t.mag, &t.phz, &t.pcterr, &t.perr}) EXPECT_FALSE(is_present((*v)[0][m])) << m;
    EXPECT_TRUE(is_present(t.mag[0][2]));  // the magnetic pair still turns
    EXPECT_NE(t.phz[0][2], -1000.0f);

    // Known values with an unknown error: the values turn, the errors of
    // both members are unknown.
    t = rotation_table();
    t.pcterr[0][3] = MissingValue;
    csem_rotate_data(30.0f, t);
    EXPECT_TRUE(is_present(t.mag[0][2]) && is_present(t.mag[0][3]));
    EXPECT_FALSE(is_present(t.pcterr[0][2]) || is_present(t.perr[0][3]));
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
