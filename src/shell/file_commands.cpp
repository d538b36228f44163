#include "shell/file_commands.h"

#include <filesystem>
#include <optional>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/str_helpers.h"
#include "kit/kit.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

constexpr std::string_view SaveChooserTitle = "Choose output *.AVG file name";
constexpr std::string_view ExitFilter = "MERVIX/TOLPA file|*.avg|";

bool is_separator(char c) { return c == '/' || c == '\\'; }

// Ends the program, after the save question and a save when data changed.
// Cancel in the save-file chooser ends it unsaved; a save that fails returns
// (ErrorFlag holds its status) so that the changes are not lost.
void end_with_save(Program& p, std::string_view filter, int& ErrorFlag) {
    RunState& run = p.run;
    if (run.DataChanged == 1 && ask_save(run)) {
        const auto chosen = kit::select_file(kit::FileMode::Save, filter, SaveChooserTitle, run.DataFile);
        if (!chosen) {
            ErrorFlag = 1;
            stop_program();
        }
        run.DataFile = *chosen;
        ErrorFlag = put_data(p);
        if (ErrorFlag != 0 && ErrorFlag != 3) return;
    }
    stop_program();
}

}  // namespace

std::string review_window_title(const std::string& FileTitle) {
    return str_cut(std::string(ProgramNameUp) + " v" + std::string(str_rtrim(ProgramVersion)) + " updated " +
                       std::string(str_rtrim(ProgramDate)) + ": review of data from " +
                       std::string(str_rtrim(FileTitle)),
                   MessageLength);
}

// The whole file name: the save question and the titles name the file the
// user chose, however long its name.
std::string file_title_of(const std::string& path) { return path.substr(static_cast<std::size_t>(index_fname(path))); }

void show_data_file(RunState& run) {
    run.FileTitle = file_title_of(run.DataFile);
    kit::set_window_title(0, review_window_title(run.FileTitle));
}

bool ask_save(const RunState& run) {
    const std::string text = "Save " + std::string(str_trim(run.FileTitle)) + "?";
    return kit::message_box(kit::YesNo, kit::QuestionIcon, 1, text, "Changes to data have not been saved.") ==
           kit::AnswerOK;
}

void command_open(Program& p, int /*command_id*/, int& ErrorFlag) {
    RunState& run = p.run;
    if (run.DataChanged == 1 && ask_save(run)) {
        const int status = put_data(p);
        if (status == 3) stop_program();
        if (status != 0) {
            ErrorFlag = status;
            return;
        }
    }
    // Saved, or given up with No: Cancel in an "ERROR" box of the load below
    // ends the run without offering to save a survey half read.
    run.DataChanged = 0;

    const std::string previous_file = run.DataFile;
    run.DataFile.clear();
    const auto chosen = kit::select_file(kit::FileMode::Open, "TAVROW/Sorrel files|*.avg|",
                                         "Open CSAMT/AMT/MT *.avg file", run.DataFile);
    if (!chosen) {
        ErrorFlag = 1;
        stop_program();
    }
    // A file that gives no survey leaves the one the program had.
    const Survey kept_survey = p.survey;
    const MetadataRecords kept_md = p.md;
    const std::string kept_file = previous_file;
    run.DataFile = *chosen;
    show_data_file(run);

    ErrorFlag = get_data(p.survey, p.md, run.DataFile);
    if (ErrorFlag == 3) stop_program();
    if (ErrorFlag != 0) {
        p.survey = kept_survey;
        p.md = kept_md;
        run.DataFile = kept_file;
        show_data_file(run);
        logtext("The survey of " + run.FileTitle + " is still open.");
    }
    run.DataChanged = 0;
    run.StaticsChanged = 0;
}

void command_save_as(Program& p, int /*command_id*/, int& ErrorFlag) {
    RunState& run = p.run;
    const std::string start = run.DataFile.substr(0, static_cast<std::size_t>(index_filedir(run.DataFile)));
    run.FileTitle = file_title_of(run.DataFile);

    // Cancel goes back to the loop with the survey as it was: ending the run here
    // would throw away every edit not yet saved.
    const auto chosen = kit::select_directory("Select output directory", start);
    if (!chosen) {
        ErrorFlag = 1;
        return;
    }
    std::string folder(str_rtrim(*chosen));
    if (!folder.empty() && !is_separator(folder.back())) folder += std::filesystem::path::preferred_separator;

    run.DataFile = folder + run.FileTitle;
    show_data_file(run);

    ErrorFlag = put_data(p);
    if (ErrorFlag == 3) stop_program();
}

void command_exit(Program& p, int /*command_id*/, int& ErrorFlag) { end_with_save(p, ExitFilter, ErrorFlag); }

void close_request(Program& p, int& ErrorFlag) { end_with_save(p, "CSAMT/MT file|*.avg|", ErrorFlag); }

void escape_key(Program& p, int& ErrorFlag) {
    const int answer = kit::message_box(kit::YesNo, kit::QuestionIcon, 1, "Exit program?", "ESC key was pressed");
    if (answer == kit::AnswerOK) close_request(p, ErrorFlag);
}

void error_box_cancel(Program& p) {
    if (p.saving.running) {
        p.saving.end_asked = true;
        return;
    }
    int ErrorFlag = 0;
    end_with_save(p, ExitFilter, ErrorFlag);
    logtext("The changed data were not saved: the program goes on.");
}

}  // namespace kestrel
