#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/display_list.h"
#include "kit/kit.h"
#include "kit/page_readers.h"
#include "review/pcrv_dialog.h"
#include "review/pcrv_export.h"
#include "review/pcrv_plot.h"
#include "support/kit_fixture.h"
#include "support/label_boxes.h"
#include "support/png_pixels.h"
#include "survey/test_mtd_commands_fixture.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::log_freqs;
using testing::make_curve;
using testing::make_loaded_survey;

struct InitCase {
    float fmin, fmax, rmin, rmax, pmin, pmax;
    float freq_lo, freq_hi, res_lo, res_hi, phase_lo, phase_hi;
};

TEST(PcrvInitialize, AxisLimitsFromTheSurveysRanges) {
    const InitCase cases[] = {
        // Five decades of frequency: the resistivity axis spans at least 3.75.
        {0.5f, 8192.0f, 20.0f, 300.0f, -120.0f, 640.0f, 0.1f, 10000.0f, 10.0f, 56234.1f, -200.0f, 700.0f},
        // At least two decades of frequency; at least 500 mrad of phase.
        {100.0f, 150.0f, 20.0f, 300.0f, 10.0f, 20.0f, 100.0f, 10000.0f, 10.0f, 1000.0f, 0.0f, 500.0f},
    };
    for (const auto& c : cases) {
        Survey sv;
        sv.DataStats.FreqMin = c.fmin;
        sv.DataStats.FreqMax = c.fmax;
        sv.DataStats.AResMin = c.rmin;
        sv.DataStats.AResMax = c.rmax;
        sv.DataStats.ZPhzMin = c.pmin;
        sv.DataStats.ZPhzMax = c.pmax;
        PlotPage page;
        ASSERT_EQ(PCRV_Initialize(sv, page), 0);
        const auto& l = page.limits;
        EXPECT_NEAR(l[FreqMin], c.freq_lo, 1e-6f * c.freq_lo);
        EXPECT_FLOAT_EQ(l[FreqMax], c.freq_hi);
        EXPECT_FLOAT_EQ(l[AResMin], c.res_lo);
        EXPECT_NEAR(l[AResMax], c.res_hi, 0.5f);
        EXPECT_FLOAT_EQ(l[PhaseMin], c.phase_lo);
        EXPECT_FLOAT_EQ(l[PhaseMax], c.phase_hi);
        EXPECT_FLOAT_EQ(l[EMin], 1.0f);  // no |E| in the survey
        EXPECT_FLOAT_EQ(l[EMax], 1000.0f);
        EXPECT_FLOAT_EQ(page.panels[1].ymax, c.phase_hi);
        EXPECT_FALSE(page.panels[1].log_y);
    }
}

// Without a valid survey range the curves' own frequencies serve; with none
// at all the limits stay positive for the log axes.
TEST(PcrvInitialize, AnInvalidFrequencyRangeFallsBack) {
    Survey sv = make_loaded_survey({make_curve(Zxy, 100.0, log_freqs(2.0, 500.0, 5))});
    sv.DataStats.FreqMin = 0.0f;
    PlotPage page;
    EXPECT_EQ(PCRV_Initialize(sv, page), 0);
    EXPECT_FLOAT_EQ(page.limits[FreqMin], 1.0f);
    EXPECT_FLOAT_EQ(page.limits[FreqMax], 1000.0f);

    Survey empty;
    empty.DataStats.FreqMin = 0.0f;
    PlotPage kept;
    EXPECT_EQ(PCRV_Initialize(empty, kept), 1);
    EXPECT_GT(kept.panels[0].xmin, 0.0f);
    EXPECT_GT(kept.panels[0].ymin, 0.0f);
}

