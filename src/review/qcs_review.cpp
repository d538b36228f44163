/*
 * Runs the interactive pseudosection view until a command leaves it or the main window closes.
 * Most handlers only change the state in PseudosectionReview; refresh then compares the section
 * and quantity on show with those last set up, and rebuilds only what differs. Edits go into the
 * survey's curves, which that comparison cannot notice, so the edit handlers call set_up_quantity
 * themselves. The next view's code and the curve are written straight into the caller's variables.
 */
#include "review/qcs_review.h"

#include <algorithm>
#include <cmath>

#include "foundation/enm_data.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/igr_util.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "kit/plot.h"
#include "review/qcs_edit.h"

namespace kestrel {

namespace {

constexpr int FlipCursor = 8;
constexpr std::size_t QuantityTextLength = 32;

// Z types count from 1, the name table from 0.
std::string zlabel(int ZCmp) { return std::string(str_trim(sZType[static_cast<std::size_t>(ZCmp - 1)])); }

std::string tx_text(double tx) { return std::string(str_trim(str_write_r8(tx, "(F14.3)"))); }

// Holds references only, so everything passed in has to outlive run(). The state that survives
// between visits is in PseudosectionReview, not here.
class PseudosectionWindow {
public:
    PseudosectionWindow(Survey& sv, PseudosectionReview& r, const ColourFillTable& cft, const std::string& file,
                        int& curve, int& mode)
        : sv_(sv), r_(r), cft_(cft), file_(file), curve_(curve), mode_(mode) {}

    int run() {
        const int nsection = r_.sections.NSection;
        // Opens at the section the entry curve belongs to. iView counts from 1; a value of 0 or
        // one beyond the last section is brought to the nearest valid section.
        r_.iSection = std::clamp(sv_.hMTD[static_cast<std::size_t>(curve_)].iView - 1, 0, nsection - 1);
        r_.entry_curve = curve_;
        r_.iQuantity = QuantityMagnitude;
        // No section or quantity has the index -1, so the first refresh sets up both, and the
        // missing view edge makes it show the whole extent.
        r_.set_up_section = r_.set_up_quantity = -1;
        r_.view.x1 = MissingValue;

        // Both objects live to the end of run(), so the menu and dialog they stand for are there
        // for the whole loop.
        WindowScope scope(IDR_PSEUDOSECTION_MENU);
        DialogLife dialog(IDD_REVIEW_PSEUDOSECTIONS);
        scope.enable(kit::FieldChanged);
        inqwinterror("QCS_Review 153");
        kit::put_string(IDF_SECTION_COUNT, std::to_string(nsection));
        set_up_slider(IDF_SECTION_TRACKBAR, nsection);
        show_dialog_top_right();
        inqwinterror("QCS_Review 177");
        // The first picture is drawn before the loop starts waiting for messages.
        refresh();

        WindowLoop loop;
        loop.window = 0;
        loop.redraw = [this] { refresh(); };
        ViewCommands view(r_.view, r_.extent, [this] { refresh(); });
        view.redraw_after_cancel = true;
        view.pan = [this](int direction) { pan(direction); };
        add_view_commands(loop, view);
        loop.menu[ID_FLIP_Z_PHASE] = [this](int& status) { return flip(status); };
        // The export sets up units and plot area for the PNG page, so the window is set up and
        // drawn again afterwards.
        loop.menu[ID_EXPORT_PNG] = [this](int&) {
            export_png();
            refresh();
            return Next::Stay;
        };
        loop.menu[ID_SAVE] = [this](int& status) { return leave(ReviewSave, status); };
        loop.menu[ID_EXIT] = [this](int& status) { return leave(ReviewLeave, status); };
        ReviewMessages messages;
        messages.step = [this](int by) { step(by); };
        messages.press = [this](const kit::Message& m, int&) { return mouse(m); };
        messages.field_changed = [this] { field_changed(); };
        messages.button = [this](int id, int& status) { return button(id, status); };
        // The dialog's close box is its Exit Review.
        messages.dialog = IDD_REVIEW_PSEUDOSECTIONS;
        messages.closed = [this](int& status) { return leave(ReviewLeave, status); };
        messages.redraw = [this] { refresh(); };
        loop.message = review_messages(messages);
        const int status = run_window_loop(loop);
        // Closing the main window overrides whatever next view was chosen; on other endings the
        // code set by leave or to_curves stands.
        if (status == MainWindowClosed) mode_ = ReviewMainClosed;
        clear_main_window();
        inqwinterror("QCS_Review 454");
        return status;
    }

private:
    Survey& sv_;
    PseudosectionReview& r_;
    const ColourFillTable& cft_;
    const std::string& file_;
    int& curve_;
    int& mode_;

