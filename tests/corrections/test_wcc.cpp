/*
 * Covers the capacitive coupling correction from its formulas to its screens. The model tests pin
 * down fvcmag and fvcphz, which later tests use as the reference for the changes
 * wcc_correction_apply makes to fields and resistivity. Parameter text goes through wcc_read into
 * a sorted WCCTable, and wcc_write turns curve parameters back into such text. The command tests
 * queue their dialog input first, then run wcc_correct, which fills the curves' parameters, opens
 * the review and applies the correction if the review is continued. The remaining tests check the
 * review plot's axes, layout and text.
 */
#include <cmath>
#include <complex>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/wcc_correct.h"
#include "corrections/wcc_file.h"
#include "corrections/wcc_model.h"
#include "corrections/wcc_review.h"
#include "foundation/phase.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// A curve with E and Z fields that agree with its resistivity.
MTDRecord wcc_curve(int zcmp, double stn, const std::vector<float>& f = log_freqs(1.0, 8192.0, 8)) {
    MTDRecord c = make_curve(zcmp, stn, f);
    c.Rx_Length = 50.0f;
    for (int k = 0; k < c.nFreq; ++k) {
        // Inverts rho = 0.2 Z^2 / f: a resistivity of 100 at 8 Hz gives Z = sqrt(4000), about
        // 63.2. The corrections can then be checked on fields and resistivity together.
        c.Z_mag[k] = std::sqrt(c.SRes[k] * f[k] / 0.2f);
        c.E_mag[k] = 2.0f * c.Z_mag[k];
        // The electric field is set 785.4 mrad, an eighth of a turn, below the impedance phase.
        c.E_phz[k] = c.Z_phz[k] - 785.4f;
        c.Z_mwgt[k] = 1.0f;
    }
    return c;
}

