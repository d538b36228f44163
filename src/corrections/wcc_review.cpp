/*
 * Runs an interactive loop in which one curve at a time has its three parameters edited and its
 * plot redrawn. The window works on the view held in CapacitiveCoupling: the parameters being
 * edited, one time constant per curve, and the current and previous curve numbers. Messages only
 * move the current number or change parameters; the common tail of the handler then swaps curves,
 * replots and rereads the fields. Continue hands the whole array of time constants to
 * wcc_correction_apply.
 */
#include "corrections/wcc_review.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "survey/mtd_edit_fields.h"

namespace kestrel {

namespace {

// Unset parameters come back as their defaults here, so storing the result later writes those
// defaults into the curve: a contact resistance of 0 becomes 5000 once the curve has been shown
// and left.
WccParams params_of(const MTDRecord& c) { return {review_cnt_res(c), review_setup_length(c), review_wire_cap(c)}; }

void store(MTDRecord& c, const WccParams& p) {
    c.Rx_CntRes = p.R;
    c.Rx_SetupLength = p.L;
    c.Rx_WireCap = p.C;
}

// Holds references only, so the survey, flag, coupling state and path must outlive it. T[current]
// has to be recomputed whenever params changes, because both the plot and the final correction
// read T and not the parameters.
class WccWindow {
public:
    WccWindow(Survey& sv, bool& flag, CapacitiveCoupling& cc, const std::string& path)
        : sv_(sv), flag_(flag), cc_(cc), path_(path), v_(cc.shown) {}

    int run() {
        // One entry per curve of the survey, so that T and hMTD share an index. Curves that are no
        // tensor element start with 0.
        v_.T.assign(static_cast<std::size_t>(sv_.NMTD), 0.0f);
        kit::set_colour("BLACK");
        v_.decades = wcc_decades(sv_);
        v_.last = -1;
        for (int i = 0; i < sv_.NMTD; ++i) {
            const MTDRecord& c = curve(i);
            if (!is_tensor_element(c.ZCmp)) continue;
            // Ends as the highest tensor curve, the upper limit for stepping and for the slider.
            // Stepping covers 0 to last without a gap, so other curves in between can be shown
            // too.
            v_.last = i;
            const WccParams p = params_of(c);
            v_.T[static_cast<std::size_t>(i)] = coupling_time_constant(p.R, p.L, p.C);
        }
        // Without a tensor curve the review ends before any dialog opens, and cc_.current keeps
        // its value.
        if (v_.last < 0) return 0;
        // The number remembered from an earlier review may lie beyond this survey's last curve.
        v_.current = std::clamp(cc_.current, 0, v_.last);
        v_.previous = v_.current;
        // Has to follow the choice of the current curve and precede the first plot, which reads T
        // through t().
        take_current();
        v_.axes = wcc_plot_initialize(sv_, v_.current, v_.decades, v_.decades);
        kit::select_window(0);
        WCC_Plot(sv_, v_.current, t(), v_.axes);

        WindowScope scope;
        DialogLife dialog(IDD_WCC_REVIEW);
        scope.enable(kit::FieldChanged);
        inqwinterror("WCC_Review 418");
        kit::put_string(IDF_WCCR_FIRST, str_trim(str_write_r8(curve(0).Rx_Stn, "(F12.3)")));
        kit::put_string(IDF_WCCR_LAST, str_trim(str_write_r8(curve(v_.last).Rx_Stn, "(F12.3)")));
        set_up_slider(IDF_WCCR_TRACKBAR, v_.last + 1);
        inqwinterror("WCC_Review 429");
        kit::put_string(IDF_WCCR_CURVE, wcc_curve_label(curve(v_.current)));
        inqwinterror("WCC_Review 433");
        put_fields();
        inqwinterror("WCC_Review 437");
        show_dialog_top_right();
        inqwinterror("WCC_Review 444");
        // Nothing has been typed yet; this call fills in the time constant text and sets the
        // slider.
        read_fields();

        WindowLoop loop;
        loop.redraw = [this] { plot(); };
        loop.message = [this](const kit::Message& m, int& status) { return message(m, status); };
        const int status = run_window_loop(loop);
        // Done on every way out, Cancel included, since switch_curve stores a curve only when
        // another takes its place.
        store(curve(v_.current), v_.params);
        cc_.current = v_.current;
        clear_main_window();
        inqwinterror("WCC_Review 570");
        return status;
    }

private:
    Survey& sv_;
    bool& flag_;
    CapacitiveCoupling& cc_;
    const std::string& path_;
    WccView& v_;
    static constexpr std::array<int, 3> Fields = {IDF_WCCR_WIRE_CAP, IDF_WCCR_SETUP_LENGTH, IDF_WCCR_CNT_RES};

    MTDRecord& curve(int i) { return sv_.hMTD[static_cast<std::size_t>(i)]; }
    float t() const { return v_.T[static_cast<std::size_t>(v_.current)]; }

    void take_current() {
        v_.params = params_of(curve(v_.current));
        v_.T[static_cast<std::size_t>(v_.current)] = coupling_time_constant(v_.params.R, v_.params.L, v_.params.C);
    }

