// A demonstration page of the plot layer: a colour-filled section of an
// uneven grid with missing nodes, log and linear axes, data sets with every
// marker shape, arrows and unevenly scaled text at 0, 90 and -90 degrees.
// It is written as PNG, WMF and HP-GL hardcopies and painted in a Qt window
// (grabbed to a PNG); with KESTREL_DEMO_DIR set the files stay there for a
// person to look at, and with KESTREL_DEMO_HOLD_MS set the window stays up
// that long for a screenshot of the display.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include "kit/hardcopy.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "kit/qt_backend.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

namespace fs = std::filesystem;

// The folder the pictures go to: KESTREL_DEMO_DIR when set (kept), else a
// fresh temporary folder removed when the test ends.
class DemoFolder {
public:
    // Sets remove_ for the temporary folder alone, so a folder named by the user is not deleted by
    // the destructor.
    DemoFolder() {
        if (const char* keep = std::getenv("KESTREL_DEMO_DIR")) {
            path_ = keep;
        } else {
            std::random_device rd;
            // The random number keeps test runs on the same machine out of each other's folder.
            path_ = fs::temp_directory_path() / ("kestrel-plot-demo-" + std::to_string(rd()));
            remove_ = true;
        }
        // Accepts a folder that already exists, which a kept one does from its second run on.
        fs::create_directories(path_);
    }
    ~DemoFolder() {
        // With an error code remove_all reports a failure there instead of throwing, which a
        // destructor must not do. A folder that cannot be removed is left behind.
        std::error_code ec;
        if (remove_) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool remove_ = false;
};

// Maps 0 to 1 onto five colour stops by linear interpolation and packs the result with red in the
// lowest byte. Example: 0.125 becomes 0.5 after scaling, so k = 0 and f = 0.5, halfway from blue
// to cyan: (0, 128, 255). Values outside 0 to 1 take the colour of the nearer end.
std::int32_t ramp(double t) {
    // blue, cyan, green, yellow, red
    const double stops[5][3] = {{0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}};
    t = std::clamp(t, 0.0, 1.0) * 4.0;
    // At t = 1 the scaled value is exactly 4. Holding k at 3 gives f = 1 and so the last stop,
    // where k = 4 would read past the end of the table.
    const int k = std::min(3, static_cast<int>(t));
    const double f = t - k;
    int c[3];
    for (int i = 0; i < 3; ++i) c[i] = static_cast<int>(std::lround(stops[k][i] + f * (stops[k + 1][i] - stops[k][i])));
    return c[0] + 256 * c[1] + 65536 * c[2];
}

// The left panel. The fill goes down first and the axes, border and titles over it, so that the
// colours do not cover the ticks. It leaves black, left-justified text behind, but plot clipping
// stays on.
void section_panel() {
    kit::set_plot_area(0.09, 0.12, 0.49, 0.86);
    kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Log);
    kit::set_plot_units(0.0, 1.0, 10.0, 10000.0);
    kit::set_plot_clipping(true);
    // Stations unevenly spaced, frequencies at uneven octaves.
    std::vector<double> x = {-0.5, 0.0, 0.7, 1.2, 2.5, 3.1, 4.0, 4.4, 5.6, 6.9, 7.3, 8.8, 9.4, 10.5};
    std::vector<double> y;
    // The factor moves between 1.4 and 1.8, so the rows are uneven on the log axis as well and the
    // loop is sure to end. The first row at 0.7 lies below the axis limit of 1, as the outer
    // stations lie outside 0 to 10, so the fill has to be clipped at the frame.
    for (double f = 0.7; f < 14000.0; f *= 1.6 + 0.2 * std::sin(f)) y.push_back(f);
    std::vector<double> z;
    // Stations run fastest: node (i, j) is z[i + j * x.size()]. The posted values below are looked
    // up by the same rule.
    for (std::size_t j = 0; j < y.size(); ++j)
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double ly = std::log10(y[j]);
            double v = 40.0 * std::sin(x[i] * 0.7) * std::cos(ly * 1.3) + 15.0 * ly + 30.0;
            // Covers nine nodes, the last three stations at the last three frequencies. The mark
            // lies far below every level.
            if (i >= x.size() - 3 && j >= y.size() - 3) v = -1.0e32;  // a missing corner
            z.push_back(v);
        }
    std::vector<double> levels;
    std::vector<std::int32_t> colours;
    // Twenty levels from -30 to 103 in steps of 7, with one colour for each. Dividing by 19 makes
    // the last colour exactly the end of the ramp.
    for (int k = 0; k < 20; ++k) {
        levels.push_back(-30.0 + 7.0 * k);
        colours.push_back(ramp(k / 19.0));
    }
    // Stretches the lowest band downwards. The formula cannot go below about -12, so this level
    // lies under every real value and still far above the missing mark.
    levels[0] = -200.0;
    EXPECT_TRUE(kit::plot_contour_fill(x, y, z, levels, colours));
    kit::set_colour("BLACK");
    kit::set_text_font("Arial", 0.008, 0.022);
    kit::plot_axis(kit::Side::Bottom);
    kit::plot_axis(kit::Side::Left);
    // Ticks without numbers on the opposite sides, so the scale can be read from either edge.
    kit::plot_axis(kit::Side::Top, {true, false});
    kit::plot_axis(kit::Side::Right, {true, false});
    kit::plot_border();
    // Title distances are in heights of the current font, so they have to clear the numbers drawn
    // just before in that same font.
    kit::plot_axis_title(kit::Side::Bottom, "Station", {1.8, true, true});
    kit::plot_axis_title(kit::Side::Left, "Frequency (hertz)", {3.0, true, true});
    kit::set_text_font("Arial", 0.011, 0.03, true);
    kit::plot_axis_title(kit::Side::Top, "Tx 1 Zxy AppRes (uneven grid, missing corner)", {0.6, true, true});
    // Posted values at a few nodes, centred.
    kit::set_text_font("Arial", 0.005, 0.016);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    // Takes stations 1, 4, 7 and 10 in the fifth row, which stays clear of the missing corner.
    for (std::size_t i = 1; i < x.size() - 1; i += 3) {
        double gx = 0.0, gy = 0.0;
        // Converted to graphics units and drawn with the plain text call, which plot clipping does
        // not touch. The value at station 0.0 sits on the left edge of the frame and would
        // otherwise lose half of its width.
        kit::plot_to_graphics(x[i], y[4], gx, gy);
        kit::text(gx, gy, "[" + std::to_string(static_cast<int>(std::lround(z[i + 4 * x.size()]))) + "]");
    }
    kit::set_text_orientation(kit::Justify::Left, 0.0);
}

