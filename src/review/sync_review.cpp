/*
 * Runs the interactive review of phase sections until the user saves, exits or closes the main
 * window. The window loop passes menu, mouse and dialog events to SyncWindow, whose handlers
 * change the SyncReview state and leave drawing to refresh. A change of section takes effect in
 * refresh, which compares the wanted section with the loaded one and swaps the data. Skip flags
 * and polarity flips reach the curves at once, whereas Auto Sync results are kept in SyncReview
 * and handed on by save.
 */
#include "review/sync_review.h"

#include <algorithm>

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

// Holds references only, so the survey, the review state, the file name and the changed flag must
// outlive run. Sections count from 0 here and from 1 in the dialog.
class SyncWindow {
public:
    SyncWindow(Survey& sv, SyncReview& r, const ColourFillTable& cft, const std::string& file, bool& changed)
        : sv_(sv), cft_(cft), file_(file), changed_(changed), r_(r) {}

    int run() {
        WindowScope scope(IDR_SYNC_REVIEW_MENU);
        // Fills the section list that the clamp, count and slider below need, so a failure ends
        // the review before the dialog is made.
        if (const int status = Sync_Initialize(sv_, r_.data); status != 0) return status;
        const int n = static_cast<int>(r_.data.sections.size());
        // Sync_Initialize has just numbered the curves' sections from 1 in iView, so the first
        // curve gives section 0.
        r_.section = std::clamp(sv_.hMTD[0].iView - 1, 0, n - 1);
        DialogLife dialog(IDD_SYNC_REVIEW);
        scope.enable(kit::FieldChanged);
        set_up_slider(IDF_SYNC_TRACKBAR, n);
        kit::put_string(IDF_SYNC_COUNT, std::to_string(n));
        show_dialog_top_right();
        inqwinterror("Sync_Review 214");
        // set_up is still -1, so this first call loads the section as well as drawing it.
        refresh();

        WindowLoop loop;
        loop.redraw = [this] { refresh(); };
        ViewCommands view(r_.view, r_.extent, [this] { refresh(); });
        view.pan_step = PanStep;
        add_view_commands(loop, view);
        loop.menu[ID_EXPORT_PNG] = [this](int&) {
            Sync_Plot_PNG(sync_png_name(file_), r_.data, cft_, r_.view);
            refresh();
            return Next::Stay;
        };
        loop.menu[ID_FLIP_TX_POLARITY] = [this](int& status) { return flip(status); };
        loop.menu[ID_SYNC_SAVE_DATA] = [this](int& status) { return save(status); };
        loop.menu[ID_EXIT] = leave_with(2);
        ReviewMessages messages;
        messages.step = [this](int by) { step(by); };
        messages.press = [this](const kit::Message& m, int&) { return mouse(m); };
        messages.field_changed = [this] { field_changed(); };
        messages.button = [this](int id, int& status) { return button(id, status); };
        // The dialog's close box is its Exit Review.
        messages.dialog = IDD_SYNC_REVIEW;
        messages.closed = leave_with(2);
        messages.redraw = [this] { refresh(); };
        loop.message = review_messages(messages);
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
    SyncReview& r_;

    // Loads data only when section differs from set_up; otherwise it draws r_.data as it stands,
    // so zoom and pan survive a redraw and edits have to rebuild the grid themselves.
    void refresh() {
        const int n = static_cast<int>(r_.data.sections.size());
        kit::dialog_select(IDD_SYNC_REVIEW);
        kit::put_string(IDF_SYNC_CURRENT, "Section " + std::to_string(r_.section + 1) + "/" + std::to_string(n));
        kit::put_trackbar(IDF_SYNC_TRACKBAR, r_.section + 1);
        if (r_.section != r_.set_up) {
            // Has to run while set_up still names the section in r_.data. Going from an
            // auto-synced section 0 to section 1 stores the data under 0; section 1 then comes
            // from the map if it was kept there, else from the curves.
            if (r_.current_adjusted) r_.adjusted[r_.set_up] = r_.data;
            r_.set_up = r_.section;
            const auto kept = r_.adjusted.find(r_.section);
            r_.current_adjusted = kept != r_.adjusted.end();
            if (r_.current_adjusted) {
                r_.data = kept->second;
            } else {
                // Skip flags and flips made earlier in such a section come back here, since they
                // were written to the curves.
                Sync_Plot_Initialize(sv_, r_.data, r_.section);
            }
            Sync_Grid(r_.data, r_.section);
            // A rejected grid size leaves no grid to measure, and the previous extent stays.
            if (r_.data.NXG > 0 && r_.data.NYG > 0)
                r_.extent = {r_.data.xg.front(), r_.data.xg.back(), std::min(r_.data.yg1.front(), r_.data.yg2.front()),
                             std::max(r_.data.yg1.back(), r_.data.yg2.back())};
            r_.view = r_.extent;
        }
        kit::select_window(0);
        Sync_Plot_Show(r_.data, cft_, r_.view);
    }

    // Only moves the index, stopping at the first and last section; the next refresh loads the
    // data.
    void step(int by) { r_.section = std::clamp(r_.section + by, 0, static_cast<int>(r_.data.sections.size()) - 1); }

    // Waits in a message loop of its own, which passes over other events until a mouse button,
    // Escape or the closing of the main window ends it.
    Next flip(int& status) {
        kit::set_cursor(FlipCursor);
        for (;;) {
            const kit::Message m = kit::wait_message();
            if (m.kind == kit::CloseRequest && m.window == 0) {
                kit::set_cursor(0);
                // This loop has consumed the close message, so the status has to carry it to the
                // outer loop.
                status = MainWindowClosed;
                return Next::Leave;
            }
            if (m.kind == kit::KeyDown && m.value1 == kit::KeyEscape) break;
            if (m.kind != kit::MouseButtonDown) continue;
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            int box = 0;
            IGr_SelectMouseBox(m, x1, y1, x2, y2, box);
            if (box == 0 && sync_flip_txsign(sv_, r_.data, r_.view, current_graphics_map(), x1, y1, x2, y2))
                changed_ = true;
            break;
        }
        kit::set_cursor(0);
        // refresh rebuilds the grid only on a change of section, so flipped phases need this call
        // to reach the colours.
        Sync_Grid(r_.data, r_.section);
        refresh();
        return Next::Stay;
    }

    Next save(int& status) {
        // The map may lack this section or hold an older copy, because refresh stores it only on
        // leaving the section.
        if (r_.current_adjusted) r_.adjusted[r_.section] = r_.data;
        for (auto& [section, data] : r_.adjusted) sync_update_hmtd(sv_, data);
        status = 0;
        return Next::Leave;
    }

    Next mouse(const kit::Message& m) {
        const auto b = step_or_pick(m, [this](int by) { step(by); });
        if (!b) return Next::Stay;
        if (sync_set_flag(sv_, r_.data, r_.view, current_graphics_map(), b->flag, b->x1, b->y1, b->x2, b->y2))
            changed_ = true;
        // Skip flags decide which points the fill is built from.
        Sync_Grid(r_.data, r_.section);
        return Next::Stay;
    }

    void field_changed() {
        kit::dialog_select(IDD_SYNC_REVIEW);
        const int slider = kit::get_trackbar(IDF_SYNC_TRACKBAR);
        // Slider position 3 gives index 2, and a position past the end gives the last section.
        // After a read error or at 0 the section stays.
        if (kit::last_error() == kit::NoError && slider >= 1)
            r_.section = std::min(static_cast<int>(r_.data.sections.size()), slider) - 1;
    }

    Next button(int id, int& status) {
        if (id == IDF_SYNC_SAVE) return save(status);
        if (id == IDF_SYNC_EXIT) return end_loop(status, 2);
        if (id == IDF_SYNC_AUTO) {
            sync_auto_phase(sv_, r_.data);
            // Without this flag refresh would drop the new phases on leaving the section, and save
            // would pass over them.
            r_.current_adjusted = true;
            Sync_Grid(r_.data, r_.section);
        }
        return Next::Stay;
    }
};

}  // namespace

std::string sync_png_name(const std::string& DataFile) {
    const std::string path(str_trim(DataFile));
    return path.substr(0, static_cast<std::size_t>(index_fext(path))) + "resync.png";
}

int Sync_Review(Survey& sv, SyncReview& r, const ColourFillTable& cft, const std::string& DataFile, bool& changed) {
    changed = false;
    if (sv.NMTD < 1) return 1;
    // Drops sections kept from an earlier review and puts set_up back to -1, which forces the
    // first load.
    r = SyncReview{};
    return SyncWindow(sv, r, cft, DataFile, changed).run();
}

}  // namespace kestrel
