// Banded contour filling: the geometry of the bands over uneven grids, the
// levels, colours and missing nodes, and what the display list receives.
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "kit/contour_bands.h"
#include "kit/display_list.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

// Signed area by the shoelace formula: positive for counterclockwise corners, negative for
// clockwise ones. The modulo closes the outline from the last corner to the first. For (0,0),
// (1,0), (0,1) the sum is 1 and the area 0.5; an empty outline gives 0.
double area(const std::vector<kit::Point>& p) {
    double a = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const kit::Point& u = p[i];
        const kit::Point& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2.0;
}

// What fill() gathers from the callback. A band gets a map entry only when a piece of it arrives,
// so count() tells an unfilled band from a filled one and at() throws for a band that is missing.
struct Bands {
    std::map<int, double> area;
    std::map<int, double> min_x, max_x;
    int pieces = 0;
};

Bands fill(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
           const std::vector<double>& levels) {
    Bands b;
    // The row length passed is x.size(), so `z` must be packed row by row with x running fastest.
    kit::contour_bands(x, y, z, x.size(), levels, [&](int band, const std::vector<kit::Point>& poly) {
        ++b.pieces;
        const double a = area(poly);
        EXPECT_GT(a, 0.0) << "pieces keep the grid's orientation";
        b.area[band] += a;
        for (const auto& p : poly) {
            // count() comes first because operator[] would create the entry as 0, and a band lying
            // wholly to the right of 0 would then never get its true minimum.
            if (!b.min_x.count(band) || p.x < b.min_x[band]) b.min_x[band] = p.x;
            if (!b.max_x.count(band) || p.x > b.max_x[band]) b.max_x[band] = p.x;
        }
    });
    return b;
}

// A band is numbered by the level at its upper end, and that level belongs to it: -500 is still in
// band 1, while -450 lies between -500 and -400 and is in band 2. Values above the last level
// share the last band, and -1 means no fill.
TEST(ContourBands, BandOfAValue) {
    const std::vector<double> levels = {-1500.0, -500.0, -400.0, -300.0};
    EXPECT_EQ(kit::contour_band(-1.0e32, levels), -1);
    EXPECT_EQ(kit::contour_band(-1500.0, levels), -1);  // at the first level: unfilled
    EXPECT_EQ(kit::contour_band(-1499.0, levels), 1);
    EXPECT_EQ(kit::contour_band(-500.0, levels), 1);
    EXPECT_EQ(kit::contour_band(-450.0, levels), 2);
    EXPECT_EQ(kit::contour_band(-300.0, levels), 3);
    EXPECT_EQ(kit::contour_band(800.0, levels), 3);  // above the last level
    // With a single level the last band is number 0, so this is the case in which band 0 does
    // occur.
    const std::vector<double> one = {0.0};
    EXPECT_EQ(kit::contour_band(0.5, one), 0);
    EXPECT_EQ(kit::contour_band(-0.5, one), -1);
}

TEST(ContourBands, LinearFieldOnAnUnevenGridSplitsAtTheLevels) {
    // z = x on columns 0, 1, 3, 6 and rows 0, 2, 3: the bands are strips whose
    // widths are the level spacing.
    const std::vector<double> x = {0.0, 1.0, 3.0, 6.0}, y = {0.0, 2.0, 3.0};
    std::vector<double> z;
    for (std::size_t j = 0; j < y.size(); ++j)
        for (double xi : x) z.push_back(xi);
    // Level 1 runs along a grid column, while 2 and 4.5 cut through the cells 1 to 3 and 3 to 6,
    // so both kinds of split are covered. The grid is 3 high, which gives the factor 3 in the
    // areas below.
    const Bands b = fill(x, y, z, {-100.0, 1.0, 2.0, 4.5});
    EXPECT_NEAR(b.area.at(1), 1.0 * 3.0, 1e-12);
    EXPECT_NEAR(b.area.at(2), 1.0 * 3.0, 1e-12);
    EXPECT_NEAR(b.area.at(3), 4.0 * 3.0, 1e-12);  // 2 .. 4.5 and above it
    // Band 0 would lie below the first level, and nothing is filled there.
    EXPECT_FALSE(b.area.count(0));
    EXPECT_NEAR(b.max_x.at(1), 1.0, 1e-12);
    EXPECT_NEAR(b.min_x.at(2), 1.0, 1e-12);
    EXPECT_NEAR(b.max_x.at(2), 2.0, 1e-12);
    EXPECT_NEAR(b.min_x.at(3), 2.0, 1e-12);
}

