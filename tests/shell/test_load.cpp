#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "avgfile/avg_write.h"
#include "avgfile/mde_file.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"

namespace kestrel {
namespace {

class LoadTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        kit::open_main_window({"test", -1, -1, 800, 600});
    }
    int load(const std::string& text) {
        file = write_survey("survey.avg", text);
        return get_data(p->survey, p->md, file);
    }
    // With `mde` as its side file, or none when it is empty.
    int load(const std::string& text, const std::string& mde) {
        std::filesystem::remove(dir() / "survey.mde");
        if (mde.empty())
            no_side_file();
        else
            write_text(dir() / "survey.mde", mde);
        return load(text);
    }
    std::unique_ptr<Program> p = std::make_unique<Program>();
    std::string file;
};

// One station whose Zxy phases lie in the third quadrant: z up.
std::string z_up_text() {
    return testing::avg_text({{"L1",
                               {{100.0, "ZXY", 0.0, {1.0, 4.0, 16.0}, 100.0, -2356.0},
                                {100.0, "ZYX", 0.0, {1.0, 4.0, 16.0}, 100.0, 785.0}}}});
}

// A survey of curves at receiver stations 10 and 20, bound to their stations.
Survey two_curves() {
    Survey sv;
    sv.hMTD.resize(3);
    sv.hCSRx.resize(3);
    sv.dRxStn.resize(3);
    sv.NMTD = 3;
    sv.NCSRx = 2;
    const double trk[] = {10.0, 20.0, 30.0};
    const int rx[] = {0, 1, 5};  // the third curve's station is out of range
    for (int i = 0; i < 3; ++i) {
        sv.hMTD[static_cast<std::size_t>(i)].Rx_TrkStn = trk[i];
        sv.hMTD[static_cast<std::size_t>(i)].iCSRx = rx[i];
        sv.hMTD[static_cast<std::size_t>(i)].KeyLevel[MTDRecord::LRxTrkStn] = 2;
    }
    sv.hMTD[1].Stn_Name = "B20";
    sv.hCSRx[0].Rx_Center = {1.0, 2.0, 3.0};
    sv.hCSRx[0].Rx_HPR = {4.0f, 5.0f, 6.0f};
    sv.hCSRx[0].KeyLevel[CSRxRecord::LRxCenter] = 2;
    sv.hCSRx[0].KeyLevel[CSRxRecord::LRxHPR] = 1;
    return sv;
}

StnMDRecord numbering(double trk_beg, double trk_inc, double beg, double inc) {
    StnMDRecord s;
    s.TrkBeg = trk_beg;
    s.TrkInc = trk_inc;
    s.Beg = beg;
    s.Inc = inc;
    return s;
}

TEST(LoadRenumber, ClientStationsFromTheReceiverNumbering) {
    struct Case {
        StnMDRecord stn;
        double first, second;
    };
    const Case cases[] = {
        {numbering(0, 1, 0, 1), 10.0, 20.0},  // identity
        {numbering(10, 1, 1000, 50), 1000.0, 1500.0},
        {numbering(10, 0, 1000, 50), 1000.0, 1010.0},  // receiver increment 0: the client one
        {numbering(MissingValueR8, MissingValueR8, MissingValueR8, MissingValueR8), 10.0, 20.0},
        {numbering(10, 2, MissingValueR8, MissingValueR8), 10.0, 20.0},  // client numbering copied
    };
    for (const auto& c : cases) {
        Survey sv = two_curves();
        get_data_renumber(sv, c.stn);
        EXPECT_DOUBLE_EQ(sv.hMTD[0].Rx_Stn, c.first) << c.stn.TrkBeg << " " << c.stn.TrkInc;
        EXPECT_DOUBLE_EQ(sv.hMTD[1].Rx_Stn, c.second) << c.stn.TrkBeg << " " << c.stn.TrkInc;
    }
}

