/*
 * Checks the writers of D+ results and of |Z| derived from phase, on a small survey whose results
 * are filled in by hand. The fixture's helpers render either file into a string with a fixed date
 * and keep the writer's return value in status, so a test has to call one of them before it looks
 * at status. Tests then compare the whole text with a golden file, pick out the rows of one block,
 * or search for a label. The last tests call the functions that save to a path and look at the
 * files, the log and the error text.
 */
#include "avgfile/avg_dplus.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "test_avg_write_golden.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so a test may spoil sv and md freely. Both are
// initialized before the constructor body, which relies on the curves being there.
class AvgDPlusTest : public testing::KitTest {
protected:
    AvgDPlusTest() {
        // D+ results on the two Zxy curves of station 1000 (one per
        // transmitter) and the tipper curve; |Z| from phase on every curve.
        for (std::size_t i : {1u, 2u, 4u}) {
            MTDRecord& c = sv.hMTD[i];
            c.set_dp_nfreq(3);
            // The three points cover an ordinary value, errors beyond both limits, and missing
            // values. DP_ARes starts at 50 times the curve index, so the first values are 50, 100
            // and 200 for curves 1, 2 and 4.
            c.DP_Freq = {1.0f, 16.0f, 256.0f};
            c.DP_ARes = {50.0f * static_cast<float>(i), 100.0f, MissingValue};
            c.DP_ZPhz = {800.0f, 785.4f, 700.0f};
            c.DP_ARes_pcterr = {1000.0f, 0.01f, MissingValue};
            c.DP_Zperr = {0.2f, 6000.0f, MissingValue};
            c.DP_Coher = {0.95f, 0.5f, MissingValue};
        }
        for (int i = 0; i < sv.NMTD; ++i) {
            MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
            // The phase results have one entry for each measured frequency, unlike the D+ results
            // with their own list of three.
            c.PS_nFreq = c.nFreq;
            for (int k = 0; k < c.nFreq; ++k) {
                c.PS_ARes[static_cast<std::size_t>(k)] = 80.0f + static_cast<float>(k);
                c.PS_ZPhz[static_cast<std::size_t>(k)] = 780.0f;
            }
        }
        // No D+ calculation runs here, so its flags and frequency count are set by hand; the
        // writers refuse to work without them.
        sv.DPlusSettings.DPlusDone = 1;
        sv.DPlusSettings.nDPlusFreq = 3;
        sv.DPlusSettings.PSDone = 1;
    }

    std::string dplus() {
        std::ostringstream out;
        status = avg_write_dplus(out, sv, md, "", testing::FixedDate);
        return out.str();
    }
    std::string ps() {
        std::ostringstream out;
        status = avg_write_ps(out, sv, md, "", testing::FixedDate);
        return out.str();
    }
    // Returns the data rows of the first block whose label line begins with label_start. An empty
    // line, or one starting with a blank or $, ends the block. Without such a label line the
    // result is empty, which is why callers assert the size before they index.
    static std::vector<std::string> rows_after(const std::string& text, const std::string& label_start) {
        std::vector<std::string> v;
        std::istringstream in(text);
        bool on = false;
        for (std::string l; std::getline(in, l);) {
            // rfind with position 0 can match only at the start of the line, so this is a prefix
            // test.
            if (l.rfind(label_start, 0) == 0) {
                on = true;
                continue;
            }
            if (on && (l.empty() || l[0] == ' ' || l[0] == '$')) break;
            if (on) v.push_back(l);
        }
        return v;
    }

    Survey sv = testing::make_small_survey();
    MetadataRecords md = testing::make_metadata();
    // Differs from the 0 and 1 the tests expect, so a value that no writer has set cannot pass.
    int status = -1;
};

TEST_F(AvgDPlusTest, DPlusFileMatchesGoldenFile) {
    testing::expect_golden("golden_small_dp_saved.avg", dplus());
    EXPECT_EQ(status, 0);
}

TEST_F(AvgDPlusTest, ZFromPhaseFileMatchesGoldenFile) {
    testing::expect_golden("golden_small_ps_saved.avg", ps());
    EXPECT_EQ(status, 0);
}