TEST(ContourBands, CurvedFieldIsCoveredOnceWithoutGapsOrOverlaps) {
    const std::vector<double> x = {0.0, 0.3, 1.1, 1.5, 2.6, 3.0, 4.2}, y = {-1.0, 0.0, 0.5, 2.0, 2.2};
    std::vector<double> z;
    for (double yj : y)
        for (double xi : x) z.push_back(std::sin(xi) * std::cos(yj) + 2.0);
    std::vector<double> levels;
    // The levels run from 0.5 to 3.5. The field is 2 plus a product of a sine and a cosine and so
    // stays within 1 to 3, which means no part falls under the first level and the whole grid has
    // to be filled.
    for (int k = 0; k <= 12; ++k) levels.push_back(0.5 + 0.25 * k);
    const Bands b = fill(x, y, z, levels);
    double total = 0.0;
    for (const auto& [band, a] : b.area) total += a;
    // The grid is 4.2 wide and 3.2 high. A gap would lower the sum and an overlap would raise it;
    // fill() has already checked that each piece has a positive area, so none can be cancelled by
    // a reversed one.
    EXPECT_NEAR(total, 4.2 * 3.2, 1e-9);
    // Guards against a trivial pass in which one or two bands cover everything.
    EXPECT_GT(b.area.size(), 4u);
}

TEST(ContourBands, MissingNodesAndTheFloorStayUnfilled) {
    const std::vector<double> x = {0.0, 2.0}, y = {0.0, 1.0};
    const std::vector<double> levels = {0.0, 10.0};
    // One missing corner: the triangle of the other three.
    Bands b = fill(x, y, {5.0, 5.0, 5.0, -1.0e32}, levels);
    // The nodes are given as (0,0), (2,0), (0,1), (2,1), so the missing one is the upper right.
    // The remaining triangle has half the cell's area of 2.
    EXPECT_EQ(b.pieces, 1);
    EXPECT_NEAR(b.area.at(1), 1.0, 1e-12);
    // Two missing corners: nothing.
    EXPECT_EQ(fill(x, y, {5.0, -1.0e32, 5.0, -1.0e32}, levels).pieces, 0);
    // NaN counts as a missing node just as -1.0e32 does.
    EXPECT_EQ(fill(x, y, {5.0, NAN, 5.0, -1.0e32}, levels).pieces, 0);
    // Values at or below the first level.
    EXPECT_EQ(fill(x, y, {-3.0, -3.0, 0.0, -3.0}, levels).pieces, 0);
    // One cell half below the floor: only the upper part is filled.
    b = fill(x, y, {-1.0, 1.0, 1.0, -1.0}, levels);
    // The two corners above the floor lie diagonally opposite each other, and the filled part is
    // expected to be half the cell's area of 2.
    EXPECT_NEAR(b.area.at(1), 1.0, 1e-12);
    // One cell inside one band: a single piece.
    EXPECT_EQ(fill(x, y, {3.0, 4.0, 5.0, 6.0}, levels).pieces, 1);
}

// The pieces of contour line per level, and how far up they reach in total.
struct Lines {
    std::map<double, double> length;
    std::map<double, int> pieces;
};

// The callback of contour_lines gets only the two ends of a piece, so `level_at` has to work out
// the level from a point. It is a plain function pointer, which means the lambdas passed here
// cannot capture anything.
Lines lines(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
            const std::vector<double>& levels, double (*level_at)(kit::Point)) {
    Lines l;
    kit::contour_lines(x, y, z, x.size(), levels, [&](kit::Point a, kit::Point b) {
        // The level becomes a map key and is compared exactly. A result that differs in its last
        // bit would open an entry of its own, so the ends of a piece must yield the same double
        // wherever the level is the same.
        const double level = level_at(a);
        // Both ends of a piece must lie on one level; a piece joining two different levels fails
        // here.
        EXPECT_NEAR(level_at(b), level, 1e-12);
        l.length[level] += std::hypot(b.x - a.x, b.y - a.y);
        ++l.pieces[level];
    });
    return l;
}

