/*
 * Checks the mouse selection helpers and the arithmetic behind plot windows, axes, tick marks and
 * weight colours. The mouse tests queue their presses, moves and keys first, and the call under
 * test then works through the queue until it has a box or point or is told to stop. Afterwards
 * they look at the status, the corners, the cursor and the rectangles left in the display list.
 * The remaining tests call plain functions that need no window, partly with tables of cases and
 * partly with properties that must hold for many inputs.
 */
#include "interaction/igr_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kit/display_list.h"
#include "kit/kit.h"
#include "support/kit_fixture.h"

namespace kestrel {
namespace {

class MouseBox : public testing::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        kit::open_main_window({"review", -1, -1, 400, 300});
        kit::select_window(0);
        // The window is 400 by 300 pixels under units of 0 to 100, so a pixel is 0.25 units wide
        // and a third of a unit high.
        kit::set_units(0, 0, 100, 100);
    }
    // Drawing an exclusive-or box a second time cancels it, so any rectangle still counted after a
    // call is one that was left on the screen.
    int rectangles() {
        int n = 0;
        for (const kit::Command& c : ui().display(0).commands())
            if (c.shape == kit::Shape::Rectangle) ++n;
        return n;
    }
};

TEST_F(MouseBox, ZoomBoxFromTwoPressesIsOrderedAndClipped) {
    ui().mouse_down(60, 70);
    ui().mouse_move(30, 40);
    ui().mouse_move(150, -20);  // dragged past the area's edge
    ui().mouse_down(150, -20);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 0);
    // The presses at (60, 70) and (150, -20) span 60 to 150 and -20 to 70; ordering puts the
    // smaller value first and clipping cuts the box at 100 and 0.
    EXPECT_FLOAT_EQ(x1, 60);
    EXPECT_FLOAT_EQ(y1, 0);
    EXPECT_FLOAT_EQ(x2, 100);
    EXPECT_FLOAT_EQ(y2, 70);
    EXPECT_EQ(rectangles(), 0);  // every exclusive-or box drawn was erased
    EXPECT_EQ(ui().cursor(), 0);
    EXPECT_EQ(ui().pending_inputs(), 0u);
}

TEST_F(MouseBox, ZoomBoxIgnoresOtherKeysAndMessages) {
    ui().key('a');
    ui().expose();
    ui().mouse_down(10, 10);
    // A key between the two presses must neither cancel the box nor count as its second corner.
    ui().key('b');
    ui().mouse_down(20, 30);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(x1, 10);
    EXPECT_FLOAT_EQ(y1, 10);
    EXPECT_FLOAT_EQ(x2, 20);
    EXPECT_FLOAT_EQ(y2, 30);
    EXPECT_EQ(rectangles(), 0);
}

TEST_F(MouseBox, ZoomBoxCancelled) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    ui().key(kit::KeyEscape);
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 1);
    // The preset box: the centre plus and minus four pixels.
    EXPECT_FLOAT_EQ(x1, 50 - 4 * 0.25f);
    // Four pixels of 0.25 units each put the preset box at 49 to 51 in x.
    EXPECT_FLOAT_EQ(x2, 50 + 4 * 0.25f);

    ui().mouse_down(40, 40);
    // A box without any size counts as cancelled, so callers never receive a zero range to zoom
    // to.
    ui().mouse_down(40, 40);  // two presses at one point
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(rectangles(), 0);

    ui().mouse_down(40, 40);
    ui().mouse_move(70, 70);
    ui().key(kit::KeyEscape);  // ESC after the first press
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ui().cursor(), 0);
    EXPECT_EQ(rectangles(), 0);  // the box drawn since the press is erased
}

