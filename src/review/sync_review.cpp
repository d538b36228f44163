#include "review/sync_review.h"

#include <algorithm>
#include <map>

#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/igr_util.h"
#include "interaction/review_window.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/sync_auto.h"
#include "review/sync_draw.h"
#include "review/sync_edit.h"

namespace kestrel {

namespace {

constexpr int FlipCursor = 8;
constexpr double PanStep = 0.875;

class SyncWindow {
public:
    SyncWindow(Survey& sv, const ColourFillTable& cft, const std::string& file, bool& changed)
        : sv_(sv), cft_(cft), file_(file), changed_(changed) {}

    int run() {
        WindowScope scope(IDR_SYNC_REVIEW_MENU);
        if (const int status = Sync_Initialize(sv_, d_); status != 0) return status;
        const int n = static_cast<int>(d_.sections.size());
        section_ = std::clamp(sv_.hMTD[0].iView - 1, 0, n - 1);
        DialogLife dialog(IDD_SYNC_REVIEW);
        scope.enable(kit::FieldChanged);
        set_up_slider(IDF_SYNC_TRACKBAR, n);
        kit::put_string(IDF_SYNC_COUNT, std::to_string(n));
        show_dialog_top_right();
        inqwinterror("Sync_Review 214");
        refresh();

        WindowLoop loop;
        loop.redraw = [this] { refresh(); };
        ViewCommands view(view_, extent_, [this] { refresh(); });
        view.pan_step = PanStep;
        add_view_commands(loop, view);
        loop.menu[ID_EXPORT_PNG] = [this](int&) {
            Sync_Plot_PNG(sync_png_name(file_), d_, cft_, view_);
            refresh();
            return Next::Stay;
        };
        loop.menu[ID_FLIP_TX_POLARITY] = [this](int& status) { return flip(status); };
        loop.menu[ID_SYNC_SAVE_DATA] = [this](int& status) { return save(status); };
        loop.menu[ID_EXIT] = leave_with(2);
        loop.message = [this](const kit::Message& m, int& status) { return message(m, status); };
        const int status = run_window_loop(loop);
        clear_main_window();
        inqwinterror("Sync_Review 417");
        return status;
    }

private:
    Survey& sv_;
    const ColourFillTable& cft_;
    const std::string& file_;
    bool& changed_;
    SyncData d_;
    // Sections Auto Sync ran on, kept until Save Data or the end.
    std::map<int, SyncData> adjusted_;
    bool current_adjusted_ = false;
    int section_ = 0;
    int set_up_ = -1;
    ViewBox view_, extent_;

    void refresh() {
        const int n = static_cast<int>(d_.sections.size());
        kit::dialog_select(IDD_SYNC_REVIEW);
        kit::put_string(IDF_SYNC_CURRENT, "Section " + std::to_string(section_ + 1) + "/" + std::to_string(n));
        kit::put_trackbar(IDF_SYNC_TRACKBAR, section_ + 1);
        if (section_ != set_up_) {
            if (current_adjusted_) adjusted_[set_up_] = d_;
            set_up_ = section_;
            const auto kept = adjusted_.find(section_);
            current_adjusted_ = kept != adjusted_.end();
            if (current_adjusted_) {
                d_ = kept->second;
            } else {
                Sync_Plot_Initialize(sv_, d_, section_);
            }
            Sync_Grid(d_, section_);
            if (d_.NXG > 0 && d_.NYG > 0)
                extent_ = {d_.xg.front(), d_.xg.back(), std::min(d_.yg1.front(), d_.yg2.front()),
                           std::max(d_.yg1.back(), d_.yg2.back())};
            view_ = extent_;
        }
        kit::select_window(0);
        Sync_Plot_Show(d_, cft_, view_);
    }

    void step(int by) { section_ = std::clamp(section_ + by, 0, static_cast<int>(d_.sections.size()) - 1); }

    Next flip(int& status) {
        kit::set_cursor(FlipCursor);
        for (;;) {
            const kit::Message m = kit::wait_message();
            if (m.kind == kit::CloseRequest && m.window == 0) {
                kit::set_cursor(0);
                status = MainWindowClosed;
                return Next::Leave;
            }
            if (m.kind == kit::KeyDown && m.value1 == kit::KeyEscape) break;
            if (m.kind != kit::MouseButtonDown) continue;
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            int box = 0;
            IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
            if (box == 0 && sync_flip_txsign(sv_, d_, view_, current_graphics_map(), x1, y1, x2, y2)) changed_ = true;
            break;
        }
        kit::set_cursor(0);
        Sync_Grid(d_, section_);
        refresh();
        return Next::Stay;
    }

    Next save(int& status) {
        if (current_adjusted_) adjusted_[section_] = d_;
        for (auto& [section, data] : adjusted_) sync_update_hmtd(sv_, data);
        status = 0;
        return Next::Leave;
    }

    Next mouse(const kit::Message& m) {
        const auto b = step_or_pick(m, [this](int by) { step(by); });
        if (!b) return Next::Stay;
        if (sync_set_flag(sv_, d_, view_, current_graphics_map(), b->flag, b->x1, b->y1, b->x2, b->y2)) changed_ = true;
        Sync_Grid(d_, section_);
        return Next::Stay;
    }

    Next message(const kit::Message& m, int& status) {
        switch (m.kind) {
            case kit::KeyDown:
                if (const int by = key_step(m); by != 0) step(by);
                break;
            case kit::MouseButtonDown: mouse(m); break;
            case kit::FieldChanged: {
                kit::dialog_select(IDD_SYNC_REVIEW);
                const int slider = kit::get_trackbar(IDF_SYNC_TRACKBAR);
                if (kit::last_error() == kit::NoError && slider >= 1)
                    section_ = std::min(static_cast<int>(d_.sections.size()), slider) - 1;
                break;
            }
            case kit::PushButton:
                if (m.value1 == IDF_SYNC_SAVE) return save(status);
                if (m.value1 == IDF_SYNC_EXIT) return end_loop(status, 2);
                if (m.value1 == IDF_SYNC_AUTO) {
                    sync_auto_phase(sv_, d_);
                    current_adjusted_ = true;
                    Sync_Grid(d_, section_);
                }
                break;
            // The dialog's close box is its Exit Review.
            case kit::DialogClosed:
                if (dialog_closed(m, IDD_SYNC_REVIEW)) return end_loop(status, 2);
                break;
            default: break;
        }
        refresh();
        return Next::Stay;
    }
};

}  // namespace

std::string sync_png_name(const std::string& DataFile) {
    const std::string path(str_trim(DataFile));
    return path.substr(0, static_cast<std::size_t>(index_fext(path))) + "resync.png";
}

int Sync_Review(Survey& sv, const ColourFillTable& cft, const std::string& DataFile, bool& changed) {
    changed = false;
    if (sv.NMTD < 1) return 1;
    return SyncWindow(sv, cft, DataFile, changed).run();
}

}  // namespace kestrel