// The upper right panel: a log frequency axis against a linear one. The grid of ticks and titles
// comes first and the data sets last, on top.
void curve_panel() {
    kit::set_plot_area(0.61, 0.56, 0.93, 0.86);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    kit::set_plot_units(1.0, 0.0, 1.0e4, 1600.0);
    kit::set_plot_clipping(true);
    kit::set_text_font("Arial", 0.008, 0.022);
    kit::plot_axis(kit::Side::Bottom, {true, true, 0.3});
    kit::plot_axis(kit::Side::Left, {true, true, 0.5});
    kit::plot_axis(kit::Side::Top, {true, false});
    kit::plot_axis(kit::Side::Right, {true, false});
    kit::plot_border();
    kit::plot_axis_title(kit::Side::Bottom, "Frequency (hertz)", {1.5, true, true});
    kit::plot_axis_title(kit::Side::Left, "Impedance Phase (mrad)", {3.5, true, true});
    kit::plot_axis_title(kit::Side::Right, "reads downwards", {0.8, true, true});
    kit::set_colour("BLACK");
    kit::set_line_style(kit::LineStyle::Dotted);
    kit::plot_line(1.0, 785.4, 1.0e4, 785.4);
    // Back to solid, so that the dots stay with the reference line.
    kit::set_line_style(kit::LineStyle::Solid);
    // Plain integers cast to DataStyle below, so which picture belongs to which curve depends on
    // the order of the enumerators.
    const int styles[3] = {0, 1, 2};
    const std::int32_t colours[3] = {0x00A000, 0xFF0000, 0x0000FF};
    for (int s = 0; s < 3; ++s) {
        std::vector<double> f, p;
        // Quarter decades from 1 to 10^4, evenly spaced on the log axis. The phases stay between
        // 200 and 1200, inside the limits of 0 to 1600.
        for (int k = 0; k <= 16; ++k) {
            f.push_back(std::pow(10.0, k * 0.25));
            p.push_back(400.0 + 300.0 * s + 200.0 * std::sin(k * 0.5 + s));
        }
        kit::plot_data(f, p, {static_cast<kit::DataStyle>(styles[s]), colours[s], colours[s], 14 + s, 0.0});
    }
    // A curve running out of the plot: clipped.
    const double fx[] = {100.0, 1000.0, 30000.0};
    const double fy[] = {1500.0, 1550.0, 1900.0};
    kit::plot_data(fx, fy, {kit::DataStyle::MarkersAndLines, 0xBF00BF, 0xBF00BF, 5, 0.0});
}

