// The program's menus and dialogs as the Qt backend shows them (offscreen,
// with the fonts the set-up installs): every menu in sight on the main
// window at the size a 1280x800 screen gives it, every dialog text inside its
// control and no two controls over each other.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "foundation/resource.h"
#include "kit/dialog_check.h"
#include "kit/kit.h"
#include "kit/qt_backend.h"
#include "kit/scripted.h"
#include "resources/resource_table.h"

namespace kestrel {
namespace {

TEST(WindowFit, EveryDialogTextFitsItsControlAndNoControlsOverlap) {
    std::vector<std::string> faults;
    for (const auto& [id, dialog] : resource_table().dialogs)
        for (auto& f : kit::dialog_layout_faults(dialog)) faults.push_back(std::move(f));
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

class MenuFit : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { kit::install_scripted(resource_table()); }
};

// 818 x 720 is the main window on a 1280 x 800 screen.
TEST_P(MenuFit, EveryMenuOfTheBarIsInSightOnTheMainWindow) {
    kit::install_qt(resource_table());
    kit::install_menu(GetParam());
    kit::open_main_window({"Kestrel fit", -1, -1, 818, 720});
    QMainWindow* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->windowTitle() == "Kestrel fit") window = m;
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    bar->adjustSize();
    const auto actions = bar->actions();
    ASSERT_FALSE(actions.empty());
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        const QRect r = bar->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty()) << a->text().toStdString();
        EXPECT_LE(r.right(), bar->width()) << a->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramMenus, MenuFit,
                         ::testing::Values(IDR_MAIN_MENU, IDR_CURVE_REVIEW_MENU, IDR_PSEUDOSECTION_MENU,
                                           IDR_STATION_REVIEW_MENU, IDR_SURVEY_CONFIG_MENU, IDR_SYNC_REVIEW_MENU,
                                           IDR_H_FIELD_MENU));

}  // namespace
}  // namespace kestrel
