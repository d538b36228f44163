/*
 * Shows pages of sounding curves in the main window and steers them from a modeless dialog, with
 * two modal dialogs for the axis limits and the text block. After every message that does not end
 * the loop the page is drawn and the dialog refilled, so handlers only change state and never
 * draw. The station, stations per page and error bar switch live in the caller's state and outlast
 * the command. The page with its limits and text belongs to the window object and is set up anew
 * on each run.
 */
#include "review/pcrv_dialog.h"

#include <algorithm>
#include <array>
#include <utility>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/dialog_fields.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/pcrv_export.h"
#include "review/pcrv_plot.h"

namespace kestrel {

namespace {

constexpr std::size_t LineLength = 128;

// Ties a pair of dialog fields to a pair of page limits; the name appears in the message that
// refuses the pair.
struct LimitRow {
    const char* name;
    int min_field, max_field;
    PageLimit min, max;
};

constexpr std::array<LimitRow, 5> LimitRows = {{
    {"Frequency", IDF_PLOT_FREQ_MIN, IDF_PLOT_FREQ_MAX, FreqMin, FreqMax},
    {"Resistivity", IDF_PLOT_ARES_MIN, IDF_PLOT_ARES_MAX, AResMin, AResMax},
    {"Phase", IDF_PLOT_PHASE_MIN, IDF_PLOT_PHASE_MAX, PhaseMin, PhaseMax},
    {"|E|", IDF_PLOT_E_MIN, IDF_PLOT_E_MAX, EMin, EMax},
    {"|H|", IDF_PLOT_H_MIN, IDF_PLOT_H_MAX, HMin, HMax},
}};

// The first row whose minimum is not below its maximum; nullptr when none.
const LimitRow* unordered(const std::array<float, NPageLimits>& l) {
    // Written as "not less than", so equal limits such as 10 and 10 are refused, and so is a NaN
    // in either place. The table's order decides which row is named when several are wrong.
    for (const LimitRow& row : LimitRows)
        if (!(l[row.min] < l[row.max])) return &row;
    return nullptr;
}

// Holds references to the survey, the state and the file name, so all three must outlive it.
class PlotCurvesWindow {
public:
    PlotCurvesWindow(const Survey& sv, PlotCurvesState& state, const std::string& file)
        : sv_(sv), s_(state), file_(file) {}

    int run() {
        // Needs at least one station, or the upper bound would fall below the lower.
        // PCRV_Plot_Dialog checks this before it makes the window.
        s_.iPlotStation = std::clamp(s_.iPlotStation, 0, sv_.NCSRx - 1);
        s_.nPlotStations = std::clamp(s_.nPlotStations, 1, MaxStationsPerPage);
        logtext_reset();
        // Has to come before the first draw, which uses the page.
        PCRV_Initialize(sv_, page_);
        draw();

        // The plot is drawn in the main window under its menu bar, whose
        // commands wait until Exit Plot Curves: they are greyed meanwhile.
        WindowScope scope;
        scope.grey_menu();
        DialogLife dialog(IDD_PLOT_CURVES);
        scope.enable(kit::FieldChanged);
        const int n = sv_.NCSRx;
        // A single station still gets a range of 1 to 2; read_fields() brings a 2 back to the only
        // station.
        kit::set_range(IDF_PLOT_STATION, 1, std::max(2, n));
        kit::put_string(IDF_PLOT_FIRST, str_cut(str_write_r8(sv_.dRxStn[0], "(F12.3)"), 12));
        kit::put_string(IDF_PLOT_LAST,
                        str_cut(str_write_r8(sv_.dRxStn[static_cast<std::size_t>(n - 1)], "(F12.3)"), 12));
        kit::set_range(IDF_PLOT_STATIONS_PER_PAGE, 1, MaxStationsPerPage);
        kit::put_checkbox(IDF_PLOT_ERROR_BARS, s_.error_bars);
        update_dialog();
        kit::dialog_show(kit::Show::Modeless, 1, 1);
        inqwinterror("PCRV_Plot_Dialog 159");

        WindowLoop loop;
        loop.redraw = [this] { draw(); };
        loop.message = [this](const kit::Message& m, int& status) {
            const Next next = message(m, status);
            // The page is drawn whether or not the message changed anything. The dialog comes
            // second because draw() selects the main window and update_dialog() selects the dialog
            // again.
            if (next == Next::Stay) {
                draw();
                update_dialog();
            }
            return next;
        };
        const int status = run_window_loop(loop);
        clear_main_window();
        inqwinterror("PCRV_Plot_Dialog 262");
        return status;
    }

private:
    const Survey& sv_;
    PlotCurvesState& s_;
    const std::string& file_;
    PlotPage page_;

