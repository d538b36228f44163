// The Qt 6 Widgets backend: kit windows, menus, message boxes, choosers and
// dialogs as real Qt widgets; the blocking wait runs the Qt event loop until
// a message is queued, so nested message loops work.
#include "kit/qt_backend.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QFont>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "kit/core.h"
#include "kit/qt/application.h"
#include "kit/qt/file_filter.h"
#include "kit/qt/kit_dialog.h"
#include "kit/qt/kit_window.h"

namespace kit {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Several codes share a shape, and a code not listed gets the arrow, as does 0, the value cursor_
// starts with.
Qt::CursorShape cursor_shape(int shape) {
    switch (shape) {
        case 1: return Qt::CrossCursor;
        case 2: return Qt::WaitCursor;
        case 8: return Qt::PointingHandCursor;
        case 2001: return Qt::SizeAllCursor;
        case 2002: return Qt::CrossCursor;
        case 2003: return Qt::PointingHandCursor;
        case 20001: return Qt::CrossCursor;
        default: return Qt::ArrowCursor;
    }
}

// While a box or chooser waits for the user, the arrow, not the busy cursor.
class ArrowWhileAsking {
public:
    // Qt keeps override cursors on a stack. Whether one was set is noted here once, so that the
    // destructor pops exactly what was pushed, even if the busy state looks different by then.
    ArrowWhileAsking() : busy_(QGuiApplication::overrideCursor() != nullptr) {
        if (busy_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking() {
        if (busy_) QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool busy_;
};

// Widgets need a QApplication, so a null from qt::application() stops the backend's construction
// with an exception before any widget exists.
QApplication* require_application() {
    QApplication* app = qt::application();
    if (!app) throw std::logic_error("kit: a Qt application other than QApplication is running");
    return app;
}

// Widgets are found by window handle, model address or command id, and timer and menu events go
// back to the program as messages through core::post. A call for a window that is not there does
// nothing or returns an empty result.
class QtBackend : public Backend {
public:
    QtBackend() {
        // The id is read when the timer fires, not when this is connected, so one connection
        // serves each timer_changed call. The QTimer repeats, posting a message at each interval
        // until it is stopped.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            Message m;
            m.kind = TimerExpired;
            m.value1 = timer_id_;
            core::post(m);
        });
    }

    ~QtBackend() override {
        // A dialog that Qt already deleted along with its parent window has left a null QPointer
        // here, and deleting null does nothing.
        for (auto& [model, dialog] : dialogs_) delete dialog.data();
        for (auto& [handle, window] : windows_) {
            if (!window) continue;
            window->allow_close();
            delete window.data();
        }
    }

    Size screen_size() override {
        const QSize s = QGuiApplication::primaryScreen()->size();
        return {s.width(), s.height()};
    }

    // ---- windows

    void window_opened(int handle, const WindowSpec& spec) override {
        auto* w = new qt::KitWindow(handle, spec);
        // One negative coordinate is enough to centre the window, using the size from the spec: a
        // screen centre of (960, 540) and 800 x 600 give (560, 240).
        if (spec.x < 0 || spec.y < 0) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            w->move(screen.center() - QPoint(spec.width / 2, spec.height / 2));
        } else {
            w->move(spec.x, spec.y);
        }
        w->surface()->setCursor(cursor_shape(cursor_));
        // Window 0 carries the menu bar. A menu installed before it opened found no window to go
        // on, so it is built now, before show(), and the window appears already widened to fit.
        if (handle == 0 && core::menu()) build_menu(*w, *core::menu());
        windows_[handle] = w;
        w->show();
    }

    void window_closed(int handle) override {
        auto it = windows_.find(handle);
        if (it == windows_.end()) return;
        if (it->second) {
            it->second->allow_close();
            it->second->close();
            // The deletion waits for the event loop, so a call that comes from one of the window's
            // own event handlers does not destroy it under them. Erasing the entry makes the
            // handle unknown at once.
            it->second->deleteLater();
        }
        windows_.erase(it);
    }

    void window_title_changed(int handle, const std::string& title) override {
        if (auto* w = window(handle)) w->setWindowTitle(qs(title));
    }

    Size window_size(int handle) override {
        auto* w = window(handle);
        if (!w) return {};
        // The size is that of the drawing surface, without menu bar and status line; the
        // conversions between units and pixels below rely on that.
        return {w->surface()->width(), w->surface()->height()};
    }

