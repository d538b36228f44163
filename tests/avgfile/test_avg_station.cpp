/*
 * Exercises the writer of one sounding file per station entry at three depths: the text that goes
 * into a name, the text of a single station, and the whole call that fills a folder. The tests
 * with a fixture start from the small survey, alter its records in place and then write it.
 * station_text keeps the writer's return value in status, so status means something only after
 * that call. Tests that create files use a subfolder, which lets them compare the complete folder
 * listing.
 */
#include "avgfile/avg_station.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "test_avg_write_golden.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class AvgStationTest : public testing::KitTest {
protected:
    Survey sv = testing::make_small_survey();
    MetadataRecords md = testing::make_metadata();

    // The column set is worked out from the whole survey before one station is written, so a
    // column filled by another station's curve is labelled here too. j is the zero-based index
    // into hCSRx.
    std::string station_text(int j) {
        AvgColumnSet set;
        avg_set_fld_label(sv, set);
        std::ostringstream out;
        status = avg_write_csamt_station(out, sv, md, set, j, "", testing::FixedDate);
        return out.str();
    }
    // The folder the station files go to (the test's folder holds the log).
    fs::path out() const {
        fs::create_directories(dir() / "out");
        return dir() / "out";
    }
    // Sorted because directory_iterator gives no fixed order. Subfolders are listed as well, but
    // not their contents.
    std::vector<std::string> files() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(out())) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    int status = -1;
};

TEST(AvgFileNameText, ReplacesWhatCannotStandInAFileName) {
    // Replacement is one for one: in "../etc/passwd" two dots and a slash give three underscores.
    // A lone dot stays, so 12.5 survives, while each dot in a run is replaced. Trailing blanks go,
    // inner ones stay.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1000", "1000"},
        {"12.5", "12.5"},
        {"A-7 west  ", "A-7 west"},
        {"../etc/passwd", "___etc_passwd"},
        {"..\\..\\x", "______x"},
        {"C:stn", "C_stn"},
        {"a*b?c\"d<e>f|g", "a_b_c_d_e_f_g"},
        {"stn\t1", "stn_1"},
        {"x...y.z", "x___y.z"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(avg_file_name_text(c.in), c.out) << c.in;
}

TEST(AvgStationLineText, NameThenNumberThenZero) {
    CSLineRecord line;
    line.Line_Name = "12";
    EXPECT_EQ(avg_station_line_text(line), "12");
    line.Line_Name = "  ";
    line.Line_Number = 12.5;
    EXPECT_EQ(avg_station_line_text(line), "12.5");
    line.Line_Number = MissingValueR8;
    EXPECT_EQ(avg_station_line_text(line), "0");
}

TEST_F(AvgStationTest, NamesAreDistinctForTwoTransmittersAndBlankNames) {
    // Station 1000 under transmitters 1 and 2: each name says its transmitter.
    EXPECT_EQ(avg_station_file_names(sv),
              (std::vector<std::string>{"L12_S1000_T1.avg", "L12_S1000_T2.avg", "L12_S1050.avg"}));

    // A blank name takes the station number; equal names get a count.
    sv.hCSRx[2].Stn_Name = "";
    // "a" and "A" still get the transmitter suffix: names that differ only in case would be one
    // file where the file system ignores case.
    sv.hCSRx[1].Stn_Name = "a";
    sv.hCSRx[0].Stn_Name = "A";
    EXPECT_EQ(avg_station_file_names(sv),
              (std::vector<std::string>{"L12_SA_T1.avg", "L12_Sa_T2.avg", "L12_S1050.avg"}));

    // Entries 0 and 1 now share transmitter 1, so the suffix no longer tells them apart and the
    // count takes over.
    sv.hCSRx[1].iCSTx = 0;
    EXPECT_EQ(avg_station_file_names(sv)[1], "L12_Sa_2.avg");
    // The count and the vector have to grow together.
    sv.NCSRx = 4;
    sv.hCSRx.push_back(sv.hCSRx[1]);
    EXPECT_EQ(avg_station_file_names(sv)[3], "L12_Sa_3.avg");
}

TEST_F(AvgStationTest, HostileNamesStayInTheFolder) {
    sv.CSLine.Line_Name = "../../up";
    sv.hCSRx[0].Stn_Name = "/tmp/x";
    sv.hCSRx[1].Stn_Name = "..";
    sv.hCSRx[2].Stn_Name = "a\\b";
    // The target lies one level below out(), so a file that landed beside it would show up in
    // files().
    const fs::path folder = out() / "inner";
    fs::create_directory(folder);
    ASSERT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, folder.string(), ""), 0);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"L______up_S__.avg", "L______up_S_tmp_x.avg", "L______up_Sa_b.avg"}));
    EXPECT_EQ(files(), std::vector<std::string>{"inner"});
}

