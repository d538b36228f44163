#include "corrections/wcc_review.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/log_file.h"
#include "foundation/phase.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "survey/mtd_edit_fields.h"

namespace kestrel {

namespace {

constexpr double WccTextHeight = 0.0198;

constexpr int DataMarker = 14;
constexpr double MarkerSize = 0.012;  // of the graphics area's height
constexpr float HalfPi = 0.7853982f;  // the 45 degrees a flat phase mark stands for

struct Params {
    float R = 5000.0f, L = 1.0f, C = 20.0f;
};

Params params_of(const MTDRecord& c) { return {review_cnt_res(c), review_setup_length(c), review_wire_cap(c)}; }

void store(MTDRecord& c, const Params& p) {
    c.Rx_CntRes = p.R;
    c.Rx_SetupLength = p.L;
    c.Rx_WireCap = p.C;
}

// A segment of half-lengths dx, dy graphics units at angle a through (gx, gy).
void phase_mark(double gx, double gy, double dx, double dy, double a, bool arrow) {
    const double x1 = gx - dx * std::cos(a), y1 = gy - dy * std::sin(a);
    const double x2 = gx + dx * std::cos(a), y2 = gy + dy * std::sin(a);
    if (arrow)
        kit::arrow(x1, y1, x2, y2, 0.3);
    else
        kit::line(x1, y1, x2, y2);
}

bool inside(const WccAxes& a, double x, double y) { return x >= a.xmin && x <= a.xmax && y >= a.ymin && y <= a.ymax; }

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

int wcc_decades(const Survey& sv) {
    const float lo = sv.DataStats.FreqMin, hi = sv.DataStats.FreqMax;
    if (!(lo > 0.0f) || !(hi > 0.0f)) return 4;
    const double fmin = std::pow(10.0, std::floor(std::log10(lo)));
    const double fmax = std::pow(10.0, std::ceil(std::log10(hi)));
    const int d = static_cast<int>(std::log10(fmax / fmin));
    return std::clamp(d, 4, 12);
}

WccAxes wcc_plot_initialize(const Survey& sv, int curve, int nx, int ny) {
    const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(curve)];
    float fhigh = c.nFreq > 0 ? c.Freq[static_cast<std::size_t>(c.nFreq - 1)] : -9.0E31f;
    float rmed = c.CurveStats[MTDRecord::SAResMedian];
    if (!(fhigh > 0.0f)) fhigh = sv.DataStats.FreqMax > 0.0f ? sv.DataStats.FreqMax : 1.0E4f;
    if (!(rmed > 0.0f)) {
        const float lo = sv.DataStats.AResMin, hi = sv.DataStats.AResMax;
        rmed = lo > 0.0f && hi > 0.0f ? std::sqrt(lo * hi) : 100.0f;
    }
    const double ix = std::ceil(std::log10(fhigh));
    const double iy = std::nearbyint(ny / 2.0 + std::log10(rmed));
    return {std::pow(10.0, ix - nx), std::pow(10.0, ix), std::pow(10.0, iy - ny), std::pow(10.0, iy)};
}

std::string wcc_curve_label(const MTDRecord& c) {
    std::string tx = str_write_r8(c.Tx_TrkStn, "(F14.3)");
    tx = std::string(str_trim(tx)).substr(0, 16);
    return str_cut(std::string(str_trim(c.Stn_Name)) + " " + std::string(str_trim(c.Rx_Cmp)) + " Tx " + tx, 128);
}

void WCC_Plot(const Survey& sv, int curve, float T, const WccAxes& a) {
    const MTDRecord& c = sv.hMTD[static_cast<std::size_t>(curve)];
    kit::set_area(0.0, 0.0, 1.0, 1.0);
    kit::set_units(0.0, 0.0, 27.5, 21.0);
    kit::clear_window();
    kit::set_plot_area(7.5 / 27.5, 2.0 / 21.0, 26.0 / 27.5, 20.0 / 21.0);
    kit::set_plot_units(a.xmin, a.ymin, a.xmax, a.ymax);
    kit::set_plot_scales(kit::Scale::Log, kit::Scale::Log);
    kit::set_plot_clipping(true);
    kit::set_colour_rgb(0, 0, 0);
    // The axis text of the other review plots: 0.0198 of the height, the
    // width by the same character shape.
    kit::set_text_font("Arial", WccTextHeight * 0.445 * 21.0 / 27.5, WccTextHeight);
    kit::set_marker_size(MarkerSize * 21.0 / 27.5);
    kit::plot_axis(kit::Side::Bottom);
    kit::plot_axis(kit::Side::Left);
    kit::plot_axis_title(kit::Side::Bottom, "Frequency (hertz)");
    // Clear of the numbers beside the axis, five digits wide.
    kit::TitleStyle left;
    left.offset = 3.0;
    kit::plot_axis_title(kit::Side::Left, "Apparent Resistivity (ohm-m)", left);
    kit::plot_border();
    inqwinterror("WCC_Plot 656");

    std::vector<double> f, rho, rhoc, phi, phic, w, e;
    for (int k = 0; k < c.nFreq; ++k) {
        const auto q = static_cast<std::size_t>(k);
        if (!(c.SRes[q] >= 1.0E-20f)) continue;
        float phase = c.Z_phz[q];
        zphz_fold(phase);
        float r = c.SRes[q], rc = r, pc = phase;
        if (T != 0.0f) {
            const float m = fvcmag(c.Freq[q], T), p = fvcphz(c.Freq[q], T);
            rc = T > 0.0f ? r / (m * m) : r * (m * m);
            pc = T > 0.0f ? phase + p : phase - p;
        }
        f.push_back(c.Freq[q]);
        rho.push_back(r);
        rhoc.push_back(rc);
        phi.push_back(phase);
        phic.push_back(pc);
        w.push_back(c.Z_mwgt[q]);
        e.push_back(c.ARes_pcterr[q]);
    }
    if (f.empty()) return;
    kit::DataSet observed;
    observed.style = kit::DataStyle::Markers;
    observed.marker = DataMarker;
    observed.marker_size = MarkerSize;
    kit::plot_data(f, rho, observed);
    kit::DataSet corrected;
    corrected.style = kit::DataStyle::Lines;
    corrected.line_colour = 0x00FF00;
    kit::set_line_width(3.0);
    kit::plot_data(f, rhoc, corrected);
    kit::set_line_width(1.0);
    inqwinterror("WCC_Plot 723");

    const double dx = 1.85 / std::log10(a.xmax / a.xmin), dy = 1.8 / std::log10(a.ymax / a.ymin);
    double gx = 0.0, gy = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!inside(a, f[i], rho[i])) continue;
        kit::set_colour_rgb(0, 0, 0);
        if (e[i] > 0.0) {
            kit::plot_line(f[i], std::max(rho[i] / (1.0 + e[i] / 100.0), a.ymin), f[i],
                           std::min(rho[i] * (1.0 + e[i] / 100.0), a.ymax));
        }
        kit::plot_to_graphics(f[i], rho[i], gx, gy);
        if (phi[i] > -9.0E31) phase_mark(gx, gy, dx, dy, phi[i] * 0.001 - HalfPi, true);
        if (w[i] < 1.0E-5) {
            kit::set_colour_rgb(255, 0, 0);
            kit::plot_marker(f[i], rho[i], DataMarker);
        }
    }
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (!inside(a, f[i], rhoc[i])) continue;
        kit::set_colour_rgb(0, 255, 0);
        kit::plot_to_graphics(f[i], rhoc[i], gx, gy);
        if (phi[i] > -9.0E31) phase_mark(gx, gy, dx, dy, phic[i] * 0.001 - HalfPi, false);
        if (w[i] < 1.0E-5) {
            kit::set_colour_rgb(255, 0, 0);
            kit::plot_marker(f[i], rho[i], DataMarker);
        }
    }
    kit::set_colour("BLACK");
    inqwinterror("WCC_Plot 808");
}

int WCC_Review(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, const std::string& path) {
    return WccWindow(sv, WCC_Correction, cc, path).run();
}

}  // namespace kestrel
