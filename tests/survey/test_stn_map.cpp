// The station location map, checked on the display list of its window.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "kit/png_render.h"
#include "resources/resource_table.h"
#include "support/label_boxes.h"
#include "test_stn_fixture.h"

namespace kestrel {
namespace {

using testing::StnTest;

constexpr int MapWindow = 1;  // the first child window of a fresh kit

// Elevations 812 to 838 along a line, the middle station with a heading.
constexpr const char* Stations =
    "Station East North Elev Heading\n"
    "100 500000 4000000 812 45\n"
    "101 500050 4000000 825 45\n"
    "102 500100 4000000 838 45\n";

class StnMap : public StnTest {
protected:
    // Opens the map, waits for an input and closes the map again before it returns, so the input
    // must be queued beforehand.
    int show(double dLine = 10.0) { return Stn_Plot_Map(stn, cft, "map.stn", dLine); }

    // The installed backend (a test may install another one).
    static kit::ScriptedBackend& current_ui() { return static_cast<kit::ScriptedBackend&>(kit::backend()); }
    // The display list can still be read after show() has closed the window, which the tests
    // depend on. It belongs to the first child window; a second show() on the same kit draws into
    // the next number.
    const kit::DisplayList& shown() { return current_ui().display(MapWindow); }

    std::vector<std::string> texts() {
        std::vector<std::string> t;
        for (const auto& c : shown().commands())
            if (c.shape == kit::Shape::Text) t.push_back(c.text);
        return t;
    }
    bool has_text(const std::string& s) {
        const auto t = texts();
        return std::find(t.begin(), t.end(), s) != t.end();
    }
    std::vector<kit::Command> of_shape(kit::Shape shape) {
        std::vector<kit::Command> out;
        for (const auto& c : shown().commands())
            if (c.shape == shape) out.push_back(c);
        return out;
    }
    // The colour as the display list stores it, red in the lowest byte: r 255, g 128, b 0 gives
    // 255 + 256 x 128 = 33023.
    static std::int32_t packed(const ColourFillTable& cft, float percent) {
        int r = 0, g = 0, b = 0;
        cft_get(cft, percent, r, g, b);
        return r + 256 * g + 65536 * b;
    }
};

TEST_F(StnMap, ShowsTheStationsAndWaitsForAKey) {
    ASSERT_EQ(read(Stations), 0);
    ui().key('q');
    EXPECT_EQ(show(), 0);
    // Nothing left in the queue shows that the key was taken by the map's wait.
    EXPECT_EQ(ui().pending_inputs(), 0u);
    EXPECT_FALSE(kit::window_open(MapWindow));
    // Closing the map must make the main window current again, or later drawing would go to a
    // closed window.
    EXPECT_EQ(kit::current_window(), 0);

    const auto markers = of_shape(kit::Shape::Marker);
    ASSERT_EQ(markers.size(), 3u);
    for (const auto& m : markers) EXPECT_EQ(m.marker, 14);
    // Coloured by elevation over the colour bar's range 812..838.
    EXPECT_EQ(markers[0].state.colour, packed(cft, 0.0f));
    // 825 lies (825 - 812) / (838 - 812) = 13/26 of the way, 50 %.
    EXPECT_EQ(markers[1].state.colour, packed(cft, 50.0f));
    EXPECT_EQ(markers[2].state.colour, packed(cft, 100.0f));
    // West to east in the window.
    EXPECT_LT(markers[0].points[0].x, markers[1].points[0].x);
    EXPECT_LT(markers[1].points[0].x, markers[2].points[0].x);
    EXPECT_NEAR(markers[0].points[0].y, markers[2].points[0].y, 1.0e-9);

    EXPECT_TRUE(has_text("Station Location Map, data from map.stn"));
    EXPECT_TRUE(has_text("Easting"));
    EXPECT_TRUE(has_text("Northing"));
    EXPECT_TRUE(has_text("Elevation"));
    EXPECT_TRUE(has_text("Press any key to continue."));
}

TEST_F(StnMap, HeadingBarsOnlyWhereAHeadingIsKnown) {
    // One station with a heading of 0: a bar straight up through it.
    ASSERT_EQ(read("Station East North Elev Heading\n5 1000 2000 30 0\n"), 0);
    ui().key(' ');
    show();
    const auto with_heading = of_shape(kit::Shape::Polyline);
    const auto marker = of_shape(kit::Shape::Marker).at(0);
    // The bar is told from the other polylines by its shape: two points, both at the marker's x,
    // with the marker at their middle.
    const auto bar = std::find_if(with_heading.begin(), with_heading.end(), [&](const kit::Command& c) {
        return c.points.size() == 2 && std::abs(c.points[0].x - marker.points[0].x) < 1.0e-9 &&
               std::abs(c.points[1].x - marker.points[0].x) < 1.0e-9 &&
               std::abs(0.5 * (c.points[0].y + c.points[1].y) - marker.points[0].y) < 1.0e-9;
    });
    // This must stop the test, since the iterator is read next.
    ASSERT_NE(bar, with_heading.end());
    EXPECT_EQ(bar->state.colour, kit::PackedBlack);
    EXPECT_LT(bar->points[0].y, bar->points[1].y);

    // The same station without a heading (the line header has no azimuth).
    kit::install_scripted(resource_table());
    // The new kit numbers its windows afresh, so the map is window 1 again and shown() reads the
    // second drawing, not the first.
    kit::open_main_window({"kestrel", -1, -1, 800, 600});
    ASSERT_EQ(read("5 1000 2000 30\n", 10.0, {MissingValue, 0.0f, 0.0f}), 0);
    current_ui().key(' ');
    show();
    // One polyline fewer, the bar itself; the marker is still drawn.
    EXPECT_EQ(of_shape(kit::Shape::Polyline).size() + 1, with_heading.size());
    EXPECT_EQ(of_shape(kit::Shape::Marker).size(), 1u);
}

TEST_F(StnMap, ColourBarOfOneMetreStepsWithLabelsEveryFourMetres) {
    ASSERT_EQ(read(Stations), 0);
    ui().key('q');
    show();
    std::vector<kit::Command> boxes;
    for (const auto& c : of_shape(kit::Shape::Rectangle))
        if (c.state.fill == kit::Fill::Solid) boxes.push_back(c);
    // Both end values get a box of their own, so 26 steps make 27 boxes.
    ASSERT_EQ(boxes.size(), 27u);  // 812..838 by 1
    EXPECT_EQ(boxes.front().state.colour, packed(cft, 0.0f));
    EXPECT_EQ(boxes.back().state.colour, packed(cft, 100.0f));
    EXPECT_LT(boxes.front().points[0].y, boxes.back().points[0].y);
    for (const char* label : {"812.00", "816.00", "820.00", "824.00", "828.00", "832.00", "836.00"})
        EXPECT_TRUE(has_text(label)) << label;
    // Labels start at 812 and go up by 4. The last is 836, because 838 is 26 above the start and
    // not a multiple of 4.
    EXPECT_FALSE(has_text("838.00"));
    EXPECT_FALSE(has_text("814.00"));
}

TEST_F(StnMap, AnnotationOfTheNearestLineIsShownAndLogged) {
    ASSERT_EQ(read(Stations, 10.0), 0);
    ui().key('q');
    show(10.0);
    // The same strings must appear on the map and in the log. Numbers below one are written
    // without a leading zero, as in ".0".
    const std::vector<std::string> expected = {
        "Median station interval 1.0, median length/stn scale 50.00 +/-.00",
        "Average across-line |deviation| .0 => NSR .0 %",
        "Depth range .0 to .0",
        "Elevation range 812.0 to 838.0",
        "Northing  range 4000000.0 to 4000000.0",
        "Easting   range 500000.0 to 500100.0",
        "Station   range 100.0 to 102.0",
        "3 points for line 10.00",
    };
    const std::string log = log_text();
    for (const auto& line : expected) {
        EXPECT_TRUE(has_text(line)) << line;
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    const auto t = texts();
    // A line can be described from either end, so 90 and 270 are both right. The trend is checked
    // apart from the list for that reason.
    const bool trend = std::any_of(t.begin(), t.end(), [](const std::string& s) {
        return s == "Straight line trending 90.0 deg E of N" || s == "Straight line trending 270.0 deg E of N";
    });
    EXPECT_TRUE(trend);
    const auto lines = stn_annotation_lines(stn, 10.0);
    // The eight lines listed above and the trend line.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines.front(), expected.front());
    EXPECT_EQ(lines.back(), expected.back());
}

TEST_F(StnMap, TheStatisticsAreLoggedOnceHoweverOftenTheMapIsRedrawn) {
    ASSERT_EQ(read(Stations, 10.0), 0);
    // Two redraw requests come before the key, so the map is drawn again while it waits; only the
    // drawing may repeat, not the log entries.
    ui().expose(1);
    ui().expose(1);
    ui().key('q');
    show(10.0);
    const std::string log = log_text();
    const std::string line = "3 points for line 10.00";
    const auto first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // The search goes on one character past the first hit, so it finds only a second copy.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

// Two lines, the lower one along the map's bottom edge where the
// statistics are written: the frame grows downwards so that they stand
// below every station, and no text lies over a station or another text.
TEST_F(StnMap, TheStatisticsStandClearOfTheStations) {
    std::string rows = "Station East North Elev\n";
    for (int i = 0; i < 12; ++i) {
        rows += std::to_string(100 + i) + " " + std::to_string(500000 + 50 * i) + " 4000000 " +
                std::to_string(812 + i) + "\n";
        rows += std::to_string(200 + i) + " " + std::to_string(500000 + 50 * i) + " 4000400 " +
                std::to_string(812 + i) + "\n";
    }
    ASSERT_EQ(read(rows, 10.0), 0);
    ui().key('q');
    show(10.0);
    // Text extents depend on the window's size, so the report needs the size the map was drawn
    // for.
    const kit::Size size = shown().reference();  // the window as drawn
    const std::string faults = testing::label_report("station map", shown(), size);
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(StnMap, TheTimerOrAClosedWindowEndsTheWait) {
    ASSERT_EQ(read(Stations), 0);
    ui().timer(5);  // another timer does not end it
    ui().timer(31);
    EXPECT_EQ(show(), 0);
    // Both timers have been taken from the queue, although only the second ended the wait.
    EXPECT_EQ(ui().pending_inputs(), 0u);
    EXPECT_FALSE(kit::window_open(MapWindow));

    // The second map opens as the next child window and does not reuse the number of the closed
    // one, so the request must name MapWindow + 1.
    ui().close_request(MapWindow + 1);
    EXPECT_EQ(show(), 0);
    EXPECT_FALSE(kit::window_open(MapWindow + 1));
    EXPECT_TRUE(kit::window_open(0));
}

// The main window's close is passed on as status 3, the map closed.
TEST_F(StnMap, ClosingTheMainWindowReturnsStatusThree) {
    ASSERT_EQ(read(Stations), 0);
    ui().close_request(0);
    EXPECT_EQ(show(), 3);
    EXPECT_FALSE(kit::window_open(MapWindow));
    // The map only reports the request; the main window is still open and closing it is left to
    // the caller.
    EXPECT_TRUE(kit::window_open(0));
}

// A resize draws the map again, once, for the window's new shape.
TEST_F(StnMap, AResizeDrawsTheMapAgain) {
    ASSERT_EQ(read(Stations), 0);
    ui().key('x');
    ASSERT_EQ(show(), 0);
    // The first map, at the default size, is the reference. The copy holds the marker positions to
    // compare with after the resize.
    const auto before = of_shape(kit::Shape::Marker);
    ui().resize(MapWindow + 1, 400, 900);  // the next show opens the next child window
    ui().key('x');
    ASSERT_EQ(show(), 0);
    const auto& after = current_ui().display(MapWindow + 1).commands();
    std::vector<kit::Command> markers;
    for (const auto& c : after)
        if (c.shape == kit::Shape::Marker) markers.push_back(c);
    // Three markers and not six: the redraw has to clear the earlier commands before it adds its
    // own.
    ASSERT_EQ(markers.size(), before.size());  // drawn again, not drawn twice
    EXPECT_NE(markers[0].points[0].x, before[0].points[0].x);
}

TEST_F(StnMap, TooLowAWindowIsClosedAgainWithoutDrawing) {
    // The small kit must be installed before the main window is opened and the stations are read,
    // because everything after this goes to the installed backend.
    auto& small = kit::install_scripted(resource_table(), {20, 10});
    kit::open_main_window({"kestrel", -1, -1, 20, 10});
    ASSERT_EQ(read(Stations), 0);
    // A map that cannot be drawn is not an error, and no key is queued here, so show() must also
    // return without waiting.
    EXPECT_EQ(show(), 0);
    EXPECT_FALSE(kit::window_open(MapWindow));
    EXPECT_TRUE(small.display(MapWindow).empty());
    EXPECT_EQ(kit::current_window(), 0);
}

TEST_F(StnMap, NoStationsNoMap) {
    // No file has been read and no input is queued: an empty station table returns at once, before
    // a window opens.
    EXPECT_EQ(show(), 0);
    EXPECT_FALSE(kit::window_open(MapWindow));
    EXPECT_TRUE(shown().empty());
}

TEST_F(StnMap, RendersToAPicture) {
    ASSERT_EQ(read("Station East North Elev Line Heading\n"
                   "100 500000 4000000 812 100 80\n"
                   "101 500050 4000010 818 100 80\n"
                   "102 500100 4000020 825 100 80\n"
                   "103 500150 4000030 831 100 80\n"
                   "104 500200 4000040 838 100 80\n"
                   "100 500000 4000300 815 200 80\n"
                   "101 500050 4000310 820 200 80\n"
                   "102 500100 4000320 829 200 80\n"),
              0);
    ui().key('q');
    show(100.0);
    const std::string path = (dir() / "map.png").string();
    int os_code = 0;
    // The picture is made from the display list, so it can be rendered after the map has closed
    // and at a size of its own.
    ASSERT_TRUE(kit::render_png(shown(), path, 1389, 972, os_code));
    // The size only shows that a picture with some content was written; its looks are not
    // compared.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST(StnCfIncrement, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        float low, high, inc;
        float low_out, high_out, inc_out;
        int n;
    };
    // The increment goes up through 1, 2, 5, 10 and so on until the steps are few enough for the
    // limit of 50 passed below. For 0 to 1000 an increment of 20 would make 50 steps, which is
    // already too many, so 50 is taken and gives 20. For -7 to 3 the same happens at 0.2, and 0.5
    // is taken.
    const Case cases[] = {
        {812, 838, 1, 812, 838, 1, 26},       {0, 1000, 1, 0, 1000, 50, 20},
        {500, 500, 1, 500, 501, 1, 1},         // one step when all elevations agree
        {812.4f, 837.6f, 1, 812, 838, 1, 25},  // widened to whole steps
        {-7, 3, 0.0001f, -7, 3, 0.5f, 20},     // the increment starts at 0.001 at least
    };
    for (const Case& c : cases) {
        // The call changes its arguments in place, so it works on copies and the case keeps its
        // inputs for the failure messages.
        float low = c.low, high = c.high, inc = c.inc;
        int n = 0;
        stn_cf_increment(50, low, high, inc, n);
        EXPECT_FLOAT_EQ(inc, c.inc_out) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ(low, c.low_out) << c.low << " " << c.high;
        EXPECT_FLOAT_EQ(high, c.high_out) << c.low << " " << c.high;
        EXPECT_EQ(n, c.n) << c.low << " " << c.high;
    }
}

}  // namespace
}  // namespace kestrel
