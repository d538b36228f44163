#include "avgfile/avg_write.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "test_avg_write_golden.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::FixedDate;
using testing::text_lines;

class AvgWriteTest : public testing::KitTest {
protected:
    Survey sv = testing::make_small_survey();
    MetadataRecords md = testing::make_metadata();

    std::string write(std::string_view title = "") {
        std::ostringstream out;
        status = avg_write_csamt(out, sv, md, title, FixedDate);
        return out.str();
    }
    // The label line of the first curve and the rows after it.
    static std::vector<std::string> first_section(const std::string& text) {
        std::vector<std::string> v;
        bool in = false;
        for (const std::string& l : text_lines(text)) {
            if (!in && l.rfind("Z.mwgt,", 0) == 0)
                in = true;
            else if (in && (l.empty() || l[0] == ' ' || l[0] == '$'))
                break;
            if (in) v.push_back(l);
        }
        return v;
    }
    // A fresh curve of n points (all values missing, weights 1) as the only
    // curve of the survey.
    MTDRecord& only_curve(int nfreq) {
        sv.NMTD = 1;
        MTDRecord& c = sv.hMTD[0];
        c = MTDRecord{};
        c.iCSTx = 0;
        c.iCSRx = 0;
        c.Tx_TrkStn = 1.0;
        c.Rx_Cmp = "ZXY";
        c.ZCmp = Zxy;
        c.set_nfreq(nfreq);
        return c;
    }

    int status = -1;
};

// The "_saved" golden files are the fixtures the reader's pinned values were
// taken from, as the writer writes them today: a block also writes the keys
// (corner points of a transmitter, the channels of a receiver) that the
// block before wrote and that a reader would otherwise keep.
TEST_F(AvgWriteTest, SmallSurveyMatchesGoldenFile) {
    testing::expect_golden("golden_small_saved.avg", write("Trimmed moving average, 5 stations"));
    EXPECT_EQ(status, 0);
}

TEST_F(AvgWriteTest, ColumnsWithoutOptionalDataGiveTheShortLabelLine) {
    MTDRecord& c = only_curve(2);
    c.Freq = {1.0f, 2.0f};
    const std::vector<std::string> section = first_section(write());
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(section[0],
              "Z.mwgt,Z.pwgt,Freq,     Tx.Amp,Z.mag,      Z.phz,   ARes.mag,   SRes,       Z.%err,Z.perr,ARes.%err");
}

TEST_F(AvgWriteTest, ColumnSwitchesLookAtEveryCurve) {
    AvgColumnSet set;
    avg_set_fld_label(sv, set);
    EXPECT_TRUE(set.written(5));    // E.mag of one point of one curve
    EXPECT_TRUE(set.written(16));   // B.perr
    EXPECT_FALSE(set.written(20));  // no coherence above 0
    EXPECT_EQ(set.count, 19);

    sv.hMTD[4].Coher[2] = 0.0f;
    sv.hMTD[3].E_SP[1] = 0.0f;  // a self-potential of 0 is data
    avg_set_fld_label(sv, set);
    EXPECT_FALSE(set.written(20));
    EXPECT_TRUE(set.written(21));
    EXPECT_EQ(set.count, 21);
}

TEST_F(AvgWriteTest, ReceiverBlockColumnsEndWithTheTimeStamp) {
    MTDRecord& c = only_curve(2);
    c.Freq = {4.0f, 8.0f};
    c.Trk_Blk = {7, 3};
    c.Trk_Blk2 = {7, 4};
    c.Trk_Chn = {2.0f, 2.5f};
    c.Trk_Time = {"12:30:05", ""};
    const std::vector<std::string> section = first_section(write());
    ASSERT_EQ(section.size(), 3u);
    EXPECT_TRUE(section[0].ends_with("ARes.%err,Trk.Blk,Trk.Chn,Trk.Time")) << section[0];
    EXPECT_TRUE(section[1].ends_with("*,        7:7,    2,      12:30:05")) << section[1];
    // A blank time stamp leaves the comma and fill of the Trk.Chn cell.
    EXPECT_TRUE(section[2].ends_with("*,        3:4,    2.5,    ")) << section[2];
}

