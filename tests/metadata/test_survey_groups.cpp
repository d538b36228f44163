// The Job, Survey, Unit, Grid, Line and Stn groups.
#include <gtest/gtest.h>

#include "md_fixture.h"

namespace kestrel::testing {
namespace {

using Groups = MetadataTest;

class NumericKeys : public MetadataTest, public ::testing::WithParamInterface<NumCase> {};

// The expected number of boxes also matters when it is 0: it separates a value that is accepted or
// replaced silently from one that is limited with a warning.
TEST_P(NumericKeys, StoresAndClamps) {
    const NumCase& c = GetParam();
    line_boxed(c.line, c.boxes);
    EXPECT_DOUBLE_EQ(c.get(md), c.expect) << c.line;
}

// Named getters let the table rows pass a plain function pointer. Integer fields such as the zone
// are widened to double, so one case type serves them too.
double stn_trkinc(const MetadataRecords& m) { return m.Stn_MD.TrkInc; }
double stn_inc(const MetadataRecords& m) { return m.Stn_MD.Inc; }
double stn_unitscale(const MetadataRecords& m) { return m.Stn_MD.UnitScale; }
double stn_beg(const MetadataRecords& m) { return m.Stn_MD.Beg; }
double stn_number(const MetadataRecords& m) { return m.Stn_MD.Number; }
double line_number(const MetadataRecords& m) { return m.Line_MD.Number; }
double line_azimuth(const MetadataRecords& m) { return m.Line_MD.Azimuth; }
double survey_zone(const MetadataRecords& m) { return m.Survey_MD.UTMZone; }
double grid_xazimuth(const MetadataRecords& m) { return m.Grid_MD.XAzimuth; }

// UnitScale tests the signed value but limits the magnitude: -2.5 warns and becomes 2.5, and
// -1.0E12 becomes 9.9E9. TrkInc tests the magnitude and puts the sign back, so -1.0E-8 becomes
// -1.0E-6. An infinite Beg is stored as 0 without a box.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NumericKeys,
    ::testing::Values(
        NumCase{"$ Stn.TrkInc=-1.0E-8", stn_trkinc, -1.0E-6, 1},  // magnitude clamped, sign kept
        NumCase{"$ Stn.TrkInc=0", stn_trkinc, 1.0E-6, 1},
        NumCase{"$ Stn.TrkInc=*", stn_trkinc, 1.0, 0},  // blank-equivalent: the default 1
        NumCase{"$ Stn.Inc=-25", stn_inc, -25.0, 0},
        NumCase{"$ Stn.UnitScale=-2.5", stn_unitscale, 2.5, 1},  // the signed test fails
        NumCase{"$ Stn.UnitScale=2.5", stn_unitscale, 2.5, 0},
        NumCase{"$ Stn.UnitScale=-1.0E12", stn_unitscale, 9.9E9, 1}, NumCase{"$ Stn.Beg=*", stn_beg, 0.0, 0},
        NumCase{"$ Stn.Beg=inf", stn_beg, 0.0, 0}, NumCase{"$ Stn.Number=-1e11", stn_number, -9.9E9, 1},
        NumCase{"$ Stn.Number=105.5", stn_number, 105.5, 0}, NumCase{"$ Line.Number=2e10", line_number, 9.9E9, 1},
        NumCase{"$ Line.Azimuth=N45E", line_azimuth, 45.0, 0}, NumCase{"$ Line.Azimuth=400", line_azimuth, 360.0, 1},
        NumCase{"$ Line.Azimuth=-400", line_azimuth, -360.0, 1},
        NumCase{"$ BRGLINE=135", line_azimuth, 135.0, 0},  // legacy key
        NumCase{"$ Survey.UTMZone=-13", survey_zone, -13, 0}, NumCase{"$ Survey.UTMZone=61", survey_zone, 0, 1},
        NumCase{"$ Survey.UTMZone=*", survey_zone, 0, 1}, NumCase{"$ Grid.XAzimuth=500", grid_xazimuth, 360.0, 1},
        NumCase{"$ Grid.XAzimuth=30:5", grid_xazimuth, 30.0, 0}));  // first item of a split field

// The number is cut to 16 characters, so the last four digits are lost. Texts keep their case,
// unlike Survey.Type, which is stored in capitals.
TEST_F(Groups, JobTextsAreCutAndKeepCase) {
    line("$ Job.Number=12345678901234567890");
    EXPECT_EQ(md.Job_MD.Number, "1234567890123456");
    line("$ Job.Area=Red Mountain");
    EXPECT_EQ(md.Job_MD.Area, "Red Mountain");
    line("$ CLIENT=Some Client");
    EXPECT_EQ(md.Job_MD.For, "Some Client");
}

TEST_F(Groups, SurveyTypeAndVersion) {
    line("$ Survey.Type=NSAMT");
    EXPECT_EQ(md.Survey_MD.Type, 4);
    EXPECT_EQ(md.Survey_MD.TypeText, "NSAMT");
    // The digit at the end is read as the type version and also stays in the stored text, which is
    // turned into capitals.
    line("$ Survey.Type=csamt2");
    EXPECT_EQ(md.Survey_MD.Type, 3);
    EXPECT_EQ(md.Survey_MD.TypeText, "CSAMT2");
    EXPECT_EQ(md.Survey_MD.TypeVersion, 2);
    line("$ Survey.Type=AMT/MT");  // neither AMT nor MT: MT is found inside it
    EXPECT_EQ(md.Survey_MD.Type, 4);
    EXPECT_EQ(md.Survey_MD.TypeVersion, 2);  // no digits: unchanged
}

// With no type given yet, Tensor sets the rank, the electrode array and the loop configuration
// together. After TEM, the array text is read as a loop configuration, and after TDIP as an
// electrode array, so the Type line has to come before the Array line.
TEST_F(Groups, SurveyArrayDependsOnTheType) {
    line("$ Survey.Array=Tensor");
    EXPECT_EQ(md.Survey_MD.Rank, 3);
    EXPECT_EQ(md.Survey_MD.ElectrodeArray, 1);
    EXPECT_EQ(md.Survey_MD.LoopConfig, 3);
    EXPECT_EQ(md.Survey_MD.ArrayText, "Tensor");
    line("$ Survey.Type=TEM");
    line("$ Survey.Array=MVL");
    EXPECT_EQ(md.Survey_MD.LoopConfig, 2);
    line("$ Survey.Type=TDIP");
    line("$ Survey.Array=P-D");
    EXPECT_EQ(md.Survey_MD.ElectrodeArray, 2);
}

// A failed match is counted without a box and leaves 5 in place, yet the key still takes the level
// of the line. A rejected Gps.Lat differs: it loses its value and does not take the level.
TEST_F(Groups, EnumerationFailureCountsAndKeepsValue) {
    line("$ Survey.AcqMethod=*");
    EXPECT_EQ(md.Survey_MD.AcqMethod, 5);
    EXPECT_EQ(md.Survey_MD.nWarn[SurveyMDRecord::WAcqMethod], 1);
    EXPECT_EQ(md.Survey_MD.KeyLevel[SurveyMDRecord::LAcqMethod], LevelAvg);
    EXPECT_EQ(boxes(), 0u);
}

TEST_F(Groups, SurveyZoneWarningText) {
    line_boxed("$ Survey.UTMZone=75");
    EXPECT_TRUE(err_has("Survey_MD_Read.WARNING: at record 1"));
    EXPECT_TRUE(err_has("Survey.UTMZone = abs|75| < 1 or > 60"));
    EXPECT_TRUE(err_has("Survey.UTMZone will be set = 0"));
    line("$ Survey.UTMZone=0");  // the second warning of the check: error file only
    EXPECT_EQ(md.Survey_MD.nWarn[SurveyMDRecord::WUTMZone], 2);
}

// The line warns twice, so two answers are needed: once for text that is no integer, and once
// because no zone from 1 to 60 came out of it. A "*" shows a single box.
TEST_F(Groups, UnreadableZoneGivesTwoMessages) {
    line_boxed("$ Survey.UTMZone=twelve", 2);
    EXPECT_TRUE(err_has("ERROR reading integer Survey.UTMZone value from twelve"));
    EXPECT_EQ(md.Survey_MD.UTMZone, 0);
}

// The pointer to member lets one table check different fields of the unit record.
struct UnitCase {
    const char* line;
    int UnitMDRecord::*field;
    int expect;
};

class UnitKeys : public MetadataTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitKeys, Rows) {
    line(GetParam().line);
    // Member access and the call bind tighter than the pointer-to-member operator, so this reads
    // the field that GetParam().field points to without parentheses.
    EXPECT_EQ(md.Unit_MD.*GetParam().field, GetParam().expect) << GetParam().line;
}