TEST(WccModel, TheCouplingRatio) {
    // The ratio depends on the product of frequency and time constant. It falls from 1 at zero
    // towards one half, and the phase is zero at both ends. At 1 the size is that of (1 + i) / (1
    // + 2i), sqrt(10) / 5 = 0.632, with a phase of 322 mrad. The -1 case shows that the sign of T
    // is ignored, so callers must handle it themselves.
    struct Case {
        float fT, mag, phz;
    } cases[] = {{0.0f, 1.0f, 0.0f},
                 {1.0f, std::sqrt(10.0f) / 5.0f, 1000.0f * std::atan(1.0f / 3.0f)},
                 {-1.0f, std::sqrt(10.0f) / 5.0f, 1000.0f * std::atan(1.0f / 3.0f)},
                 {1.0E6f, 0.5f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(fvcmag(1000.0f, c.fT / 1000.0f), c.mag, 1e-5f) << c.fT;
        EXPECT_NEAR(fvcphz(1000.0f, c.fT / 1000.0f), c.phz, 1e-2f) << c.fT;
    }
    // pi x resistance x length x capacitance, with the capacitance scaled by 1E-12: 5000, 100 and
    // 20 give about 3.14E-5.
    const float T = coupling_time_constant(5000.0f, 100.0f, 20.0f);
    EXPECT_FLOAT_EQ(T, 3.1415927f * 5000.0f * 100.0f * 20.0E-12f);
    // The complex form must agree in size with the magnitude computed from the time constant.
    const std::complex<float> v = zvcratio(1000.0f, 5000.0f, 100.0f, 20.0f);
    EXPECT_NEAR(std::abs(v), fvcmag(1000.0f, T), 1e-6f);
}

TEST(WccModel, CurvatureDefaultFollowsTheTopThreePoints) {
    // The size of the result is the default passed in; the curve decides just its sign. A straight
    // top counts as bending down and gives plus, whereas a result that is not a number gives
    // minus.
    struct Case {
        std::vector<float> ares;
        float expected;
    } cases[] = {
        {{10.0f, 20.0f, 30.0f, 20.0f}, 15.0f},   // bends down at the top
        {{10.0f, 20.0f, 10.0f, 20.0f}, -15.0f},  // bends up
        {{10.0f, 10.0f, 10.0f}, 15.0f},          // straight
        {{10.0f, 30.0f}, -15.0f},                // k1 = k2 = 1: points 1, 2 and 1
        {{MissingValue, 10.0f, 10.0f}, -15.0f},  // not a number
        {{10.0f, 10.0f, MissingValue}, -15.0f},  // not a number
    };
    for (const Case& c : cases) {
        // The curve is made as long as the case's list, because its resistivities are overwritten
        // by index.
        MTDRecord r = make_curve(Zxy, 100.0, log_freqs(1.0, 100.0, static_cast<int>(c.ares.size())));
        for (std::size_t k = 0; k < c.ares.size(); ++k) r.ARes_mag[k] = c.ares[k];
        EXPECT_EQ(curvature_default(r, 15.0f), c.expected) << c.ares.size();
    }
}

// Curves 0 and 1 are in-line and 2 and 3 diagonal, all at one station. The tests compare sv after
// the correction with the copy in before.
class WccApply : public ::testing::Test {
protected:
    void SetUp() override {
        sv = make_loaded_survey({wcc_curve(Zxy, 100), wcc_curve(Zyx, 100), wcc_curve(Zxx, 100), wcc_curve(Zyy, 100)});
        before = sv.hMTD;
        // One time constant per curve, diagonals included, so the list runs parallel to hMTD.
        T.assign(4, 2.0E-5f);
    }
    Survey sv;
    std::vector<MTDRecord> before;
    std::vector<float> T;
    bool flag = false;
};

TEST_F(WccApply, APositiveTimeConstantRaisesTheFieldAndTheDiagonalsStay) {
    wcc_correction_apply(sv, flag, T);
    EXPECT_TRUE(flag);
    for (int i : {0, 1}) {
        const MTDRecord& c = sv.hMTD[i];
        // The last point has the highest frequency and so the strongest coupling: 8192 x 2.0E-5 is
        // about 0.16.
        const auto k = static_cast<std::size_t>(c.nFreq - 1);
        const float m = fvcmag(c.Freq[k], T[i]);
        EXPECT_FLOAT_EQ(c.E_mag[k], before[i].E_mag[k] / m);
        EXPECT_FLOAT_EQ(c.Z_mag[k], before[i].Z_mag[k] / m);
        // Resistivity goes with the square of the impedance. A ratio of 0.5 would double the
        // fields but raise the resistivity fourfold.
        EXPECT_FLOAT_EQ(c.ARes_mag[k], before[i].ARes_mag[k] / (m * m));
        EXPECT_NEAR(c.E_phz[k], before[i].E_phz[k] + fvcphz(c.Freq[k], T[i]), 1e-3f);
        // The applied time constant is kept on the curve; a later call needs it to undo this
        // correction before applying the next.
        EXPECT_EQ(c.WireCapApplied, T[i]);
    }
    for (int i : {2, 3}) {
        EXPECT_EQ(sv.hMTD[i].E_mag, before[i].E_mag);
        EXPECT_EQ(sv.hMTD[i].WireCapApplied, 0.0f);
    }
}

// What was applied is undone first: the same time constant twice is once,
// and a time constant of 0 gives the data back.
TEST_F(WccApply, NoCorrectionIsAppliedTwice) {
    wcc_correction_apply(sv, flag, T);
    const std::vector<MTDRecord> once = sv.hMTD;
    wcc_correction_apply(sv, flag, T);
    // Undoing and applying again rounds in float, so the values are compared within a relative
    // 1E-5 and not for equality.
    for (int k = 0; k < sv.hMTD[0].nFreq; ++k) {
        EXPECT_NEAR(sv.hMTD[0].E_mag[k], once[0].E_mag[k], 1e-5f * once[0].E_mag[k]);
        EXPECT_NEAR(sv.hMTD[0].ARes_mag[k], once[0].ARes_mag[k], 1e-5f * once[0].ARes_mag[k]);
    }
    wcc_correction_apply(sv, flag, std::vector<float>(4, 0.0f));
    for (int k = 0; k < sv.hMTD[0].nFreq; ++k) {
        EXPECT_NEAR(sv.hMTD[1].E_mag[k], before[1].E_mag[k], 1e-5f * before[1].E_mag[k]);
        EXPECT_NEAR(sv.hMTD[1].SRes[k], before[1].SRes[k], 1e-5f * before[1].SRes[k]);
        EXPECT_NEAR(sv.hMTD[1].Z_phz[k], before[1].Z_phz[k], 1e-2f);
    }
    EXPECT_EQ(sv.hMTD[1].WireCapApplied, 0.0f);
}

TEST_F(WccApply, MissingValuesStayMissing) {
    // Each kind of value goes missing at its own frequency, so the checks can tell which gaps stop
    // the whole point and which stop one field.
    MTDRecord& c = sv.hMTD[0];
    c.ARes_mag[1] = MissingValue;
    c.Z_phz[1] = 4000.0f;  // unfolded, left so
    c.E_mag[2] = MissingValue;
    c.Z_mag[3] = MissingValue;
    c.SRes[4] = MissingValue;
    c.E_phz[5] = MissingValue;
    wcc_correction_apply(sv, flag, T);
    EXPECT_EQ(c.ARes_mag[1], MissingValue);
    EXPECT_EQ(c.Z_phz[1], 4000.0f);
    // A missing ARes_mag stops the whole point: the field is not corrected and the phase is not
    // folded.
    EXPECT_EQ(c.E_mag[1], before[0].E_mag[1]);
    EXPECT_EQ(c.E_mag[2], MissingValue);
    // A missing electric field stops just itself, and the impedance at the same point is still
    // corrected.
    EXPECT_NE(c.Z_mag[2], before[0].Z_mag[2]);
    EXPECT_EQ(c.Z_mag[3], MissingValue);
    EXPECT_EQ(c.SRes[4], MissingValue);
    EXPECT_EQ(c.E_phz[5], MissingValue);
    // Likewise, a missing field phase does not hold back the resistivity.
    EXPECT_NE(c.ARes_mag[5], before[0].ARes_mag[5]);
}

// The ".wcc" reader reports through the run log and the kit.
using WccFile = testing::KitTest;

// Parses text from memory and checks the status on the way, so a test that expects a refusal
// passes 1. The file name serves the messages.
WCCTable read(const std::string& text, int expected_status = 0) {
    WCCTable t;
    std::istringstream in(text);
    EXPECT_EQ(wcc_read(t, in, "test.wcc"), expected_status);
    return t;
}

TEST_F(WccFile, RowsAreSortedByComponentAndStationWithoutRepeats) {
    // Columns are found by their labels, which may be spelled in several ways, and components are
    // read in either case. The second row for station 100 Ey is a repeat and is dropped.
    const WCCTable t = read(
        "\\ contact resistances of line 10\n"
        "Stn, Cmp, ContactResistance, WireLength, WireCap\n"
        "101, ey, 3000, 80, 12\n"
        "100, EY, 2000, 60, 10\n"
        "100, Ex, 1000, 40, 8\n"
        "100, Ey, 9999, 99, 99\n");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].component, 1);
    EXPECT_EQ(t.rows[1].station, 100.0);
    EXPECT_EQ(t.rows[1].component, 2);
    EXPECT_EQ(t.rows[2].CntRes, 3000.0f);
    // first and last give a component's inclusive row range, at index component - 1. Ey, component
    // 2, has rows 1 to 2; a component without rows has -1.
    EXPECT_EQ(t.first[1], 1);
    EXPECT_EQ(t.last[1], 2);
    EXPECT_EQ(t.first[2], -1);
}

