// Load, save, load again, as the round-trip fuzz target does it, over the
// shipped surveys and the fixtures of the faults it found: the survey saved
// and loaded again is the survey that was loaded.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "round_trip_fixture.h"
#include "shell/nscs_merge.h"
#include "support/survey_diff.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::joined;
using testing::ProjectDir;
using testing::read_text_of;
using testing::RoundTripTest;

std::vector<fs::path> surveys_in(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders)
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".avg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(RoundTripTest, EveryShippedSurveyAndFixtureComesBackAsLoaded) {
    const auto files = surveys_in({ProjectDir / "examples", ProjectDir / "tests" / "avgfile" / "data", FixtureDir});
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& file : files) {
        const fuzz::RoundTrip rt = run(file);
        EXPECT_EQ(rt.first_status, 0) << file.filename();
        EXPECT_TRUE(rt.differences.empty()) << file.filename() << ":\n" << joined(rt.differences);
        EXPECT_EQ(rt.saved_mde_again, rt.saved_mde) << file.filename();
    }
}

// A transmitter that lacks a centre, an azimuth or a length that another
// transmitter of the file gives lacks it at the reload too, whichever block
// the save writes first.
TEST_F(RoundTripTest, WhatATransmitterLacksItLacksAtTheReload) {
    for (const char* name :
         {"transmitter_corner_without_elevation.avg", "transmitter_far_off_after_a_third_corner.avg"}) {
        const fuzz::RoundTrip rt = run(FixtureDir / name);
        ASSERT_EQ(rt.second_status, 0) << name;
        const Survey& a = *rt.before;
        const Survey& b = *rt.after;
        ASSERT_EQ(b.NCSTx, a.NCSTx) << name;
        for (int n = 0; n < a.NCSTx; ++n) {
            const CSTxRecord& tx = a.hCSTx[static_cast<std::size_t>(n)];
            const auto same = std::find_if(b.hCSTx.begin(), b.hCSTx.begin() + b.NCSTx,
                                           [&](const CSTxRecord& t) { return t.Tx_TrkStn == tx.Tx_TrkStn; });
            ASSERT_NE(same, b.hCSTx.begin() + b.NCSTx) << name << " " << tx.Tx_TrkStn;
            for (int w : {CSTxRecord::LTxCenter, CSTxRecord::LTxAzimuth, CSTxRecord::LTxLength})
                EXPECT_EQ(same->KeyLevel[w] > 0, tx.KeyLevel[w] > 0) << name << " " << tx.Tx_TrkStn << " " << w;
        }
        EXPECT_EQ(rt.saved_mde_again, rt.saved_mde) << name;
    }
}

// The side file of the save declares both transmitters of the example: the
// reload shows each as the first load does (the survey dialog's type,
// length, centre and azimuth), the natural source taking nothing of the
// bipole.
TEST_F(RoundTripTest, TheReloadShowsEachTransmitterAsTheFirstLoad) {
    const fuzz::RoundTrip rt = run(ProjectDir / "examples" / "example.avg");
    ASSERT_EQ(rt.second_status, 0);
    ASSERT_NE(rt.saved_mde.find("$Tx.Type = Bipole\n"), std::string::npos) << rt.saved_mde;
    const Survey& a = *rt.before;
    const Survey& b = *rt.after;
    ASSERT_EQ(a.NCSTx, 2);
    ASSERT_EQ(b.NCSTx, 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(b.hCSTx[n].Tx_TrkStn, a.hCSTx[n].Tx_TrkStn) << n;
        EXPECT_EQ(b.hCSTx[n].Tx_Type, a.hCSTx[n].Tx_Type) << n;
        EXPECT_EQ(b.hCSTx[n].Tx_Length, a.hCSTx[n].Tx_Length) << n;
        EXPECT_EQ(b.hCSTx[n].Tx_Center, a.hCSTx[n].Tx_Center) << n;
        EXPECT_EQ(b.hCSTx[n].Tx_Azimuth, a.hCSTx[n].Tx_Azimuth) << n;
    }
    EXPECT_EQ(b.hCSTx[0].KeyLevel, a.hCSTx[0].KeyLevel);
}

// The receiver stations of the curves of a survey, in order.
std::vector<double> stations(const Survey& sv) {
    std::vector<double> s;
    for (int i = 0; i < sv.NMTD; ++i) s.push_back(sv.hMTD[static_cast<std::size_t>(i)].Rx_TrkStn);
    return s;
}

