/*
 * Runs the curve view and the station view with one window class. The caller's index and mode are
 * held by reference, so whatever the loop does to them is what the caller finds on return. Window
 * messages go through one dispatcher that changes the index, the limits, the shown rows or the
 * skip flags and says whether to stay or leave. When it stays and a redraw is wanted, the curve
 * list is brought up to date first, then the page is drawn and the dialog refilled, since both of
 * these read the list.
 */
#include "review/curve_review.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/igr_util.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/curve_dialogs.h"
#include "review/curve_edit.h"
#include "review/curve_plot.h"
#include "review/qcs_review.h"
#include "survey/mtd_dplus.h"

namespace kestrel {

namespace {

constexpr std::size_t DescriptionLength = 128;

// The order is that of ShowCurve: grid row n shows label n - 1 and switches ShowCurve[n - 1]. Rows
// 2 to 4 are blanked by update_dialog() when the leading curve has no such block.
constexpr std::array<const char*, NShowRows> RowLabels = {
    "Observed Data", "Splined Data", "|Z| from smoothed phase(Z)", "D+ Interpolated Data", "Coherence", "Roughness",
};

std::string tx_text(double tx) { return str_cut(str_write_r8(tx, "(F14.3)"), 16); }

// The range test comes first, so an index outside hMTD is never used as a subscript; such an index
// counts as a curve without points.
bool has_points(const Survey& sv, int curve) {
    return curve >= 0 && curve < sv.NMTD && sv.hMTD[static_cast<std::size_t>(curve)].nFreq >= 1;
}

// One window for both views; `by_station` chooses which.
class CurveWindow {
public:
    CurveWindow(Survey& sv, CurveReview& r, int& index, int& mode, bool by_station)
        : sv_(sv),
          r_(r),
          index_(index),
          mode_(mode),
          by_station_(by_station),
          dialog_id_(by_station ? IDD_REVIEW_STATION : IDD_REVIEW_CURVES) {}

    // Needs at least one curve, or one station in the station view, and index_ within range. The
    // two entry functions at the end see to both before they call it.
    int run() {
        WindowScope scope(by_station_ ? IDR_STATION_REVIEW_MENU : IDR_CURVE_REVIEW_MENU);
        kit::set_colour("BLACK");
        // Comes before rebuild(), which passes the same two values on to the list builders.
        curve_axis_spans(sv_.DataStats, D_, H_);
        r_.panels = qcc_initialize();
        // The count comes from the caller's state, so it is brought into range before the list is
        // built from it and before it sets the trackbar's page step.
        r_.CurvesPerPlot = std::clamp(r_.CurvesPerPlot, 1, MaxCurvesPerPlot);
        rebuild();
        QCC_Plot_Show(sv_, r_);

        DialogLife dialog(dialog_id_);
        scope.enable(kit::FieldChanged);
        for (int row = 1; row <= NShowRows; ++row) {
            kit::grid_put_checkbox(IDF_CURVES_SHOW, 1, row, r_.ShowCurve[static_cast<std::size_t>(row - 1)]);
            kit::grid_put_string(IDF_CURVES_SHOW, 2, row, RowLabels[static_cast<std::size_t>(row - 1)]);
        }
        const int n = count();
        // The range runs to at least 2 even for a single entry. If the slider is then put on 2,
        // go_to() brings it back: min(2, 1) - 1 gives index 0.
        kit::set_range(IDF_CURVES_TRACKBAR, 1, std::max(2, n));
        kit::set_trackbar_steps(IDF_CURVES_TRACKBAR, slider_tick_interval(n), page_step());
        kit::put_string(IDF_CURVES_FIRST, str_write_r8(stn_of(0), "(F12.3)"));
        kit::put_string(IDF_CURVES_LAST, str_write_r8(stn_of(n - 1), "(F12.3)"));
        if (!by_station_) kit::set_range(IDF_CURVES_PER_PLOT, 1, MaxCurvesPerPlot);
        update_dialog();
        kit::dialog_show(kit::Show::Modeless, 1, 1);
        inqwinterror(by_station_ ? "QCT_Review 201" : "QCC_Review 506");

        WindowLoop loop;
        // Only repaints from the present list and limits; nothing is rebuilt.
        loop.redraw = [this] { QCC_Plot_Show(sv_, r_); };
        loop.menu = {
            {ID_SAVE, [this](int& status) { return leave(ReviewSave, status); }},
            {ID_EXIT, [this](int& status) { return leave(ReviewLeave, status); }},
        };
        // A handler clears redraw when the message changed nothing on the page. On leaving there
        // is no refresh either, so the list and dialog stay as they were.
        loop.message = [this](const kit::Message& m, int& status) {
            bool redraw = true;
            const Next next = message(m, status, redraw);
            if (next == Next::Stay && redraw) refresh();
            return next;
        };
        const int status = run_window_loop(loop);
        // The loop can end with this status without any handler having set the mode, so it is set
        // here for every such ending.
        if (status == MainWindowClosed) mode_ = ReviewMainClosed;
        clear_main_window();
        inqwinterror(by_station_ ? "QCT_Review 420" : "QCC_Review 980");
        return status;
    }

private:
    Survey& sv_;
    CurveReview& r_;
    int& index_;
    int& mode_;
    bool by_station_;
    int dialog_id_;
    int D_ = 4, H_ = 3;
    // The index and curve count the list was last built for. The -1 matches no valid index, so the
    // first rebuild() always builds.
    int built_index_ = -1, built_n_ = -1;

