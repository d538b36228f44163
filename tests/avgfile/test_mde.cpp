#include <filesystem>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "avgfile/mde_file.h"
#include "test_avg_read_support.h"

namespace kestrel {
namespace {

class Mde : public testing::AvgFileTest {
protected:
    int read(const std::string& text) {
        std::istringstream in(text);
        return mde_read(sv, md, in, "line.mde");
    }
};

TEST_F(Mde, TwoTransmitterBlocks) {
    ASSERT_EQ(read("$Tx.TrkStn = 5\n$Tx.Type = Bipole\n$Tx.CenterX = 1000\n$Tx.CenterY = 2000\n$Tx.Length = 300\n"
                   "$Tx.Azimuth = 45\n"
                   "$Tx.TrkStn = 6\n$Tx.Type = Loop\n$Tx.CenterX = 3000\n$Tx.CenterY = 4000\n$Tx.Length = 600\n"
                   "$Tx.Azimuth = 135\n"),
              0);
    ASSERT_EQ(sv.NCSTx, 2);
    const auto& a = sv.hCSTx[0];
    const auto& b = sv.hCSTx[1];
    EXPECT_DOUBLE_EQ(a.Tx_TrkStn, 5.0);
    EXPECT_EQ(a.Tx_Type, 2);
    EXPECT_DOUBLE_EQ(a.Tx_Center[0], 1000.0);
    EXPECT_FLOAT_EQ(a.Tx_Length, 300.0f);
    EXPECT_FLOAT_EQ(a.Tx_Azimuth, 45.0f);
    EXPECT_DOUBLE_EQ(b.Tx_TrkStn, 6.0);
    EXPECT_EQ(b.Tx_Type, 3);
    EXPECT_DOUBLE_EQ(b.Tx_Center[1], 4000.0);
    EXPECT_FLOAT_EQ(b.Tx_Length, 600.0f);
    EXPECT_FLOAT_EQ(b.Tx_Azimuth, 135.0f);
    EXPECT_NE(log_text().find("Scanning line.mde"), std::string::npos);
}

// Keys before the first Tx.TrkStn line belong to no transmitter: the Tx
// group's initial station is not entered as one.
TEST_F(Mde, KeysBeforeTheFirstStationLine) {
    ASSERT_EQ(read("$Line.Name = A\n$Tx.Type = Loop\n$Tx.TrkStn = 5\n$Tx.Length = 200\n"), 0);
    ASSERT_EQ(sv.NCSTx, 1);
    EXPECT_DOUBLE_EQ(sv.hCSTx[0].Tx_TrkStn, 5.0);
    EXPECT_FLOAT_EQ(sv.hCSTx[0].Tx_Length, 200.0f);
}

TEST_F(Mde, NaturalSourceIsNoTransmitter) {
    ASSERT_EQ(read("$Tx.TrkStn = 0\n$Tx.Type = Natural\n"), 0);
    EXPECT_EQ(sv.NCSTx, 0);
}

// A fifth transmitter block is reported once and left out; the four before it stay.
TEST_F(Mde, AFifthTransmitterBlockIsReportedOnce) {
    std::string text;
    for (int t = 1; t <= 5; ++t)
        text += "$Tx.TrkStn = " + std::to_string(t) + "\n$Tx.Length = " + std::to_string(100 * t) + "\n";
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read(text), 0);
    EXPECT_EQ(sv.NCSTx, 4);
    EXPECT_FLOAT_EQ(sv.hCSTx[3].Tx_Length, 400.0f);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Mde_Read.WARNING: Data for more than 4 Tx in line.mde."), std::string::npos);
}

TEST_F(Mde, StationNumberingDefaults) {
    ui().answer(kit::AnswerOK);  // the Stn group's warning about the increment of 0
    ASSERT_EQ(read("$Stn.TrkBeg = 100\n$Stn.TrkInc = 0\n$Line.Azimuth = 30\n"), 0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.Beg, 100.0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.Inc, 1.0);
    EXPECT_DOUBLE_EQ(md.Stn_MD.TrkInc, 1.0);
    EXPECT_EQ(md.Stn_MD.KeyLevel[StnMDRecord::LBeg], 1);
    // The line's x azimuth follows the line azimuth; the receivers' orientation does not.
    EXPECT_FLOAT_EQ(sv.CSLine.XAzimuth, 30.0f);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LXAzimuth], 0);
    EXPECT_EQ(md.Rx_MD.KeyLevel[RxMDRecord::LHPR], 0);
    EXPECT_DOUBLE_EQ(sv.CSLine.Stn_Beg, 100.0);
    EXPECT_EQ(sv.CSLine.KeyLevel[CSLineRecord::LStnBeg], 1);
}