TEST_F(WccFile, StationsMatchWithinTheTolerance) {
    const WCCTable t =
        read("Station,Component,CntRes,SetupLength,WireCap\n100.5,Ey,1,1,1\n99.5,Ey,2,2,2\n200.75,Ex,3,3,3\n");
    // With a tolerance of 0.6, station 100.2 is 0.3 from 100.5 and 0.7 from 99.5, so it gets row
    // 2. Station 200 is 0.75 from its nearest row and gets -1, as does component 9, which has no
    // rows at all.
    struct Case {
        double station;
        int component;
        int row;
    } cases[] = {{100.0, 2, 1},  // 99.5 and 100.5 at one distance: the lower
                 {100.5, 2, 2}, {100.2, 2, 2}, {200.0, 1, -1}, {200.75, 1, 0}, {100.0, 1, -1}, {100.0, 9, -1}};
    // Rows: Ex 200.75, then Ey 99.5 and 100.5.
    for (const Case& c : cases) EXPECT_EQ(wcc_get_iwcc(t, c.station, c.component, 0.6), c.row) << c.station;
    EXPECT_EQ(t.rows[1].station, 99.5);
}

TEST_F(WccFile, BadLinesAreCountedAndTheThirdEndsTheRead) {
    std::string text = "Station,Component,CntRes,SetupLength,WireCap\n";
    for (int i = 0; i < 18; ++i) text += std::to_string(100 + i) + ",Ex,1000,50,15\n";
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    // Two bad lines are tolerated: the status is still 0 and the 18 good rows are kept.
    const WCCTable t = read(text + "120,Ex,abc,50,15\n121,Ex,1000,x,15\n");
    EXPECT_EQ(t.rows.size(), 18u);
    for (int box = 0; box < 4; ++box) ui().answer(kit::AnswerOK);
    // The third bad line turns the result into a failure, even with 18 good rows already read.
    read(text + "120,Ex,abc,50,15\n121,Ex,1000,x,15\n122,Ex,1,1,q\n", 1);
    EXPECT_TRUE(err_has("WARNING: More than two WCC file input errors"));
}

