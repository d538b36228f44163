// The TRK and Gps groups.
#include <gtest/gtest.h>

#include "md_fixture.h"

namespace kestrel::testing {
namespace {

using Receiver = MetadataTest;

// A list of three serial numbers sets NumCard to 3 and leaves the entries after them empty. Once
// NumCard=5 has been given, a list of two versions does not lower it.
TEST_F(Receiver, CardListsSetTheCardCount) {
    line("$ TRK.ADCardSN=A1,A2,A3");
    EXPECT_EQ(md.Trk_MD.NumCard, 3);
    EXPECT_EQ(md.Trk_MD.ADCardSN[2], "A3");
    EXPECT_EQ(md.Trk_MD.ADCardSN[3], "");
    line("$ TRK.NumCard=5");
    EXPECT_EQ(md.Trk_MD.NumCard, 5);
    line("$ TRK.ADCardVer=1.2,1.3");
    EXPECT_EQ(md.Trk_MD.NumCard, 5);
    EXPECT_EQ(md.Trk_MD.ADCardVer[1], "1.3");
}

// Each channel is limited on its own, 17 to 16 and -2 to 0. Messages number the elements from 1,
// so Ch[2] in the text is Ch[1] in the record.
TEST_F(Receiver, ChannelsClampWithOneShownWarning) {
    line_boxed("$ TRK.Ch=1,17,-2");  // two warnings, the second to the error file only
    EXPECT_EQ(md.Trk_MD.Ch[0], 1);
    EXPECT_EQ(md.Trk_MD.Ch[1], 16);
    EXPECT_EQ(md.Trk_MD.Ch[2], 0);
    EXPECT_EQ(md.Trk_MD.nWarn[TrkMDRecord::WCh], 2);
    EXPECT_TRUE(err_has("TRK.Ch[2] = 17 < 0 or > 16"));
    EXPECT_TRUE(err_has("TRK.Ch[3] will be set = 0"));
}

class TrkKeys : public MetadataTest, public ::testing::WithParamInterface<NumCase> {};

// The number of boxes is checked along with the value, so a limit that is applied silently fails
// the row. The tolerance is needed for times: 13:45:30 is 13 + 45/60 + 30/3600 = 13.758333...
// hours.
TEST_P(TrkKeys, Values) {
    line_boxed(GetParam().line, GetParam().boxes);
    EXPECT_NEAR(GetParam().get(md), GetParam().expect, 1e-6) << GetParam().line;
}

// Bat=0 warns although the stored value is also 0, because the range excludes 0. A single Blk
// value fills both ends of the range, so "12" gives 12 for Blk[1] as well.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TrkKeys,
    ::testing::Values(
        NumCase{"$ TRK.Number=-5", [](const MetadataRecords& m) { return double(m.Trk_MD.Number[0]); }, 0, 1},
        NumCase{"$ TRK.Bat=0", [](const MetadataRecords& m) { return double(m.Trk_MD.Bat); }, 0, 1},
        NumCase{"$ TRK.Bat=25", [](const MetadataRecords& m) { return double(m.Trk_MD.Bat); }, 20, 1},
        NumCase{"$ TRK.Amp=150", [](const MetadataRecords& m) { return double(m.Trk_MD.Amp); }, 100, 1},
        NumCase{"$ TRK.Amp=50", [](const MetadataRecords& m) { return double(m.Trk_MD.Amp); }, 50, 0},
        NumCase{"$ TRK.Temp=*", [](const MetadataRecords& m) { return double(m.Trk_MD.Temp); }, 0, 0},
        NumCase{"$ TRK.Humid=120", [](const MetadataRecords& m) { return double(m.Trk_MD.Humid); }, 100, 1},
        NumCase{"$ TRK.NumCard=40", [](const MetadataRecords& m) { return double(m.Trk_MD.NumCard); }, 16, 1},
        NumCase{"$ TRK.Blk=12", [](const MetadataRecords& m) { return m.Trk_MD.Blk[1]; }, 12, 0},
        NumCase{"$ TRK.Blk=12,13", [](const MetadataRecords& m) { return m.Trk_MD.Blk[1]; }, 13, 0},
        NumCase{"$ TRK.Blk=-1,5", [](const MetadataRecords& m) { return m.Trk_MD.Blk[0]; }, 0, 1},
        NumCase{"$ TRK.Time=13:45:30", [](const MetadataRecords& m) { return m.Trk_MD.TimeHours; }, 13.758333333, 0},
        NumCase{"$ TRK.Time=13.5", [](const MetadataRecords& m) { return m.Trk_MD.TimeHours; }, 13.5, 0},
        NumCase{"$ TRK.Type=TRK-D", [](const MetadataRecords& m) { return double(m.Trk_MD.Type); }, 4, 0},
        NumCase{"$ TRK.GainMode=quiet", [](const MetadataRecords& m) { return double(m.Trk_MD.GainMode); }, 2, 0}));

TEST_F(Receiver, TrkMessagesAndUnknownKeyword) {
    line_boxed("$ TRK.Bat=0");
    // The numbers are padded to a fixed width, so the runs of blanks belong to the expected text.
    // The second message prints the replacement in another format.
    EXPECT_TRUE(err_has("TRK.Bat =    0.000     <= 0 or >    20.00     volts"));
    EXPECT_TRUE(err_has("TRK.Bat will be set = 0.00"));
    line_boxed("$ TRK.Number=-5");
    EXPECT_TRUE(err_has("TRK.NUMBER[1] = -5 < 0 or > 2147483647"));
    EXPECT_EQ(line("$ TRK.Colour=red"), 3);
    // A setup that cannot be matched returns -1 and is counted, but shows no box, unlike the range
    // warnings above.
    EXPECT_EQ(line("$ TRK.Setup=*"), -1);
    EXPECT_EQ(md.Trk_MD.Setup, -2147483647);
    EXPECT_EQ(md.Trk_MD.nWarn[TrkMDRecord::WSetup], 1);
}

TEST_F(Receiver, GpsLatitudeAndLongitude) {
    line("$ Gps.Lat=45.5");
    EXPECT_DOUBLE_EQ(md.Gps_MD.Lat, 45.5);
    line("$ Gps.Lon=-120");
    EXPECT_DOUBLE_EQ(md.Gps_MD.Lon, -120.0);
    EXPECT_EQ(md.Gps_MD.KeyLevel[GpsMDRecord::LLon], LevelAvg);
}

// An out-of-range latitude or longitude becomes missing and does not take the
// key's level, so no later step mistakes it for a position at 0 degrees.
TEST_F(Receiver, GpsOutOfRangePositionIsMissingAndKeepsLevel) {
    // The first line stores 40 at LevelMde. The rejected 95 comes at LevelAvg: it wipes the 40 but
    // leaves the level at LevelMde, so value and level no longer come from the same line.
    line("$ Gps.Lat=40", LevelMde);
    line_boxed("$ Gps.Lat=95");
    EXPECT_FALSE(is_present(md.Gps_MD.Lat));
    EXPECT_EQ(md.Gps_MD.KeyLevel[GpsMDRecord::LLat], LevelMde);
    EXPECT_TRUE(err_has("Gps_MD_Read.WARNING: at record 2"));
    EXPECT_TRUE(err_has("Gps.Lat =      95.0000 < -90 or > 90 deg"));
    EXPECT_TRUE(err_has("Gps.Lat will be set = *"));
    line_boxed("$ Gps.Lon=200");
    EXPECT_FALSE(is_present(md.Gps_MD.Lon));
    EXPECT_EQ(md.Gps_MD.KeyLevel[GpsMDRecord::LLon], 0);
    line("$ Gps.Lat=-91");  // the same check again: error file only
    EXPECT_EQ(md.Gps_MD.nWarn[GpsMDRecord::WLat], 2);
}

TEST_F(Receiver, GpsZoneAndCoordinates) {
    // The zone is checked by its absolute value, so -13 passes with its sign kept. A zone outside
    // 1 to 60 becomes 0 and is not moved to the nearest limit.
    line("$ Gps.UTMZone=-13");
    EXPECT_EQ(md.Gps_MD.UTMZone, -13);
    line_boxed("$ Gps.UTMZone=61");
    EXPECT_EQ(md.Gps_MD.UTMZone, 0);
    EXPECT_TRUE(err_has("Gps.UTMZone = abs|61| < 1 or > 60"));
    line("$ Gps.UTMXYZ=500000:4000000:1200");
    EXPECT_DOUBLE_EQ(md.Gps_MD.UTMXYZ[1], 4000000.0);
    EXPECT_DOUBLE_EQ(md.Gps_MD.UTMXYZ[2], 1200.0);
    // A shorter list does not keep the older parts: the 4000000 from the line before gives way to
    // 0.
    line("$ Gps.UTMXYZ=500000");
    EXPECT_DOUBLE_EQ(md.Gps_MD.UTMXYZ[0], 500000.0);
    EXPECT_DOUBLE_EQ(md.Gps_MD.UTMXYZ[1], 0.0);
    // An element over the limit becomes 0, whereas Stn.Number and Grid.Ref1 are held at 9.9E9. The
    // warning spells its prefix GPS_MD_Read, but the latitude warning has Gps_MD_Read.
    line_boxed("$ Gps.UTMXYZ=1,2e10");
    EXPECT_DOUBLE_EQ(md.Gps_MD.UTMXYZ[1], 0.0);
    EXPECT_TRUE(err_has("GPS_MD_Read.WARNING: at record"));
}

// The expected offset is in decimal hours, so 5,30 is 5 + 30/60 = 5.5; boxes is the number of
// warnings the line shows.
struct OffsetCase {
    const char* line;
    double hours;
    int boxes;
};

class TimeOffsets : public MetadataTest, public ::testing::WithParamInterface<OffsetCase> {};

// The row -0:30:00 is the delicate one: as an integer, -0 is plain 0, so the sign has to be taken
// from the text to reach -0.5. An offset beyond 12 hours becomes 0 with a box.
TEST_P(TimeOffsets, Hours) {
    line_boxed(GetParam().line, GetParam().boxes);
    EXPECT_NEAR(md.Gps_MD.LocalTimeOffset, GetParam().hours, 1e-9) << GetParam().line;
}

// The sign belongs to the whole offset: -3,30 is -3.5 hours.
INSTANTIATE_TEST_SUITE_P(Gps, TimeOffsets,
                         ::testing::Values(OffsetCase{"$ Gps.LocalTimeOffset=-7", -7.0, 0},
                                           OffsetCase{"$ Gps.LocalTimeOffset=5,30", 5.5, 0},
                                           OffsetCase{"$ Gps.LocalTimeOffset=-3,30", -3.5, 0},
                                           OffsetCase{"$ Gps.LocalTimeOffset=-0:30:00", -0.5, 0},
                                           OffsetCase{"$ Gps.LocalTimeOffset=13:00", 0.0, 1}));

TEST_F(Receiver, GpsOffsetWarningShowsTheJoinedText) {
    line_boxed("$ Gps.LocalTimeOffset=13:00");
    // The message prints the offset after it has been completed to hours, minutes and seconds,
    // hence 13:00:00 for the 13:00 that was given.
    EXPECT_TRUE(err_has("Gps.LocalTimeOffset = 13:00:00 < -12 or > 12 hour"));
    EXPECT_TRUE(err_has("Gps.LocalTimeOffset will be set =      0.0 hours"));
}

TEST_F(Receiver, GpsOtherKeys) {
    // Too many satellites or too large a PDOP gives 0, not the upper limit.
    line_boxed("$ Gps.NumSat=65");
    EXPECT_EQ(md.Gps_MD.NumSat, 0);
    line_boxed("$ Gps.PDOP=2000");
    EXPECT_FLOAT_EQ(md.Gps_MD.PDOP, 0.0f);
    // The serial number is cut to 16 characters, so the twenty letters end at P.
    line("$ Gps.SN=ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(md.Gps_MD.SN, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(line("$ Gps.Colour=red"), 3);
    line("$ Gps.LeapSecond=18");
    EXPECT_EQ(md.Gps_MD.LeapSecond, 18);
}

}  // namespace
}  // namespace kestrel::testing