TEST_F(Mde, CommentsAndShortLinesAreSkipped) {
    ASSERT_EQ(read("! $Line.Name = X\n\\ $Line.Name = Y\n$L\n$Line.Name = Z\n"), 0);
    EXPECT_EQ(md.Line_MD.Name, "Z");
}

TEST_F(Mde, MissingFileCancelled) {
    ui().answer_file(std::nullopt);
    std::string path = (dir() / "none.mde").string();
    EXPECT_EQ(mde_read(sv, md, path), -1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].title, "Select optional *.mde file or select Cancel button");
    EXPECT_EQ(ui().choosers()[0].filter, "Select optional *.mde|*.mde|");
}

TEST_F(Mde, OtherFileChosen) {
    const auto other = dir() / "other.mde";
    write_text(other, "$Line.Name = Q\n");
    ui().answer_file(other.string());
    std::string path = (dir() / "none.mde").string();
    EXPECT_EQ(mde_read(sv, md, path), 0);
    EXPECT_EQ(path, other.string());
    EXPECT_EQ(md.Line_MD.Name, "Q");
}

// The keys a rewrite of a line header and one transmitter writes again.
const std::set<std::string, std::less<>> Written = {"JOB.NAME", "LINE.NAME", "UNIT.LENGTH", "TX.TRKSTN", "TX.LENGTH"};

TEST(MdeKeepLine, OldLines) {
    struct Case {
        std::string line;
        bool keep;
    };
    const std::vector<Case> cases = {
        {"$Job.Name = \"Old job\"", false},
        {"$Project = \"Old job\"", false},  // a legacy key of a key written again
        {"$Line = 7N", false},              // likewise
        {"$Line.Type = Straight", true},    // not written again: kept
        {"$Line.Spread = 25", true},
        {"$Survey.Type = CSAMT", true},
        {"$Unit.PhaseSign = -1", true},
        {"$Unit.Time = s", true},
        {"$Stn.UnitScale = 2", true},
        {"$Tx.Length = 400", false},
        {"$Tx.Freq = 4", true},
        {"$Job.Name = a:b", false},           // a colon after the "=" makes no prefix
        {"$ KESTREL: Flag = 1", false},       // the prefix after a blank
        {"$KESTREL: Flag = 1", true},         // the same without the blank
        {"$ VELOX: Line.Name = 1", true},     // another program's directive
        {"! a comment", true},                // no "="
        {"! a comment Line.Name = x", true},  // a comment names no key
        {"$Rx.Gain = 3", true},
        {"$Tx.SN = 17", true},
        {"$NoEquals", false},    // a "$" but no "="
        {"$Trk.Type =", false},  // "=" the last character
        {"ab", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mde_keep_line(c.line, Written, false), c.keep) << c.line;
}

// With transmitter blocks in the rewrite, the old lines of what a block
// describes go, whether the blocks write that key again or not: kept after
// the blocks they would join the last one, or declare a transmitter the
// survey no longer has.
TEST(MdeKeepLine, TransmitterBlockLines) {
    for (const char* line :
         {"$Tx.UTM1 = 500000:4000000:0", "$Tx.XYZ2 = 100,200", "$TX1 = 1,2", "$Tx.Point1 = 3,4", "$Tx.Stn = 1",
          "$Tx.Type = Bipole", "$Tx.CenterX = 500000", "$Tx.CenterY = 4000000", "$Tx.Center = 1,2,0",
          "$Tx.Azimuth = 90", "$Tx.XAzimuth = 90", "$Tx.HPR = 90,0,0", "$Tx.LengthX = 1500 m"}) {
        EXPECT_TRUE(mde_keep_line(line, Written, false)) << line;
        EXPECT_FALSE(mde_keep_line(line, Written, true)) << line;
    }
    for (const char* line : {"$Rx.UTM1 = 1,2", "$Tx.Freq = 4", "$Tx.SN = 17", "$Rx.Azimuth = 30"})
        EXPECT_TRUE(mde_keep_line(line, Written, true)) << line;
}

class MdeUpdate : public testing::AvgFileTest {
protected:
    std::filesystem::path mde() const { return dir() / "line.mde"; }
};

TEST_F(MdeUpdate, FirstUpdateCreatesTheFile) {
    sv.CSLine.Job_Name = "New job";
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    const std::string text = read_text(mde());
    EXPECT_EQ(text.rfind("$Job.Name = \"New job\"\n", 0), 0u) << text;
    EXPECT_NE(text.find("$Survey.Array = Scalar\n"), std::string::npos);
    EXPECT_NE(text.find("$Unit.Length = m\n"), std::string::npos);
    EXPECT_NE(log_text().find("Writing tavro modes into line.mde"), std::string::npos);
}

TEST_F(MdeUpdate, NewRecordsReplaceOldLines) {
    write_text(mde(), "$Job.Name = \"Old job\"\n$Line.Type = Straight\n  $Rx.Gain = 3  \n! note\n$ VELOX: x = 1\n\n");
    sv.CSLine.Job_Name = "New job";
    sv.NCSTx = 1;
    sv.hCSTx[0].Tx_TrkStn = 2.0;
    sv.hCSTx[0].Tx_Type = 2;
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    const std::string text = read_text(mde());
    EXPECT_NE(text.find("$Job.Name = \"New job\""), std::string::npos);
    EXPECT_EQ(text.find("Old job"), std::string::npos);
    EXPECT_NE(text.find("$Line.Type = Straight\n"), std::string::npos);  // written by no record: kept
    EXPECT_NE(text.find("$Tx.TrkStn = 2\n$Tx.Stn = 2\n$Tx.Type = Bipole\n"), std::string::npos) << text;
    // Kept lines follow the new records, trimmed.
    EXPECT_NE(text.find("\n$Line.Type = Straight\n$Rx.Gain = 3\n! note\n$ VELOX: x = 1\n"), std::string::npos) << text;
    EXPECT_NE(log_text().find("Updating CSAMT/AMT modes in"), std::string::npos);
}

// The rewrite goes through a temporary name of its own: a user's
// "<base>.tmp" is left alone, and nothing else is left behind.
TEST_F(MdeUpdate, LeavesTheUsersTmpFileAlone) {
    write_text(dir() / "line.tmp", "mine");
    write_text(mde(), "$Rx.Gain = 3\n");
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    EXPECT_EQ(read_text(dir() / "line.tmp"), "mine");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir()))
        if (e.path().filename().string().starts_with("line.")) ++files;
    EXPECT_EQ(files, 2);
}