TEST_F(AvgWriteTest, RowsAndTheirCells) {
    MTDRecord& c = only_curve(4);
    c.Freq = {0.0f, MissingValue, 16.0f, 1.0E-6f};
    c.Tx_Amp = {1.0f, 1.0f, MissingValue, 1.0f};
    c.ARes_mag[2] = 123.456f;
    const std::vector<std::string> section = first_section(write());
    // Only the frequency of 16 Hz is written; its missing current is -1.
    ASSERT_EQ(section.size(), 2u);
    EXPECT_EQ(section[1],
              "1,     1,     16,       -1,    *,          *,       123.46,     *,          *,     *,     *");
}

TEST_F(AvgWriteTest, TipperCurveGetsTipperLabelsAndNoSResColumn) {
    const std::vector<std::string> l = text_lines(write());
    std::vector<std::string> labels;
    for (const std::string& s : l)
        if (s.rfind("Z.mwgt,", 0) == 0 || s.rfind("T.mwgt,", 0) == 0) labels.push_back(s);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[2].rfind("T.mwgt,T.pwgt,Freq,     Tx.Amp,B1.mag,     B1.phz,  B2.mag,     B2.phz,  T.mag,", 0), 0u)
        << labels[2];
    EXPECT_EQ(labels[2].find("SRes"), std::string::npos);
    EXPECT_NE(labels[3].find("SRes,"), std::string::npos);
}

TEST_F(AvgWriteTest, BadIndexesLeaveTheCurveOutAndFailTheFile) {
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    sv.hMTD[0].iCSTx = 5;
    sv.hMTD[2].iCSRx = -1;
    const std::string text = write();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err_text().find("AVG_Write_CSAMT.ERROR: iCSTx=6 < 1 or > NCSTx=2"), std::string::npos) << err_text();
    EXPECT_NE(err_text().find("AVG_Write_CSAMT.ERROR: iCSRx=0 < 1 or > NCSRx=3"), std::string::npos);
    EXPECT_EQ(text.find("$Rx.Cmp=ZXX"), std::string::npos);
    EXPECT_EQ(text.find("$Rx.Cmp=TZX"), std::string::npos);
    EXPECT_NE(text.find("$Rx.Cmp=ZXY"), std::string::npos);
}

TEST_F(AvgWriteTest, NaturalSourceCurveGetsItsOwnTransmitterBlock) {
    // Without it, the reader would enter the next controlled source's block
    // under the station it already holds and drop its geometry.
    sv.hCSTx[1].Tx_TrkStn = 0.0;
    sv.hCSTx[1].Tx_Type = 1;
    sv.hMTD[4].Tx_TrkStn = 0.0;
    const std::string text = write();
    EXPECT_EQ(text.find("$Tx.TrkStn=2"), std::string::npos);
    // The corner points of the bipole before are cleared, as a reader keeps them.
    EXPECT_NE(text.find(" \n$Tx.TrkStn=0\n$Tx.Stn=0\n$Tx.Type=Natural\n$Tx.UTM1=*\n$Tx.UTM2=*\n \n$Rx.TrkStn=1000\n"),
              std::string::npos);
    EXPECT_EQ(status, 0);
}

TEST_F(AvgWriteTest, TitleLineAndSecondSaveKeepOneTitle) {
    const std::string first = write();
    const std::vector<std::string> l = text_lines(first);
    EXPECT_EQ(l[0], "\\ Field data from crew 2");
    EXPECT_EQ(l[1], "\\ KESTREL v1.0.0 updated data on 05/03/24");
    EXPECT_EQ(l[2], " ");

    // The title line read back as a comment of the input is left out.
    sv.AvgHeaderLines.nAvgComment = 2;
    sv.AvgHeaderLines.sAvgComment[1] = l[1];
    int titles = 0;
    for (const std::string& s : text_lines(write()))
        if (s.find("KESTREL v") != std::string::npos) ++titles;
    EXPECT_EQ(titles, 1);
}

// ---------------------------------------------------------------- the file