    const PseudosectionRecord& section() const { return r_.sections.hSection[static_cast<std::size_t>(r_.iSection)]; }

    // Sets up what the section and quantity need, then draws.
    void refresh() {
        const int nsection = r_.sections.NSection;
        kit::dialog_select(IDD_REVIEW_PSEUDOSECTIONS);
        kit::put_string(IDF_SECTION_CURRENT,
                        "Section " + std::to_string(r_.iSection + 1) + "/" + std::to_string(nsection));
        kit::put_trackbar(IDF_SECTION_TRACKBAR, r_.iSection + 1);
        // A new section resets more than a new quantity does. It moves the caller's curve to the
        // section's first one, renames the quantities, forces the data to be built and drops the
        // zoom; changing only the quantity keeps the view.
        if (r_.iSection != r_.set_up_section) {
            r_.set_up_section = r_.iSection;
            const PseudosectionRecord& s = section();
            curve_ = s.first;
            const std::string t = tx_text(s.Tx_TrkStn);
            const std::string z = zlabel(s.ZCmp);
            const char* kind = is_impedance_type(s.ZCmp) ? " AppRes" : (s.ZCmp <= Tzy ? " Tipper" : " Ratio");
            // The order has to match the quantity codes, since iQuantity - 1 picks both the list
            // entry and the plot title.
            r_.quantities = {str_cut("Tx " + t + " " + z + kind, QuantityTextLength),
                             str_cut("Tx " + t + " Folded " + z + " Phase", QuantityTextLength),
                             str_cut("Tx " + t + " " + z + " Phase", QuantityTextLength)};
            kit::put_list(IDF_SECTION_QUANTITY, {r_.quantities.begin(), r_.quantities.end()}, r_.iQuantity);
            r_.set_up_quantity = -1;
            r_.view.x1 = MissingValue;
        }
        if (r_.iQuantity != r_.set_up_quantity) set_up_quantity();
        // Flipping is offered for the plain phase only, not for the folded phase or the magnitude.
        kit::set_menu_item_enabled(ID_FLIP_Z_PHASE, r_.iQuantity == QuantityPhase);
        kit::select_window(0);
        qcs_plot_show(sv_, r_.data, cft_, r_.quantities[static_cast<std::size_t>(r_.iQuantity - 1)], r_.view);
    }

    // Builds the section's points and then its grid from them. Called directly, it rebuilds even
    // when the quantity is unchanged, which is what the edits need. A zoomed view survives; only a
    // missing one is replaced by the new extent.
    void set_up_quantity() {
        r_.set_up_quantity = r_.iQuantity;
        qcs_plot_initialize(sv_, r_.sections, r_.iSection, r_.iQuantity, r_.data);
        qcs_grid(r_.data);
        r_.extent = {r_.data.x_min, r_.data.x_max, r_.data.y_min, r_.data.y_max};
        if (r_.view.x1 < MissingTestR4) r_.view = r_.extent;
    }

    // Only moves the index and stops at either end; the set-up follows in refresh.
    void step(int by) { r_.iSection = std::clamp(r_.iSection + by, 0, r_.sections.NSection - 1); }

    // Unlike pan_view, keeps the view's width even where the view then
    // reaches past the extent (set up again after every edit).
    void pan(int direction) {
        // Moves by 0.9 of the width, so a tenth of the old view stays visible. With an extent of 0
        // to 20, a view of 5 to 10 moves right to 9.5 to 14.5, then 14 to 19, then stops at 15 to
        // 20.
        ViewBox& v = r_.view;
        const double w = v.x2 - v.x1;
        if (direction < 0) {
            v.x1 = std::max(v.x1 - 0.9 * w, r_.extent.x1);
            v.x2 = v.x1 + w;
        } else {
            v.x2 = std::min(v.x2 + 0.9 * w, r_.extent.x2);
            v.x1 = v.x2 - w;
        }
    }

    Next flip(int& status) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        switch (drag_box(FlipCursor, x1, y1, x2, y2)) {
            case BoxDrag::MainWindowClosed: mode_ = ReviewMainClosed; return end_loop(status, MainWindowClosed);
            case BoxDrag::Cancelled: refresh(); return Next::Stay;
            case BoxDrag::Drawn: break;
        }
        // The box is in graphics units of the picture on screen, so the map and the points must
        // still be those it was drawn with; rebuilding comes after.
        const auto picked = qcs_picked_points(r_.data, r_.view, current_graphics_map(), x1, y1, x2, y2);
        if (qcs_flip_zp(sv_, r_.data, picked)) r_.changed = true;
        // Needed because refresh alone would see the same section and quantity and draw the old
        // phases again.
        set_up_quantity();
        refresh();
        return Next::Stay;
    }

