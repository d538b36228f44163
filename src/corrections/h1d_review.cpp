/*
 * Runs the interactive review of controlled-source H data: a window loop with a modeless dialog
 * that holds a section slider, a part list and a filter width. The wheel and field handlers only
 * change state; refresh compares that state with what was last drawn and rebuilds the section or
 * the grid as needed before it draws. Skip flags set by the mouse reach the curves at once, while
 * filtered and interpolated H values are written only by update.
 */
#include "corrections/h1d_review.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "corrections/h1d_draw.h"
#include "corrections/h1d_edit.h"
#include "corrections/h1d_sections.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/graphics_map.h"
#include "interaction/igr_util.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"

namespace kestrel {

namespace {

constexpr double PanStep = 0.9;
constexpr std::size_t MaxTxText = 29;

// Holds references to the survey, the kept state and the change flag, so those must outlive run();
// v_ is state.shown itself, not a copy.
class HFieldWindow {
public:
    HFieldWindow(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& changed)
        : sv_(sv), state_(state), cft_(cft), changed_(changed), v_(state.shown) {}

    int run() {
        if (const int status = H1D_Initialize(sv_, v_.data); status != 0) return status;
        WindowScope scope(IDR_H_FIELD_MENU);
        // A trial set-up of the first section, so that a failure ends the review before the dialog
        // opens. set_up is still -1 afterwards, so the first refresh does the full set-up.
        if (const int status = H1D_Plot_Initialize(sv_, v_.data, 0); status != 0) return status;
        const int n = count();
        DialogLife dialog(IDD_H_FIELD_REVIEW);
        scope.enable(kit::FieldChanged);
        set_up_slider(IDF_HFIELD_TRACKBAR, n);
        inqwinterror("H1D_Review 146");
        kit::put_string(IDF_HFIELD_COUNT, std::to_string(n));
        kit::put_integer(IDF_HFIELD_WIDTH, state_.width);
        inqwinterror("H1D_Review 170");
        // At the main window's top right corner.
        const kit::Frame main = kit::window_frame(0);
        const int x = main.x + main.width - kit::dialog_size_pixels().width - 1;
        kit::dialog_show(kit::Show::Modeless, std::max(x, 0), main.y + 1);
        inqwinterror("H1D_Review 186");
        refresh();

        WindowLoop loop;
        loop.redraw = [this] { refresh(); };
        ViewCommands view(v_.view, v_.full, [this] { refresh(); });
        view.pan_step = PanStep;
        view.aspect = [this] { return aspect(); };
        add_view_commands(loop, view);
        loop.menu[ID_UPDATE_DATA] = [this](int&) {
            update();
            refresh();
            return Next::Stay;
        };
        loop.menu[ID_EXIT] = leave_with(0);
        ReviewMessages messages;
        messages.step = [this](int by) { step(by); };
        messages.press = [this](const kit::Message& m, int& status) { return mouse(m, status); };
        messages.field_changed = [this] { field_changed(); };
        messages.button = [this](int id, int& status) { return button(id, status); };
        // The dialog's close box is its Exit Review.
        messages.dialog = IDD_H_FIELD_REVIEW;
        messages.closed = leave_with(0);
        messages.redraw = [this] { refresh(); };
        loop.message = review_messages(messages);
        const int status = run_window_loop(loop);
        clear_main_window();
        inqwinterror("H1D_Review 367");
        return status;
    }

private:
    Survey& sv_;
    HFieldReview& state_;
    const ColourFillTable& cft_;
    int& changed_;
    H1DView& v_;

    int count() const { return static_cast<int>(v_.data.sections.size()); }

    // Rebuilds from the points before filtering, so repeated calls do not pile one filter pass on
    // another. When H1D_Grid fails it leaves NXG at 0, the old limits stay and h1d_colorfill draws
    // nothing.
    void grid() {
        ViewBox full = v_.full;
        if (H1D_Grid(v_.data, full.x1, full.x2, full.y1, full.y2) == 0) {
            v_.full = full;
            h1d_filter_data(v_.data, state_.width);
        }
    }

