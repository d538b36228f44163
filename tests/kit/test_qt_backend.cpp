// The Qt backend under the offscreen platform: windows, menus, messages from
// Qt events, dialogs, message boxes and drawing.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "kit/kit.h"
#include "kit/qt/file_filter.h"
#include "kit/qt_backend.h"
#include "kit/scripted.h"
#include "kit_resources.h"

namespace {

using namespace kit_test;

// Runs the kit on the Qt backend and checks it from both sides. In one direction a test sends Qt
// events or clicks widgets and reads the resulting kit messages from the queue, in order, with
// next(). In the other it calls the kit and inspects the Qt widgets or grabbed pixels. Modal
// dialogs and message boxes block inside their own event loop, so a test queues its clicks with
// soon() before making the call. Changes to a dialog already on display reach the widgets when
// events are processed. TearDown returns the kit to the scripted backend.
class QtKit : public ::testing::Test {
protected:
    void SetUp() override {
        kit::install_qt(resources());
        kit::install_menu(MenuMain);
        kit::open_main_window({"Kestrel test", -1, -1, 800, 600});
    }
    void TearDown() override { kit::install_scripted(resources()); }

    // Searches by title, so the string must stay equal to the one in SetUp. Returns null when no
    // such window is open.
    static QMainWindow* main_window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMainWindow*>(w); m && m->windowTitle() == "Kestrel test") return m;
        return nullptr;
    }

    // The next message other than the expose and resize messages that showing
    // a window brings.
    static kit::Message next() {
        // Waits until a message of another kind arrives, so it belongs after something that posts
        // one.
        kit::Message m;
        do m = kit::wait_message();
        while (m.kind == kit::Expose || m.kind == kit::Resize);
        return m;
    }

    // Runs `f` as soon as the event loop of whatever waits next runs.
    static void soon(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }
};

TEST_F(QtKit, MainWindowWithMenuAndStatusPrompts) {
    QMainWindow* w = main_window();
    ASSERT_NE(w, nullptr);
    const kit::Size s = kit::window_size(0);
    EXPECT_GT(s.width, 0);
    EXPECT_GT(s.height, 0);
    // The size is that of the drawing surface, which may come out smaller than the 800 by 600
    // asked for but not larger. The outer frame is checked separately further down.
    EXPECT_LE(s.width, 800);
    EXPECT_LE(s.height, 600);

    const auto top = w->menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0]->text(), "&File");
    QMenu* file = top[0]->menu();
    ASSERT_NE(file, nullptr);
    const auto items = file->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&Open");
    EXPECT_EQ(items[0]->statusTip(), "Open a file");
    EXPECT_TRUE(items[1]->isSeparator());

    // The actions fetched above are the live ones, so the change shows in them without reading the
    // menu again.
    kit::set_menu_item_enabled(CmdOpen, false);
    EXPECT_FALSE(items[0]->isEnabled());
    // Triggering the action stands in for a click. The choice waits in the queue until next()
    // fetches it.
    items[2]->trigger();
    const kit::Message m = next();
    EXPECT_EQ(m.kind, kit::MenuSelect);
    EXPECT_EQ(m.value1, CmdExit);
}

