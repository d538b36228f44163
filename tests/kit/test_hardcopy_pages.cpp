// Hardcopy pages: the switch, start, draw, end sequence, the page size that
// window queries answer meanwhile, and the PNG, metafile and plotter files,
// read back by the small readers of page_readers.h (and, where installed, by
// libwmf's wmf2svg and ImageMagick).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "kit/scripted.h"
#include "kit_resources.h"
#include "page_readers.h"
#include "support/png_pixels.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a scripted backend, a 400 x 300 main window and an empty folder. Some tests count
// the files in that folder to find leftovers, so nothing else may be written there.
class HardcopyPage : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kit::install_scripted(kit_test::resources());
        kit::open_main_window({"main", -1, -1, 400, 300});
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kestrel-kit-page-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A small page: a red filled rectangle in the lower left quarter, a blue
    // line across, a marker and a vertical text.
    static void draw_page() {
        // Draws on whatever is current: the page between hardcopy_start() and hardcopy_end(),
        // otherwise the window. It clears and sets up area and units itself, so the result does
        // not depend on what was there before.
        kit::clear_window();
        kit::set_area(0.0, 0.0, 1.0, 1.0);
        // One unit is one centimetre on a page of 26.6 x 20 cm, so the expected positions can be
        // worked out from these coordinates.
        kit::set_units(0.0, 0.0, 26.6, 20.0);
        kit::set_fill(kit::Fill::Solid);
        kit::set_colour("RED");
        kit::rectangle(0.0, 0.0, 13.3, 10.0);
        kit::set_fill(kit::Fill::Hollow);
        kit::set_colour("BLUE");
        kit::line(0.0, 20.0, 26.6, 0.0);
        kit::set_colour("BLACK");
        kit::set_marker_size(0.02);
        kit::marker(20.0, 15.0, 15);
        kit::set_text_font("Arial", 0.01, 0.03);
        kit::set_text_orientation(kit::Justify::Centre, 90.0);
        kit::text(5.0, 15.0, "Hello");
        // Puts the text orientation back, so that the turned text does not carry over into later
        // drawing.
        kit::set_text_orientation(kit::Justify::Left, 0.0);
    }

    // Runs the whole sequence for one driver.
    static bool export_page(kit::HardcopyDriver driver, int width, int height, const std::string& file) {
        // The driver and page size must be set before the start, which uses them. A false result
        // can come from the start or from the end, so callers learn just that the page failed and
        // ask last_error() for the cause.
        kit::set_hardcopy(driver, width, height);
        kit::switch_to_hardcopy();
        if (!kit::hardcopy_start(file, "page 1")) return false;
        draw_page();
        // Kept in a variable so that the switch back to the screen also happens when the end
        // fails.
        const bool ok = kit::hardcopy_end();
        kit::switch_to_screen();
        return ok;
    }

    kit::ScriptedBackend* ui_ = nullptr;
    fs::path dir_;
};

