/*
 * Checks the H field path from curves to grid and back, then the labels and dialog built on it.
 * Synthetic curves carry a known H field, so expected cells can be worked out by hand.
 * H1D_Initialize sorts the curves into sections, H1D_Plot_Initialize collects the points of one
 * section, and H1D_Grid fills its real and imaginary grids, in that order. The filter then smooths
 * those grids in place, and h1d_update_data carries them back into the curves' H and Z values. The
 * dialog tests queue their keys, clicks and menu choices first, and H1D_Review consumes them when
 * it runs.
 */
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corrections/h1d_draw.h"
#include "corrections/h1d_edit.h"
#include "corrections/h1d_review.h"
#include "corrections/h1d_sections.h"
#include "foundation/phase.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

// A controlled-source curve whose H field is h(f) and whose E field makes
// the impedance of the two-layer response.
template <class H>
MTDRecord h_curve(int zcmp, double stn, const std::vector<float>& f, H h, double tx = 1.0) {
    MTDRecord c = make_curve(zcmp, stn, f, tx);
    for (int k = 0; k < c.nFreq; ++k) {
        const std::complex<float> v = h(k);
        // This inverts ARes = 0.2 / f * Z^2, the relation the update test checks. An SRes of 100
        // at 10 Hz gives Z = sqrt(5000) = 70.7, and 0.2 / 10 * 5000 is 100 again.
        c.Z_mag[k] = std::sqrt(c.SRes[k] * f[k] / 0.2f);
        c.B_mag[k] = std::abs(v);
        // Phases are held in milliradians, hence the factor of 1000.
        c.B_phz[k] = std::arg(v) * 1000.0f;
        // E is Z times H, so magnitudes multiply and phases add. An update that divides E by an
        // unchanged H must therefore return the same Z.
        c.E_mag[k] = c.Z_mag[k] * c.B_mag[k];
        c.E_phz[k] = c.Z_phz[k] + c.B_phz[k];
        // A weight of 1 marks a point as in use; the tests set it to 0 to skip one.
        c.E_wgt[k] = c.B_wgt[k] = 1.0f;
    }
    return c;
}

// The same field, 1 + 0.5i, at every frequency, for tests where the values do not matter.
std::complex<float> unit(int) { return {1.0f, 0.5f}; }

// One Zxy line: station i's H field is (i + 1)^2 + i j at every frequency.
Survey line_survey(int stations, int nfreq = 4) {
    std::vector<MTDRecord> curves;
    for (int i = 0; i < stations; ++i)
        curves.push_back(h_curve(Zxy, 100.0 + i, log_freqs(1.0, 1000.0, nfreq), [i](int) {
            // The real part grows as a square, so a mean of neighbours differs from the cell's own
            // value: around station 2 it is (1 + 9) / 2 = 5, not 4.
            return std::complex<float>(static_cast<float>((i + 1) * (i + 1)), static_cast<float>(i));
        }));
    return make_loaded_survey(curves);
}

// The gridded data with the view limits and return code of H1D_Grid.
struct Grid {
    H1DData d;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int status = 0;
};

// The checks here are EXPECT because googletest's ASSERT macros cannot be used in a function that
// returns a value. The grid's own status is handed back for the caller to test.
Grid grid_of(const Survey& sv, int section = 0) {
    Grid g;
    EXPECT_EQ(H1D_Initialize(sv, g.d), 0);
    EXPECT_EQ(H1D_Plot_Initialize(sv, g.d, section), 0);
    g.status = H1D_Grid(g.d, g.x1, g.x2, g.y1, g.y2);
    return g;
}

// Columns and rows count from 1 and the column runs fastest. With NXG = 3, column 2 of row 3 is
// element 1 + 2 * 3 = 7.
float cell(const std::vector<float>& g, const H1DData& d, int col, int row) {
    return g[static_cast<std::size_t>(col - 1 + (row - 1) * d.NXG)];
}

// The data functions report through the run log and the kit.
using H1DSections = testing::KitTest;
using H1DGrid = testing::KitTest;
using H1DFilter = testing::KitTest;
using H1DUpdate = testing::KitTest;
using H1DEdit = testing::KitTest;