// Works in the page's own graphics units instead of plot units, in the lower right part of the
// page.
void marker_and_text_panel() {
    kit::set_colour("BLACK");
    kit::set_text_font("Arial", 0.007, 0.02);
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::text(13.9, 7.6, "Marker shapes 0 to 21:");
    kit::set_marker_size(0.012);
    for (int m = 0; m < 22; ++m) {
        // Two rows of eleven: shape 12 falls in the second row, second column, at (15.05, 5.6).
        // Its number is centred 0.65 below it.
        const double x = 14.2 + (m % 11) * 0.85, y = m < 11 ? 6.8 : 5.6;
        kit::marker(x, y, m);
        kit::set_text_orientation(kit::Justify::Centre, 0.0);
        kit::text(x, y - 0.65, std::to_string(m));
    }
    // Uneven text: the same height, three widths; then 90 and -90 degrees.
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::set_text_font("Arial", 0.004, 0.03);
    kit::text(13.9, 3.9, "narrow 0.004 x 0.03");
    kit::set_text_font("Arial", 0.012, 0.03);
    kit::text(13.9, 3.0, "wide 0.012 x 0.03");
    kit::set_text_font("Arial", 0.008, 0.02);
    kit::set_text_orientation(kit::Justify::Right, 0.0);
    kit::text(23.0, 2.2, "right justified");
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::text(18.8, 1.4, "centred");
    // A vertical line through the anchor of the centred text, so that an eye can judge whether
    // both halves are equally wide.
    kit::line(18.8, 1.2, 18.8, 1.9);
    kit::set_text_orientation(kit::Justify::Left, 90.0);
    kit::text(13.4, 0.6, "up 90");
    kit::set_text_orientation(kit::Justify::Left, -90.0);
    kit::text(23.6, 4.5, "down -90");
    kit::set_colour("RED");
    kit::arrow(14.5, 0.5, 16.5, 1.3, 0.2);
    kit::set_colour("CYAN");
    kit::arrow(20.0, 1.3, 22.0, 0.5, 0.2);
    kit::set_colour("BLACK");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
}

// Draws the same page on whatever is the current output, a hardcopy or a window. The units of 24
// by 17.8 have nearly the same shape as the page sizes used below (3780 by 2803, 680 by 504, 1200
// by 890), so a unit is about equally long both ways.
void draw_demo_page() {
    kit::clear_window();
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, 24.0, 17.8);
    kit::set_colour("BLACK");
    section_panel();
    curve_panel();
    marker_and_text_panel();
    // Hollow, because a filled frame drawn last would cover the page. As a plain primitive it is
    // not cut by the clipping the panels left on.
    kit::set_fill(kit::Fill::Hollow);
    kit::rectangle(0.05, 0.05, 23.95, 17.75);
}

TEST(PlotDemo, HardcopiesOfTheDemonstrationPage) {
    kit::install_scripted(kit_test::resources());
    kit::open_main_window({"demo", -1, -1, 800, 600});
    // Declared in the test body so that the folder lasts until the PNG has been read back.
    const DemoFolder folder;
    const fs::path& dir = folder.path();
    struct Page {
        kit::HardcopyDriver driver;
        int width, height;
        const char* name;
    };
    const Page pages[] = {{kit::HardcopyDriver::Png, 3780, 2803, "demo.png"},
                          {kit::HardcopyDriver::Wmf, 680, 504, "demo.wmf"},
                          {kit::HardcopyDriver::Hpgl, 680, 504, "demo.plt"}};
    // The order of calls counts: choose driver and size, switch, start the file, draw, end it, and
    // switch back to the screen. The file size is looked at after hardcopy_end, when the page is
    // finished.
    for (const Page& p : pages) {
        kit::set_hardcopy(p.driver, p.width, p.height);
        kit::switch_to_hardcopy();
        ASSERT_TRUE(kit::hardcopy_start((dir / p.name).string(), p.name));
        draw_demo_page();
        ASSERT_TRUE(kit::hardcopy_end());
        kit::switch_to_screen();
        // A low bar that tells a drawn page from an empty or header-only file. The PNG is also
        // decoded below, which shows it is a readable image of the requested size.
        EXPECT_GT(fs::file_size(dir / p.name), 1000u);
    }
    const QImage image(QString::fromStdString((dir / "demo.png").string()));
    EXPECT_EQ(image.width(), 3780);
    EXPECT_EQ(image.height(), 2803);
}

TEST(PlotDemo, PaintedInAQtWindow) {
    kit::install_qt(kit_test::resources());
    kit::open_main_window({"Kestrel plot demo", 0, 0, 1200, 890});
    draw_demo_page();
    QMainWindow* window = nullptr;
    // The window is found by its title among Qt's top-level widgets, so the string has to match
    // the one given to open_main_window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->windowTitle() == "Kestrel plot demo") window = m;
    ASSERT_NE(window, nullptr);
    QElapsedTimer clock;
    clock.start();
    const char* hold = std::getenv("KESTREL_DEMO_HOLD_MS");
    // 200 milliseconds unless told otherwise. Text that is not a number reads as 0 and skips the
    // wait.
    const qint64 wait = hold ? std::atoll(hold) : 200;
    while (clock.elapsed() < wait) QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Grabs the central widget, the drawing surface, without menu bar or frame. That is why its
    // width can be compared with window_size.
    const QPixmap shot = window->centralWidget()->grab();
    const DemoFolder folder;
    EXPECT_TRUE(shot.save(QString::fromStdString((folder.path() / "demo-window.png").string())));
    EXPECT_EQ(shot.width(), kit::window_size(0).width);
    // Hands the kit back to the scripted backend, so that tests run afterwards do not find the Qt
    // one in place.
    kit::install_scripted(kit_test::resources());
}

}  // namespace
