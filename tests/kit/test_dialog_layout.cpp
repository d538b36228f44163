// Growing dialog controls whose texts need more room than the template gives.
#include <gtest/gtest.h>

#include "kit/dialog_layout.h"

namespace {

using kit::Box;
using kit::Direction;

struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<int> needed;
    std::vector<bool> groups;
    kit::Size dialog;
    std::vector<Box> expected;
    int dialog_width;
};

class MakeRoom : public ::testing::TestWithParam<Case> {};

TEST_P(MakeRoom, GrowsMovesAndCuts) {
    const Case& c = GetParam();
    kit::DialogBoxes boxes{c.boxes, c.dialog};
    kit::make_room(boxes, c.needed, c.groups, Direction::Across);
    EXPECT_EQ(boxes.controls, c.expected) << c.name;
    EXPECT_EQ(boxes.dialog.width, c.dialog_width) << c.name;
    EXPECT_EQ(boxes.dialog.height, c.dialog.height) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeRoom,
                         ::testing::Values(
                             // A label that fits keeps its box.
                             Case{"fits",
                                  {{10, 0, 50, 10}, {70, 0, 40, 10}},
                                  {40, 0},
                                  {false, false},
                                  {200, 50},
                                  {{10, 0, 50, 10}, {70, 0, 40, 10}},
                                  200},
                             // It grows into the free space before its neighbour.
                             Case{"free space",
                                  {{10, 0, 50, 10}, {70, 0, 40, 10}},
                                  {58, 0},
                                  {false, false},
                                  {200, 50},
                                  {{10, 0, 58, 10}, {70, 0, 40, 10}},
                                  200},
                             // Past the neighbour, the neighbour, everything beyond and the dialog move.
                             Case{"pushes the row on",
                                  {{10, 0, 50, 10}, {70, 0, 40, 10}, {70, 20, 40, 10}},
                                  {75, 0, 0},
                                  {false, false, false},
                                  {200, 50},
                                  {{10, 0, 75, 10}, {85, 0, 40, 10}, {85, 20, 40, 10}},
                                  215},
                             // A label the template lays under its field is cut back to the field once its text fits.
                             Case{"template overlap",
                                  {{4, 0, 70, 10}, {30, 0, 60, 10}},
                                  {40, 0},
                                  {false, false},
                                  {100, 50},
                                  {{4, 0, 40, 10}, {44, 0, 60, 10}},
                                  114},
                             // A control in a group box widens the group and keeps inside its frame.
                             Case{"inside a group",
                                  {{0, 0, 100, 40}, {10, 10, 80, 10}},
                                  {0, 95},
                                  {true, false},
                                  {120, 50},
                                  {{0, 0, 109, 40}, {10, 10, 95, 10}},
                                  129},
                             // Against the dialog's edge the dialog widens.
                             Case{
                                 "dialog edge", {{10, 0, 80, 10}}, {100}, {false}, {100, 50}, {{10, 0, 100, 10}}, 114}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Overlap, BoxesThatOnlyTouchDoNotOverlap) {
    EXPECT_FALSE(kit::overlap({0, 0, 10, 10}, {10, 0, 10, 10}));
    EXPECT_TRUE(kit::overlap({0, 0, 10, 10}, {9, 9, 10, 10}));
    EXPECT_FALSE(kit::overlap({0, 0, 0, 10}, {0, 0, 10, 10}));
}

}  // namespace
