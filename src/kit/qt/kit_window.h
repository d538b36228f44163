// A kit window: a QMainWindow whose central widget is the drawing surface
// that replays the window's display list, with a menu bar and a status line
// for the menu items' prompt strings.
#pragma once

#include <cstdint>

#include <QMainWindow>
#include <QPixmap>
#include <QWidget>

#include "kit/kit.h"

namespace kit::qt {

class DrawingSurface : public QWidget {
public:
    explicit DrawingSurface(int handle, QWidget* parent = nullptr);

    // Rubber-band input: from `anchor` (pixels) until a button is released
    // (code 5) or ESC is pressed (code 0).
    void start_band(RubberBand kind, QPointF anchor);
    bool band_active() const { return band_active_; }
    int band_code() const { return band_code_; }
    QPointF band_end() const { return band_end_; }
    void end_band(int code, QPointF at);
    // The display list changed: one repaint, however many commands were
    // added before it comes.
    void list_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void post_mouse(int kind, int button, QPointF at, Qt::KeyboardModifiers modifiers);

    int handle_;
    bool band_active_ = false;
    RubberBand band_kind_ = RubberBand::Box;
    QPointF band_anchor_;
    QPointF band_end_;
    int band_code_ = 0;
    int wheel_rest_ = 0;  // eighths of a degree not yet a whole notch
    bool repaint_asked_ = false;
    // The display list but its trailing exclusive-or commands, as last
    // painted: a repaint while that part is the same (an expose, a zoom box
    // or the rubber band moving) copies it and draws only those commands.
    QPixmap picture_;
    std::uint64_t picture_revision_ = 0;
};

class KitWindow : public QMainWindow {
public:
    KitWindow(int handle, const WindowSpec& spec);

    DrawingSurface* surface() const { return surface_; }
    // Lets the next close go through (the program closes the window itself).
    void allow_close() { closing_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int handle_;
    DrawingSurface* surface_;
    bool closing_ = false;
};

// Kit key code of a key press; 0 for keys the kit does not report.
int key_code(const QKeyEvent& event);
// Kit modifier bits: 1 shift, 2 control, 4 alt.
int modifier_bits(Qt::KeyboardModifiers modifiers);

}  // namespace kit::qt
