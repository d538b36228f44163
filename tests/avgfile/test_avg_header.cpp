/*
 * Renders the line, transmitter and receiver header blocks of an AVG file into strings and
 * compares them whole or searches them for single lines and keys. Each test starts from the small
 * survey and metadata held by the fixture, changes the few fields it is about and renders again.
 * The whole-block comparisons pin key order, number formats and the leading line that holds one
 * blank; the searches pin when a key is left out. Receiver blocks rendered within one test share
 * the fixture's block state, while gtest builds a new fixture for the next test.
 */
#include "avgfile/avg_header.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/kit_fixture.h"
#include "test_avg_write_golden.h"

namespace kestrel {
namespace {

class AvgHeaderTest : public testing::KitTest {
protected:
    Survey sv = testing::make_small_survey();
    MetadataRecords md = testing::make_metadata();

    // A failed return code is recorded without stopping the test, so the text is still returned
    // for the caller's own checks.
    std::string line_header() {
        std::ostringstream out;
        EXPECT_EQ(avg_write_csamt_lineheader(sv.CSLine, md, out), 0);
        return out.str();
    }
    // Keeps the return code in status instead of expecting 0, because the out-of-range test needs
    // to see a failure. The index counts from zero.
    std::string tx_header(int itx) {
        std::ostringstream out;
        status = AVG_Write_CSAMT_TxHeader(sv, itx, out);
        return out.str();
    }
    std::string rx_header(const MTDRecord& c) {
        std::ostringstream out;
        EXPECT_EQ(avg_write_csamt_rxheader(sv.CSLine, c, out, state), 0);
        return out.str();
    }
    // Matches a whole line. The newline put in front lets the first line match too, and the one
    // after it rejects a longer value: "$Stn.Inc=5" is not found in "$Stn.Inc=50".
    static bool has_line(const std::string& text, const std::string& line) {
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    }
    // Matches only the start of a line, whatever the value. Callers include the "=", so that a
    // longer key with the same beginning does not count.
    static bool has_key(const std::string& text, const std::string& key) {
        return ("\n" + text).find("\n" + key) != std::string::npos;
    }