TEST_F(HardcopyPage, WindowQueriesAnswerThePageWhileItIsDrawn) {
    // Units and a line for the window, different from those of the page, to show afterwards that
    // the page changed neither.
    kit::set_units(0.0, 0.0, 10.0, 10.0);
    kit::line(0.0, 0.0, 10.0, 10.0);
    kit::set_hardcopy(kit::HardcopyDriver::Wmf, 754, 567);
    EXPECT_EQ(kit::hardcopy_driver(), kit::HardcopyDriver::Wmf);
    kit::switch_to_hardcopy();
    EXPECT_TRUE(kit::hardcopy_selected());
    // Switching alone leaves the window's size in force; hardcopy_start() is what makes the
    // queries answer for the page.
    EXPECT_EQ(kit::window_size(0).width, 400);  // not started yet
    ASSERT_TRUE(kit::hardcopy_start(path("p.wmf"), "p.wmf"));
    EXPECT_TRUE(kit::hardcopy_drawing());
    EXPECT_EQ(kit::window_size(0).width, 754);
    EXPECT_EQ(kit::window_size(0).height, 567);
    // The page starts with the window's units; pixels are the page's.
    int px = 0, py = 0;
    // (10, 0) is the lower right corner in the units taken over from the window, hence the page's
    // full width and height in pixels.
    kit::units_to_pixels(10.0, 0.0, px, py);
    EXPECT_EQ(px, 754);
    EXPECT_EQ(py, 567);
    // Clears the page and not the window, whose one line is counted after the switch back.
    kit::clear_window();
    kit::set_units(0.0, 0.0, 1.0, 1.0);
    kit::line(0.0, 0.0, 1.0, 0.5);
    ASSERT_TRUE(kit::hardcopy_end());
    kit::switch_to_screen();
    EXPECT_FALSE(kit::hardcopy_drawing());
    // The window kept its picture and its units.
    EXPECT_EQ(ui_->display(0).size(), 1u);
    EXPECT_EQ(kit::units().x2, 10.0);
    EXPECT_EQ(kit::window_size(0).width, 400);
    EXPECT_TRUE(fs::exists(path("p.wmf")));
}

TEST_F(HardcopyPage, PngPageHasItsSizeColoursAndTitle) {
    const std::string file = path("page.png");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Png, 600, 450, file));
    // A reader rather than a QImage, because the title is a text entry of the file and is asked
    // for beside the pixels.
    QImageReader reader(QString::fromStdString(file));
    EXPECT_EQ(reader.text("Title"), "page 1");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 600);
    EXPECT_EQ(image.height(), 450);
    std::ifstream png(file, std::ios::binary);
    char header[26] = {};
    png.read(header, sizeof header);
    EXPECT_EQ(header[24], 8);  // 8 bits per sample,
    EXPECT_EQ(header[25], 2);  // RGB without alpha
    // The rectangle covers half the width and height from the lower left, so x below 300 and y
    // from 225 down. (60, 400) lies well inside it, and (500, 100) is clear of all the shapes.
    EXPECT_EQ(image.pixelColor(60, 400), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(500, 100), QColor(255, 255, 255));
    // The blue line crosses (450, 337.5).
    bool blue = false;
    // Searches a few pixels around the point with loose limits, since the exact pixels and shades
    // of a thin slanting line depend on how it is painted.
    for (int x = 447; x <= 453; ++x)
        for (int y = 334; y <= 341; ++y) {
            const QColor c = image.pixelColor(x, y);
            blue = blue || (c.red() < 100 && c.blue() > 200);
        }
    EXPECT_TRUE(blue);
    // Nothing else was left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A page drawn at the PNG driver's 300 dots per inch says so in its pHYs
// chunk (11811 pixels per metre), so that a 3142 x 2362 page is taken for the
// 26.6 x 20 cm it was drawn as; a window written to a PNG says the same.
TEST_F(HardcopyPage, PngFilesStateTheResolutionTheyWereDrawnAt) {
    // 300 dots per inch over 2.54 cm is 118.11 per cm, or 11811 per metre.
    EXPECT_EQ(std::lround(100.0 * kit::PngUnitsPerCm), 11811);
    const std::string page = path("page.png");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Png, 3142, 2362, page));
    // export_page() has switched back to the screen, so this draws the same picture into the
    // window.
    draw_page();
    const std::string window = path("window.png");
    ASSERT_TRUE(kit::hardcopy_png(0, window, 400, 300));
    for (const std::string& file : {page, window}) {
        const kestrel::testing::PngResolution r = kestrel::testing::read_png_resolution(file);
        ASSERT_TRUE(r.found) << file;
        EXPECT_EQ(r.unit, 1) << file;  // per metre
        EXPECT_EQ(r.x, 11811u) << file;
        EXPECT_EQ(r.y, 11811u) << file;
    }
    const kestrel::testing::PngResolution r = kestrel::testing::read_png_resolution(page);
    // 3142 / 11811 = 0.26602 and 2362 / 11811 = 0.19998, both within a tenth of a millimetre.
    EXPECT_NEAR(3142.0 / r.x, 0.266, 1.0E-4);  // metres
    EXPECT_NEAR(2362.0 / r.y, 0.200, 1.0E-4);
}