    Frame window_frame(int handle) override {
        auto* w = window(handle);
        if (!w) return {};
        const QRect r = w->frameGeometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }

    void window_raised(int handle) override {
        auto* w = window(handle);
        if (!w) return;
        w->raise();
        w->activateWindow();
        w->surface()->setFocus();
    }

    void window_changed(int handle) override {
        if (auto* w = window(handle)) w->surface()->list_changed();
    }

    // ---- menus

    void menu_installed(const MenuTemplate* menu) override {
        // Emptied even when window 0 is absent, so no command id leads to an action of the former
        // menu. A null menu leaves the bar empty.
        actions_.clear();
        auto* w = window(0);
        if (!w) return;
        w->menuBar()->clear();
        if (menu) build_menu(*w, *menu);
    }

    void menu_item_changed(int command_id, bool enabled, bool checked) override {
        auto it = actions_.find(command_id);
        if (it == actions_.end() || !it->second) return;
        it->second->setEnabled(enabled);
        // Qt ignores setChecked(true) on an action that is not checkable. An item becomes
        // checkable at its first check and stays so when unchecked later.
        if (checked) it->second->setCheckable(true);
        it->second->setChecked(checked);
    }

    // ---- messages

    void wait_for_messages() override {
        while (!core::has_messages()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // Without WaitForMoreEvents this handles what is pending and returns, even if there was
    // nothing.
    void poll_messages() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    void timer_changed(int milliseconds, int id) override {
        timer_.stop();
        timer_id_ = id;
        // Zero or a negative interval leaves the timer stopped.
        if (milliseconds > 0) timer_.start(milliseconds);
    }

    // ---- boxes and choosers

    int message_box(const BoxRequest& box) override {
        using SB = QMessageBox::StandardButton;
        // The order in these lists matters: default_button counts along it.
        std::vector<SB> buttons;
        switch (box.buttons) {
            case OKCancel: buttons = {QMessageBox::Ok, QMessageBox::Cancel}; break;
            case RetryCancel: buttons = {QMessageBox::Retry, QMessageBox::Cancel}; break;
            case YesNo: buttons = {QMessageBox::Yes, QMessageBox::No}; break;
            case YesNoCancel: buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
            case AbortRetryIgnore: buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
            default: buttons = {QMessageBox::Ok}; break;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (box.icon) {
            case StopIcon: icon = QMessageBox::Critical; break;
            case QuestionIcon: icon = QMessageBox::Question; break;
            case ExclamationIcon: icon = QMessageBox::Warning; break;
            case InformationIcon: icon = QMessageBox::Information; break;
            default: break;
        }
        // The title bar belongs to the window manager, which may cut a long
        // title or show none: a title that is not blank also leads the text.
        const QString title = qs(box.title);
        const QString text = title.trimmed().isEmpty() ? qs(box.text) : title + "\n\n" + qs(box.text);
        QMessageBox m(icon, title, text, QMessageBox::NoButton, window(0));
        // Otherwise Qt guesses the format, and a text that looks like HTML would lose its tags.
        m.setTextFormat(Qt::PlainText);
        for (SB b : buttons) m.addButton(b);
        // default_button counts from 1; anything lower means the first button and anything too
        // high the last. With Yes, No, Cancel, 2 gives index 1, No, while 5 gives min(4, 2),
        // Cancel.
        const std::size_t d = box.default_button >= 1 ? static_cast<std::size_t>(box.default_button) - 1 : 0;
        m.setDefaultButton(buttons[std::min(d, buttons.size() - 1)]);
        const ArrowWhileAsking arrow;
        m.exec();
        // Three answers cover all the buttons: Retry counts as OK, Abort as No, and Ignore falls
        // to the default together with Cancel.
        switch (m.standardButton(m.clickedButton())) {
            case QMessageBox::Ok:
            case QMessageBox::Yes:
            case QMessageBox::Retry: return AnswerOK;
            case QMessageBox::No:
            case QMessageBox::Abort: return AnswerNo;
            default: return AnswerCancel;
        }
    }

    void bell() override { QApplication::beep(); }

    void status_shown(const std::string& text) override {
        if (qt::KitWindow* w = window(0)) w->statusBar()->showMessage(qs(text));
    }

    std::optional<std::string> select_file(FileMode mode, const std::string& filter, const std::string& title,
                                           const std::string& start) override {
        const QString filters = qt::qt_file_filter(filter);
        const ArrowWhileAsking arrow;
        const QString path = mode == FileMode::Open
                                 ? QFileDialog::getOpenFileName(window(0), qs(title), qs(start), filters)
                                 : QFileDialog::getSaveFileName(window(0), qs(title), qs(start), filters);
        // Qt returns an empty path when the user cancels.
        if (path.isEmpty()) return std::nullopt;
        return path.toStdString();
    }

    std::optional<std::string> select_directory(const std::string& title, const std::string& start) override {
        const ArrowWhileAsking arrow;
        const QString dir = QFileDialog::getExistingDirectory(window(0), qs(title), qs(start));
        if (dir.isEmpty()) return std::nullopt;
        return dir.toStdString();
    }

    // ---- dialogs

    int dialog_show(DialogModel& model, Show mode, int x, int y) override {
        const ArrowWhileAsking arrow;
        return dialog(model)->show_as(mode, x, y);
    }

    void dialog_hidden(DialogModel& model) override {
        // Looked up with find rather than dialog(), which would create a widget just to hide it.
        // The hidden widget is kept for the next show.
        if (auto it = dialogs_.find(&model); it != dialogs_.end() && it->second) it->second->hide();
    }

    void dialog_unloaded(DialogModel& model) override {
        auto it = dialogs_.find(&model);
        if (it == dialogs_.end()) return;
        if (it->second) {
            // The widget outlives this call, since deleteLater leaves it to the event loop, so it
            // is detached from the model first. The entry must go too: its key is an address, and
            // a later model at the same address would find the old widget.
            it->second->detach();
            it->second->deleteLater();
        }
        dialogs_.erase(it);
    }

    void dialog_field_changed(DialogModel& model, int control) override {
        if (auto it = dialogs_.find(&model); it != dialogs_.end() && it->second) it->second->mark_changed(control);
    }

    Size dialog_size_pixels(const DialogModel& model) override {
        // Asking for the size creates the dialog if it has not been shown yet. The cast is needed
        // because the map's key and the widget's constructor take a non-const model.
        const QSize s = dialog(const_cast<DialogModel&>(model))->size();
        return {s.width(), s.height()};
    }

    // ---- pointer

    void set_cursor(int shape) override {
        // Remembered for windows opened later, which take it in window_opened.
        cursor_ = shape;
        for (auto& [handle, w] : windows_)
            if (w) w->surface()->setCursor(cursor_shape(shape));
    }

    // Each true pushes a cursor and each false pops one, so the calls must come in pairs.
    void busy_changed(bool busy) override {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }

    void move_cursor(int handle, double x, double y) override {
        auto* w = window(handle);
        if (!w) return;
        double px = 0, py = 0;
        // The result is in pixels of the surface, so it is mapped to the screen before the pointer
        // is moved.
        core::to_pixels(handle, x, y, window_size(handle), px, py);
        QCursor::setPos(w->surface()->mapToGlobal(QPointF(px, py)).toPoint());
    }

    RubberBandResult rubber_band(int handle, RubberBand kind, double anchor_x, double anchor_y) override {
        auto* w = window(handle);
        if (!w) return {};
        qt::DrawingSurface* s = w->surface();
        double ax = 0, ay = 0;
        core::to_pixels(handle, anchor_x, anchor_y, window_size(handle), ax, ay);
        RubberBandResult r;
        // Waiting now would miss the release that ends a band, as it has already happened. The
        // anchor is returned as it came, without a trip through pixels.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            // The button went up before the band began: a click at the anchor.
            r.code = 5;
            r.x = anchor_x;
            r.y = anchor_y;
            return r;
        }
        s->start_band(kind, QPointF(ax, ay));
        // ESC reaches the surface's key handler only while it has the keyboard focus.
        s->setFocus();
        // Events handled in the loop may delete the window and its surface with it. The QPointer
        // then turns null, which ends the loop, and an empty result is returned before s is used
        // again.
        QPointer<qt::DrawingSurface> alive(s);
        while (alive && alive->band_active()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!alive) return {};
        r.code = s->band_code();
        // The window size is asked again here because the window may have been resized while the
        // band was active.
        core::to_units(handle, s->band_end().x(), s->band_end().y(), window_size(handle), r.x, r.y);
        return r;
    }

private:
    // Null both for an unknown handle and for a window Qt has already deleted, so callers need
    // only one test.
    qt::KitWindow* window(int handle) {
        auto it = windows_.find(handle);
        return it == windows_.end() ? nullptr : it->second.data();
    }

    // Creates the widget on first use, and again if Qt deleted the former one, as happens when its
    // parent, window 0, goes.
    qt::KitDialog* dialog(DialogModel& model) {
        auto& d = dialogs_[&model];
        if (!d) d = new qt::KitDialog(model, window(0));
        return d;
    }

    void add_items(QMenu& menu, const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.separator) {
                menu.addSeparator();
            } else if (!item.items.empty()) {
                // An item with items of its own becomes a submenu, to any depth. Its id is not
                // registered, so it posts no message and menu_item_changed does not reach it.
                QMenu* sub = menu.addMenu(qs(item.text));
                add_items(*sub, item.items);
            } else {
                add_action(menu.addAction(qs(item.text)), item);
            }
        }
    }