// Three stations per component put Zxy at curves 0 to 2, Zyx at 3 to 5, Zvec at 6 to 8, Zdet at 9
// to 11, Zxx at 12 to 14 and Zyy at 15 to 17. Zyx and Zxx share the Hx section, while Zyy forms a
// third one. The H value is the component's own number, so a grid cell shows which curve filled
// it.
TEST_F(H1DSections, TheModelsCurveOrderGivesThreeSections) {
    const std::vector<float> f = log_freqs(1.0, 100.0, 3);
    std::vector<MTDRecord> curves;
    for (int z : {Zxy, Zyx, Zvec, Zdet, Zxx, Zyy})
        for (int s = 0; s < 3; ++s)
            curves.push_back(h_curve(z, 100.0 + s, f, [z](int) { return std::complex<float>(float(z), 0.0f); }));
    const Survey sv = make_loaded_survey(curves);
    H1DData d;
    ASSERT_EQ(H1D_Initialize(sv, d), 0);
    ASSERT_EQ(d.sections.size(), 3u);
    EXPECT_EQ(d.sections[0].HCmp, HyComponent);
    EXPECT_EQ(d.sections[1].HCmp, HxComponent);
    EXPECT_EQ(d.sections[1].curves, (std::vector<int>{3, 4, 5, 12, 13, 14}));  // Zvec and Zdet left out
    EXPECT_EQ(d.sections[2].curves, (std::vector<int>{15, 16, 17}));
    EXPECT_EQ(d.sections[1].stations, (std::vector<double>{100.0, 101.0, 102.0}));
    ASSERT_EQ(H1D_Plot_Initialize(sv, d, 1), 0);
    ASSERT_EQ(d.entries.size(), 6u);  // a Zyx and a Zxx entry per station, on the same columns
    // Entries 0 and 3 are the Zyx and Zxx soundings of station 100.
    EXPECT_EQ(d.entries[0].x, d.entries[3].x);
    double x1, x2, y1, y2;
    ASSERT_EQ(H1D_Grid(d, x1, x2, y1, y2), 0);
    EXPECT_FLOAT_EQ(cell(d.hrg, d, 1, 1), float(Zxx));  // the later point keeps the cell
    // Columns are centred on 1, 2 and 3, and the view reaches half a column beyond the last.
    EXPECT_EQ(x2, 3.5);
    EXPECT_EQ(y1, 0.5);
}

TEST_F(H1DSections, RepeatedSoundingsShareAnEntryAndAreDrawnApart) {
    const std::vector<float> f = {1.0f, 10.0f};
    std::vector<MTDRecord> curves = {h_curve(Zxy, 100, f, unit), h_curve(Zxy, 100, f, unit),
                                     h_curve(Zxy, 101, f, unit)};
    const Survey sv = make_loaded_survey(curves);
    H1DData d;
    ASSERT_EQ(H1D_Initialize(sv, d), 0);
    ASSERT_EQ(H1D_Plot_Initialize(sv, d, 0), 0);
    ASSERT_EQ(d.entries.size(), 2u);
    // Two soundings of two frequencies each at station 100.
    ASSERT_EQ(d.entries[0].count, 4);
    std::vector<float> rows;
    for (int k = 0; k < 4; ++k) rows.push_back(d.points[static_cast<std::size_t>(k)].y);
    // The second sounding's points are shifted by 0.1 of a row so that they do not cover the
    // first's.
    EXPECT_EQ(rows, (std::vector<float>{1.0f, 1.1f, 2.0f, 2.1f}));
    EXPECT_FLOAT_EQ(d.colour_low, 0.0f);
    EXPECT_FLOAT_EQ(d.colour_high, 1.0f);  // largest value 1.0 <= low + 1
    // One fiftieth of the colour range from 0 to 1.
    EXPECT_FLOAT_EQ(d.interval, 0.02f);
}

