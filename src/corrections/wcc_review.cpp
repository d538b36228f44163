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

struct Params {
    float R = 5000.0f, L = 1.0f, C = 20.0f;
};

Params params_of(const MTDRecord& c) { return {review_cnt_res(c), review_setup_length(c), review_wire_cap(c)}; }

void store(MTDRecord& c, const Params& p) {
    c.Rx_CntRes = p.R;
    c.Rx_SetupLength = p.L;
    c.Rx_WireCap = p.C;
}

class WccWindow {
public:
    WccWindow(Survey& sv, bool& flag, CapacitiveCoupling& cc, const std::string& path)
        : sv_(sv), flag_(flag), cc_(cc), path_(path) {}

    int run() {
        T_.assign(static_cast<std::size_t>(sv_.NMTD), 0.0f);
        kit::set_colour("BLACK");
        decades_ = wcc_decades(sv_);
        last_ = -1;
        for (int i = 0; i < sv_.NMTD; ++i) {
            const MTDRecord& c = curve(i);
            if (!is_tensor_element(c.ZCmp)) continue;
            last_ = i;
            const Params p = params_of(c);
            T_[static_cast<std::size_t>(i)] = coupling_time_constant(p.R, p.L, p.C);
        }
        if (last_ < 0) return 0;
        current_ = std::clamp(cc_.current, 0, last_);
        previous_ = current_;
        take_current();
        axes_ = wcc_plot_initialize(sv_, current_, decades_, decades_);
        kit::select_window(0);
        WCC_Plot(sv_, current_, t(), axes_);

        WindowScope scope;
        DialogLife dialog(IDD_WCC_REVIEW);
        scope.enable(kit::FieldChanged);
        inqwinterror("WCC_Review 418");
        kit::put_string(IDF_WCCR_FIRST, str_trim(str_write_r8(curve(0).Rx_Stn, "(F12.3)")));
        kit::put_string(IDF_WCCR_LAST, str_trim(str_write_r8(curve(last_).Rx_Stn, "(F12.3)")));
        set_up_slider(IDF_WCCR_TRACKBAR, last_ + 1);
        inqwinterror("WCC_Review 429");
        kit::put_string(IDF_WCCR_CURVE, wcc_curve_label(curve(current_)));
        inqwinterror("WCC_Review 433");
        put_fields();
        inqwinterror("WCC_Review 437");
        show_dialog_top_right();
        inqwinterror("WCC_Review 444");
        read_fields();

        WindowLoop loop;
        loop.redraw = [this] { plot(); };
        loop.message = [this](const kit::Message& m, int& status) { return message(m, status); };
        const int status = run_window_loop(loop);
        store(curve(current_), p_);
        cc_.current = current_;
        clear_main_window();
        inqwinterror("WCC_Review 570");
        return status;
    }

private:
    Survey& sv_;
    bool& flag_;
    CapacitiveCoupling& cc_;
    const std::string& path_;
    std::vector<float> T_;
    int decades_ = 4, last_ = -1, current_ = 0, previous_ = 0;
    Params p_;
    WccAxes axes_;
    static constexpr std::array<int, 3> Fields = {IDF_WCCR_WIRE_CAP, IDF_WCCR_SETUP_LENGTH, IDF_WCCR_CNT_RES};
    std::array<ShownReal, 3> shown_;

    MTDRecord& curve(int i) { return sv_.hMTD[static_cast<std::size_t>(i)]; }
    float t() const { return T_[static_cast<std::size_t>(current_)]; }

    void take_current() {
        p_ = params_of(curve(current_));
        T_[static_cast<std::size_t>(current_)] = coupling_time_constant(p_.R, p_.L, p_.C);
    }

    void put_fields() {
        kit::dialog_select(IDD_WCC_REVIEW);
        shown_[0] = put_real_shown(IDF_WCCR_WIRE_CAP, p_.C);
        shown_[1] = put_real_shown(IDF_WCCR_SETUP_LENGTH, p_.L);
        shown_[2] = put_real_shown(IDF_WCCR_CNT_RES, p_.R);
    }

    // A field the user has not touched keeps the value behind it, not the
    // digits it shows.
    bool typed(std::size_t i, float& v) {
        return get_real_shown(Fields[i], shown_[i], v) && kit::last_error() == kit::NoError;
    }

    void read_fields() {
        kit::dialog_select(IDD_WCC_REVIEW);
        float v = 0.0f;
        if (typed(0, v)) p_.C = v;
        if (typed(1, v)) p_.L = std::max(std::fabs(v), 1.0f);
        if (typed(2, v)) p_.R = std::max(std::fabs(v), 1.0f);
        T_[static_cast<std::size_t>(current_)] = coupling_time_constant(p_.R, p_.L, p_.C);
        const std::string us(str_trim(str_write_r4(t() * 1.0E6f, "(1P,G12.3)")));
        kit::put_string(IDF_WCCR_TIME_CONSTANT, "Capacitive Coupling T = " + us.substr(0, 104) + "u");
        kit::put_trackbar(IDF_WCCR_TRACKBAR, current_ + 1);
    }

    void take_trackbar() {
        kit::dialog_select(IDD_WCC_REVIEW);
        const int slider = kit::get_trackbar(IDF_WCCR_TRACKBAR);
        if (kit::last_error() == kit::NoError && slider >= 1) current_ = std::min(slider - 1, last_);
    }

    void step(int by) { current_ = std::clamp(current_ + by, 0, last_); }

    void plot() {
        kit::select_window(0);
        WCC_Plot(sv_, current_, t(), axes_);
    }

    // The edits go into the curve left; the new one's are shown.
    void switch_curve() {
        if (current_ == previous_) return;
        store(curve(previous_), p_);
        previous_ = current_;
        kit::dialog_select(IDD_WCC_REVIEW);
        kit::put_string(IDF_WCCR_CURVE, wcc_curve_label(curve(current_)));
        axes_ = wcc_plot_initialize(sv_, current_, decades_, decades_);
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
                    wcc_correction_apply(sv_, flag_, T_);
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
        switch_curve();
        plot();
        read_fields();
        return Next::Stay;
    }

    // The file holds what the dialog shows for the current curve.
    const Survey& sv_with_edits() {
        store(curve(current_), p_);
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
    return WccWindow(sv, WCC_Correction, cc, path).run();
}

}  // namespace kestrel
