// The run log, the error file, the main window's text area, the "ERROR" box
// and the reporter of GUI-kit errors. The run log is one of the program's two
// process-wide services (the other is the kit).
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrel {

// Thrown by stop_program after it has closed the run log and the main window;
// main() catches it and ends the process. Nested message loops unwind through it.
struct ProgramStop {
    int code = 0;
};

inline constexpr int MaxScreenLines = 32;
inline constexpr int ErrFileMessageCap = 128;  // the logerr_file call replaced by the cap line
inline constexpr int MaxKitErrors = 20;        // the next kit error ends the run

using MessageText = std::array<std::string, 3>;

struct LogState {
    MessageText MessageLines;  // scratch lines a caller fills before logerr
    std::string LogFileName;
    std::string ErrFileName;
    int nErrMessages = 0;
    std::array<std::string, MaxScreenLines> ScreenText;
    int nScreenText = 0;
    int nKitErrors = 0;
    int ScreenWidthPx = 1;
    std::string ProgramPath;   // the executable named in the log header; empty: the running one
    std::FILE* log = nullptr;  // the run log, open from its first line to stop_program
    // Messages already given while a ReportOnce lives (their lines joined);
    // nullptr when none does.
    std::unordered_set<std::string>* reported = nullptr;
    // The file being read and its line, which metadata warnings name.
    std::string ReadingFile;
    int ReadingLine = 0;
    // What Cancel in the "ERROR" box does while an ErrorBoxCancel lives.
    std::function<void()> CancelHandler;
};

// While one lives, an error or warning already given during its life is not
// given again (a file read in two passes warns once).
class ReportOnce {
public:
    ReportOnce();
    ~ReportOnce();
    ReportOnce(const ReportOnce&) = delete;
    ReportOnce& operator=(const ReportOnce&) = delete;

private:
    std::unordered_set<std::string> given_;
    std::unordered_set<std::string>* outer_;  // the one living when this one began
};

// Names the file a reader is reading for its life (lines through
// log_state().ReadingLine).
class ReadingFile {
public:
    explicit ReadingFile(std::string_view file);
    ~ReadingFile();
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

private:
    std::string outer_file_;
    int outer_line_;
};

// While one lives, Cancel in the "ERROR" box calls `handler` in place of
// ending the program at once: the program installs the end of its run there
// (the question whether to save changed data first). When the handler
// returns, the caller goes on as after OK.
class ErrorBoxCancel {
public:
    explicit ErrorBoxCancel(std::function<void()> handler);
    ~ErrorBoxCancel();
    ErrorBoxCancel(const ErrorBoxCancel&) = delete;
    ErrorBoxCancel& operator=(const ErrorBoxCancel&) = delete;

private:
    std::function<void()> outer_;
};

// "in FILE, line N" for the place being read; empty when no file is.
std::string reading_place();

// The process-wide log state.
LogState& log_state();
// Shorthand for log_state().MessageLines.
MessageText& MessageLines();

// Names the executable that the run log's header line shows (normally left
// empty: the running executable's own path is used).
void set_program_path(std::string_view path);

// Names the run log and error file after `base` (folder, then the name up to
// its last '.') and deletes files of those names. Returns 0, or the failing
// operation's error number.
int log_initialize(std::string_view base);

void logtext_reset();
void logtext(std::string_view text);
void logtext_file(std::string_view text);
void logtext_screen(std::string_view text);
// A line for the run log that the user also sees at once in the status bar
// while a plot covers the text area (a review window saying what it wrote).
void logtext_status(std::string_view text);
void LogText_Update();

// Appends the lines to the error file and shows the first three in the
// "ERROR" box; Cancel there ends the program (through the handler of the
// living ErrorBoxCancel, when there is one).
void logerr(std::span<const std::string> lines);
void logerr(std::initializer_list<std::string> lines);
void logerr(int n, const MessageText& lines);
// Appends the lines to the error file only, within the per-run cap.
void logerr_file(std::span<const std::string> lines);
void logerr_file(std::initializer_list<std::string> lines);
void logerr_file(int n, const MessageText& lines);
// A warning about a file being read: to the error file, to the main window's
// text area, and to the "ERROR" box when `box` (the first of its kind).
void logerr_seen(std::span<const std::string> lines, bool box);
// The reason the run is about to stop, written to the error file whatever
// the cap: the file never ends without it.
void logerr_file_stop(std::string_view line);
void logerr_screen(std::span<const std::string> lines);

// Reports the kit's last error, if any, naming `tag` ("LogText_Update 250").
void inqwinterror(std::string_view tag = {});

// Drains pending messages: 0, 1 after a redraw, 2 after a dialog-closed message.
int message_check();
void message_pause(int& kind, int& key);
int message_box(std::string_view text);
void log_bell();

// Closes the run log and the main window and ends the program.
[[noreturn]] void stop_program();

// Closes the run log and forgets all state (between tests).
void log_shutdown();

}  // namespace kestrel