// The table brackets the limits: magnitudes of 1e-6 and 1e30 are taken but 5e-7 and 1e31 are not,
// and a phase of 9.9e7 is taken but 1.1e8 is not. Two stations of two frequencies make four
// points, so a rejected one leaves three.
TEST_F(H1DSections, PointsAreTakenByTheirHLimits) {
    struct Case {
        float bmag, bphz;
        bool taken;
    } cases[] = {{1.0E30f, 0.0f, true}, {1.0E31f, 0.0f, false}, {1.0E-6f, 0.0f, true},      {5.0E-7f, 0.0f, false},
                 {1.0f, 9.9E7f, true},  {1.0f, 1.1E8f, false},  {MissingValue, 0.0f, false}};
    for (const Case& c : cases) {
        Survey sv = line_survey(2, 2);
        // The last point of the last curve is altered, so that points.back() is that point
        // whenever it is taken.
        sv.hMTD[1].B_mag[1] = c.bmag;
        sv.hMTD[1].B_phz[1] = c.bphz;
        H1DData d;
        ASSERT_EQ(H1D_Initialize(sv, d), 0);
        ASSERT_EQ(H1D_Plot_Initialize(sv, d, 0), 0);
        EXPECT_EQ(d.points.size(), c.taken ? 4u : 3u) << c.bmag << " " << c.bphz;
        if (c.taken && c.bmag > 1.0E6f) {
            EXPECT_FLOAT_EQ(d.points.back().hr, 1.0E6f);  // clamped
        }
    }
}

TEST_F(H1DSections, FailuresAreReported) {
    // One answer for each of the five calls below that fail, queued before the first of them.
    for (int box = 0; box < 5; ++box) ui().answer(kit::AnswerOK);
    Survey empty;
    H1DData d;
    EXPECT_EQ(H1D_Initialize(empty, d), 1);
    Survey one = line_survey(1);
    ASSERT_EQ(H1D_Initialize(one, d), 0);
    ASSERT_EQ(H1D_Plot_Initialize(one, d, 0), 0);
    double x1, x2, y1, y2;
    EXPECT_EQ(H1D_Grid(d, x1, x2, y1, y2), 1);  // "NXG= 1 < 2"
    // A failed grid leaves no column count behind.
    EXPECT_EQ(d.NXG, 0);
    // Sections are passed counting from 0, but the message counts from 1, so index 1 is reported
    // as iSection=2.
    EXPECT_EQ(H1D_Plot_Initialize(one, d, 1), 1);
    Survey no_h = line_survey(3);
    for (MTDRecord& c : no_h.hMTD) std::fill(c.B_mag.begin(), c.B_mag.end(), 1.0E-8f);
    // The magnitudes were overwritten directly, so the statistics have to be computed again before
    // H1D_Initialize sees the survey.
    mtd_data_stats(no_h);
    EXPECT_EQ(H1D_Initialize(no_h, d), 1);
    for (MTDRecord& c : no_h.hMTD) std::fill(c.B_mag.begin(), c.B_mag.end(), MissingValue);
    mtd_data_stats(no_h);
    // Values that are all missing pass this stage and fail only when the points are collected,
    // unlike the tiny values above, which fail here.
    ASSERT_EQ(H1D_Initialize(no_h, d), 0);
    EXPECT_EQ(H1D_Plot_Initialize(no_h, d, 0), 1);
    EXPECT_TRUE(err_has("Is this CSAMT data with E & H component values in addition to Z impedance?"));
    EXPECT_TRUE(err_has("H1D_InitializeERROR: no data"));
    EXPECT_TRUE(err_has("H1D_Grid.ERROR: NXG=1 < 2 or NYG=4 < 2"));
    EXPECT_TRUE(err_has("H1D_Plot_InitializeERROR: iSection=2 < 1 or > NSection=1"));
    EXPECT_TRUE(err_has("H1D_InitializeERROR: no valid |H| data."));
}

TEST_F(H1DGrid, ASkippedPointIsInterpolatedFromItsRow) {
    Survey sv = line_survey(3);
    // Weight index 2 is row 3 of the grid, since rows count from 1.
    sv.hMTD[1].B_wgt[2] = 0.0f;
    const Grid g = grid_of(sv);
    ASSERT_EQ(g.status, 0);
    EXPECT_FLOAT_EQ(cell(g.d.hrg, g.d, 2, 3), 0.5f * (1.0f + 9.0f));
    EXPECT_FLOAT_EQ(cell(g.d.hig, g.d, 2, 3), 0.5f * (0.0f + 2.0f));
    // The same station one row up is not skipped and keeps its own value.
    EXPECT_FLOAT_EQ(cell(g.d.hrg, g.d, 2, 2), 4.0f);
    // Skipped at a line end: the nearest present cell's value.
    sv.hMTD[0].B_wgt[0] = 0.0f;
    const Grid e = grid_of(sv);
    EXPECT_FLOAT_EQ(cell(e.d.hrg, e.d, 1, 1), 4.0f);
}

