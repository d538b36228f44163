/*
 * Checks the writer of the older column layout, in which "$" lines for spacing and transmitter
 * stand among the data rows. Most tests write the small survey to a string, split it into lines
 * and find their place by how a line starts, then count from the label line. The tests at the end
 * go through the call that saves a file, and look at the backup, the log and the reported errors.
 */
#include "avgfile/avg_write_legacy.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "test_avg_write_golden.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class AvgWriteLegacyTest : public testing::KitTest {
protected:
    Survey sv = testing::make_small_survey();

    std::vector<std::string> lines() {
        std::ostringstream out;
        status = avg_write_csamt0(out, sv, "", testing::FixedDate);
        return testing::text_lines(out.str());
    }
    std::string text() {
        std::ostringstream out;
        status = avg_write_csamt0(out, sv, "moving average", testing::FixedDate);
        return out.str();
    }
    // Returns v.size() when no line starts with the text, so a test for absence compares with the
    // size, and an index should be checked against it before use.
    static std::size_t index_of(const std::vector<std::string>& v, std::string_view start) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i].rfind(start, 0) == 0) return i;
        return v.size();
    }
    // Without E and B magnitudes and without coherence.
    void drop_optional_data() {
        for (MTDRecord& c : sv.hMTD)
            for (int k = 0; k < c.nFreq; ++k) {
                // The two fields are emptied in different ways on purpose of coverage: a missing E
                // and a B of 0 both have to count as no data for the short column set to appear.
                c.E_mag[static_cast<std::size_t>(k)] = MissingValue;
                c.B_mag[static_cast<std::size_t>(k)] = 0.0f;
            }
    }

    int status = -1;
};

TEST_F(AvgWriteLegacyTest, SmallSurveyMatchesGoldenFile) {
    testing::expect_golden("golden_smallo.avg", text());
    EXPECT_EQ(status, 0);
}

TEST_F(AvgWriteLegacyTest, ShortColumnSetWithoutUnitsLine) {
    drop_optional_data();
    const std::vector<std::string> l = lines();
    EXPECT_EQ(index_of(l, "\\ |E| in "), l.size());
    const std::size_t label = index_of(l, "Skp,");
    ASSERT_LT(label, l.size());
    EXPECT_EQ(l[label], "Skp,Station,Freq,  Comp,Amps,  Resistivity,Phase,   %Rho,  sPhz,  TMARES/SRES");
}

TEST_F(AvgWriteLegacyTest, UnitsLineNamesTheUnitsOfTheLine) {
    // The E and B values of the survey's second curve stay in place, as the units line is left out
    // without them.
    sv.CSLine.Unit_E = 5;
    sv.CSLine.Unit_B = 9;
    const std::vector<std::string> l = lines();
    EXPECT_EQ(l[index_of(l, "\\ |E| in ")],
              "\\ |E| in uV/m, |B| in T, phase in mrad, magnitude error in %, phase error in mrad");
}

TEST_F(AvgWriteLegacyTest, TransmitterLinesBetweenRows) {
    // Curves of transmitter stations 1, 1, 1, 1 and 2.
    const std::vector<std::string> l = lines();
    const std::size_t label = index_of(l, "Skp,");
    ASSERT_LT(label, l.size());
    EXPECT_EQ(l[label - 2], "$ ASPACE= 50 m");
    EXPECT_EQ(l[label - 1], "$ XMTR= 1");
    std::vector<std::size_t> xmtr;
    // Starting at the label skips the "XMTR= 1" line just above it, so only a change of
    // transmitter is collected. With the label at index 10, rows fill 11 to 26, the change stands
    // at 27, four rows follow and the size is 32.
    for (std::size_t i = label; i < l.size(); ++i)
        if (l[i].rfind("$ XMTR= ", 0) == 0) xmtr.push_back(i);
    ASSERT_EQ(xmtr.size(), 1u);
    EXPECT_EQ(l[xmtr[0]], "$ XMTR= 2");
    // Four curves of four points each come before it, with no new label line.
    EXPECT_EQ(xmtr[0], label + 1 + 16);
    EXPECT_EQ(l.size(), xmtr[0] + 1 + 4);
}

