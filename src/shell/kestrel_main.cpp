/*
 * Starts the program and runs its message loop. run_program creates the shared Program state,
 * opens the window, loads the first survey and then hands over to main_loop, which passes key,
 * close and menu messages to the file commands and the dispatcher. The order matters: the splash
 * needs an open window, and the menu is installed only after a survey has loaded, so commands have
 * data to work on.
 */
#include "shell/kestrel_main.h"
#include "foundation/str_helpers.h"

#include <cmath>
#include <string_view>

#include <memory>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "shell/dispatch.h"
#include "shell/file_commands.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

constexpr float ScreenFraction = 0.9f;
constexpr float HeightToWidth = 0.88f;
constexpr std::string_view Purpose = ": CSAMT/MT data review and static correction.";

// The splash lines sit at text rows 400, 700 and 1000 counted down from the
// top of an area SplashRows high, so the last one keeps a margin below it.
constexpr double SplashColumns = 1000.0;
constexpr double SplashRows = 1100.0;
// Needs at least as many entries as splash_lines returns, since draw_splash indexes it by line.
// With SplashRows at 1100 the lines are drawn at heights 700, 400 and 100.
constexpr double SplashRow[] = {400.0, 700.0, 1000.0};
constexpr double SplashTextHeight = 0.025;  // fractions of the window
constexpr double SplashTextWidth = 0.01;
constexpr std::size_t SplashDateLine = 44;

int nint(float v) { return static_cast<int>(std::lround(v)); }

void draw_splash() {
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, SplashColumns, SplashRows);
    kit::set_text_font("Microsoft Sans Serif", SplashTextWidth, SplashTextHeight);
    kit::set_text_orientation(kit::Justify::Centre, 0.0);
    kit::set_colour("BLACK");
    const auto lines = splash_lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        kit::text(SplashColumns / 2.0, SplashRows - SplashRow[i], str_rtrim(lines[i]));
}

}  // namespace

// Keeps whichever side limits the shape. A 1920 x 1080 screen gives w = 1728 and h = 972; w2 = 972
// / 0.88 rounds to 1105, less than w, so the window is 1105 x 972. On a 1000 x 2000 screen w = 900
// is below w2 = 2045, and the result is 900 x 792.
kit::Size main_window_size(kit::Size screen) {
    const int w = nint(ScreenFraction * static_cast<float>(screen.width));
    const int h = nint(ScreenFraction * static_cast<float>(screen.height));
    const int w2 = nint(static_cast<float>(h) / HeightToWidth);
    const int h2 = nint(static_cast<float>(w) * HeightToWidth);
    if (w > w2) return {w2, h};
    return {w, h2};
}

std::string main_window_title() {
    return str_cut(std::string(ProgramName) + " v" + std::string(ProgramVersion) + " updated " +
                       std::string(str_rtrim(ProgramDate)) + std::string(Purpose),
                   MessageLength);
}

std::vector<std::string> splash_lines() {
    std::string date_line = "Windows version implemented " + std::string(ProgramDate);
    // Pads or cuts to exactly 44 characters: the fixed text takes 28, which leaves 16 for the
    // date. draw_splash trims the padding again, so it does not shift the centred text.
    date_line.resize(SplashDateLine, ' ');
    return {
        std::string(ProgramNameUp) + " v" + std::string(ProgramVersion) + std::string(Purpose),
        date_line,
        "Brask International",
    };
}

void program_open_window(Program& program) {
    RunState& run = program.run;
    run.DataFile.clear();
    run.OutputTitle.clear();
    mdp_initialize(program.md);

    const kit::Size size = main_window_size(kit::screen_size());
    kit::open_main_window(kit::WindowSpec{main_window_title(), -1, -1, size.width, size.height});
    kit::select_window(0);
    kit::clear_window();

    if (log_initialize(ProgramName) != 0) stop_program();
    cft_initialize(program.colours, ColourFileName);
    draw_splash();
}

void program_load_start_file(Program& program, const std::vector<std::string>& arguments) {
    RunState& run = program.run;
    run.DataFile = arguments.empty() ? std::string{} : arguments.front();
    // getfile may replace DataFile, so the title is derived only after it.
    getfile(run.DataFile, ".avg");
    run.FileTitle = file_title_of(run.DataFile);
    kit::set_window_title(0, review_window_title(run.FileTitle));

    // Any status but 0 ends the run here, 3 included: at start-up there is no earlier survey to go
    // back to, as there is in command_open.
    if (get_data(program.survey, program.md, run.DataFile) != 0) {
        logerr_file_stop(" Program run ended: no sounding data was read from " + run.DataFile);
        stop_program();
    }

    run.DataChanged = 0;
    run.StaticsChanged = 0;
    kit::install_menu(IDR_MAIN_MENU);
}

void program_startup(Program& program, const std::vector<std::string>& arguments) {
    program_open_window(program);
    program_load_start_file(program, arguments);
}

void main_loop(Program& program) {
    // Declared outside the loop, so the status of one message is still there when the next is
    // handled.
    int ErrorFlag = 0;
    for (;;) {
        const kit::Message m = kit::wait_message();
        switch (m.kind) {
            case kit::KeyDown:
                if (m.value1 == kit::KeyEscape) escape_key(program, ErrorFlag);
                break;
            case kit::CloseRequest: close_request(program, ErrorFlag); break;
            case kit::MenuSelect: dispatch_command(program, m.value1, ErrorFlag); break;
            default: break;
        }
    }
}

void run_program(const std::vector<std::string>& arguments) {
    // The survey tables are large: the program's state lives on the heap.
    const auto program = std::make_unique<Program>();
    // Made before start-up so that it is in place during the first load, and declared after
    // program so that it is destroyed before the state its lambda refers to.
    const ErrorBoxCancel cancel([&p = *program] { error_box_cancel(p); });
    program_startup(*program, arguments);
    main_loop(*program);
}

}  // namespace kestrel
