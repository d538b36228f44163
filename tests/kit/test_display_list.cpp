/*
 * Checks how drawing calls become commands in a window's display list. Coordinates pass from user
 * units through the area to fractions of the window, and each command keeps the drawing state that
 * held when it was issued. The fixture opens a window and gives it an area and units whose scales
 * are easy to work out by hand. The last test works on DisplayList directly, without a window, and
 * follows its revision number through a chain of changes in which each step builds on the list
 * left by the one before.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kit/display_list.h"
#include "kit/kit.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

// The area spans 0.8 of 1000 pixels for 400 units across, 2 pixels per unit, and 0.6 of 500 pixels
// for 10 units upwards, 30 pixels per unit. The expected values below follow from this.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = &kit::install_scripted(kit_test::resources());
        // The window comes first: area and units belong to the current window.
        kit::open_main_window({"main", -1, -1, 1000, 500});
        kit::set_area(0.1, 0.2, 0.9, 0.8);
        kit::set_units(100.0, -5.0, 500.0, 5.0);
    }
    const kit::DisplayList& list() { return ui_->display(0); }

    kit::ScriptedBackend* ui_ = nullptr;
};

TEST_F(Drawing, UserUnitsMapIntoTheAreaAndPixels) {
    int px = 0, py = 0;
    // Units grow upwards and pixel rows downwards: the area's bottom at 0.2 of the height is row
    // (1 - 0.2) * 500 = 400.
    kit::units_to_pixels(100.0, -5.0, px, py);  // lower left of the area
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 400);
    kit::units_to_pixels(500.0, 5.0, px, py);  // upper right
    EXPECT_EQ(px, 900);
    EXPECT_EQ(py, 100);
    double x = 0, y = 0;
    kit::pixels_to_units(500, 250, x, y);
    EXPECT_DOUBLE_EQ(x, 300.0);
    EXPECT_NEAR(y, 0.0, 1e-12);
    // Outside the area the units go on.
    kit::pixels_to_units(0, 0, x, y);
    // x = 100 + (0 - 0.1) / 0.8 * 400 = 50, and y = -5 + (1 - 0.2) / 0.6 * 10 = 8.33.
    EXPECT_DOUBLE_EQ(x, 50.0);
    EXPECT_NEAR(y, 8.333333333, 1e-6);
}

TEST_F(Drawing, CommandsKeepWindowFractionsAndState) {
    kit::set_colour("RED");
    kit::set_line_style(kit::LineStyle::Dashed);
    kit::set_line_width(2.0);
    kit::line(100.0, -5.0, 500.0, 5.0);
    // These changes come after the line was drawn and must not reach its stored state, which is
    // checked below to be still red and dashed.
    kit::set_fill(kit::Fill::Solid);
    kit::set_colour_rgb(1, 2, 3);
    kit::rectangle(300.0, 0.0, 500.0, 5.0);
    ASSERT_EQ(list().size(), 2u);
    const kit::Command& l = list().commands()[0];
    EXPECT_EQ(l.shape, kit::Shape::Polyline);
    ASSERT_EQ(l.points.size(), 2u);
    EXPECT_DOUBLE_EQ(l.points[0].x, 0.1);
    EXPECT_DOUBLE_EQ(l.points[0].y, 0.2);
    EXPECT_DOUBLE_EQ(l.points[1].x, 0.9);
    EXPECT_DOUBLE_EQ(l.points[1].y, 0.8);
    EXPECT_EQ(l.state.colour, 255);
    EXPECT_EQ(l.state.line_style, kit::LineStyle::Dashed);
    EXPECT_EQ(l.state.line_width, 2.0);
    const kit::Command& r = list().commands()[1];
    EXPECT_EQ(r.state.fill, kit::Fill::Solid);
    // Red sits in the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121. It is also
    // why "RED" above is 255.
    EXPECT_EQ(r.state.colour, 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(list().reference().width, 1000);
    // Kept to the end, since l and r refer to commands that this removes.
    kit::clear_window();
    EXPECT_TRUE(list().empty());
}

TEST_F(Drawing, TextSizesFollowTheAreaAndUnits) {
    kit::set_text_font("Arial", 0.02, 0.05);
    EXPECT_DOUBLE_EQ(kit::char_width(), 8.0);   // 2 % of 400 units
    EXPECT_DOUBLE_EQ(kit::char_height(), 0.5);  // 5 % of 10 units
    EXPECT_DOUBLE_EQ(kit::text_width("abcd"), 32.0);
    kit::set_text_orientation(kit::Justify::Centre, 90.0);
    kit::text(300.0, 0.0, "Station");
    const kit::Command& t = list().commands().back();
    EXPECT_EQ(t.shape, kit::Shape::Text);
    EXPECT_EQ(t.text, "Station");
    // The font size was given as a fraction of the area, but the command stores fractions of the
    // window: 0.05 * 0.6 = 0.03 high and 0.02 * 0.8 = 0.016 wide.
    EXPECT_DOUBLE_EQ(t.state.char_height, 0.05 * 0.6);  // of the window
    EXPECT_DOUBLE_EQ(t.state.char_width, 0.02 * 0.8);
    EXPECT_EQ(t.state.justify, kit::Justify::Centre);
    EXPECT_EQ(t.state.angle, 90.0);
    EXPECT_DOUBLE_EQ(t.points[0].x, 0.5);
}

TEST_F(Drawing, ExclusiveOrTwiceErases) {
    kit::line(100, 0, 500, 0);
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::set_colour("RED");
    kit::rectangle(150, -1, 200, 1);
    EXPECT_EQ(list().size(), 2u);
    // A command equal to an earlier exclusive-or one removes it instead of being added, so the
    // list goes from 2 to 1, and the new box brings it back to 2.
    kit::rectangle(150, -1, 200, 1);  // the rubber box is erased
    kit::rectangle(150, -1, 250, 2);  // and drawn at its new size
    ASSERT_EQ(list().size(), 2u);
    // 250 is 150 units from the left edge at 100, so this is 0.4. It proves that the box left over
    // is the new one, as the old one ended at 200.
    EXPECT_DOUBLE_EQ(list().commands()[1].points[1].x, 0.1 + 0.8 * 150.0 / 400.0);
    kit::set_plot_mode(kit::PlotMode::Normal);
    kit::line(100, 0, 500, 0);  // a normal command twice stays twice
    EXPECT_EQ(list().size(), 3u);
}

TEST_F(Drawing, MarkersCirclesArrowsAndPaths) {
    kit::set_marker_size(0.05);
    kit::marker(300, 0, 15);
    // The marker size is a fraction of the area's width, here 0.04 of the window.
    EXPECT_DOUBLE_EQ(list().commands().back().size, 0.05 * 0.8);
    EXPECT_EQ(list().commands().back().marker, 15);
    kit::circle(300, 0, 40.0);
    // The radius is in user units: 40 of 400 is 0.1 of the area, times 0.8.
    EXPECT_DOUBLE_EQ(list().commands().back().size, 0.08);
    kit::arrow(100, 0, 200, 0, 0.2);
    EXPECT_EQ(list().commands().back().shape, kit::Shape::Arrow);
    kit::polygon({100, 200, 300}, {0, 5, 0});
    EXPECT_EQ(list().commands().back().points.size(), 3u);
    kit::move_to(100, 0);
    kit::line_to(500, 5);
    // The line starts where move_to() left the position, 100 units being the area's left edge.
    EXPECT_DOUBLE_EQ(list().commands().back().points[0].x, 0.1);
}

TEST_F(Drawing, SavedAreaBitmapRestoresThePicture) {
    kit::line(100, 0, 500, 0);
    const int saved = kit::save_area_bitmap();
    ASSERT_NE(saved, 0);
    kit::line(100, 1, 500, 1);
    kit::restore_area_bitmap(saved);
    EXPECT_EQ(list().size(), 1u);
    kit::destroy_bitmap(saved);
    // The number is dead once destroyed, and using it again sets an error.
    kit::restore_area_bitmap(saved);
    EXPECT_EQ(kit::last_error(), kit::GraphicsError);
}

TEST_F(Drawing, ChildWindowsKeepTheirOwnListsAndUnits) {
    kit::line(100, 0, 500, 0);
    // Opening a window also makes it the current one, so the calls that follow work in its units
    // and its list.
    const int child = kit::open_child_window({"map", 0, 0, 200, 100});
    int px = 0, py = 0;
    kit::units_to_pixels(1.0, 1.0, px, py);  // a new window's units are 0..1
    EXPECT_EQ(px, 200);
    EXPECT_EQ(py, 0);
    kit::line(0, 0, 1, 1);
    EXPECT_EQ(ui_->display(child).size(), 1u);
    EXPECT_EQ(list().size(), 1u);
    kit::select_window(0);
    // Selecting the main window brings back the units set in SetUp().
    EXPECT_EQ(kit::units().x2, 500.0);
}

}  // namespace

namespace {

// The revision tells a painted picture of the commands before the trailing
// exclusive-or run whether it still shows them: every other change gives a
// number never seen, a copy keeps its original's.
TEST(DisplayListRevision, EveryChangeButTheExclusiveOrTailGivesANewNumber) {
    // zoom is box in exclusive-or mode; other_zoom differs from it in one corner, so the two do
    // not cancel each other.
    kit::Command box;
    box.shape = kit::Shape::Rectangle;
    box.points = {{0.1, 0.1}, {0.4, 0.4}};
    kit::Command zoom = box;
    zoom.state.mode = kit::PlotMode::Xor;
    kit::Command other_zoom = zoom;
    other_zoom.points[1] = {0.6, 0.5};

    kit::DisplayList list;
    list.set_reference({800, 600});
    std::vector<std::uint64_t> seen = {list.revision_before_xor_tail()};
    // Compares with all numbers so far, not just the last, so going back to an earlier number
    // fails as well.
    const auto changed = [&](const char* what) {
        for (std::uint64_t r : seen) EXPECT_NE(list.revision_before_xor_tail(), r) << what;
        seen.push_back(list.revision_before_xor_tail());
    };
    // xor_tail() is the index at which the trailing exclusive-or run starts; it equals size() when
    // the list ends in a plain command.
    const auto kept = [&](const char* what, std::size_t tail) {
        EXPECT_EQ(list.revision_before_xor_tail(), seen.back()) << what;
        EXPECT_EQ(list.xor_tail(), tail) << what;
    };
    list.add(box);
    changed("add");
    list.add(zoom);
    kept("an exclusive-or box drawn at the end", 1);
    list.add(other_zoom);
    kept("another one", 1);
    // Equal to the first zoom, so it takes that one out from before other_zoom. Both lie in the
    // tail, and the list is now box, other_zoom.
    list.add(zoom);
    kept("the first erased", 1);
    list.add(box);
    changed("a plain command after the exclusive-or one");
    EXPECT_EQ(list.xor_tail(), list.size());
    // The equal command now stands between two plain ones, no longer in the tail. Removing it
    // alters the part a painted picture covers, so the number must change.
    list.add(other_zoom);
    changed("an exclusive-or command erased from under a plain one");
    list.set_reference({1000, 600});
    changed("another reference size");
    list.set_reference({1000, 600});
    kept("the same reference size", list.size());
    list.clear();
    changed("clear");

    kit::DisplayList copy = list;
    EXPECT_EQ(copy.revision_before_xor_tail(), list.revision_before_xor_tail());
    // The numbers are unique across lists, not counted per list: otherwise a picture painted from
    // one list could pass for the other's.
    copy.add(box);
    list.add(box);
    EXPECT_NE(copy.revision_before_xor_tail(), list.revision_before_xor_tail())
        << "the same change to two lists: two numbers";
}

}  // namespace
