/*
 * Checks how line header values pass between the group records, CSLineRecord and the written name
 * and value pairs, how transmitters are written, how a line is chosen, and how station spacing is
 * found. Header values carry a KeyLevel, and the merge tests set values and levels, merge, and
 * look at which source won. The writer tests compare the pairs in order or count them, and expect
 * -1 and an unchanged count when the buffer is too small.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "support/kit_fixture.h"
#include "survey/cs_line.h"
#include "survey_builders.h"

namespace kestrel {
namespace {

using testing::make_curve;
using testing::make_survey;

// gtest does not allow TEST and TEST_F under one suite name, so tests that need the scripted kit
// stand under this name and the plain ones under CsLine and CsTx.
class CsLineTest : public testing::KitTest {};

// One set of group records that lives through several merges: a test changes a field here and
// merges again into the same header to see whether the new value gets in.
struct Groups {
    JobMDRecord job;
    SurveyMDRecord survey;
    LineMDRecord line;
    StnMDRecord stn;
    RxMDRecord rx;
    UnitMDRecord unit;
    void merge_into(CSLineRecord& c) const { csline_from_md(c, job, survey, line, stn, rx, unit); }
    void take_from(const CSLineRecord& c) { csline_to_md(c, job, survey, line, stn, rx, unit); }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads the first count entries, since a buffer may have more room than was filled.
Pairs pairs_of(const MdRecordBuffers& buf) {
    Pairs p;
    for (int i = 0; i < buf.count; ++i) p.emplace_back(buf.sName[i], buf.sValue[i]);
    return p;
}

std::string value_of(const MdRecordBuffers& buf, const std::string& key) {
    for (int i = 0; i < buf.count; ++i)
        if (buf.sName[i] == key) return buf.sValue[i];
    return "<none>";
}

TEST(CsLine, InitializeGivesTheInitialHeader) {
    CSLineRecord c;
    // These three fields are first given other values, so the checks below show that they were
    // really reset.
    c.Line_Name = "L7";
    c.KeyLevel[CSLineRecord::LUnitPhase] = 3;
    c.UTMStn = 0;
    EXPECT_EQ(csline_initialize(c), 0);
    EXPECT_EQ(c.Line_Name, "0");
    EXPECT_EQ(c.Survey_Datum, "WGS84");
    EXPECT_EQ(c.Stn_TrkInc, 1.0);
    EXPECT_EQ(c.Stn_Left, MissingValueR8);
    EXPECT_EQ(c.UTMStn, 1);
    for (int w : c.KeyLevel) EXPECT_EQ(w, 0);
}

TEST(CsLine, EqualLevelsLetTheLastSourceWinOrTheFirstForStrictKeys) {
    CSLineRecord c;
    Groups g;
    g.line.Name = "A";
    g.line.Number = 10.0;
    g.line.KeyLevel[LineMDRecord::LName] = 2;
    g.line.KeyLevel[LineMDRecord::LNumber] = 2;
    g.merge_into(c);
    g.line.Name = "B";
    g.line.Number = 20.0;
    // Both sources are at level 2. The name goes from "A" to "B", while the number keeps the 10 of
    // the first merge because its key asks for a strictly higher level.
    g.merge_into(c);
    EXPECT_EQ(c.Line_Name, "B");
    EXPECT_EQ(c.Line_Number, 10.0);
    EXPECT_EQ(c.KeyLevel[CSLineRecord::LLineNumber], 2);

    // A higher level replaces a strict key; a lower one replaces nothing.
    g.line.Number = 30.0;
    g.line.KeyLevel[LineMDRecord::LNumber] = 3;
    g.merge_into(c);
    EXPECT_EQ(c.Line_Number, 30.0);
    g.line.Name = "C";
    g.line.KeyLevel[LineMDRecord::LName] = 1;
    // The name "C" comes at level 1 against the 2 already held, so "B" stays.
    g.merge_into(c);
    EXPECT_EQ(c.Line_Name, "B");
}

TEST(CsLine, SurveyArrayOfZeroNeverReplacesTheHeader) {
    CSLineRecord c;
    Groups g;
    // Rank 0 is passed over even at level 3, and the header's level must stay 0 with it. Had the
    // level been taken without the value, the header would claim a source it never had.
    g.survey.Rank = 0;
    g.survey.KeyLevel[SurveyMDRecord::LArray] = 3;
    g.merge_into(c);
    EXPECT_EQ(c.Survey_Array, 1);
    EXPECT_EQ(c.KeyLevel[CSLineRecord::LSurveyArray], 0);
    g.survey.Rank = 3;
    g.merge_into(c);
    EXPECT_EQ(c.Survey_Array, 3);
}

TEST(CsLine, ReceiverRollAboveNinetyDegreesMeansZDown) {
    CSLineRecord c;
    Groups g;
    // Heading 30 becomes the X azimuth. Roll 180 is above 90, so Z points down, which the header
    // holds as ZPositive 2 at the level of the whole triple.
    g.rx.HPR = {30.0f, 0.0f, 180.0f};
    g.rx.KeyLevel[RxMDRecord::LHPR] = 2;
    g.merge_into(c);
    EXPECT_EQ(c.XAzimuth, 30.0f);
    EXPECT_EQ(c.ZPositive, 2);
    EXPECT_EQ(c.KeyLevel[CSLineRecord::LZPositive], 2);
    // Only a strictly higher level replaces them.
    g.rx.HPR = {60.0f, 0.0f, 0.0f};
    g.merge_into(c);
    EXPECT_EQ(c.XAzimuth, 30.0f);

    MdRecordBuffers buf(36);
    ASSERT_EQ(CSLine_to_MdRecords(c, buf), 0);
    // The writer puts the triple together again from XAzimuth 30 and ZPositive 2, giving a roll of
    // 180.
    EXPECT_EQ(value_of(buf, "Rx.HPR"), "30,0,180");
}

// The header goes back into the groups by the same level rule: an edit at
// the user's level replaces the group's value, an older one does not.
TEST(CsLine, HeaderBackIntoTheGroupRecords) {
    Groups g;
    g.job.Name = "From the file";
    g.job.KeyLevel[JobMDRecord::LName] = 2;
    g.line.Azimuth = 45.0f;
    g.line.KeyLevel[LineMDRecord::LAzimuth] = 2;
    g.stn.TrkBeg = 100.0;
    g.stn.KeyLevel[StnMDRecord::LTrkBeg] = 2;
    CSLineRecord c;
    // This merge gives the header the levels of the groups, 2 for the three fields set above. The
    // edits below are measured against them.
    g.merge_into(c);

    c.Job_Name = "Edited";
    c.KeyLevel[CSLineRecord::LJobName] = 3;
    c.Stn_TrkBeg = 7.0;  // changed at the level the group gave it
    c.Line_Azimuth = 60.0f;
    c.KeyLevel[CSLineRecord::LLineAzimuth] = 3;
    c.XAzimuth = 30.0f;
    c.ZPositive = 2;
    // The level is raised for the azimuth alone, yet the group gets the full triple back, with
    // ZPositive 2 turned into a roll of 180.
    c.KeyLevel[CSLineRecord::LXAzimuth] = 3;
    g.take_from(c);
    EXPECT_EQ(g.job.Name, "Edited");
    EXPECT_EQ(g.job.KeyLevel[JobMDRecord::LName], 3);
    EXPECT_FLOAT_EQ(g.line.Azimuth, 60.0f);
    EXPECT_EQ(g.stn.TrkBeg, 7.0);  // equal levels: the header's value goes back
    EXPECT_EQ(g.rx.HPR, (std::array<float, 3>{30.0f, 0.0f, 180.0f}));
    EXPECT_EQ(g.rx.KeyLevel[RxMDRecord::LHPR], 3);

    // And merged again, the header is what it was.
    CSLineRecord again;
    // A fresh header has no levels of its own, so what it ends up with comes from the groups. This
    // shows that the triple splits back into the same azimuth and Z direction.
    g.merge_into(again);
    EXPECT_EQ(again.Job_Name, "Edited");
    EXPECT_FLOAT_EQ(again.XAzimuth, 30.0f);
    EXPECT_EQ(again.ZPositive, 2);
}

TEST(CsLine, HeaderRecordsInOrder) {
    CSLineRecord c;
    c.Job_Name = "  Copper Hill  ";
    c.Job_Date = "2026-12-31";
    c.Survey_Array = 7;  // clamped when written
    c.Line_Name = "L100";
    c.Line_Number = 100.0;
    c.Stn_TrkBeg = 1000.0;
    // A missing value leaves its pair out: Stn.Left does not appear in the list below.
    c.Stn_Left = MissingValueR8;
    c.Survey_UTMZone = -11;
    c.KeyLevel[CSLineRecord::LSurveyDatum] = 1;
    c.Unit_Length = 2;
    c.Unit_E = 0;  // clamped
    MdRecordBuffers buf(36);
    ASSERT_EQ(CSLine_to_MdRecords(c, buf), 0);
    // The order counts as well as the content. Names lose their outer blanks and gain quotes,
    // while the date stays bare. Array 7 comes out as "Tensor" and electric unit 0 as "nV/Am", the
    // results of clamping.
    const Pairs expected = {
        {"Job.Name", "\"Copper Hill\""},
        {"Job.Date", "2026-12-31"},
        {"Survey.Array", "Tensor"},
        {"Line.Name", "\"L100\""},
        {"Line.Number", "100"},
        {"Stn.TrkBeg", "1000"},
        {"Stn.TrkInc", "1"},
        {"Stn.Beg", "0"},
        {"Stn.Inc", "1"},
        {"Survey.Datum", "WGS84"},
        {"Survey.UTMZone", "-11"},
        {"Unit.Length", "ft"},
        {"Unit.E", "nV/Am"},
        {"Unit.B", "pT/A"},
        {"Unit.Phase", "mrad"},
    };
    EXPECT_EQ(pairs_of(buf), expected);
}

TEST(CsLine, UtmZoneOutsideOneToSixtyIsNotWritten) {
    // The limit applies to the zone without its sign: -11 is written in the test above, -75 is
    // not.
    for (int zone : {0, 61, -75}) {
        CSLineRecord c;
        c.Survey_UTMZone = zone;
        MdRecordBuffers buf(36);
        ASSERT_EQ(CSLine_to_MdRecords(c, buf), 0);
        EXPECT_EQ(value_of(buf, "Survey.UTMZone"), "<none>") << zone;
    }
}

TEST_F(CsLineTest, HeaderRecordsNeedRoomForEveryPairWritten) {
    CSLineRecord c;
    for (auto* s : {&c.Job_Name, &c.Job_Area, &c.Job_For, &c.Job_By, &c.Job_Number, &c.Job_Date}) *s = "x";
    c.Line_Azimuth = 45.0f;
    c.Stn_Left = 1.0;
    c.Stn_Right = 2.0;
    c.KeyLevel[CSLineRecord::LSurveyDatum] = 1;
    c.KeyLevel[CSLineRecord::LSurveyProj] = 1;
    c.Survey_UTMZone = 11;
    c.XAzimuth = 0.0f;
    c.KeyLevel[CSLineRecord::LXAzimuth] = 1;
    {
        // An exact fit must succeed. It also fixes the number of pairs at 24, on which the failing
        // case below rests.
        MdRecordBuffers buf(24);
        ASSERT_EQ(CSLine_to_MdRecords(c, buf), 0);
        EXPECT_EQ(buf.count, 24);
    }
    MdRecordBuffers buf(30);
    buf.count = 7;  // 23 free for 24 pairs
    // The answer is queued ahead of the call, for the message the failure brings up.
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(CSLine_to_MdRecords(c, buf), -1);
    // The count stays at 7: a write that does not fit adds nothing to the pairs already there.
    EXPECT_EQ(buf.count, 7);
    EXPECT_NE(err_text().find("CSLine_to_MdRecords.ERROR: Not enough room left in sName(:) & sValue(:) buffers."),
              std::string::npos);
}

TEST(CsTx, NaturalSourceAndMissingStationWriteLittle) {
    CSTxRecord tx = CSTxRecord::initial(0);
    tx.Tx_TrkStn = 5.0;
    // A length with a level is still not written for a natural source.
    tx.KeyLevel[CSTxRecord::LTxLength] = 2;
    MdRecordBuffers buf(8);
    ASSERT_EQ(CSTx_to_MdRecords(tx, 1, buf), 0);
    EXPECT_EQ(pairs_of(buf), (Pairs{{"Tx.TrkStn", "5"}, {"Tx.Stn", "5"}, {"Tx.Type", "Natural"}}));

    // Without a station both Tx.TrkStn and Tx.Stn go, and the type is left alone.
    tx.Tx_TrkStn = MissingValueR8;
    MdRecordBuffers buf2(8);
    ASSERT_EQ(CSTx_to_MdRecords(tx, 1, buf2), 0);
    EXPECT_EQ(pairs_of(buf2), (Pairs{{"Tx.Type", "Natural"}}));
}

TEST(CsTx, BipoleWritesCentreAzimuthAndLengthInTheLengthUnit) {
    CSTxRecord tx = CSTxRecord::initial(1);
    tx.Tx_Type = 2;
    tx.Tx_Center = {500000.0, 4000000.25, 0.0};
    tx.Tx_Azimuth = 45.0f;
    // Lengths are held in metres and written in the unit passed to the writer. Unit 2 is feet, so
    // 304.8 / 0.3048 gives "1000 ft".
    tx.Tx_Length = 304.8f;
    for (int w : {CSTxRecord::LTxCenter, CSTxRecord::LTxAzimuth, CSTxRecord::LTxLength}) tx.KeyLevel[w] = 1;
    MdRecordBuffers buf(7);
    ASSERT_EQ(CSTx_to_MdRecords(tx, 2, buf), 0);
    const Pairs expected = {
        {"Tx.TrkStn", "2"},           {"Tx.Stn", "2"},      {"Tx.Type", "Bipole"},   {"Tx.CenterX", "500000"},
        {"Tx.CenterY", "4000000.25"}, {"Tx.Azimuth", "45"}, {"Tx.Length", "1000 ft"}};
    EXPECT_EQ(pairs_of(buf), expected);

    // Fields whose level was never set are not written.
    tx.KeyLevel = {};
    MdRecordBuffers buf2(7);
    ASSERT_EQ(CSTx_to_MdRecords(tx, 1, buf2), 0);
    // What remains is Tx.TrkStn, Tx.Stn and Tx.Type.
    EXPECT_EQ(buf2.count, 3);
}

// A reader keeps a transmitter's centre, azimuth and length from the block
// before: a transmitter that lacks one of them writes it missing once a block
// before gave it.
TEST(CsTx, AValueABlockBeforeGaveIsWrittenMissing) {
    CSTxRecord bipole = CSTxRecord::initial(0);
    bipole.Tx_Type = 2;
    bipole.Tx_Center = {350000.0, 4100000.0, 0.0};
    bipole.Tx_Azimuth = 58.0f;
    // The bipole gives a centre and an azimuth but no length; the loop below gives a length alone.
    for (int w : {CSTxRecord::LTxCenter, CSTxRecord::LTxAzimuth}) bipole.KeyLevel[w] = 2;
    CSTxRecord loop = CSTxRecord::initial(1);
    loop.Tx_Type = 3;
    loop.Tx_Length = 500.0f;
    loop.KeyLevel[CSTxRecord::LTxLength] = 2;

    // Passed to both calls, in the order of the blocks, so that the second knows which keys the
    // first has written. The loop has to cancel the centre and azimuth with "*", while its length
    // is its own.
    TxKeysHeld held;
    MdRecordBuffers first(8), second(8);
    ASSERT_EQ(CSTx_to_MdRecords(bipole, 1, first, &held), 0);
    ASSERT_EQ(CSTx_to_MdRecords(loop, 1, second, &held), 0);
    EXPECT_EQ(pairs_of(second), (Pairs{{"Tx.TrkStn", "2"},
                                       {"Tx.Stn", "2"},
                                       {"Tx.Type", "Loop"},
                                       {"Tx.CenterX", "*"},
                                       {"Tx.CenterY", "*"},
                                       {"Tx.Azimuth", "*"},
                                       {"Tx.Length", "500 m"}}));
    // Written alone, nothing is held from before.
    MdRecordBuffers alone(8);
    ASSERT_EQ(CSTx_to_MdRecords(loop, 1, alone), 0);
    // The same loop without held needs four pairs instead of seven, as there is nothing to cancel.
    EXPECT_EQ(alone.count, 4);
}

TEST_F(CsLineTest, TransmitterRecordsNeedRoomForEveryPairWritten) {
    CSTxRecord tx = CSTxRecord::initial(0);
    tx.Tx_Type = 3;
    for (int w : {CSTxRecord::LTxCenter, CSTxRecord::LTxAzimuth, CSTxRecord::LTxLength}) tx.KeyLevel[w] = 1;
    // Station twice, type, two centre coordinates, azimuth and length make seven pairs, one more
    // than fits.
    MdRecordBuffers buf(6);
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(CSTx_to_MdRecords(tx, 1, buf), -1);
    EXPECT_EQ(buf.count, 0);
    EXPECT_NE(err_text().find("CSTx_to_MdRecords.ERROR"), std::string::npos);
}

// ---------------------------------------------------------------- line choice

Survey survey_of_lines(int n) {
    Survey sv;
    sv.LineList.nLines = n;
    for (int i = 0; i < n; ++i) sv.LineList.sLineName[i] = "L" + std::to_string(100 * (i + 1));
    // An index outside the lists used here, so a test can tell that the dialog function has set
    // iLine.
    sv.iLine = 5;
    return sv;
}

TEST_F(CsLineTest, NoLineOrOneLineNeedsNoDialog) {
    Survey none = survey_of_lines(0);
    // The result is 1 without lines, 0 when a line is set and 2 when the user backs out.
    EXPECT_EQ(MTD_Select_Line_Dialog(none), 1);
    Survey one = survey_of_lines(1);
    EXPECT_EQ(MTD_Select_Line_Dialog(one), 0);
    EXPECT_EQ(one.iLine, 0);
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(CsLineTest, ContinueTakesTheChosenLine) {
    Survey sv = survey_of_lines(3);
    // List positions count from 1 and iLine from 0, so choosing 2 gives iLine 1.
    ui().choose(IDF_SELECT_LINE_LIST, 2);
    ui().push(IDF_SELECT_LINE_CONTINUE);
    EXPECT_EQ(MTD_Select_Line_Dialog(sv), 0);
    EXPECT_EQ(sv.iLine, 1);
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    EXPECT_EQ(ui().dialogs_shown()[0].id, IDD_SELECT_LINE);
}

TEST_F(CsLineTest, ContinueWithoutAChoiceKeepsTheFirstLine) {
    Survey sv = survey_of_lines(2);
    ui().push(IDF_SELECT_LINE_CONTINUE);
    EXPECT_EQ(MTD_Select_Line_Dialog(sv), 0);
    // The 5 set by survey_of_lines has become 0, although nothing was chosen in the list.
    EXPECT_EQ(sv.iLine, 0);
}

TEST_F(CsLineTest, CancelAndTheCloseBoxEndTheChoice) {
    Survey sv = survey_of_lines(3);
    // The third line is selected before Cancel, but the selection must not reach iLine, which ends
    // at 0.
    ui().choose(IDF_SELECT_LINE_LIST, 3);
    ui().push(IDF_SELECT_LINE_CANCEL);
    EXPECT_EQ(MTD_Select_Line_Dialog(sv), 2);
    EXPECT_EQ(sv.iLine, 0);

    ui().choose(IDF_SELECT_LINE_LIST, 3);
    ui().close_dialog();
    EXPECT_EQ(MTD_Select_Line_Dialog(sv), 2);
    EXPECT_EQ(sv.iLine, 0);
}

// ---------------------------------------------------------------- station scale

std::vector<MTDRecord> curves_at(std::vector<double> stations, double tx = 1.0, float length = 50.0f) {
    std::vector<MTDRecord> curves;
    for (double s : stations) {
        MTDRecord c = make_curve({.tx = tx, .rx = s, .freq = {1.0f}});
        c.Rx_Length = length;
        curves.push_back(c);
    }
    return curves;
}

TEST_F(CsLineTest, StationScaleNeedsCurvesAndStations) {
    Survey sv;
    UnitMDRecord unit;
    StnMDRecord stn;
    // An empty survey gives 1, against 0 for a finished update.
    EXPECT_EQ(mtd_stnscale_update(sv, unit, stn), 1);
}

TEST_F(CsLineTest, OneStationSpacingIsTheDipoleLength) {
    // One station has no neighbour to measure a distance to, so the dipole length of 25 serves as
    // both the spacing and the station increment.
    Survey sv = make_survey(curves_at({100.0}, 1.0, 25.0f));
    UnitMDRecord unit;
    StnMDRecord stn;
    ASSERT_EQ(mtd_stnscale_update(sv, unit, stn), 0);
    EXPECT_EQ(sv.StaticCorrection.MedianDipoleLength, 25.0f);
    EXPECT_EQ(sv.StaticCorrection.MedianStnSpacing, 25.0f);
    EXPECT_EQ(stn.TrkInc, 25.0);
}

TEST_F(CsLineTest, MissingNumberingIsFilledFromTheStations) {
    std::vector<double> stations;
    // Gives 21 stations, with 2000 among them. Steps of 50 are exact in a double, so the loop does
    // not miss its end.
    for (double s = 1000.0; s <= 2000.0; s += 50.0) stations.push_back(s);
    Survey sv = make_survey(curves_at(stations));
    UnitMDRecord unit;
    StnMDRecord stn;
    ASSERT_EQ(mtd_stnscale_update(sv, unit, stn), 0);
    EXPECT_EQ(stn.TrkBeg, 1000.0);
    EXPECT_EQ(stn.TrkInc, 50.0);
    EXPECT_EQ(stn.Beg, 1000.0);
    EXPECT_EQ(stn.Inc, 50.0);
    EXPECT_EQ(stn.UnitScale, 1.0);
    EXPECT_EQ(stn.TrkUnitScale, 1.0);
    EXPECT_EQ(stn.Left, 1000.0);
    EXPECT_EQ(stn.Right, 2000.0);
    EXPECT_EQ(stn.TrkEnd, HugeValueR8);  // present already
    EXPECT_EQ(sv.StaticCorrection.MedianStnSpacing, 50.0f);
    // The numbering is also put into the survey's own line header, not just into the station
    // group.
    EXPECT_EQ(sv.CSLine.Stn_TrkInc, 50.0);
    EXPECT_EQ(sv.CSLine.Stn_Right, 2000.0);
}

TEST_F(CsLineTest, ClientNumberingScalesTheSpacingAndPlotEnds) {
    Survey sv = make_survey(curves_at({100.0, 110.0, 120.0, 130.0}));
    UnitMDRecord unit;
    unit.Length = 2;
    StnMDRecord stn;
    // Beg and Inc are given and TrkInc is left to be filled. It takes the client's 25, not the 10
    // between the stations.
    stn.TrkBeg = 100.0;
    stn.Beg = 0.0;
    stn.Inc = 25.0;
    ASSERT_EQ(mtd_stnscale_update(sv, unit, stn), 0);
    EXPECT_EQ(stn.TrkInc, 25.0);  // the client increment
    EXPECT_NEAR(stn.UnitScale, 0.3048, 1e-12);
    // The dipole length is turned from metres into feet: 50 / 0.3048 is about 164.04.
    EXPECT_FLOAT_EQ(sv.StaticCorrection.MedianDipoleLength, 50.0f / 0.3048f);
    EXPECT_EQ(stn.Left, 0.0);
    // Plot ends are in client numbers. Station 130 lies 30 beyond TrkBeg 100, and with equal
    // increments that is 30 beyond Beg 0.
    EXPECT_EQ(stn.Right, 30.0);
    EXPECT_EQ(sv.StaticCorrection.MedianStnSpacing, 10.0f);
}

TEST_F(CsLineTest, SpacingIsTakenOverDistinctStations) {
    // Stations 100 and 100 (two transmitters), 200, 300.
    std::vector<MTDRecord> curves = curves_at({100.0, 200.0, 300.0}, 1.0);
    curves.push_back(curves_at({100.0}, 2.0)[0]);
    Survey sv = make_survey(curves);
    // A station counts once for each transmitter that reaches it, so three positions give four
    // receiver entries.
    ASSERT_EQ(sv.NCSRx, 4);
    UnitMDRecord unit;
    StnMDRecord stn;
    ASSERT_EQ(mtd_stnscale_update(sv, unit, stn), 0);
    EXPECT_EQ(stn.TrkInc, 100.0);

    // Every station from two transmitters: the spacing stays that of the line.
    std::vector<MTDRecord> both = curves_at({100.0, 200.0, 300.0, 400.0, 500.0}, 1.0);
    // Sorted, the ten entries have nine steps between them: five of 0 and four of 100. Their
    // median would be 0, so the expected 100 holds only if repeated positions are counted once.
    // The case above, with steps 0, 100 and 100, gives 100 either way.
    for (auto& c : curves_at({100.0, 200.0, 300.0, 400.0, 500.0}, 2.0)) both.push_back(c);
    Survey sv2 = make_survey(both);
    ASSERT_EQ(sv2.NCSRx, 10);
    StnMDRecord stn2;
    ASSERT_EQ(mtd_stnscale_update(sv2, unit, stn2), 0);
    EXPECT_EQ(stn2.TrkInc, 100.0);
    EXPECT_EQ(sv2.StaticCorrection.MedianStnSpacing, 100.0f);
}

}  // namespace
}  // namespace kestrel
