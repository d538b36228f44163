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

class HFieldWindow {
public:
    HFieldWindow(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& changed)
        : sv_(sv), state_(state), cft_(cft), changed_(changed) {}

    int run() {
        if (const int status = H1D_Initialize(sv_, d_); status != 0) return status;
        WindowScope scope(IDR_H_FIELD_MENU);
        if (const int status = H1D_Plot_Initialize(sv_, d_, 0); status != 0) return status;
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
        ViewCommands view(view_, full_, [this] { refresh(); });
        view.pan_step = PanStep;
        view.aspect = [this] { return aspect(); };
        add_view_commands(loop, view);
        loop.menu[ID_UPDATE_DATA] = [this](int&) {
            update();
            refresh();
            return Next::Stay;
        };
        loop.menu[ID_EXIT] = leave_with(0);
        loop.message = [this](const kit::Message& m, int& status) { return message(m, status); };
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
    H1DData d_;
    int section_ = 0, set_up_ = -1;
    int part_ = H1DRealPart, drawn_part_ = H1DRealPart;
    int drawn_width_ = 1;
    bool regrid_ = false;
    ViewBox view_, full_;
    std::array<std::string, 2> views_;

    int count() const { return static_cast<int>(d_.sections.size()); }

    void grid() {
        ViewBox full = full_;
        if (H1D_Grid(d_, full.x1, full.x2, full.y1, full.y2) == 0) {
            full_ = full;
            h1d_filter_data(d_, state_.width);
        }
    }

    void set_up_section() {
        set_up_ = section_;
        const H1DSection& s = d_.sections[static_cast<std::size_t>(section_)];
        const std::string tx = str_cut(std::string(str_trim(str_write_r8(s.Tx_TrkStn, "(F10.3)"))), MaxTxText);
        const std::string h = s.HCmp == HxComponent ? "Hx" : "Hy";
        views_ = {"Tx " + tx + " Real(" + h + ")", "Tx " + tx + " Imag(" + h + ")"};
        kit::put_list(IDF_HFIELD_VIEW, {views_.begin(), views_.end()}, part_);
        // A section that cannot be shown leaves the last picture.
        H1DData kept = d_;
        if (H1D_Plot_Initialize(sv_, d_, section_) != 0) {
            d_ = std::move(kept);
            return;
        }
        grid();
        view_ = full_;
    }

    void refresh() {
        kit::dialog_select(IDD_H_FIELD_REVIEW);
        kit::put_string(IDF_HFIELD_CURRENT, "Section " + std::to_string(section_ + 1) + "/" + std::to_string(count()));
        kit::put_trackbar(IDF_HFIELD_TRACKBAR, section_ + 1);
        if (section_ != set_up_) {
            set_up_section();
        } else if (regrid_ || part_ != drawn_part_ || state_.width != drawn_width_) {
            grid();
        }
        regrid_ = false;
        drawn_part_ = part_;
        drawn_width_ = state_.width;
        kit::select_window(0);
        h1d_plot(d_, cft_, view_, part_, views_[static_cast<std::size_t>(part_ - 1)]);
    }

    void step(int by) { section_ = std::clamp(section_ + by, 0, count() - 1); }

    void update() {
        if (h1d_update_data(sv_, d_, section_) != 0) return;
        changed_ = 1;
        if (H1D_Plot_Initialize(sv_, d_, section_) == 0) {
            ViewBox full = full_;
            if (H1D_Grid(d_, full.x1, full.x2, full.y1, full.y2) == 0) full_ = full;
        }
    }

    // A zoom box keeps the shape the view has on the screen.
    double aspect() const {
        const GraphicsMap map = current_graphics_map();
        return std::fabs(map.sy * (view_.y2 - view_.y1)) / std::max(std::fabs(map.sx * (view_.x2 - view_.x1)), 1.0e-30);
    }

    Next mouse(const kit::Message& m, int& status) {
        if (m.value3 != 0) return Next::Stay;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int box = 0;
        IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
        if (box == MainWindowClosed) return end_loop(status, MainWindowClosed);
        if (box != 0) return Next::Stay;
        if (m.value1 == kit::MouseLeft || m.value1 == kit::MouseRight) {
            if (h1d_set_skip(sv_, d_, view_, current_graphics_map(), m.value1 == kit::MouseLeft, x1, y1, x2, y2))
                changed_ = 1;
            regrid_ = true;
        } else if (const int by = wheel_step(m); by != 0) {
            step(by);
        }
        return Next::Stay;
    }

    void field_changed() {
        kit::dialog_select(IDD_H_FIELD_REVIEW);
        const int slider = kit::get_trackbar(IDF_HFIELD_TRACKBAR);
        if (kit::last_error() == kit::NoError && slider >= 1) section_ = std::min(count(), slider) - 1;
        const int chosen = kit::get_list_selection(IDF_HFIELD_VIEW);
        if (kit::last_error() == kit::NoError && chosen >= 1) part_ = std::clamp(chosen, 1, 2);
        int width = state_.width;
        if (kit::get_integer(IDF_HFIELD_WIDTH, width) && kit::last_error() == kit::NoError)
            state_.width = std::clamp(width, 1, 999);
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = key_step(m); by != 0) step(by);
                break;
            case kit::MouseButtonDown:
                if (mouse(m, status) == Next::Leave) return Next::Leave;
                break;
            case kit::FieldChanged: field_changed(); break;
            case kit::PushButton:
                if (m.value1 == IDF_HFIELD_EXIT) return end_loop(status, 0);
                if (m.value1 == IDF_HFIELD_UPDATE) update();
                break;
            // The dialog's close box is its Exit Review.
            case kit::DialogClosed:
                if (dialog_closed(m, IDD_H_FIELD_REVIEW)) return end_loop(status, 0);
                break;
            default: break;
        }
        refresh();
        return Next::Stay;
    }
};

}  // namespace

int H1D_Review(Survey& sv, HFieldReview& state, const ColourFillTable& cft, int& DataChanged) {
    if (sv.NMTD < 1) return 1;
    return HFieldWindow(sv, state, cft, DataChanged).run();
}

}  // namespace kestrel