TEST_F(AvgWriteTest, FileIsBackedUpOnceAndWrittenWithTodaysDate) {
    const fs::path file = dir() / "line12.avg";
    write_text(file, "old contents\n");
    ASSERT_EQ(AVG_Write_CSAMT(sv, md, file.string(), ""), 0);
    EXPECT_EQ(read_text(dir() / "line12.$avg"), "old contents\n");
    const std::string text = read_text(file);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\\ KESTREL v1\.0\.0 updated data on \d\d/\d\d/\d\d\n)")));
    EXPECT_NE(log_text().find("Updating file"), std::string::npos);

    // The first backup is never replaced.
    ASSERT_EQ(AVG_Write_CSAMT(sv, md, file.string(), ""), 0);
    EXPECT_EQ(read_text(dir() / "line12.$avg"), "old contents\n");
    for (const auto& e : fs::directory_iterator(dir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(AvgWriteTest, NoCurveWritesNothing) {
    ui().answer(kit::AnswerOK);
    sv.NMTD = 0;
    const fs::path file = dir() / "empty.avg";
    EXPECT_EQ(AVG_Write_CSAMT(sv, md, file.string(), ""), 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(err_text().find("ERROR: No valid data to write to"), std::string::npos);
    EXPECT_NE(err_text().find("empty.avg"), std::string::npos);
}

TEST_F(AvgWriteTest, WriteProtectedFileIsLeftAlone) {
    ui().answer(kit::AnswerOK);
    const fs::path file = dir() / "locked.avg";
    write_text(file, "kept\n");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(AVG_Write_CSAMT(sv, md, file.string(), ""), 1);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_text(file), "kept\n");
    EXPECT_FALSE(fs::exists(dir() / "locked.$avg"));
    EXPECT_NE(err_text().find("is write protected"), std::string::npos);
}

TEST_F(AvgWriteTest, FailedSaveIsReportedAndLeavesNoFile) {
    ui().answer(kit::AnswerOK);
    const fs::path file = dir() / "no such folder" / "line.avg";
    EXPECT_EQ(AVG_Write_CSAMT(sv, md, file.string(), ""), 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NE(err_text().find("Avg_Write_CSAMT.ERROR opening output file"), std::string::npos) << err_text();
}

// The error box says in words what failed, whether at opening or writing,
// and that nothing was lost.
TEST_F(AvgWriteTest, AFailedSaveSaysWhatFailedAndThatTheOldFileIsIntact) {
    struct Case {
        fs::path file;
        bool fail_writing;
        std::vector<std::string> said;
    };
    const fs::path old_file = dir() / "old.avg";
    std::ofstream(old_file) << "old contents\n";
    const std::vector<Case> cases = {
        {dir() / "no such folder" / "line.avg",
         false,
         {"ERROR opening output file", "No such file or directory", "The file was not saved."}},
        {old_file,
         true,
         {"ERROR writing output file", "Cannot write " + old_file.string(),
          "The file was not saved; the old file is intact."}},
    };
    for (const Case& c : cases) {
        ui().answer(kit::AnswerOK);
        EXPECT_EQ(avg_save_file(c.file.string(), "Avg_Write_CSAMT.ERROR opening output file",
                                [&](std::ostream& out) {
                                    out << "partial";
                                    if (c.fail_writing) out.setstate(std::ios::badbit);
                                    return true;
                                }),
                  1);
        ASSERT_FALSE(ui().boxes().empty());
        for (const auto& words : c.said)
            EXPECT_NE(ui().boxes().back().text.find(words), std::string::npos) << ui().boxes().back().text;
    }
    std::ifstream in(old_file);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "old contents");
}

TEST_F(AvgWriteTest, CellsArePaddedToTheirWidthAndTheLastIsBare) {
    std::ostringstream out;
    const std::vector<AvgCell> cells = {{"ab  ", 5}, {"toolongtext", 4}, {"", 3}, {"end  ", 9}};
    avg_put_cells(out, cells);
    EXPECT_EQ(out.str(), "ab,  toolongtext,,  end\n");
}

}  // namespace
}  // namespace kestrel
