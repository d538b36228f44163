/*
 * Runs the main menu's commands. dispatch_command looks an id up in the table, calls the handler
 * found there and then applies the entry's After rule, which may set DataChanged or save the data.
 * The handlers defined here are thin: they pass parts of Program to a survey, review or correction
 * routine and take its status into ErrorFlag. after_command tests for status 3 last, because a 3
 * can come from the handler or from the save inside the rule, and both must reach close_request.
 * The table is built on first use and stays constant after that.
 */
#include "shell/dispatch.h"

#include <string>
#include <string_view>

#include "corrections/ars_file.h"
#include "corrections/h1d_review.h"
#include "corrections/h_azimuth.h"
#include "corrections/r2d_filter.h"
#include "corrections/stack_static.h"
#include "corrections/static_correction.h"
#include "corrections/static_filters.h"
#include "corrections/wcc_correct.h"
#include "export/edi_latlon.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "kit/kit.h"
#include "review/pcrv_dialog.h"
#include "review/qcm_review.h"
#include "review/sync_review.h"
#include "shell/file_commands.h"
#include "shell/mtd_io.h"
#include "shell/nscs_merge.h"
#include "shell/review_data.h"
#include "survey/mtd_dplus.h"
#include "survey/mtd_edit.h"
#include "survey/mtd_zps.h"
#include "survey/stn_merge.h"

