#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "test_avg_read_support.h"

namespace kestrel {
namespace {

using Counts = std::array<int, LineListRecord::NCounts>;

const std::string Labels = "Rx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz\n";

std::string row(int stn, const std::string& cmp, double freq = 8.0) {
    return std::to_string(stn) + ", " + std::to_string(freq) + ", " + cmp + ", 10, 785\n";
}

std::string line_block(const std::string& name, int curves) {
    std::string s = "$Line.Name = " + name + "\n" + Labels;
    for (int i = 0; i < curves; ++i) s += row(100 + i, "Zxy");
    return s;
}

class AvgCount : public testing::AvgFileTest {};

TEST_F(AvgCount, CountsCurvesPerZType) {
    const std::string text = "$Line.Name = 10N\n" + Labels + row(100, "Zxy", 1) + row(100, "Zxy", 2) +
                             row(100, "Zyx", 1) + row(101, "Zyx", 1) + row(101, "Zyx", 2);
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(sv.LineList.nLines, 1);
    EXPECT_EQ(sv.LineList.sLineName[0], "10N");
    Counts want{};
    want[0] = 3;
    want[Zxy] = 1;
    want[Zyx] = 2;
    EXPECT_EQ(sv.LineList.LineCount[0], want);
    EXPECT_NE(log_text().find("Found 1 lines and 3 sounding curves."), std::string::npos);
}

TEST_F(AvgCount, NamesDifferingInCaseAndBlanksAreOneLine) {
    const std::string text = "$Line.Name = \"10 n\"\n" + Labels + row(100, "Zxy") + "$Line.Name = 10N\n" +
                             row(101, "Zxy") + "$Line.Name = 20N\n" + row(102, "Zxy");
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(sv.LineList.nLines, 2);
    EXPECT_EQ(sv.LineList.sLineName[0], "10N");
    EXPECT_EQ(sv.LineList.LineCount[0][0], 2);
    EXPECT_EQ(sv.LineList.sLineName[1], "20N");
    EXPECT_EQ(sv.LineList.LineCount[1][0], 1);
}

TEST_F(AvgCount, RowWithoutStationIsNotCounted) {
    const std::string text = "$Line.Name = 10N\n" + Labels + " , 8, Zxy, 10, 785\n";
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(count(text), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Found no valid CSAMT/AMT/MT data in test.avg"), std::string::npos);
    EXPECT_EQ(sv.LineList.nLines, 0);
}

TEST_F(AvgCount, FileWithoutMetadataCountsNothing) {
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(count(Labels + row(100, "Zxy") + row(101, "Zxy")), 1);
    EXPECT_NE(err_text().find("AVG_Count.WARNING:"), std::string::npos);
}

TEST_F(AvgCount, SectionWithoutRequiredColumnIsSkipped) {
    const std::string text = "$Line.Name = 10N\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag\n100, 8, Zxy, 10\n" + Labels +
                             row(101, "Zxy") + row(102, "Zxy");
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Could not find required column Z.PHZ"), std::string::npos);
    EXPECT_EQ(sv.LineList.LineCount[0][0], 2);
    EXPECT_NE(log_text().find("Missing critical columns, skipping data section beginning at line 2"),
              std::string::npos);
}

TEST_F(AvgCount, LinesWithoutCurvesAreDropped) {
    const std::string text = "$Line.Name = A\n" + Labels + " , 8, Zxy, 10, 785\n" + line_block("B", 2);
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(sv.LineList.nLines, 1);
    EXPECT_EQ(sv.LineList.sLineName[0], "B");
    EXPECT_EQ(sv.LineList.LineCount[0][0], 2);
    EXPECT_TRUE(sv.LineList.sLineName[1].empty());
}

// A line beyond the 32 the list holds is refused, so that its curves never
// join the 32nd line.
TEST_F(AvgCount, LineBeyondTheLimitIsRefused) {
    std::string text;
    for (int i = 1; i <= MaxLines; ++i) text += line_block("L" + std::to_string(i), 1);
    text += line_block("L33", 3);
    text += line_block("L33", 1);  // reported once only
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("More than 32 survey lines"), std::string::npos);
    EXPECT_NE(ui().boxes()[0].text.find("L33"), std::string::npos);
    EXPECT_EQ(sv.LineList.nLines, MaxLines);
    EXPECT_EQ(sv.LineList.sLineName[31], "L32");
    EXPECT_EQ(sv.LineList.LineCount[31][0], 1);
}

// However many lines are past the limit, one message says how many and
// where the first begins.
TEST_F(AvgCount, ManyLinesPastTheLimitGiveOneMessage) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += line_block("L" + std::to_string(i), 1);
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Skipping data of 168 lines, the first (Line L33) beginning at line"),
              std::string::npos);
    EXPECT_EQ(sv.LineList.nLines, MaxLines);
}