    void draw() {
        kit::select_window(0);
        PCRV_Plot(sv_, s_, page_, s_.iPlotStation);
    }

    void update_dialog() {
        kit::dialog_select(IDD_PLOT_CURVES);
        kit::put_trackbar(IDF_PLOT_STATION, s_.iPlotStation + 1);
        kit::put_integer(IDF_PLOT_STATIONS_PER_PAGE, s_.nPlotStations);
        kit::set_trackbar_steps(IDF_PLOT_STATION, slider_tick_interval(sv_.NCSRx), s_.nPlotStations);
        inqwinterror("PCRV_Plot_Dialog 206");
    }

    // Moves by single stations, not by whole pages, and stops at both ends.
    void step(int by) { s_.iPlotStation = std::clamp(s_.iPlotStation + by, 0, sv_.NCSRx - 1); }

    void read_fields() {
        kit::dialog_select(IDD_PLOT_CURVES);
        const int slider = kit::get_trackbar(IDF_PLOT_STATION);
        // The slider counts from 1. With 5 stations a reading of 9 becomes min(5, 9) - 1 = 4, the
        // last one; a reading below 1 is ignored.
        if (kit::last_error() == kit::NoError && slider >= 1) s_.iPlotStation = std::min(sv_.NCSRx, slider) - 1;
        int n = 0;
        if (kit::get_integer(IDF_PLOT_STATIONS_PER_PAGE, n) && kit::last_error() == kit::NoError)
            s_.nPlotStations = std::clamp(n, 1, MaxStationsPerPage);
        const bool bars = kit::get_checkbox(IDF_PLOT_ERROR_BARS);
        if (kit::last_error() == kit::NoError) s_.error_bars = bars;
        inqwinterror("PCRV_Plot_Dialog 211");
    }

    // Hides the dialog around another one.
    template <class F>
    void aside(F f) {
        kit::dialog_hide();
        kit::enable_messages(kit::FieldChanged, false);
        f();
        kit::dialog_select(IDD_PLOT_CURVES);
        kit::enable_messages(kit::FieldChanged, true);
        kit::dialog_show(kit::Show::Modeless, 1, 1);
        inqwinterror("PCRV_Plot_Dialog 228");
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = letter_step(m); by != 0) step(by);
                break;
            case kit::FieldChanged: read_fields(); break;
            case kit::PushButton:
                // Read first, so that stepping and exporting use what the fields show now, even if
                // no change was reported yet.
                read_fields();
                switch (m.value1) {
                    case IDF_PLOT_EXIT: return end_loop(status, 0);
                    case IDF_PLOT_PREVIOUS: step(-1); break;
                    case IDF_PLOT_NEXT: step(1); break;
                    case IDF_PLOT_EDIT_LIMITS: aside([this] { PCRV_Edit_Limits(page_); }); break;
                    case IDF_PLOT_ANNOTATION: aside([this] { PCRV_Edit_Annotation(page_); }); break;
                    case IDF_PLOT_EXPORT_THIS:
                    case IDF_PLOT_EXPORT_ALL: {
                        const bool all = m.value1 == IDF_PLOT_EXPORT_ALL;
                        aside([&] { PCRV_Plot_Export(sv_, s_, page_, file_, s_.iPlotStation, all); });
                        break;
                    }
                    default: break;
                }
                break;
            // The dialog's close box is its Exit.
            case kit::DialogClosed:
                // Close messages of other dialogs are passed over.
                if (dialog_closed(m, IDD_PLOT_CURVES)) return end_loop(status, 0);
                break;
            default: break;
        }
        return Next::Stay;
    }
};

}  // namespace