TEST_F(AvgDPlusTest, DPlusRowsLimitTheErrorsAndDeriveZ) {
    // The first block belongs to curve 1. In its first row the |Z| error of 250 is half the 500 of
    // the resistivity, as |Z| goes with the square root. In the second row half of 0.1 would be
    // 0.05, but the |Z| error shows its own lower limit of 0.1.
    const std::vector<std::string> rows = rows_after(dplus(), "Z.mwgt,Z.pwgt,Freq,Tx.Amp,");
    ASSERT_EQ(rows.size(), 3u);
    // |Z| = sqrt(5 x 16 x 100); 0.01 % limited to 0.1 %, 6000 mrad to 5000.
    EXPECT_EQ(rows[1], "1,  1,  16,   9.5,   89.443,  785.4,   100,     0.1,   5000,  0.1,      0.5");
    // 1000 % limited to 500 %, 0.2 mrad to 1.
    EXPECT_NE(rows[0].find(" 250,   1,     500,      0.95"), std::string::npos) << rows[0];
    // Missing values: |Z| is "*", the errors take their lower limits.
    EXPECT_EQ(rows[2], "1,  1,  256,  9.5,   *,       700,     *,       0.1,   1,     0.1,      *");
}

TEST_F(AvgDPlusTest, DPlusCurvesKeepTheirTransmitterCurrent) {
    const std::string text = dplus();
    // Both transmitters' blocks are written and no row says natural source.
    EXPECT_NE(text.find("$Tx.TrkStn=1\n"), std::string::npos);
    EXPECT_NE(text.find("$Tx.TrkStn=2\n"), std::string::npos);
    EXPECT_EQ(text.find(",-1,"), std::string::npos);

    // Transmitter station 0 means natural source: the result is the marker -1, whatever current
    // the curve holds.
    MTDRecord natural;
    natural.Tx_TrkStn = 0.0;
    natural.set_nfreq(1);
    natural.Tx_Amp[0] = 5.0f;
    EXPECT_EQ(avg_curve_tx_current(natural), -1.0f);
    MTDRecord cs;
    cs.Tx_TrkStn = 1.0;
    cs.set_nfreq(4);
    cs.Tx_Amp = {MissingValue, 12.0f, 20000.0f, 10.0f};
    EXPECT_EQ(avg_curve_tx_current(cs), 10.0f);
    // A curve with a transmitter must not come out with the natural-source marker. With -1 as its
    // only present current it gets 1.
    cs.Tx_Amp = {MissingValue, MissingValue, -1.0f, MissingValue};
    EXPECT_EQ(avg_curve_tx_current(cs), 1.0f);
}

// The curves without D+ results, ZXX among them, are left out. The tipper curve TZX is written
// under the Z labels, not under T labels.
TEST_F(AvgDPlusTest, OnlyCurvesWithResultsAndAlwaysTheImpedanceLabels) {
    const std::string text = dplus();
    EXPECT_EQ(text.find("$Rx.Cmp=ZXX"), std::string::npos);
    EXPECT_NE(
        text.find(
            "$Rx.Cmp=TZX\n$Ch.Cmp=Off,Off\nZ.mwgt,Z.pwgt,Freq,Tx.Amp,Z.mag,Z.phz,ARes.mag,Z.%err,Z.perr,ARes.%err,"
            "Coher\n"),
        std::string::npos);
    EXPECT_EQ(text.find("T.mwgt"), std::string::npos);
}

TEST_F(AvgDPlusTest, ZFromPhaseRowsKeepTheMeasuredValues) {
    MTDRecord& c = sv.hMTD[0];
    // Each change touches one value of one row, so that the rows below show the effects
    // separately: current in row 1, resistivity in row 2, errors in row 0.
    c.Tx_Amp[1] = MissingValue;
    c.PS_ARes[2] = MissingValue;
    c.ARes_pcterr[0] = 900.0f;
    c.Z_perr[0] = MissingValue;
    const std::vector<std::string> rows =
        rows_after(ps(), "Z.mwgt,Z.pwgt,Freq,Tx.Amp,Z.mag,Z.phz,ARes.mag,Z.%err,Z.perr,ARes.%err");
    ASSERT_EQ(rows.size(), 4u);
    // |Z| = sqrt(5 x 0.5 x 80) = 14.142. The 900 % error is limited to 500 %, with 250 % for |Z|,
    // and the missing phase error becomes its lower limit of 1.
    EXPECT_EQ(rows[0], "1,  1,  0.5,  8.5,   14.142,  780,     80,      250,   1,     500");
    // The skipped point keeps its weights; a missing current is "*".
    EXPECT_EQ(rows[1].rfind("0,  0,  8,    *,     ", 0), 0u) << rows[1];
    // A missing resistivity gives "*" for |Z| too, not a NaN.
    EXPECT_EQ(rows[2].rfind("1,  1,  1024, 10.5,  *,       780,     *,", 0), 0u) << rows[2];
    // Every frequency is written, 0 included.
    EXPECT_EQ(rows[3].rfind("1,  1,  0,    11.5,  0,", 0), 0u) << rows[3];
}