TEST_F(H1DGrid, ARowWithoutUnskippedPointsStaysMissing) {
    Survey sv = line_survey(3);
    // With every station skipped at this frequency, the row has nothing to interpolate from.
    for (MTDRecord& c : sv.hMTD) c.B_wgt[1] = 0.0f;
    Grid g = grid_of(sv);
    ASSERT_EQ(g.status, 0);
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(cell(g.d.hrg, g.d, col, 2), MissingValue);
    // Filtering must treat the missing cells as missing and not average the marker into a value.
    h1d_filter_data(g.d, 3);
    EXPECT_EQ(cell(g.d.hrg, g.d, 2, 2), MissingValue);
    const float zmag = sv.hMTD[1].Z_mag[1], bmag = sv.hMTD[1].B_mag[1];
    // The update still succeeds; it passes over missing cells and leaves the curve values beneath
    // them alone.
    ASSERT_EQ(h1d_update_data(sv, g.d, 0), 0);
    EXPECT_EQ(sv.hMTD[1].Z_mag[1], zmag);
    EXPECT_EQ(sv.hMTD[1].B_mag[1], bmag);
}

// Station c (1-based) holds c^2: the filter's means worked by hand.
TEST_F(H1DFilter, MeansRunOverHalfTheWidthEitherSide) {
    // A width of w takes (w + 1) / 2 columns on either side, in whole numbers: 2 gives 1, while 3
    // and 4 both give 2. Width 1 is a case of its own and leaves the grid as it is. At a line end
    // the sum is divided by the number of columns present.
    struct Case {
        int width, col;
        float mean;
    } cases[] = {
        {1, 3, 9.0f},                                         // no filter
        {2, 3, (4.0f + 9.0f + 16.0f) / 3.0f},                 // 3 columns
        {3, 3, (1.0f + 4.0f + 9.0f + 16.0f + 25.0f) / 5.0f},  // 5 columns
        {3, 1, (1.0f + 4.0f + 9.0f) / 3.0f},                  // fewer at the line's end
        {3, 6, (16.0f + 25.0f + 36.0f) / 3.0f},
        {4, 4, (4.0f + 9.0f + 16.0f + 25.0f + 36.0f) / 5.0f},  // (4 + 1) / 2 either side
    };
    for (const Case& c : cases) {
        // The filter overwrites the grid, so each case starts from a new one.
        const Survey sv = line_survey(6);
        Grid g = grid_of(sv);
        h1d_filter_data(g.d, c.width);
        for (int row = 1; row <= g.d.NYG; ++row)
            EXPECT_FLOAT_EQ(cell(g.d.hrg, g.d, c.col, row), c.mean) << c.width << " " << c.col;
    }
}

TEST_F(H1DUpdate, TheGridIsWrittenBackIntoTheImpedance) {
    Survey sv = line_survey(3);
    sv.hMTD[1].B_wgt[2] = 0.0f;
    sv.hMTD[1].B_mag[2] = 50.0f;  // a bad H value
    // Taken after the bad value is set. E still holds the product made with the original H, which
    // is what the new Z is worked out from.
    const MTDRecord before = sv.hMTD[1];
    Grid g = grid_of(sv);
    ASSERT_EQ(h1d_update_data(sv, g.d, 0), 0);
    const MTDRecord& c = sv.hMTD[1];
    const std::complex<float> h(5.0f, 1.0f);  // the mean of its neighbours
    EXPECT_FLOAT_EQ(c.B_mag[2], std::abs(h));
    EXPECT_NEAR(c.B_phz[2], std::arg(h) * 1000.0f, 1e-3f);
    // E was built with |H| = |4 + i| = 4.123 and is now divided by |5 + i| = 5.099, so Z drops to
    // about 0.81 of its former value.
    EXPECT_FLOAT_EQ(c.Z_mag[2], before.E_mag[2] / std::abs(h));
    EXPECT_NEAR(c.Z_phz[2], before.E_phz[2] - std::arg(h) * 1000.0f, 1e-2f);
    EXPECT_FLOAT_EQ(c.ARes_mag[2], 0.2f / c.Freq[2] * c.Z_mag[2] * c.Z_mag[2]);
    // SRes is replaced by the new apparent resistivity as well.
    EXPECT_EQ(c.SRes[2], c.ARes_mag[2]);
    float folded = c.Z_phz[2];
    zphz_fold(folded);
    EXPECT_EQ(c.ZPfld[2], folded);
    EXPECT_EQ(c.B_wgt[2], 0.0f);  // weights stay
    // The unskipped points come back as they were.
    EXPECT_NEAR(c.Z_mag[1], before.Z_mag[1], 1e-4f * before.Z_mag[1]);
    EXPECT_NEAR(c.Z_phz[1], before.Z_phz[1], 1e-2f);
    // Statistics follow the new values.
    EXPECT_FLOAT_EQ(sv.hMTD[1].CurveStats[MTDRecord::SBMagMax], std::abs(h));
}