// Phase can set two fields: "deg" alone gives PhaseSign 1, and a second item such as "ip" gives 2.
// That is why the same line appears twice with different fields.
INSTANTIATE_TEST_SUITE_P(Labels, UnitKeys,
                         ::testing::Values(UnitCase{"$ Unit.Length=ft", &UnitMDRecord::Length, 2},
                                           UnitCase{"$ Unit.Length=feet", &UnitMDRecord::Length, 2},
                                           UnitCase{"$ Unit.Length=meters", &UnitMDRecord::Length, 1},
                                           UnitCase{"$ UNITS=ft", &UnitMDRecord::Length, 2},
                                           UnitCase{"$ Unit.Time=usec", &UnitMDRecord::Time, 1},
                                           UnitCase{"$ Unit.E=uV/m", &UnitMDRecord::E, 5},
                                           UnitCase{"$ Unit.Res=ohm-m", &UnitMDRecord::Res, 1},
                                           UnitCase{"$ Unit.Phase=deg", &UnitMDRecord::Phase, 2},
                                           UnitCase{"$ Unit.Phase=deg", &UnitMDRecord::PhaseSign, 1},
                                           UnitCase{"$ Unit.Phase=mrad,ip", &UnitMDRecord::PhaseSign, 2},
                                           UnitCase{"$ Unit.PhaseSign=IP", &UnitMDRecord::PhaseSign, 2}));

