// The plot layer through the scripted backend: plot frames and their unit
// conversions, automatic ticks, axes, titles and data sets as display lists.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/display_list.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "kit/plot_ticks.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

// Drives the plot layer with a scripted backend and checks what it leaves behind. A drawing call
// adds commands to the display list of window 0, and the tests read them back either as objects or
// as lines of text. The fixture first sets up a known window, graphics units, plot area, plot
// units and font, so the expected numbers can be worked out by hand. Points in the list are
// fractions of the window with y running upwards, while sizes and lengths are fractions of the
// window width. The tick tests need no window: they call the tick functions directly and compare
// the positions and labels returned.
class Plot : public ::testing::Test {
protected:
    // The numbers all tests below build on. The window is 1000 by 500 pixels, so a character of
    // 0.02 by 0.04 is 20 pixels both ways. The plot area covers 0.1 to 0.9 of the graphics area,
    // which here is the whole window, so a plot value v on the 0 to 10 axes lands at 0.1 + 0.8 * v
    // / 10. A change to any of these values shifts the expected results throughout the fixture's
    // tests.
    void SetUp() override {
        ui_ = &kit::install_scripted(kit_test::resources());
        kit::open_main_window({"main", -1, -1, 1000, 500});
        kit::set_area(0.0, 0.0, 1.0, 1.0);
        kit::set_units(0.0, 0.0, 20.0, 10.0);
        kit::set_plot_area(0.1, 0.1, 0.9, 0.9);
        kit::set_plot_units(0.0, 0.0, 10.0, 10.0);
        kit::set_text_font("Arial", 0.02, 0.04);
    }
    // A reference to the live list: one that a test keeps sees the commands added later, and also
    // sees clear_window empty it.
    const kit::DisplayList& list() { return ui_->display(0); }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& c : list().commands()) out.push_back(kit::describe(c));
        return out;
    }

    // Points at the backend that install_scripted handed out by reference. The fixture does not
    // delete it.
    kit::ScriptedBackend* ui_ = nullptr;
};

// A scale that is close to linear near zero and logarithmic further out, and that takes zero and
// negative values. For large v it approaches log10(10 * v): 100 gives about 3 and 1000 about 4.
double asinh10(double v) { return std::asinh(v / 0.2) / std::log(10.0); }
// The exact inverse of asinh10: 0.2 * sinh(t * ln 10) written out in powers of ten. The two must
// stay a pair, since the round trip below goes out through one and back through the other.
double sinh10(double t) { return 0.1 * (std::pow(10.0, t) - std::pow(10.0, -t)); }