TEST(ContourLines, ALinearFieldGivesStraightLinesAtTheLevels) {
    // z = x on an uneven grid: each level is the line x = level from bottom
    // to top; the first level lies below the data and gives none.
    const std::vector<double> x = {0.0, 1.0, 3.0, 6.0}, y = {0.0, 2.0, 3.0};
    std::vector<double> z;
    for (std::size_t j = 0; j < y.size(); ++j)
        for (double xi : x) z.push_back(xi);
    // Since z equals x, a point's x is its level. Three entries therefore mean that -100 gave no
    // line, and each length is the grid's height of 3.
    const Lines l = lines(x, y, z, {-100.0, 1.5, 2.0, 4.5}, [](kit::Point p) { return p.x; });
    EXPECT_EQ(l.length.size(), 3u);
    for (double level : {1.5, 2.0, 4.5}) EXPECT_NEAR(l.length.at(level), 3.0, 1e-12) << level;
}

TEST(ContourLines, ACurvedFieldsLinesFollowItsLevels) {
    // z = x^2 + y^2: the pieces' ends lie near the circles, and each level's
    // line is about a quarter circle long.
    std::vector<double> x, y, z;
    // 41 nodes from 0 to 2 in steps of 0.05. The largest circle has radius 1.5, so each level's
    // quarter circle fits in the square.
    for (int i = 0; i <= 40; ++i) x.push_back(0.05 * i);
    y = x;
    for (double yj : y)
        for (double xi : x) z.push_back(xi * xi + yj * yj);
    const Lines l = lines(x, y, z, {0.25, 1.0, 2.25}, [](kit::Point p) {
        const double r2 = p.x * p.x + p.y * p.y;
        // The ends lie only near the circles, so r2 is assigned to the closest level, with limits
        // between neighbouring ones: 0.6 lies between 0.25 and 1, 1.6 between 1 and 2.25.
        // Returning the literals keeps the map keys exact.
        return r2 < 0.6 ? 0.25 : r2 < 1.6 ? 1.0 : 2.25;
    });
    // Here r * r is exactly 0.25, 1 and 2.25, so at() finds the keys. The expected arcs are about
    // 0.785, 1.571 and 2.356; chords run slightly short of an arc, hence the tolerance of one
    // percent of r.
    for (double r : {0.5, 1.0, 1.5}) EXPECT_NEAR(l.length.at(r * r), 0.5 * 3.14159265 * r, 0.01 * r) << r;
}

TEST(ContourLines, MissingNodesAndCellsInOneBandGiveNone) {
    const std::vector<double> x = {0.0, 2.0}, y = {0.0, 1.0};
    const auto count = [&](const std::vector<double>& z, const std::vector<double>& levels) {
        int n = 0;
        kit::contour_lines(x, y, z, 2, levels, [&](kit::Point, kit::Point) { ++n; });
        return n;
    };
    EXPECT_EQ(count({3.0, 4.0, 5.0, 6.0}, {0.0, 10.0}), 0);         // inside one band
    // Level 5 crosses the two sides from the corner of value 1 to those of value 9, and one piece
    // joins the crossings. Level 0 lies below all three.
    EXPECT_EQ(count({1.0, 9.0, 9.0, -1.0e32}, {0.0, 5.0}), 1);      // the triangle of three
    EXPECT_EQ(count({1.0, -1.0e32, 9.0, -1.0e32}, {0.0, 5.0}), 0);  // two missing: nothing
    // The corner's value equals the level and the others are below it, so the level meets the cell
    // in a single point, which has no length to draw.
    EXPECT_EQ(count({5.0, 1.0, 1.0, 1.0}, {0.0, 5.0}), 0);          // a level through a corner only
}

// Installs a new scripted backend and main window before each test, so a test sees only its own
// drawing commands. `ui_` does not own the backend; it points to the one that install_scripted
// returns.
class ContourPlot : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kit::install_scripted(kit_test::resources());
        kit::open_main_window({"main", -1, -1, 800, 600});
        kit::set_units(0.0, 0.0, 24.0, 17.8);
        kit::set_plot_area(0.08, 0.065, 0.95, 0.935);
        // Plot units 0 to 6 span the plot area from 0.08 to 0.95, so a plot x is recorded as 0.08
        // + 0.87 * x / 6. The tests below check recorded points against this.
        kit::set_plot_units(0.0, 0.0, 6.0, 3.0);
    }
    const kit::DisplayList& list() { return ui_->display(0); }
    kit::ScriptedBackend* ui_ = nullptr;
};

