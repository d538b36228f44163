// The Tx, Rx, Ch and Vesk groups.
#include <gtest/gtest.h>

#include "md_fixture.h"
#include "metadata/vesk_mdata.h"

namespace kestrel::testing {
namespace {

using Instruments = MetadataTest;

// The index in the key picks the point, and nTxXYZ takes the index of the last line, not a count:
// XYZ1 leaves 1 and XYZ0 then brings it back to 0. A part left out is stored as 0.
TEST_F(Instruments, TxPointKeys) {
    line("$ Tx.XYZ1=100:200");
    EXPECT_DOUBLE_EQ(md.Tx_MD.XYZ[1][1], 200.0);
    EXPECT_DOUBLE_EQ(md.Tx_MD.XYZ[1][2], 0.0);
    EXPECT_EQ(md.Tx_MD.nTxXYZ, 1);
    line("$ Tx.XYZ0=1,2,3");
    EXPECT_EQ(md.Tx_MD.nTxXYZ, 0);
    line("$ Tx.XYZ2=0,0,1e12");  // silently limited to 9.9E30
    EXPECT_DOUBLE_EQ(md.Tx_MD.XYZ[2][2], 1e12);
    // Tx.Point2 fills the same XYZ[2] as Tx.XYZ2 but has the tighter limit of 9.9E9 and warns, so
    // the 1e12 that was accepted just above comes back as 9.9E9.
    line_boxed("$ Tx.Point2=0,0,1e12");
    EXPECT_DOUBLE_EQ(md.Tx_MD.XYZ[2][2], 9.9E9);
    line("$ Tx.UTM3=500000,4000000");
    EXPECT_EQ(md.Tx_MD.nTxUTM, 3);
    EXPECT_DOUBLE_EQ(md.Tx_MD.UTM[3][2], 0.0);
}

// A point given as missing is no point; a missing part of one is 0.
TEST_F(Instruments, TxPointGivenMissing) {
    line("$ Tx.UTM2=351000:4101000:1500");
    // The count still follows the index in the key, so nTxUTM is 2 although point 2 now holds
    // nothing. Code that walks the points has to test is_present and not rely on the count.
    line("$ Tx.UTM2=*");
    EXPECT_EQ(md.Tx_MD.nTxUTM, 2);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(is_present(md.Tx_MD.UTM[2][k])) << k;
    line("$ Tx.UTM3=350600:4100000:*");
    EXPECT_DOUBLE_EQ(md.Tx_MD.UTM[3][0], 350600.0);
    EXPECT_DOUBLE_EQ(md.Tx_MD.UTM[3][2], 0.0);
    line("$ Tx.XYZ1=*:*");
    EXPECT_FALSE(is_present(md.Tx_MD.XYZ[1][0]));
}

// A centre, azimuth or length given as missing is none, as a save writes one
// that a transmitter lacks after a block that gave it.
TEST_F(Instruments, TxCentreAzimuthAndLengthGivenMissing) {
    line("$ Tx.Azimuth=58");
    line("$ Tx.Length=1200 m");
    line("$ Tx.CenterX=350000");
    line("$ Tx.Center=350000:4100000:1500");
    line("$ Tx.Azimuth=*");
    // One value stands for both lengths, so one "*" clears both.
    line("$ Tx.Length=*");
    line("$ Tx.Center=*");
    EXPECT_FALSE(is_present(md.Tx_MD.Azimuth));
    EXPECT_FALSE(is_present(md.Tx_MD.Length[0]));
    EXPECT_FALSE(is_present(md.Tx_MD.Length[1]));
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(is_present(md.Tx_MD.Center[k])) << k;
    // The keys of a single axis do not fill in the others: Center[1] stays missing here, whereas a
    // missing part inside a whole point, as in UTM3 above, becomes 0.
    line("$ Tx.CenterX=350000");
    line("$ Tx.CenterY=*");
    EXPECT_DOUBLE_EQ(md.Tx_MD.Center[0], 350000.0);
    EXPECT_FALSE(is_present(md.Tx_MD.Center[1]));
}

// Both failures show a box, and the status tells them apart: -1 when the key has no readable
// index, 1 when the index is outside 0 to 4.
TEST_F(Instruments, TxPointIndexErrors) {
    EXPECT_EQ(line_boxed("$ Tx.XYZ=1,2"), -1);
    EXPECT_TRUE(err_has("Tx_MD_READ.WARNING: unable to read index value from"));
    EXPECT_EQ(line_boxed("$ Tx.XYZ5=1,2"), 1);
    EXPECT_TRUE(err_has("Index=5 <0 or >4"));
    line_boxed("$ Tx.UTMZone=12");  // taken as a UTM point without digits
    EXPECT_EQ(md.Tx_MD.nTxUTM, 0);
}

// Lengths are stored in metres. A unit in the value applies to that line (300 x 0.3048 = 91.44);
// without one, the last Unit.Length applies (200 x 0.3048 = 60.96), so the Unit line has to come
// first.
TEST_F(Instruments, TxLengthsUnitsAndLevels) {
    line("$ Tx.Length=300ft");
    EXPECT_NEAR(md.Tx_MD.Length[0], 91.44f, 1e-3);
    EXPECT_NEAR(md.Tx_MD.Length[1], 91.44f, 1e-3);
    line("$ Unit.Length=ft");
    line("$ Tx.Length=300,200");
    EXPECT_NEAR(md.Tx_MD.Length[1], 60.96f, 1e-3);
    line("$ Unit.Length=m");
    line_boxed("$ Tx.Length=0");
    EXPECT_FLOAT_EQ(md.Tx_MD.Length[0], 0.01f);
    mdp_initialize_md(md, 1);
    line("$ Tx.Length=300,400", LevelAvg);
    // LevelMde ranks below LevelAvg, so 250 does not replace the stored 300. The second length
    // ends as the kept first one, 300, neither 400 nor 250.
    line("$ Tx.Length=250", LevelMde);
    EXPECT_FLOAT_EQ(md.Tx_MD.Length[0], 300.0f);
    EXPECT_FLOAT_EQ(md.Tx_MD.Length[1], 300.0f);
}

TEST_F(Instruments, TxOtherKeys) {
    // The blank second field yields 90, not 0, while the fields around it are read as given.
    line("$ Tx.HPR=45,,10");
    EXPECT_FLOAT_EQ(md.Tx_MD.HPR[0], 45.0f);
    EXPECT_FLOAT_EQ(md.Tx_MD.HPR[1], 90.0f);
    EXPECT_FLOAT_EQ(md.Tx_MD.HPR[2], 10.0f);
    // The last value given fills the rest of the array, so element 15 holds 0.2.
    line("$ Tx.Sense=0.1,0.2");
    EXPECT_FLOAT_EQ(md.Tx_MD.Sense[0], 0.1f);
    EXPECT_FLOAT_EQ(md.Tx_MD.Sense[15], 0.2f);
    // A duty of 0.5 is taken as a fraction and stored as 50 percent. Out-of-range values differ by
    // key: Duty and Delay are held at their upper limits, 100 and 10000, but Amp falls back to
    // 1.0.
    line("$ Tx.Duty=0.5");
    EXPECT_FLOAT_EQ(md.Tx_MD.Duty, 50.0f);
    line_boxed("$ Tx.Duty=150");
    EXPECT_FLOAT_EQ(md.Tx_MD.Duty, 100.0f);
    line_boxed("$ Tx.Amp=20000");
    EXPECT_FLOAT_EQ(md.Tx_MD.Amp, 1.0f);
    EXPECT_TRUE(err_has("TxAmp will be set to 1.0"));
    line_boxed("$ Tx.NWaveform=*");
    EXPECT_EQ(md.Tx_MD.NWaveform, 4);
    line_boxed("$ Tx.Delay=20000");
    EXPECT_FLOAT_EQ(md.Tx_MD.Delay, 10000.0f);
    EXPECT_TRUE(err_has("usec"));
    EXPECT_EQ(line("$ Tx.Colour=red"), 3);
}

// Point 0 plays no part: the centre is the mean of points 1 and 2, (0 + 1000) / 2 = 500 and (0 +
// 10) / 2 = 5. The length is horizontal, since counting the 10 in z would give about 1000.05.
// Heading runs from +y towards +x, hence 0 and then 90 degrees.
TEST(TxDerived, CentreHeadingAndLength) {
    TxMDRecord tx;
    tx.XYZ[1] = {0, 0, 0};
    tx.XYZ[2] = {0, 1000, 10};
    tx.nTxXYZ = 2;
    EXPECT_EQ(tx_md_xyzn_to_xyzc(tx), 0);
    EXPECT_DOUBLE_EQ(tx.Center[1], 500.0);
    EXPECT_DOUBLE_EQ(tx.Center[2], 5.0);
    EXPECT_NEAR(tx.HPR[0], 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(tx.Length[1], 1000.0f);
    tx.XYZ[2] = {1000, 0, 0};
    tx_md_xyzn_to_xyzc(tx);
    EXPECT_NEAR(tx.HPR[0], 90.0f, 1e-3);
}

TEST_F(Instruments, RxPointSets) {
    line("$ Rx.XYZ1=1:2:3,4:5:6");
    EXPECT_EQ(md.Rx_MD.nXYZPoint[1], 2);
    EXPECT_DOUBLE_EQ(md.Rx_MD.XYZ[1][1][2], 6.0);
    // Without colons the values are taken three at a time, so four values make two points: 1, 2, 3
    // and then 4 with its missing parts set to 0.
    line("$ Rx.XYZ1=1,2,3,4");
    EXPECT_EQ(md.Rx_MD.nXYZPoint[1], 2);
    EXPECT_DOUBLE_EQ(md.Rx_MD.XYZ[1][1][0], 4.0);
    EXPECT_DOUBLE_EQ(md.Rx_MD.XYZ[1][1][1], 0.0);
    // Seventeen points are one more than a set holds; the last is dropped without a box.
    std::string many = "$ Rx.XYZ2=";
    for (int i = 0; i < 17; ++i) many += (i ? "," : "") + std::to_string(i) + ":1:2";
    line(many);
    EXPECT_EQ(md.Rx_MD.nXYZPoint[2], 16);
    EXPECT_EQ(line_boxed("$ Rx.XYZ3=1"), 1);
    EXPECT_TRUE(err_has("Index=3 <0 or >2"));
    EXPECT_EQ(line_boxed("$ Rx.XYZ=1"), -1);
    // Both keys limit 1e31 to 9.9E30, but XYZ does it silently and UTM shows a box.
    line("$ Rx.XYZ0=1e31");
    EXPECT_DOUBLE_EQ(md.Rx_MD.XYZ[0][0][0], 9.9E30);
    line_boxed("$ Rx.UTM0=1e31");
    EXPECT_DOUBLE_EQ(md.Rx_MD.UTM[0][0][0], 9.9E30);
}

TEST_F(Instruments, RxCentreHeadingLengthsAreas) {
    line("$ Rx.Center=100:200");
    EXPECT_DOUBLE_EQ(md.Rx_MD.Center[2], 0.0);
    // North replaces the second coordinate alone; the 100 from the Center line stays.
    line("$ Rx.North=300");
    EXPECT_DOUBLE_EQ(md.Rx_MD.Center[0], 100.0);
    EXPECT_DOUBLE_EQ(md.Rx_MD.Center[1], 300.0);
    line("$ Rx.HPR=10,,0");
    EXPECT_FLOAT_EQ(md.Rx_MD.HPR[1], 90.0f);
    line_boxed("$ Rx.HPR=400");
    EXPECT_FLOAT_EQ(md.Rx_MD.HPR[0], 360.0f);
    line("$ Unit.Length=ft");
    line("$ Rx.Length=100");
    EXPECT_NEAR(md.Rx_MD.Length[1], 30.48f, 1e-3);
    // The unit after the last value covers the whole line, so 100 is stored as metres too,
    // although Unit.Length is still ft.
    line("$ Rx.Length=100,80m");
    EXPECT_FLOAT_EQ(md.Rx_MD.Length[0], 100.0f);
    EXPECT_FLOAT_EQ(md.Rx_MD.Length[1], 80.0f);
    line("$ Unit.Length=m");
    // A length of 0 is refused, not raised to a minimum as for Tx.Length: the 50 is taken and the
    // second length keeps its earlier 80.
    line_boxed("$ Rx.Length=50,0");
    EXPECT_FLOAT_EQ(md.Rx_MD.Length[0], 50.0f);
    EXPECT_FLOAT_EQ(md.Rx_MD.Length[1], 80.0f);
    EXPECT_TRUE(err_has("Values will not be used."));
    // Area raises 0 to 1.0E-6 silently, while AreaX does the same with a box. In the next Area
    // line the second field is recognised as a unit, and the one number fills the three areas.
    line("$ Rx.Area=0");
    EXPECT_FLOAT_EQ(md.Rx_MD.Area[2], 1.0E-6f);
    line("$ Rx.Area=2,m^2");
    EXPECT_FLOAT_EQ(md.Rx_MD.Area[2], 2.0f);
    line_boxed("$ Rx.AreaX=0");
    EXPECT_FLOAT_EQ(md.Rx_MD.Area[0], 1.0E-6f);
}

TEST_F(Instruments, RxTextsSensorsAndStatuses) {
    line("$ Rx.Cmp=Ex,Hy,Hz");
    EXPECT_EQ(md.Rx_MD.Cmp, "ExHyHz");
    line("$ Rx.Sensor=Bfield");
    EXPECT_EQ(md.Rx_MD.SensorKind, 3);
    // A number given as the sensor is taken as an antenna serial number: it sets kind 4 and AntSN,
    // and AntSN takes the level of the line as if it had its own key.
    line("$ Rx.Sensor=1234");
    EXPECT_EQ(md.Rx_MD.SensorKind, 4);
    EXPECT_EQ(md.Rx_MD.AntSN, 1234);
    EXPECT_EQ(md.Rx_MD.KeyLevel[RxMDRecord::LAntSN], LevelAvg);
    line_boxed("$ Rx.AntSN=-5");
    EXPECT_EQ(md.Rx_MD.AntSN, 0);
    EXPECT_TRUE(err_has("Rx.AntSN = -5 < 0 or > 2147483647"));
    line_boxed("$ Rx.AntScale=1e12");
    EXPECT_FLOAT_EQ(md.Rx_MD.AntScale, 1.0f);
    // The order is station, x, y, z: 600 lands in PltUTM[1] and 5 in PltXYZ[2]. PltUTM is filled
    // without taking a level, so its KeyLevel stays 0.
    line("$ Rx.PltSXYZ=10,500,600,5");
    EXPECT_DOUBLE_EQ(md.Rx_MD.PltXYZ[2], 5.0);
    EXPECT_DOUBLE_EQ(md.Rx_MD.PltUTM[1], 600.0);
    EXPECT_EQ(md.Rx_MD.KeyLevel[RxMDRecord::LPltUTM], 0);
    EXPECT_EQ(line("$ Rx.TrkStn=*"), -1);
    EXPECT_EQ(line("$ Rx.RxLoc=5"), 0);
    EXPECT_EQ(line("$ Rx.Foo=5"), 3);
    line_boxed("$ Rx.TrkStn=1e10");
    // The number format is part of the expected text: a fixed width with a mantissa below 1, so
    // 1e10 prints as 0.1000E+11, blanks included.
    EXPECT_TRUE(err_has("Rx.TrkStn =   0.1000E+11 <  -0.9900E+10  or >   0.9900E+10"));
}

// The number of values sets NumOn, and the last value fills the remaining channels: Hy, code 5,
// reaches channel 16 (index 15) while NumOn is 2. The longer Stn list then raises NumOn to 3.
TEST_F(Instruments, ChannelFillAndCount) {
    line("$ Ch.Cmp=Ex,Hy");
    EXPECT_EQ(md.Ch_MD.NumOn, 2);
    EXPECT_EQ(md.Ch_MD.CmpCode[15], 5);
    EXPECT_EQ(md.Ch_MD.Cmp[1], "Hy");
    line("$ Ch.Stn=10,20,30");
    EXPECT_EQ(md.Ch_MD.NumOn, 3);
    EXPECT_DOUBLE_EQ(md.Ch_MD.Stn[15], 30.0);
    line_boxed("$ Ch.Azimuth=400");
    EXPECT_FLOAT_EQ(md.Ch_MD.Azimuth[0], 360.0f);
    line("$ Ch.Azimuth=-400");  // second warning: error file only
    EXPECT_EQ(md.Ch_MD.nWarn[ChMDRecord::LAzimuth], 2);
    line("$ Unit.Length=ft");
    line("$ Ch.Length=100");
    EXPECT_NEAR(md.Ch_MD.Length[3], 30.48f, 1e-3);
}

// Box numbers are written as Ch.TrkBox; files written earlier hold Ch.Box.
TEST_F(Instruments, ChannelBoxUnderEitherKey) {
    EXPECT_EQ(line("$ Ch.TrkBox=3,4"), 0);
    EXPECT_EQ(md.Ch_MD.TrkBox[0], 3);
    EXPECT_EQ(md.Ch_MD.TrkBox[1], 4);
    EXPECT_EQ(line("$ Ch.Box=5,6"), 0);
    EXPECT_EQ(md.Ch_MD.TrkBox[0], 5);
    EXPECT_EQ(md.Ch_MD.TrkBox[1], 6);
}

// RX1 takes x, y, z per channel; values past 16 channels are left out with a
// warning instead of running past the record.
TEST_F(Instruments, ChannelElectrodesBeyondSixteenChannels) {
    std::string text = "$ Ch.Rx1=";
    // 51 values are 17 channels of 3. Value 47 is the last that fits, at 15 x 3 + 2, and the
    // missing Rx2 shows that 48 to 50 did not spill into the next array.
    for (int k = 0; k < 51; ++k) text += (k ? "," : "") + std::to_string(k);
    line_boxed(text);
    EXPECT_DOUBLE_EQ(md.Ch_MD.Rx1[15][2], 47.0);
    EXPECT_TRUE(err_has("Ch.Rx1 has 51 values, more than 48 (16 channels x 3)"));
    EXPECT_FALSE(is_present(md.Ch_MD.Rx2[0][0]));
}

// Digits are powers of two: "34" gives 2^(3+4) = 128, and the digit after "-" is subtracted, so
// "3-2" gives 2^(3-2) = 2. Stage and attenuator hold the digit plus one, 4 and 3 here, which
// leaves 0 for a stage that is not given.
TEST(ChParsers, GainTexts) {
    float gain = 0;
    std::array<int, 3> stage{};
    int atten = 0;
    EXPECT_EQ(str_to_fchngain("000", gain, stage, atten), 0);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    EXPECT_EQ(str_to_fchngain("34", gain, stage, atten), 0);
    EXPECT_FLOAT_EQ(gain, 128.0f);
    EXPECT_EQ(str_to_fchngain("3-2", gain, stage, atten), 0);
    EXPECT_FLOAT_EQ(gain, 2.0f);
    EXPECT_EQ(stage, (std::array<int, 3>{4, 0, 0}));
    EXPECT_EQ(atten, 3);
    EXPECT_EQ(str_to_fchngain("3*", gain, stage, atten), 1);
}

// The word is hexadecimal and each field is named by its lowest bit: b0 and b6 have two bits, b2
// and b8 three, b5 and b11 one. 0024 sets bits 2 and 5, which gives b2 = 1 and b5 = 1. Blank or
// non-hexadecimal text returns 1.
TEST(ChParsers, StatusWords) {
    ChannelStatus bits;
    EXPECT_EQ(str_to_ichnstatus("    ", bits), 1);
    EXPECT_EQ(str_to_ichnstatus("0FFF", bits), 0);
    EXPECT_EQ(bits.b0, 3);
    EXPECT_EQ(bits.b2, 7);
    EXPECT_EQ(bits.b5, 1);
    EXPECT_EQ(bits.b6, 3);
    EXPECT_EQ(bits.b8, 7);
    EXPECT_EQ(bits.b11, 1);
    EXPECT_EQ(str_to_ichnstatus("0024", bits), 0);
    EXPECT_EQ(bits.b2, 1);
    EXPECT_EQ(bits.b5, 1);
    EXPECT_EQ(str_to_ichnstatus("XYZ", bits), 1);
}

// The parser returns 3 for this group, so the reader is called with a line built by direct(). In
// MxTx a blank separates the parts, and the tags are read in either case.
TEST_F(Instruments, VeskIsNotDispatchedButReadsDirectly) {
    EXPECT_EQ(line("$ Vesk.MxBat=12.5"), 3);
    VeskMDRecord vesk;
    vesk_md_initialize(vesk, 1);
    Direct d;
    EXPECT_EQ(Vesk_MD_Read(direct(d, "Vesk.MxTx", "MXTX", "-B1:TX2 +b3:tx4"), LevelAvg, vesk), 0);
    EXPECT_EQ(vesk.MxTxBox, (VeskMDRecord::Parts{1, 3}));
    EXPECT_EQ(vesk.MxTxChannel, (VeskMDRecord::Parts{2, 4}));
    ui().answer(kit::AnswerOK);
    Vesk_MD_Read(direct(d, "Vesk.MxBat", "MXBAT", "25"), LevelAvg, vesk);
    EXPECT_FLOAT_EQ(vesk.MxBat, 20.0f);
    // This warning is counted but shows no box, because the one for 25 was the first; the single
    // answer queued above is therefore enough.
    Vesk_MD_Read(direct(d, "Vesk.MxBat", "MXBAT", "0"), LevelAvg, vesk);
    EXPECT_FLOAT_EQ(vesk.MxBat, 0.0f);
    EXPECT_EQ(vesk.nWarn, 2);
    std::string rx;
    for (int i = 0; i < 20; ++i) rx += (i ? "," : "") + std::string("-b1:rx2");
    Vesk_MD_Read(direct(d, "Vesk.MxRx", "MXRX", rx), LevelAvg, vesk);
    EXPECT_EQ(vesk.nMxRx, 16);
}

// A part whose tag or ":" is missing reads no number from outside the text.
TEST_F(Instruments, VeskPartsWithoutTagOrColon) {
    VeskMDRecord vesk;
    Direct d;
    Vesk_MD_Read(direct(d, "Vesk.MxTx", "MXTX", "-b7"), LevelAvg, vesk);
    EXPECT_EQ(vesk.MxTxBox, (VeskMDRecord::Parts{7, 0}));
    EXPECT_EQ(vesk.MxTxChannel, (VeskMDRecord::Parts{0, 0}));
    // The text before the colon has no "b" tag, so its 12 is not taken as a box number, and the 7
    // of the previous line is replaced by 0.
    Vesk_MD_Read(direct(d, "Vesk.MxTx", "MXTX", "12:tx9"), LevelAvg, vesk);
    EXPECT_EQ(vesk.MxTxBox, (VeskMDRecord::Parts{0, 0}));
    EXPECT_EQ(boxes(), 0u);
}

}  // namespace
}  // namespace kestrel::testing