TEST_F(AvgStationTest, FirstStationMatchesGoldenFile) {
    // Its Zxx, Zxy and Tzx curves are written as Zxy, Zxx, Tzx.
    testing::expect_golden("golden_station_L12_S1000_saved.avg", station_text(0));
    EXPECT_EQ(status, 0);
}

TEST_F(AvgStationTest, StationWithoutCurvesGetsPreambleAndLineHeader) {
    // iMTD holds curve indexes by component, and -1 marks a component without a curve.
    sv.hCSRx[2].iMTD.fill(-1);
    const std::string text = station_text(2);
    EXPECT_NE(text.find("\\ KESTREL v1.0.0 updated data on 05/03/24\n"), std::string::npos);
    EXPECT_NE(text.find("$Line.Name=\"12\"\n"), std::string::npos);
    EXPECT_EQ(text.find("$Rx."), std::string::npos);
    EXPECT_EQ(status, 0);
}

TEST_F(AvgStationTest, EveryFileStartsWithTheTransmitterBlock) {
    const std::string second = station_text(1);
    // No corner point keys are cleared here, since no bipole block comes before this one in the
    // file.
    EXPECT_NE(second.find(" \n$Tx.TrkStn=2\n$Tx.Stn=2\n$Tx.Type=Loop\n \n$Rx.TrkStn=1000\n"), std::string::npos);
    const std::string third = station_text(2);
    EXPECT_NE(third.find("$Tx.TrkStn=1\n"), std::string::npos);
}

TEST_F(AvgStationTest, WritesOneFilePerEntryIntoTheFolder) {
    ASSERT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, out().string(), "filtered"), 0);
    EXPECT_EQ(files(), (std::vector<std::string>{"L12_S1000_T1.avg", "L12_S1000_T2.avg", "L12_S1050.avg"}));
    const std::string text = read_text(out() / "L12_S1050.avg");
    EXPECT_NE(text.find("\\ filtered\n"), std::string::npos);
    EXPECT_NE(log_text().find("Writing stn-by-stn avg files to"), std::string::npos);
    // No backup is made of station files.
    ASSERT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, out().string(), ""), 0);
    EXPECT_EQ(files().size(), 3u);
}

TEST_F(AvgStationTest, BlankFolderWritesIntoTheCurrentDirectory) {
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked.
    const fs::path cwd = fs::current_path();
    fs::current_path(out());
    const int rc = Avg_Write_CSAMT_by_Stn(sv, md, "", "");
    fs::current_path(cwd);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(fs::exists(out() / "L12_S1050.avg"));
}

TEST_F(AvgStationTest, NoCurveIsAnError) {
    ui().answer(kit::AnswerOK);
    // The five curves are still in hMTD; the count alone makes the survey empty.
    sv.NMTD = 0;
    EXPECT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, out().string(), ""), 1);
    EXPECT_TRUE(files().empty());
    EXPECT_NE(err_text().find("ERROR: No valid data for stn-by-stn avg file output."), std::string::npos);
}

TEST_F(AvgStationTest, FailedFileEndsTheCall) {
    ui().answer(kit::AnswerOK);
    const fs::path folder = out() / "missing";
    EXPECT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, folder.string(), ""), 1);
    EXPECT_NE(err_text().find("Avg_Write_CSAMT_by_Stn.ERROR opening output file"), std::string::npos);
    // Reported once: the entries after the failed one are not tried.
    EXPECT_EQ(err_text().find("Avg_Write_CSAMT_by_Stn.ERROR", err_text().find("Avg_Write_CSAMT_by_Stn.ERROR") + 1),
              std::string::npos);
}

TEST_F(AvgStationTest, BadCurveIndexFailsTheCallButWritesTheFiles) {
    ui().answer(kit::AnswerOK);
    // This is the curve of station 1050. The message counts from one, so index 7 is reported as 8.
    sv.hMTD[3].iCSTx = 7;
    EXPECT_EQ(Avg_Write_CSAMT_by_Stn(sv, md, out().string(), ""), 1);
    EXPECT_EQ(files().size(), 3u);
    EXPECT_NE(err_text().find("AVG_Write_CSAMT.ERROR: iCSTx=8 < 1 or > NCSTx=2"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