TEST_F(QtKit, CloseKeysAndMouseBecomeMessages) {
    QMainWindow* w = main_window();
    ASSERT_NE(w, nullptr);
    // The backend refuses the close and posts a request instead, so close() returns false and the
    // window is still open afterwards.
    EXPECT_FALSE(w->close());  // the program decides
    EXPECT_EQ(next().kind, kit::CloseRequest);
    EXPECT_TRUE(kit::window_open(0));
    QWidget* surface = w->centralWidget();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the message is already queued when next()
    // looks for it.
    QApplication::sendEvent(surface, &esc);
    kit::Message m = next();
    EXPECT_EQ(m.kind, kit::KeyDown);
    EXPECT_EQ(m.value1, kit::KeyEscape);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(surface, &down);
    EXPECT_EQ(next().value1, kit::KeyCursorDown);

    kit::set_units(0.0, 0.0, 100.0, 10.0);
    // A quarter across and half way up: with units of 100 by 10 the message must carry (25, 5),
    // already converted from pixels.
    const QPointF at(surface->width() / 4.0, surface->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, surface->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    m = next();
    EXPECT_EQ(m.kind, kit::MouseButtonDown);
    EXPECT_EQ(m.value1, kit::MouseRight);
    EXPECT_NEAR(m.x, 25.0, 0.01);
    EXPECT_NEAR(m.y, 5.0, 0.01);
}

TEST_F(QtKit, DrawingIsReplayedOnThePaintedSurface) {
    kit::set_fill(kit::Fill::Solid);
    kit::set_colour("RED");
    kit::rectangle(0.0, 0.0, 1.0, 0.5);
    QWidget* surface = main_window()->centralWidget();
    const QImage shot = surface->grab().toImage();
    // Image rows count from the top while the units run upwards, so the filled lower half of the
    // window is found three quarters of the way down the picture.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() * 3 / 4), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 4), QColor(255, 255, 255));
}

// The surface keeps its last painting of the list and copies it while the
// list is unchanged; any change, a restored bitmap among them, repaints.
TEST_F(QtKit, ThePaintedSurfaceFollowsEveryChangeOfTheList) {
    QWidget* surface = main_window()->centralWidget();
    // Grabs the surface afresh on every call, which makes it paint. The checks below depend on
    // that.
    const auto centre = [&] {
        const QImage shot = surface->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    };
    kit::set_fill(kit::Fill::Solid);
    kit::set_colour("RED");
    kit::rectangle(0.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    EXPECT_EQ(centre(), QColor(255, 0, 0)) << "painted again from the kept picture";
    // Returns a handle to the saved picture. It is restored twice below, so restoring does not use
    // it up.
    const int red = kit::save_area_bitmap();
    kit::set_colour("BLUE");
    kit::rectangle(0.25, 0.25, 0.75, 0.75);
    EXPECT_EQ(centre(), QColor(0, 0, 255));
    kit::restore_area_bitmap(red);
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    // A zoom box drawn, moved and taken away in exclusive-or.
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::set_fill(kit::Fill::Solid);
    kit::set_colour("WHITE");
    kit::rectangle(0.4, 0.4, 0.6, 0.6);
    // White over red in exclusive-or flips every channel: (255, 0, 0) becomes (0, 255, 255).
    EXPECT_EQ(centre(), QColor(0, 255, 255));
    // The same box a second time cancels the first and brings the red back. The new box at 0.1 to
    // 0.2 does not reach the centre, which is the pixel under test.
    kit::rectangle(0.4, 0.4, 0.6, 0.6);
    kit::rectangle(0.1, 0.1, 0.2, 0.2);
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    kit::rectangle(0.4, 0.4, 0.6, 0.6);
    EXPECT_EQ(centre(), QColor(0, 255, 255));
    kit::set_plot_mode(kit::PlotMode::Normal);
    kit::set_colour("GREEN");
    // Back in normal mode the colour replaces what is there, the inverted box included.
    kit::rectangle(0.45, 0.45, 0.55, 0.55);
    EXPECT_EQ(centre(), QColor(0, 255, 0));
    kit::restore_area_bitmap(red);
    EXPECT_EQ(centre(), QColor(255, 0, 0));
    surface->resize(surface->width() / 2, surface->height() / 2);
    EXPECT_EQ(centre(), QColor(255, 0, 0)) << "a new size paints the list anew";
    kit::clear_window();
    EXPECT_EQ(centre(), QColor(255, 255, 255));
}

TEST_F(QtKit, ModalDialogTakesTypedTextAndReturnsTheButton) {
    kit::dialog_load(DlgValues);
    kit::put_real(FldReal, 2.0);
    // Queued first, because dialog_show does not return until a button ends the dialog.
    soon([] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto edits = d->findChildren<QLineEdit*>();
        ASSERT_FALSE(edits.empty());
        QLineEdit* real = edits.front();  // the first field of the template
        // The number put in as 2.0 is shown with three decimals.
        EXPECT_EQ(real->text(), "2.000");
        // With the whole text selected the typed 7 replaces it. Without this the digit would be
        // added to "2.000" and the value read back would not be 7.
        real->selectAll();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
        QApplication::sendEvent(real, &key);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
    });
    // The modal call returns the identifier of the button that was pressed. The field values can
    // still be read after the dialog has closed.
    EXPECT_EQ(kit::dialog_show(kit::Show::Modal), IdOK);
    double v = 0.0;
    ASSERT_TRUE(kit::get_real(FldReal, v));
    EXPECT_EQ(v, 7.0);
    EXPECT_GT(kit::dialog_size_pixels().width, 0);
}

// A note two lines high shows its whole text on two lines; a one-line label
// stays on one line.
TEST_F(QtKit, LabelTwoLinesHighWrapsItsText) {
    constexpr int DlgNote = 90;
    constexpr int LblTitle = 91;
    constexpr int LblNote = 92;
    const std::string note = "Data for all other lines will be dropped from output avg file.";
    // A copy of the shared table, so the extra dialog exists in this test alone.
    kit::ResourceTable table = resources();
    kit::DialogTemplate d;
    d.id = DlgNote;
    d.caption = "Note";
    d.width = 200;
    d.height = 60;
    // Builds a label with a fixed left edge and width, leaving the height as the one difference in
    // shape between the two.
    const auto label = [&d](int id, int y, int height, const std::string& text) {
        kit::Control c;
        c.id = id;
        c.type = kit::ControlType::Label;
        c.x = 8;
        c.y = y;
        c.width = 184;
        c.height = height;
        c.text = text;
        d.controls.push_back(c);
    };
    // Heights of 10 and 20 template units: one line and two.
    label(LblTitle, 8, 10, "Select Line to Process");
    label(LblNote, 24, 20, note);
    // Stores a copy of the template, so the labels have to be in it by now. One added to d later
    // would not reach the table.
    table.dialogs[d.id] = d;
    // The extended table takes effect through a new install, after which the main window is opened
    // again.
    kit::install_qt(table);
    kit::open_main_window({"Kestrel test", -1, -1, 800, 600});
    kit::dialog_load(DlgNote);
    // The note is captured by reference. It outlives the call, because dialog_show blocks in the
    // same scope until the dialog is rejected.
    soon([&note] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QLabel* title = nullptr;
        QLabel* wrapped = nullptr;
        for (QLabel* l : dlg->findChildren<QLabel*>()) {
            if (l->text() == "Select Line to Process") title = l;
            if (l->text() == QString::fromStdString(note)) wrapped = l;
        }
        ASSERT_NE(title, nullptr);
        ASSERT_NE(wrapped, nullptr);
        EXPECT_FALSE(title->wordWrap());
        EXPECT_TRUE(wrapped->wordWrap());
        // The text is wider than the label and so cannot fit on one line; the next check makes
        // sure that the wrapped text fits the label's height.
        EXPECT_LT(wrapped->width(), wrapped->fontMetrics().horizontalAdvance(wrapped->text()));
        EXPECT_LE(wrapped->heightForWidth(wrapped->width()), wrapped->height());
        // Ends the modal loop without a button. The result is of no interest here.
        dlg->reject();
    });
    kit::dialog_show(kit::Show::Modal);
}