TEST(LoadRenumber, NamesPositionsAndTheEndAtAStrayStation) {
    Survey sv = two_curves();
    get_data_renumber(sv, numbering(10, 1, 1000, 2.5));
    EXPECT_EQ(sv.hMTD[0].Stn_Name, "1000");
    EXPECT_EQ(sv.hMTD[0].KeyLevel[MTDRecord::LStnName], 2);
    EXPECT_EQ(sv.hMTD[1].Stn_Name, "B20");
    EXPECT_DOUBLE_EQ(sv.hMTD[1].Rx_Stn, 1025.0);
    EXPECT_EQ(sv.hMTD[0].Rx_Center, (Triple{1.0, 2.0, 3.0}));
    EXPECT_EQ(sv.hMTD[0].Rx_HPR, (std::array<float, 3>{4.0f, 5.0f, 6.0f}));
    // The station's own levels: a raised one would write what nobody gave.
    EXPECT_EQ(sv.hMTD[0].KeyLevel[MTDRecord::LRxCenter], 2);
    EXPECT_EQ(sv.hMTD[0].KeyLevel[MTDRecord::LRxHPR], 1);
    EXPECT_EQ(sv.hMTD[1].KeyLevel[MTDRecord::LRxHPR], 0);
    // The curve whose station is out of range, and all after it, keep their values.
    EXPECT_EQ(sv.hMTD[2].Rx_Stn, MissingValueR8);
    EXPECT_TRUE(sv.hMTD[2].Stn_Name.empty());
}

TEST(LoadZPositive, FromTheMedianPhasesOfZxyThenZyx) {
    struct Case {
        float zxy, zyx;
        int start, want;
    };
    const Case cases[] = {
        {785.0f, MissingValue, 1, 2}, {-785.4f, MissingValue, 2, 1},      {2356.2f, MissingValue, 2, 1},
        {-785.3f, 0.0f, 1, 2},        {MissingValue, 2356.2f, 1, 2},      {MissingValue, -2356.0f, 1, 2},
        {MissingValue, 785.0f, 2, 1}, {MissingValue, MissingValue, 1, 1}, {MissingValue, MissingValue, 2, 2},
    };
    for (const auto& c : cases) {
        Survey sv;
        sv.DataStats.MedianZPhz[0] = c.zxy;
        sv.DataStats.MedianZPhz[1] = c.zyx;
        sv.CSLine.ZPositive = c.start;
        get_data_zpositive(sv);
        EXPECT_EQ(sv.CSLine.ZPositive, c.want) << c.zxy << " " << c.zyx;
        // A sense of z somebody gave is not the data's to decide.
        sv.CSLine.ZPositive = 3 - c.want;
        sv.CSLine.KeyLevel[CSLineRecord::LZPositive] = 1;
        get_data_zpositive(sv);
        EXPECT_EQ(sv.CSLine.ZPositive, 3 - c.want) << c.zxy << " " << c.zyx;
    }
}

TEST_F(LoadTest, ALoadReplacesTheSurveyAndClearsTheDerivedCurves) {
    no_side_file();
    ASSERT_EQ(load(testing::two_station_text()), 0);
    p->survey.DPlusSettings.PSDone = 1;
    p->survey.hMTD[0].PS_nFreq = 3;

    no_side_file();
    ASSERT_EQ(load(testing::avg_text({{"L9", {{100.0, "ZXY"}, {101.0, "ZXY"}, {102.0, "ZXY"}}}})), 0);
    EXPECT_EQ(p->survey.NCSRx, 3);
    EXPECT_EQ(p->survey.NMTD, 3);
    EXPECT_EQ(p->survey.DPlusSettings.PSDone, 0);
    for (int i = 0; i < p->survey.NMTD; ++i) EXPECT_EQ(p->survey.hMTD[static_cast<std::size_t>(i)].PS_nFreq, 0);
    EXPECT_EQ(p->survey.CSLine.ZPositive, 2);  // Zxy phase 785 mrad
    EXPECT_DOUBLE_EQ(p->survey.hMTD[0].Rx_Stn, 1000.0);
    EXPECT_DOUBLE_EQ(p->survey.hMTD[2].Rx_Stn, 1100.0);
    EXPECT_EQ(p->survey.hMTD[0].Stn_Name, "1000");
    EXPECT_GT(p->survey.hMTD[0].CS_nFreq, 0);  // splines fitted
}