// The sign that comes with Phase is admitted by the level of Phase, not by that of PhaseSign. The
// LevelMde line therefore turns the 2 set at LevelAvg into 1 and lowers the level of PhaseSign
// with it.
TEST_F(Groups, PhaseSignFollowsPhaseLevel) {
    line("$ Unit.PhaseSign=IP", LevelAvg);
    EXPECT_EQ(line("$ Unit.Phase=mrad,EM", LevelMde), 0);  // Phase's own level is 0: taken
    EXPECT_EQ(md.Unit_MD.PhaseSign, 1);
    EXPECT_EQ(md.Unit_MD.KeyLevel[UnitMDRecord::LPhaseSign], LevelMde);
    EXPECT_EQ(line("$ Unit.Colour=red"), 3);
}

TEST_F(Groups, LineTextAndType) {
    line("$ Line.Name=L100N");
    line("$ Line.Type=meander");
    // Direction holds four characters and keeps its case, hence "Nort".
    line("$ Line.Direction=NorthEast");
    EXPECT_EQ(md.Line_MD.Name, "L100N");
    EXPECT_EQ(md.Line_MD.Type, 2);
    EXPECT_EQ(md.Line_MD.Direction, "Nort");
}

TEST_F(Groups, AzimuthWarningTexts) {
    line_boxed("$ Line.Azimuth=400");
    EXPECT_TRUE(err_has("Line_MD_Read.WARNING:"));
    // The value and its limits are padded to a fixed width, but the replacement in the next
    // message is not, so the two texts cannot share one format.
    EXPECT_TRUE(err_has("Line.Azimuth =   400.0     <   -360.0     or >    360.0"));
    EXPECT_TRUE(err_has("Line.Azimuth will be set = 360.0"));
}

