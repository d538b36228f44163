// The review windows drawn from the example survey at the window sizes of
// the laptop and desktop screens: no label is written over another label or
// a marker, and none runs off the window. A failure names the window, its
// state and the two labels with their pixel boxes.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "review/curve_lists.h"
#include "review/curve_plot.h"
#include "review/pcrv_page.h"
#include "review/pcrv_plot.h"
#include "review/qcs_draw.h"
#include "review/qcs_review.h"
#include "review/qcs_sections.h"
#include "shell/mtd_io.h"
#include "shell_fixture.h"
#include "support/label_boxes.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// The main window's client area at 1280x800 and at 1920x1080 (the program's
// size rule), and the shape of the pseudosection PNG.
constexpr kit::Size WindowSizes[] = {{818, 700}, {1228, 940}, {1260, 934}};

class PlotLabels : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const fs::path examples = fs::path(KESTREL_SHARED_DATA_DIR).parent_path() / "examples";
        for (const char* ext : {".avg", ".mde", ".stn"})
            fs::copy_file(examples / (std::string("example") + ext), dir() / (std::string("example") + ext));
        kit::open_main_window({"kestrel", -1, -1, 818, 700});
        p = std::make_unique<Program>();
        p->run.DataFile = path("example.avg");
        ui().choose(IDF_SELECT_LINE_LIST, 1);
        ui().push(IDF_SELECT_LINE_CONTINUE);
        ASSERT_EQ(get_data(p->survey, p->md, p->run.DataFile), 0);
    }
    // Draws with `draw` at every window size and collects the faults.
    template <class Draw>
    std::string check(const std::string& window, Draw draw) {
        std::string report;
        for (const kit::Size size : WindowSizes) {
            ui().resize(0, size.width, size.height);
            draw();
            report +=
                testing::label_report(window + " at " + std::to_string(size.width) + "x" + std::to_string(size.height),
                                      ui().display(0), size);
        }
        return report;
    }

    std::unique_ptr<Program> p;
};

TEST_F(PlotLabels, Pseudosections) {
    Survey& sv = p->survey;
    PseudosectionReview r;
    ASSERT_EQ(QCS_Initialize(sv, r.sections), 0);
    for (int s = 0; s < r.sections.NSection; ++s)
        for (int q = 1; q <= 3; ++q) {
            ASSERT_EQ(qcs_plot_initialize(sv, r.sections, s, q, r.data), 0);
            qcs_grid(r.data);
            const ViewBox all{r.data.x_min, r.data.x_max, r.data.y_min, r.data.y_max};
            // Zoomed to the middle half of the stations and the upper half of the frequencies.
            const double w = all.x2 - all.x1, h = all.y2 - all.y1;
            const ViewBox zoomed{all.x1 + 0.25 * w, all.x2 - 0.25 * w, all.y1 + 0.5 * h, all.y2};
            for (const auto& [view, name] : {std::pair{all, "all"}, std::pair{zoomed, "zoomed"}}) {
                const std::string where =
                    "pseudosection " + std::to_string(s + 1) + " quantity " + std::to_string(q) + " " + name;
                const ViewBox& shown = view;  // clang 14 does not capture a structured binding
                const std::string faults =
                    check(where, [&] { qcs_plot_show(sv, r.data, p->colours, "Tx 0 Zxy AppRes", shown); });
                EXPECT_TRUE(faults.empty()) << faults;
            }
        }
}

// The curve view (several curves a page) and the station view (a station's
// curves), with the coherence and roughness scales on and off.
TEST_F(PlotLabels, CurveAndStationPages) {
    Survey& sv = p->survey;
    int D = 0, H = 0;
    curve_axis_spans(sv.DataStats, D, H);
    for (const bool extras : {false, true}) {
        CurveReview r;
        r.ShowCurve[ShowCoherence] = r.ShowCurve[ShowRoughness] = extras;
        const std::string scales = extras ? " with coherence and roughness" : "";
        for (const int n : {1, 5}) {
            ASSERT_EQ(qcc_jmtd_initialize(sv, r, 0, n, D, H), 0);
            const std::string faults =
                check("curve page of " + std::to_string(n) + scales, [&] { QCC_Plot_Show(sv, r); });
            EXPECT_TRUE(faults.empty()) << faults;
        }
        ASSERT_EQ(qct_jcsrx_initialize(sv, r, 0, D, H), 0);
        const std::string faults = check("station page" + scales, [&] { QCC_Plot_Show(sv, r); });
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

TEST_F(PlotLabels, PlotCurvesPages) {
    Survey& sv = p->survey;
    PlotPage page;
    PCRV_Initialize(sv, page);
    for (const int stations : {1, 3}) {
        PlotCurvesState state;
        state.nPlotStations = stations;
        const std::string faults = check("Plot Curves page of " + std::to_string(stations) + " stations",
                                         [&] { PCRV_Plot(sv, state, page, 0); });
        EXPECT_TRUE(faults.empty()) << faults;
    }
}

}  // namespace
}  // namespace kestrel
