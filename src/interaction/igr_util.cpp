/*
 * Runs mouse input and computes axis limits, tick marks, window proportions and weight colours.
 * The mouse functions wait for the user, work in the user units of the kit's graphics area, and
 * leave the kit's colour at black. The axis and colour functions are plain calculations that touch
 * no kit state; asinh10_ticks places its ticks through fasinh10.
 */
#include "interaction/igr_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/log_file.h"
#include "foundation/str_write.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

// Nice mantissas of the tidy axes.
constexpr double NiceR8[] = {1.0, 1.2, 1.5, 2.0, 2.4, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0, 12.0, 15.0, 20.0};
constexpr float NiceR4[] = {1.0f, 1.2f, 1.5f, 2.0f, 2.4f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 15.0f, 20.0f};

constexpr int CursorDragging = 2002;

// ax, ay stay at the first press while bx, by follow the mouse, so the corners are in no fixed
// order until clip_box sorts them.
struct Box {
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
};

// The box ordered and clipped to the area's user limits.
void clip_box(const Box& b, const kit::Rect& u, float& x1, float& y1, float& x2, float& y2) {
    x1 = static_cast<float>(std::max(std::min(b.ax, b.bx), u.x1));
    x2 = static_cast<float>(std::min(std::max(b.ax, b.bx), u.x2));
    y1 = static_cast<float>(std::max(std::min(b.ay, b.by), u.y1));
    y2 = static_cast<float>(std::min(std::max(b.ay, b.by), u.y2));
}

// The nice-axis search; T is float or double, tol the end tolerance.
template <class T, std::size_t N>
void tidy_axis(const T (&nice)[N], T tol, T vmin, T vmax, T n, T& start, T& end, T& step) {
    // Both signs round the minimum down; a minimum within 1 % of a step below
    // a tick starts there only when that tick is not above it, so that the
    // axis always starts at or below vmin.
    const T off = T(0.01);
    const auto aligned = [&](T unit) {
        T s = std::floor(vmin / unit + off) * unit;
        if (s > vmin) s -= unit;
        return s;
    };
    step = (vmax - vmin) / n;
    // An empty or reversed range would give log10 no positive argument; equal limits lead to a
    // step of 1.
    if (step <= T(0)) step = std::fabs(T(2) * step / n) + T(1);
    const T p = std::pow(T(10), std::floor(std::log10(step)));
    // p is the power of ten at or below the step and m the mantissa, less 0.01 so that a value
    // just over a nice one still takes it. Range 0 to 37 in 5 intervals: step 7.4, p 1, m 7.39,
    // first candidate 8.
    const T m = step / p - T(0.01);
    std::size_t k = 0;
    while (k + 1 < N && nice[k] < m) ++k;
    for (; k < N; ++k) {
        step = nice[k] * p;
        start = aligned(step);
        // The tolerance lets an exact fit pass the strict test: 0 to 10 in 5 intervals of 2 ends
        // at 10.000002 in double.
        end = (n + tol) * step + start;
        if (end > vmax) break;
        // When a start on a multiple of the step falls short, a start on a multiple of p is tried
        // before a larger step. For 7 to 26 in 5 intervals, step 4 from 4 reaches only 24, but
        // from 7 it reaches 27.
        start = aligned(p);
        end = (n + tol) * step + start;
        if (end >= vmax) break;
    }
    // Half the spare intervals, cut to whole steps, go below the start. For 120 to 141 in 20
    // intervals of 1.2 there are 2.5 to spare, so one step moves down and the axis runs from 118.8
    // to 142.8.
    const T j = std::trunc(((start - vmax) / step + n) / T(2));
    start = start - j * step;
    // That shift can carry the start past zero although vmin is positive; zero then serves as the
    // start and is still not above vmin.
    if (vmin * start < T(0)) start = T(0);
    end = n * step + start;
}

std::string centred(const std::string& s, std::size_t width) {
    if (s.size() >= width) return s;
    const std::size_t left = (width - s.size()) / 2;
    return std::string(left, ' ') + s + std::string(width - s.size() - left, ' ');
}

