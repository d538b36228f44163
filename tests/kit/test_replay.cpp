// The Qt replay of a display list keeps the pen, brush, modes, font and laid-out
// texts from one command to the next instead of setting them for each. A whole
// list painted at once must give the pixels of each command painted on its own,
// with every tool set afresh, as the window and the PNG pages always showed.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "kit/contour_bands.h"
#include "kit/display_list.h"
#include "kit/qt/application.h"
#include "kit/qt/renderer.h"

namespace {

using kit::Command;
using kit::DisplayList;
using kit::Point;
using kit::Shape;

// The checks in this file depend on these two numbers: the mixed page takes half of them as its
// reference size, and the page test demands more than 900 * 640 / 20 = 28800 painted pixels.
constexpr int Width = 900;
constexpr int Height = 640;

// The application object must exist before Qt draws text, so it is requested here, ahead of the
// first painter. RGB32 has no alpha to vary, so two pixels differ just when their colours do.
QImage blank(const DisplayList& list) {
    kit::qt::application();
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(kit::qt::to_qcolor(list.background()));
    return image;
}

QImage painted_at_once(const DisplayList& list) {
    QImage image = blank(list);
    QPainter p(&image);
    kit::qt::paint_display_list(p, list, image.size());
    return image;
}

// Each call gets the half-open range from i to i + 1, a single command, so nothing can be carried
// from one command to the next within a call. The painter itself is shared by the calls.
QImage painted_one_by_one(const DisplayList& list) {
    QImage image = blank(list);
    QPainter p(&image);
    for (std::size_t i = 0; i < list.size(); ++i) kit::qt::paint_commands(p, list, image.size(), i, i + 1);
    return image;
}

// Walks the size of `a` and reads `b` at the same places, so both images must have the same size,
// as those from blank() do. Each unequal pair adds 1.
int differing_pixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

kit::GraphicsState plain(std::int32_t colour) {
    kit::GraphicsState st;
    st.colour = colour;
    return st;
}

// The state is taken by value, so a caller may go on changing its own copy after adding the
// command. Shapes without a size or marker leave both at 0.
Command shape(Shape s, kit::GraphicsState st, std::vector<Point> points, double size = 0.0, int marker = 0) {
    Command c;
    c.shape = s;
    c.state = std::move(st);
    c.points = std::move(points);
    c.size = size;
    c.marker = marker;
    return c;
}

Command text(kit::GraphicsState st, Point at, std::string s) {
    Command c = shape(Shape::Text, std::move(st), {at});
    c.text = std::move(s);
    return c;
}

// A pseudosection in small: the banded fill of a grid in a few colours inside
// a clip, the border, ticks and posted values around and over it.
DisplayList section_page() {
    DisplayList list;
    list.set_reference({Width, Height});
    const int nx = 41, ny = 17;
    std::vector<double> x(nx), y(ny), z(nx * ny);
    // Dividing by nx - 1.0 keeps the division in floating point: column 10 gives 10 / 40.0 = 0.25,
    // and the last column exactly 1.
    for (int i = 0; i < nx; ++i) x[i] = i / (nx - 1.0);
    for (int j = 0; j < ny; ++j) y[j] = j / (ny - 1.0);
    // Values are stored row by row with x running fastest, the layout that goes with passing nx to
    // contour_bands. The product stays within -1 to 1 and the slope adds 0 to 0.8.
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) z[i + j * nx] = std::sin(0.31 * i) * std::cos(0.47 * j) + 0.02 * i;
    const std::vector<double> levels = {-1.2, -0.6, -0.2, 0.0, 0.3, 0.7, 1.4};
    // The callback below indexes this array with the band number unchecked, so bands must stay
    // within 0 to 6. Check this when changing the levels.
    const std::int32_t colours[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0x80FF80, 0xFFFF00, 0xFF8000, 0x8000FF};
    kit::GraphicsState fill = plain(0);
    fill.fill = kit::Fill::Solid;
    fill.clip = {true, {0.1, 0.1}, {0.9, 0.85}};
    kit::contour_bands(x, y, z, nx, levels, [&](int band, const std::vector<Point>& poly) {
        std::vector<Point> at;
        // Maps the unit grid to 0.08..0.92 across and 0.08..0.87 down the other axis, 0.02 beyond
        // the clip on each side, so the clip has something to cut off.
        for (const Point& p : poly) at.push_back({0.08 + 0.84 * p.x, 0.08 + 0.79 * p.y});
        fill.colour = colours[band];
        list.add(shape(Shape::Polygon, fill, at));
    });
    list.add(shape(Shape::Polyline, plain(0), {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.85}, {0.1, 0.85}, {0.1, 0.1}}));
    kit::GraphicsState axis = plain(0);
    axis.char_width = 0.008;
    axis.char_height = 0.025;
    // The angle swings between -90 and 0 within each round, so a font or rotation wrongly kept
    // from the previous text would show. The labels run 1000, 1050 to 1400 along one axis and 1,
    // 2, 4 to 256 along the other.
    for (int i = 0; i <= 8; ++i) {
        const double px = 0.1 + 0.1 * i;
        list.add(shape(Shape::Marker, axis, {{px, 0.85}}, 0.006, 3));
        axis.justify = kit::Justify::Right;
        axis.angle = -90.0;
        list.add(text(axis, {px, 0.87}, std::to_string(1000 + 50 * i)));
        axis.justify = kit::Justify::Right;
        axis.angle = 0.0;
        list.add(text(axis, {0.09, 0.12 + 0.09 * i}, std::to_string(1 << i)));
    }
    kit::GraphicsState post = plain(0);
    post.char_width = 0.006;
    post.char_height = 0.018;
    post.justify = kit::Justify::Centre;
    // Forty-eight short texts share one state and differ in content and place. Where i + j divides
    // by 5 the value is bracketed: i = 3, j = 2 gives "[32]".
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 8; ++i)
            list.add(text(post, {0.14 + 0.1 * i, 0.15 + 0.12 * j},
                          (i + j) % 5 == 0 ? "[" + std::to_string(10 * i + j) + "]" : std::to_string(10 * i + j)));
    // Copied after the loop, so it starts from the last axis state, whose angle is back at 0.
    kit::GraphicsState title = axis;
    title.char_height = 0.03;
    title.bold = true;
    title.justify = kit::Justify::Centre;
    list.add(text(title, {0.5, 0.95}, "Tx 1 Zxy AppRes"));
    return list;
}