TEST_F(MdeUpdate, RoundTripOfTransmitters) {
    write_text(mde(), "$Tx.TrkStn = 5\n$Tx.UTM1 = 0:0:0\n$Tx.UTM2 = 0:1000:0\n");
    std::string path = mde().string();
    ASSERT_EQ(mde_read(sv, md, path), 0);
    ASSERT_EQ(sv.NCSTx, 1);
    EXPECT_FLOAT_EQ(sv.hCSTx[0].Tx_Length, 1000.0f);
    ASSERT_EQ(Mde_Update(sv, path), 0);
    EXPECT_EQ(read_text(mde()).find("Tx.UTM"), std::string::npos) << read_text(mde());

    Survey again;
    MetadataRecords md2;
    mdp_initialize(md2);
    mtd_initialize_hcstx(again);
    ASSERT_EQ(mde_read(again, md2, path), 0);
    ASSERT_EQ(again.NCSTx, 1) << read_text(mde());
    EXPECT_DOUBLE_EQ(again.hCSTx[0].Tx_TrkStn, 5.0);
    EXPECT_FLOAT_EQ(again.hCSTx[0].Tx_Length, 1000.0f);
    EXPECT_FLOAT_EQ(again.hCSTx[0].Tx_Azimuth, sv.hCSTx[0].Tx_Azimuth);
}