TEST_F(AvgDPlusTest, BadTransmitterIndexLeavesTheCurveOut) {
    ui().answer(kit::AnswerOK);
    // The index counts from 0 and the message from 1, so -1 is reported as iCSTx=0.
    sv.hMTD[4].iCSTx = -1;
    sv.hMTD[1].iCSRx = 9;  // the station index is not tested
    const std::string text = dplus();
    // The bad curve makes the status 1 but does not stop the writer: the curves of the other
    // transmitter are still in the text.
    EXPECT_EQ(status, 1);
    EXPECT_NE(err_text().find("Avg_Write_DPlus.ERROR: iCSTx=0 < 1 or > NCSTx=2"), std::string::npos);
    EXPECT_EQ(text.find("$Tx.TrkStn=2\n"), std::string::npos);
    EXPECT_NE(text.find("$Rx.Cmp=ZXY"), std::string::npos);
}

TEST_F(AvgDPlusTest, FilesAreWrittenWithoutBackup) {
    const fs::path dp = dir() / "line12dp.avg";
    const fs::path psf = dir() / "line12ps.avg";
    // An existing file is needed here, as only overwriting one could leave a backup behind.
    write_text(dp, "old\n");
    EXPECT_EQ(Avg_Write_DPlus(sv, md, dp.string(), ""), 0);
    EXPECT_EQ(Avg_Write_PS(sv, md, psf.string(), ""), 0);
    EXPECT_FALSE(fs::exists(dir() / "line12dp.$avg"));
    EXPECT_NE(read_text(dp).find(" D+ interpolation to equal-interval frequencies on "), std::string::npos);
    EXPECT_NE(read_text(psf).find(" D+ interpolation to equal-interval frequencies on "), std::string::npos);
    EXPECT_NE(log_text().find("Updating file line12dp.avg"), std::string::npos);
}

TEST_F(AvgDPlusTest, MissingResultsStopWithAReasonInTheLog) {
    const fs::path dp = dir() / "line12dp.avg";
    sv.DPlusSettings.nDPlusFreq = 0;
    EXPECT_EQ(Avg_Write_DPlus(sv, md, dp.string(), ""), 1);
    EXPECT_FALSE(fs::exists(dp));
    EXPECT_NE(log_text().find("Avg_Write_DPlus: no D+ output frequencies, line12dp.avg not written."),
              std::string::npos)
        << log_text();

    // The frequency count is put back first, so that the missing D+ flag is the only reason left
    // for the refusal.
    sv.DPlusSettings.nDPlusFreq = 3;
    sv.DPlusSettings.DPlusDone = 0;
    EXPECT_EQ(Avg_Write_DPlus(sv, md, dp.string(), ""), 1);
    EXPECT_NE(log_text().find("Avg_Write_DPlus: no D+ results"), std::string::npos);

    sv.DPlusSettings.PSDone = 0;
    EXPECT_EQ(Avg_Write_PS(sv, md, (dir() / "line12ps.avg").string(), ""), 1);
    EXPECT_FALSE(fs::exists(dir() / "line12ps.avg"));
    // Refusals for missing results go to the log alone; the error file stays empty.
    EXPECT_TRUE(err_text().empty()) << err_text();
}

TEST_F(AvgDPlusTest, NoCurveAndFailedSaveAreReported) {
    // One answer for each of the two failing calls below.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    sv.NMTD = 0;
    EXPECT_EQ(Avg_Write_PS(sv, md, (dir() / "xps.avg").string(), ""), 1);
    EXPECT_NE(err_text().find("ERROR: No valid data to write to"), std::string::npos);
    // With curves to write again, the save now fails for another reason: the folder none does not
    // exist.
    sv.NMTD = 5;
    EXPECT_EQ(Avg_Write_DPlus(sv, md, (dir() / "none" / "xdp.avg").string(), ""), 1);
    EXPECT_NE(err_text().find("Avg_Write_DPlus.ERROR opening file"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
