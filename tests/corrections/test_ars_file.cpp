// The inversion static-shift table: reading "*ARS.csv" files and scaling the
// in-line curves of the listed stations.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/ars_file.h"
#include "support/kit_fixture.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::KitTest;

class ArsFile : public KitTest {
protected:
    // The path is never opened; it only supplies the name for messages, which show "line7ARS.csv"
    // without its folder.
    int read(const std::string& text, ArsTable& table) {
        std::istringstream in(text);
        return ars_read(table, in, "/data/line7ARS.csv");
    }
};

TEST_F(ArsFile, ReadsSortsAndKeepsEqualStationsInFileOrder) {
    ArsTable t;
    // Commas and blanks both separate fields, and a carriage return at the end does no harm to the
    // last shift. "8.5" has just the three characters a row needs; its absent shifts become 1.
    ASSERT_EQ(read("! written by the inversion\n"
                   "Station, ARes.Shift.TM, ARes.Shift.TE\n"
                   "$ Line = 7\n"
                   "300, 1.5, 0.8\n"
                   "100  2.0  0.5\n"
                   "\\ a comment between the rows\n"
                   "200, 3.0, 4.0\r\n"
                   "100, 9.0, 9.0\n"
                   "7\n"  // under three characters: skipped
                   "8.5\n",
                   t),
              0);
    // The two rows for station 100 keep their file order, 2.0 before 9.0, so the sort has to be
    // stable.
    EXPECT_EQ(t.station, (std::vector<double>{8.5, 100.0, 100.0, 200.0, 300.0}));
    EXPECT_EQ(t.shift_tm, (std::vector<float>{1.0f, 2.0f, 9.0f, 3.0f, 1.5f}));
    EXPECT_EQ(t.shift_te, (std::vector<float>{1.0f, 0.5f, 9.0f, 4.0f, 0.8f}));
    EXPECT_TRUE(log_has("Have found expected column labels."));
    EXPECT_TRUE(ui().boxes().empty());
}

// Shifts that cannot be read are no shift; "*" (a missing value) gives no box.
TEST_F(ArsFile, UnreadableOrMissingShiftsAreOne) {
    ArsTable t;
    // There is no TM column at all, so that shift is 1 in each row. The labels are accepted in
    // capitals and without the "ARes." prefix.
    ASSERT_EQ(read("STATION SHIFT.TE\n10 *\n20 INF\n30 0.25\n", t), 0);
    EXPECT_EQ(t.shift_tm, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(t.shift_te, (std::vector<float>{1.0f, 1.0f, 0.25f}));
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(ArsFile, RowsWithoutAStationAreSkipped) {
    ArsTable t;
    // The empty first field of ",3" still counts as a field; otherwise 3 would be taken for the
    // station.
    ASSERT_EQ(read("Station,Shift.TM\n*,2\n,3\n40,5\n", t), 0);
    EXPECT_EQ(t.station, (std::vector<double>{40.0}));
}

// A shift of 0 or below would divide by zero or make SRes negative.
TEST_F(ArsFile, RowsWithShiftsOfZeroOrBelowAreRefusedAndNamed) {
    ArsTable t;
    ui().answer(kit::AnswerOK);
    ASSERT_EQ(read("Station,Shift.TM,Shift.TE\n10,0,1\n20,1,-2\n30,2,2\n", t), 0);
    EXPECT_EQ(t.station, (std::vector<double>{30.0}));
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("line 2 of line7ARS.csv"), std::string::npos) << ui().boxes()[0].text;
    EXPECT_TRUE(err_has("line 3 of line7ARS.csv"));
}

TEST_F(ArsFile, FilesWithoutUsableRowsAreRefusedWithOneMessage) {
    const std::string cases[] = {
        "",
        "100, 2.0, 0.5\n",                       // no label line
        "Stn, Shift.TM, Shift.TE\n100, 2, 3\n",  // no station column
        "Station, Shift.TM\n$ only metadata\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ui().answer(kit::AnswerOK);
        ui().answer(kit::AnswerOK);
        ArsTable t;
        // An old row, to show that a refused file leaves the table empty rather than unchanged.
        t.station = {1.0};
        // Boxes pile up over the cases, so each case compares with the count before it and looks
        // at the last box only.
        const std::size_t boxes = ui().boxes().size();
        EXPECT_EQ(read(text, t), 1);
        EXPECT_EQ(t.size(), 0);
        ASSERT_GT(ui().boxes().size(), boxes);
        EXPECT_NE(ui().boxes().back().text.find("No valid data recovered from line7ARS.csv"), std::string::npos);
    }
    EXPECT_TRUE(err_has("no Station column in the labels on line 1 of line7ARS.csv"));
}

// Curves of every Z type at stations 100 and 101.
class ArsApply : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        const auto f = testing::log_freqs(1.0, 1000.0, 8);
        std::vector<MTDRecord> curves;
        // The order matters to the tests that use an index: station 100 takes 0 to 6 and station
        // 101 takes 7 to 13, each in the order of this list.
        for (double stn : {100.0, 101.0})
            for (int z : {Zxx, Zxy, Zyx, Zyy, Zvec, Zdet, Tzx}) curves.push_back(testing::make_curve(z, stn, f));
        sv = testing::make_loaded_survey(curves);
    }
    const MTDRecord& curve(double stn, int zcmp) const {
        for (int i = 0; i < sv.NMTD; ++i)
            if (sv.hMTD[i].Rx_Stn == stn && sv.hMTD[i].ZCmp == zcmp) return sv.hMTD[i];
        throw std::logic_error("no curve");
    }
    // SRes over ARes at every point of the curve (all equal), or NaN.
    float factor(double stn, int zcmp) const {
        // Points whose ratio differs from the first by more than one part in a million give NaN,
        // which fails every EXPECT_FLOAT_EQ, so a curve scaled only in part cannot pass.
        const MTDRecord& c = curve(stn, zcmp);
        const float f = c.SRes[0] / c.ARes_mag[0];
        for (int k = 1; k < c.nFreq; ++k)
            if (std::fabs(c.SRes[k] / c.ARes_mag[k] - f) > 1e-6f * f) return NAN;
        return f;
    }
    Survey sv;
};