// A survey whose controlled-source transmitter went (a merge): the rewrite
// of a side file that described it keeps none of its lines.
TEST_F(MdeUpdate, AnOldTransmitterTheSurveyNoLongerHasIsNotKept) {
    write_text(mde(),
               "$Tx.TrkStn = 0\n$Tx.Stn = 0\n$Tx.Type = Natural\n$Tx.TrkStn = 1\n$Tx.Stn = 1\n"
               "$Tx.Type = Bipole\n$Tx.CenterX = 500000\n$Tx.CenterY = 4000000\n$Tx.Azimuth = 90\n"
               "$Tx.Length = 1500 m\n$Tx.Freq = 4\n");
    sv.NCSTx = 1;
    sv.hCSTx[0].Tx_TrkStn = 0.0;
    sv.hCSTx[0].Tx_Type = 1;
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    const std::string text = read_text(mde());
    EXPECT_NE(text.find("$Tx.TrkStn = 0\n$Tx.Stn = 0\n$Tx.Type = Natural\n"), std::string::npos) << text;
    for (const char* gone : {"Tx.TrkStn = 1", "Bipole", "Tx.Center", "Tx.Azimuth", "Tx.Length"})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone << "\n" << text;
    EXPECT_NE(text.find("$Tx.Freq = 4\n"), std::string::npos) << text;  // no block describes it
}

// Keys that no record of the rewrite writes survive it, however often.
TEST_F(MdeUpdate, KeysThatAreNotWrittenAgainSurvive) {
    const std::string kept =
        "$Survey.Type = CSAMT\n$Line.Type = Straight\n$Line.Spread = 25\n$Unit.PhaseSign = -1\n$Unit.Time = s\n"
        "$Stn.UnitScale = 2\n";
    write_text(mde(), kept);
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    ASSERT_EQ(Mde_Update(sv, mde().string()), 0);
    const std::string text = read_text(mde());
    EXPECT_NE(text.find(kept), std::string::npos) << text;
}