TEST_F(ContourPlot, EachBandGoesToTheListInItsColour) {
    const float x[] = {0.0f, 1.0f, 3.0f, 6.0f}, y[] = {0.0f, 2.0f, 3.0f};
    float z[4 * 3];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) z[i + 4 * j] = x[i];
    // Index 3 is i = 3, j = 0. Its cell keeps only the triangle of the other three corners.
    z[3] = -1.0e32f;  // a missing node in the lower right corner
    const float levels[] = {-100.0f, 1.0f, 2.0f};
    // A band takes the colour with its own number. The first entry belongs to band 0, which is not
    // filled with these levels, so black must not turn up in the list.
    const std::int32_t colours[] = {0x000000, 0x0000FF, 0x00FF00};
    kit::set_colour("MAGENTA");
    // The colour and width differ from what the polygons are drawn with, so the checks at the end
    // can tell whether the caller's state was restored.
    kit::set_line_width(3.0);
    kit::set_plot_clipping(true);
    ASSERT_TRUE(kit::plot_contour_fill(x, y, z, levels, colours));
    std::map<std::int32_t, int> by_colour;
    for (const kit::Command& c : list().commands()) {
        EXPECT_EQ(c.shape, kit::Shape::Polygon);
        EXPECT_EQ(c.state.fill, kit::Fill::Solid);
        EXPECT_EQ(c.state.line_width, 1.0);
        EXPECT_TRUE(c.state.clip.on);
        EXPECT_NEAR(c.state.clip.lo.x, 0.08, 1e-12);
        for (const kit::Point& p : c.points) {
            EXPECT_GE(p.x, 0.08 - 1e-12);
            EXPECT_LE(p.x, 0.95 + 1e-12);
        }
        ++by_colour[c.state.colour];
    }
    // count() does not insert; the operator[] used below would add the colour with a count of 0.
    EXPECT_FALSE(by_colour.count(0x000000));
    EXPECT_GT(by_colour[0x0000FF], 0);
    EXPECT_GT(by_colour[0x00FF00], 0);
    // The caller's state is back.
    EXPECT_EQ(kit::current_colour(), 0xFF00FF);
    kit::line(0, 0, 1, 1);
    EXPECT_EQ(list().commands().back().state.line_width, 3.0);
    // Plot clipping was switched on above, and the polygons carry the clip, but a line drawn with
    // kit::line is recorded without it.
    EXPECT_FALSE(list().commands().back().state.clip.on);
}

TEST_F(ContourPlot, GridRowsWithALeadingDimension) {
    // A 2 x 2 grid held in arrays of 3 columns.
    const double x[] = {0.0, 6.0}, y[] = {0.0, 3.0};
    // The 99s are padding in the unused third column. With a row length of 3 the second row starts
    // at index 3; with 2 it would start at the first 99.
    const double z[] = {5.0, 5.0, 99.0, 5.0, 5.0, 99.0};
    const double levels[] = {0.0, 10.0};
    const std::int32_t colours[] = {0, 0x123456};
    ASSERT_TRUE(kit::plot_contour_fill(x, y, z, levels, colours, 3));
    // All four values lie in band 1, so the cell arrives as one uncut quadrilateral. The assertion
    // also guards the indexing that follows.
    ASSERT_EQ(list().size(), 1u);
    EXPECT_EQ(list().commands()[0].state.colour, 0x123456);
    EXPECT_EQ(list().commands()[0].points.size(), 4u);
    // The third point is the corner opposite the first: plot x 6, the right edge of the area.
    EXPECT_NEAR(list().commands()[0].points[2].x, 0.95, 1e-12);
}