    // Starts at a value that is neither the success code 0 nor the failure code 1, so a check made
    // before tx_header() runs cannot pass by chance.
    int status = -1;
    AvgBlockState state;
};

TEST_F(AvgHeaderTest, LineHeaderBlockOfTheSmallSurvey) {
    EXPECT_EQ(line_header(),
              " \n"
              "$Job.Name=\"Test Job\"\n"
              "$Job.By=\"Crew 2\"\n"
              "$Survey.Type=CSAMT\n"
              "$Survey.Array=Scalar\n"
              "$Survey.Datum=NAD83\n"
              "$Survey.UTMZone=-13\n"
              "$Line.Name=\"12\"\n"
              "$Line.Number=12\n"
              "$Line.Azimuth=45\n"
              "$Stn.TrkBeg=1000\n"
              "$Stn.TrkInc=50\n"
              "$Stn.TrkUnitScale=1 m/TrkStn#\n"
              "$Stn.Beg=1000\n"
              "$Stn.Inc=50\n"
              "$Stn.UnitScale=1 m/Stn#\n"
              "$Unit.Length=m\n"
              "$Unit.E=nV/Am\n"
              "$Unit.B=pT/A\n"
              "$Unit.Phase=mrad\n");
}

TEST_F(AvgHeaderTest, LineHeaderKeysWrittenOnlyWhenSet) {
    // A job name of blanks drops its key, whereas the empty line name below is still written, as a
    // pair of quotes.
    sv.CSLine.Job_Name = "   ";
    sv.CSLine.Line_Name = "";
    // UTM zones run from 1 to 60, so 61 is just past the end; 0 is tried further down. The
    // negative zone -13 in the full block above is written.
    sv.CSLine.Survey_UTMZone = 61;
    sv.CSLine.KeyLevel[CSLineRecord::LSurveyDatum] = 0;
    sv.CSLine.Stn_Left = 950.5;
    sv.CSLine.Line_Azimuth = MissingValue;
    const std::string text = line_header();
    EXPECT_FALSE(has_key(text, "$Job.Name="));
    EXPECT_TRUE(has_line(text, "$Line.Name=\"\""));
    EXPECT_FALSE(has_key(text, "$Survey.UTMZone="));
    EXPECT_FALSE(has_key(text, "$Survey.Datum="));
    EXPECT_FALSE(has_key(text, "$Line.Azimuth="));
    EXPECT_TRUE(has_line(text, "$Stn.Left=950.5"));
    EXPECT_FALSE(has_key(text, "$KESTREL.WCC_Correction="));

    sv.CSLine.Survey_UTMZone = 0;
    md.WCC_Correction = true;
    EXPECT_FALSE(has_key(line_header(), "$Survey.UTMZone="));
    EXPECT_TRUE(has_line(line_header(), "$KESTREL.WCC_Correction=Yes"));
}

// Values below a list take its first entry and values above it the last: array 0 gives Scalar and
// 7 gives Tensor. The third case holds values inside their lists.
TEST_F(AvgHeaderTest, EnumerationsAreLimitedToTheirLists) {
    const struct {
        int survey_type, array, length, e, b, phase;
        // Same order as the keys array below, since the two are paired by index.
        const char* expected[6];
    } cases[] = {
        {0, 0, 0, 0, 0, 0, {"LOTEM", "Scalar", "m", "nV/Am", "pT/A", "mrad"}},
        {9, 7, 3, 7, 9, 5, {"RPIP", "Tensor", "ft", "V/m", "T", "deg"}},
        {4, 2, 2, 5, 5, 1, {"MT", "Vector", "ft", "uV/m", "nT", "mrad"}},
    };
    for (const auto& c : cases) {
        // The survey type comes from the metadata; the other five come from the line record.
        md.Survey_MD.Type = c.survey_type;
        sv.CSLine.Survey_Array = c.array;
        sv.CSLine.Unit_Length = c.length;
        sv.CSLine.Unit_E = c.e;
        sv.CSLine.Unit_B = c.b;
        sv.CSLine.Unit_Phase = c.phase;
        const std::string text = line_header();
        const char* keys[] = {
            "$Survey.Type=", "$Survey.Array=", "$Unit.Length=", "$Unit.E=", "$Unit.B=", "$Unit.Phase="};
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(has_line(text, std::string(keys[k]) + c.expected[k])) << keys[k] << c.survey_type;
    }
}

// The two end points lie 600 m either side of the centre along the easting, which agrees with
// length 1200 and azimuth 90. The "*" is the second point's missing elevation.
TEST_F(AvgHeaderTest, BipoleTransmitterBlock) {
    EXPECT_EQ(tx_header(0),
              " \n"
              "$Tx.TrkStn=1\n"
              "$Tx.Stn=1\n"
              "$Tx.Type=Bipole\n"
              "$Tx.Center=350000:4100000:1500\n"
              "$Tx.Azimuth=90\n"
              "$Tx.Length=1200 m\n"
              "$Tx.UTM1=349400:4100000:1500\n"
              "$Tx.UTM2=350600:4100000:*\n");
    EXPECT_EQ(status, 0);
}

TEST_F(AvgHeaderTest, TransmitterLengthInFeetAndNaturalSource) {
    sv.CSLine.Unit_Length = 2;
    // The length is held in metres and converted on writing: 304.8 / 0.3048 = 1000 ft.
    sv.hCSTx[0].Tx_Length = 304.8f;
    EXPECT_TRUE(has_line(tx_header(0), "$Tx.Length=1000 ft"));

    // A natural source has no centre, azimuth, length or end points in its block, though the
    // record still holds the values set for the bipole.
    sv.hCSTx[0].Tx_Type = 1;
    EXPECT_EQ(tx_header(0), " \n$Tx.TrkStn=1\n$Tx.Stn=1\n$Tx.Type=Natural\n");

    // Without a track station both station lines go, not just $Tx.TrkStn.
    sv.hCSTx[0].Tx_TrkStn = MissingValueR8;
    EXPECT_EQ(tx_header(0), " \n$Tx.Type=Natural\n");
}

TEST_F(AvgHeaderTest, TransmitterKeysNeedTheirLevels) {
    // Clears every level. The station and type lines do not depend on one and remain.
    sv.hCSTx[0].KeyLevel = {};
    sv.hCSTx[0].Tx_Type = 5;  // limited to Loop
    EXPECT_EQ(tx_header(0), " \n$Tx.TrkStn=1\n$Tx.Stn=1\n$Tx.Type=Loop\n");
}

TEST_F(AvgHeaderTest, TransmitterIndexOutOfRangeWritesNothing) {
    // One queued answer for each of the two failing calls.
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(tx_header(2), "");
    EXPECT_EQ(status, 1);
    // The message counts transmitters from one, so index 2 is reported as 3.
    EXPECT_NE(err_text().find("AVG_Write_CSAMT_TxHeader.ERROR: iCSTx=3 < 1 or > NCSTx=2"), std::string::npos);
    EXPECT_EQ(tx_header(-1), "");
    EXPECT_EQ(status, 1);
}

TEST_F(AvgHeaderTest, ReceiverBlockOfAZxyCurve) {
    EXPECT_EQ(rx_header(sv.hMTD[1]),
              " \n"
              "$Rx.TrkStn=1000\n"
              "$Rx.Stn=1000\n"
              "$Stn.Name=1000\n"
              "$Gps.Lat=35.12345678\n"
              "$Gps.Lon=-106.5\n"
              "$GPS.Datum=WGS84\n"
              "$Rx.Length=50 m\n"
              "$Rx.CntRes=1.500E+03 ohm\n"
              "$Rx.Cmp=ZXY\n"
              "$Ch.Cmp=Ex,Hy\n");
}

TEST_F(AvgHeaderTest, DipoleKeysOnlyForElectricZTypes) {
    MTDRecord c = sv.hMTD[1];
    c.Rx_SetupStn = 1025.0;
    c.Rx_SetupLength = 25.0f;
    c.Rx_WireCap = 12.5f;
    // Feet apply to $Rx.Length alone, 100 / 0.3048 = 328.084; the setup length stays in metres.
    sv.CSLine.Unit_Length = 2;
    c.Rx_Length = 100.0f;
    std::string text = rx_header(c);
    EXPECT_TRUE(has_line(text, "$Rx.Length=328.084 ft")) << text;
    EXPECT_TRUE(has_line(text, "$Rx.SetupStn=1025"));
    EXPECT_TRUE(has_line(text, "$Rx.SetupLength=25 m"));
    EXPECT_TRUE(has_line(text, "$Rx.WireCap=12.5 pF/m"));

    // Turning the curve into a tipper removes the dipole keys even though their fields are still
    // set.
    c.ZCmp = Tzx;
    c.Rx_Cmp = "TZX";
    text = rx_header(c);
    for (const char* key : {"$Rx.Length=", "$Rx.CntRes=", "$Rx.SetupStn=", "$Rx.SetupLength=", "$Rx.WireCap="})
        EXPECT_FALSE(has_key(text, key)) << key;
    EXPECT_TRUE(has_line(text, "$Rx.Cmp=TZX"));
}

TEST_F(AvgHeaderTest, GpsNeedsItsLevelAndValidCoordinates) {
    MTDRecord c = sv.hMTD[1];
    // One missing coordinate also takes the datum line away.
    c.Gps_Lat = MissingValueR8;
    EXPECT_FALSE(has_key(rx_header(c), "$Gps.Lat="));
    EXPECT_FALSE(has_key(rx_header(c), "$GPS.Datum="));
    c.Gps_Lat = 10.0;
    c.KeyLevel[MTDRecord::LGpsLatLon] = 0;
    EXPECT_FALSE(has_key(rx_header(c), "$Gps.Lon="));
}

TEST_F(AvgHeaderTest, CentreJoinsByColonsAndOrientationByCommas) {
    MTDRecord c = sv.hMTD[0];
    // Elevation is rounded to one decimal, 1510.26 to 1510.3.
    c.Rx_Center = {351000.0, 4101000.0, 1510.26};
    c.Rx_HPR = {45.0f, 0.0f, 0.0f};
    c.KeyLevel[MTDRecord::LRxCenter] = 1;
    c.KeyLevel[MTDRecord::LRxHPR] = 1;
    const std::string text = rx_header(c);
    EXPECT_TRUE(has_line(text, "$Rx.Center=351000:4101000:1510.3")) << text;
    EXPECT_TRUE(has_line(text, "$Rx.HPR=45,0,0"));

    // One missing angle drops the whole key, unlike the channel lists, which write "*" in its
    // place.
    c.Rx_HPR[2] = MissingValue;
    EXPECT_FALSE(has_key(rx_header(c), "$Rx.HPR="));
}

TEST_F(AvgHeaderTest, ChannelKeys) {
    MTDRecord c = sv.hMTD[1];
    // Codes 5 and 14 are written as Hy and Off.
    c.Ch_Cmp = {5, 14};
    c.Ch_Stn = {1000.0, 1050.5};
    c.Ch_Number = {1.0, 2.0};
    c.Ch_Box = {3, 4};
    // Trailing blanks are trimmed from the serial numbers.
    c.Ch_ADCardSN = {"A12  ", "B7"};
    c.Ch_Azimuth = {0.0f, 90.0f};
    c.Ch_Incl = {0.5f, MissingValue};
    // Relies on the channel slots being consecutive, from LChCmp to LChIncl.
    for (int slot = MTDRecord::LChCmp; slot <= MTDRecord::LChIncl; ++slot)
        c.KeyLevel[static_cast<std::size_t>(slot)] = 2;
    const std::string text = rx_header(c);
    EXPECT_TRUE(has_line(text, "$Ch.Cmp=Hy,Off"));
    EXPECT_TRUE(has_line(text, "$Ch.Stn=1000,1050.5"));
    EXPECT_TRUE(has_line(text, "$Ch.Number=1,2"));
    // Box numbers go under the key the Ch group reads them from.
    EXPECT_TRUE(has_line(text, "$Ch.TrkBox=3,4"));
    EXPECT_FALSE(has_key(text, "$Ch.Box="));
    EXPECT_TRUE(has_line(text, "$Ch.ADCardSN=A12,B7"));
    EXPECT_TRUE(has_line(text, "$Ch.Azimuth=0,90"));
    EXPECT_TRUE(has_line(text, "$Ch.Incl=0.5,*"));
}

TEST_F(AvgHeaderTest, ElectrodePointSets) {
    MTDRecord c = sv.hMTD[1];
    c.KeyLevel[MTDRecord::LRxXYZ0] = 2;
    c.KeyLevel[MTDRecord::LRxXYZ2] = 2;
    c.KeyLevel[MTDRecord::LRxUTM1] = 2;
    // Points held by sets 0, 1 and 2, shared by the XYZ and UTM lists. Set 1 has a point, yet
    // $Rx.XYZ1 stays out because its level is not set.
    c.nRxPoint = {2, 1, 0};
    c.Rx_XYZ[0][0] = {-25.0, 0.0, 0.0};
    c.Rx_XYZ[0][1] = {25.0, 0.0, MissingValueR8};
    // The large third coordinate switches to exponent form, while the other two keep their
    // decimals.
    c.Rx_UTM[1][0] = {351000.125, 4101000.5, 1.0E9};
    const std::string text = rx_header(c);
    EXPECT_TRUE(has_line(text, "$Rx.XYZ0=-25:0:0,25:0:*")) << text;
    EXPECT_FALSE(has_key(text, "$Rx.XYZ1="));
    // A set whose level is set but that holds no point.
    EXPECT_TRUE(has_line(text, "$Rx.XYZ2="));
    EXPECT_TRUE(has_line(text, "$Rx.UTM1=351000.125:4101000.5:1.0000000E+09"));
}

TEST_F(AvgHeaderTest, ListValuesAreCutAt80Characters) {
    MTDRecord c = sv.hMTD[1];
    c.KeyLevel[MTDRecord::LRxUTM0] = 2;
    c.nRxPoint[0] = 2;
    // Each number takes 13 characters, so a point is 3 x 13 + 2 colons = 41, and two points with a
    // comma make 83, three over the limit.
    c.Rx_UTM[0][0] = {-12345678.123, -12345678.123, -12345678.123};
    c.Rx_UTM[0][1] = c.Rx_UTM[0][0];
    const std::string text = rx_header(c);
    const std::size_t at = text.find("$Rx.UTM0=");
    // Must stop the test here, since the substr calls below need a valid position.
    ASSERT_NE(at, std::string::npos);
    // 9 is the length of "$Rx.UTM0=".
    const std::string value = text.substr(at + 9, text.find('\n', at) - at - 9);
    EXPECT_EQ(value.size(), 80u);
    // The first 42 characters are the whole first point and its comma, so the cut falls inside the
    // second point.
    EXPECT_EQ(value.substr(0, 42), "-12345678.123:-12345678.123:-12345678.123,");
}

TEST_F(AvgHeaderTest, UnsetLevelsWriteOnlyTheComponent) {
    // A default record has no levels set, so apart from the blank line only the component text
    // appears.
    MTDRecord c;
    c.Rx_Cmp = "TZY";
    c.ZCmp = Tzy;
    EXPECT_EQ(rx_header(c), " \n$Rx.Cmp=TZY\n");
}

}  // namespace
}  // namespace kestrel