    int count() const { return by_station_ ? sv_.NCSRx : sv_.NMTD; }
    // There is no range check: i must lie in 0 to count() - 1.
    double stn_of(int i) const {
        return by_station_ ? sv_.hCSRx[static_cast<std::size_t>(i)].Rx_Stn
                           : sv_.hMTD[static_cast<std::size_t>(i)].Rx_Stn;
    }
    int page_step() const { return by_station_ ? std::max(r_.PlotListCount, 1) : r_.CurvesPerPlot; }
    // The curve whose blocks the grid labels and the D+ button follow.
    const MTDRecord* leading() const {
        if (!by_station_) return &sv_.hMTD[static_cast<std::size_t>(index_)];
        if (r_.PlotListCount < 1) return nullptr;
        return &sv_.hMTD[static_cast<std::size_t>(r_.PlotList[0])];
    }

    // Does nothing while the index and, in the curve view, the curves per plot are those of the
    // last build, so a redraw after a flag edit or a zoom keeps the same list. The station view
    // ignores the count because its list depends on the station alone.
    void rebuild() {
        if (index_ == built_index_ && (by_station_ || r_.CurvesPerPlot == built_n_)) return;
        built_index_ = index_;
        built_n_ = r_.CurvesPerPlot;
        if (by_station_)
            qct_jcsrx_initialize(sv_, r_, index_, D_, H_);
        else
            qcc_jmtd_initialize(sv_, r_, index_, r_.CurvesPerPlot, D_, H_);
    }

    void refresh() {
        rebuild();
        QCC_Plot_Show(sv_, r_);
        update_dialog();
    }

    // Writes the state back into the fields, which corrects what the user entered where it was
    // clamped or where a station was passed over.
    void update_dialog() {
        kit::dialog_select(dialog_id_);
        // The trackbar counts from 1: index 0 is shown as 1.
        kit::put_trackbar(IDF_CURVES_TRACKBAR, index_ + 1);
        if (!by_station_) kit::put_integer(IDF_CURVES_PER_PLOT, r_.CurvesPerPlot);
        kit::set_trackbar_steps(IDF_CURVES_TRACKBAR, slider_tick_interval(count()), page_step());
        kit::put_string(IDF_CURVES_DESCRIPTION, description());
        const MTDRecord* c = leading();
        // The button needs both a D+ block in the leading curve and the D+ row switched on.
        const bool dplus = c != nullptr && c->DP_nFreq >= 1 && r_.ShowCurve[ShowDPlus];
        kit::set_field_state(IDF_CURVES_UPDATE_DPLUS, dplus ? kit::FieldState::Enabled : kit::FieldState::Greyed);
        const std::array<bool, 3> blocks = {c != nullptr && c->CS_nFreq >= 1, c != nullptr && c->PS_nFreq >= 1,
                                            c != nullptr && c->DP_nFreq >= 1};
        // Row 3, for example, tests blocks[1], which is PS_nFreq, and takes RowLabels[2]. Only the
        // label goes blank; the checkbox and ShowCurve keep their setting for curves that do have
        // the block.
        for (int row = 2; row <= 4; ++row)
            kit::grid_put_string(
                IDF_CURVES_SHOW, 2, row,
                blocks[static_cast<std::size_t>(row - 2)] ? RowLabels[static_cast<std::size_t>(row - 1)] : " ");
        inqwinterror(by_station_ ? "QCT_Review 260" : "QCC_Review 585");
    }

    std::string description() const {
        std::string s;
        if (by_station_) {
            const CSRxRecord& st = sv_.hCSRx[static_cast<std::size_t>(index_)];
            const MTDRecord* c = leading();
            s = "Stn " + str_trimmed(st.Stn_Name) + " Tx " + (c != nullptr ? tx_text(c->Tx_TrkStn) : std::string());
        } else {
            const MTDRecord& c = sv_.hMTD[static_cast<std::size_t>(index_)];
            s = str_trimmed(c.Stn_Name) + " " + str_trimmed(c.Rx_Cmp) + " Tx " + tx_text(c.Tx_TrkStn);
        }
        return str_trimmed(str_cut(s, DescriptionLength));
    }

