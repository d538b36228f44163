/*
 * Captures form a per-thread stack linked through outer_: constructing one makes it active,
 * destroying it brings back the previous one, so they must end in reverse order of creation.
 */
#include "foundation/log_capture.h"

namespace kestrel {

namespace {

thread_local LogCapture* active = nullptr;

}  // namespace

LogCapture::LogCapture(std::vector<LogRecord>& into) : into_(into), outer_(active) { active = this; }

LogCapture::~LogCapture() { active = outer_; }

void LogCapture::record(LogRecord::Kind kind, std::span<const std::string> lines) {
    into_.push_back({kind, {lines.begin(), lines.end()}});
}

LogCapture* active_log_capture() { return active; }

// Goes through the ordinary log routines, so replaying under an active capture records again
// instead of writing. The three text kinds need at least one line each.
void log_replay(std::span<const LogRecord> records) {
    for (const LogRecord& r : records) {
        switch (r.kind) {
            case LogRecord::Kind::Text: logtext(r.lines.front()); break;
            case LogRecord::Kind::TextFile: logtext_file(r.lines.front()); break;
            case LogRecord::Kind::TextScreen: logtext_screen(r.lines.front()); break;
            case LogRecord::Kind::Error: logerr(r.lines); break;
            case LogRecord::Kind::ErrorFile: logerr_file(r.lines); break;
        }
    }
}

}  // namespace kestrel
