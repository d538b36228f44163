// Static corrections read back from ".stc" files.
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/stc_file.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

// read() tests the parser on text in memory; values() takes the whole path through a real file to
// the interpolated lists.
class StcFile : public KitTest {
protected:
    // The path is just a name for messages, as the rows come from the stream. The result lands in
    // the member rows.
    int read(const std::string& text) {
        std::istringstream in(text);
        return stc_read(rows, in, "/data/line7.stc");
    }
    // Per station of `stations`, the frequency and resistivity the file gives it.
    int values(const std::string& text, const std::vector<double>& stations) {
        const auto file = dir() / "line7.stc";
        write_text(file, text);
        std::string path = file.string();
        // The -1 fill marks entries that were not written, which the refusal test relies on.
        freq.assign(stations.size(), -1.0f);
        sres.assign(stations.size(), -1.0f);
        return get_stc_sresn(path, static_cast<int>(stations.size()), stations, freq, sres);
    }
    // Filled by read(). Frequencies and resistivities are kept as natural logarithms, so tests
    // apply exp before comparing.
    StcRows rows;
    std::vector<float> freq, sres;
};

TEST_F(StcFile, ReadsTheFileAsTheSaveWritesIt) {
    // The column labels and both quoted title lines are skipped, even though one title holds a
    // comma and doubled quotes.
    ASSERT_EQ(values("Station,Freq,SRes\n"
                     "\"Static-correction values from KESTREL v1.0.0 on 31/12/26\"\n"
                     "\"Line 7, \"\"final\"\"\"\n"
                     "1000.000,8.000000,120.0000\n"
                     "1050.000,16.00000,80.00000\n",
                     {1000.0, 1050.0}),
              0);
    EXPECT_FLOAT_EQ(freq[0], 8.0f);
    EXPECT_FLOAT_EQ(sres[0], 120.0f);
    EXPECT_FLOAT_EQ(freq[1], 16.0f);
    EXPECT_FLOAT_EQ(sres[1], 80.0f);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(StcFile, OrderDoesNotMatterAndOneStationsRowsAreGeometricMeans) {
    // Stations 100, 100.0005 and 100 are close enough to merge into one row at their plain mean,
    // (100 + 100.0005 + 100) / 3 = 100.0001667. The lines starting with $ and ! are passed over.
    ASSERT_EQ(read("120 4 10\n  $ Line = 7\n100 2 10\n100.0005 8 40\n100 32 160\n! end\n"), 0);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_NEAR(rows.station[0], 100.0001667, 1e-6);
    EXPECT_NEAR(std::exp(rows.log_freq[0]), 8.0, 1e-9);   // (2 x 8 x 32)^(1/3)
    EXPECT_NEAR(std::exp(rows.log_sres[0]), 40.0, 1e-9);  // (10 x 40 x 160)^(1/3)
    EXPECT_EQ(rows.station[1], 120.0);
}

TEST_F(StcFile, StationsBetweenAndBeyondTheRows) {
    // Interpolation is linear in the logarithms. Station 110 is halfway, so it gets sqrt(2 x 8) =
    // 4 and sqrt(10 x 1000) = 100, while 90 and 130 take the nearest end row.
    ASSERT_EQ(values("100,2,10\n120,8,1000\n", {90.0, 100.0, 110.0, 130.0}), 0);
    const float f[] = {2.0f, 2.0f, 4.0f, 8.0f};
    const float r[] = {10.0f, 10.0f, 100.0f, 1000.0f};
    for (int j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(freq[j], f[j]) << j;
        EXPECT_FLOAT_EQ(sres[j], r[j]) << j;
    }
}

TEST_F(StcFile, OneRowServesEveryStation) {
    // With a single row there is nothing to interpolate between, so stations on both sides of 500
    // take its values.
    ASSERT_EQ(values("500 3 30\n", {100.0, 900.0}), 0);
    EXPECT_FLOAT_EQ(freq[1], 3.0f);
    EXPECT_FLOAT_EQ(sres[0], 30.0f);
}

// What the writer puts for a station without values is left out quietly.
TEST_F(StcFile, MissingValuesFromTheWriterAreLeftOut) {
    // The row for station 1000 is dropped, so the station takes 4 and 20 from the remaining row at
    // 1050.
    ASSERT_EQ(values("Station,Freq,SRes\n1000.000,*,*\n1050.000,4.000000,20.00000\n", {1000.0}), 0);
    EXPECT_FLOAT_EQ(freq[0], 4.0f);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(StcFile, UnreadableRowsCostOnlyTheirLine) {
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("words on a line\n100 2\n110 4 40\n"), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("ERROR while reading numeric data from line 2"), std::string::npos);
    EXPECT_EQ(rows.size(), 1);
}

TEST_F(StcFile, FilesThatAreRefused) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"100 0 10\n110 4 40\n", "ERROR: Frequency<=0 on line"},
        {"100 2 -1\n", "ERROR: Apparent resistivity<=0 on line"},
        {"Station,Freq,SRes\n\"title\"\n", "ERROR: No static-correction data found in line7.stc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ui().answer(kit::AnswerOK);
        // Boxes add up over the cases, so the count is compared with its value before this one.
        const std::size_t before = ui().boxes().size();
        EXPECT_EQ(values(c.text, {100.0}), 1);
        EXPECT_EQ(freq[0], -1.0f) << "the lists are left as they were";
        ASSERT_EQ(ui().boxes().size(), before + 1);
        EXPECT_NE(ui().boxes().back().text.find(c.message), std::string::npos) << ui().boxes().back().text;
    }
}

TEST_F(StcFile, AMissingFileOffersAChooserAndCancelChangesNothing) {
    std::string path = (dir() / "none.stc").string();
    // An empty answer stands for cancelling the chooser.
    ui().answer_file(std::nullopt);
    // Recognisable starting values, to prove that both lists come back untouched.
    std::vector<float> f = {7.0f}, r = {9.0f};
    const std::vector<double> stn = {100.0};
    EXPECT_EQ(get_stc_sresn(path, 1, stn, f, r), 1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].filter, "Kestrel file|*.stc|");
    EXPECT_EQ(ui().choosers()[0].title, "Open Kestrel *.STC file");
    EXPECT_EQ(f[0], 7.0f);
    EXPECT_EQ(r[0], 9.0f);
}

}  // namespace
}  // namespace kestrel