// Works on a copy of the limits and stores it only when all five rows are in order, so the page
// never holds a half accepted set.
int PCRV_Edit_Limits(PlotPage& page) {
    kit::dialog_load(IDD_EDIT_PLOT_LIMITS);
    auto& l = page.limits;
    for (const LimitRow& row : LimitRows) {
        kit::put_real(row.min_field, l[row.min]);
        kit::put_real(row.max_field, l[row.max]);
    }
    inqwinterror("PCRV_Edit_Limits 531");
    int status = 2;
    for (;;) {
        const int button = kit::dialog_show(kit::Show::Modal, 1, 1);
        inqwinterror("PCRV_Edit_Limits 550");
        // Every button but Continue ends the loop with status 2 and the limits untouched.
        if (button != IDF_PLOT_LIMITS_CONTINUE) break;
        // Taken from the page again on each round, so nothing of a refused attempt is carried over
        // in the copy.
        std::array<float, NPageLimits> edited = l;
        for (const LimitRow& row : LimitRows) {
            read_real_field(row.min_field, edited[row.min]);
            read_real_field(row.max_field, edited[row.max]);
        }
        if (const LimitRow* bad = unordered(edited)) {
            kit::message_box(kit::OK, kit::ExclamationIcon, 1,
                             std::string("The ") + bad->name + " minimum must be below its maximum.",
                             "Edit Plot Limits");
            // Goes back to the dialog without refilling the fields, so the user can correct the
            // entry.
            continue;
        }
        l = edited;
        status = 0;
        break;
    }
    kit::dialog_unload();
    kit::clear_window();
    // Runs after Cancel too; the limits are then the old ones.
    pcrv_set_panel_limits(page);
    inqwinterror("PCRV_Edit_Limits 587");
    return status;
}

int PCRV_Edit_Annotation(PlotPage& page) {
    kit::dialog_load(IDD_PLOT_TEXT_BLOCK);
    kit::grid_set_rows(IDF_PLOT_TEXT_GRID, TextBlockLines);
    for (int i = 0; i < TextBlockLines; ++i)
        kit::grid_put_string(IDF_PLOT_TEXT_GRID, 1, i + 1, page.text[static_cast<std::size_t>(i)]);
    inqwinterror("PCRV_Edit_Annotation 638");
    const int button = kit::dialog_show(kit::Show::Modal, 1, 1);
    inqwinterror("PCRV_Edit_Annotation 648");
    int status = 2;
    if (button == IDF_PLOT_TEXT_CONTINUE) {
        // The grid may report more or fewer rows than the text block has lines. Surplus rows are
        // ignored, and lines without a row keep their text.
        const int rows = std::min(kit::grid_rows(IDF_PLOT_TEXT_GRID), TextBlockLines);
        for (int i = 0; i < rows; ++i) {
            const std::string line = kit::grid_get_string(IDF_PLOT_TEXT_GRID, 1, i + 1);
            // A line that could not be read keeps its old text. Trailing blanks are dropped before
            // the cut to 128 characters.
            if (kit::last_error() == kit::NoError)
                page.text[static_cast<std::size_t>(i)] = str_cut(str_rtrim(line), LineLength);
        }
        status = 0;
    }
    kit::dialog_unload();
    kit::clear_window();
    inqwinterror("PCRV_Edit_Annotation 664");
    return status;
}

int PCRV_Plot_Dialog(const Survey& sv, PlotCurvesState& state, const std::string& DataFile) {
    // The window relies on this test: it clamps to NCSRx - 1 and reads the first and last station
    // without checking again.
    if (sv.NCSRx < 1 || sv.NMTD < 1) {
        kit::message_box(kit::OK, kit::InformationIcon, 1, "There are no sounding curves to plot.", "Plot Curves");
        return 1;
    }
    return PlotCurvesWindow(sv, state, DataFile).run();
}

}  // namespace kestrel