    void add_action(QAction* a, const MenuItem& item) {
        a->setStatusTip(qs(item.prompt));
        // Copied into the handler by value, so that a later trigger does not depend on the
        // MenuItem still existing.
        const int id = item.id;
        QObject::connect(a, &QAction::triggered, [id] {
            Message m;
            m.kind = MenuSelect;
            m.value1 = id;
            core::post(m);
        });
        // The enabled and checked states come from core, not from the template, so they survive a
        // rebuild of the menu.
        a->setEnabled(core::menu_item_enabled(id));
        if (core::menu_item_checked(id)) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // If two items share an id, the later one takes the entry and is the one menu_item_changed
        // updates.
        actions_[id] = a;
    }

    void build_menu(qt::KitWindow& w, const MenuTemplate& menu) {
        QMenuBar* bar = w.menuBar();
        for (const MenuItem& item : menu.items) {
            if (item.separator) {
                bar->addSeparator();
            } else if (!item.items.empty()) {
                QMenu* sub = bar->addMenu(qs(item.text));
                add_items(*sub, item.items);
            } else {
                add_action(bar->addAction(qs(item.text)), item);
            }
        }
        w.statusBar()->show();
        fit_menu_bar(w);
    }

    // A menu bar wider than its window would hide its last menus behind an
    // overflow button: the window widens to show every menu, within the
    // screen; on a screen narrower still the bar's text gets smaller.
    static void fit_menu_bar(qt::KitWindow& w) {
        QMenuBar* bar = w.menuBar();
        // Back to the default font first: an earlier, wider menu may have left the bar with a
        // smaller one.
        bar->setFont(QFont());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        if (bar->sizeHint().width() > w.width()) {
            const int width = std::min(bar->sizeHint().width(), screen.width());
            // The window grows evenly to both sides, then is kept on the screen. On a screen from
            // 0 to 1919, a window 800 wide at x 1100 that grows to 1000 would start at 1000 and is
            // held at 920. Since width is at most the screen's, the lower bound never exceeds the
            // upper, as std::clamp requires.
            const int x = std::clamp(w.x() - (width - w.width()) / 2, screen.left(), screen.right() + 1 - width);
            w.resize(width, w.height());
            w.move(x, w.y());
        }
        QFont font = bar->font();
        // Half a point at a time, down to about 5 points; a bar still too wide then stays so. A
        // font sized in pixels reports -1 here and is left alone.
        while (bar->sizeHint().width() > w.width() && font.pointSizeF() > 5.0) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            bar->setFont(font);
        }
    }

    QApplication* app_ = require_application();  // before every Qt object below
    // Qt may delete these widgets and actions through their parents; a QPointer then turns null
    // instead of dangling, so each use tests it.
    std::map<int, QPointer<qt::KitWindow>> windows_;
    std::map<DialogModel*, QPointer<qt::KitDialog>> dialogs_;
    std::map<int, QPointer<QAction>> actions_;
    QTimer timer_;
    int timer_id_ = 0;
    int cursor_ = 0;
};

}  // namespace

// Throws std::logic_error when no QApplication can be had; in install_qt that happens before
// install is called.
std::unique_ptr<Backend> make_qt_backend() { return std::make_unique<QtBackend>(); }

void install_qt(const ResourceTable& resources) { install(make_qt_backend(), resources); }

}  // namespace kit
