// Messages of work that runs off the GUI thread. The run log and the kit are
// not thread-safe, so a worker thread records what it would have logged in a
// LogCapture; the GUI thread later replays the records in their order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/log_file.h"

namespace kestrel {

struct LogRecord {
    enum class Kind { Text, TextFile, TextScreen, Error, ErrorFile };
    Kind kind = Kind::Text;
    std::vector<std::string> lines;
};

// While it lives, logtext, logtext_file, logtext_screen, logerr and
// logerr_file on this thread append to `into` instead of writing, and
// MessageLines() is the capture's own scratch. Captures nest; the innermost
// one records.
class LogCapture {
public:
    explicit LogCapture(std::vector<LogRecord>& into);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void record(LogRecord::Kind kind, std::span<const std::string> lines);
    MessageText& scratch() { return scratch_; }

private:
    std::vector<LogRecord>& into_;
    MessageText scratch_;
    LogCapture* outer_;
};

// The capture active on this thread, or nullptr.
LogCapture* active_log_capture();

// Writes the records as the calls that made them would have.
void log_replay(std::span<const LogRecord> records);

}  // namespace kestrel