TEST(PcrvInitialize, TheTextBlockFromTheLineHeader) {
    Survey sv;
    sv.CSLine.Line_Name = "";
    PlotPage page;
    PCRV_Initialize(sv, page);
    EXPECT_TRUE(std::all_of(page.text.begin(), page.text.end(), [](const std::string& s) { return s.empty(); }));
    sv.CSLine.Line_Name = "10N";
    sv.CSLine.Job_Name = "Hill";
    sv.CSLine.Job_By = "crew 2";
    sv.CSLine.Job_Number = "77";
    sv.CSLine.Job_Date = "03/07/19";
    PCRV_Initialize(sv, page);
    EXPECT_EQ(page.text[0], "Line 10N");
    EXPECT_EQ(page.text[1], "Hill");
    EXPECT_EQ(page.text[2], "By crew 2");
    EXPECT_EQ(page.text[3], "Job # 77, Data acquired 03/07/19");
    sv.CSLine.Job_Number = "";
    PCRV_Initialize(sv, page);
    EXPECT_EQ(page.text[3], "Data acquired 03/07/19");
}

TEST(PcrvLegend, LettersGoOnPastZWithTwoLetters) {
    const std::pair<int, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                 {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (auto [k, s] : cases) EXPECT_EQ(legend_letter(k), s) << k;
    MTDRecord c = make_curve(Zxy, 100.0, {1.0f});
    c.Stn_Name = "100";
    c.Rx_CntRes = 2500.0f;
    EXPECT_EQ(pcrv_legend_text(c, 1), "B: 100 ZXY Tx 1  2.5 kohm");
}

// Character sizes near those of the drawn page (0.159 by 0.360).
constexpr double CharW = 0.16, CharH = 0.36;

std::array<std::string, TextBlockLines> text_block(std::initializer_list<std::string> lines) {
    std::array<std::string, TextBlockLines> t;
    std::copy(lines.begin(), lines.end(), t.begin());
    return t;
}

// A page whose lines fit keeps the text size and the places of the legend at
// 17.6 and the text block at 21.6, from 6.0 down; a blank line of the text
// block keeps its row.
TEST(PcrvTextLayout, LinesThatFitKeepTheirSizeAndPlaces) {
    const PageTextLayout l = pcrv_text_layout({"A: 1000 ZXY Tx 1", "B: 1000 ZYX Tx 1"},
                                              text_block({"Line 10N", "", "For Kestrel example"}), CharW, CharH);
    EXPECT_EQ(l.scale, 1.0);
    ASSERT_EQ(l.lines.size(), 4u);
    const struct {
        double x, y;
        const char* text;
    } want[] = {{17.6, 6.0, "A: 1000 ZXY Tx 1"},
                {17.6, 6.0 - CharH, "B: 1000 ZYX Tx 1"},
                {21.6, 6.0, "Line 10N"},
                {21.6, 6.0 - 2 * CharH, "For Kestrel example"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(l.lines[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(l.lines[i].y, want[i].y) << i;
        EXPECT_EQ(l.lines[i].text, want[i].text);
    }
}

struct TextFitCase {
    const char* what;
    std::vector<std::string> legend;
    std::array<std::string, TextBlockLines> text;
    double scale;
};

// A line that would cross what it must not reach shrinks every line alike,
// to the size at which it ends half a character short of it.
TEST(PcrvTextLayout, ALineTooLongShrinksAllLinesToTheSizeAtWhichItFits) {
    const std::string job = "Job # TG-2317, Data acquired 2023-05-17";  // 39 characters
    const std::string wide = "F: 1100 ZYX Tx 1  1.1 kohm 1234";         // 31
    const TextFitCase cases[] = {
        {"a text block line reaching the page's edge", {"A: 1"}, text_block({job}), 5.0 / (CharW * 39.5)},
        {"a legend line reaching the text block beside it", {wide}, text_block({"Line 10N"}), 4.0 / (CharW * 31.5)},
        {"a legend line with no text beside it", {"A: 1", wide}, text_block({"Line 10N"}), 1.0},
        {"a legend line reaching the page's edge", {std::string(60, 'x')}, text_block({}), 9.0 / (CharW * 60.5)},
        {"thirty legend lines reaching the bottom", std::vector<std::string>(30, "A: 1"), text_block({}),
         6.0 / (CharH * 29.25)},
        {"the text block's trailing blanks", {"A: 1"}, text_block({"Line 10N" + std::string(100, ' ')}), 1.0},
    };
    for (const TextFitCase& c : cases) {
        const PageTextLayout l = pcrv_text_layout(c.legend, c.text, CharW, CharH);
        EXPECT_NEAR(l.scale, c.scale, 1.0E-6) << c.what;
        // The lines keep their columns, one line of the smaller size apart.
        for (std::size_t k = 0; k < c.legend.size(); ++k)
            EXPECT_NEAR(l.lines[k].y, 6.0 - static_cast<double>(k) * c.scale * CharH, 1.0E-6) << c.what;
    }
}

// The page of the report: four stations of two curves with their contact
// resistances beside a full text block. Every line ends before the text
// block's line beside it or the page's right edge, and none runs below it.
TEST(PcrvTextLayout, TheLegendOfFourStationsStaysInsideThePage) {
    std::vector<std::string> legend;
    for (const char* stn : {"1000", "1050", "1100", "1150"})
        for (const char* cmp : {"ZXY", "ZYX"})
            legend.push_back(legend_letter(static_cast<int>(legend.size())) + ": " + stn + " " + cmp +
                             " Tx 1  1.1 kohm");
    const auto text = text_block({"Line 10N", "Synthetic layered earth", "Red Butte basin", "For Kestrel example",
                                  "By Field crew 3", "Job # TG-2317, Data acquired 2023-05-17"});
    const PageTextLayout l = pcrv_text_layout(legend, text, CharW, CharH);
    EXPECT_LT(l.scale, 1.0);
    EXPECT_GT(l.scale, 0.75);
    const double w = l.scale * CharW;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const PageText& t = l.lines[i];
        const bool beside = i < 6;  // legend lines A to F have text block lines on their rows
        const double limit = t.x < 20.0 && beside ? 21.6 : CurvePageWidth;
        EXPECT_LE(t.x + w * (static_cast<double>(t.text.size()) + 0.5), limit + 1.0E-9) << t.text;
        EXPECT_GT(t.y, 0.0) << t.text;
    }
}

TEST(PcrvExport, FileNamesNumberThePagesToTheWidthOfTheirCount) {
    const std::string f = (fs::path("d") / "L10.avg").string();
    const std::string base = (fs::path("d") / "L10").string();
    EXPECT_EQ(pcrv_export_name(f, ExportType::Png, 1, 9), base + "_1.png");
    EXPECT_EQ(pcrv_export_name(f, ExportType::Wmf, 3, 15), base + "_03.wmf");
    EXPECT_EQ(pcrv_export_name(f, ExportType::Hpgl, 12, 12), base + "_12.plt");
    EXPECT_EQ(pcrv_export_name(base, ExportType::Png, 1, 1), base + "_1.png");  // no extension
}

// Five stations of Zxy and Zyx curves.
class PcrvTest : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 1064, 800});
        kit::install_menu(IDR_MAIN_MENU);
        std::vector<MTDRecord> curves;
        for (int i = 0; i < 5; ++i)
            for (int z : {Zxy, Zyx}) {
                MTDRecord c = make_curve(z, 100.0 + i, log_freqs(1.0, 8192.0, 8));
                c.Stn_Name = std::to_string(100 + i);
                for (int k = 0; k < c.nFreq; ++k) {
                    c.E_mag[k] = 10.0f + k;
                    c.B_mag[k] = 1.0f + k;
                }
                curves.push_back(c);
            }
        sv = make_loaded_survey(curves);
        ASSERT_EQ(sv.NCSRx, 5);
        PCRV_Initialize(sv, page);
        file = (dir() / "L10.avg").string();
    }
    const std::vector<kit::Command>& drawn() { return ui().display(0).commands(); }
    std::size_t count(kit::Shape shape) {
        return static_cast<std::size_t>(
            std::count_if(drawn().begin(), drawn().end(), [&](const kit::Command& c) { return c.shape == shape; }));
    }
    bool shows(const std::string& text) {
        return std::any_of(drawn().begin(), drawn().end(),
                           [&](const kit::Command& c) { return c.shape == kit::Shape::Text && c.text == text; });
    }
    std::size_t polylines_drawn(bool bars) {
        state.error_bars = bars;
        PCRV_Plot(sv, state, page, 0);
        return count(kit::Shape::Polyline);
    }

    Survey sv;
    PlotCurvesState state;
    PlotPage page;
    std::string file;
};