    void set_up_section() {
        // Marked before the outcome is known, so a section that fails is not tried again at every
        // refresh.
        v_.set_up = v_.section;
        const H1DSection& s = v_.data.sections[static_cast<std::size_t>(v_.section)];
        const std::string tx = str_cut(std::string(str_trim(str_write_r8(s.Tx_TrkStn, "(F10.3)"))), MaxTxText);
        const std::string h = s.HCmp == HxComponent ? "Hx" : "Hy";
        v_.titles = {"Tx " + tx + " Real(" + h + ")", "Tx " + tx + " Imag(" + h + ")"};
        kit::put_list(IDF_HFIELD_VIEW, {v_.titles.begin(), v_.titles.end()}, v_.part);
        // A section that cannot be shown leaves the last picture.
        H1DData kept = v_.data;
        // H1D_Plot_Initialize clears entries, points and the grid size before it reads the curves,
        // hence the copy put back on failure. data.section then still names the earlier section,
        // and h1d_update_data refuses to write while the two differ.
        if (H1D_Plot_Initialize(sv_, v_.data, v_.section) != 0) {
            v_.data = std::move(kept);
            return;
        }
        grid();
        v_.view = v_.full;
    }

    void refresh() {
        kit::dialog_select(IDD_H_FIELD_REVIEW);
        kit::put_string(IDF_HFIELD_CURRENT,
                        "Section " + std::to_string(v_.section + 1) + "/" + std::to_string(count()));
        kit::put_trackbar(IDF_HFIELD_TRACKBAR, v_.section + 1);
        // Setting up a section also builds its grid, so the second test matters only while the
        // section stays the same.
        if (v_.section != v_.set_up) {
            set_up_section();
        } else if (v_.regrid || v_.part != v_.drawn_part || state_.width != v_.drawn_width) {
            grid();
        }
        v_.regrid = false;
        v_.drawn_part = v_.part;
        v_.drawn_width = state_.width;
        kit::select_window(0);
        h1d_plot(v_.data, cft_, v_.view, v_.part, v_.titles[static_cast<std::size_t>(v_.part - 1)]);
    }

    // Stops at the first and last section without wrapping; count() is at least 1 here because
    // H1D_Initialize fails on an empty list.
    void step(int by) { v_.section = std::clamp(v_.section + by, 0, count() - 1); }

    void update() {
        if (h1d_update_data(sv_, v_.data, v_.section) != 0) return;
        changed_ = 1;
        if (H1D_Plot_Initialize(sv_, v_.data, v_.section) == 0) {
            ViewBox full = v_.full;
            // Gridded without the filter, since the curves now hold the filtered values. A later
            // grid() call, after a skip, another part or another width, filters them anew.
            if (H1D_Grid(v_.data, full.x1, full.x2, full.y1, full.y2) == 0) v_.full = full;
        }
    }

    // A zoom box keeps the shape the view has on the screen.
    double aspect() const {
        const GraphicsMap map = current_graphics_map();
        return std::fabs(map.sy * (v_.view.y2 - v_.view.y1)) /
               std::max(std::fabs(map.sx * (v_.view.x2 - v_.view.x1)), 1.0e-30);
    }

    Next mouse(const kit::Message& m, int& status) {
        if (m.value3 != 0) return Next::Stay;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int box = 0;
        IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
        if (box == MainWindowClosed) return end_loop(status, MainWindowClosed);
        if (box != 0) return Next::Stay;
        if (m.value1 == kit::MouseLeft || m.value1 == kit::MouseRight) {
            // Left skips and right restores, straight in the curves' weights. The grid is marked
            // for rebuilding even when no weight changed.
            if (h1d_set_skip(sv_, v_.data, v_.view, current_graphics_map(), m.value1 == kit::MouseLeft, x1, y1, x2, y2))
                changed_ = 1;
            v_.regrid = true;
        } else if (const int by = wheel_step(m); by != 0) {
            step(by);
        }
        return Next::Stay;
    }

    void field_changed() {
        kit::dialog_select(IDD_H_FIELD_REVIEW);
        const int slider = kit::get_trackbar(IDF_HFIELD_TRACKBAR);
        // The slider counts from 1 and section from 0: with 5 sections, a reading of 7 is cut to 5
        // and gives section 4.
        if (kit::last_error() == kit::NoError && slider >= 1) v_.section = std::min(count(), slider) - 1;
        const int chosen = kit::get_list_selection(IDF_HFIELD_VIEW);
        if (kit::last_error() == kit::NoError && chosen >= 1) v_.part = std::clamp(chosen, 1, 2);
        int width = state_.width;
        if (kit::get_integer(IDF_HFIELD_WIDTH, width) && kit::last_error() == kit::NoError)
            state_.width = std::clamp(width, 1, 999);
    }

    Next button(int id, int& status) {
        if (id == IDF_HFIELD_EXIT) return end_loop(status, 0);
        if (id == IDF_HFIELD_UPDATE) update();
        return Next::Stay;
    }
};

}  // namespace

int H1D_Review(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& DataChanged) {
    if (sv.NMTD < 1) return 1;
    state.shown = H1DView{};
    return HFieldWindow(sv, state, cft, DataChanged).run();
}

}  // namespace kestrel
