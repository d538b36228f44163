/*
 * Runs the two dialogs of the curve view. The shift dialog is modeless: its loop changes the curve
 * in the survey directly, refits the spline and redraws after each action, and relies on copies
 * taken at the start to undo everything on Cancel. The limits dialog is modal and writes to the
 * review state only once Continue is pressed.
 */
#include "review/curve_dialogs.h"

#include <optional>
#include <utility>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "interaction/dialog_fields.h"
#include "interaction/igr_util.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/curve_edit.h"
#include "review/curve_plot.h"
#include "survey/curve_shift.h"

namespace kestrel {

namespace {

constexpr float ShiftTest = 1.0E-6f;

// Values at or below MissingTestR4 count as absent and are left alone, so that scaling does not
// turn the marker into something that looks like data.
void multiply_present(MTDRecord& c, float factor) {
    for (int i = 0; i < c.nFreq; ++i) {
        float& v = c.SRes[static_cast<std::size_t>(i)];
        if (v > MissingTestR4) v *= factor;
    }
}

// The diagonal curve follows the shifted one: the same ratio of SRes to
// ARes at the first point where both are positive.
void carry_over(Survey& sv, const MTDRecord& c) {
    MTDRecord* partner = diagonal_beside(sv, c);
    if (partner == nullptr) return;
    // The ratio holds the net effect of all button presses: ARes 100 and SRes 156.25 after two
    // steps of 1.25 give 1.5625. If no point has both values above ShiftTest, the factor stays 1.
    float factor = 1.0f;
    for (int i = 0; i < c.nFreq; ++i) {
        const auto q = static_cast<std::size_t>(i);
        if (c.SRes[q] > ShiftTest && c.ARes_mag[q] > ShiftTest) {
            factor = c.SRes[q] / c.ARes_mag[q];
            break;
        }
    }
    scale_sres(*partner, factor, false);
}

}  // namespace

int QCC_Shift_Curve(Survey& sv, CurveReview& r, int curve) {
    kit::set_colour("BLACK");
    MTDRecord& c = sv.hMTD[static_cast<std::size_t>(curve)];
    // c refers to the record inside the survey, so each edit takes effect at once. Cancel needs
    // this full copy, and one of the partner if there is one.
    const MTDRecord saved = c;
    MTDRecord* partner = diagonal_beside(sv, c);
    std::optional<MTDRecord> saved_partner;
    if (partner != nullptr) saved_partner = *partner;
    const auto redraw = [&] { QCC_Plot_Show(sv, r); };
    redraw();

    WindowScope scope;
    kit::dialog_load(IDD_SHIFT_CURVE);
    kit::dialog_show(kit::Show::Modeless, 1, 1);
    inqwinterror("QCC_Shift_Curve 1580");
    bool edited = false, shifted = false;
    // Factors apply to the current values and so compound. The down buttons use the reciprocals,
    // so one step up and one step down cancel out except for rounding.
    const auto shift = [&](float factor) {
        multiply_present(c, factor);
        qcc_refit_spline(c);
        // Two flags, because skip edits set only edited: they mark the review as changed but must
        // not rescale the diagonal curve.
        edited = shifted = true;
    };

    WindowLoop loop;
    loop.redraw = redraw;
    loop.message = [&](const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::PushButton:
                switch (m.value1) {
                    case IDF_SHIFT_UP_25: shift(1.25f); break;
                    case IDF_SHIFT_UP_2_5: shift(1.025f); break;
                    case IDF_SHIFT_DOWN_2_5: shift(1.0f / 1.025f); break;
                    case IDF_SHIFT_DOWN_25: shift(1.0f / 1.25f); break;
                    case IDF_SHIFT_CONTINUE: status = 0; return Next::Leave;
                    case IDF_SHIFT_CANCEL: status = 1; return Next::Leave;
                    default: break;
                }
                break;
            case kit::DialogClosed:
                if (m.value1 == IDD_SHIFT_CURVE) {
                    status = 1;
                    return Next::Leave;
                }
                break;
            case kit::MouseButtonDown: {
                // These two early returns leave without refitting or redrawing; only a completed
                // box goes on.
                if (m.value3 != 0) return Next::Stay;
                float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                int box = 0;
                IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
                if (box != 0) return Next::Stay;
                const WindowBox b = page_window_box(r, x1, y1, x2, y2);
                // The left button passes flag 1, which gives the points weight 0 and so skips
                // them; the right button passes 0 and restores weight 1.
                if (m.value1 == kit::MouseLeft || m.value1 == kit::MouseRight)
                    if (qcc_skip_flags(sv, r, m.value1 == kit::MouseLeft ? 1 : 0, curve, b)) edited = true;
                qcc_refit_spline(c);
                break;
            }
            default: break;
        }
        redraw();
        return Next::Stay;
    };
    const int status = run_window_loop(loop);
    kit::dialog_select(IDD_SHIFT_CURVE);
    kit::dialog_unload();
    inqwinterror("QCC_Shift_Curve 1650");

    // Only status 1 undoes the edits. Any other status, the closing of the main window included,
    // keeps them and carries the shift over.
    if (status == 1) {
        c = saved;
        if (saved_partner) *partner = *saved_partner;
        return 1;
    }
    // The partner is scaled once, at the end, from the final ratio, so the page shows it unshifted
    // while the dialog is up.
    if (shifted) carry_over(sv, c);
    if (edited) r.changed = true;
    return status;
}

int QCC_Custom_Limits(CurveReview& r) {
    kit::dialog_load(IDD_CURVE_PLOT_LIMITS);
    PlotLimits& l = r.CustomLimits;
    // One table pairs each control with its limit and drives both the filling and the reading, so
    // the two cannot get out of step.
    const std::pair<int, float*> fields[] = {
        {IDF_LIMITS_FREQ_MIN, &l.FreqMin}, {IDF_LIMITS_FREQ_MAX, &l.FreqMax},  {IDF_LIMITS_ARES_MIN, &l.AResMin},
        {IDF_LIMITS_ARES_MAX, &l.AResMax}, {IDF_LIMITS_PHASE_MIN, &l.ZPhzMin}, {IDF_LIMITS_PHASE_MAX, &l.ZPhzMax},
    };
    for (const auto& [control, value] : fields) kit::put_real(control, *value);
    const int button = kit::dialog_show(kit::Show::Modal, 1, 1);
    inqwinterror("QCC_Custom_Limits 1710");
    int status = 0;
    if (button == IDF_LIMITS_CONTINUE) {
        for (const auto& [control, value] : fields) read_real_field(control, *value);
        // Limits entered the wrong way round are swapped, 1000 and 1 becoming 1 and 1000, so each
        // minimum ends up no greater than its maximum.
        for (auto [lo, hi] :
             {std::pair(&l.FreqMin, &l.FreqMax), std::pair(&l.AResMin, &l.AResMax), std::pair(&l.ZPhzMin, &l.ZPhzMax)})
            if (*lo > *hi) std::swap(*lo, *hi);
        r.CustomLimitsSet = true;
        // l refers to the custom limits, already updated in place, and this copy puts them into
        // effect. After Cancel neither set has changed.
        r.CurrentLimits = l;
    } else {
        status = 2;
    }
    kit::dialog_unload();
    kit::clear_window();
    inqwinterror("QCC_Custom_Limits 1745");
    return status;
}

}  // namespace kestrel