TEST_F(PcrvTest, APageHasItsPanelsLegendAndTextBlock) {
    page.text[0] = "Line 10N";
    state.nPlotStations = 2;
    PCRV_Plot(sv, state, page, 1);
    for (const char* t : {"A: 101 ZXY Tx 1", "B: 101 ZYX Tx 1", "C: 102 ZXY Tx 1", "D: 102 ZYX Tx 1", "Line 10N",
                          "Apparent Resistivity (ohm-m)", "Impedance Phase (mrad)", "E-Magnitude (nV/Am)"})
        EXPECT_TRUE(shows(t)) << t;
    EXPECT_FALSE(shows("E: 103 ZXY Tx 1"));
    // Each of the four curves has a marker of its own in each panel.
    std::vector<int> markers;
    for (const auto& c : drawn())
        if (c.shape == kit::Shape::Marker) markers.push_back(c.marker);
    EXPECT_EQ(markers.size(), 4u * 4u * 8u);
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(std::count(markers.begin(), markers.end(), m), 4 * 8) << m;
}

TEST_F(PcrvTest, SkippedCurvesKeepTheirLegendButLeaveThePanelsEmpty) {
    for (int c : {0, 1})
        for (int k = 0; k < 8; ++k) sv.hMTD[c].Z_mwgt[k] = sv.hMTD[c].Z_pwgt[k] = 0.0f;
    PCRV_Plot(sv, state, page, 0);
    EXPECT_TRUE(shows("A: 100 ZXY Tx 1"));
    EXPECT_FALSE(shows("Apparent Resistivity (ohm-m)"));
    EXPECT_FALSE(shows("Impedance Phase (mrad)"));
    EXPECT_EQ(count(kit::Shape::Marker), 0u);
}