TEST_F(WccFile, AFileWithoutRowsOrColumnsIsRefused) {
    ui().answer(kit::AnswerOK);
    // Valid column labels without a single data row still count as a failure.
    read("Station,Component,CntRes,SetupLength,WireCap\n", 1);
    EXPECT_TRUE(err_has("ERROR: No valid data recovered from test.wcc"));
    // A missing column: the column dialog is cancelled, the labels not found.
    ui().push(IDF_VERIFY_COLUMNS_CANCEL);
    ui().answer(kit::AnswerOK);
    ui().answer(kit::AnswerOK);
    read("Station,Component,CntRes,WireCap\n100,Ex,1,2\n", 1);
    EXPECT_TRUE(err_has("WCC_Read.ERROR while reading column labels in:"));
}

TEST_F(WccFile, WrittenParametersReadBack) {
    // The Zxx curve has no line in the file, as it is neither Ex nor Ey. Zxy is written as Ex and
    // Zyx as Ey.
    Survey sv = make_loaded_survey({wcc_curve(Zxy, 100), wcc_curve(Zyx, 100.5), wcc_curve(Zxx, 100)});
    sv.hMTD[0].Rx_CntRes = 1234.5f;
    sv.hMTD[0].Rx_SetupLength = 75.25f;
    sv.hMTD[0].Rx_WireCap = -12.5f;
    std::ostringstream out;
    ASSERT_TRUE(wcc_write(sv, out));
    // The second curve had no parameters set, so 5000, 50 and 20 are written for it.
    EXPECT_EQ(out.str(),
              "Station,Component,CntRes,SetupLength,WireCap\n100,Ex,1234,75.25,-12.5\n100.5,Ey,5000,50,20\n");
    const WCCTable t = read(out.str());
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].CntRes, 1234.0f);  // (1P,G14.4) keeps four digits
    EXPECT_EQ(t.rows[0].SetupLength, 75.25f);
    EXPECT_EQ(t.rows[0].WireCap, -12.5f);
    EXPECT_EQ(t.rows[1].station, 100.5);
}

TEST_F(WccFile, WritingIsAtomicBacksUpAndLeavesNothingWithoutInLineCurves) {
    const fs::path file = dir() / "line.wcc";
    write_text(file, "old\n");
    Survey sv = make_loaded_survey({wcc_curve(Zxy, 100)});
    // WCC_Write asks for the file name even when given one, so each call needs a queued answer.
    ui().answer_file(file.string());
    EXPECT_EQ(WCC_Write(sv, file.string()), 0);
    EXPECT_EQ(read_text(file).rfind("Station,Component", 0), 0u);
    // The earlier contents survive under the backup name, in which a $ precedes the extension.
    EXPECT_EQ(read_text(dir() / "line.$wcc"), "old\n");
    Survey diagonal = make_loaded_survey({wcc_curve(Zxx, 100)});
    const fs::path none = dir() / "none.wcc";
    ui().answer_file(none.string());
    // With nothing to write the call still reports success, so a return of 0 does not prove that a
    // file exists.
    EXPECT_EQ(WCC_Write(diagonal, none.string()), 0);
    EXPECT_FALSE(fs::exists(none));
    ui().answer_file(std::nullopt);
    EXPECT_EQ(WCC_Write(sv, file.string()), 1);  // cancelled
}