TEST_F(HardcopyPage, MetafileIsPlaceableWithTheRecordsOfThePage) {
    const std::string file = path("page.wmf");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Wmf, 754, 567, file));
    const kit_test::Wmf m = kit_test::read_wmf(file);
    ASSERT_TRUE(m.placeable);
    EXPECT_TRUE(m.checksum_ok);
    // 26.6 x 20 cm: 7540 x 5670 units at 720 per inch.
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.top, 0);
    // Ten units per page pixel: 754 * 10 and 567 * 10. With 720 units per inch the page's pixels
    // therefore count as 72 per inch.
    EXPECT_EQ(m.right, 7540);
    EXPECT_EQ(m.bottom, 5670);
    EXPECT_EQ(m.inch, 720);
    EXPECT_EQ(m.header_words, 9);
    EXPECT_EQ(m.version, 0x0300);
    // The size in the standard header leaves out the placeable header in front of it, which takes
    // 22 bytes or 11 words.
    EXPECT_EQ(m.size_words, m.file_words - 11);
    ASSERT_FALSE(m.records.empty());
    // Function 0 is the record that ends a metafile; it must come last.
    EXPECT_EQ(m.records.back().function, 0x0000);
    EXPECT_LE(m.objects, 4);
    std::uint32_t largest = 0;
    for (const auto& r : m.records)
        largest = std::max<std::uint32_t>(largest, 3 + static_cast<std::uint32_t>(r.params.size()));
    EXPECT_EQ(m.max_record, largest);
    // Window extent (y, x) and the drawing.
    for (const auto& r : m.records) {
        if (r.function == 0x020C) {
            // Metafile parameters run backwards, y before x. The same order holds for the move,
            // line and text records below.
            EXPECT_EQ(r.params, (std::vector<std::int16_t>{5670, 7540}));
        }
    }
    // The blue line: a move and a line.
    EXPECT_EQ(m.count(0x0325), 0u);
    ASSERT_EQ(m.count(0x0214), 1u);
    for (std::size_t i = 0; i + 1 < m.records.size(); ++i) {
        if (m.records[i].function != 0x0214) continue;
        // The line starts at (0, 20) in user units, the upper left corner, which is the metafile's
        // origin.
        EXPECT_EQ(m.records[i].params, (std::vector<std::int16_t>{0, 0}));
        EXPECT_EQ(m.records[i + 1].function, 0x0213);
        EXPECT_EQ(m.records[i + 1].params, (std::vector<std::int16_t>{5670, 7540}));
    }
    // The background, the red rectangle and the filled circle are polygons.
    EXPECT_EQ(m.count(0x0324), 3u);
    bool red_brush = false;
    for (const auto& r : m.records)
        if (r.function == 0x02FC && r.params[0] == 0 && r.params[1] == 0x00FF && r.params[2] == 0) red_brush = true;
    EXPECT_TRUE(red_brush);
    // The text: a font 0.03 x 5670 high, 0.01 x 7540 wide, turned by 90 degrees.
    bool font = false, text = false;
    for (const auto& r : m.records) {
        if (r.function == 0x02FB) {
            // 0.03 * 5670 = 170.1 and 0.01 * 7540 = 75.4, both rounded. The angle is in tenths of
            // a degree.
            EXPECT_EQ(r.params[0], 170);
            EXPECT_EQ(r.params[1], 75);
            EXPECT_EQ(r.params[2], 900);
            font = true;
        }
        if (r.function == 0x0521) {
            // The five characters are padded to six and take three words, low byte first. With the
            // length at index 0 they fill 1 to 3, which puts y at 4 and x at 5.
            ASSERT_EQ(r.params[0], 5);
            std::string s;
            for (int k = 0; k < 3; ++k) {
                s.push_back(static_cast<char>(r.params[1 + k] & 0xFF));
                s.push_back(static_cast<char>((r.params[1 + k] >> 8) & 0xFF));
            }
            EXPECT_EQ(s.substr(0, 5), "Hello");
            // 15 of 20 units up is a quarter of the height down from the top.
            EXPECT_EQ(r.params[4], static_cast<std::int16_t>(std::lround(5670 * 0.25)));        // y
            EXPECT_EQ(r.params[5], static_cast<std::int16_t>(std::lround(7540 * 5.0 / 26.6)));  // x
            text = true;
        }
    }
    // The checks in the loop say nothing if no such record turns up, so the flags prove that both
    // were met.
    EXPECT_TRUE(font);
    EXPECT_TRUE(text);
}

