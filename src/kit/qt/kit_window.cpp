/*
 * Turns Qt input on a drawing window into Message records posted to the core, and paints the
 * window's display list. KitWindow frames a DrawingSurface, which takes mouse, wheel and key
 * events, converts positions and keys to the kit's units and codes, and posts them under the
 * window's handle. While a rubber band is active, the surface keeps mouse and keyboard to itself
 * until a button release or Escape ends the band.
 */
#include "kit/qt/kit_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QWheelEvent>

#include "kit/core.h"
#include "kit/qt/renderer.h"

namespace kit::qt {

// Cursor keys, Return and Escape have codes of their own; another key gives its character when
// that lies in 32 to 255. The rest, such as F5 with no text, give 0, meaning not reported.
int key_code(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Escape: return KeyEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyReturn;
        case Qt::Key_Up: return KeyCursorUp;
        case Qt::Key_Down: return KeyCursorDown;
        case Qt::Key_Right: return KeyCursorRight;
        case Qt::Key_Left: return KeyCursorLeft;
        default: break;
    }
    const QString t = e.text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 256) return t[0].unicode();
    return 0;
}

// The bits add up: Shift with Alt gives 1 + 4 = 5.
int modifier_bits(Qt::KeyboardModifiers m) {
    int bits = 0;
    if (m & Qt::ShiftModifier) bits |= 1;
    if (m & Qt::ControlModifier) bits |= 2;
    if (m & Qt::AltModifier) bits |= 4;
    return bits;
}

namespace {

int kit_button(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return MouseLeft;
        case Qt::MiddleButton: return MouseMiddle;
        case Qt::RightButton: return MouseRight;
        default: return 0;
    }
}

}  // namespace

DrawingSurface::DrawingSurface(int handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    // Moves must arrive with no button held too, so that a band can follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent must cover the whole surface, which its
    // picture does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void DrawingSurface::start_band(RubberBand kind, QPointF anchor) {
    band_active_ = true;
    band_kind_ = kind;
    band_anchor_ = anchor;
    band_end_ = anchor;
    band_code_ = 0;
    update();
}

// Many changes between two paints ask for one repaint; paintEvent resets the flag.
void DrawingSurface::list_changed() {
    if (repaint_asked_) return;
    repaint_asked_ = true;
    update();
}

// The code tells how the band ended: 5 for a button release, 0 for Escape.
void DrawingSurface::end_band(int code, QPointF at) {
    band_active_ = false;
    band_code_ = code;
    band_end_ = at;
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    repaint_asked_ = false;
    const DisplayList& list = core::display_list(handle_);
    // Commands before tail are kept in picture_ and painted again only when the size, the pixel
    // ratio or their revision changes. An 800 by 600 surface at ratio 1.5 needs a picture of 1200
    // by 900 pixels.
    const std::size_t tail = list.xor_tail();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio ||
        picture_revision_ != list.revision_before_xor_tail()) {
        if (picture_.size() != pixels) picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        QPainter painter(&picture_);
        paint_display_list(painter, list, size(), tail);
        picture_revision_ = list.revision_before_xor_tail();
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    // The exclusive-or commands at the end go over the picture of the rest,
    // as they went over the rest when the whole list was painted.
    paint_commands(p, list, size(), tail, list.size());
    if (!band_active_) return;
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 0, 0), 1.0));
    p.setBrush(Qt::NoBrush);
    if (band_kind_ == RubberBand::Line)
        p.drawLine(band_anchor_, band_end_);
    else
        p.drawRect(QRectF(band_anchor_, band_end_).normalized());
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Message m;
    m.kind = Resize;
    m.window = handle_;
    core::post(m);
}

void DrawingSurface::post_mouse(int kind, int button, QPointF at, Qt::KeyboardModifiers modifiers) {
    Message m;
    m.kind = kind;
    m.window = handle_;
    m.value1 = button;
    m.value3 = modifier_bits(modifiers);
    core::to_units(handle_, at.x(), at.y(), {width(), height()}, m.x, m.y);
    core::post(m);
}

void DrawingSurface::mousePressEvent(QMouseEvent* e) {
    if (band_active_) return;
    const int b = kit_button(e->button());
    if (b) post_mouse(MouseButtonDown, b, e->position(), e->modifiers());
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (band_active_) {
        end_band(5, e->position());
        return;
    }
    const int b = kit_button(e->button());
    if (b) post_mouse(MouseButtonUp, b, e->position(), e->modifiers());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* e) {
    if (band_active_) {
        band_end_ = e->position();
        update();
        return;
    }
    if (core::message_enabled(MouseMove)) post_mouse(MouseMove, 0, e->position(), e->modifiers());
}

// One press of button 4 (away from the user) or 5 (towards) per notch.
void DrawingSurface::wheelEvent(QWheelEvent* e) {
    e->accept();
    if (band_active_) return;
    // A notch is 120; finer wheels send less, so the remainder is kept. Three steps of 50 make
    // 150, which posts one press and leaves 30.
    wheel_rest_ += e->angleDelta().y();
    for (; wheel_rest_ >= 120; wheel_rest_ -= 120)
        post_mouse(MouseButtonDown, MouseWheelAway, e->position(), e->modifiers());
    for (; wheel_rest_ <= -120; wheel_rest_ += 120)
        post_mouse(MouseButtonDown, MouseWheelToward, e->position(), e->modifiers());
}

void DrawingSurface::keyPressEvent(QKeyEvent* e) {
    const int code = key_code(*e);
    // Other keys are swallowed while a band is drawn.
    if (band_active_) {
        if (code == KeyEscape) end_band(0, band_end_);
        return;
    }
    if (!code) {
        QWidget::keyPressEvent(e);
        return;
    }
    Message m;
    m.kind = KeyDown;
    m.window = handle_;
    m.value1 = code;
    // Shift already shows in the character.
    m.value3 = modifier_bits(e->modifiers() & ~Qt::ShiftModifier);
    core::post(m);
}

KitWindow::KitWindow(int handle, const WindowSpec& spec) : handle_(handle), surface_(new DrawingSurface(handle)) {
    setCentralWidget(surface_);
    setWindowTitle(QString::fromStdString(spec.title));
    statusBar()->setSizeGripEnabled(false);
    resize(spec.width, spec.height);
    // Closing only hides the window; Qt does not delete the object.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void KitWindow::closeEvent(QCloseEvent* event) {
    // Only with closing_ set does the window really close.
    if (closing_) {
        event->accept();
        return;
    }
    // The program decides: the close request is a message like any other.
    event->ignore();
    Message m;
    m.kind = CloseRequest;
    m.window = handle_;
    core::post(m);
}

void KitWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Keys go to the surface, which turns them into messages.
    surface_->setFocus();
    Message m;
    m.kind = Expose;
    m.window = handle_;
    core::post(m);
}

}  // namespace kit::qt