// A close request during the box erases it and is passed on as status 3.
TEST_F(MouseBox, ZoomBoxPassesACloseRequestOn) {
    ui().mouse_down(40, 40);
    ui().mouse_move(70, 70);
    ui().close_request();
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    IGr_ZoomMouseBox(2001, x1, y1, x2, y2, status);
    // Status 3 stays apart from the 1 of a cancelled box, so a caller can tell that the window is
    // to close.
    EXPECT_EQ(status, 3);
    EXPECT_EQ(rectangles(), 0);
    EXPECT_EQ(ui().cursor(), 0);
}

TEST_F(MouseBox, SelectBoxFromTheRubberBand) {
    kit::Message press;
    press.kind = kit::MouseButtonDown;
    press.x = 20;
    press.y = 30;
    // The press gives one corner and the rubber band's end the other: x runs from 5 to 20 after
    // ordering, and y from 30 to 100 after 200 is clipped.
    ui().rubber_band_end(5, 200);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int status = -1;
    IGr_SelectMouseBox(press, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(x1, 5);
    EXPECT_FLOAT_EQ(y1, 30);
    EXPECT_FLOAT_EQ(x2, 20);
    EXPECT_FLOAT_EQ(y2, 100);

    ui().rubber_band_end(80, 10, 3);  // abandoned: status 1, corners still ordered
    IGr_SelectMouseBox(press, x1, y1, x2, y2, status);
    EXPECT_EQ(status, 1);
    EXPECT_FLOAT_EQ(x1, 20);
    EXPECT_FLOAT_EQ(y1, 10);
    EXPECT_FLOAT_EQ(x2, 80);
    EXPECT_FLOAT_EQ(y2, 30);
}

TEST_F(MouseBox, MousePoint) {
    ui().expose();
    ui().mouse_down(33, 44);
    float x = 0, y = 0;
    int status = -1;
    IGr_GetMousePoint(1, x, y, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(x, 33);
    EXPECT_FLOAT_EQ(y, 44);
    ui().key(kit::KeyEscape);
    IGr_GetMousePoint(1, x, y, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ui().cursor(), 0);
}

TEST_F(MouseBox, WindowShape) {
    int w = 0, h = 0, status = -1;
    IGr_WindowShape(1.0f, w, h, status);  // screen 1920 x 1080
    EXPECT_EQ(status, 0);
    // The ratio is height over width, and the window may take 95 percent of the screen. At ratio 1
    // the height limits it, 0.95 * 1080 = 1026; at 0.25 the width does, 0.95 * 1920 = 1824, which
    // makes the height 456.
    EXPECT_EQ(h, 1026);
    EXPECT_EQ(w, 1026);
    IGr_WindowShape(0.25f, w, h, status);
    EXPECT_EQ(w, 1824);
    EXPECT_EQ(h, 456);
    ui().answer(kit::AnswerOK);
    IGr_WindowShape(20.0f, w, h, status);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_NE(ui().boxes()[0].text.find("IGr_WindowShape.ERROR"), std::string::npos);
    EXPECT_NE(ui().boxes()[0].text.find("Target window aspect ratio = 20.00 < 0.1 or > 10"), std::string::npos);
}

TEST(TidyAxis, TableOfCases) {
    struct Case {
        double vmin, vmax, n, start, end, step;
    };
    // For 13 to 87 in 4 intervals the raw step of 18.5 becomes 20 and the axis runs from 10 to 90.
    // Equal limits of 5 get a step of 1 centred on the value. For -2.5 to 7.5 in 10 intervals a
    // step of 1 would start at -3 and end at 7, short of the data, so the step grows to 1.2.
    const Case cases[] = {
        {0, 7, 7, 0, 7, 1},
        {0.3, 9.7, 5, 0, 10, 2},
        {13, 87, 4, 10, 90, 20},
        {5, 5, 4, 3, 7, 1},
        {-130, -20, 5, -130, -10, 24},
        {-2.5, 7.5, 10, -3.6, 8.4, 1.2},
        {2.995, 7.5, 10, 2.5, 7.5, 0.5},  // a minimum just below a tick starts a step lower
    };
    for (const Case& c : cases) {
        double start = 0, end = 0, step = 0;
        plt_tidy_axisr8(c.vmin, c.vmax, c.n, start, end, step);
        EXPECT_NEAR(start, c.start, 1e-9) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(end, c.end, 1e-9) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(step, c.step, 1e-9) << c.vmin << " " << c.vmax;
        float s4 = 0, e4 = 0, d4 = 0;
        // The float version has to give the same start and step, within tolerances wide enough for
        // its precision.
        plt_tidy_axisr4(float(c.vmin), float(c.vmax), float(c.n), s4, e4, d4);
        EXPECT_NEAR(s4, c.start, 1e-4) << c.vmin << " " << c.vmax;
        EXPECT_NEAR(d4, c.step, 1e-5) << c.vmin << " " << c.vmax;
    }
}

// The axis contains the data: it starts at or below the minimum, and ends
// at or above the maximum but for the rounding tolerance of 1.0E-6 steps.
TEST(TidyAxis, ContainsTheData) {
    // The fixed seed makes each run test the same axes, so a failure can be repeated.
    std::mt19937 gen(107);
    std::uniform_real_distribution<double> v(-1000, 1000);
    std::uniform_int_distribution<int> nint(2, 12);
    for (int i = 0; i < 2000; ++i) {
        double a = v(gen), b = v(gen);
        if (a > b) std::swap(a, b);
        const double n = nint(gen);
        double start = 0, end = 0, step = 0;
        plt_tidy_axisr8(a, b, n, start, end, step);
        EXPECT_LE(start, a) << a << " " << b << " " << n;
        EXPECT_GE(end, b - 1e-6 * step) << a << " " << b << " " << n;
        // Widening the axis must keep the number of intervals asked for; the tolerance follows the
        // size of the end value.
        EXPECT_NEAR(end - start, n * step, 1e-9 * std::fabs(end));
    }
}

TEST(Asinh10, TransformAndInverse) {
    EXPECT_EQ(fasinh10(0.0f, 1.0f), 0.0f);
    for (float c : {0.1f, 1.0f, 100.0f}) {
        for (float x : {0.001f, 0.5f, 3.0f, 250.0f, 1.0e6f}) {
            // The transform is odd, so negative data mirror positive data on the axis.
            EXPECT_EQ(fasinh10(-x, c), -fasinh10(x, c));
            // The allowed error grows with x for large values and stays near c for small ones,
            // where an error relative to x alone would be too strict.
            EXPECT_NEAR(fsinh10(fasinh10(x, c), c), x, 1e-4f * (x + c));
        }
        // Far above c the transform becomes the logarithm of x / c, here log10(1.0E6) = 6.
        EXPECT_NEAR(fasinh10(1.0e6f * c, c), std::log10(1.0e6f), 1e-4f);
    }
    // Ten to the power 40 is beyond a float's largest value of about 3.4E38; the result must still
    // be huge and have the right sign.
    EXPECT_GT(fsinh10(40.0f, 1.0f), 1.0e31f);
    EXPECT_LT(fsinh10(-40.0f, 1.0f), -1.0e31f);
}

TEST(Asinh10, Ticks) {
    // The vector sizes limit how many ticks fit, and the two counts tell how many entries were
    // filled.
    std::vector<float> major(20), minor(100);
    std::vector<std::string> labels(20);
    int nmajor = 0, nminor = 0;
    // c = 1; axis from -1000 to 1000 in data units.
    const float lo = fasinh10(-1000.0f, 1.0f), hi = fasinh10(1000.0f, 1.0f);
    asinh10_ticks(lo, hi, 0, major, labels, nmajor, minor, nminor);
    ASSERT_EQ(nmajor, 9);  // -1000 -100 -10 -1 0 1 10 100 1000
    EXPECT_EQ(labels[4], "0");
    // Labels of whole powers are centred in eight characters, while zero is written bare.
    EXPECT_EQ(labels[5], "   1    ");
    EXPECT_EQ(labels[3], "   -1   ");
    EXPECT_EQ(labels[8], "  1000  ");
    EXPECT_NEAR(major[8], hi, 1e-5f);
    EXPECT_EQ(nminor, 9 * 8 - 2 * 8);  // full decades 1..1000 each side; the last decade only its 1000
    // Strictly rising values also rule out a tick repeated where the negative and positive halves
    // meet.
    for (int i = 1; i < nmajor; ++i) EXPECT_LT(major[i - 1], major[i]);
    for (int i = 1; i < nminor; ++i) EXPECT_LT(minor[i - 1], minor[i]);

    // Positive axis with a small exponent and a full major list.
    std::vector<float> two(2);
    std::vector<std::string> two_labels(2);
    // The axis spans many more decades than two entries can hold, so the list stops at zero and
    // ten to the power -2.
    asinh10_ticks(0.0f, fasinh10(1.0e5f, 0.01f), -2, two, two_labels, nmajor, minor, nminor);
    EXPECT_EQ(nmajor, 2);
    EXPECT_EQ(two_labels[0], "0");
    EXPECT_EQ(two_labels[1], "0.01");
    asinh10_ticks(0.0f, fasinh10(1.0e5f, 1.0f), 0, major, labels, nmajor, minor, nminor);
    EXPECT_EQ(labels[nmajor - 1], " 1.0E+05");
}

TEST(WindowResize, GrowsAboutTheCentre) {
    float x1 = 0, x2 = 10, y1 = 0, y2 = 2;
    // The target ratio is 1, so the height grows from 2 to 10 about the centre y = 1, giving -4 to
    // 6.
    plt_window_resize(1.0f, 0.5f, x1, x2, y1, y2);  // too wide: grow in y
    EXPECT_FLOAT_EQ(y1, -4);
    EXPECT_FLOAT_EQ(y2, 6);
    EXPECT_FLOAT_EQ(x1, 0);
    x1 = 0, x2 = 2, y1 = 0, y2 = 10;
    plt_window_resize(1.0f, 0.5f, x1, x2, y1, y2);  // too tall: grow in x
    EXPECT_FLOAT_EQ(x1, -4);
    EXPECT_FLOAT_EQ(x2, 6);
    x1 = 0, x2 = 2, y1 = 0, y2 = 0;
    // The height of 0 is first raised to twice 3, and the width then grows to 6 about x = 1,
    // giving -2 to 4.
    plt_window_resize(1.0f, 3.0f, x1, x2, y1, y2);  // minimum half-height
    EXPECT_FLOAT_EQ(x1, -2);
    EXPECT_FLOAT_EQ(x2, 4);
}

TEST(WeightColour, Ramp) {
    EXPECT_EQ(iwgtcolor(0.0f), 255);
    EXPECT_EQ(iwgtcolor(1.0f), 65280);
    EXPECT_EQ(iwgtcolor(3.0f), 65280);
    EXPECT_EQ(iwgtcolor(0.5f), 255 * 65536);
    EXPECT_EQ(iwgtcolor(-0.5f), 255 * 65536);
    EXPECT_EQ(iwgtcolor(0.25f), 255 + 256 * 255);
    // Halfway to 0.25 the second byte is halfway from 0 to 255, and 127.5 rounds up to 128.
    EXPECT_EQ(iwgtcolor(0.125f), 255 + 256 * 128);
}

TEST(CheckBoxes, LogicalConversions) {
    EXPECT_EQ(iintlog(true), 1);
    EXPECT_EQ(iintlog(false), 0);
    EXPECT_TRUE(blogint(1));
    EXPECT_TRUE(blogint(7));
    EXPECT_FALSE(blogint(0));
    // A negative number is false here, unlike in the language's own conversion of an integer to
    // bool.
    EXPECT_FALSE(blogint(-1));
}

}  // namespace
}  // namespace kestrel