// E minus H gives a phase only up to whole turns, so the update picks the turn nearest the old Z
// phase. A missing E magnitude leaves both Z and H magnitudes untouched, and a missing E phase
// leaves the Z phase untouched.
TEST_F(H1DUpdate, ThePhaseKeepsItsBranchAndMissingValuesAreLeftAlone) {
    Survey sv = line_survey(3);
    const float z = sv.hMTD[0].Z_phz[0];
    // A full turn is 2 * 3141.59 milliradians; E and H are left as they were, so only the old Z
    // phase carries it.
    sv.hMTD[0].Z_phz[0] = z + 2.0f * 3141.59f;
    sv.hMTD[0].Z_phz[1] = MissingValue;
    sv.hMTD[0].E_mag[2] = MissingValue;
    sv.hMTD[0].E_phz[3] = MissingValue;
    const float zmag2 = sv.hMTD[0].Z_mag[2], zphz3 = sv.hMTD[0].Z_phz[3];
    const float b2 = sv.hMTD[0].B_mag[2];
    Grid g = grid_of(sv);
    ASSERT_EQ(h1d_update_data(sv, g.d, 0), 0);
    EXPECT_NEAR(sv.hMTD[0].Z_phz[0], z + 2.0f * 3141.59f, 1e-2f);
    // All stations share the same Z phase, so station 2 gives the expected value.
    EXPECT_NEAR(sv.hMTD[0].Z_phz[1], sv.hMTD[1].Z_phz[1], 1e-2f);  // no branch to keep
    EXPECT_EQ(sv.hMTD[0].Z_mag[2], zmag2);
    EXPECT_EQ(sv.hMTD[0].B_mag[2], b2);
    EXPECT_EQ(sv.hMTD[0].Z_phz[3], zphz3);
    // The grid belongs to section 0, and writing it into another section's curves is refused.
    EXPECT_EQ(h1d_update_data(sv, g.d, 1), 1);  // not the section on view
}

// Equal corners act as a click, which takes a point within 0.5 graphics units; different corners
// act as a box. The boolean chooses between setting the weight to 0 and restoring it to 1. The
// click at (4.3, 6.2) is 0.36 from the point at (4, 6) and hits.
TEST_F(H1DEdit, ClicksAndBoxesSetAndClearSkipFlags) {
    Survey sv = line_survey(3);
    Grid g = grid_of(sv);
    const ViewBox view{g.x1, g.x2, g.y1, g.y2};
    const GraphicsMap map{0.0, 0.0, 2.0, 2.0};  // two graphics units a column or row
    // Station 2, row 3 sits at (4, 6).
    EXPECT_TRUE(h1d_set_skip(sv, g.d, view, map, true, 4.3, 6.2, 4.3, 6.2));
    EXPECT_EQ(sv.hMTD[1].B_wgt[2], 0.0f);
    EXPECT_FALSE(h1d_set_skip(sv, g.d, view, map, true, 4.6, 6.0, 4.6, 6.0));  // 0.6 away: nothing
    EXPECT_EQ(h1d_select_point(g.d, view, map, 4.6, 6.0, 0.5), -1);
    // Restoring the point here keeps it out of the count of skipped points after the box.
    EXPECT_TRUE(h1d_set_skip(sv, g.d, view, map, false, 4.0, 6.0, 4.0, 6.0));
    EXPECT_EQ(sv.hMTD[1].B_wgt[2], 1.0f);
    // A box over columns 2 and 3, rows 1 and 2, limits included.
    EXPECT_TRUE(h1d_set_skip(sv, g.d, view, map, true, 4.0, 2.0, 6.0, 4.0));
    int skipped = 0;
    for (const MTDRecord& c : sv.hMTD)
        for (float w : c.B_wgt) skipped += w == 0.0f;
    // Two columns by two rows, all on or inside the box limits.
    EXPECT_EQ(skipped, 4);
    EXPECT_EQ(sv.hMTD[2].B_wgt[1], 0.0f);
    // Points outside the view are not picked.
    const ViewBox left{0.5, 1.5, 0.5, 4.5};
    // Station 2 is in column 2, beyond this view's right limit of 1.5, although the click is
    // exactly on it.
    EXPECT_FALSE(h1d_set_skip(sv, g.d, left, map, true, 4.0, 6.0, 4.0, 6.0));
}

