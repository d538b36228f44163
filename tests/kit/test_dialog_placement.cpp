// Where dialogs that belong to a window are put on the screen.
#include <gtest/gtest.h>

#include "kit/dialog_placement.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

struct Case {
    const char* name;
    kit::Size dialog;
    int x, y;
    kit::Frame owner;
    std::vector<kit::Frame> others;
    kit::Placement expected;
};

class PlaceDialog : public ::testing::TestWithParam<Case> {};

TEST_P(PlaceDialog, PutsItWhereItCoversLeast) {
    const Case& c = GetParam();
    const kit::Placement p = kit::place_dialog(c.dialog, c.x, c.y, c.owner, c.others, {1280, 800});
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaceDialog,
                         ::testing::Values(
                             // Asked where the window is clear: there.
                             Case{"clear", {200, 300}, 1070, 10, {231, 40, 818, 720}, {}, {1070, 10}},
                             // Asked inside the window while 231 px beside it are free: beside it, in line.
                             Case{"beside", {220, 300}, 828, 41, {231, 40, 818, 720}, {}, {1049, 41}},
                             // Centred over a plan map with no room beside: the side it covers least.
                             Case{"no room", {520, 600}, kit::Centred, kit::Centred, {0, 0, 880, 700}, {}, {760, 200}},
                             // Too wide to go beside: off the menu bar, at the bottom right.
                             Case{"off the menu bar", {300, 200}, 978, 26, {231, 40, 818, 720}, {}, {980, 600}},
                             // Clear of the control dialog already shown for a full-screen window and of its menu bar.
                             Case{
                                 "clear of another", {200, 120}, 1, 1, {0, 0, 1280, 800}, {{1, 1, 250, 400}}, {1, 401}},
                             // No window: where asked.
                             Case{"no owner", {200, 100}, 5, 5, {}, {}, {5, 5}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(DialogShow, ShownAgainWhereAskedBeforeItStaysWhereItWasPut) {
    auto& ui = kit::install_scripted(kit_test::resources(), {1280, 800});
    kit::open_main_window({"main", -1, -1, 1280, 760});
    kit::dialog_load(kit_test::DlgValues);
    kit::dialog_show(kit::Show::Modeless);
    const auto first = ui.dialogs_shown().back();
    kit::dialog_hide();
    kit::dialog_show(kit::Show::Modeless);
    EXPECT_EQ(ui.dialogs_shown().back().x, first.x);
    EXPECT_EQ(ui.dialogs_shown().back().y, first.y);
}

}  // namespace