// Runs the whole command against queued input. cc and flag are members, so a second run() in the
// same test sees what the first one left.
class WccCommand : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The command works with a main window and its menu in place; a later test checks that the
        // main menu is back afterwards.
        kit::open_main_window({"kestrel", -1, -1, 1000, 740});
        kit::install_menu(IDR_MAIN_MENU);
        sv = make_loaded_survey({wcc_curve(Zxy, 100), wcc_curve(Zyx, 100), wcc_curve(Zxx, 100), wcc_curve(Tzx, 100)});
        // This station step goes with the tolerance of 0.6 checked below.
        sv.CSLine.Stn_Inc = 1.0;
        path = (dir() / "line.wcc").string();
    }
    int run() { return wcc_correct(sv, flag, cc, path); }
    Survey sv;
    CapacitiveCoupling cc;
    bool flag = false;
    std::string path;
};

TEST_F(WccCommand, CancelInTheDialogChangesNothing) {
    ui().push(IDF_WCC_CANCEL);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(sv.hMTD[0].Rx_WireCap, 0.0f);
    EXPECT_FALSE(flag);
    // Closing the window is told apart from Cancel: it returns 3, not 1.
    ui().close_request(0);
    EXPECT_EQ(run(), 3);
}

TEST_F(WccCommand, DefaultsAndEditsGoIntoTheCurvesAndContinueApplies) {
    // A capacitance this close to zero counts as unset and is replaced by the default.
    sv.hMTD[1].Rx_WireCap = 5.0E-7f;  // unset
    // The diagonal curve keeps its own value, while the tipper's 3 on the next line is reset to 0.
    sv.hMTD[2].Rx_WireCap = 7.0f;
    sv.hMTD[3].Rx_WireCap = 3.0f;
    // Copied before the run, because the correction changes the curve in place.
    const MTDRecord zxy = sv.hMTD[0];
    ui().field(IDF_WCC_DEFAULT_CAP, "12");
    ui().push(IDF_WCC_CONTINUE);
    // The review: edit the first curve, then go on and continue.
    ui().field(IDF_WCCR_CNT_RES, "-300");
    ui().field(IDF_WCCR_SETUP_LENGTH, "0.2");
    ui().field(IDF_WCCR_WIRE_CAP, "-15");
    // Moves to the second curve, which is why cc.current ends at 1.
    ui().key('n');
    ui().push(IDF_WCCR_CONTINUE);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(cc.settings.DefaultWireCap, 12.0f);
    EXPECT_DOUBLE_EQ(cc.settings.WCCStnTolerance, 0.6);
    EXPECT_EQ(sv.hMTD[0].Rx_CntRes, 300.0f);
    EXPECT_EQ(sv.hMTD[0].Rx_SetupLength, 1.0f);
    EXPECT_EQ(sv.hMTD[0].Rx_WireCap, -15.0f);
    EXPECT_EQ(std::fabs(sv.hMTD[1].Rx_WireCap), 12.0f);  // the curvature default
    EXPECT_EQ(sv.hMTD[2].Rx_WireCap, 7.0f);
    EXPECT_EQ(sv.hMTD[3].Rx_WireCap, 0.0f);
    EXPECT_TRUE(flag);
    // Computed from the adjusted values, not the typed ones: pi x 300 x 1 x -15E-12, about
    // -1.4E-8.
    const float T = coupling_time_constant(300.0f, 1.0f, -15.0f);
    EXPECT_FLOAT_EQ(sv.hMTD[0].WireCapApplied, T);
    const auto k = static_cast<std::size_t>(zxy.nFreq - 1);
    EXPECT_FLOAT_EQ(sv.hMTD[0].E_mag[k], zxy.E_mag[k] * fvcmag(zxy.Freq[k], T));  // the inverse lowers
    EXPECT_EQ(cc.current, 1);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    // The review must unload its dialog and restore the menu on its way out.
    EXPECT_FALSE(kit::dialog_loaded(IDD_WCC_REVIEW));
}