TEST_F(ArsApply, EachZTypeTakesItsModeShift) {
    // The station is slightly off 100 on purpose: it must still match within a tolerance. Shifts
    // divide, so TM 2.0 gives 0.5 on Zxy and Zxx, and TE 0.5 gives 2.0 on Zyx and Zyy. Zvec and
    // Zdet divide by the geometric mean, sqrt(2.0 * 0.5) = 1, and Tzx is not scaled.
    ArsTable t{{100.0004}, {2.0f}, {0.5f}};
    ars_apply(sv, t);
    const struct {
        int zcmp;
        float factor;
    } cases[] = {{Zxy, 0.5f}, {Zxx, 0.5f}, {Zyx, 2.0f}, {Zyy, 2.0f}, {Zvec, 1.0f}, {Zdet, 1.0f}, {Tzx, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(factor(100.0, c.zcmp), c.factor) << c.zcmp;
        EXPECT_FLOAT_EQ(factor(101.0, c.zcmp), 1.0f) << "station 101 is not listed, " << c.zcmp;
    }
}

TEST_F(ArsApply, OnlyTheTmColumn) {
    ArsTable t{{101.0}, {4.0f}, {1.0f}};
    // Index 9 is the third curve of station 101, after the seven of station 100.
    ASSERT_EQ(sv.hMTD[9].ZCmp, Zyx);
    ASSERT_EQ(sv.hMTD[9].Rx_Stn, 101.0);
    // The TE shift is 1 here, so skipping such curves as unchanged would leave the 123 in place
    // and make factor return NaN.
    sv.hMTD[9].SRes[0] = 123.0f;  // set again from ARes
    ars_apply(sv, t);
    EXPECT_FLOAT_EQ(factor(101.0, Zxy), 0.25f);
    EXPECT_FLOAT_EQ(factor(101.0, Zyx), 1.0f);
    // sqrt(4 * 1) = 2, hence 0.5; an arithmetic mean of 2.5 would give 0.4.
    EXPECT_FLOAT_EQ(factor(101.0, Zvec), 0.5f);
    EXPECT_FLOAT_EQ(factor(101.0, Zdet), 0.5f);
}

TEST_F(ArsApply, AZeroResistivityIsMissingOnTheCurveAndScaledBesideIt) {
    MTDRecord& zxy = sv.hMTD[1];
    MTDRecord& zxx = sv.hMTD[0];
    ASSERT_EQ(zxy.ZCmp, Zxy);
    ASSERT_EQ(zxx.ZCmp, Zxx);
    zxy.ARes_mag[2] = 0.0f;
    zxx.ARes_mag[2] = 0.0f;
    // Both curves get the same shift of 2, so the different results come from the Z type alone:
    // Zxy marks the point as missing, while Zxx keeps 0 / 2 = 0.
    ars_apply(sv, ArsTable{{100.0}, {2.0f}, {2.0f}});
    EXPECT_EQ(zxy.SRes[2], MissingValue);
    EXPECT_EQ(zxx.SRes[2], 0.0f);
}

TEST_F(ArsApply, TheCommandCancelledChangesNothing) {
    const Survey before = sv;
    ui().answer_file(std::nullopt);
    // A cancelled chooser returns 1, and the curves must equal the copy taken before.
    EXPECT_EQ(ars_correction(sv), 1);
    ASSERT_EQ(ui().choosers().size(), 1u);
    EXPECT_EQ(ui().choosers()[0].filter, "Static-correction file|*ars.csv|");
    EXPECT_EQ(ui().choosers()[0].title, "Open OKAPI static-correction *ARS.csv file");
    testing::expect_same_curves(sv, before);
}

TEST_F(ArsApply, TheCommandAppliesTheFileAndRefitsTheSplines) {
    const auto file = dir() / "line7ARS.csv";
    write_text(file, "Station,ARes.Shift.TM,ARes.Shift.TE\n100,2.0,0.5\n");
    // Kept by value before the command, which fits the splines anew.
    const float spline_before = curve(100.0, Zxy).CS_ARes[3];
    ui().answer_file(file.string());
    EXPECT_EQ(ars_correction(sv), 0);
    EXPECT_TRUE(log_has("Applying static correction"));
    EXPECT_FLOAT_EQ(factor(100.0, Zxy), 0.5f);
    // The spline has to halve along with SRes, within 0.1 percent of its old value; without the
    // new fit it would still equal spline_before.
    EXPECT_NEAR(curve(100.0, Zxy).CS_ARes[3], 0.5f * spline_before, 1e-3f * spline_before);
}

}  // namespace
}  // namespace kestrel