TEST_F(LoadTest, TheCountAndTheReadShowTheBusyCursor) {
    no_side_file();
    ASSERT_EQ(load(testing::two_station_text()), 0);
    EXPECT_EQ(ui().busy_spells(), 2);  // not between them, where the line choice may ask
    EXPECT_FALSE(ui().busy());
}

TEST_F(LoadTest, TheLineAzimuthIsTheDefaultXAzimuth) {
    no_side_file();
    ASSERT_EQ(load("$Line.Azimuth = 35\n" + testing::two_station_text()), 0);
    EXPECT_FLOAT_EQ(p->survey.CSLine.XAzimuth, 35.0f);
}

// An orientation that no file gives follows the sense of z that the data
// show and is not saved; one that a file gives stays as given and is saved.
TEST_F(LoadTest, AnOrientationNobodyGaveFollowsTheSenseOfZAndIsNotSaved) {
    const std::string down = testing::two_station_text();
    const std::string up = z_up_text();
    struct Case {
        const char* what;
        std::string avg;
        std::string mde;  // none when empty
        std::array<float, 3> hpr;
        int level;
        bool saved;  // in every curve of the sounding file, and as the line's in the side file
    };
    const Case cases[] = {
        {"nothing given, z down", down, "", {90.0f, 0.0f, 180.0f}, 0, false},
        {"nothing given, z up", up, "", {90.0f, 0.0f, 0.0f}, 0, false},
        {"line azimuth in the sounding file", "$Line.Azimuth = 30\n" + down, "", {30.0f, 0.0f, 180.0f}, 0, false},
        {"line azimuth in the side file", down, "$Line.Azimuth = 30\n", {30.0f, 0.0f, 180.0f}, 0, false},
        {"orientation in the sounding file", "$Rx.HPR = 30,0,0\n" + down, "", {30.0f, 0.0f, 0.0f}, 2, true},
        {"orientation in the side file", up, "$Rx.HPR = 45,0,180\n", {45.0f, 0.0f, 180.0f}, 1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(load(c.avg, c.mde), 0) << c.what;
        const Survey& sv = p->survey;
        for (int j = 0; j < sv.NCSRx; ++j) {
            EXPECT_EQ(sv.hCSRx[j].Rx_HPR, c.hpr) << c.what;
            EXPECT_EQ(sv.hCSRx[j].KeyLevel[CSRxRecord::LRxHPR], c.level) << c.what;
        }
        for (int i = 0; i < sv.NMTD; ++i) {
            EXPECT_EQ(sv.hMTD[i].Rx_HPR, c.hpr) << c.what;
            EXPECT_EQ(sv.hMTD[i].KeyLevel[MTDRecord::LRxHPR], c.level) << c.what;
        }
        std::ostringstream avg, mde;
        avg_write_csamt(avg, p->survey, p->md, "", "01/01/27");
        int status = 0;
        mde_write(p->survey, nullptr, path("survey.mde"), mde, status);
        std::size_t written = 0;
        for (std::size_t at = avg.str().find("$Rx.HPR="); at != std::string::npos;
             at = avg.str().find("$Rx.HPR=", at + 1))
            ++written;
        EXPECT_EQ(written, c.saved ? static_cast<std::size_t>(sv.NMTD) : 0u) << c.what;
        EXPECT_EQ(mde.str().find("Rx.HPR") != std::string::npos, c.saved) << c.what << "\n" << mde.str();
    }
}

// A sense of z that a file gives, as the roll of the receivers' orientation,
// holds against the quadrant of the data; the data decide only when no file
// gives it.
TEST_F(LoadTest, TheSenseOfZAFileGivesHoldsAgainstTheData) {
    const std::string down = testing::two_station_text();  // Zxy phases in the first quadrant
    const std::string up = z_up_text();
    struct Case {
        const char* what;
        std::string avg;
        std::string mde;  // none when empty
        int z;
        int level;
    };
    const Case cases[] = {
        {"z up in the side file, data of z down", down, "$Rx.HPR = 90,0,0\n", 1, 1},
        {"z up in the sounding file, data of z down", "$Rx.HPR = 90,0,0\n" + down, "", 1, 2},
        {"z up in both files, data of z down", "$Rx.HPR = 90,0,0\n" + down, "$Rx.HPR = 90,0,0\n", 1, 2},
        {"z down in the side file, data of z up", up, "$Rx.HPR = 90,0,-180\n", 2, 1},
        {"a heading alone, data of z down", down, "$Rx.HPR = 30\n", 1, 1},
        {"nothing given, data of z down", down, "", 2, 0},
        {"nothing given, data of z up", up, "", 1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(load(c.avg, c.mde), 0) << c.what;
        const CSLineRecord& line = p->survey.CSLine;
        EXPECT_EQ(line.ZPositive, c.z) << c.what;
        EXPECT_EQ(line.KeyLevel[CSLineRecord::LZPositive], c.level) << c.what;
        // The receivers agree with the line.
        for (int i = 0; i < p->survey.NMTD; ++i)
            EXPECT_EQ(std::abs(p->survey.hMTD[i].Rx_HPR[2]) > 90.0f, c.z == 2) << c.what << " " << i;
    }
}

TEST_F(LoadTest, AMetadataSideFileIsReadWithoutAChooser) {
    write_text(dir() / "survey.mde", "$Job.Name = \"From the side file\"\n");
    ASSERT_EQ(load(testing::two_station_text()), 0);
    EXPECT_TRUE(ui().choosers().empty());
    EXPECT_EQ(p->survey.CSLine.Job_Name, "From the side file");
}

// A transmitter of the side file reaches the transmitter of its own station
// only: the sounding file's natural source and its bipole of another station
// show what they show without the side file.
TEST_F(LoadTest, ASideFileTransmitterLendsItsValuesToNoOtherTransmitter) {
    const std::string text =
        testing::avg_text({{"L1", {{100.0, "ZXY", 0.0}, {101.0, "ZXY", 2.0, {256.0, 1024.0, 4096.0}}}}});
    no_side_file();
    ASSERT_EQ(load(text), 0);
    ASSERT_EQ(p->survey.NCSTx, 2);
    const std::array<CSTxRecord, 2> alone = {p->survey.hCSTx[0], p->survey.hCSTx[1]};
    ASSERT_EQ(alone[1].Tx_TrkStn, 2.0);

    write_text(dir() / "survey.mde",
               "$Tx.TrkStn = 0\n$Tx.Stn = 0\n$Tx.Type = Natural\n$Tx.TrkStn = 1\n$Tx.Stn = 1\n$Tx.Type = Bipole\n"
               "$Tx.CenterX = 500000\n$Tx.CenterY = 4000000\n$Tx.Azimuth = 30\n$Tx.Length = 1500 m\n");
    p = std::make_unique<Program>();
    ASSERT_EQ(load(text), 0);
    const Survey& sv = p->survey;
    ASSERT_EQ(sv.NCSTx, 2);
    for (int n = 0; n < 2; ++n) {
        const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(n)];
        EXPECT_EQ(tx.Tx_TrkStn, alone[n].Tx_TrkStn) << n;
        EXPECT_EQ(tx.Tx_Length, alone[n].Tx_Length) << n;
        EXPECT_EQ(tx.Tx_Center, alone[n].Tx_Center) << n;
        EXPECT_EQ(tx.Tx_Azimuth, alone[n].Tx_Azimuth) << n;
        EXPECT_EQ(tx.KeyLevel, alone[n].KeyLevel) << n;
    }
}

// Without a Tx.TrkStn line the Tx group names its default station, a
// transmitter that the natural-source rows below it do not have: the table
// holds the natural source alone, and a save declares nothing more.
TEST_F(LoadTest, ATransmitterNoCurveHasIsNotKept) {
    std::string text = testing::two_station_text();
    const std::string natural = "$Tx.TrkStn = 0\n$Tx.Type = Natural\n";
    const std::size_t at = text.find(natural);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, natural.size());
    no_side_file();
    ASSERT_EQ(load(text), 0);
    const Survey& sv = p->survey;
    ASSERT_EQ(sv.NCSTx, 1);
    EXPECT_EQ(sv.hCSTx[0].Tx_TrkStn, 0.0);
    EXPECT_EQ(sv.hCSTx[0].Tx_Type, 1);
    for (int i = 0; i < sv.NMTD; ++i) EXPECT_EQ(sv.hMTD[i].iCSTx, 0);
    for (int i = 0; i < sv.NCSRx; ++i) EXPECT_EQ(sv.hCSRx[i].iCSTx, 0);
    std::ostringstream mde;
    int status = 0;
    mde_write(sv, nullptr, path("survey.mde"), mde, status);
    EXPECT_EQ(mde.str().find("Bipole"), std::string::npos) << mde.str();
}