// Every shape, with the state changing from each command to the next in the
// ways a curve page changes it: colours, dashes, widths, fills, exclusive-or,
// clips on and off, fonts and angles.
DisplayList mixed_page() {
    DisplayList list;
    list.clear(0xE0E0E0);
    list.set_reference({Width / 2, Height / 2});  // line widths doubled
    // This one state is altered all the way down and copied into each command, so a setting holds
    // until a later line changes it. Moving a line changes the commands after it.
    kit::GraphicsState st = plain(0x0000FF);
    st.fill = kit::Fill::Solid;
    list.add(shape(Shape::Rectangle, st, {{0.05, 0.05}, {0.45, 0.45}}));
    st.fill = kit::Fill::Hollow;
    list.add(shape(Shape::Rectangle, st, {{0.5, 0.05}, {0.95, 0.45}}));
    list.add(shape(Shape::Circle, st, {{0.25, 0.7}}, 0.08));
    st.fill = kit::Fill::Solid;
    st.colour = 0x00A000;
    list.add(shape(Shape::Circle, st, {{0.45, 0.7}}, 0.05));
    st.fill = kit::Fill::Hollow;
    list.add(shape(Shape::Polygon, st, {{0.6, 0.6}, {0.9, 0.65}, {0.7, 0.9}}));
    st.fill = kit::Fill::Solid;
    list.add(shape(Shape::Polygon, st, {{0.62, 0.2}, {0.9, 0.3}, {0.66, 0.4}, {0.8, 0.1}}));  // crosses itself
    // The colour climbs from 0x00A000 to 0xC0A040 without a carry between bytes. The ends depend
    // on the width, which keeps the four lines apart. Solid comes last, so the commands that
    // follow are not dashed.
    for (auto style :
         {kit::LineStyle::Dotted, kit::LineStyle::Dashed, kit::LineStyle::DashDot, kit::LineStyle::Solid}) {
        st.line_style = style;
        st.line_width += 1.0;
        st.colour += 0x300010;
        list.add(shape(Shape::Polyline, st, {{0.05, 0.5 + 0.02 * st.line_width}, {0.95, 0.55 + 0.03 * st.line_width}}));
    }
    list.add(shape(Shape::Polyline, st, {{0.3, 0.3}}));  // one point
    st.clip = {true, {0.2, 0.2}, {0.6, 0.6}};
    st.line_width = 1.0;
    // The centres run from x = 0.05 to 0.932, but the clip spans 0.2 to 0.6, so those of markers 4
    // to 13 fall inside it and the others outside.
    for (int m = 0; m < 22; ++m) list.add(shape(Shape::Marker, st, {{0.05 + 0.042 * m, 0.3}}, 0.02, m));
    st.clip.on = false;
    list.add(shape(Shape::Arrow, st, {{0.1, 0.9}, {0.4, 0.8}}, 0.2));
    // Exclusive-or depends on the pixels already there, and painting a command twice would undo
    // it, so these two reveal a command that is repeated or left out.
    st.mode = kit::PlotMode::Xor;
    st.colour = 0xFFFFFF;
    list.add(shape(Shape::Rectangle, st, {{0.3, 0.3}, {0.7, 0.7}}));
    list.add(shape(Shape::Polyline, st, {{0.0, 0.0}, {1.0, 1.0}}));
    st.mode = kit::PlotMode::Normal;
    for (const char* family : {"Arial", "Courier New"}) {
        st.font_family = family;
        for (double angle : {0.0, 30.0, 90.0}) {
            st.angle = angle;
            st.italic = angle == 30.0;
            st.colour = static_cast<std::int32_t>(angle) * 0x010203;
            list.add(text(st, {0.5, 0.5}, std::string(family) + " " + std::to_string(static_cast<int>(angle))));
            // The width is never reset between families, so the sixth text is drawn at 1.3 to the
            // fifth power, about 3.7 times the starting width.
            st.char_width *= 1.3;
        }
    }
    return list;
}