TEST_F(HardcopyPage, MetafileAndPlotterClipWhatTheirStateClips) {
    // Set on the window: each page starts with its plot frame.
    kit::set_units(0.0, 0.0, 1.0, 1.0);
    // The frame takes the middle half of the page in both directions, and the line from -1 to 2
    // sticks out on both sides.
    kit::set_plot_area(0.25, 0.25, 0.75, 0.75);
    kit::set_plot_units(0.0, 0.0, 1.0, 1.0);
    kit::set_plot_clipping(true);
    kit::set_hardcopy(kit::HardcopyDriver::Wmf, 754, 567);
    ASSERT_TRUE(kit::hardcopy_start(path("clip.wmf"), "clip"));
    kit::plot_line(-1.0, 0.5, 2.0, 0.5);
    ASSERT_TRUE(kit::hardcopy_end());
    const kit_test::Wmf m = kit_test::read_wmf(path("clip.wmf"));
    ASSERT_EQ(m.count(0x0214), 1u);
    for (std::size_t i = 0; i + 1 < m.records.size(); ++i) {
        if (m.records[i].function != 0x0214) continue;
        // Cut to the frame: x from 0.25 * 7540 = 1885 to 0.75 * 7540 = 5655, at the height 5670 /
        // 2 = 2835.
        EXPECT_EQ(m.records[i].params, (std::vector<std::int16_t>{2835, 1885}));
        EXPECT_EQ(m.records[i + 1].params, (std::vector<std::int16_t>{2835, 5655}));
    }

    kit::set_hardcopy(kit::HardcopyDriver::Hpgl, 754, 567);
    ASSERT_TRUE(kit::hardcopy_start(path("clip.plt"), "clip"));
    kit::plot_line(-1.0, 0.5, 2.0, 0.5);
    ASSERT_TRUE(kit::hardcopy_end());
    // Gathers the coordinates of all pen moves in file order, so an extra move or a second stroke
    // would break the comparison as well.
    std::vector<double> drawn;
    for (const auto& c : kit_test::read_hpgl(path("clip.plt")))
        if (c.name == "PU" || c.name == "PD") drawn.insert(drawn.end(), c.params.begin(), c.params.end());
    // Plotter coordinates are x before y: 0.25 and 0.75 of 10640 are 2660 and 7980, and half of
    // 8001 rounds to 4001.
    EXPECT_EQ(drawn, (std::vector<double>{2660, 4001, 7980, 4001}));
}

