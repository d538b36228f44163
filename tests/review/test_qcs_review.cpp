#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "review/qcs_review.h"
#include "section_builders.h"
#include "support/kit_fixture.h"
#include "support/png_pixels.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;
using testing::section_survey;

// A line of two sections (Zxy, Zyx) of three stations each, under review.
class QcsReview : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"kestrel", -1, -1, 800, 600});
        kit::install_menu(IDR_MAIN_MENU);
        std::vector<testing::SectionCurve> curves;
        for (int z : {Zxy, Zyx})
            for (double stn : {1000.0, 1050.0, 1100.0})
                curves.push_back({z, 1.0, stn, {1.0f, 4.0f, 16.0f, 64.0f}, {10.0f, 30.0f, 100.0f, 300.0f}});
        sv = section_survey(curves);
        sv.CSLine.Line_Name = "7N";
        ASSERT_EQ(QCS_Initialize(sv, r.sections), 0);
        file = (dir() / "line1.avg").string();
    }
    int review() { return QCS_Review(sv, r, cft, file, curve, mode); }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& c : const_cast<QcsReview*>(this)->ui().display(0).commands())
            if (c.shape == kit::Shape::Text) t.push_back(c.text);
        return t;
    }
    bool shows(const std::string& s) const {
        const auto t = texts();
        return std::find(t.begin(), t.end(), s) != t.end();
    }

    Survey sv;
    PseudosectionReview r;
    ColourFillTable cft;
    std::string file;
    int curve = 0;
    int mode = 0;
};

TEST_F(QcsReview, OpensOnTheCurvesSectionAndStepsWithKeysWheelAndSlider) {
    ui().key('n');
    ui().key(kit::KeyCursorRight);  // already the last section
    ui().key('p');
    ui().mouse_down(1.0, 1.0, kit::MouseWheelToward);
    ui().menu(ID_EXIT);
    EXPECT_EQ(review(), 0);
    EXPECT_EQ(mode, ReviewLeave);
    EXPECT_EQ(curve, 3);  // the first curve of the section on show
    ASSERT_EQ(ui().dialogs_shown().size(), 1u);
    const auto& shown = ui().dialogs_shown()[0];
    EXPECT_EQ(shown.id, IDD_REVIEW_PSEUDOSECTIONS);
    EXPECT_EQ(shown.mode, kit::Show::Modeless);
    EXPECT_EQ(shown.y, 0);
    EXPECT_GT(shown.x, 1920 - 400);  // at the screen's top right
    EXPECT_EQ(kit::installed_menu(), IDR_MAIN_MENU);
    EXPECT_FALSE(kit::dialog_loaded(IDD_REVIEW_PSEUDOSECTIONS));
    EXPECT_FALSE(r.changed);

    // Entering on a curve of the second section; the slider goes back to 1.
    curve = 4;
    ui().field(IDF_SECTION_TRACKBAR, "1");
    ui().push(IDF_SECTION_EXIT);
    EXPECT_EQ(review(), 0);
    EXPECT_EQ(curve, 0);
}

// The view is cleared on the way out; drawn again from what the review set
// up, it shows the section it showed.
TEST_F(QcsReview, DrawsTheSectionWithItsTitlesAndValues) {
    ui().menu(ID_EXIT);
    review();
    EXPECT_TRUE(ui().display(0).commands().size() <= 1u);
    ASSERT_EQ(qcs_plot_show(sv, r.data, cft, r.quantities[0], r.view), 0);
    EXPECT_TRUE(shows("Tx 1 Zxy AppRes"));
    EXPECT_TRUE(shows("Line 7N"));
    EXPECT_TRUE(shows("Frequency (hertz)"));
    EXPECT_TRUE(shows("1050"));  // a station
    EXPECT_TRUE(shows("300"));   // a posted resistivity
    EXPECT_TRUE(shows("10"));
}

// The resistivities change with frequency alone: the contour lines over the
// section run level, in black, at two heights at least.
TEST_F(QcsReview, ContourLinesOfTheSectionRunAlongItsLevels) {
    ui().menu(ID_EXIT);
    review();
    ASSERT_EQ(qcs_plot_show(sv, r.data, cft, r.quantities[0], r.view), 0);
    const std::size_t drawn = ui().display(0).commands().size();
    ASSERT_EQ(QCS_Contours(r.data), 0);
    const auto& commands = ui().display(0).commands();
    ASSERT_GT(commands.size(), drawn);
    std::vector<double> heights;
    for (std::size_t i = drawn; i < commands.size(); ++i) {
        const kit::Command& c = commands[i];
        EXPECT_EQ(c.shape, kit::Shape::Polyline);
        EXPECT_EQ(c.state.colour, 0x000000);
        ASSERT_EQ(c.points.size(), 2u);
        EXPECT_NEAR(c.points[0].y, c.points[1].y, 1e-9);
        if (std::none_of(heights.begin(), heights.end(), [&](double h) { return std::fabs(h - c.points[0].y) < 1e-6; }))
            heights.push_back(c.points[0].y);
    }
    EXPECT_GE(heights.size(), 2u);
    SectionData empty;
    EXPECT_EQ(QCS_Contours(empty), 1);
}