// Decimals drop as values grow, and the flag puts the label in brackets. A small negative value
// keeps its sign after rounding to zero. Frequencies lose trailing zeros, and 0.0625 changes to
// exponent form.
TEST(H1DDraw, Labels) {
    EXPECT_EQ(h1d_value_label(12.6f, false), "13");
    EXPECT_EQ(h1d_value_label(10.0f, false), "10.0");
    EXPECT_EQ(h1d_value_label(1.0f, true), "[1.00]");
    EXPECT_EQ(h1d_value_label(-0.004f, false), "-0.00");
    EXPECT_EQ(h1d_frequency_label(1.0f), "1");
    EXPECT_EQ(h1d_frequency_label(8192.0f), "8192");
    EXPECT_EQ(h1d_frequency_label(0.125f), "0.125");
    EXPECT_EQ(h1d_frequency_label(0.0625f), "6.250E-2");
}

// Twenty stations, both parts, whole and zoomed, at the main window's sizes
// on the laptop and desktop screens: no label over another or off the window.
using H1DLabels = testing::KitTest;

TEST_F(H1DLabels, NoLabelOverAnother) {
    kit::open_main_window({"kestrel", -1, -1, 818, 700});
    const Survey sv = line_survey(20, 12);
    Grid g = grid_of(sv);
    ASSERT_EQ(g.status, 0);
    ColourFillTable cft;
    const ViewBox all{g.x1, g.x2, g.y1, g.y2};
    // A quarter is cut from either side, which leaves the middle half of the stations.
    const ViewBox zoomed{g.x1 + 0.25 * (g.x2 - g.x1), g.x2 - 0.25 * (g.x2 - g.x1), g.y1, g.y2};
    // Faults from all eight plots are gathered, so one run reports every size, part and view that
    // fails.
    std::string faults;
    for (const kit::Size size : {kit::Size{818, 700}, kit::Size{1228, 940}})
        for (const int part : {1, 2})
            for (const auto& [view, name] : {std::pair{all, "whole"}, std::pair{zoomed, "zoomed"}}) {
                // The window must have its new size before plotting, since the label check is made
                // at that size.
                ui().resize(0, size.width, size.height);
                h1d_plot(g.d, cft, view, part, "Tx 1 Real(Hy)");
                faults += testing::label_report("H review part " + std::to_string(part) + " " + name + " at " +
                                                    std::to_string(size.width) + "x" + std::to_string(size.height),
                                                ui().display(0), size);
            }
    EXPECT_TRUE(faults.empty()) << faults;
}

// Forty-one stations whose values take five characters ("-0.08"): at the
// laptop screen's size only every few stations' values are posted, so that
// none run together.
TEST_F(H1DLabels, CloseStationsKeepTheirValuesApart) {
    kit::open_main_window({"kestrel", -1, -1, 930, 700});
    std::vector<MTDRecord> curves;
    for (int i = 0; i < 41; ++i)
        curves.push_back(h_curve(Zxy, 1000.0 + 25.0 * i, log_freqs(4.0, 5793.0, 8), [i](int) {
            // The real parts cycle from -0.08 to -0.02.
            return std::complex<float>(-0.08f + 0.01f * static_cast<float>(i % 7), 0.5f);
        }));
    const Survey sv = make_loaded_survey(curves);
    Grid g = grid_of(sv);
    ASSERT_EQ(g.status, 0);
    ColourFillTable cft;
    h1d_plot(g.d, cft, {g.x1, g.x2, g.y1, g.y2}, 1, "Tx 1 Real(Hy)");
    const kit::Size size{930, 700};
    std::string faults = testing::label_report("H review of 41 stations", ui().display(0), size);
    // Half a character apart at the least (the station numbers above the
    // frame, turned, stand that close and read well).
    const double char_width = kit::char_width() / (kit::units().x2 - kit::units().x1) * size.width;
    for (const std::string& f : testing::crowded_rows(ui().display(0), size, 0.5 * char_width)) faults += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
}