TEST_F(WccCommand, CancelInTheReviewKeepsTheEditsButNotTheCorrection) {
    const MTDRecord zyx = sv.hMTD[1];
    ui().push(IDF_WCC_CONTINUE);
    // The edit is made on the second curve, and stepping back to the first stores it. Cancel then
    // leaves the fields uncorrected, yet run() returns 0 because the parameters stay.
    ui().push(IDF_WCCR_NEXT);
    ui().field(IDF_WCCR_CNT_RES, "800");
    ui().push(IDF_WCCR_PREVIOUS);
    ui().push(IDF_WCCR_CANCEL);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(sv.hMTD[1].Rx_CntRes, 800.0f);
    EXPECT_EQ(sv.hMTD[1].E_mag, zyx.E_mag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(cc.current, 0);
}

TEST_F(WccCommand, AFileSetsTheParametersAndAfterACorrectionTheReviewOpensAtOnce) {
    // Station 100.4 is within the 0.6 tolerance of the curves at station 100.
    write_text(path, "Station,Component,CntRes,SetupLength,WireCap\n100.4,Ex,2000,80,9\n");
    ui().check(IDF_WCC_READ_FILE, true);
    ui().push(IDF_WCC_CONTINUE);
    ui().push(IDF_WCCR_CONTINUE);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(sv.hMTD[0].Rx_CntRes, 2000.0f);
    EXPECT_EQ(sv.hMTD[0].Rx_SetupLength, 80.0f);
    EXPECT_EQ(sv.hMTD[0].Rx_WireCap, 9.0f);
    EXPECT_EQ(std::fabs(sv.hMTD[1].Rx_WireCap), 15.0f);  // no Ey row: the default
    ASSERT_TRUE(flag);
    const std::size_t shown = ui().dialogs_shown().size();
    // The second run undoes the correction and applies it again with the same parameters, so the
    // field should return to these values apart from rounding.
    const std::vector<float> e = sv.hMTD[0].E_mag;
    ui().push(IDF_WCCR_CONTINUE);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(ui().dialogs_shown().size(), shown + 1);  // the review only
    EXPECT_EQ(ui().dialogs_shown().back().id, IDD_WCC_REVIEW);
    for (std::size_t k = 0; k < e.size(); ++k) EXPECT_NEAR(sv.hMTD[0].E_mag[k], e[k], 1e-5f * std::fabs(e[k]));
}

// Tipper curves take no coupling correction, so the first dialog is the only one shown and the
// command still returns 0.
TEST_F(WccCommand, OnlyTipperCurvesOpenNoReview) {
    sv = make_loaded_survey({wcc_curve(Tzx, 100), wcc_curve(Tzy, 100)});
    ui().push(IDF_WCC_CONTINUE);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(ui().dialogs_shown().size(), 1u);
}

TEST(WccPlot, AxesFollowTheCurveOrFallBackOnTheSurvey) {
    Survey sv = make_loaded_survey({wcc_curve(Zxy, 100, log_freqs(1.0, 5000.0, 8))});
    const WccAxes a = wcc_plot_initialize(sv, 0, 4, 4);
    // The frequency axis ends on whole decades: a top of 5000 Hz is widened to 10000. The
    // resistivity axis spans the four decades asked for.
    EXPECT_DOUBLE_EQ(a.xmax, 1.0E4);
    EXPECT_DOUBLE_EQ(a.xmin, 1.0);
    EXPECT_NEAR(a.ymax / a.ymin, 1.0E4, 1e-6);
    // A negative frequency and a zero median cannot be placed on logarithmic axes, so the limits
    // must come from elsewhere and stay finite and positive.
    sv.hMTD[0].Freq.back() = -1.0f;
    sv.hMTD[0].CurveStats[MTDRecord::SAResMedian] = 0.0f;
    const WccAxes b = wcc_plot_initialize(sv, 0, 4, 4);
    EXPECT_TRUE(std::isfinite(b.xmin) && b.xmin > 0.0);
    EXPECT_TRUE(std::isfinite(b.ymin) && b.ymin > 0.0);
    EXPECT_EQ(wcc_decades(sv), 4);
    EXPECT_EQ(wcc_curve_label(sv.hMTD[0]), " ZXY Tx 1");
}

// The layout holds the points with a resistivity; the correction divides
// the resistivity by the coupling's squared magnitude and adds its phase,
// a negative time constant multiplies and subtracts, and zero leaves both.
TEST(WccPlot, TheLayoutCorrectsEachPointWithAResistivity) {
    // With the middle point left out below, entry 1 of the layout is point 2 of the curve.
    MTDRecord c = wcc_curve(Zxy, 100, {10.0f, 100.0f, 1000.0f});
    c.SRes[1] = 0.0f;       // no resistivity: left out
    // Adding 3141.6, half a turn, gives 785.4.
    c.Z_phz[2] = -2356.2f;  // folded into the first quadrant
    // A weight of zero does not remove a point; it stays in the layout with that weight.
    c.Z_mwgt[0] = 0.0f;
    const float T = 2.0e-4f;
    for (float t : {0.0f, T, -T}) {
        const WccLayout l = wcc_layout(c, t);
        ASSERT_EQ(l.f.size(), 2u) << t;
        EXPECT_EQ(l.f, (std::vector<double>{10.0, 1000.0}));
        EXPECT_EQ(l.w, (std::vector<double>{0.0, 1.0}));
        EXPECT_EQ(l.e[1], c.ARes_pcterr[2]);
        float folded = c.Z_phz[2];
        zphz_fold(folded);
        EXPECT_FLOAT_EQ(static_cast<float>(l.phi[1]), folded);
        for (std::size_t i = 0; i < 2; ++i) {
            const float f = static_cast<float>(l.f[i]);
            // The ratio is taken from the positive T for both signs, and the expressions below
            // choose between dividing and multiplying. Zero needs no coupling, so it uses 1 and 0.
            const float m = t == 0.0f ? 1.0f : fvcmag(f, T), p = t == 0.0f ? 0.0f : fvcphz(f, T);
            const double r = l.rho[i], phi = l.phi[i];
            EXPECT_FLOAT_EQ(static_cast<float>(l.rhoc[i]), static_cast<float>(t < 0.0f ? r * m * m : r / (m * m)))
                << t << " " << i;
            EXPECT_FLOAT_EQ(static_cast<float>(l.phic[i]), static_cast<float>(t < 0.0f ? phi - p : phi + p))
                << t << " " << i;
        }
    }
}

// The plot's text is the size of the other review plots' axis text (it was
// 0.028 of the window's height), and no label lies over another.
class WccPlotText : public testing::KitTest {};

TEST_F(WccPlotText, TheAxisTextOfTheOtherPlotsAndNoOverlap) {
    Survey sv = make_loaded_survey({wcc_curve(Zxy, 100, log_freqs(1.0, 5000.0, 8))});
    std::string faults;
    // Tried at two window sizes, because labels that are clear of each other in one may collide in
    // the other.
    for (const kit::Size size : {kit::Size{818, 700}, kit::Size{1228, 940}}) {
        kit::open_main_window({"kestrel", -1, -1, size.width, size.height});
        WCC_Plot(sv, 0, 1.0e-5f, wcc_plot_initialize(sv, 0, 4, 4));
        // Guards against a plot without text, for which the height check would pass without
        // comparing anything.
        bool any = false;
        for (const kit::Command& c : ui().display(0).commands()) {
            if (c.shape != kit::Shape::Text) continue;
            any = true;
            EXPECT_NEAR(c.state.char_height, 0.0198, 1e-9) << c.text;
        }
        EXPECT_TRUE(any);
        // Reports are collected and checked after the loop, so one failure shows the overlaps of
        // both sizes.
        faults += testing::label_report("capacitive coupling review", ui().display(0), size);
        // Closed so that the next size starts with a fresh window 0.
        kit::close_window(0);
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace kestrel