TEST_F(QcsReview, ABoxSkipsAndTheRightButtonRestores) {
    ui().mouse_down(0.1, 0.1);
    ui().rubber_band_end(23.9, 17.7);
    ui().menu(ID_EXIT);
    review();
    EXPECT_TRUE(r.changed);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(sv.hMTD[static_cast<std::size_t>(j)].Z_mwgt[static_cast<std::size_t>(k)], 0.0f);
            EXPECT_EQ(sv.hMTD[static_cast<std::size_t>(j)].Z_pwgt[static_cast<std::size_t>(k)], 0.0f);
        }
    EXPECT_EQ(sv.hMTD[3].Z_mwgt[0], 1.0f);  // another section
    qcs_plot_show(sv, r.data, cft, r.quantities[0], r.view);
    EXPECT_TRUE(shows("[300]"));

    r.changed = false;
    ui().mouse_down(0.1, 0.1, kit::MouseRight);
    ui().rubber_band_end(23.9, 17.7);
    ui().menu(ID_EXIT);
    review();
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(sv.hMTD[0].Z_mwgt[0], 1.0f);
}

TEST_F(QcsReview, ABoxAbandonedWithEscapeEditsNothing) {
    ui().mouse_down(0.1, 0.1);
    ui().rubber_band_end(23.9, 17.7, 0);
    ui().menu(ID_EXIT);
    review();
    EXPECT_FALSE(r.changed);
    for (const MTDRecord& c : sv.hMTD)
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(c.Z_mwgt[k], 1.0f);
            EXPECT_EQ(c.Z_pwgt[k], 1.0f);
        }
}

TEST_F(QcsReview, ZoomPanAndZoomAll) {
    ui().menu(ID_ZOOM_IN);
    ui().mouse_down(6.0, 4.0);
    ui().mouse_down(8.0, 6.0);
    ui().menu(ID_EXIT);
    review();
    const ViewBox zoomed = r.view;
    EXPECT_LT(zoomed.x2 - zoomed.x1, r.extent.x2 - r.extent.x1);
    EXPECT_GE(zoomed.x1, r.extent.x1);
    EXPECT_LE(zoomed.y2, r.extent.y2 + 1e-9);

    // Pan right moves by 0.9 of the width, Zoom All shows the extent again.
    ui().menu(ID_ZOOM_IN);
    ui().mouse_down(6.0, 4.0);
    ui().mouse_down(8.0, 6.0);
    ui().menu(ID_PAN_RIGHT);
    ui().menu(ID_EXIT);
    review();
    // (Each review starts on the full extent: the zoom is made again.)
    EXPECT_NEAR(r.view.x2 - r.view.x1, zoomed.x2 - zoomed.x1, 1e-9);
    EXPECT_GT(r.view.x1, zoomed.x1);
    ui().menu(ID_ZOOM_ALL);
    ui().menu(ID_EXIT);
    review();
    EXPECT_DOUBLE_EQ(r.view.x1, r.extent.x1);
    EXPECT_DOUBLE_EQ(r.view.y2, r.extent.y2);
}

TEST_F(QcsReview, PngOfTheViewBesideTheDataFile) {
    ui().menu(ID_EXPORT_PNG);
    ui().menu(ID_EXIT);
    review();
    const fs::path png = dir() / "line1ZxyARes.png";
    ASSERT_TRUE(fs::exists(png));
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 3780);
    EXPECT_EQ(be32(20), 2803);
    const testing::PngResolution dpi = testing::read_png_resolution(png.string());
    EXPECT_EQ(dpi.unit, 1);
    EXPECT_EQ(dpi.x, 11811u);  // 32 cm across at 300 dots per inch
    EXPECT_EQ(dpi.y, 11811u);
    // The user is told where it went, and the run log keeps it.
    const std::string said = "Pseudosection plot written to " + png.string();
    EXPECT_EQ(ui().status_lines(), std::vector<std::string>{said});
    EXPECT_TRUE(log_has(said));
}

TEST_F(QcsReview, PngNamesOfASecondTransmitter) {
    r.iSection = 0;
    r.iQuantity = QuantityPhase;
    EXPECT_EQ(qcs_png_name(file, r), (dir() / "line1ZxyPhz.png").string());
    r.sections.hSection[1].Tx_TrkStn = 2.0;  // a second transmitter on the line
    r.iQuantity = QuantityFoldedPhase;
    EXPECT_EQ(qcs_png_name(file, r), (dir() / "line1Tx1ZxyFldPhz.png").string());
}

TEST_F(QcsReview, TheWaysOut) {
    struct Case {
        int input;  // a menu id, a button id, or 0 for the main window's close
        bool button;
        int mode;
        int status;
    };
    const Case cases[] = {
        {ID_SAVE, false, ReviewSave, 0},
        {IDF_SECTION_SAVE, true, ReviewSave, 0},
        {IDF_SECTION_BY_CURVE, true, ReviewCurve, 0},
        {IDF_SECTION_BY_STATION, true, ReviewStation, 0},
        {0, false, ReviewMainClosed, 3},
    };
    for (const Case& c : cases) {
        curve = 1;
        if (c.input == 0)
            ui().close_request(0);
        else if (c.button)
            ui().push(c.input);
        else
            ui().menu(c.input);
        EXPECT_EQ(review(), c.status) << c.input;
        EXPECT_EQ(mode, c.mode) << c.input;
        if (c.mode == ReviewCurve) {
            EXPECT_EQ(curve, 1);  // the curve the review was entered with
        }
    }
    // The dialog's close box leaves the review.
    ui().close_dialog();
    EXPECT_EQ(review(), 0);
    EXPECT_EQ(mode, ReviewLeave);
}

TEST_F(QcsReview, NothingToShow) {
    Survey empty;
    PseudosectionReview none;
    EXPECT_EQ(QCS_Review(empty, none, cft, file, curve, mode), 1);
    EXPECT_TRUE(ui().dialogs_shown().empty());
}

}  // namespace
}  // namespace kestrel