    // The curve view stops at either end of the list. The station view searches on in the same
    // direction, so from station 4 with by = 1 and no curves at 5 it lands on 6; when nothing is
    // found the index stays. Here by is also the search stride, so it must not be 0, and the
    // callers test for that.
    void step(int by) {
        if (!by_station_) {
            index_ = std::clamp(index_ + by, 0, sv_.NMTD - 1);
            return;
        }
        const int j = station_with_curves(sv_, index_ + by, by);
        if (j >= 0) index_ = j;
    }

    // Numbers above the count go to the last entry and numbers below 1 are ignored. A station
    // without curves gives way to the next one that has some, or failing that to the nearest one
    // before it.
    void go_to(int one_based) {
        const int i = std::min(one_based, count()) - 1;
        if (i < 0) return;
        if (!by_station_) {
            index_ = i;
            return;
        }
        int j = station_with_curves(sv_, i, 1);
        if (j < 0) j = station_with_curves(sv_, i, -1);
        if (j >= 0) index_ = j;
    }

    // Each value is taken over only if the kit reports no error for it, so a failed read leaves
    // the earlier setting in place.
    void read_fields() {
        kit::dialog_select(dialog_id_);
        const int slider = kit::get_trackbar(IDF_CURVES_TRACKBAR);
        if (kit::last_error() == kit::NoError) go_to(slider);
        if (!by_station_) {
            int n = 0;
            if (kit::get_integer(IDF_CURVES_PER_PLOT, n) && kit::last_error() == kit::NoError)
                r_.CurvesPerPlot = std::clamp(n, 1, MaxCurvesPerPlot);
        }
        for (int row = 1; row <= NShowRows; ++row) {
            const bool on = kit::grid_get_checkbox(IDF_CURVES_SHOW, 1, row);
            if (kit::last_error() == kit::NoError) r_.ShowCurve[static_cast<std::size_t>(row - 1)] = on;
        }
    }

    // Status 0 marks an ordinary departure; where to go next is told by the mode alone.
    Next leave(int mode, int& status) {
        mode_ = mode;
        status = 0;
        return Next::Leave;
    }

    // A view into PlotList, not a copy. PlotListCount must not be negative, as the cast would turn
    // it into a huge length.
    std::span<const int> listed() const { return {r_.PlotList.data(), static_cast<std::size_t>(r_.PlotListCount)}; }

    // Fits the spline again so that it follows the skip flags: for the curve at index_ alone in
    // the curve view, for all listed curves in the station view.
    void refit() {
        if (!by_station_) {
            qcc_refit_spline(sv_.hMTD[static_cast<std::size_t>(index_)]);
            return;
        }
        for (int c : listed()) qcc_refit_spline(sv_.hMTD[static_cast<std::size_t>(c)]);
    }

    void mouse(const kit::Message& m, bool& redraw) {
        if (m.value3 != 0) {
            redraw = false;
            return;
        }
        // Tested before the box selection, so a turn of the wheel moves the view and never starts
        // a box.
        if (const int by = wheel_step(m); by != 0) {
            step(by);
            refit();
            return;
        }
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int box = 0;
        IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
        // A nonzero result ends the click here, with no flag changed and no redraw.
        if (box != 0) {
            redraw = false;
            return;
        }
        if (m.value1 == kit::MouseLeft || m.value1 == kit::MouseRight) {
            // The left button passes flag 1 and the right button 0. Any other button changes no
            // flags.
            const int flag = m.value1 == kit::MouseLeft ? 1 : 0;
            const WindowBox b = page_window_box(r_, x1, y1, x2, y2);
            const bool changed =
                by_station_ ? qct_skip_flags(sv_, r_, flag, b) : qcc_skip_flags(sv_, r_, flag, index_, b);
            // The mark is only ever raised here, so one edit keeps it set however many clicks
            // without effect follow.
            if (changed) r_.changed = true;
        }
        refit();
    }

    Next zoom_in(int& status, bool& redraw) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        switch (drag_box(IDC_ZOOM_BOX, x1, y1, x2, y2)) {
            case BoxDrag::MainWindowClosed: mode_ = ReviewMainClosed; return end_loop(status, MainWindowClosed);
            case BoxDrag::Cancelled: redraw = false; return Next::Stay;
            case BoxDrag::Drawn: break;
        }
        qcc_zoom_in(r_, page_window_box(r_, x1, y1, x2, y2));
        return Next::Stay;
    }