TEST_F(QtKit, MessageBoxReturnsTheAnswer) {
    // Answers the box from inside its own event loop. The carriage return in the text must appear
    // as a line break, and the title stands above with an empty line between.
    soon([] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "kestrel\n\nfirst\nsecond");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(kit::message_box(kit::YesNo, kit::QuestionIcon, 1, "first\rsecond", "kestrel"), kit::AnswerNo);
}

// The window manager may cut a long title or show none: the box itself
// shows the whole title above its text. A blank title adds nothing.
TEST_F(QtKit, MessageBoxShowsItsTitleInsideTheBox) {
    struct Case {
        const char* text;
        const char* title;
        QString shown;
    };
    // The first case has a title that goes above the text; the second has a blank one, which must
    // leave the text alone. Its angle brackets would vanish if Qt took them for markup, hence the
    // check for plain text.
    const Case cases[] = {
        {"Save example.avg?", "Changes to data have not been saved.",
         "Changes to data have not been saved.\n\nSave example.avg?"},
        {"Writing <done>.", " ", "Writing <done>."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        soon([&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QString(c.title));
            EXPECT_EQ(box->text(), c.shown);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->button(QMessageBox::Yes)->click();
        });
        // The Yes button comes back as AnswerOK: there is no separate value for it here.
        EXPECT_EQ(kit::message_box(kit::YesNo, kit::QuestionIcon, 1, c.text, c.title), kit::AnswerOK);
    }
}