struct BarCase {
    float ares_err, phase_err;
    std::size_t bars;  // per curve point
};

// 10 % of resistivity gets a bar, 0.5 % none; 20 mrad on 1000 gets one,
// 5 none.
TEST_F(PcrvTest, ErrorBarsOfOnePercentOrMore) {
    const BarCase cases[] = {{10.0f, 20.0f, 2}, {0.5f, 20.0f, 1}, {10.0f, 5.0f, 1}, {0.5f, 5.0f, 0}};
    for (const auto& c : cases) {
        for (int i : {0, 1})
            for (int k = 0; k < 8; ++k) {
                sv.hMTD[i].ARes_pcterr[k] = c.ares_err;
                sv.hMTD[i].Z_phz[k] = 1000.0f;
                sv.hMTD[i].Z_perr[k] = c.phase_err;
                sv.hMTD[i].E_pcterr[k] = sv.hMTD[i].B_pcterr[k] = 0.0f;
            }
        EXPECT_EQ(polylines_drawn(true) - polylines_drawn(false), c.bars * 2 * 8) << c.ares_err << " " << c.phase_err;
    }
}

// The command starts with the run log's reset, which drains up to a key.
TEST_F(PcrvTest, TheDialogStepsThroughTheStations) {
    ui().key('.');
    ui().key('n');
    ui().key('n');
    ui().key('p');
    ui().push(IDF_PLOT_NEXT);
    ui().field(IDF_PLOT_STATIONS_PER_PAGE, "3");
    ui().check(IDF_PLOT_ERROR_BARS, false);
    ui().push(IDF_PLOT_EXIT);
    EXPECT_EQ(PCRV_Plot_Dialog(sv, state, file), 0);
    EXPECT_EQ(state.iPlotStation, 2);
    EXPECT_EQ(state.nPlotStations, 3);
    EXPECT_FALSE(state.error_bars);
    EXPECT_FALSE(kit::dialog_loaded(IDD_PLOT_CURVES));
    const auto& shown = ui().dialogs_shown().at(0);
    EXPECT_EQ(shown.fields.at(IDF_PLOT_FIRST), "100");
    EXPECT_EQ(shown.fields.at(IDF_PLOT_LAST), "104");

    ui().key('.');
    ui().close_request(0);
    EXPECT_EQ(PCRV_Plot_Dialog(sv, state, file), 3);
}