// A position nobody gave names no UTM zone: the Gps group starts missing, and
// a blank or "*" latitude leaves it missing.
TEST_F(LoadTest, NoZoneFromAPositionNobodyGave) {
    struct Case {
        std::string lines;
        int zone;
    };
    const Case cases[] = {
        {"", 0},
        {"$Gps.Lat = *\n$Gps.Lon = *\n", 0},
        {"$Gps.Lat = \n$Gps.Lon = -105.5\n", 0},
        {"$Gps.Lat = 40.0\n$Gps.Lon = -105.5\n", 13},
        {"$Gps.Lat = -33.0\n$Gps.Lon = 18.5\n", -34},
    };
    for (const Case& c : cases) {
        no_side_file();
        p = std::make_unique<Program>();
        ASSERT_EQ(load(c.lines + testing::two_station_text()), 0) << c.lines;
        EXPECT_EQ(p->survey.CSLine.Survey_UTMZone, c.zone) << c.lines;
        if (c.zone == 0) {
            EXPECT_EQ(p->survey.hMTD[0].Gps_Lat, MissingValueR8) << c.lines;
            EXPECT_EQ(p->survey.hCSRx[0].Gps_Lat, MissingValueR8) << c.lines;
        }
    }
}

// Each transmitter of the side file keeps its own block when the sounding
// file's rows give only the station.
TEST_F(LoadTest, EachSideFileTransmitterKeepsItsOwnGeometry) {
    write_text(dir() / "survey.mde",
               "$Tx.TrkStn = 5\n$Tx.Type = Bipole\n$Tx.CenterX = 1000\n$Tx.CenterY = 2000\n$Tx.Length = 300\n"
               "$Tx.Azimuth = 45\n"
               "$Tx.TrkStn = 6\n$Tx.Type = Bipole\n$Tx.CenterX = 3000\n$Tx.CenterY = 4000\n$Tx.Length = 600\n"
               "$Tx.Azimuth = 135\n");
    ASSERT_EQ(load(testing::avg_text({{"L1", {{100.0, "ZXY", 5.0}, {101.0, "ZXY", 5.0}, {100.0, "ZXY", 6.0}}}})), 0);
    const Survey& sv = p->survey;
    ASSERT_EQ(sv.NCSTx, 2);
    for (int i = 0; i < 2; ++i) {
        const CSTxRecord& tx = sv.hCSTx[static_cast<std::size_t>(i)];
        const bool first = std::abs(tx.Tx_TrkStn - 5.0) < 0.01;
        EXPECT_FLOAT_EQ(tx.Tx_Length, first ? 300.0f : 600.0f) << tx.Tx_TrkStn;
        EXPECT_FLOAT_EQ(tx.Tx_Azimuth, first ? 45.0f : 135.0f) << tx.Tx_TrkStn;
        EXPECT_DOUBLE_EQ(tx.Tx_Center[0], first ? 1000.0 : 3000.0) << tx.Tx_TrkStn;
        EXPECT_DOUBLE_EQ(tx.Tx_Center[1], first ? 2000.0 : 4000.0) << tx.Tx_TrkStn;
    }
}

}  // namespace
}  // namespace kestrel