TEST_F(QtKit, ModelessDialogPostsButtonsAndClosing) {
    kit::dialog_load(DlgValues);
    kit::put_string(FldName, "line 1");
    // A modeless show returns 0 at once; the buttons arrive later as messages.
    EXPECT_EQ(kit::dialog_show(kit::Show::Modeless, 10, 10), 0);
    QDialog* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<QDialog*>(w); dlg && dlg->isVisible()) d = dlg;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Values");
    // Picked by position: the second text field is the one that FldName fills.
    QLineEdit* name = d->findChildren<QLineEdit*>().at(1);
    EXPECT_EQ(name->text(), "line 1");
    kit::put_string(FldName, "line 2");  // shown once the event loop runs
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == "Apply") b->click();
    kit::Message m = next();
    EXPECT_EQ(m.kind, kit::PushButton);
    EXPECT_EQ(m.value1, IdApply);
    EXPECT_EQ(m.dialog, DlgValues);
    // Lets the pending update of the field run before its text is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(name->text(), "line 2");
    // On a plain QDialog this would hide the dialog. Here it turns into a message that carries the
    // dialog's identifier.
    d->reject();  // ESC in a text field, or the close box
    m = next();
    EXPECT_EQ(m.kind, kit::DialogClosed);
    EXPECT_EQ(m.value1, DlgValues);
    EXPECT_TRUE(d->isVisible());  // the program decides what the close means
}

// Returns the first visible dialog, or null when there is none. The tests that use it show one
// dialog at a time, so there is no doubt which one is meant.
QDialog* shown_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<QDialog*>(w); dlg && dlg->isVisible()) return dlg;
    return nullptr;
}

// With a modeless dialog in front, keys reach the window it belongs to,
// except what is typed into a text field.
TEST_F(QtKit, KeysInAModelessDialogReachItsWindow) {
    kit::dialog_load(DlgValues);
    kit::dialog_show(kit::Show::Modeless, 10, 10);
    QDialog* d = shown_dialog();
    ASSERT_NE(d, nullptr);
    QSlider* slider = d->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    // The slider has the focus role here. By itself it would take the Down key to move its handle,
    // and Escape would close the dialog; all three keys must instead come out as messages of
    // window 0, in the order sent.
    for (int key : {Qt::Key_N, Qt::Key_Escape, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_N ? "n" : "");
        QApplication::sendEvent(slider, &press);
    }
    // A letter is reported as its character, a special key as a kit key code.
    EXPECT_EQ(next().value1, 'n');
    const kit::Message esc = next();
    EXPECT_EQ(esc.kind, kit::KeyDown);
    EXPECT_EQ(esc.window, 0);
    EXPECT_EQ(esc.value1, kit::KeyEscape);
    EXPECT_EQ(next().value1, kit::KeyCursorDown);

    QLineEdit* name = d->findChildren<QLineEdit*>().at(1);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, "n");
    QApplication::sendEvent(name, &typed);
    EXPECT_EQ(name->text(), "n");
    // Gives a message that was wrongly passed on the chance to arrive, so that the check below
    // means something. It peeks instead of waiting, as no key message is expected.
    QCoreApplication::processEvents();
    EXPECT_EQ(kit::peek_message().kind == kit::KeyDown, false);
}

TEST_F(QtKit, TheWheelPressesButtonsFourAndFive) {
    QWidget* surface = main_window()->centralWidget();
    // Qt counts 120 for one notch of the wheel, with the sign giving the direction. One notch away
    // and two towards the user must therefore give one press and then two.
    for (int delta : {120, -240}) {
        QWheelEvent wheel(QPointF(10, 10), surface->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
    }
    for (int button : {kit::MouseWheelAway, kit::MouseWheelToward, kit::MouseWheelToward}) {
        const kit::Message m = next();
        EXPECT_EQ(m.kind, kit::MouseButtonDown);
        EXPECT_EQ(m.value1, button);
    }
}

TEST_F(QtKit, TrackbarStepsAndLabelAlignment) {
    kit::dialog_load(DlgValues);
    // The first number sets the distance between tick marks, the second the page step. They are
    // set before the dialog is shown and must be in the slider once it is.
    kit::set_trackbar_steps(FldTrack, 5, 3);
    kit::dialog_show(kit::Show::Modeless, 10, 10);
    QDialog* d = shown_dialog();
    ASSERT_NE(d, nullptr);
    QCoreApplication::processEvents();
    QSlider* slider = d->findChild<QSlider*>();
    EXPECT_EQ(slider->tickInterval(), 5);
    EXPECT_EQ(slider->pageStep(), 3);
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (l->text() == "128/8192") {
            // Tests one flag, since the alignment may also hold a vertical part.
            EXPECT_TRUE(l->alignment() & Qt::AlignHCenter);
        }
        if (l->text() == "8192") {
            EXPECT_TRUE(l->alignment() & Qt::AlignRight);
        }
    }
}