// The plot is drawn under the main menu bar, whose commands wait until Exit
// Plot Curves: they are greyed (not left looking active) and come back after.
TEST_F(PcrvTest, TheMainMenuIsGreyedWhilePlotCurvesRuns) {
    kit::install_menu(IDR_MAIN_MENU);
    kit::set_menu_item_enabled(ID_SAVE, false);
    ui().key('.');
    ui().menu(ID_OPEN);
    EXPECT_THROW(PCRV_Plot_Dialog(sv, state, file), kit::ScriptError);
    EXPECT_TRUE(kit::menu_item_enabled(ID_OPEN));
    EXPECT_FALSE(kit::menu_item_enabled(ID_SAVE));  // as it was
}

TEST_F(PcrvTest, NoStationsIsSaidAndNothingIsShown) {
    Survey empty;
    ui().answer(kit::AnswerOK);
    EXPECT_EQ(PCRV_Plot_Dialog(empty, state, file), 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

TEST_F(PcrvTest, LimitsOutOfOrderAreRefusedAndShownAgain) {
    const auto before = page.limits;
    ui().field(IDF_PLOT_FREQ_MIN, "5000");
    ui().field(IDF_PLOT_FREQ_MAX, "10");
    ui().push(IDF_PLOT_LIMITS_CONTINUE);
    ui().answer(kit::AnswerOK);
    ui().push(IDF_PLOT_LIMITS_CANCEL);
    EXPECT_EQ(PCRV_Edit_Limits(page), 2);
    EXPECT_EQ(page.limits, before);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().dialogs_shown().size(), 2u);

    ui().field(IDF_PLOT_ARES_MAX, "5000");
    ui().field(IDF_PLOT_PHASE_MIN, "-100");
    ui().push(IDF_PLOT_LIMITS_CONTINUE);
    EXPECT_EQ(PCRV_Edit_Limits(page), 0);
    EXPECT_FLOAT_EQ(page.limits[AResMax], 5000.0f);
    EXPECT_FLOAT_EQ(page.panels[0].ymax, 5000.0f);
    EXPECT_FLOAT_EQ(page.panels[1].ymin, -100.0f);
}

TEST_F(PcrvTest, TheTextBlockIsEditedInItsGrid) {
    page.text[0] = "Line 10N";
    ui().grid_cell(IDF_PLOT_TEXT_GRID, 1, 2, "Second line");
    ui().push(IDF_PLOT_TEXT_CONTINUE);
    EXPECT_EQ(PCRV_Edit_Annotation(page), 0);
    EXPECT_EQ(page.text[0], "Line 10N");
    EXPECT_EQ(page.text[1], "Second line");
    ui().grid_cell(IDF_PLOT_TEXT_GRID, 1, 1, "gone");
    ui().push(IDF_PLOT_TEXT_CANCEL);
    EXPECT_EQ(PCRV_Edit_Annotation(page), 2);
    EXPECT_EQ(page.text[0], "Line 10N");
}

// Export All with two stations a page: three files, in each format.
TEST_F(PcrvTest, ExportAllWritesOneFileAPage) {
    state.nPlotStations = 2;
    ui().choose(IDF_EXPORT_TYPE_LIST, 3);
    ui().push(IDF_EXPORT_TYPE_CONTINUE);
    ASSERT_EQ(PCRV_Plot_Export(sv, state, page, file, 0, true), 0);
    EXPECT_EQ(state.export_type, ExportType::Png);
    for (const char* name : {"L10_1.png", "L10_2.png", "L10_3.png"}) EXPECT_TRUE(fs::exists(dir() / name)) << name;
    EXPECT_FALSE(fs::exists(dir() / "L10_4.png"));
    EXPECT_TRUE(log_has("Saving 20.00 by 26.60 cm 300 dpi PNG image in files L10_*.png"));
    const testing::PngImage png = testing::read_png((dir() / "L10_1.png").string());
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 3142);
    EXPECT_EQ(png.height, 2362);
    // At 300 dots per inch, as the log says, the file included.
    const testing::PngResolution dpi = testing::read_png_resolution((dir() / "L10_1.png").string());
    EXPECT_EQ(dpi.unit, 1);
    EXPECT_EQ(dpi.x, 11811u);
    EXPECT_EQ(dpi.y, 11811u);
    // The page's frame, whole, inside a paper margin of 0.2 cm (24 pixels)
    // on both sides: nothing of it is cut at the image's edges.
    const int mid = png.height / 2;
    EXPECT_EQ(png.pixel(0, mid), 0xFFFFFFu);
    EXPECT_EQ(png.pixel(png.width - 1, mid), 0xFFFFFFu);
    int left = 0, right = png.width - 1;
    while (left < png.width / 2 && png.pixel(left, mid) == 0xFFFFFFu) ++left;
    while (right > png.width / 2 && png.pixel(right, mid) == 0xFFFFFFu) --right;
    EXPECT_NEAR(left, 23, 3);
    EXPECT_NEAR(png.width - 1 - right, 23, 3);
    EXPECT_EQ(ui().status_lines().back(), "3 plots written to " + (dir() / "L10").string() + "_*.png");
    EXPECT_EQ(png.pixel(3000, 2300), 0xFFFFFFu);  // paper below the text block
    int dark = 0;
    for (int x = 0; x < png.width; x += 7) dark += png.pixel(x, png.height / 2) != 0xFFFFFFu;
    EXPECT_GT(dark, 2);  // frames and markers across the middle

    ui().choose(IDF_EXPORT_TYPE_LIST, 2);
    ui().push(IDF_EXPORT_TYPE_CONTINUE);
    ASSERT_EQ(PCRV_Plot_Export(sv, state, page, file, 0, true), 0);
    const kit_test::Wmf wmf = kit_test::read_wmf((dir() / "L10_2.wmf").string());
    EXPECT_TRUE(wmf.placeable);
    EXPECT_GT(wmf.records.size(), 50u);

    ui().choose(IDF_EXPORT_TYPE_LIST, 1);
    ui().push(IDF_EXPORT_TYPE_CONTINUE);
    ASSERT_EQ(PCRV_Plot_Export(sv, state, page, file, 0, true), 0);
    const auto hpgl = kit_test::read_hpgl((dir() / "L10_3.plt").string());
    EXPECT_TRUE(std::any_of(hpgl.begin(), hpgl.end(), [](const kit_test::HpglCommand& c) {
        return c.name == "LB" && c.text == "A: 104 ZXY Tx 1";
    }));
}

