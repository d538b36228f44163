/*
 * Tests the EDI writer below the dialog: first the conversions of angles, phases and impedances,
 * then whole files. line_survey() and settings() build a small survey and a matching reference
 * point; a test changes one or two values in its own copy, writes a range of stations to a string
 * and checks the text. Layout rules and block values are read back through read_edi, whose
 * last_blocks belong to the last section written, so the station range also decides which
 * station's numbers are seen. The failure cases go through edi_write_data, since they depend on a
 * real path.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edi_reader.h"
#include "export/edi_file.h"
#include "support/golden.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

struct DmsCase {
    double degrees;
    const char* text;
};

TEST(EdiValues, AnglesAsSignedDegreesMinutesAndSeconds) {
    // Seconds are rounded to three decimals and the carry has to move upwards: 10.99999999 degrees
    // is 10:59:59.99996, which must come out as 11:0:0.000 and not with 60 seconds. A negative
    // angle does the same away from zero.
    const DmsCase cases[] = {{33.5, "33:30:0.000"},        {-71.25, "-71:15:0.000"},    {0.0, "0:0:0.000"},
                             {12.3456789, "12:20:44.444"}, {10.99999999, "11:0:0.000"}, {-5.999999999, "-6:0:0.000"}};
    for (const auto& c : cases) EXPECT_EQ(decdeg_to_sddddmmss(c.degrees), c.text) << c.degrees;
    // The sign is kept in a field of its own and the parts are magnitudes, so an angle between 0
    // and -1 degree can still be negative although its degrees are 0.
    const Dms d = decdeg_to_dms(-71.25);
    EXPECT_EQ(d.sign, -1);
    EXPECT_EQ(d.degrees, 71);
    EXPECT_EQ(d.minutes, 15);
}

TEST(EdiValues, PhasesWrapIntoPlusMinusPi) {
    // Phases are in milliradians, so a full turn is 6283.1855. A value already within half a turn
    // stays, such as 741.593; 3500 lies above 3141.593 and becomes -2783.19, and 7000 becomes
    // 716.81.
    const std::pair<float, float> cases[] = {{-2400.0f + 3141.593f, 741.593f},
                                             {3500.0f, 3500.0f - 6283.1855f},
                                             {-3500.0f, -3500.0f + 6283.1855f},
                                             {7000.0f, 7000.0f - 6283.1855f}};
    for (auto [in, out] : cases) EXPECT_NEAR(limit_mrad_range(in), out, 1e-3f) << in;
}

TEST(EdiValues, ImpedanceFromResistivityAndPhase) {
    std::complex<float> z;
    float var = 0.0f;
    ASSERT_EQ(ares_to_z(1.0f, 100.0f, 785.3982f, 2.0f, 10.0f, z, var), 0);
    // The magnitude is the root of resistivity x 2 pi f x mu0; for 100 ohm-m at 1 Hz that is about
    // 0.0281. The phase of 785.3982 mrad is a quarter of pi, so the real and imaginary parts must
    // be equal.
    const float mag = std::sqrt(100.0f * 6.2831855f * 1.2566371e-6f);
    EXPECT_NEAR(std::abs(z), mag, 1e-6f);
    EXPECT_NEAR(z.real(), z.imag(), 1e-6f);  // 45 degrees
    EXPECT_GT(var, 0.0f);
    // A missing fourth argument does not spoil the impedance: the call still succeeds, and just
    // the variance is marked missing.
    EXPECT_EQ(ares_to_z(1.0f, 100.0f, 785.0f, MissingValue, 10.0f, z, var), 0);
    EXPECT_EQ(var, MissingValue);
    // Zero frequency, zero resistivity and a missing phase each leave no usable impedance, so the
    // call returns 1.
    for (auto [f, rho, p] :
         {std::tuple(0.0f, 100.0f, 785.0f), std::tuple(1.0f, 0.0f, 785.0f), std::tuple(1.0f, 100.0f, MissingValue)})
        EXPECT_EQ(ares_to_z(f, rho, p, 2.0f, 10.0f, z, var), 1);
}

// A line of two stations: all four impedances at 100, Zxy, Zyx and Tzx at
// 101 (turned to 30 degrees), positions in UTM metres.
Survey line_survey() {
    // The order of the curves matters, because tests address them by index: hMTD[1] is Zxy and
    // hMTD[2] is Zyx at station 100, and the tipper comes last.
    std::vector<MTDRecord> curves;
    // Six frequencies a factor of 4 apart: 1, 4, 16, 64, 256 and 1024 Hz.
    const std::vector<float> f = log_freqs(1.0, 1024.0, 6);
    for (int z : {Zxx, Zxy, Zyx, Zyy}) curves.push_back(make_curve(z, 100.0, f));
    for (int z : {Zxy, Zyx, Tzx}) curves.push_back(make_curve(z, 101.0, f));
    for (auto& c : curves) c.Stn_Name = std::to_string(static_cast<int>(c.Rx_Stn));
    MTDRecord& t = curves.back();
    for (int k = 0; k < t.nFreq; ++k) {
        // The tipper gets small magnitudes of its own, from 0.1 to 0.2 over the six points.
        t.Z_mag[k] = 0.1f + 0.02f * k;
        t.Z_phz[k] = 300.0f;
        t.Z_pcterr[k] = 5.0f;
    }
    Survey sv = make_loaded_survey(curves);
    sv.CSLine.Line_Name = "10N";
    sv.CSLine.Job_Name = "Hill";
    sv.CSLine.Job_By = "Crew 2";
    sv.CSLine.Job_Number = "77";
    sv.CSLine.Job_Date = "2019-03-07";
    sv.CSLine.XAzimuth = 0.0f;
    sv.CSLine.Survey_UTMZone = 12;
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum] = 2;
    for (int j = 0; j < sv.NCSRx; ++j) {
        CSRxRecord& rx = sv.hCSRx[j];
        rx.Stn_Name = std::to_string(static_cast<int>(rx.Rx_Stn));
        // Station 101 lies 50 m east, 12.5 m north and 1 m above station 100. The half metre is
        // chosen so that the rounding of written offsets can be seen.
        rx.Rx_Center = {500000.0 + 50.0 * j, 3600000.0 + 12.5 * j, 700.0 + j};
        rx.Rx_HPR = {j == 0 ? 0.0f : 30.0f, 0.0f, 0.0f};
        rx.DipoleLength = {50.0f, 25.0f};
        rx.Gps_Lat = 32.5 + 0.001 * j;
        rx.Gps_Lon = -111.0;
    }
    return sv;
}

EdiSettings settings() {
    EdiSettings s;
    // The reference point is the position of station 100, so offsets in the file are simply the
    // differences between the stations.
    s.dRefENZ = {500000.0, 3600000.0, 700.0};
    s.RefLatDMS = decdeg_to_dms(32.5);
    s.RefLonDMS = decdeg_to_dms(-111.0);
    s.sEdiInfo[0] = "Line 10N, north end";
    return s;
}

class EdiFileTest : public testing::KitTest {
protected:
    // The station indices first and last are both included: 0, 1 is the whole line and 1, 1 is
    // station 101 alone. The other header values are fixed texts, so the output is the same on
    // each run and can be compared with a stored file.
    std::string write(const Survey& sv, const EdiSettings& s, int first, int last, int* status = nullptr) {
        std::ostringstream out;
        const int st = edi_write_stream(out, sv, s, {first, last, "12/31/26", "line10.avg"});
        if (status != nullptr) *status = st;
        return out.str();
    }
    // Adds a test failure for each error the reader found and lets the test go on, so all of them
    // appear in one run.
    static void expect_reads(const std::string& text) {
        const testing::EdiRead r = testing::read_edi(text);
        for (const auto& e : r.errors) ADD_FAILURE() << e;
    }
};

TEST_F(EdiFileTest, ALineFileMatchesItsGoldenFile) {
    const Survey sv = line_survey();
    // The range 0 to 1 used below has to cover exactly the stations that exist.
    ASSERT_EQ(sv.NCSRx, 2);
    const std::string text = write(sv, settings(), 0, 1);
    expect_reads(text);
    testing::expect_golden_file(fs::path(KESTREL_TEST_DATA_DIR) / "edi_line.edi", text);
}

TEST_F(EdiFileTest, AStationFileIsNamedAfterItsStation) {
    const Survey sv = line_survey();
    // A range of one station changes the DATAID from the line's name to the station's.
    const std::string text = write(sv, settings(), 1, 1);
    expect_reads(text);
    EXPECT_NE(text.find("  DATAID=\"Stn 101\"\n"), std::string::npos);
    // The id is the station name followed by a channel digit: 101 and then 3 for Hz.
    EXPECT_NE(text.find(">HMEAS ID=1013 CHTYPE=HZ"), std::string::npos);
    // Turned to 30 degrees: Hx along it, Hy a quarter turn on.
    EXPECT_NE(text.find("CHTYPE=HX X=       13 Y=       50 Z=        1 AZM=    30"), std::string::npos);
    // Hy is at 30 + 90 = 120 degrees. X counts north and Y east from the reference point, so 12.5
    // m is written as 13 and 50 m as 50.
    EXPECT_NE(text.find("CHTYPE=HY X=       13 Y=       50 Z=        1 AZM=   120"), std::string::npos);
    EXPECT_NE(text.find(">TIPMAG //    6"), std::string::npos);
}

// A name that is not a number, and one name on two stations: numeric ids,
// distinct sections.
TEST_F(EdiFileTest, MeasurementIdsAreNumericAndUnique) {
    Survey sv = line_survey();
    // A7 cannot be part of a numeric id, so the station's place in the file stands in for it: 1,
    // then channel digit 1 for Hx, gives 11. The section keeps the name itself.
    sv.hCSRx[0].Stn_Name = "A7";
    std::string text = write(sv, settings(), 0, 1);
    expect_reads(text);
    EXPECT_NE(text.find("SECTID=\"A7\""), std::string::npos);
    EXPECT_NE(text.find(">HMEAS ID=11 CHTYPE=HX"), std::string::npos);

    sv.hCSRx[1].Stn_Name = "A7";
    text = write(sv, settings(), 0, 1);
    expect_reads(text);
    // Two sections may not share an id, so equal names are told apart by a suffix counting from 1.
    EXPECT_EQ(testing::read_edi(text).sections, (std::vector<std::string>{"A7_1", "A7_2"}));
}

// A skipped point is empty in every block while its frequency stays.
TEST_F(EdiFileTest, ASkippedPointIsWrittenEmpty) {
    Survey sv = line_survey();
    // A weight of 0 marks a point as skipped.
    sv.hMTD[1].Z_mwgt[2] = 0.0f;  // Zxy at 100
    const std::string text = write(sv, settings(), 0, 0);
    const testing::EdiRead r = testing::read_edi(text);
    ASSERT_TRUE(r.errors.empty());
    for (const char* block : {"ZXYR", "ZXYI", "ZXY.VAR", "RHOXY", "RHOXY.ERR", "PHSXY", "PHSXY.ERR"}) {
        const auto& v = r.last_blocks.at(block);
        ASSERT_EQ(v.size(), 6u) << block;
        // 1.0E32 is the file's empty value. The neighbouring point is checked too, so that a block
        // which is empty throughout cannot pass.
        EXPECT_EQ(v[2], 1.0E32) << block;
        EXPECT_NE(v[1], 1.0E32) << block;
    }
    EXPECT_EQ(r.last_blocks.at("FREQ").size(), 6u);
    EXPECT_NE(text.find("1.0000000E+32"), std::string::npos);
}

// The format has no word for infinity or not-a-number: a resistivity near
// the largest float (an infinite impedance variance) and headings and line
// azimuths that are not numbers give empty values and the line's azimuth.
TEST_F(EdiFileTest, ValuesThatAreNotFiniteAreWrittenEmpty) {
    Survey sv = line_survey();
    // 3.0E38 is still a finite float, the limit being about 3.4E38, but the variance computed from
    // it overflows.
    for (int k = 0; k < sv.hMTD[1].nFreq; ++k) sv.hMTD[1].ARes_mag[k] = 3.0E38f;  // Zxy at 100
    sv.hCSRx[1].Rx_HPR[0] = std::numeric_limits<float>::quiet_NaN();
    sv.CSLine.XAzimuth = 20.0f;
    std::string text = write(sv, settings(), 0, 1);
    expect_reads(text);
    for (const char* word : {"Infinity", "NaN", "inf", "nan"}) EXPECT_EQ(text.find(word), std::string::npos) << word;
    const testing::EdiRead r = testing::read_edi(text);
    // The last section is station 101, whose heading is not a number, so the rotation falls back
    // to the line's 20 degrees.
    EXPECT_EQ(r.last_blocks.at("ZROT").at(0), 20.0);  // station 101 takes the line's X azimuth
    EXPECT_NE(text.find("1.0000000E+32"), std::string::npos);

    // With the line's azimuth unusable as well there is nothing left to fall back to, and the
    // rotation is written as 0.
    sv.CSLine.XAzimuth = std::numeric_limits<float>::quiet_NaN();
    text = write(sv, settings(), 1, 1);
    expect_reads(text);
    EXPECT_EQ(text.find("NaN"), std::string::npos);
    EXPECT_EQ(testing::read_edi(text).last_blocks.at("ZROT").at(0), 0.0);
}

TEST_F(EdiFileTest, FrequenciesWithinOnePercentShareAnEntry) {
    Survey sv = line_survey();
    // 1.005 is 0.5 percent from 1.0 and joins that entry, which keeps the value 1.0; 1.02 is 2
    // percent off and gets its own. Six frequencies therefore become seven.
    sv.hMTD[1].Freq[0] = 1.005f;  // Zxy's first frequency beside Zxx's 1.0
    sv.hMTD[2].Freq[0] = 1.02f;   // Zyx's its own
    const testing::EdiRead r = testing::read_edi(write(sv, settings(), 0, 0));
    ASSERT_TRUE(r.errors.empty());
    const auto& f = r.last_blocks.at("FREQ");
    ASSERT_EQ(f.size(), 7u);
    EXPECT_DOUBLE_EQ(f[0], 1.0);
    EXPECT_NEAR(f[1], 1.02, 1e-6);
}

// With Z up, Zyx phases turn by pi: -2400 mrad is written as 42.49 degrees.
TEST_F(EdiFileTest, ZUpTurnsTheOffDiagonalPhases) {
    Survey sv = line_survey();
    sv.hMTD[2].Z_phz[0] = -2400.0f;
    const testing::EdiRead r = testing::read_edi(write(sv, settings(), 0, 0));
    // Adding 3141.593 to -2400 gives 741.593 mrad, which is 42.49 degrees. That lies in the first
    // quadrant, so the real and imaginary parts must both be positive.
    EXPECT_NEAR(r.last_blocks.at("PHSYX")[0], 42.49, 0.01);
    EXPECT_GT(r.last_blocks.at("ZYXR")[0], 0.0);
    EXPECT_GT(r.last_blocks.at("ZYXI")[0], 0.0);
}

TEST_F(EdiFileTest, NegativeHeadingsAndRoundedOffsets) {
    Survey sv = line_survey();
    // A negative heading is written as it is and not turned into 240; Hy follows at -120 + 90 =
    // -30.
    sv.hCSRx[1].Rx_HPR[0] = -120.0f;
    const std::string text = write(sv, settings(), 0, 1);
    EXPECT_NE(text.find("CHTYPE=HX X=       13 Y=       50 Z=        1 AZM=  -120"), std::string::npos);
    EXPECT_NE(text.find("AZM=   -30"), std::string::npos);
}

// Counts matches by searching again from one character after the last hit, so overlapping matches
// would count as well.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Tipper at one station of the file: every station gets an Hz channel, only
// that one tipper blocks; none anywhere, neither.
TEST_F(EdiFileTest, WithoutTipperThereIsNoHzAndNoTipperBlock) {
    Survey sv = line_survey();
    const std::string text = write(sv, settings(), 0, 1);
    EXPECT_EQ(occurrences(text, "CHTYPE=HZ"), 2u);
    EXPECT_EQ(occurrences(text, ">TIPMAG"), 1u);
    // Station 100 alone has no tipper, so its own file needs no Hz channel, although it gets one
    // in the line's file.
    EXPECT_EQ(write(sv, settings(), 0, 0).find("CHTYPE=HZ"), std::string::npos);
    // The station's list of curves is indexed by component number less one, and -1 means no such
    // curve. The tipper curve itself stays in the survey; without the link it must not be written.
    sv.hCSRx[1].iMTD[Tzx - 1] = -1;
    const std::string none = write(sv, settings(), 0, 1);
    EXPECT_EQ(none.find("CHTYPE=HZ"), std::string::npos);
    EXPECT_EQ(none.find("TIPMAG"), std::string::npos);
}

// Stations without a position are reported and left out everywhere; the
// third ends the file, and nothing of it is left.
TEST_F(EdiFileTest, StationsWithoutPositionsAreLeftOut) {
    Survey sv = line_survey();
    // Just the elevation is missing, and that alone makes the position unusable.
    sv.hCSRx[0].Rx_Center[2] = MissingValueR8;
    ui().answer(kit::AnswerOK);
    int status = -1;
    const std::string text = write(sv, settings(), 0, 1, &status);
    // Leaving out a station is reported in a box but is not a failure, as long as the file can
    // still be finished.
    EXPECT_EQ(status, 0);
    expect_reads(text);
    EXPECT_TRUE(err_has("EDI_Write.ERROR: No (east,north,elevation) for station 100.0"));
    EXPECT_EQ(testing::read_edi(text).sections, (std::vector<std::string>{"101"}));

    std::vector<MTDRecord> curves;
    for (double stn : {100.0, 101.0, 102.0}) curves.push_back(make_curve(Zxy, stn, {1.0f, 10.0f}));
    // None of these three stations is given a position, so the limit is reached at the third and
    // the call returns 1.
    Survey bare = make_loaded_survey(curves);
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    EdiSettings s = settings();
    const std::string path = (dir() / "bare.edi").string();
    EXPECT_EQ(edi_write_data(path, "bare.avg", bare, s, 0, 2), 1);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(EdiFileTest, AFileThatCannotBeWrittenIsReported) {
    const Survey sv = line_survey();
    EdiSettings s = settings();
    ui().answer(kit::AnswerOK);
    // The directory "missing" is not created, so opening the file must fail.
    EXPECT_EQ(edi_write_data((dir() / "missing" / "x.edi").string(), "x.avg", sv, s, 0, 1), 1);
    EXPECT_TRUE(err_has("EDI_Write.ERROR"));
    // There was no old file to keep: the box does not say there was.
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("No such file or directory\nThe file was not saved."), std::string::npos)
        << ui().boxes()[0].text;
    EXPECT_EQ(ui().boxes()[0].text.find("old file"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