std::string tick_label(float d) {
    const float a = std::fabs(d);
    if (a < 0.9f) return str_write_r4(d, "(F8.3)");
    if (a < 9000.0f) return centred(std::to_string(std::lround(d)), 8);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%8.1E", static_cast<double>(d));
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- mouse boxes

void IGr_ZoomMouseBox(int cursor, float& x1, float& y1, float& x2, float& y2, int& status) {
    status = 0;
    const int saved_window = kit::current_window();
    const kit::Rect u = kit::units();
    const kit::Size px_size = kit::window_size(saved_window);
    const double px = (u.x2 - u.x1) / std::max(px_size.width, 1);
    const double py = (u.y2 - u.y1) / std::max(px_size.height, 1);
    const double dx = 4.0 * px;
    const double dy = 4.0 * py;
    const double cx = 0.5 * (u.x1 + u.x2);
    const double cy = 0.5 * (u.y1 + u.y2);
    x1 = static_cast<float>(cx - dx);
    x2 = static_cast<float>(cx + dx);
    y1 = static_cast<float>(cy - dy);
    y2 = static_cast<float>(cy + dy);
    kit::set_cursor(cursor);
    kit::move_cursor(x1, y1);
    kit::set_colour("RED");
    // In exclusive-or mode drawing the same rectangle twice removes it. Each change of the box
    // must therefore come between an erasing draw and a fresh one, with colour and mode unchanged.
    kit::set_plot_mode(kit::PlotMode::Xor);
    kit::set_fill(kit::Fill::Hollow);
    inqwinterror("IGr_ZoomMouseBox 150");

    Box box;
    bool pressed = false;
    // A box is drawn (and erased) only when it is more than a pixel each way.
    auto visible = [&] { return std::fabs(box.bx - box.ax) > px && std::fabs(box.by - box.ay) > py; };
    auto draw = [&] {
        if (visible()) kit::rectangle(box.ax, box.ay, box.bx, box.by);
    };
    for (;;) {
        const kit::Message m = kit::wait_message();
        // Every way out erases the box drawn since the first press.
        if (m.kind == kit::KeyDown) {
            if (m.value1 != kit::KeyEscape) continue;
            if (pressed) draw();
            status = 1;
            break;
        }
        if (m.kind == kit::CloseRequest) {
            if (pressed) draw();
            status = 3;
            break;
        }
        if (m.kind == kit::MouseButtonDown && !pressed) {
            pressed = true;
            kit::set_cursor(CursorDragging);
            kit::select_window(m.window);
            box = {m.x, m.y, m.x + dx, m.y - dy};
            draw();
            kit::move_to(box.bx, box.by);
            kit::enable_messages(kit::MouseMove, true);
            inqwinterror("IGr_ZoomMouseBox 185");
        } else if (m.kind == kit::MouseMove && pressed) {
            draw();
            box.bx = m.x;
            box.by = m.y;
            draw();
        } else if (m.kind == kit::MouseButtonDown) {
            kit::enable_messages(kit::MouseMove, false);
            draw();
            box.bx = m.x;
            box.by = m.y;
            // A box of a pixel or less between the two presses is no box.
            if (visible())
                clip_box(box, u, x1, y1, x2, y2);
            else
                status = 1;
            break;
        }
    }
    // ESC and a close request can leave the loop with mouse moves still enabled, so they are
    // turned off here for every exit.
    kit::enable_messages(kit::MouseMove, false);
    kit::select_window(saved_window);
    kit::set_colour("BLACK");
    kit::set_cursor(0);
    kit::set_plot_mode(kit::PlotMode::Normal);
    inqwinterror("IGr_ZoomMouseBox 240");
}

void IGr_SelectMouseBox(const kit::Message& press, float& x1, float& y1, float& x2, float& y2, int& status) {
    status = 0;
    const int saved_window = kit::current_window();
    // The window is selected before the units are read, since the box is clipped to the limits of
    // the window that was pressed.
    kit::select_window(press.window);
    const kit::Rect u = kit::units();
    kit::set_line_style(kit::LineStyle::Solid);
    kit::set_fill(kit::Fill::Hollow);
    kit::set_colour("RED");
    x1 = x2 = static_cast<float>(press.x);
    y1 = y2 = static_cast<float>(press.y);
    inqwinterror("IGr_SelectMouseBox 300");
    const kit::RubberBandResult r = kit::rubber_band(kit::RubberBand::Box, press.x, press.y);
    status = r.code == 5 ? 0 : 1;
    kit::last_error();  // an abandoned rubber band leaves a kit error: read and discard it
    kit::last_os_error();
    clip_box({press.x, press.y, r.x, r.y}, u, x1, y1, x2, y2);
    kit::select_window(saved_window);
    kit::set_colour("BLACK");
    inqwinterror("IGr_SelectMouseBox 322");
}

void IGr_GetMousePoint(int cursor, float& x, float& y, int& status) {
    status = 0;
    const kit::Rect u = kit::units();
    x = static_cast<float>(0.5 * (u.x1 + u.x2));
    y = static_cast<float>(0.5 * (u.y1 + u.y2));
    kit::set_cursor(cursor);
    kit::move_cursor(x, y);
    const int bitmap = kit::save_area_bitmap();
    inqwinterror("IGr_GetMousePoint 420");
    for (;;) {
        const kit::Message m = kit::wait_message();
        if (m.kind == kit::KeyDown && m.value1 == kit::KeyEscape) {
            status = 1;
            break;
        }
        if (m.kind == kit::MouseButtonDown) {
            x = static_cast<float>(m.x);
            y = static_cast<float>(m.y);
            break;
        }
        // Other messages are ignored, but an Expose repaints the area from the bitmap saved on
        // entry; a handle of 0 means there is none to restore or destroy.
        if (m.kind == kit::Expose && bitmap != 0) kit::restore_area_bitmap(bitmap);
    }
    kit::set_cursor(0);
    if (bitmap != 0) kit::destroy_bitmap(bitmap);
    kit::set_colour("BLACK");
    kit::set_plot_mode(kit::PlotMode::Normal);
    inqwinterror("IGr_GetMousePoint 460");
}

// ---------------------------------------------------------------- axes

void plt_tidy_axisr8(double vmin, double vmax, double n, double& start, double& end, double& step) {
    tidy_axis(NiceR8, 1.0e-6, vmin, vmax, n, start, end, step);
}

void plt_tidy_axisr4(float vmin, float vmax, float n, float& start, float& end, float& step) {
    // The tolerance is wider than for double because float values near 50 are about 4e-6 apart,
    // and adding 1.0e-6 to n would change nothing there.
    tidy_axis(NiceR4, 1.0e-4f, vmin, vmax, n, start, end, step);
}

float fasinh10(float x, float c) {
    const float a = x / (2.0f * c);
    const float r = std::sqrt(a * a + 1.0f);
    if (x >= 0.0f) return std::log10(a + r);
    // For negative x, a + r would subtract two nearly equal numbers, so the odd symmetry of the
    // function is used instead. With c = 1, 99.99 maps to 2 and -99.99 to -2.
    return -std::log10(r - a);
}

float fsinh10(float y, float c) {
    // 10^y overflows float beyond about 38, and the reciprocal does so on the negative side, hence
    // the limit at 32, where the smaller term no longer counts.
    const float t = std::fabs(y) >= 32.0f ? std::copysign(1.0e32f, y) : std::pow(10.0f, y);
    return c * (t - 1.0f / t);
}

void asinh10_ticks(float axis_min, float axis_max, int e, std::span<float> major, std::span<std::string> labels,
                   int& nmajor, std::span<float> minor, int& nminor) {
    nmajor = 0;
    nminor = 0;
    const int major_capacity = static_cast<int>(std::min(major.size(), labels.size()));
    const int minor_capacity = static_cast<int>(minor.size());
    const float c = std::pow(10.0f, static_cast<float>(e));
    const int kmin = axis_min >= 0.0f ? 0 : -(e + 21);
    const int kmax = axis_max <= 0.0f ? 0 : e + 21;
    auto inside = [&](float pos) { return pos >= axis_min && pos <= axis_max; };
    for (int k = kmin; k <= kmax; ++k) {
        float d = 0.0f;
        if (k != 0) {
            // k = 1 stands for c itself and each further k for one decade more: with e = 2, k = 1,
            // 2, 3 give 100, 1000, 10000 and k = -1 gives -100.
            d = std::pow(10.0f, static_cast<float>(e + std::abs(k) - 1));
            if (k < 0) d = -d;
            // Minor ticks in ascending order: 9d .. d below zero, d .. 9d above.
            for (int step = 1; step <= 9; ++step) {
                const int j = k < 0 ? 10 - step : step;
                const float pos = fasinh10(static_cast<float>(j) * d, c);
                if (pos > axis_max) break;
                if (inside(pos) && nminor < minor_capacity) minor[nminor++] = pos;
            }
        }
        const float pos = fasinh10(d, c);
        // Positions rise with k, so the first one past the axis ends the work. A full major list
        // ends it too, while a full minor list only drops further minor ticks.
        if (pos > axis_max || nmajor >= major_capacity) return;
        if (inside(pos)) {
            major[nmajor] = pos;
            labels[nmajor] = tick_label(d);
            ++nmajor;
        }
    }
}

// ---------------------------------------------------------------- windows

void plt_window_resize(float ratio, float min_half_height, float& x1, float& x2, float& y1, float& y2) {
    const float cx = 0.5f * (x1 + x2);
    const float cy = 0.5f * (y1 + y2);
    const float hx = 0.5f * (x2 - x1);
    const float hy = 0.5f * (y2 - y1);
    const float h = std::max(hy, min_half_height);
    if (h / hx >= ratio) {
        x1 = cx - h / ratio;
        x2 = cx + h / ratio;
    } else {
        y1 = cy - ratio * hx;
        y2 = cy + ratio * hx;
    }
}

void IGr_WindowShape(float ratio, int& width, int& height, int& status) {
    status = 0;
    if (ratio < 0.1f || ratio > 10.0f) {
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(ratio));
        MessageText& lines = MessageLines();
        lines[0] = "IGr_WindowShape.ERROR";
        lines[1] = std::string("Target window aspect ratio = ") + value + " < 0.1 or > 10";
        logerr(2, lines);
        status = 1;
        return;
    }
    const kit::Size screen = kit::screen_size();
    const float sw = static_cast<float>(screen.width);
    const float sh = static_cast<float>(screen.height);
    // A target shape at least as tall as the screen's is limited by height. On 1920 by 1080, ratio
    // 1 gives 1026 by 1026 and ratio 0.5 gives 1824 by 912.
    if (ratio >= sh / sw) {
        height = static_cast<int>(std::lround(0.95f * sh));
        width = static_cast<int>(std::lround(0.95f * sh / ratio));
    } else {
        width = static_cast<int>(std::lround(0.95f * sw));
        height = static_cast<int>(std::lround(0.95f * sw * ratio));
    }
}