TEST_F(HardcopyPage, PlotterFileHasPensMovesDrawsAndLabels) {
    const std::string file = path("page.plt");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Hpgl, 754, 567, file));
    const auto cmds = kit_test::read_hpgl(file);
    // Ends the test here if the file is too short, before the fixed positions below are read.
    ASSERT_GE(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].name, "IN");
    EXPECT_EQ(cmds[1].name, "IP");
    // The height is 567 / 72 inch at 1016 units per inch, which gives 8001 and not the 8000 of an
    // exact 20 cm.
    EXPECT_EQ(cmds[1].params, (std::vector<double>{0, 0, 10640, 8001}));  // 26.6 x 20 cm at 40 per mm
    std::vector<int> pens;
    int hatch = 0, red_lines = 0;
    bool label = false;
    int pen = 0;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const auto& c = cmds[i];
        if (c.name == "SP") {
            // SP without a number puts the pen away, the same as pen 0.
            pen = static_cast<int>(c.params.empty() ? 0 : c.params[0]);
            pens.push_back(pen);
        }
        if (c.name == "PU" || c.name == "PD") {
            // Parameters are x, y pairs, and one command may carry several. None may leave the
            // page.
            for (std::size_t k = 0; k + 1 < c.params.size(); k += 2) {
                EXPECT_GE(c.params[k], 0);
                EXPECT_LE(c.params[k], 10640);
                EXPECT_GE(c.params[k + 1], 0);
                EXPECT_LE(c.params[k + 1], 8001);
            }
        }
        if (c.name == "PD" && pen == 2) {
            ++red_lines;
            // A hatch stroke is a one-point draw at the same height as the one-point command
            // before it, so a horizontal line. Other strokes with pen 2 count in red_lines alone.
            if (c.params.size() == 2 && i > 0 && cmds[i - 1].params.size() == 2 && cmds[i - 1].params[1] == c.params[1])
                ++hatch;
        }
        if (c.name == "LB") {
            EXPECT_EQ(c.text, "Hello");
            // Direction and size stand at fixed places before the label, three and two commands
            // back. A direction of (0, 1) runs straight up, the 90 degrees of the text.
            EXPECT_EQ(cmds[i - 3].name, "DI");
            EXPECT_NEAR(cmds[i - 3].params[0], 0.0, 1e-4);
            EXPECT_NEAR(cmds[i - 3].params[1], 1.0, 1e-4);
            EXPECT_EQ(cmds[i - 2].name, "SI");
            // 0.01 of 26.6 cm per character, 1.5 widths apart; capitals 0.62 of a 0.6 cm line
            EXPECT_NEAR(cmds[i - 2].params[0], 0.266 / 1.5, 1e-3);
            EXPECT_NEAR(cmds[i - 2].params[1], 0.62 * 0.6, 1e-3);
            label = true;
        }
    }
    EXPECT_TRUE(label);
    // Red rectangle (pen 2) hatched every 14 units over its 4000 units of height.
    EXPECT_EQ(pens, (std::vector<int>{2, 4, 1, 0}));
    // Whole-number division gives 285; the margin of 2 allows for strokes at the edges.
    EXPECT_NEAR(hatch, 4001 / 14, 2);
    EXPECT_GE(red_lines, hatch);
    EXPECT_EQ(cmds.back().name, "SP");
}

TEST_F(HardcopyPage, FailuresAreReportedAndLeaveNoFile) {
    // A page without width is refused at the start. No page is open then, so the end is refused
    // too.
    kit::set_hardcopy(kit::HardcopyDriver::Png, 0, 100);
    EXPECT_FALSE(kit::hardcopy_start(path("x.png"), "x"));
    EXPECT_EQ(kit::last_error(), kit::GraphicsError);
    EXPECT_FALSE(kit::hardcopy_end());
    EXPECT_EQ(kit::last_error(), kit::GraphicsError);
    for (auto driver : {kit::HardcopyDriver::Png, kit::HardcopyDriver::Wmf, kit::HardcopyDriver::Hpgl}) {
        const std::string missing = path("no-such-folder/x.out");
        EXPECT_FALSE(export_page(driver, 754, 567, missing));
        const int e = kit::last_error();
        // Two codes are accepted, since the failure may be reported for the system or for the
        // writing.
        EXPECT_TRUE(e == kit::OsError || e == kit::FileWriteError) << e;
        EXPECT_FALSE(fs::exists(missing));
    }
    // Zero entries: no part-written file is left, and the missing folder was not created either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(HardcopyPage, SwitchingBackAbandonsAnUnfinishedPage) {
    kit::set_hardcopy(kit::HardcopyDriver::Wmf, 754, 567);
    kit::switch_to_hardcopy();
    ASSERT_TRUE(kit::hardcopy_start(path("gone.wmf"), "gone"));
    kit::line(0.0, 0.0, 1.0, 1.0);
    // Without hardcopy_end() the page is dropped and its file never appears.
    kit::switch_to_screen();
    EXPECT_FALSE(kit::hardcopy_drawing());
    EXPECT_FALSE(kit::hardcopy_selected());
    EXPECT_FALSE(fs::exists(path("gone.wmf")));
    kit::line(0.0, 0.0, 1.0, 1.0);
    // One command, the line drawn after the switch; the line of the dropped page did not reach the
    // window.
    EXPECT_EQ(ui_->display(0).size(), 1u);
}