    void put_fields() {
        kit::dialog_select(IDD_WCC_REVIEW);
        // The returned values are kept so that typed() can tell an edited field from one that
        // still shows what was put there.
        v_.shown[0] = put_real_shown(IDF_WCCR_WIRE_CAP, v_.params.C);
        v_.shown[1] = put_real_shown(IDF_WCCR_SETUP_LENGTH, v_.params.L);
        v_.shown[2] = put_real_shown(IDF_WCCR_CNT_RES, v_.params.R);
    }

    // A field the user has not touched keeps the value behind it, not the
    // digits it shows.
    bool typed(std::size_t i, float& v) {
        return get_real_shown(Fields[i], v_.shown[i], v) && kit::last_error() == kit::NoError;
    }

    void read_fields() {
        kit::dialog_select(IDD_WCC_REVIEW);
        float v = 0.0f;
        if (typed(0, v)) v_.params.C = v;
        // The sign of C is kept, because it decides whether the coupling is removed or applied. L
        // and R take the absolute value and at least 1, as params_of would replace anything
        // smaller by a default: -250 becomes 250 and 0.2 becomes 1.
        if (typed(1, v)) v_.params.L = std::max(std::fabs(v), 1.0f);
        if (typed(2, v)) v_.params.R = std::max(std::fabs(v), 1.0f);
        v_.T[static_cast<std::size_t>(v_.current)] = coupling_time_constant(v_.params.R, v_.params.L, v_.params.C);
        // Seconds become microseconds for display: R 5000, L 100 and C 20 give about 31.4.
        const std::string us(str_trim(str_write_r4(t() * 1.0E6f, "(1P,G12.3)")));
        kit::put_string(IDF_WCCR_TIME_CONSTANT, "Capacitive Coupling T = " + us.substr(0, 104) + "u");
        kit::put_trackbar(IDF_WCCR_TRACKBAR, v_.current + 1);
    }

    void take_trackbar() {
        kit::dialog_select(IDD_WCC_REVIEW);
        const int slider = kit::get_trackbar(IDF_WCCR_TRACKBAR);
        // The slider counts from 1 and the curves from 0. A failed read or a value below 1 leaves
        // the current curve alone.
        if (kit::last_error() == kit::NoError && slider >= 1) v_.current = std::min(slider - 1, v_.last);
    }

    void step(int by) { v_.current = std::clamp(v_.current + by, 0, v_.last); }

    void plot() {
        kit::select_window(0);
        WCC_Plot(sv_, v_.current, t(), v_.axes);
    }

    // The edits go into the curve left; the new one's are shown.
    void switch_curve() {
        if (v_.current == v_.previous) return;
        // Must come before take_current, which overwrites params with those of the new curve.
        store(curve(v_.previous), v_.params);
        v_.previous = v_.current;
        kit::dialog_select(IDD_WCC_REVIEW);
        kit::put_string(IDF_WCCR_CURVE, wcc_curve_label(curve(v_.current)));
        v_.axes = wcc_plot_initialize(sv_, v_.current, v_.decades, v_.decades);
        take_current();
        put_fields();
        inqwinterror("WCC_Review 555");
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = key_step(m); by != 0) step(by);
                break;
            case kit::PushButton:
                take_trackbar();
                if (m.value1 == IDF_WCCR_PREVIOUS) step(-1);
                if (m.value1 == IDF_WCCR_NEXT) step(1);
                if (m.value1 == IDF_WCCR_WRITE_FILE) WCC_Write(sv_with_edits(), path_);
                if (m.value1 == IDF_WCCR_CONTINUE) {
                    // T covers curves the user never opened as well, since run() filled it from
                    // their parameters. Leaving at once skips the replot below.
                    wcc_correction_apply(sv_, flag_, v_.T);
                    return end_loop(status, 0);
                }
                if (m.value1 == IDF_WCCR_CANCEL) return end_loop(status, 0);
                break;
            case kit::MouseButtonDown:
                if (m.value3 != 0) return Next::Stay;
                if (const int by = wheel_step(m); by != 0) step(by);
                break;
            case kit::FieldChanged:
                read_fields();
                take_trackbar();
                break;
            // The dialog's close box is its Cancel.
            case kit::DialogClosed:
                if (dialog_closed(m, IDD_WCC_REVIEW)) return end_loop(status, 0);
                break;
            default: break;
        }
        // The switch comes first so that the plot gets the new curve's axes and time constant.
        switch_curve();
        plot();
        read_fields();
        return Next::Stay;
    }

    // The file holds what the dialog shows for the current curve.
    const Survey& sv_with_edits() {
        store(curve(v_.current), v_.params);
        return sv_;
    }
};

}  // namespace

std::string wcc_curve_label(const MTDRecord& c) {
    std::string tx = str_write_r8(c.Tx_TrkStn, "(F14.3)");
    tx = std::string(str_trim(tx)).substr(0, 16);
    return str_cut(std::string(str_trim(c.Stn_Name)) + " " + std::string(str_trim(c.Rx_Cmp)) + " Tx " + tx, 128);
}

int WCC_Review(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, const std::string& path) {
    // Only the view is cleared; cc.current survives, so the review reopens at the curve where it
    // was left.
    cc.shown = WccView{};
    return WccWindow(sv, WCC_Correction, cc, path).run();
}

}  // namespace kestrel