TEST_F(AvgWriteLegacyTest, EveryPointIsWrittenAsStored) {
    drop_optional_data();
    MTDRecord& c = sv.hMTD[0];
    c.Freq[0] = MissingValue;
    c.Tx_Amp[0] = MissingValue;
    c.SRes[0] = MissingValue;
    // Skp is 2 for a weight above 0, however small, and 1 for a weight of 0. The second point
    // already has weight 0 from fill_curve.
    c.Z_mwgt[0] = 1.0E-5f;
    c.Z_mwgt[2] = 0.0f;
    // The two station numbers differ so that the row shows which one is used: Station prints 20,
    // the Rx_TrkStn value.
    c.Rx_TrkStn = 20.0;
    c.Rx_Stn = 1000.0;
    const std::vector<std::string> l = lines();
    const std::size_t label = index_of(l, "Skp,");
    ASSERT_LT(label + 4, l.size());
    EXPECT_EQ(l[label + 1], "2,  20,     *,     ZXX, *,     100,        785.4,   5,     12.3,  *");
    EXPECT_EQ(l[label + 2].rfind("1,  20,     8,", 0), 0u) << l[label + 2];  // the skipped point
    EXPECT_EQ(l[label + 3].rfind("1,  20,     1024,", 0), 0u);
    EXPECT_EQ(l[label + 4].rfind("2,  20,     0,", 0), 0u);  // frequency 0 is written too
}

TEST_F(AvgWriteLegacyTest, SpacingIsTheStoredMedianInTheLineUnit) {
    // Only the unit text changes; the stored 50 is printed without conversion.
    sv.CSLine.Unit_Length = 2;
    const std::vector<std::string> l = lines();
    EXPECT_EQ(l[index_of(l, "$ ASPACE= ")], "$ ASPACE= 50 ft");
}

// No known dipole length: no spacing line, which would read back as 1 m.
TEST_F(AvgWriteLegacyTest, AnUnknownSpacingIsNotWritten) {
    // The curves still have an Rx_Length of 50, which does not stand in for the missing median.
    sv.StaticCorrection.MedianDipoleLength = MissingValue;
    for (const std::string& line : lines()) EXPECT_EQ(line.find("ASPACE"), std::string::npos) << line;
}

TEST_F(AvgWriteLegacyTest, FileIsBackedUpAndCompletionLogged) {
    const fs::path file = dir() / "line12o.avg";
    write_text(file, "older\n");
    ASSERT_EQ(Avg_Write_CSAMT0(sv, file.string(), ""), 0);
    EXPECT_EQ(read_text(dir() / "line12o.$avg"), "older\n");
    EXPECT_NE(read_text(file).find("Skp,Station,"), std::string::npos);
    EXPECT_NE(log_text().find("  Updating numerical data."), std::string::npos);
    EXPECT_NE(log_text().find("  Update of line12o.avg has been completed."), std::string::npos);
}

TEST_F(AvgWriteLegacyTest, FailuresAreReported) {
    // Two calls fail below, so two answers are queued, one for each error box.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    sv.NMTD = 0;
    EXPECT_EQ(Avg_Write_CSAMT0(sv, (dir() / "x.avg").string(), ""), 1);
    EXPECT_NE(err_text().find("ERROR: No valid data to write to"), std::string::npos);
    // Restoring the count gets the second call past the check for curves, so that it fails on the
    // folder that does not exist.
    sv.NMTD = 5;
    EXPECT_EQ(Avg_Write_CSAMT0(sv, (dir() / "none" / "x.avg").string(), ""), 1);
    EXPECT_NE(err_text().find("Avg_Write_CSAMT0.ERROR opening file"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