TEST(Replay, AWholeListPaintsAsEachCommandPaintedOnItsOwn) {
    struct Case {
        const char* name;
        DisplayList list;
    };
    const Case cases[] = {{"section page", section_page()}, {"mixed page", mixed_page()}};
    for (const Case& c : cases) {
        // Two nearly empty pages would also match, so a page that has lost its commands stops the
        // test here.
        ASSERT_GT(c.list.size(), 20u) << c.name;
        const QImage whole = painted_at_once(c.list);
        const QImage single = painted_one_by_one(c.list);
        EXPECT_EQ(differing_pixels(whole, single), 0) << c.name;
        // The fixture shows something worth comparing: more than the background.
        EXPECT_GT(differing_pixels(whole, blank(c.list)), Width * Height / 20) << c.name;
    }
}

TEST(Replay, ARangeOfCommandsPaintsOverWhatIsShown) {
    const DisplayList list = mixed_page();
    QImage image = blank(list);
    {
        // The inner block ends the painter before the image is compared.
        QPainter p(&image);
        // The page holds 42 commands, so the split is at 21, among the clipped markers. The second
        // call starts with marker 10 and has to set up the clip for itself.
        const std::size_t half = list.size() / 2;
        kit::qt::paint_commands(p, list, image.size(), 0, half);
        kit::qt::paint_commands(p, list, image.size(), half, list.size() + 5);  // past the end: to the end
    }
    EXPECT_EQ(differing_pixels(image, painted_at_once(list)), 0);
}

}  // namespace