// The reader starts a curve at a line's first row; so does the count, even
// when the previous line ended at the same station, Z type and transmitter.
TEST_F(AvgCount, FirstRowOfALineStartsACurve) {
    const std::string text = "$Line.Name = A\n" + Labels + row(100, "Zxy") + "$Line.Name = B\n" + row(100, "Zxy");
    ASSERT_EQ(count(text), 0);
    ASSERT_EQ(sv.LineList.nLines, 2);
    EXPECT_EQ(sv.LineList.LineCount[1][0], 1);
}

TEST_F(AvgCount, TransmitterChangeStartsACurve) {
    const std::string text =
        "$Line.Name = A\n$Tx.TrkStn = 2\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp\n"
        "100, 8, Zxy, 10, 785, 1\n100, 4, Zxy, 10, 785, -1\n100, 2, Zxy, 10, 785, \n";
    ASSERT_EQ(count(text), 0);
    EXPECT_EQ(sv.LineList.LineCount[0][0], 2);  // transmitter 2, then the natural source (blank current)
}

// A controlled-source row with transmitter station 0 belongs to station 1,
// as the reader takes it: a following natural-source row starts a curve.
TEST_F(AvgCount, TransmitterRuleOfTheReader) {
    const std::string text =
        "$Line.Name = A\n$Tx.TrkStn = 0\nRx.TrkStn, Freq, Rx.Cmp, ARes.mag, Z.phz, Tx.Amp\n"
        "100, 8, Zxy, 10, 785, 0\n100, 4, Zxy, 10, 785, \n";
    ASSERT_EQ(count(text), 0);
    EXPECT_EQ(sv.LineList.LineCount[0][0], 2);
}

// The line header comes from the chosen line's own metadata, not from the
// line survey's pass over the first line.
TEST_F(AvgCount, LeavesTheLineHeaderToTheReader) {
    ASSERT_EQ(count("$Line.Name = A\n$Line.Number = 7\n" + Labels + row(100, "Zxy")), 0);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LLineNumber], 0);
    EXPECT_EQ(sv.CSLine.Line_Number, 0.0);
}

TEST_F(AvgCount, MissingFile) {
    ui().answer(kit::AnswerOK);
    std::string path = (dir() / "none.avg").string();
    EXPECT_EQ(AVG_Count(sv, md, path), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("ERROR: Could not find avg file:"), std::string::npos);
}

TEST_F(AvgCount, SyntheticSurvey) {
    std::string path = std::string(KESTREL_TEST_DATA_DIR) + "/synthetic.avg";
    ASSERT_EQ(AVG_Count(sv, md, path), 0);
    ASSERT_EQ(sv.LineList.nLines, 2);
    EXPECT_EQ(sv.LineList.sLineName[0], "10N");
    EXPECT_EQ(sv.LineList.sLineName[1], "20N");
    for (int i = 0; i < 2; ++i) {
        // 4 stations, Zxy and Zyx, natural source and bipole.
        EXPECT_EQ(sv.LineList.LineCount[i][0], 16);
        EXPECT_EQ(sv.LineList.LineCount[i][Zxy], 8);
        EXPECT_EQ(sv.LineList.LineCount[i][Zyx], 8);
    }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// A binary file given the name of a sounding file: one message naming it and
// its first line that is not text, however many stretches of it look like
// sections; no raw bytes in the error file.
TEST_F(AvgCount, AFileThatIsNotTextGetsOneMessageNamingItsFirstUnreadableLine) {
    std::string bytes = Labels + "$Line.Name = 10N\n";
    bytes += std::string(
                 "\x7f"
                 "ELF\x02\x01\x01",
                 7) +
             std::string(1, '\0') + "\xff\xfe\n";
    for (int i = 0; i < 50; ++i) bytes += "junk,\x01\x02,more\n" + Labels;
    const auto path = dir() / "renamed.avg";
    std::ofstream(path, std::ios::binary) << bytes;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(AVG_Count(sv, md, path.string()), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    const std::string& said = ui().boxes()[0].text;
    for (const char* words :
         {"renamed.avg is not a text file", "line 3 cannot be read", "no CSAMT/AMT/MT sounding data"})
        EXPECT_NE(said.find(words), std::string::npos) << said;
    EXPECT_EQ(err_text().find('\x01'), std::string::npos);
    EXPECT_EQ(sv.LineList.nLines, 0);
}

}  // namespace
}  // namespace kestrel