    void export_png() {
        qcs_plot_png(qcs_png_name(file_, r_), sv_, r_.data, cft_,
                     r_.quantities[static_cast<std::size_t>(r_.iQuantity - 1)], r_.view);
    }

    // Reports the first curve of the section on show, so that the caller continues from the
    // section the user ended on.
    Next leave(int mode, int& status) {
        mode_ = mode;
        status = 0;
        if (mode == ReviewSave || mode == ReviewLeave) curve_ = section().first;
        return Next::Leave;
    }

    Next to_curves(int mode, int& status) {
        const PseudosectionRecord& s = section();
        // Going to curves or stations returns to the curve the user came from if it is in this
        // section. With curves 10 to 19, an entry curve of 14 is kept, while 25 gives 10.
        const bool same = r_.entry_curve >= s.first && r_.entry_curve <= s.last;
        mode_ = mode;
        status = 0;
        curve_ = same ? r_.entry_curve : s.first;
        return Next::Leave;
    }

    Next mouse(const kit::Message& m) {
        // An empty result means there is no box to act on, as when the message was a step to
        // another section.
        const auto b = step_or_pick(m, [this](int by) { step(by); });
        if (!b) return Next::Stay;
        const auto picked = qcs_picked_points(r_.data, r_.view, current_graphics_map(), b->x1, b->y1, b->x2, b->y2);
        // The changed flag is only ever raised here, so an edit that alters nothing does not clear
        // an earlier one.
        if (qcs_set_skip(sv_, r_.data, picked, b->flag, r_.iQuantity)) r_.changed = true;
        set_up_quantity();
        return Next::Stay;
    }

    void field_changed() {
        kit::dialog_select(IDD_REVIEW_PSEUDOSECTIONS);
        const int slider = kit::get_trackbar(IDF_SECTION_TRACKBAR);
        // Each error check follows its own read directly, before another kit call is made. The
        // slider counts from 1, and a failed or zero reading leaves the section as it was.
        if (kit::last_error() == kit::NoError && slider >= 1) r_.iSection = std::min(r_.sections.NSection, slider) - 1;
        const int chosen = kit::get_list_selection(IDF_SECTION_QUANTITY);
        if (kit::last_error() == kit::NoError && chosen >= 1) r_.iQuantity = std::clamp(chosen, 1, 3);
    }

    Next button(int id, int& status) {
        if (id == IDF_SECTION_SAVE) return leave(ReviewSave, status);
        if (id == IDF_SECTION_EXIT) return leave(ReviewLeave, status);
        if (id == IDF_SECTION_BY_CURVE) return to_curves(ReviewCurve, status);
        if (id == IDF_SECTION_BY_STATION) return to_curves(ReviewStation, status);
        // Other buttons do nothing and keep the view open.
        return Next::Stay;
    }
};

}  // namespace

std::string qcs_png_name(const std::string& DataFile, const PseudosectionReview& r) {
    const std::string path(str_trim(DataFile));
    std::string name = path.substr(0, static_cast<std::size_t>(index_fext(path)));
    const PseudosectionRecord& s = r.sections.hSection[static_cast<std::size_t>(r.iSection)];
    // Each transmitter's picture under a name of its own.
    const auto& all = r.sections.hSection;
    // Transmitter positions within 0.01 of each other count as the same, so rounding differences
    // alone do not put the transmitter into the name.
    const bool several = std::any_of(all.begin(), all.end(), [&](const PseudosectionRecord& o) {
        return std::fabs(o.Tx_TrkStn - s.Tx_TrkStn) > 0.01;
    });
    if (several) name += "Tx" + tx_text(s.Tx_TrkStn);
    name += zlabel(s.ZCmp);
    if (r.iQuantity == QuantityMagnitude)
        name += is_impedance_type(s.ZCmp) ? "ARes.png" : "Mag.png";
    else
        name += r.iQuantity == QuantityFoldedPhase ? "FldPhz.png" : "Phz.png";
    return name;
}

int QCS_Review(Survey& sv, PseudosectionReview& r, const ColourFillTable& cft, const std::string& DataFile, int& curve,
               int& ReviewMode) {
    // Set before the checks, so a return with nothing to show also leaves a defined code in
    // ReviewMode.
    ReviewMode = ReviewMainClosed;
    inqwinterror("QCS_Review 134");
    if (sv.NMTD < 1 || r.sections.NSection < 1) return 1;
    // The window uses the curve as an index into hMTD at once, so it has to be in range by then.
    curve = std::clamp(curve, 0, sv.NMTD - 1);
    return PseudosectionWindow(sv, r, cft, DataFile, curve, ReviewMode).run();
}

}  // namespace kestrel
