// The screen side of the run log: the main window's text area, the "ERROR"
// box, the reporter of kit errors and the message drains.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8_text.h"
#include "foundation/log_capture.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"

namespace kestrel {

namespace {

std::string message_cut(std::string_view s) { return str_cut(s, MessageLength); }

// The text area is MainAreaWidth units wide in a window as wide as the
// screen; units are square.
constexpr double MainAreaWidth = 28.0;
constexpr double TextHeightUnits = 0.42336;

// Splits a line into rows no wider than `width` in the current font, at spaces
// where it can and inside a word only when the word alone is wider.
std::vector<std::string> wrapped_rows(std::string_view line, double width) {
    std::vector<std::string> rows;
    std::string row;
    auto fits = [width](std::string_view s) { return kit::text_width(s) <= width; };
    std::size_t i = 0;
    while (i < line.size()) {
        // The search starts at i + 1, so each word after the first carries its leading space: "ab
        // cd" gives "ab" and " cd".
        const std::size_t space = line.find(' ', i + 1);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        const std::string_view word = line.substr(i, end - i);
        if (fits(row + std::string(word))) {
            row += word;
        } else if (!row.empty() && fits(str_trim(word))) {
            // The word fits on a row of its own once its leading space is gone, so the current row
            // ends here.
            rows.push_back(std::move(row));
            row = std::string(str_trim(word));
        } else {
            // Character by character: a word too wide for any row first fills the rest of the
            // current one. A space that would open a row is dropped, and a single character wider
            // than `width` still gets a row.
            for (char ch : word) {
                if (!row.empty() && !fits(row + ch)) rows.push_back(std::exchange(row, {}));
                if (!(row.empty() && ch == ' ')) row += ch;
            }
        }
        i = end;
    }
    // An empty line yields no rows at all; the caller adds the blank row itself.
    if (!row.empty()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace

void logtext_reset() {
    // Pending messages are handled while the old lines still count; a close request among them
    // ends the program here.
    message_check();
    log_state().nScreenText = 0;
    // Without an open window there is nothing to clear (and no kit error to raise).
    if (kit::installed() && kit::window_open(kit::current_window())) kit::clear_window();
}

void logtext_screen(std::string_view text) {
    if (LogCapture* capture = active_log_capture()) {
        capture->record(LogRecord::Kind::TextScreen, std::array{std::string(text)});
        return;
    }
    auto& state = log_state();
    // When full, the oldest line drops out: entries 1 to 31 move to 0 to 30 and the new one takes
    // 31.
    if (state.nScreenText == MaxScreenLines) {
        std::move(state.ScreenText.begin() + 1, state.ScreenText.end(), state.ScreenText.begin());
        state.nScreenText = MaxScreenLines - 1;
    }
    state.ScreenText[state.nScreenText++] = message_cut(utf8_display(text));
    LogText_Update();
}

// Only the log line passes through a capture; the status bar is addressed directly, so this
// belongs on the GUI thread.
void logtext_status(std::string_view text) {
    logtext_file(text);
    if (kit::installed()) kit::show_status(text);
}

void LogText_Update() {
    if (!kit::installed() || !kit::window_open(kit::current_window())) return;
    inqwinterror("LogText_Update 250");

    // The caller may be in the middle of a drawing with its own area and units; both are put back
    // at the end.
    const kit::Rect saved_area = kit::area();
    const kit::Rect saved_units = kit::units();

    const auto& state = log_state();
    const kit::Size px = kit::window_size(kit::current_window());
    // Sizes of at least 1 keep the divisions below defined. On a screen 1920 pixels wide, a window
    // of 960 by 480 gets u = 28 * 960 / 1920 = 14 and v = 480 * 14 / 960 = 7.
    const double w = std::max(1, px.width);
    const double h = std::max(1, px.height);
    const double u = MainAreaWidth * w / std::max(1, state.ScreenWidthPx);
    const double v = h * u / w;

    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, u, v);
    kit::clear_window();

    // The height is given as a fraction of the window's height, so that letters keep the same size
    // in units however tall the window is.
    const double fh = TextHeightUnits / v;
    const double fw = 4.0 * fh / 9.0;
    kit::set_text_font("Microsoft Sans Serif", fw, fh);
    inqwinterror("LogText_Update 277");
    kit::set_text_orientation(kit::Justify::Left, 0.0);
    kit::set_colour("BLACK");

    // Lines longer than the window wraps onto rows below, so that every line
    // can be read to its end; the newest rows that fit are shown, the lowest
    // of them perhaps clipped by the window's edge.
    const double x = kit::char_width();
    const double dy = kit::char_height();
    const int last = std::min(state.nScreenText, MaxScreenLines);
    std::vector<std::string> rows;
    for (int i = 0; i < last; ++i) {
        const auto line = str_rtrim(state.ScreenText[i]);
        if (line.empty()) rows.emplace_back();
        for (auto& row : wrapped_rows(line, u - 2.0 * x)) rows.push_back(std::move(row));
    }
    const int count = static_cast<int>(rows.size());
    // With v = 7 and dy = 0.42, 16 rows fit; of 40 rows the loop below then draws 23 to 39, one
    // more than fits.
    const int fitting = dy > 0.0 ? static_cast<int>(std::floor(v / dy)) : count;
    double y = v;
    for (int i = std::max(count - fitting - 1, 0); i < count; ++i) {
        // y counts down from the top edge, and moves for blank rows too, so that they keep their
        // space.
        y -= dy;
        if (!rows[i].empty()) kit::text(x, y, rows[i]);
    }

    inqwinterror("LogText_Update 294");
    kit::set_area(saved_area.x1, saved_area.y1, saved_area.x2, saved_area.y2);
    kit::set_units(saved_units.x1, saved_units.y1, saved_units.x2, saved_units.y2);
    inqwinterror("LogText_Update 298");
}

// Has no capture check of its own: logerr records and returns before it gets here.
void logerr_screen(std::span<const std::string> lines) {
    if (!kit::installed()) return;
    std::string text;
    const std::size_t n = std::min<std::size_t>(lines.size(), 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) text += '\r';
        text += message_cut(str_printable(str_rtrim(lines[i])));
    }
    const int answer = kit::message_box(kit::OKCancel, kit::QuestionIcon, 1, text, "ERROR");
    if (answer != kit::AnswerCancel) return;
    // A copy: the handler may install or remove one of its own.
    const std::function<void()> handler = log_state().CancelHandler;
    // stop_program throws, so the call below is reached only with a handler set.
    if (!handler) stop_program();
    handler();
}

// The previous handler is kept in outer_ and put back by the destructor, so nested ones must end
// in reverse order. Installing an empty handler makes Cancel stop the program at once.
ErrorBoxCancel::ErrorBoxCancel(std::function<void()> handler)
    : outer_(std::exchange(log_state().CancelHandler, std::move(handler))) {}

ErrorBoxCancel::~ErrorBoxCancel() { log_state().CancelHandler = std::move(outer_); }

// Overwrites the first two of MessageLines(), so a caller must not keep text of its own there
// across this call.
void inqwinterror(std::string_view tag) {
    if (!kit::installed()) return;
    const int e = kit::last_error();
    if (e == kit::NoError) return;

    auto& lines = MessageLines();
    if (e >= kit::FileOpenError && e <= kit::FileWriteError) {
        lines[0] = "File IO ERROR";
        lines[1] = kit::error_message(e);
    } else if (e == kit::OsError) {
        const int s = kit::last_os_error();
        lines[1] = kit::error_message(s, true);
        lines[0] = "Operating System ERROR=" + std::to_string(s);
    } else {
        lines[0] = "Graphics ERROR";
        lines[1] = kit::error_message(e);
    }
    if (!tag.empty()) lines[0] = message_cut(std::string(str_rtrim(lines[0])) + " from " + std::string(str_rtrim(tag)));
    logerr(2, lines);

    auto& state = log_state();
    // Counts also the errors that logerr held back as already given. The 21st is still passed to
    // logerr before the run is stopped.
    ++state.nKitErrors;
    if (state.nKitErrors > MaxKitErrors) {
        logerr_file_stop(" Program run aborted, more than " + std::to_string(MaxKitErrors) + " graphics errors.");
        stop_program();
    }
}

int message_check() {
    if (!kit::installed()) return 0;
    int result = 0;
    for (;;) {
        const kit::Message m = kit::peek_message();
        switch (m.kind) {
            // A key press or mouse click ends the drain just as an empty queue does, with the
            // result so far.
            case kit::NoMessage:
            case kit::KeyDown:
            case kit::MouseButtonDown: return result;
            case kit::Expose:
            case kit::Resize:
                LogText_Update();
                result = 1;
                break;
            case kit::CloseRequest: stop_program();
            // The later kind wins: a closed dialog followed by an expose returns 1, the reverse
            // order 2.
            case kit::DialogClosed: result = 2; break;
            default: break;
        }
    }
}

// Blocks until a key or mouse button is pressed. Other messages are passed over without a redraw,
// except a close request, which ends the program.
void message_pause(int& kind, int& key) {
    kind = 0;
    key = 0;
    for (;;) {
        const kit::Message m = kit::wait_message();
        if (m.kind == kit::KeyDown || m.kind == kit::MouseButtonDown) {
            kind = m.kind;
            key = m.value1;
            return;
        }
        if (m.kind == kit::CloseRequest) stop_program();
    }
}

int message_box(std::string_view text) {
    const int answer = kit::message_box(kit::OKCancel, kit::InformationIcon, 1, text, " ");
    // 0 for OK, 2 for every other answer.
    return answer == kit::AnswerOK ? 0 : 2;
}

void log_bell() { kit::bell(); }

}  // namespace kestrel