TEST_F(QtKit, WindowFrameAndRaise) {
    const kit::Frame f = kit::window_frame(0);
    EXPECT_GE(f.width, 800);
    EXPECT_GE(f.height, 600);
    kit::raise_window(0);
    EXPECT_EQ(kit::last_error(), kit::NoError);
    // No window 7 is open. The call itself reports nothing; the failure is read from last_error.
    kit::raise_window(7);
    EXPECT_EQ(kit::last_error(), kit::WindowNotOpen);
}

TEST_F(QtKit, RubberBandAfterTheButtonWentUpEndsAtTheAnchor) {
    kit::set_units(0.0, 0.0, 10.0, 10.0);
    // No button is held down in this test, so there is no release to wait for: the call returns at
    // once with its end point at the anchor, in graphics units.
    const kit::RubberBandResult r = kit::rubber_band(kit::RubberBand::Box, 2.0, 3.0);
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.x, 2.0);
    EXPECT_EQ(r.y, 3.0);
}

TEST_F(QtKit, TimerExpires) {
    kit::set_timer(5, 7);
    kit::Message m;
    // Skips messages of every other kind, since those of the window being shown may come first.
    do m = kit::wait_message();
    while (m.kind != kit::TimerExpired);
    EXPECT_EQ(m.value1, 7);
    // An interval of 0 stops timer 7, so that it does not go on posting after the test.
    kit::set_timer(0, 7);
}

// A plain string conversion that needs no window. Names and patterns alternate between the bars,
// semicolons inside a pattern become spaces, and an empty name is replaced by the patterns
// themselves.
TEST(QtFileFilter, BarsBecomeQtFilters) {
    EXPECT_EQ(kit::qt::qt_file_filter("CSAMT/MT file|*.avg|"), "CSAMT/MT file (*.avg)");
    EXPECT_EQ(kit::qt::qt_file_filter("Station file|*.stn|All files|*.*|"), "Station file (*.stn);;All files (*.*)");
    EXPECT_EQ(kit::qt::qt_file_filter("|*.avg;*.mde|"), "*.avg *.mde (*.avg *.mde)");
}

}  // namespace

namespace {

// A drop-down filled with entries wider than the template's box grows to
// show them whole, and the drop-down beside it moves over instead of being
// run into.
TEST_F(QtKit, ADropDownGrowsToItsLongestEntryAndMovesItsNeighbour) {
    kit::dialog_load(DlgValues);
    kit::dialog_show(kit::Show::Modeless, 10, 10);
    QDialog* d = shown_dialog();
    ASSERT_NE(d, nullptr);
    // Direct children of the dialog, so that a box nested inside another widget is not counted.
    const auto boxes = d->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(boxes.size(), 2);
    // The two boxes are told apart by whether their text can be edited, not by their order.
    QComboBox* list = boxes[0]->isEditable() ? boxes[1] : boxes[0];
    QComboBox* combo = boxes[0]->isEditable() ? boxes[0] : boxes[1];
    // Taken before the list is filled, to compare with the width after the dialog has grown.
    const int dialog_width = d->width();
    kit::put_list(FldList, {"Tx 0 Folded Zyx Phase", "Tx 12 Folded Zyx Resistivity"}, 2);
    QCoreApplication::processEvents();
    const QFontMetrics fm(list->font());
    // Strictly wider than the longest entry, because the frame and the arrow of the box need room
    // too.
    EXPECT_GT(list->width(), fm.horizontalAdvance("Tx 12 Folded Zyx Resistivity"));
    // The neighbour must start at or after the right edge of the widened list, and the dialog must
    // grow to make room for both.
    EXPECT_GE(combo->x(), list->x() + list->width());
    EXPECT_GT(d->width(), dialog_width);
}

}  // namespace