    // The dialog is hidden while the shift runs and must be selected again before it is shown.
    // When the main window is closing it stays hidden and the loop ends.
    Next shift(int& status) {
        kit::dialog_hide();
        const int shifted = QCC_Shift_Curve(sv_, r_, index_);
        kit::dialog_select(dialog_id_);
        if (shifted == MainWindowClosed) {
            mode_ = ReviewMainClosed;
            status = MainWindowClosed;
            return Next::Leave;
        }
        kit::dialog_show(kit::Show::Modeless, 1, 1);
        return Next::Stay;
    }

    void update_dplus() {
        logtext_reset();
        const int status = by_station_ ? mtd_dplus_icsrx(sv_, index_) : mtd_dplus_imtd(sv_, index_);
        // A nonzero status leaves the mark as it was.
        if (status == 0) r_.changed = true;
    }

    Next button(int id, int& status, bool& redraw) {
        switch (id) {
            case IDF_CURVES_UPDATE_DPLUS: update_dplus(); break;
            case IDF_CURVES_SHIFT:
                // The shift works on the single curve at index_, so the station view ignores this
                // button; the two view buttons below likewise act only in the other view.
                if (!by_station_) return shift(status);
                break;
            case IDF_CURVES_EXIT: return leave(ReviewLeave, status);
            case IDF_CURVES_SET_CUSTOM:
                QCC_Custom_Limits(r_);
                r_.ZoomMode = 2;
                kit::dialog_select(dialog_id_);
                break;
            case IDF_CURVES_ZOOM_CUSTOM:
                r_.CurrentLimits = r_.CustomLimits;
                r_.ZoomMode = 2;
                break;
            case IDF_CURVES_PREVIOUS: step(-1); break;
            case IDF_CURVES_NEXT: step(1); break;
            case IDF_CURVES_ZOOM_ALL:
                r_.CurrentLimits = r_.AllLimits;
                r_.ZoomMode = 1;
                break;
            case IDF_CURVES_VIEW_SECTION: return leave(ReviewPseudosection, status);
            case IDF_CURVES_SAVE: return leave(ReviewSave, status);
            case IDF_CURVES_ZOOM_IN: return zoom_in(status, redraw);
            case IDF_CURVES_BY_STATION:
                if (!by_station_) return leave(ReviewStation, status);
                break;
            case IDF_CURVES_BY_CURVE:
                if (by_station_) return leave(ReviewCurve, status);
                break;
            default: break;
        }
        return Next::Stay;
    }

    Next message(const kit::Message& m, int& status, bool& redraw) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = key_step(m); by != 0) step(by);
                return Next::Stay;
            case kit::FieldChanged: read_fields(); return Next::Stay;
            // The fields are read before the button acts, so a typed value not yet reported
            // counts, and Previous and Next start from where the slider stands.
            case kit::PushButton: read_fields(); return button(m.value1, status, redraw);
            case kit::MouseButtonDown: mouse(m, redraw); return Next::Stay;
            // The dialog's close box is its Exit Review.
            case kit::DialogClosed:
                // The close message of another dialog does not end the view.
                if (dialog_closed(m, dialog_id_)) return leave(ReviewLeave, status);
                return Next::Stay;
            default: return Next::Stay;
        }
    }
};

}  // namespace

// Tests j itself first, then moves by direction. A j outside the stations gives -1 at once, which
// lets step() pass index_ + by unchecked. With direction 0 the loop would not end at a station
// without curves.
int station_with_curves(const Survey& sv, int j, int direction) {
    for (; j >= 0 && j < sv.NCSRx; j += direction)
        for (int c : sv.hCSRx[static_cast<std::size_t>(j)].iMTD)
            if (has_points(sv, c)) return j;
    return -1;
}

int QCC_Review(Survey& sv, CurveReview& r, int& curve, int& ReviewMode) {
    // Set before the check, so that a return with status 1 also leaves a defined mode.
    ReviewMode = ReviewLeave;
    if (sv.NMTD < 1) return 1;
    curve = std::clamp(curve, 0, sv.NMTD - 1);
    return CurveWindow(sv, r, curve, ReviewMode, false).run();
}

int QCT_Review(Survey& sv, CurveReview& r, int& station, int& ReviewMode) {
    ReviewMode = ReviewPseudosection;
    // The inner max keeps the upper bound at 0 when there are no stations; std::clamp is undefined
    // for an upper bound below the lower. Both searches then find nothing and the function returns
    // 1 with the pseudosection mode.
    station = std::clamp(station, 0, std::max(sv.NCSRx - 1, 0));
    int j = station_with_curves(sv, station, 1);
    if (j < 0) j = station_with_curves(sv, station, -1);
    if (j < 0) return 1;
    station = j;
    ReviewMode = ReviewLeave;
    return CurveWindow(sv, r, station, ReviewMode, true).run();
}

}  // namespace kestrel