TEST_F(RoundTripTest, ACurveWithoutAStationKeyStaysAtItsStation) {
    const fuzz::RoundTrip rt = run_fixture("curve_without_station_key.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_EQ(stations(*rt.before), (std::vector<double>{-5.0, 0.0}));
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_EQ(stations(*rt.after), (std::vector<double>{-5.0, 0.0}));
    EXPECT_FLOAT_EQ(rt.after->hMTD[1].ARes_mag[0], 100.0f);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AResistivityOfZeroIsRefusedAtTheRead) {
    const fuzz::RoundTrip rt = run_fixture("resistivity_zero.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_EQ(stations(*rt.before), (std::vector<double>{2.0}));
    EXPECT_NE(read_text_of(dir_ / "kestrel.err").find("AVG_File_Input.ERROR: ARes.mag = 0.0 on record 6"),
              std::string::npos);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// |Z| worked out from a resistivity of 1e38, from E over B, and a resistivity
// worked out from such a |Z|, overflow: the rows are refused like any other
// value out of range, and what is left saves and reloads alike.
TEST_F(RoundTripTest, ARowWhoseValuesAreNotFiniteIsRefusedAtTheRead) {
    const fuzz::RoundTrip rt = run_fixture("value_not_finite.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    ASSERT_EQ(rt.before->NMTD, 1);
    const MTDRecord& c = rt.before->hMTD[0];
    ASSERT_EQ(c.nFreq, 2) << read_text_of(dir_ / "kestrel.err");  // the rows at 1 and 16 Hz
    EXPECT_FLOAT_EQ(c.Freq[0], 1.0f);
    EXPECT_FLOAT_EQ(c.Freq[1], 16.0f);
    const std::string err = read_text_of(dir_ / "kestrel.err");
    for (const char* want : {"AVG_File_Input.ERROR: Z.mag is not finite on record 7",
                             "AVG_File_Input.ERROR: Z.mag is not finite on record 9",
                             "AVG_File_Input.ERROR: ARes.mag is not finite on record 12"})
        EXPECT_NE(err.find(want), std::string::npos) << want << err;
    EXPECT_EQ(rt.saved.find("Inf"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AFifthTransmitterLeavesOutOnlyItsOwnCurves) {
    const fuzz::RoundTrip rt = run_fixture("fifth_transmitter.avg");
    ASSERT_EQ(rt.first_status, 0);
    // Transmitters 1 to 4 at station 10, then transmitter 1 at 11 and 12.
    ASSERT_EQ(rt.before->NMTD, 6);
    for (int i = 0; i < rt.before->NMTD; ++i) EXPECT_NE(rt.before->hMTD[static_cast<std::size_t>(i)].Tx_TrkStn, 5.0);
    EXPECT_EQ(boxes_with("Data for more than 4 Tx in file."), 1);
    EXPECT_EQ(boxes_with("Will skip the data of Tx.TrkStn=5 beginning at record # 32"), 1);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AValueNoWriterCanHoldIsRefusedAtTheRead) {
    const fuzz::RoundTrip rt = run_fixture("value_too_wide.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 1);
    EXPECT_EQ(rt.before->hMTD[0].nFreq, 1);  // the row at 32 Hz
    const std::string err = read_text_of(dir_ / "kestrel.err");
    for (const char* want : {"Freq too large for its field on record 6", "Z.%err too large for its field on record 7",
                             "Coher too large for its field on record 8", "E.SP too large for its field on record 9",
                             "Rx.TrkStn too large for its field on record 13"})
        EXPECT_NE(err.find(want), std::string::npos) << want;
    EXPECT_EQ(rt.saved.find('*'), std::string::npos);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// The side file's reader keeps line numbers and station numberings up to
// 9.9E9, wider than the sounding file's F12.3 fields: the save writes them
// whole.
TEST_F(RoundTripTest, LineValuesWiderThanTheirFieldsAreSavedWhole) {
    const fuzz::RoundTrip rt = run_fixture("line_header_too_wide.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_DOUBLE_EQ(rt.before->CSLine.Line_Number, -20000000.5);
    EXPECT_DOUBLE_EQ(rt.before->CSLine.Stn_TrkBeg, 123456789.25);
    for (const char* line : {"$Line.Number=-20000000.5\n", "$Stn.TrkBeg=123456789.25\n", "$Stn.TrkInc=-98765432.5\n",
                             "$Stn.Left=-9900000000\n", "$Stn.Right=9900000000\n"})
        EXPECT_NE(rt.saved.find(line), std::string::npos) << line << rt.saved;
    EXPECT_EQ(rt.saved.find("**"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// A station numbering of the side file can put client numbers beyond F12.3:
// the save writes them whole and the reload takes them back.
TEST_F(RoundTripTest, ClientStationsOfAWideNumberingAreSavedWhole) {
    const fuzz::RoundTrip rt = run_fixture("huge_numbering.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    ASSERT_EQ(rt.before->NMTD, 2);
    EXPECT_DOUBLE_EQ(rt.before->hMTD[0].Rx_Stn, -150000000.0);
    for (const char* line : {"$Rx.Stn=-150000000\n", "$Rx.Stn=-100000000\n"})
        EXPECT_NE(rt.saved.find(line), std::string::npos) << line << rt.saved;
    EXPECT_EQ(rt.saved.find("**"), std::string::npos) << rt.saved;
    ASSERT_EQ(rt.after->NMTD, 2);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, ADatumGivenBlankIsSavedBlank) {
    const fuzz::RoundTrip rt = run_fixture("datum_given_blank.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_EQ(rt.before->CSLine.Survey_Datum, "");
    EXPECT_NE(rt.saved.find("$Survey.Datum=\"\"\n"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// A numbering whose receiver stations lie closer than the file's three
// decimals would merge its stations at the reload: they are one station from
// the first load on.
TEST_F(RoundTripTest, StationsCloserThanTheFilesDecimalsAreOneStation) {
    const fuzz::RoundTrip rt = run_fixture("fine_numbering.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 1);
    EXPECT_EQ(rt.before->hMTD[0].nFreq, 2);
    EXPECT_EQ(rt.before->hMTD[0].Rx_TrkStn, 0.0);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, BlockNumbersWiderThanTheirFieldAreRefusedAtTheRead) {
    const fuzz::RoundTrip rt = run_fixture("block_too_wide.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 1);
    EXPECT_EQ(rt.before->hMTD[0].nFreq, 1);  // the row at 4 Hz, whose "n:m" is 15 characters
    EXPECT_NE(read_text_of(dir_ / "kestrel.err").find("Trk.Blk too large for its field on record 6"),
              std::string::npos);
    EXPECT_NE(rt.saved.find("1234567:7654321"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// What the comparison takes from the reader's own rules, and what it still
// reports: a merged point's Z worked out from its E and B, a block of 0 or
// below that the writer leaves out.
TEST_F(RoundTripTest, TheReloadsOwnRulesAreNoDifferenceAndOtherChangesAre) {
    fuzz::RoundTrip merged = run_fixture("e_and_b_of_two_rows.avg");
    ASSERT_EQ(merged.first_status, 0);
    ASSERT_EQ(merged.second_status, 0);
    ASSERT_EQ(merged.before->hMTD[0].nFreq, 2);
    EXPECT_FALSE(merged.before->hMTD[0].Z_mag[0] > 0.0f);
    EXPECT_FLOAT_EQ(merged.after->hMTD[0].Z_mag[0], 5.0f);
    EXPECT_TRUE(merged.differences.empty()) << joined(merged.differences);
    merged.after->hMTD[0].Z_mag[0] = 5.1f;
    EXPECT_FALSE(fuzz::survey_differences(*merged.before, *merged.after).empty());

    fuzz::RoundTrip block = run_fixture("negative_block.avg");
    ASSERT_EQ(block.first_status, 0);
    ASSERT_EQ(block.second_status, 0);
    EXPECT_EQ(block.before->hMTD[0].Trk_Blk[0], -1);
    EXPECT_EQ(block.after->hMTD[0].Trk_Blk[0], 0);
    EXPECT_TRUE(block.differences.empty()) << joined(block.differences);
    block.after->hMTD[0].Trk_Blk[1] = 4;
    EXPECT_FALSE(fuzz::survey_differences(*block.before, *block.after).empty());
}

TEST_F(RoundTripTest, TheCurvesOfAStationCarryItsOneName) {
    const fuzz::RoundTrip rt = run_fixture("station_named_by_one_curve.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 2);
    for (int j = 0; j < 2; ++j) EXPECT_EQ(rt.before->hMTD[j].Stn_Name, "Alpha") << j;
    EXPECT_EQ(rt.before->hCSRx[rt.before->hMTD[0].iCSRx].Stn_Name, "Alpha");
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, ATransmitterCornerBeyondItsFieldIsSavedInAFormTheReloadTakesBack) {
    const fuzz::RoundTrip rt = run_fixture("transmitter_far_off.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_NE(rt.saved.find("$Tx.UTM1=3497777777500:4100000:1500\n"), std::string::npos) << rt.saved;
    // The corners' length is held to what the length key takes back.
    EXPECT_FLOAT_EQ(rt.before->hCSTx[rt.before->hMTD[0].iCSTx].Tx_Length, 9.9E9f);
    EXPECT_NE(rt.saved.find("$Tx.Length=9900000256 m\n"), std::string::npos) << rt.saved;
    EXPECT_EQ(rt.saved.find('*'), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// Transmitter 5 has corners 1 and 3 (the elevation "*" reads as 0) and a
// length of its own; the save writes transmitter 2 first, whose corner 2 the
// reader would keep: transmitter 5's lacking corner 2 is saved missing in its
// place, and its length is not worked out again from two corners.
TEST_F(RoundTripTest, ACornerATransmitterLacksIsSavedMissingAndItsLengthStays) {
    const fuzz::RoundTrip rt = run_fixture("transmitter_corner_without_elevation.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    const auto length_of = [](const Survey& sv, double stn) {
        for (int n = 0; n < sv.NCSTx; ++n)
            if (sv.hCSTx[n].Tx_TrkStn == stn) return sv.hCSTx[n].Tx_Length;
        return MissingValue;
    };
    EXPECT_FLOAT_EQ(length_of(*rt.before, 5.0), 1200.0f);
    EXPECT_FLOAT_EQ(length_of(*rt.after, 5.0), 1200.0f);
    EXPECT_NE(rt.saved.find("$Tx.Length=1200 m\n$Tx.UTM1=349400:4100000:1500\n$Tx.UTM2=*\n"
                            "$Tx.UTM3=350600:4100000:0\n"),
              std::string::npos)
        << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    for (const Survey* sv : {rt.before.get(), rt.after.get()})
        for (int n = 0; n < sv->NCSTx; ++n)
            if (sv->hCSTx[n].Tx_TrkStn == 5.0) {
                EXPECT_FALSE(is_present(sv->hCSTx[n].Tx_UTM[1][0]));
            }
}

// Saved after a transmitter with a third corner, the far transmitter's
// corners are followed by a missing third one: its length comes back from
// the length key, not from the corners.
TEST_F(RoundTripTest, ALengthFromFarCornersComesBackFromTheLengthKey) {
    const fuzz::RoundTrip rt = run_fixture("transmitter_far_off_after_a_third_corner.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_NE(rt.saved.find("$Tx.Length=9900000256 m\n$Tx.UTM1=3497777777500:4100000:1500\n"
                            "$Tx.UTM2=350600:4100000:0\n$Tx.UTM3=*\n"),
              std::string::npos)
        << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AQuotedTextKeepsItsFullWidthAtTheReload) {
    const fuzz::RoundTrip rt = run_fixture("name_of_full_width.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_EQ(rt.before->CSLine.Job_For.size(), 128u);
    EXPECT_EQ(rt.after->CSLine.Job_For, rt.before->CSLine.Job_For);
}

TEST_F(RoundTripTest, AComponentTextWithSeparatorsIsSavedQuoted) {
    const fuzz::RoundTrip rt = run_fixture("component_with_separators.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 1);
    EXPECT_EQ(rt.before->hMTD[0].Rx_Cmp, "ZXY,  -1");
    EXPECT_NE(rt.saved.find("$Rx.Cmp=\"ZXY,  -1\"\n"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// Every text key the save writes, given a text holding "," or ";": the save
// quotes it where it must and the reload gives it back whole.
TEST_F(RoundTripTest, TextsHoldingSeparatorsComeBackWhole) {
    const fuzz::RoundTrip rt = run_fixture("texts_with_separators.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    ASSERT_EQ(rt.before->NMTD, 2);
    ASSERT_EQ(rt.after->NMTD, 2);
    using Text = std::string (*)(const Survey&);
    const struct {
        const char* saved;
        const char* value;
        Text text;
    } cases[] = {
        {"$Job.Name=\"North, block 4; stage 2\"\n", "North, block 4; stage 2",
         [](const Survey& sv) { return sv.CSLine.Job_Name; }},
        {"$Job.Area=\"Area, east\"\n", "Area, east", [](const Survey& sv) { return sv.CSLine.Job_Area; }},
        {"$Job.For=\"Client; Ltd\"\n", "Client; Ltd", [](const Survey& sv) { return sv.CSLine.Job_For; }},
        {"$Job.By=\"Crew, B\"\n", "Crew, B", [](const Survey& sv) { return sv.CSLine.Job_By; }},
        {"$Job.Number=\"12,34\"\n", "12,34", [](const Survey& sv) { return sv.CSLine.Job_Number; }},
        {"$Job.Date=\"1,2;3\"\n", "1,2;3", [](const Survey& sv) { return sv.CSLine.Job_Date; }},
        {"$Survey.Datum=\"NAD83, CSRS\"\n", "NAD83, CSRS", [](const Survey& sv) { return sv.CSLine.Survey_Datum; }},
        {"$Line.Name=\"L1, north\"\n", "L1, north", [](const Survey& sv) { return sv.CSLine.Line_Name; }},
        {"$Stn.Name=\"1000, west end\"\n", "1000, west end", [](const Survey& sv) { return sv.hMTD[0].Stn_Name; }},
        {"$Stn.Name=\"1010; east\"\n", "1010; east", [](const Survey& sv) { return sv.hMTD[1].Stn_Name; }},
        {"$Rx.Cmp=\"ZXY ;1\"\n", "ZXY ;1", [](const Survey& sv) { return sv.hMTD[0].Rx_Cmp; }},
        {"$Ch.ADCardSN=\"A,1\",\"B;2\"\n", "A,1", [](const Survey& sv) { return sv.hMTD[0].Ch_ADCardSN[0]; }},
        {"$Ch.ADCardSN=\"A,1\",\"B;2\"\n", "B;2", [](const Survey& sv) { return sv.hMTD[0].Ch_ADCardSN[1]; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text(*rt.before), c.value);
        EXPECT_NE(rt.saved.find(c.saved), std::string::npos) << c.saved << rt.saved;
        EXPECT_EQ(c.text(*rt.after), c.value);
    }
    // The texts without a separator are written as before.
    EXPECT_NE(rt.saved.find("$Rx.Cmp=ZXY\n"), std::string::npos) << rt.saved;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// The save writes the curve with serial numbers first; the one without
// clears them, and a blank last serial number is written blank, which the
// reader takes where it would drop an empty last field.
TEST_F(RoundTripTest, BlankCardSerialNumbersClearThoseOfTheBlockBefore) {
    const fuzz::RoundTrip rt = run_fixture("card_numbers_of_the_block_before.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_NE(rt.saved.find("$Ch.ADCardSN=A1,B2\n"), std::string::npos) << rt.saved;
    EXPECT_NE(rt.saved.find("$Ch.ADCardSN=,\"\"\n"), std::string::npos) << rt.saved;
    ASSERT_EQ(rt.after->NMTD, 2);
    for (int j = 0; j < 2; ++j) EXPECT_EQ(rt.after->hMTD[j].Ch_ADCardSN[1], rt.before->hMTD[j].Ch_ADCardSN[1]) << j;
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

// The load syncs a Zxx curve's SRes to its Zxy partner's shift, which the save
// writes as two rounded resistivities: the reload's Zxx SRes moves by more than
// its own rounding, and by no more than the three.
TEST_F(RoundTripTest, ADiagonalCurveSyncedToItsPartnerMovesByThePartnersRounding) {
    fuzz::RoundTrip rt = run_fixture("diagonal_synced_to_rounded_shift.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    const auto zxx = [](const Survey& sv) {
        for (int j = 0; j < sv.NMTD; ++j)
            if (sv.hMTD[j].ZCmp == Zxx) return sv.hMTD[j].SRes[0];
        return MissingValue;
    };
    const double before = zxx(*rt.before), after = zxx(*rt.after);
    EXPECT_GT(std::fabs(after - before) / before, 5.0E-5);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    for (MTDRecord& c : rt.after->hMTD)
        if (c.ZCmp == Zxx) c.SRes[0] *= 1.0002f;
    EXPECT_FALSE(fuzz::survey_differences(*rt.before, *rt.after).empty());
}

TEST_F(RoundTripTest, ControlCharactersInNamesAreBlanksWithOneWarning) {
    const fuzz::RoundTrip rt = run_fixture("control_characters.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_EQ(rt.before->CSLine.Job_Name, "Job one");
    EXPECT_EQ(rt.before->hMTD[0].Stn_Name, "A B C");
    EXPECT_EQ(boxes_with("control characters in in.avg were replaced by blanks,\nthe first on line 2."), 1);
    EXPECT_EQ(boxes().size(), 1u);
    for (char c : rt.saved) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AFieldThatIsNotANumberIsOneBoxSayingSo) {
    const fuzz::RoundTrip rt = run_fixture("nan_field.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes_with("ERROR reading real*4 ARes.mag value from NaN: not a number"), 1);
    const std::string err = read_text_of(dir_ / "kestrel.err");
    EXPECT_NE(err.find("AVG_File_Input.ERROR: ARes.mag is not a number on record 6"), std::string::npos);
    EXPECT_EQ(err.find("ARes.mag < 0.0"), std::string::npos);
    EXPECT_EQ(rt.before->hMTD[0].nFreq, 1);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, TheZoneIsTheFilesOrThatOfTheCurvesPositions) {
    // zone_given: 13 given, and a curve in zone 29 that a key within it moves
    // to 32, then a dropped row in 30; zone_from_positions: the same without
    // the key, so the zone of the curve's own position; zone_refused: a key
    // of 0 is no zone, and the position gives one.
    const struct {
        const char* file;
        int zone;
    } cases[] = {{"zone_given.avg", 13}, {"zone_from_positions.avg", 29}, {"zone_refused.avg", 33}};
    for (const auto& c : cases) {
        const fuzz::RoundTrip rt = run_fixture(c.file);
        ASSERT_EQ(rt.first_status, 0) << c.file;
        EXPECT_EQ(rt.before->CSLine.Survey_UTMZone, c.zone) << c.file;
        ASSERT_EQ(rt.second_status, 0) << c.file;
        EXPECT_EQ(rt.after->CSLine.Survey_UTMZone, c.zone) << c.file;
        EXPECT_TRUE(rt.differences.empty()) << c.file << ":\n" << joined(rt.differences);
    }
}

// Orientations the side file and the sounding file give stay as given, though
// the data say z is down: they are saved and come back as they were.
TEST_F(RoundTripTest, TheOrientationsTheFilesGiveAreKept) {
    const fuzz::RoundTrip rt = run_fixture("orientation_given.avg");
    ASSERT_EQ(rt.first_status, 0);
    EXPECT_EQ(rt.before->CSLine.ZPositive, 2);
    const struct {
        double station;
        std::array<float, 3> hpr;
        const char* written;
    } cases[] = {{1.0, {45.0f, 0.0f, 180.0f}, "$Rx.HPR=45,0,180\n"},
                 {2.0, {30.0f, 5.0f, 0.0f}, "$Rx.HPR=30,5,0\n"},
                 {3.0, {120.0f, 5.0f, 0.0f}, "$Rx.HPR=120,5,0\n"}};
    for (const auto& c : cases) {
        for (int i = 0; i < rt.before->NMTD; ++i) {
            const MTDRecord& curve = rt.before->hMTD[static_cast<std::size_t>(i)];
            if (curve.Rx_TrkStn == c.station) {
                EXPECT_EQ(curve.Rx_HPR, c.hpr) << c.station << " " << curve.Rx_Cmp;
            }
        }
        EXPECT_NE(rt.saved.find(c.written), std::string::npos) << c.written;
    }
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
}

TEST_F(RoundTripTest, AClientStationNumberedAgainMovesOnlyByTheRoundingOfItsNumbering) {
    fuzz::RoundTrip rt = run_fixture("station_numbered_again.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    // 9.5137 is written 9.514: times the ratio 50, 475.685 comes back 475.7.
    EXPECT_NEAR(rt.before->hMTD[0].Rx_Stn, 475.685, 1.0E-9);
    EXPECT_NEAR(rt.after->hMTD[0].Rx_Stn, 475.7, 1.0E-9);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    // A move beyond that rounding is still a difference.
    rt.after->hMTD[0].Rx_Stn += 0.05;
    EXPECT_FALSE(fuzz::survey_differences(*rt.before, *rt.after).empty());
}

TEST_F(RoundTripTest, FrequenciesWrittenAlikeComeBackAsOneAveragedPoint) {
    fuzz::RoundTrip rt = run_fixture("frequencies_written_alike.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_EQ(rt.before->hMTD[0].nFreq, 3);
    ASSERT_EQ(rt.after->hMTD[0].nFreq, 2);
    EXPECT_NEAR(rt.after->hMTD[0].Freq[0], 861.1, 1.0E-3);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    // The averaged point is compared: a value outside the range of the two
    // points it came from, or an error above theirs, is a difference.
    for (auto change : {+[](MTDRecord& c) { c.ARes_mag[0] = 130.0f; }, +[](MTDRecord& c) { c.Z_pcterr[0] = 6.0f; },
                        +[](MTDRecord& c) { c.Freq[0] = 862.0f; }}) {
        fuzz::RoundTrip changed = run_fixture("frequencies_written_alike.avg");
        change(changed.after->hMTD[0]);
        EXPECT_FALSE(fuzz::survey_differences(*changed.before, *changed.after).empty());
    }
}

// The merge keeps both kinds of data between its cut-offs, two points at a
// frequency, which the load of its save makes one: the merge makes them one
// itself, so the merged survey is the one its save gives back.
TEST_F(RoundTripTest, AMergedSurveyIsTheOneItsSaveGivesBack) {
    fuzz::RoundTrip rt = load(FixtureDir / "merge_overlap.avg");
    ASSERT_EQ(rt.first_status, 0);
    ASSERT_EQ(rt.before->NMTD, 8);
    NscsMergeSettings settings;
    int changed = 0;
    ASSERT_EQ(nscs_merge(*rt.before, settings, changed), 0);
    EXPECT_EQ(changed, 1);
    const Survey& sv = *rt.before;
    ASSERT_EQ(sv.NMTD, 4);
    for (const MTDRecord& c : std::span(sv.hMTD).first(4)) {
        // 1 .. 256 Hz natural source, 128 .. 8192 Hz controlled source.
        ASSERT_EQ(c.nFreq, 14) << c.Rx_Cmp << " " << c.Rx_Stn;
        for (int k = 1; k < c.nFreq; ++k) EXPECT_LT(c.Freq[k - 1], c.Freq[k]);
    }
    // At station 10 the controlled-source Zxy point at 256 Hz is skipped: the
    // natural-source one (162 ohm-m) holds.
    EXPECT_EQ(sv.hMTD[0].Rx_TrkStn, 10.0);
    ASSERT_EQ(sv.hMTD[0].Freq[8], 256.0f);
    EXPECT_NEAR(sv.hMTD[0].ARes_mag[8], 162.0f, 0.01f);
    EXPECT_NEAR(sv.hMTD[0].Z_mwgt[8], 1.0f, 1.0E-6f);
    fuzz::round_trip_of(rt, saved_path());
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    EXPECT_EQ(rt.saved_again, rt.saved);
    EXPECT_EQ(rt.saved_mde_again, rt.saved_mde);
}

TEST_F(RoundTripTest, TheMergedExampleIsTheOneItsSaveGivesBack) {
    fuzz::RoundTrip rt = load(ProjectDir / "examples" / "example.avg");
    ASSERT_EQ(rt.first_status, 0);
    NscsMergeSettings settings;
    int changed = 0;
    ASSERT_EQ(nscs_merge(*rt.before, settings, changed), 0);
    ASSERT_EQ(changed, 1);
    fuzz::round_trip_of(rt, saved_path());
    ASSERT_EQ(rt.second_status, 0);
    EXPECT_TRUE(rt.differences.empty()) << joined(rt.differences);
    EXPECT_EQ(rt.saved_again, rt.saved);
    // The side file declares the natural source alone, as the sounding file does.
    EXPECT_EQ(rt.saved_mde_again, rt.saved_mde);
    EXPECT_NE(rt.saved_mde.find("$Tx.TrkStn = 0\n$Tx.Stn = 0\n$Tx.Type = Natural\n"), std::string::npos)
        << rt.saved_mde;
    EXPECT_EQ(rt.saved_mde.find("Bipole"), std::string::npos) << rt.saved_mde;
    EXPECT_EQ(rt.saved_mde.find("$Tx.Length"), std::string::npos) << rt.saved_mde;
}

}  // namespace
}  // namespace kestrel
