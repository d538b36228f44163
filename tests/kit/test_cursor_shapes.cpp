// Cursor shapes on the Qt backend's drawing surfaces: the standard ones and
// the program's resource cursors 2001 to 2003.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "kit/kit.h"
#include "kit/qt_backend.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

TEST(CursorShapes, EachKitShapeShowsOnTheSurface) {
    kit::install_qt(kit_test::resources());
    kit::open_main_window({"cursor test", -1, -1, 300, 200});
    QMainWindow* window = nullptr;
    // The window is looked up by its title among Qt's top-level widgets, so the title must match
    // the one given to open_main_window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->windowTitle() == "cursor test") window = m;
    ASSERT_NE(window, nullptr);
    const struct {
        int shape;
        Qt::CursorShape qt;
    } cases[] = {{0, Qt::ArrowCursor},          {1, Qt::CrossCursor},      {2, Qt::WaitCursor},
                 {8, Qt::PointingHandCursor},   {2001, Qt::SizeAllCursor}, {2002, Qt::CrossCursor},
                 {2003, Qt::PointingHandCursor}};
    for (const auto& c : cases) {
        kit::set_cursor(c.shape);
        EXPECT_EQ(window->centralWidget()->cursor().shape(), c.qt) << c.shape;
    }
    // A window opened later takes the current shape.
    kit::set_cursor(2001);
    kit::open_child_window({"cursor child", 0, 0, 100, 100});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->windowTitle() == "cursor child") {
            EXPECT_EQ(m->centralWidget()->cursor().shape(), Qt::SizeAllCursor);
        }
    // The backend is shared by the whole process, so the scripted one is put back for the tests
    // that run after this one.
    kit::install_scripted(kit_test::resources());
}

TEST(CursorShapes, BusyScopesShowTheWaitCursorOnce) {
    kit::install_qt(kit_test::resources());
    kit::open_main_window({"busy test", -1, -1, 300, 200});
    {
        const kit::BusyCursor busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { const kit::BusyCursor inner; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // the outer scope still holds it
        // A box asks with the arrow, and the wait cursor comes back after it.
        Qt::CursorShape asking = Qt::WaitCursor;
        // message_box blocks until its box is closed, so the check has to be queued beforehand;
        // the timer fires in the box's own event loop. Closing the box there lets the call return.
        QTimer::singleShot(0, [&] {
            asking = QGuiApplication::overrideCursor()->shape();
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        kit::message_box(kit::OK, kit::InformationIcon, 1, "a question", "busy");
        // `asking` starts as the wait cursor, so this also fails if the timer never ran.
        EXPECT_EQ(asking, Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The outer scope has ended, and no override may be left behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    kit::install_scripted(kit_test::resources());
    {
        // Both objects live to the end of the block, so the inner one starts while the outer is
        // active. The two must count as one busy spell.
        const kit::BusyCursor busy;
        const kit::BusyCursor inner;
    }
    // The cast holds only because install_scripted has just made the scripted backend the current
    // one.
    EXPECT_EQ(static_cast<kit::ScriptedBackend&>(kit::backend()).busy_spells(), 1);
}

}  // namespace