TEST_F(Plot, ConversionsBothWaysOnEachScale) {
    struct Case {
        const char* name;
        kit::Scale scale;
        double lo, hi, value, fraction;
    };
    // The fraction is how far along the axis the value lies. Linear: (100 + 50) / 200 = 0.75. Log:
    // 2 of 4 decades. Decreasing log: 1000 is one decade down from 1.0e4, so 1 of 4. The user
    // scale gives about 3 / 4.
    const Case cases[] = {
        {"linear", kit::Scale::Linear, -50.0, 150.0, 100.0, 0.75},
        {"log", kit::Scale::Log, 1.0, 1.0e4, 100.0, 0.5},
        {"log decreasing", kit::Scale::Log, 1.0e4, 1.0, 1000.0, 0.25},
        {"user asinh10", kit::Scale::User, 0.0, 1000.0, 100.0, asinh10(100.0) / asinh10(1000.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A user scale is not chosen through set_plot_scales but by handing over the function pair
        // for an axis. Both axes go back to linear first, because the case before left them
        // logarithmic.
        if (c.scale == kit::Scale::User) {
            kit::set_plot_scales(kit::Scale::Linear, kit::Scale::Linear);
            kit::set_user_scale(kit::Axis::X, {asinh10, sinh10});
            kit::set_user_scale(kit::Axis::Y, {asinh10, sinh10});
        } else {
            kit::set_plot_scales(c.scale, c.scale);
        }
        EXPECT_EQ(kit::plot_scale(kit::Axis::X), c.scale);
        // The limits come after the scale, so the log scale briefly stands on the limits -50 to
        // 150 of the linear case. Nothing is converted until both are set.
        kit::set_plot_units(c.lo, c.lo, c.hi, c.hi);
        double gx = 0.0, gy = 0.0;
        kit::plot_to_graphics(c.value, c.value, gx, gy);
        // For the linear case this is 20 * (0.1 + 0.8 * 0.75) = 14, and 7 for y.
        EXPECT_NEAR(gx, 20.0 * (0.1 + 0.8 * c.fraction), 1e-9);
        EXPECT_NEAR(gy, 10.0 * (0.1 + 0.8 * c.fraction), 1e-9);
        double px = 0.0, py = 0.0;
        kit::graphics_to_plot(gx, gy, px, py);
        // The tolerance grows with the value, because an error in the exponent of a log scale
        // comes back as a relative error.
        EXPECT_NEAR(px, c.value, 1e-9 * std::fabs(c.value));
        EXPECT_NEAR(py, c.value, 1e-9 * std::fabs(c.value));
        const kit::Rect u = kit::plot_units();
        // The limits are returned as they were given, not sorted: the decreasing case must still
        // read 1.0e4 first.
        EXPECT_EQ(u.x1, c.lo);
        EXPECT_EQ(u.y2, c.hi);
    }
}

TEST_F(Plot, PlotAreaLiesInsideAGraphicsAreaOfItsOwn) {
    // A panel in the upper right of the window, in centimetres, with y units
    // running downwards.
    kit::set_area(0.5, 0.5, 1.0, 1.0);
    // The first y is the bottom edge and the second the top, so 10 then 0 makes y run downwards.
    kit::set_units(0.0, 10.0, 26.6, 0.0);
    // Fractions of the graphics area, not of the window: x from 0.25 to 0.75 here is 0.625 to
    // 0.875 of the window.
    kit::set_plot_area(0.25, 0.0, 0.75, 0.5);
    kit::set_plot_units(10.0, 0.0, 1000.0, 100.0);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    double gx = 0.0, gy = 0.0;
    kit::plot_to_graphics(100.0, 50.0, gx, gy);
    // 100 is halfway between 10 and 1000 on a log axis, so x is 0.25 + 0.5 * 0.5 = 0.5 of the
    // area. For y, 50 is half of the plot height and so 0.25 of the area, counted from the bottom
    // where the unit is 10: 7.5.
    EXPECT_NEAR(gx, 26.6 * 0.5, 1e-9);
    EXPECT_NEAR(gy, 10.0 - 10.0 * 0.25, 1e-9);
    const kit::Rect a = kit::plot_area();
    EXPECT_EQ(a.x1, 0.25);
    EXPECT_EQ(a.y2, 0.5);
    // A mouse pixel goes back to plot units through the graphics units.
    double ux = 0.0, uy = 0.0;
    // Pixel rows count from the top, hence 1 - 125 / 500 = 0.75. Inside the area that is (0.75,
    // 0.5), the upper right corner of the plot area, so the upper limits of both axes must come
    // back.
    kit::pixels_to_units(875, 125, ux, uy);  // window fractions 0.875, 0.75
    double px = 0.0, py = 0.0;
    kit::graphics_to_plot(ux, uy, px, py);
    EXPECT_NEAR(px, 1000.0, 1e-6);
    EXPECT_NEAR(py, 100.0, 1e-9);
}

TEST(PlotTicks, LinearStepsAreNice) {
    // The last argument is the number of intervals wanted: 10 / 5 gives a step of 2. With minor
    // steps of 0.5 there are 21 positions from 0 to 10, and taking away the 6 majors leaves 15.
    const kit::TickSet t = kit::linear_ticks(0.0, 10.0, 5.0);
    EXPECT_EQ(t.major, (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(t.labels, (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
    EXPECT_EQ(t.minor.size(), 15u);  // every 0.5 between the majors
    EXPECT_DOUBLE_EQ(t.minor.front(), 0.5);

    // 1800 / 3.4 is about 529, which becomes a step of 1000. The ticks come out ascending even
    // though the limits are reversed.
    const kit::TickSet p = kit::linear_ticks(1600.0, -200.0, 3.4);  // reversed
    EXPECT_EQ(p.major, (std::vector<double>{0, 1000}));
    // The labels of one set share their number of decimals, so zero reads "0.0". It must not come
    // out as "-0.0" from rounding on the way up from -0.3.
    const kit::TickSet f = kit::linear_ticks(-0.33, 0.33, 10.0);
    EXPECT_EQ(f.labels, (std::vector<std::string>{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}));
}

TEST(PlotTicks, DecadesWithTheirMinorTicks) {
    // Each of the four decades has eight minor ticks, at 2 to 9 times its start.
    const kit::TickSet t = kit::decade_ticks(1.0, 1.0e4);
    EXPECT_EQ(t.labels, (std::vector<std::string>{"1", "10", "100", "1000", "10000"}));
    EXPECT_EQ(t.minor.size(), 32u);
    // The limits need not be powers of ten: just the decades that fall inside are numbered.
    const kit::TickSet small = kit::decade_ticks(3.0e-4, 0.02);
    EXPECT_EQ(small.labels, (std::vector<std::string>{"0.001", "0.01"}));
    // Less than two decades: the 1..9 steps are numbered.
    const kit::TickSet narrow = kit::decade_ticks(2.0, 8.0);
    EXPECT_EQ(narrow.labels, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(narrow.minor.empty());
    // Thirty-one decades: every third numbered, counted from 10^0.
    const kit::TickSet wide = kit::decade_ticks(1.0e-15, 1.0e15);
    EXPECT_EQ(wide.labels[0], "1E-15");
    EXPECT_EQ(wide.labels[1], "");
    EXPECT_EQ(wide.labels[2], "");
    EXPECT_EQ(wide.labels[15], "1");
    EXPECT_EQ(wide.labels[18], "1000");
    EXPECT_EQ(wide.labels[27], "1E+12");
    // The two label functions write exponents differently: decade_label leaves a single digit as
    // it is, while tick_label pads it to two.
    EXPECT_EQ(kit::decade_label(-5), "1E-5");
    EXPECT_EQ(kit::tick_label(1.0e8, 2.0e7), "1E+08");
}

TEST_F(Plot, CallersTicksTitleAndBorderGolden) {
    // Set to something other than what the axis and title use (right and centred, 90 degrees), so
    // that the check at the end can tell whether it was put back.
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    const double major[] = {2.0, 8.0, 12.0};  // 12 lies outside the units
    const std::string labels[] = {"two", "eight", "twelve"};
    const double minor[] = {5.0};
    kit::plot_axis_ticks(kit::Side::Left, major, labels, minor);
    kit::plot_axis_title(kit::Side::Left, "Value", {1.0, true, true});
    kit::plot_border();
    // The order matters as much as the numbers: axis line, minor ticks, major ticks, numbers,
    // title, border. 2 lands at 0.1 + 0.8 * 0.2 = 0.26 and 8 at 0.74, while 12 leaves neither a
    // tick nor a number. A minor tick is half as long as a major one. Text is placed by its lower
    // edge, so centring a number on its tick moves it down by half a height, from 0.26 to 0.24.
    const std::vector<std::string> expected = {
        "polyline rgb(0,0,0) : 0.1000,0.1000 0.1000,0.9000",
        // ticks 0.015 x 400 px = 6 px long: 0.006 across the 1000-pixel width
        "polyline rgb(0,0,0) : 0.1000,0.5000 0.1030,0.5000",
        "polyline rgb(0,0,0) : 0.1000,0.2600 0.1060,0.2600",
        "polyline rgb(0,0,0) : 0.1000,0.7400 0.1060,0.7400",
        // numbers half a character width left of the frame, centred on the tick
        "text rgb(0,0,0) font Arial 0.0200x0.0400 right angle 0.0000 : 0.0900,0.2400 \"two\"",
        "text rgb(0,0,0) font Arial 0.0200x0.0400 right angle 0.0000 : 0.0900,0.7200 \"eight\"",
        // one character height (20 px = 0.02 of the width) left of the frame
        "text rgb(0,0,0) font Arial 0.0200x0.0400 centre angle 90.0000 : 0.0800,0.5000 \"Value\"",
        "rectangle rgb(0,0,0) : 0.1000,0.1000 0.9000,0.9000",
    };
    EXPECT_EQ(lines(), expected);
    // The caller's text orientation is back.
    kit::text(1.0, 1.0, "after");
    EXPECT_EQ(list().commands().back().state.justify, kit::Justify::Left);
    EXPECT_EQ(list().commands().back().state.angle, 0.0);
}

TEST_F(Plot, TitlesOnEverySide) {
    struct Case {
        kit::Side side;
        kit::TitleStyle style;
        const char* expected;
    };
    // The style holds the distance from the frame in character heights, whether the title is
    // turned along its side, and whether it is centred; if not centred, it ends at the upper end
    // of the axis. Bottom: 0.1 - 0.5 * 0.04 - 0.04 = 0.04, as the text stands on its lower edge.
    // Top: 0.9 + 0.02, without that extra height. Left: 4.5 * 0.02 = 0.09 of the width from 0.1.
    // The upright title on the right starts at the gap and drops half a height to 0.48.
    const Case cases[] = {
        {kit::Side::Bottom, {0.5, true, true}, "centre angle 0.0000 : 0.5000,0.0400"},
        {kit::Side::Top, {0.5, true, false}, "right angle 0.0000 : 0.9000,0.9200"},
        {kit::Side::Left, {4.5, true, false}, "right angle 90.0000 : 0.0100,0.9000"},
        {kit::Side::Right, {1.0, true, true}, "centre angle -90.0000 : 0.9200,0.5000"},
        {kit::Side::Right, {1.0, false, true}, "left angle 0.0000 : 0.9200,0.4800"},
    };
    for (const Case& c : cases) {
        // Empties the list, so that the title is its one command in every case.
        kit::clear_window();
        kit::plot_axis_title(c.side, "T", c.style);
        ASSERT_EQ(list().size(), 1u);
        EXPECT_EQ(kit::describe(list().commands()[0]),
                  std::string("text rgb(0,0,0) font Arial 0.0200x0.0400 ") + c.expected + " \"T\"");
    }
}

TEST_F(Plot, AutomaticAxesOnLinearAndLogScales) {
    kit::plot_axis(kit::Side::Bottom, {true, true, 0.5, 0.015});
    // 0.8 of the width is 40 character widths: 5 intervals, steps of 2 with
    // minor ticks every 0.5; the axis line, 15 minor and 6 major ticks, 6 numbers
    ASSERT_EQ(list().size(), 1u + 15u + 6u + 6u);
    // Skips the axis line and both kinds of tick, then two numbers, "0" and "2".
    const kit::Command& four = list().commands()[1 + 15 + 6 + 2];
    EXPECT_EQ(four.text, "4");
    EXPECT_NEAR(four.points[0].x, 0.1 + 0.8 * 0.4, 1e-12);
    // A number below the axis hangs by the gap of 0.5 heights plus its own height, since it is
    // placed by its lower edge.
    EXPECT_NEAR(four.points[0].y, 0.1 - 1.5 * 0.04, 1e-12);
    EXPECT_EQ(four.state.justify, kit::Justify::Centre);

    kit::clear_window();
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    kit::set_plot_units(1.0, 0.0, 1000.0, 10.0);
    kit::plot_axis(kit::Side::Top, {true, false});
    // Three decades: 3 * 8 minor ticks and the four majors 1, 10, 100 and 1000, after the axis
    // line.
    ASSERT_EQ(list().size(), 1u + 24u + 4u);  // no numbers
    // The major tick at 10 hangs down from the top edge: 6 px = 0.012 of the height.
    const kit::Command& ten = list().commands()[1 + 24 + 1];
    EXPECT_NEAR(ten.points[0].x, 0.1 + 0.8 / 3.0, 1e-12);
    EXPECT_NEAR(ten.points[1].y, 0.9 - 0.012, 1e-12);
    kit::clear_window();
    kit::plot_axis(kit::Side::Top, {false, true, 0.3});
    // Without ticks the axis line is still drawn, followed by the four numbers.
    ASSERT_EQ(list().size(), 1u + 4u);
    EXPECT_EQ(list().commands()[4].text, "1000");
    // Above the frame the gap alone counts, because the text already stands on its lower edge.
    EXPECT_NEAR(list().commands()[4].points[0].y, 0.9 + 0.3 * 0.04, 1e-12);
}

TEST_F(Plot, DataSetStylesColoursAndBrokenLines) {
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    kit::set_plot_units(1.0, 0.0, 1000.0, 10.0);
    const double x[] = {1.0, 10.0, -1.0, 100.0, 1000.0};
    const double y[] = {1.0, 2.0, 3.0, 4.0, 5.0};
    kit::DataSet set;
    // Colours hold red in the lowest byte and blue in the third, the reverse of the usual web
    // notation.
    set.marker_colour = 0xFF0000;  // blue
    set.line_colour = 0x0000FF;    // red
    set.marker = 16;
    kit::set_colour("GREEN");
    kit::plot_data(x, y, set);
    const auto& c = list().commands();
    // The point that cannot be shown splits the line into 1 to 10 and 100 to 1000 instead of being
    // bridged. The lines come first in the list and the markers after them, so c[2] is the first
    // marker and c[5] the last.
    ASSERT_EQ(c.size(), 2u + 4u);  // two runs of line, four markers: x = -1 cannot be shown
    EXPECT_EQ(c[0].shape, kit::Shape::Polyline);
    EXPECT_EQ(c[0].points.size(), 2u);
    EXPECT_EQ(c[0].state.colour, 0x0000FF);
    EXPECT_EQ(c[2].shape, kit::Shape::Marker);
    EXPECT_EQ(c[2].marker, 16);
    EXPECT_EQ(c[2].state.colour, 0xFF0000);
    // A marker as high as a character: 0.04 of the 500-pixel height is 0.02 of the width.
    EXPECT_NEAR(c[2].size, 0.02, 1e-12);
    EXPECT_NEAR(c[5].points[0].x, 0.9, 1e-12);
    EXPECT_NEAR(c[5].points[0].y, 0.1 + 0.8 * 0.5, 1e-12);
    EXPECT_EQ(kit::current_colour(), 0x00FF00);  // the caller's colour stays

    kit::clear_window();
    set.style = kit::DataStyle::Markers;
    set.marker_size = 0.1;
    kit::plot_data(x, y, set);
    EXPECT_EQ(list().size(), 4u);
    // The marker size is a fraction of the window height: 0.1 * 500 = 50 pixels, which is 0.05 of
    // the width.
    EXPECT_NEAR(list().commands()[0].size, 0.05, 1e-12);

    kit::clear_window();
    set.style = kit::DataStyle::Lines;
    const float fx[] = {1.0f, 10.0f, 100.0f};
    const float fy[] = {1.0f, 2.0f, 3.0f};
    kit::plot_data(fx, fy, set);
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(list().commands()[0].points.size(), 3u);

    kit::clear_window();
    // A filled set becomes a single polygon in the line colour, with no markers.
    set.style = kit::DataStyle::Filled;
    kit::plot_data(fx, fy, set);
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(list().commands()[0].shape, kit::Shape::Polygon);
    EXPECT_EQ(list().commands()[0].state.fill, kit::Fill::Solid);
    EXPECT_EQ(list().commands()[0].state.colour, 0x0000FF);
}

TEST_F(Plot, ClippingCoversDataAndPlotPrimitivesOnly) {
    kit::set_plot_clipping(true);
    EXPECT_TRUE(kit::plot_clipping());
    // Both ends lie outside the 0 to 10 axis. The clip is recorded in the state of the command,
    // which is what the checks below compare.
    const double x[] = {-5.0, 15.0};
    const double y[] = {5.0, 5.0};
    kit::plot_data(x, y, {kit::DataStyle::Lines, 0, 0, 14, 0.0});
    kit::plot_line(0.0, 0.0, 10.0, 10.0);
    kit::plot_marker(5.0, 5.0, 3);
    kit::plot_axis(kit::Side::Left, {true, false});
    kit::line(0.0, 0.0, 20.0, 10.0);
    const auto& c = list().commands();
    const kit::Clip plot_clip{true, {0.1, 0.1}, {0.9, 0.9}};
    EXPECT_EQ(c[0].state.clip, plot_clip);
    EXPECT_EQ(c[1].state.clip, plot_clip);
    EXPECT_EQ(c[2].state.clip, plot_clip);
    EXPECT_FALSE(c[3].state.clip.on);      // the axis
    EXPECT_FALSE(c.back().state.clip.on);  // a plain primitive
    // The clip follows the plot area.
    kit::set_plot_area(0.0, 0.0, 0.5, 0.5);
    kit::plot_marker(5.0, 5.0, 3);
    EXPECT_EQ(c.back().state.clip, (kit::Clip{true, {0.0, 0.0}, {0.5, 0.5}}));
    kit::set_plot_clipping(false);
    kit::plot_marker(5.0, 5.0, 3);
    EXPECT_FALSE(c.back().state.clip.on);
}

// Arrows, rectangles and text in plot units land where the plot units say,
// clipped like the other plot primitives; a point a log axis cannot show
// draws nothing.
TEST_F(Plot, ArrowsRectanglesAndTextInPlotUnits) {
    kit::set_plot_clipping(true);
    kit::plot_arrow(0.0, 0.0, 10.0, 10.0, 0.2);
    kit::plot_rectangle(2.5, 2.5, 7.5, 7.5);
    kit::plot_text(5.0, 5.0, "A");
    const auto& c = list().commands();
    ASSERT_EQ(c.size(), 3u);
    const kit::Clip plot_clip{true, {0.1, 0.1}, {0.9, 0.9}};
    EXPECT_EQ(c[0].shape, kit::Shape::Arrow);
    EXPECT_NEAR(c[0].points[0].x, 0.1, 1e-12);
    EXPECT_NEAR(c[0].points[1].y, 0.9, 1e-12);
    EXPECT_DOUBLE_EQ(c[0].size, 0.2);
    EXPECT_EQ(c[1].shape, kit::Shape::Rectangle);
    // 2.5 of 10 is 0.1 + 0.8 * 0.25 = 0.3.
    EXPECT_NEAR(c[1].points[0].x, 0.3, 1e-12);
    EXPECT_EQ(c[2].shape, kit::Shape::Text);
    EXPECT_EQ(c[2].text, "A");
    for (const auto& cmd : c) EXPECT_EQ(cmd.state.clip, plot_clip);
    kit::set_plot_units(1.0, 1.0, 1000.0, 10.0);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Linear);
    // -1 has no place on the log axis, so the arrow is dropped whole although its other end could
    // be shown, and the list stays at three commands.
    kit::plot_arrow(-1.0, 2.0, 10.0, 5.0, 0.2);
    EXPECT_EQ(c.size(), 3u);
}

TEST_F(Plot, DisplayListTextFormGivesTheStateThatShows) {
    kit::set_colour_rgb(10, 20, 30);
    kit::set_line_style(kit::LineStyle::Dashed);
    kit::set_line_width(2.0);
    kit::line(0.0, 0.0, 10.0, 5.0);
    kit::set_fill(kit::Fill::Solid);
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::circle(10.0, 5.0, 2.0);
    // Attributes are written where they differ from the plain state: dashed and width appear for
    // both shapes, filled and xor for the circle alone, as they were set after the line. The
    // radius 2 of 20 units gives size 0.1.
    EXPECT_EQ(kit::describe(list()),
              "background rgb(255,255,255)\n"
              "polyline rgb(10,20,30) dashed width 2.0000 : 0.0000,0.0000 0.5000,0.5000\n"
              "circle rgb(10,20,30) dashed width 2.0000 filled xor size 0.1000 : 0.5000,0.5000\n");
}

}  // namespace