// The page of the report (four stations with their contact resistances
// beside the whole text block), on the screen and in the PNG: no line of the
// legend runs into the text block or across the page's frame.
TEST_F(PcrvTest, AFullLegendAndTextBlockStayInsideThePageFrame) {
    CSLineRecord& h = sv.CSLine;
    h.Line_Name = "10N";
    h.Job_Name = "Synthetic layered earth";
    h.Job_Area = "Red Butte basin";
    h.Job_For = "Kestrel example";
    h.Job_By = "Field crew 3";
    h.Job_Number = "TG-2317";
    h.Job_Date = "2023-05-17";
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        c.Stn_Name = std::to_string(static_cast<int>(c.Rx_TrkStn - 100.0) * 50 + 1000);
        c.Rx_CntRes = 1100.0f;
    }
    PCRV_Initialize(sv, page);
    state.nPlotStations = 4;
    PCRV_Plot(sv, state, page, 0);
    EXPECT_TRUE(shows("F: 1100 ZYX Tx 1  1.1 kohm"));
    EXPECT_TRUE(shows("Job # TG-2317, Data acquired 2023-05-17"));
    // The picture is 27.0 x 20.4 cm: the page's frame 0.2 cm inside it. The
    // legend and the text block are the texts below 6.5 cm right of 17.4 cm.
    const kit::Size window = kit::window_size(0);
    const auto px = [&](double cm) { return window.width * (cm + 0.2) / 27.0; };
    const auto py = [&](double cm) { return window.height * (cm + 0.2) / 20.4; };
    std::vector<testing::LabelBox> lines;
    for (const testing::LabelBox& b : testing::label_boxes(ui().display(0), window))
        if (b.text && b.x1 > px(17.4) && b.y1 < py(6.5)) lines.push_back(b);
    EXPECT_EQ(lines.size(), 8u + 6u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const testing::LabelBox& a = lines[i];
        EXPECT_LE(a.x2, px(CurvePageWidth)) << a.name;
        EXPECT_GE(a.y1, py(0.0)) << a.name;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const testing::LabelBox& b = lines[j];
            // Lines one line height apart touch; half a pixel is rounding.
            const double dx = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
            const double dy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
            EXPECT_FALSE(dx > 0.5 && dy > 0.5) << a.name << " overlaps " << b.name;
        }
    }

    ui().choose(IDF_EXPORT_TYPE_LIST, 3);
    ui().push(IDF_EXPORT_TYPE_CONTINUE);
    ASSERT_EQ(PCRV_Plot_Export(sv, state, page, file, 0, false), 0);
    const testing::PngImage png = testing::read_png((dir() / "L10_1.png").string());
    ASSERT_TRUE(png.ok);
    int frame = png.width - 1;
    while (frame > png.width / 2 && png.pixel(frame, png.height / 2) == 0xFFFFFFu) --frame;
    int ink = 0;  // right of the frame, beside the legend and the text block
    for (int y = static_cast<int>(png.height * (1.0 - 6.6 / 20.4)); y < png.height; ++y)
        for (int x = frame + 2; x < png.width; ++x) ink += png.pixel(x, y) != 0xFFFFFFu;
    EXPECT_EQ(ink, 0);
}