namespace kestrel {

namespace {

void command_save(Program& p, int, int& ErrorFlag) { ErrorFlag = put_data(p); }

void command_review(Program& p, int, int& ErrorFlag) { ErrorFlag = Review_Data(p); }

void command_latlon_from_utm(Program& p, int, int& ErrorFlag) { ErrorFlag = latlon_from_utm(p.survey, p.datums); }

// Skip flags and polarity flips are changed data however the review ends.
void command_review_sync(Program& p, int, int& ErrorFlag) {
    // The flag is kept apart from the status: a review that returns 1 after edits still sets
    // DataChanged below, where the SaveOnSuccess rule would do nothing.
    bool changed = false;
    ErrorFlag = Sync_Review(p.survey, p.sync, p.colours, p.run.DataFile, changed);
    if (changed) p.run.DataChanged = 1;
}

void command_plot_curves(Program& p, int, int& ErrorFlag) {
    ErrorFlag = PCRV_Plot_Dialog(p.survey, p.plot_curves, p.run.DataFile);
}

void command_merge(Program& p, int, int& ErrorFlag) { ErrorFlag = nscs_merge(p.survey, p.merge, p.run.DataChanged); }

// "<base><extension>" of the data file.
std::string side_file(const RunState& run, std::string_view extension) {
    // index_fext supplies the number of characters to keep: if it gives 5 for "line1.avg", the
    // extension ".stn" makes "line1.stn". Callers include the dot in the extension.
    return run.DataFile.substr(0, static_cast<std::size_t>(index_fext(run.DataFile))) + std::string(extension);
}

void command_drop_skipped(Program& p, int, int& ErrorFlag) {
    const int answer =
        kit::message_box(kit::YesNo, kit::QuestionIcon, 1, "Permanently delete skipped data?", "Drop Skipped Data");
    // Any answer but Yes leaves ErrorFlag as the caller passed it, and the BackToLoop rule then
    // leaves DataChanged alone.
    if (answer == kit::AnswerOK) ErrorFlag = mtd_drop_skipped_data(p.survey, p.run.DataChanged);
}

void command_dplus(Program& p, int, int& ErrorFlag) { ErrorFlag = mtd_dplus(p.survey, p.run.DataChanged); }

void command_window_and_drop(Program& p, int, int& ErrorFlag) {
    ErrorFlag = mtd_drop_windowed_data(p.survey, p.run.DataChanged);
}

void command_autoskip(Program& p, int, int& ErrorFlag) {
    ErrorFlag = mtd_autoskip(p.survey, p.autoskip, p.run.DataChanged);
}

// Orientations the default button set stay after Cancel: changed data.
void command_edit_survey_cfg(Program& p, int, int& ErrorFlag) {
    std::string stn_file = side_file(p.run, ".stn");
    bool changed = false;
    ErrorFlag = QCM_Review(p.survey, p.stations, p.colours, stn_file, changed);
    if (changed) p.run.DataChanged = 1;
}

void command_load_stn(Program& p, int, int& ErrorFlag) {
    std::string stn_file = side_file(p.run, ".stn");
    // No changed flag is passed here; the ChangedOnSuccess rule sets DataChanged when the read
    // returns 0.
    ErrorFlag = MTD_Stn_Read(p.survey, p.stations, p.colours, stn_file);
}

// mtd_eystnshift is given no changed flag. The EndsOn3ElseChanged rule sets DataChanged for it,
// even when it returns a failure status.
void command_ey_shift(Program& p, int, int& ErrorFlag) { ErrorFlag = mtd_eystnshift(p.survey); }

void command_zmag_from_phase(Program& p, int, int& ErrorFlag) { ErrorFlag = zps_to_zmag(p.survey); }

void command_ars(Program& p, int, int& ErrorFlag) { ErrorFlag = ars_correction(p.survey); }

void command_r2d(Program& p, int, int& ErrorFlag) { ErrorFlag = r2d_filter(p.survey, p.run.DataChanged); }

void command_stack_static(Program& p, int, int& ErrorFlag) { ErrorFlag = stack_static(p.survey, p.run.DataChanged); }

void command_use_stc(Program& p, int, int& ErrorFlag) {
    ErrorFlag = use_stc_file(p.survey, p.run.DataFile, p.run.DataChanged, p.run.OutputTitle);
}

// Three menu ids share this handler, so it is one that uses its id argument: static_filter
// receives it to tell the three moving averages apart.
void command_static_filter(Program& p, int id, int& ErrorFlag) {
    ErrorFlag = static_filter(p.survey, id, p.run.DataChanged, p.run.StaticsChanged, p.run.OutputTitle);
}

void command_review_h(Program& p, int, int& ErrorFlag) {
    ErrorFlag = H1D_Review(p.survey, p.hfield, p.colours, p.run.DataChanged);
}

void command_capacitive_coupling(Program& p, int, int& ErrorFlag) {
    std::string path = side_file(p.run, ".wcc");
    ErrorFlag = wcc_correct(p.survey, p.md.WCC_Correction, p.coupling, path);
}

// DataChanged is left to the AlwaysChanged rule, which sets it whatever status hazm_update
// returns.
void command_h_azimuth(Program& p, int, int& ErrorFlag) { ErrorFlag = hazm_update(p.survey, p.stations, p.colours); }

void command_rescale_stations(Program& p, int, int& ErrorFlag) {
    ErrorFlag = mtd_scalestn(p.survey, p.run.DataChanged);
}

// The index is the id's distance from FirstDispatchCommand, so ID_OPEN is entry 0. There is no
// range check: use it only for ids inside the table, as make_table does. Ids from outside go
// through dispatch_entry.
DispatchEntry& at(DispatchTable& table, int command_id) {
    return table[static_cast<std::size_t>(command_id - FirstDispatchCommand)];
}

// Starts with every entry empty (no handler, After::Ignored), then fills in the rules and the
// handlers in two separate passes. A new command needs a line in both: with a rule but no handler
// the menu item does nothing, and with a handler but no rule it runs but its status sets no
// DataChanged.
DispatchTable make_table() {
    DispatchTable t{};
    // What the loop does after each command, whether or not this build has it.
    for (int id : {ID_SAVE, ID_REVIEW_DATA, ID_USE_STC_FILE, ID_TRIMMED_MOVING_AVERAGE, ID_FIXED_LENGTH_MOVING_AVERAGE,
                   ID_ADAPTIVE_MOVING_AVERAGE, ID_MERGE_NS_CS, ID_PLOT_CURVES, ID_WINDOW_DATA_AND_DROP, ID_AUTO_SKIP,
                   ID_STACK_STATIC_CORRECTIONS, ID_RESCALE_STATIONS, ID_LATLON_FROM_UTM})
        at(t, id).after = After::EndsOn3;
    for (int id :
         {ID_ROBUST_2D_FILTER, ID_DROP_SKIPPED_DATA, ID_DPLUS_INTERPOLATION, ID_REVIEW_CSAMT_H, ID_ZMAG_FROM_PHASE})
        at(t, id).after = After::BackToLoop;
    for (int id : {ID_EDIT_SURVEY_CFG, ID_LOAD_STN_FILE}) at(t, id).after = After::ChangedOnSuccess;
    for (int id : {ID_CORRECT_CAPACITIVE_COUPLING, ID_SHIFT_EY_STATIONS, ID_ARS_CORRECTION})
        at(t, id).after = After::EndsOn3ElseChanged;
    at(t, ID_CORRECT_H_AZIMUTH).after = After::AlwaysChanged;
    at(t, ID_REVIEW_SYNC).after = After::SaveOnSuccess;
    for (int id : {ID_OPEN, ID_SAVE_AS, ID_EXIT}) at(t, id).after = After::Itself;

    at(t, ID_OPEN).handler = command_open;
    at(t, ID_SAVE).handler = command_save;
    at(t, ID_SAVE_AS).handler = command_save_as;
    at(t, ID_EXIT).handler = command_exit;
    at(t, ID_REVIEW_DATA).handler = command_review;
    at(t, ID_PLOT_CURVES).handler = command_plot_curves;
    at(t, ID_CORRECT_H_AZIMUTH).handler = command_h_azimuth;
    at(t, ID_REVIEW_CSAMT_H).handler = command_review_h;
    at(t, ID_CORRECT_CAPACITIVE_COUPLING).handler = command_capacitive_coupling;
    at(t, ID_REVIEW_SYNC).handler = command_review_sync;
    at(t, ID_EDIT_SURVEY_CFG).handler = command_edit_survey_cfg;
    at(t, ID_LATLON_FROM_UTM).handler = command_latlon_from_utm;
    at(t, ID_MERGE_NS_CS).handler = command_merge;
    at(t, ID_DROP_SKIPPED_DATA).handler = command_drop_skipped;
    at(t, ID_DPLUS_INTERPOLATION).handler = command_dplus;
    at(t, ID_WINDOW_DATA_AND_DROP).handler = command_window_and_drop;
    at(t, ID_AUTO_SKIP).handler = command_autoskip;
    at(t, ID_LOAD_STN_FILE).handler = command_load_stn;
    at(t, ID_SHIFT_EY_STATIONS).handler = command_ey_shift;
    at(t, ID_ZMAG_FROM_PHASE).handler = command_zmag_from_phase;
    at(t, ID_RESCALE_STATIONS).handler = command_rescale_stations;
    at(t, ID_ARS_CORRECTION).handler = command_ars;
    at(t, ID_ROBUST_2D_FILTER).handler = command_r2d;
    at(t, ID_STACK_STATIC_CORRECTIONS).handler = command_stack_static;
    at(t, ID_USE_STC_FILE).handler = command_use_stc;
    for (int id : {ID_TRIMMED_MOVING_AVERAGE, ID_FIXED_LENGTH_MOVING_AVERAGE, ID_ADAPTIVE_MOVING_AVERAGE})
        at(t, id).handler = command_static_filter;
    return t;
}

}  // namespace

const DispatchTable& dispatch_table() {
    // A function-local static: make_table runs on the first call only, and the reference returned
    // stays valid for later callers.
    static const DispatchTable table = make_table();
    return table;
}

const DispatchEntry& dispatch_entry(const DispatchTable& table, int command_id) {
    // Static because it is returned by reference; a plain local would be gone when the caller
    // reads it.
    static const DispatchEntry none{};
    const int index = command_id - FirstDispatchCommand;
    // The index is tested while still signed, so an id below FirstDispatchCommand is caught as
    // negative before the cast to size_t would turn it into a huge index.
    if (index < 0 || index >= DispatchTableSize) return none;
    return table[static_cast<std::size_t>(index)];
}

namespace {

void apply_after_rule(Program& p, After after, int& ErrorFlag) {
    int& DataChanged = p.run.DataChanged;
    switch (after) {
        case After::Ignored:
        case After::Itself:
        case After::BackToLoop:
        // Nothing to do for status 3 here: after_command handles it for these rules once this
        // function returns.
        case After::EndsOn3: return;
        case After::ChangedOnSuccess:
            if (ErrorFlag == 0) DataChanged = 1;
            return;
        // Set for status 3 as well, so that the close_request that follows finds DataChanged at 1
        // and asks the save question.
        case After::EndsOn3ElseChanged: DataChanged = 1; return;
        case After::AlwaysChanged: DataChanged = 1; return;
        case After::SaveOnSuccess:
            if (ErrorFlag != 0) return;
            DataChanged = 1;
            // The save's status replaces the command's 0. A 3 from put_data therefore goes on to
            // close_request in after_command, and a failed save is left in ErrorFlag for the
            // caller.
            ErrorFlag = put_data(p);
            return;
    }
}

}  // namespace

void after_command(Program& p, After after, int& ErrorFlag) {
    // The rule goes first, because it can set DataChanged, which close_request reads, and can
    // itself turn ErrorFlag into 3. Itself is left out of the test below since Open, Save As and
    // Exit already stop the program on a 3 of their own.
    apply_after_rule(p, after, ErrorFlag);
    // A close of the main window during any command is never lost: it asks
    // the save question, as a close in the main loop does.
    if (ErrorFlag == 3 && after != After::Itself) close_request(p, ErrorFlag);
}

void dispatch_command(Program& p, int command_id, int& ErrorFlag) {
    dispatch_command(p, command_id, ErrorFlag, dispatch_table());
}

void dispatch_command(Program& p, int command_id, int& ErrorFlag, const DispatchTable& table) {
    const DispatchEntry& entry = dispatch_entry(table, command_id);
    // Returns before the rule as well, so an unknown id or an entry without a handler changes
    // neither ErrorFlag nor DataChanged.
    if (!entry.handler) return;
    entry.handler(p, command_id, ErrorFlag);
    after_command(p, entry.after, ErrorFlag);
}

}  // namespace kestrel