// Values at the ends of what the side file's reader keeps (stations and
// coordinates up to 9.9E9, lengths in m and ft) are wider than their usual
// fields: each comes back from the rewrite as it was read.
TEST_F(MdeUpdate, ValuesWiderThanTheirFieldsComeBackFromTheRewrite) {
    for (const int unit : {1, 2}) {
        SCOPED_TRACE(unit);
        std::string path = mde().string();
        std::filesystem::copy_file(std::string(KESTREL_TEST_DATA_DIR) + "/mde_values_too_wide.mde", path,
                                   std::filesystem::copy_options::overwrite_existing);
        Survey before;
        MetadataRecords md1;
        mdp_initialize(md1);
        mtd_initialize_hcstx(before);
        ASSERT_EQ(mde_read(before, md1, path), 0);
        before.CSLine.Unit_Length = unit;
        ASSERT_EQ(before.NCSTx, 1);
        ASSERT_EQ(Mde_Update(before, path), 0);
        const std::string text = read_text(mde());
        EXPECT_EQ(text.find('*'), std::string::npos) << text;
        for (const char* line : {"$Line.Number = -20000000.5\n", "$Stn.TrkBeg = 123456789.25\n",
                                 "$Tx.TrkStn = 900000000\n", "$Tx.CenterX = -9000000000.125\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line << text;

        Survey after;
        MetadataRecords md2;
        mdp_initialize(md2);
        mtd_initialize_hcstx(after);
        ASSERT_EQ(mde_read(after, md2, path), 0);
        const CSLineRecord& b = before.CSLine;
        const CSLineRecord& a = after.CSLine;
        const std::pair<const char*, std::pair<double, double>> values[] = {
            {"Line.Number", {b.Line_Number, a.Line_Number}},
            {"Line.Azimuth", {b.Line_Azimuth, a.Line_Azimuth}},
            {"Stn.TrkBeg", {b.Stn_TrkBeg, a.Stn_TrkBeg}},
            {"Stn.TrkInc", {b.Stn_TrkInc, a.Stn_TrkInc}},
            {"Stn.Beg", {b.Stn_Beg, a.Stn_Beg}},
            {"Stn.Inc", {b.Stn_Inc, a.Stn_Inc}},
            {"Stn.Left", {b.Stn_Left, a.Stn_Left}},
            {"Stn.Right", {b.Stn_Right, a.Stn_Right}},
            {"Rx.HPR", {b.XAzimuth, a.XAzimuth}}};
        for (const auto& [key, v] : values) EXPECT_DOUBLE_EQ(v.second, v.first) << key << "\n" << text;
        EXPECT_DOUBLE_EQ(b.Line_Number, -20000000.5);
        EXPECT_DOUBLE_EQ(b.Stn_TrkBeg, 123456789.25);
        EXPECT_DOUBLE_EQ(b.Stn_Right, 9.9E9);

        ASSERT_EQ(after.NCSTx, 1) << text;
        const CSTxRecord& tb = before.hCSTx[0];
        const CSTxRecord& ta = after.hCSTx[0];
        EXPECT_DOUBLE_EQ(tb.Tx_TrkStn, 9.0E8);
        EXPECT_DOUBLE_EQ(ta.Tx_TrkStn, tb.Tx_TrkStn);
        EXPECT_DOUBLE_EQ(tb.Tx_Center[0], -9000000000.125);
        EXPECT_DOUBLE_EQ(ta.Tx_Center[0], tb.Tx_Center[0]);
        EXPECT_DOUBLE_EQ(ta.Tx_Center[1], tb.Tx_Center[1]);
        EXPECT_FLOAT_EQ(ta.Tx_Azimuth, tb.Tx_Azimuth);
        EXPECT_FLOAT_EQ(tb.Tx_Length, 9.0E9f);
        EXPECT_FLOAT_EQ(ta.Tx_Length, tb.Tx_Length);
    }
}

// Each text of the rewrite, given "," or ";" (or nothing to quote), comes
// back from the next read whole; a text without them is written as it was.
TEST_F(MdeUpdate, TextsComeBackWholeFromTheRewrite) {
    using L = CSLineRecord;
    struct TextCase {
        std::string L::*field;
        int level;  // the KeyLevel slot the rewrite asks for, or -1
        const char* text;
        const char* written;
    };
    const TextCase quoted[] = {
        {&L::Job_Name, -1, "North, block 4; stage 2", "$Job.Name = \"North, block 4; stage 2\"\n"},
        {&L::Job_Area, -1, "Area, east", "$Job.Area = \"Area, east\"\n"},
        {&L::Job_For, -1, "Client; Ltd", "$Job.For = \"Client; Ltd\"\n"},
        {&L::Job_By, -1, "Crew B", "$Job.By = \"Crew B\"\n"},
        {&L::Job_Number, -1, "12,34", "$Job.Number = \"12,34\"\n"},
        {&L::Job_Date, -1, "1,2;3", "$Job.Date = \"1,2;3\"\n"},
        {&L::Line_Name, -1, "L1, north", "$Line.Name = \"L1, north\"\n"},
        {&L::Survey_Datum, L::LSurveyDatum, "NAD83, CSRS", "$Survey.Datum = \"NAD83, CSRS\"\n"},
        {&L::Survey_Proj, L::LSurveyProj, "UTM;11N", "$Survey.Proj = \"UTM;11N\"\n"},
    };
    const TextCase plain[] = {
        {&L::Job_Date, -1, "2026-05-01", "$Job.Date = 2026-05-01\n"},
        {&L::Survey_Datum, L::LSurveyDatum, "NAD83", "$Survey.Datum = NAD83\n"},
        {&L::Survey_Proj, L::LSurveyProj, "UTM 11N", "$Survey.Proj = UTM 11N\n"},
    };
    const auto check = [&](std::span<const TextCase> rows) {
        Survey before;
        mtd_initialize_hcstx(before);
        for (const auto& c : rows) {
            before.CSLine.*c.field = c.text;
            if (c.level >= 0) before.CSLine.KeyLevel[static_cast<std::size_t>(c.level)] = LevelAvg;
        }
        std::string path = mde().string();
        std::filesystem::remove(path);
        ASSERT_EQ(Mde_Update(before, path), 0);
        const std::string text = read_text(mde());
        Survey after;
        MetadataRecords md2;
        mdp_initialize(md2);
        mtd_initialize_hcstx(after);
        ASSERT_EQ(mde_read(after, md2, path), 0);
        for (const auto& c : rows) {
            EXPECT_NE(text.find(c.written), std::string::npos) << c.written << text;
            EXPECT_EQ(after.CSLine.*c.field, c.text) << text;
        }
    };
    check(quoted);
    check(plain);
}

TEST_F(MdeUpdate, BlankPath) { EXPECT_EQ(Mde_Update(sv, "  "), 1); }

TEST_F(MdeUpdate, UnwritableFolderIsReported) {
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(Mde_Update(sv, (dir() / "no-such-folder" / "line.mde").string()), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("Mde_Update.ERROR"), std::string::npos);
}

TEST_F(MdeUpdate, UnreadableOldFileIsReported) {
    std::filesystem::create_directory(mde());  // exists, but cannot be read as a file
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(Mde_Update(sv, mde().string()), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
}

}  // namespace
}  // namespace kestrel
