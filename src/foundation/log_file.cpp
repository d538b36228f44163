// The run log and the error file, their naming at start-up and the end of the
// program. The screen side (text area, "ERROR" box, kit errors, message
// draining) is in log_screen.cpp.
#include "foundation/log_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/utf8_text.h"
#include "foundation/log_capture.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"

namespace kestrel {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxBaseName = 64;

std::string executable_path() {
    const auto& state = log_state();
    if (!state.ProgramPath.empty()) return state.ProgramPath;
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(ProgramName) : exe.string();
}

void write_line(std::FILE* f, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
}

// Opens the error file for appending; a file that did not exist gets the
// header line first. Returns nullptr when the file cannot be opened (write
// failures on the error file are not reported: there is nowhere to report them).
std::FILE* open_err_file() {
    const auto& name = log_state().ErrFileName;
    if (name.empty()) return nullptr;
    std::error_code ec;
    const bool existed = fs::exists(name, ec);
    std::FILE* f = std::fopen(name.c_str(), "a");
    if (f && !existed) write_line(f, " " + std::string(ProgramName) + " v" + std::string(ProgramVersion));
    return f;
}

void append_message(std::span<const std::string> lines) {
    std::FILE* f = open_err_file();
    if (!f) return;
    write_line(f, " ");
    for (const auto& line : lines) write_line(f, " " + str_printable(str_rtrim(line)));
    std::fclose(f);
}

void close_log() {
    auto& state = log_state();
    if (state.log) {
        std::fclose(state.log);
        state.log = nullptr;
    }
}

}  // namespace

LogState& log_state() {
    static LogState state;
    return state;
}

MessageText& MessageLines() {
    if (LogCapture* capture = active_log_capture()) return capture->scratch();
    return log_state().MessageLines;
}

void set_program_path(std::string_view path) { log_state().ProgramPath = std::string(path); }

int log_initialize(std::string_view base) {
    auto& state = log_state();
    if (state.log) {
        const int rc = std::fclose(state.log);
        state.log = nullptr;
        if (rc != 0) return errno != 0 ? errno : 1;
    }

    // Folder and name by the platform's path rules: the name is the last
    // component up to its last '.', so a dot in a folder name does not count.
    const fs::path path{std::string(str_rtrim(base))};
    std::error_code ec;
    fs::path folder = path.parent_path();
    if (folder.empty()) {
        folder = fs::current_path(ec);
        if (ec) return ec.value();
    }
    const std::string name =
        str_cut(path.filename().has_extension() ? path.stem().string() : path.filename().string(), MaxBaseName);

    state.LogFileName = str_cut((folder / (name + ".log")).string(), PathLength);
    state.ErrFileName = str_cut((folder / (name + ".err")).string(), PathLength);

    for (const auto* file : {&state.LogFileName, &state.ErrFileName}) {
        if (fs::exists(*file, ec)) {
            fs::remove(*file, ec);
            if (ec) return ec.value();
        }
    }

    state.nErrMessages = 0;
    if (kit::installed()) state.ScreenWidthPx = std::max(1, kit::screen_size().width);
    return 0;
}

void logtext(std::string_view text) {
    if (LogCapture* capture = active_log_capture()) {
        capture->record(LogRecord::Kind::Text, std::array{std::string(text)});
        return;
    }
    logtext_file(text);
    logtext_screen(text);
}

void logtext_file(std::string_view text) {
    if (LogCapture* capture = active_log_capture()) {
        capture->record(LogRecord::Kind::TextFile, std::array{std::string(text)});
        return;
    }
    auto& state = log_state();
    if (!state.log) {
        if (state.LogFileName.empty()) return;
        state.log = std::fopen(state.LogFileName.c_str(), "w");
        if (!state.log) return;
        write_line(state.log, std::string(str_rtrim(executable_path())) + " v" + std::string(ProgramVersion) +
                                  " updated " + std::string(str_rtrim(ProgramDate)));
    }
    // The log shows file names as text; bytes that are not UTF-8 show as U+FFFD.
    write_line(state.log, utf8_display(str_rtrim(text)));
    // Flushed line by line so that the log is complete however the run ends.
    std::fflush(state.log);
}

