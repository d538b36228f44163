/*
 * Checks the static-correction file at two levels: the text that stc_write puts into a stream,
 * compared character by character, and the file that STC_Write puts on disk. The file tests cover
 * what surrounds the text: the backup of an earlier file, the log entry, and the report and return
 * value when the file cannot be opened. The last test closes the circle by reading a written file
 * with get_stc_sresn, which fills in a station that was written without values.
 */
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/stc_file.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const std::string Version(ProgramVersion);

// Gives stc_write a fixed date, so the expected texts can be written out in full.
std::string stc(std::string_view title, int n, const std::vector<double>& stn, const std::vector<float>& freq,
                const std::vector<float>& sres) {
    std::ostringstream out;
    stc_write(out, title, "05/03/26", n, stn, freq, sres);
    return out.str();
}

TEST(StcWrite, HeaderLinesThenOneLinePerStation) {
    // Numbers are cut to six significant digits without trailing zeros: 2.5e4 gives 25000. The
    // small 0.00123 changes to exponent form with six decimals, 1.230000E-03.
    EXPECT_EQ(stc("Adaptive moving average", 3, {1000.0, 1050.5, -25.125}, {64.0f, 128.5f, 0.00123f},
                  {100.0f, 2.5e4f, 33.3333f}),
              "Station,Freq,SRes\n"
              "\"Static-correction values from KESTREL v" +
                  Version +
                  " on 05/03/26\"\n"
                  "\"Adaptive moving average\"\n"
                  "1000,64,100\n"
                  "1050.5,128.5,25000\n"
                  "-25.125,1.230000E-03,33.3333\n");
}

TEST(StcWrite, NoStationsGiveTheHeaderOnlyAndABlankTitleTwoQuotes) {
    // The title line stays even when the title is blank, so the stations start on the fourth line
    // in every file.
    EXPECT_EQ(stc("   ", 0, {}, {}, {}),
              "Station,Freq,SRes\n\"Static-correction values from KESTREL v" + Version + " on 05/03/26\"\n\"\"\n");
}

TEST(StcWrite, AQuoteInTheTitleIsDoubled) {
    // Doubling is the usual CSV rule for a quote inside a quoted field; a single one would end the
    // title early.
    const std::string text = stc("5 \"pt\" filter", 0, {}, {}, {});
    EXPECT_NE(text.find("\n\"5 \"\"pt\"\" filter\"\n"), std::string::npos);
}

TEST(StcWrite, MissingValuesAndShortListsAreStars) {
    // The frequency list has one entry for two stations. Station 1 gets its star from
    // MissingValue, station 2 because the list has ended, so lists may be shorter than n.
    EXPECT_EQ(stc("t", 2, {1.0, 2.0}, {MissingValue}, {5.0f, 6.0f}),
              "Station,Freq,SRes\n\"Static-correction values from KESTREL v" + Version +
                  " on 05/03/26\"\n\"t\"\n1,*,5\n2,*,6\n");
}

TEST(StcWrite, MoreThan1024StationsAreAllWritten) {
    const int n = 1500;
    std::vector<double> stn(n);
    std::vector<float> f(n, 8.0f), s(n, 10.0f);
    for (int j = 0; j < n; ++j) stn[static_cast<std::size_t>(j)] = j;
    const std::string text = stc("t", n, stn, f, s);
    // The last station is the one that a limit on the table would lose.
    EXPECT_NE(text.find("\n1499,8,10\n"), std::string::npos);
}

class StcFileTest : public testing::ShellTest {};

// The first save finds no file and makes no backup, the second puts the first text into
// "line.$stc", and the third leaves that backup alone. However often the user saves, the oldest
// text stays available.
TEST_F(StcFileTest, ASecondSaveKeepsTheFirstBackup) {
    const std::string file = path("line.stc");
    ASSERT_EQ(STC_Write(file, "first", 1, std::vector<double>{1.0}, std::vector<float>{2.0f}, std::vector<float>{3.0f}),
              0);
    // Read now, because the next save replaces the file.
    const std::string first = read_text(file);
    ASSERT_EQ(
        STC_Write(file, "second", 1, std::vector<double>{1.0}, std::vector<float>{2.0f}, std::vector<float>{3.0f}), 0);
    ASSERT_EQ(STC_Write(file, "third", 1, std::vector<double>{1.0}, std::vector<float>{2.0f}, std::vector<float>{3.0f}),
              0);
    EXPECT_EQ(read_text(dir() / "line.$stc"), first);
    EXPECT_NE(read_text(file).find("\"third\""), std::string::npos);
    EXPECT_NE(log_text().find("\n\nPutting static-correction information into\n" + file + "\n"), std::string::npos);
}

TEST_F(StcFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    const std::string file = path("no/such/folder/line.stc");
    // Answers the error box. The folder does not exist and is not created, so opening the file
    // fails.
    ui().answer(1);
    EXPECT_EQ(STC_Write(file, "t", 0, {}, {}, {}), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "ERROR");
    EXPECT_NE(err_text().find(" while try to open file"), std::string::npos);
    EXPECT_NE(err_text().find("STC_Write.ERROR="), std::string::npos);
    EXPECT_NE(err_text().find("stc file output aborted."), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
}

// What a save writes, a later "Use *.STC File" reads back: to the six digits
// written, and a station written without values takes its neighbours'.
TEST_F(StcFileTest, TheSavedFileReadsBack) {
    const std::string file = path("line.stc");
    const std::vector<double> stn = {1000.0, 1050.0, 1100.0, 1150.5};
    const std::vector<float> freq = {8.123457f, 16.0f, MissingValue, 2048.5f};
    const std::vector<float> sres = {123.4567f, 0.0123457f, MissingValue, 98765.43f};
    ASSERT_EQ(STC_Write(file, "Line \"7\"", 4, stn, freq, sres), 0);
    std::string read_path = file;
    // Filled with -1, a value that no station has, so an entry the reader skips would show.
    std::vector<float> f(4, -1.0f), s(4, -1.0f);
    ASSERT_EQ(get_stc_sresn(read_path, 4, stn, f, s), 0);
    // Station 2 was written as stars and is checked separately below.
    for (int j : {0, 1, 3}) {
        // Rounding to six digits changes a value by at most 5e-6 of itself: 8.123457 is written as
        // 8.12346, which is off by 3e-6 where about 4e-5 is allowed.
        EXPECT_NEAR(f[j], freq[j], 5e-6 * freq[j]) << j;
        EXPECT_NEAR(s[j], sres[j], 5e-6 * sres[j]) << j;
    }
    // The gap is filled between stations 1050 and 1150.5, linearly in distance but on the
    // logarithm of the value. With t = 50/100.5 = 0.498, 16 and 2048.5 give about 179; a plain
    // linear mean would give about 1027.
    const double t = (1100.0 - 1050.0) / (1150.5 - 1050.0);
    EXPECT_NEAR(f[2], std::exp((1 - t) * std::log(16.0) + t * std::log(2048.5)), 1e-3);
    EXPECT_TRUE(ui().boxes().empty());
}

}  // namespace
}  // namespace kestrel