// One page alone gets the number it has among all pages; Cancel writes
// nothing.
TEST_F(PcrvTest, ExportThisPlotIsNumberedByThePageShown) {
    state.nPlotStations = 2;
    ui().push(IDF_EXPORT_TYPE_CONTINUE);  // WMF, the start type
    ASSERT_EQ(PCRV_Plot_Export(sv, state, page, file, 4, false), 0);
    EXPECT_TRUE(fs::exists(dir() / "L10_3.wmf"));
    EXPECT_EQ(ui().status_lines(), std::vector<std::string>{"Plot written to " + (dir() / "L10_3.wmf").string()});
    EXPECT_TRUE(log_has("Plot written to " + (dir() / "L10_3.wmf").string()));
    EXPECT_FALSE(fs::exists(dir() / "L10_1.wmf"));

    ui().push(IDF_EXPORT_TYPE_CANCEL);
    EXPECT_EQ(PCRV_Plot_Export(sv, state, page, file, 0, false), 1);
    EXPECT_FALSE(fs::exists(dir() / "L10_1.wmf"));
}

TEST_F(PcrvTest, AFileThatCannotBeWrittenIsReported) {
    const std::string missing_dir = (dir() / "no such folder" / "L10.avg").string();
    ui().push(IDF_EXPORT_TYPE_CONTINUE);
    ui().answer(kit::AnswerOK);  // the ERROR box
    EXPECT_EQ(PCRV_Plot_Export(sv, state, page, missing_dir, 0, false), 1);
    EXPECT_TRUE(err_has("Could not write"));
}

}  // namespace
}  // namespace kestrel