// Opens a main window with a menu and calls the review with one shared state, so that a second
// call in the same test sees the settings left by the first.
class H1DReviewTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The window sits away from the screen's corner so that the dialog's position can be
        // checked against its frame.
        kit::open_main_window({"kestrel", 10, 20, 1000, 740});
        // Installed beforehand so that a test can see it is back in place after the review.
        kit::install_menu(IDR_MAIN_MENU);
    }
    int review(Survey& sv) { return H1D_Review(sv, state, cft, changed); }
    HFieldReview state;
    ColourFillTable cft;
    int changed = 0;
};

// Runs the review four times: leaving by the menu, updating and leaving by button, closing the
// window, and opening it on an empty survey. The return codes are 0, 0, 3 and 1.
TEST_F(H1DReviewTest, StepsFiltersUpdatesAndLeaves) {
    Survey sv = line_survey(5);
    // Two Zyx stations make a second section for the next and previous keys to step to.
    sv.hMTD.push_back(h_curve(Zyx, 100.0, log_freqs(1.0, 1000.0, 4), unit));
    sv.hMTD.push_back(h_curve(Zyx, 101.0, log_freqs(1.0, 1000.0, 4), unit));
    // Rebuilt from its own curves so that the survey takes in the two just appended.
    sv = make_loaded_survey(sv.hMTD);
    const MTDRecord before = sv.hMTD[2];
    ui().key('p');  // already the first section
    ui().key('n');
    ui().key('n');  // already the last
    ui().key('p');
    ui().field(IDF_HFIELD_WIDTH, "3");
    ui().menu(ID_PAN_LEFT);  // at the left edge: stays
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 0);
    EXPECT_EQ(state.width, 3);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(sv.hMTD[2].B_mag, before.B_mag);  // the filter alone changes no curve
    const auto& shown = ui().dialogs_shown().at(0);
    EXPECT_EQ(shown.id, IDD_H_FIELD_REVIEW);
    EXPECT_EQ(shown.y, kit::window_frame(0).y + 1);
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(kit::dialog_loaded(IDD_H_FIELD_REVIEW));

    // The width carries over; Update Data writes the smoothed field.
    ui().push(IDF_HFIELD_UPDATE);
    ui().push(IDF_HFIELD_EXIT);
    EXPECT_EQ(review(sv), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_NEAR(sv.hMTD[2].B_mag[0], std::abs(std::complex<float>(11.0f, 2.0f)), 1e-4f);  // (1+4+9+16+25)/5 + 2j

    ui().close_request(0);
    EXPECT_EQ(review(sv), 3);
    Survey empty;
    EXPECT_EQ(review(empty), 1);
}

// The box covers the whole plot, so all points lose their weight.
TEST_F(H1DReviewTest, ADraggedBoxSkipsThePointsInView) {
    Survey sv = line_survey(3);
    ui().mouse_down(0.0, 0.0);
    ui().rubber_band_end(24.0, 17.8);
    // The other part is put on view after the box, and the skips made before it must survive.
    ui().choose(IDF_HFIELD_VIEW, 2);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 0);
    EXPECT_EQ(changed, 1);
    for (const MTDRecord& c : sv.hMTD)
        for (float w : c.B_wgt) EXPECT_EQ(w, 0.0f);
    // A cancelled box changes nothing.
    ui().mouse_down(0.0, 0.0, kit::MouseRight);
    // The last argument makes the box end as cancelled, so the weights set by the first run have
    // to stay at 0.
    ui().rubber_band_end(24.0, 17.8, 1);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(sv), 0);
    EXPECT_EQ(sv.hMTD[0].B_wgt[0], 0.0f);
}

}  // namespace
}  // namespace kestrel