TEST_F(HardcopyPage, AnExistingFileIsReplacedWhole) {
    const std::string file = path("again.wmf");
    {
        // The inner block closes the stream, so all 100000 bytes are on disk before the export
        // begins.
        std::ofstream old(file);
        old << std::string(100000, 'x');
    }
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Wmf, 754, 567, file));
    EXPECT_TRUE(kit_test::read_wmf(file).placeable);
    // A new page written over the front of the old file would still read as placeable; the size
    // shows that the old tail is gone.
    EXPECT_LT(fs::file_size(file), 100000u);
}

// Runs a command; its exit status.
int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Where the probe is a pipe, its result is that of the last command: grep, which gives 0 if it
// finds the text.
bool have_tool(const std::string& probe) { return run(probe) == 0; }

TEST_F(HardcopyPage, LibwmfConvertsTheMetafile) {
    // A missing tool fails the test and is not skipped over, so the message says how to get it.
    ASSERT_TRUE(have_tool("command -v wmf2svg"))
        << "wmf2svg is missing: scripts/install-deps.sh installs it (Debian package libwmf-bin)";
    const std::string file = path("page.wmf");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Wmf, 754, 567, file));
    ASSERT_EQ(run("wmf2svg -o " + path("page.svg") + " " + file), 0);
    std::ifstream in(path("page.svg"));
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string s = svg.str();
    EXPECT_NE(s.find("<svg"), std::string::npos);
    // The word must come through as text in the SVG, not as drawn outlines.
    EXPECT_NE(s.find("Hello"), std::string::npos);
    EXPECT_NE(s.find("polygon"), std::string::npos);
}

TEST_F(HardcopyPage, ImageMagickRendersTheMetafile) {
    ASSERT_TRUE(have_tool("convert -version | grep -q 'Version: ImageMagick'"))
        << "ImageMagick is missing: scripts/install-deps.sh installs it (Debian package imagemagick)";
    ASSERT_TRUE(have_tool("convert -list format | grep -q ' WMF'"))
        << "ImageMagick reads no WMF: scripts/install-deps.sh installs the codec (Debian package "
           "libmagickcore-6.q16-6-extra)";
    const std::string file = path("page.wmf");
    ASSERT_TRUE(export_page(kit::HardcopyDriver::Wmf, 754, 567, file));
    // At 72 dots per inch the 7540 units at 720 per inch become 754 pixels, the page size that was
    // asked for.
    ASSERT_EQ(run("convert -density 72 " + file + " " + path("page-im.png")), 0);
    const QImage image(QString::fromStdString(path("page-im.png")));
    ASSERT_FALSE(image.isNull());
    // 26.6 x 20 cm at 72 dots per inch.
    EXPECT_NEAR(image.width(), 754, 3);
    EXPECT_NEAR(image.height(), 567, 3);
    // A tenth in from the left and a tenth up from the bottom, inside the red rectangle and away
    // from the line, which runs from upper left to lower right.
    const QColor lower_left = image.pixelColor(image.width() / 10, image.height() * 9 / 10);
    EXPECT_GT(lower_left.red(), 200);
    EXPECT_LT(lower_left.green(), 60);
    const QColor upper_right = image.pixelColor(image.width() * 9 / 10, image.height() / 10);
    // Green tells white paper from red here; the limits are loose because the renderer may blend
    // or round colours.
    EXPECT_GT(upper_right.green(), 200);
}

}  // namespace