TEST_F(ContourPlot, LinesGoToTheListInTheCurrentColourInsideThePlotArea) {
    const float x[] = {0.0f, 1.0f, 3.0f, 6.0f}, y[] = {0.0f, 2.0f, 3.0f};
    float z[4 * 3];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) z[i + 4 * j] = x[i];
    const float levels[] = {-100.0f, 1.5f, 4.5f};
    kit::set_colour("BLACK");
    kit::set_plot_clipping(true);
    ASSERT_TRUE(kit::plot_contour_lines(x, y, z, levels));
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(list().empty());
    for (const kit::Command& c : list().commands()) {
        EXPECT_EQ(c.shape, kit::Shape::Polyline);
        EXPECT_EQ(c.state.colour, 0x000000);
        EXPECT_TRUE(c.state.clip.on);
        ASSERT_EQ(c.points.size(), 2u);
        // x = 1.5 and 4.5 of 0 .. 6 across the plot area 0.08 .. 0.95.
        const double at = c.points[0].x;
        // 1.5 / 6 = 0.25 puts the first line at 0.2975 and 4.5 / 6 = 0.75 puts the second at
        // 0.7325. The level -100 lies below the data and adds no third position.
        EXPECT_TRUE(std::fabs(at - (0.08 + 0.87 * 0.25)) < 1e-9 || std::fabs(at - (0.08 + 0.87 * 0.75)) < 1e-9) << at;
        EXPECT_NEAR(c.points[1].x, at, 1e-9);
    }
    const double levels_wrong[] = {2.0, 1.0};
    const double dx[] = {0.0, 1.0}, dz[] = {1.0, 2.0, 3.0, 4.0};
    // The list already holds the lines from above, so a refused call is checked by the size
    // staying the same, not by the list being empty.
    const std::size_t drawn = list().size();
    EXPECT_FALSE(kit::plot_contour_lines(dx, dx, dz, levels_wrong));
    EXPECT_EQ(kit::last_error(), kit::GraphicsError);
    // Three values cannot fill a 2 x 2 grid. The levels 0 and 1 ascend, so the short grid is the
    // only reason for refusal.
    EXPECT_FALSE(kit::plot_contour_lines(dx, dx, std::span<const double>(dz, 3), std::span<const double>(dx)));
    EXPECT_EQ(list().size(), drawn);
}

TEST_F(ContourPlot, InconsistentArgumentsAreRefused) {
    const double x[] = {0.0, 1.0}, y[] = {0.0, 1.0};
    const double z[] = {1.0, 2.0, 3.0, 4.0};
    // The values 0 to 256 ascend, so with all of them the number of levels is the only thing
    // wrong, and prefixes of the array serve as valid levels in the other cases.
    std::vector<double> many(257);
    for (std::size_t k = 0; k < many.size(); ++k) many[k] = static_cast<double>(k);
    // One colour for each of the 257 levels, so a lack of colours is not what gets the cases in
    // the table refused.
    const std::vector<std::int32_t> colours(257, 0);
    const double descending[] = {2.0, 1.0};
    // The spans only refer to the arrays above, which therefore have to outlive the table.
    struct Case {
        const char* name;
        std::span<const double> x, y, z, levels;
        std::size_t stride;
    };
    const Case cases[] = {
        {"257 levels", x, y, z, many, 0},
        {"descending levels", x, y, z, descending, 0},
        {"no levels", x, y, z, {}, 0},
        {"one column", std::span<const double>(x, 1), y, z, descending, 0},
        {"short grid", x, y, std::span<const double>(z, 3), std::span<const double>(many.data(), 2), 0},
        {"stride below columns", x, y, z, std::span<const double>(many.data(), 2), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(kit::plot_contour_fill(c.x, c.y, c.z, c.levels, colours, c.stride));
        EXPECT_EQ(kit::last_error(), kit::GraphicsError);
    }
    // Three levels need three colours; two are refused. The call at the end shows that a surplus
    // is accepted, with 257 colours for 256 levels.
    EXPECT_FALSE(kit::plot_contour_fill(x, y, z, std::span<const double>(many.data(), 3),
                                        std::span<const std::int32_t>(colours.data(), 2)));
    EXPECT_EQ(kit::last_error(), kit::GraphicsError);
    EXPECT_TRUE(list().empty());
    // 256 levels are fine.
    EXPECT_TRUE(kit::plot_contour_fill(x, y, z, std::span<const double>(many.data(), 256), colours));
    // The successful call leaves NoError, although the refused calls before it had reported
    // GraphicsError.
    EXPECT_EQ(kit::last_error(), kit::NoError);
}

}  // namespace