TEST_F(Groups, StnWarningTextsAndCounters) {
    line_boxed("$ Stn.TrkInc=-1.0E-8");
    // The range message prints the magnitude that was tested, and the second message the signed
    // value that is stored. For UnitScale the signed value itself is printed.
    EXPECT_TRUE(err_has("Abs|Stn.TrkInc| =   0.1000E-07 <   0.1000E-05 or >   0.9900E+10"));
    EXPECT_TRUE(err_has("Stn.TrkInc will be set =  -0.1000E-05"));
    line_boxed("$ Stn.UnitScale=-2.5");
    EXPECT_TRUE(err_has("Stn.UnitScale =  -2.500     <   0.1000E-05 or >   0.9900E+10 m/stn#"));
    line_boxed("$ Stn.Number=1e11");
    line("$ Stn.Number=1e11");     // second warning of the same key: error file only
    line_boxed("$ Stn.Beg=1e11");  // its own counter: shown again
    EXPECT_EQ(md.Stn_MD.nWarn[StnMDRecord::WNumber], 2);
    EXPECT_EQ(line("$ STNDEC=2"), 3);  // Stn.Dec is no keyword of the group
}

// SetUp has already run mdp_initialize, so these are the values of a group before its first line.
// The name starts as the text "0", not as an empty one.
TEST_F(Groups, StnDefaults) {
    EXPECT_DOUBLE_EQ(md.Stn_MD.TrkEnd, 1.0E32);
    EXPECT_FALSE(is_present(md.Stn_MD.TrkBeg));
    EXPECT_EQ(md.Stn_MD.Name, "0");
}

// The first index is the coordinate and the second the point, so 1, 2, 3, 4 fills [0][0], [1][0],
// [0][1], [1][1] in that order. A fifth item is the label. When one pair is given, the second
// point is 0 and the label empty.
TEST_F(Groups, GridPointsAndLabels) {
    line("$ Grid.Ref1=1:2");
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref1[0][0], 1.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref1[1][0], 2.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref1[0][1], 0.0);
    EXPECT_EQ(md.Grid_MD.Ref1Label, "");
    line("$ Grid.Ref2=1, 2, 3, 4, P1");
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref2[0][0], 1.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref2[1][0], 2.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref2[0][1], 3.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref2[1][1], 4.0);
    EXPECT_EQ(md.Grid_MD.Ref2Label, "P1");
    line("$ Grid.Calc=100:200, 5000:6000, BASE");
    EXPECT_DOUBLE_EQ(md.Grid_MD.Calc[0][1], 5000.0);
    EXPECT_EQ(md.Grid_MD.CalcLabel, "BASE");
}

// An offset has two numbers and a label, so the third part, 30, is stored as the label text and
// the fourth is dropped with a box.
TEST_F(Groups, GridOffsetWithTooManyParts) {
    line_boxed("$ Grid.XYOffset=10:20:30:40");  // the splitter's warning about the extra part
    EXPECT_DOUBLE_EQ(md.Grid_MD.XYOffset[0], 10.0);
    EXPECT_DOUBLE_EQ(md.Grid_MD.XYOffset[1], 20.0);
    EXPECT_EQ(md.Grid_MD.XYOffsetLabel, "30");
}

// The message counts from 1 with the coordinate first, so Ref1[2,1] is Ref1[1][0] in the record.
// The value is held at the limit of 9.9E9.
TEST_F(Groups, GridElementWarningNamesTheElement) {
    line_boxed("$ Grid.Ref1=1,2e10");
    EXPECT_TRUE(err_has("Grid.Ref1[2,1] =   0.2000E+11"));
    EXPECT_DOUBLE_EQ(md.Grid_MD.Ref1[1][0], 9.9E9);
}

}  // namespace
}  // namespace kestrel::testing