// ---------------------------------------------------------------- small helpers

std::int32_t iwgtcolor(float weight) {
    static constexpr float percent[] = {0.0f, 25.0f, 50.0f, 75.0f, 100.0f};
    static constexpr float red[] = {255.0f, 255.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float green[] = {0.0f, 255.0f, 0.0f, 255.0f, 255.0f};
    static constexpr float blue[] = {0.0f, 0.0f, 255.0f, 255.0f, 0.0f};
    static constexpr float flat[2] = {0.0f, 0.0f};
    // The sign of the weight is ignored and magnitudes over 1 count as 1; -0.5 gives 50 percent,
    // pure blue, packed as 16711680.
    const float p = std::max(std::min(std::fabs(weight) * 100.0f, 100.0f), 0.0f);
    auto channel = [&](const float(&c)[5]) {
        float v = 0.0f;
        P1Intrp_R4(5, percent, c, flat, p, v);
        return static_cast<std::int32_t>(std::lround(v));
    };
    return channel(red) + 256 * channel(green) + 65536 * channel(blue);
}

int iintlog(bool flag) { return flag ? 1 : 0; }

// Negative states count as false, unlike in a plain conversion to bool.
bool blogint(int value) { return value > 0; }

void igr_util() {}

}  // namespace kestrel