namespace {

// True when the message was given already during the ReportOnce that lives.
bool given_before(std::span<const std::string> lines) {
    auto* reported = log_state().reported;
    if (!reported) return false;
    std::string joined;
    for (const auto& l : lines) joined += std::string(str_rtrim(l)) + '\n';
    // A set: a file with many bad rows gives as many messages.
    return !reported->insert(std::move(joined)).second;
}

}  // namespace

// An inner one shares the outer one's list.
ReportOnce::ReportOnce() : outer_(log_state().reported) {
    if (!outer_) log_state().reported = &given_;
}

ReportOnce::~ReportOnce() {
    if (!outer_) log_state().reported = nullptr;
}

ReadingFile::ReadingFile(std::string_view file)
    : outer_file_(log_state().ReadingFile), outer_line_(log_state().ReadingLine) {
    log_state().ReadingFile = std::string(file);
    log_state().ReadingLine = 0;
}

ReadingFile::~ReadingFile() {
    log_state().ReadingFile = outer_file_;
    log_state().ReadingLine = outer_line_;
}

std::string reading_place() {
    const auto& state = log_state();
    if (state.ReadingFile.empty()) return {};
    std::string place = "in " + state.ReadingFile;
    if (state.ReadingLine > 0) place += ", line " + std::to_string(state.ReadingLine);
    return place;
}

void logerr(std::span<const std::string> lines) {
    if (LogCapture* capture = active_log_capture()) {
        capture->record(LogRecord::Kind::Error, lines);
        return;
    }
    if (given_before(lines)) return;
    append_message(lines);
    logerr_screen(lines);
}

void logerr(std::initializer_list<std::string> lines) {
    logerr(std::span<const std::string>(lines.begin(), lines.size()));
}

void logerr(int n, const MessageText& lines) {
    logerr(std::span<const std::string>(lines.data(), static_cast<std::size_t>(std::clamp(n, 0, 3))));
}

void logerr_file(std::span<const std::string> lines) {
    if (LogCapture* capture = active_log_capture()) {
        capture->record(LogRecord::Kind::ErrorFile, lines);
        return;
    }
    if (given_before(lines)) return;
    auto& state = log_state();
    ++state.nErrMessages;
    if (state.nErrMessages < ErrFileMessageCap) {
        append_message(lines);
    } else if (state.nErrMessages == ErrFileMessageCap) {
        std::FILE* f = open_err_file();
        if (!f) return;
        write_line(f, "");
        write_line(f, " More than " + std::to_string(ErrFileMessageCap) +
                          " error messages, no further messages will be logged.");
        std::fclose(f);
    }
}

void logerr_seen(std::span<const std::string> lines, bool box) {
    if (given_before(lines)) return;
    for (const auto& l : lines) logtext_screen(l);
    auto* reported = std::exchange(log_state().reported, nullptr);
    if (box)
        logerr(lines);
    else
        logerr_file(lines);
    log_state().reported = reported;
}

void logerr_file(std::initializer_list<std::string> lines) {
    logerr_file(std::span<const std::string>(lines.begin(), lines.size()));
}

void logerr_file(int n, const MessageText& lines) {
    logerr_file(std::span<const std::string>(lines.data(), static_cast<std::size_t>(std::clamp(n, 0, 3))));
}

void logerr_file_stop(std::string_view line) { append_message(std::array{std::string(line)}); }

void stop_program() {
    close_log();
    if (kit::installed() && kit::window_open(0)) kit::close_window(0);
    throw ProgramStop{};
}

void log_shutdown() {
    close_log();
    log_state() = LogState{};
}

}  // namespace kestrel
