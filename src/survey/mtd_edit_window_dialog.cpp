/*
 * Runs the modal dialog that edits the survey's data window: limits on station, frequency,
 * resistivity and phase, and drop marks for transmitters and Z types. The settings are first
 * limited to the data in place, then put into the controls, and read back only when the dialog
 * ends with its continue button. The texts shown at the start are carried from filling to reading,
 * so both must work on the same loaded dialog.
 */
#include <algorithm>
#include <array>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "survey/mtd_edit.h"
#include "survey/mtd_edit_fields.h"

namespace kestrel {

namespace {

constexpr const char* Proc = "MTD_DropWinData_Dialog";

// Grid columns of the transmitter and Z-type grids.
constexpr int DropColumn = 1;
constexpr int NameColumn = 2;

// v limited to [lo, hi]; lo wins when the range is empty (no data).
template <class T>
T limit(T v, T lo, T hi) {
    // With lo 5 and hi 3, a v of 4 gives 3 from the min and 5 from the max, so lo comes back;
    // std::clamp would be undefined for such a range.
    return std::max(lo, std::min(v, hi));
}

// The window settings limited to the data, as the dialog opens on them.
void clamp_to_data(Survey& sv) {
    // This writes into the survey before the dialog is shown, so the limited values stay there
    // whichever button ends it.
    DataWindowRecord& w = sv.DataWindow;
    const DataStatsRecord& d = sv.DataStats;
    const double stn_lo = std::max(d.StnMin, -1.0E9), stn_hi = std::min(d.StnMax, 1.0E9);
    w.WindowStnLow = limit(w.WindowStnLow, stn_lo, stn_hi);
    w.WindowStnHigh = limit(w.WindowStnHigh, stn_lo, stn_hi);
    const float f_lo = std::max(d.FreqMin, 1.0E-6f), f_hi = std::min(d.FreqMax, 1.0E5f);
    // The frequency limits start from DPlusSettings, not from the window's own FreqLow and
    // FreqHigh, so what those held before is replaced at each opening.
    w.FreqLow = limit(sv.DPlusSettings.DPlusFreqMin, f_lo, f_hi);
    w.FreqHigh = limit(sv.DPlusSettings.DPlusFreqMax, f_lo, f_hi);
    const float r_lo = std::max(d.AResMin, 1.0E-6f), r_hi = std::min(d.AResMax, 1.0E6f);
    w.AResLow = limit(w.AResLow, r_lo, r_hi);
    w.AResHigh = limit(w.AResHigh, r_lo, r_hi);
    const float p_lo = std::max(d.ZPhzMin, -PhaseLimit), p_hi = std::min(d.ZPhzMax, PhaseLimit);
    w.PhaseLow = limit(w.PhaseLow, p_lo, p_hi);
    w.PhaseHigh = limit(w.PhaseHigh, p_lo, p_hi);
}

// The texts shown in the real fields, for reading them back.
struct WindowShown {
    ShownReal stn_low, stn_high, freq_low, freq_high, ares_low, ares_high, phase_low, phase_high;
};

WindowShown fill_controls(const Survey& sv) {
    const DataWindowRecord& w = sv.DataWindow;
    WindowShown shown;
    shown.stn_low = put_real_shown(IDF_WINDOW_STN_LOW, w.WindowStnLow);
    shown.stn_high = put_real_shown(IDF_WINDOW_STN_HIGH, w.WindowStnHigh);
    kit::put_checkbox(IDF_WINDOW_FREQ_ON, w.FreqWindowOn);
    shown.freq_low = put_real_shown(IDF_WINDOW_FREQ_LOW, w.FreqLow);
    shown.freq_high = put_real_shown(IDF_WINDOW_FREQ_HIGH, w.FreqHigh);
    kit::put_checkbox(IDF_WINDOW_ARES_ON, w.AResWindowOn);
    shown.ares_low = put_real_shown(IDF_WINDOW_ARES_LOW, w.AResLow);
    shown.ares_high = put_real_shown(IDF_WINDOW_ARES_HIGH, w.AResHigh);
    kit::put_checkbox(IDF_WINDOW_PHASE_ON, w.PhaseWindowOn);
    shown.phase_low = put_real_shown(IDF_WINDOW_PHASE_LOW, w.PhaseLow);
    shown.phase_high = put_real_shown(IDF_WINDOW_PHASE_HIGH, w.PhaseHigh);
    kit_check(Proc);
    // Grid rows count from 1 and the tables from 0, so entry n stands in row n + 1; read_controls
    // must use the same shift or the drop marks move to a neighbour.
    kit::grid_set_rows(IDF_WINDOW_TX_GRID, sv.NCSTx);
    for (int n = 0; n < sv.NCSTx; ++n) {
        kit::grid_put_checkbox(IDF_WINDOW_TX_GRID, DropColumn, n + 1, w.TxDrop[n]);
        kit::grid_put_real(IDF_WINDOW_TX_GRID, NameColumn, n + 1, sv.hCSTx[n].Tx_TrkStn);
    }
    for (int n = 0; n < MaxZType; ++n) {
        kit::grid_put_checkbox(IDF_WINDOW_ZTYPE_GRID, DropColumn, n + 1, w.ZTypeDrop[n]);
        kit::grid_put_string(IDF_WINDOW_ZTYPE_GRID, NameColumn, n + 1, w.ZTypeLabel[n]);
    }
    kit_check(Proc);
    return shown;
}

// Needs the dialog still loaded and the texts that fill_controls returned for it. The name columns
// are for display and are not read back.
void read_controls(Survey& sv, const WindowShown& shown) {
    DataWindowRecord& w = sv.DataWindow;
    get_real_shown(IDF_WINDOW_STN_LOW, shown.stn_low, w.WindowStnLow);
    get_real_shown(IDF_WINDOW_STN_HIGH, shown.stn_high, w.WindowStnHigh);
    w.FreqWindowOn = kit::get_checkbox(IDF_WINDOW_FREQ_ON);
    get_real_shown(IDF_WINDOW_FREQ_LOW, shown.freq_low, w.FreqLow);
    get_real_shown(IDF_WINDOW_FREQ_HIGH, shown.freq_high, w.FreqHigh);
    w.AResWindowOn = kit::get_checkbox(IDF_WINDOW_ARES_ON);
    get_real_shown(IDF_WINDOW_ARES_LOW, shown.ares_low, w.AResLow);
    get_real_shown(IDF_WINDOW_ARES_HIGH, shown.ares_high, w.AResHigh);
    w.PhaseWindowOn = kit::get_checkbox(IDF_WINDOW_PHASE_ON);
    get_real_shown(IDF_WINDOW_PHASE_LOW, shown.phase_low, w.PhaseLow);
    get_real_shown(IDF_WINDOW_PHASE_HIGH, shown.phase_high, w.PhaseHigh);
    for (int n = 0; n < sv.NCSTx; ++n) w.TxDrop[n] = kit::grid_get_checkbox(IDF_WINDOW_TX_GRID, DropColumn, n + 1);
    for (int n = 0; n < MaxZType; ++n)
        w.ZTypeDrop[n] = kit::grid_get_checkbox(IDF_WINDOW_ZTYPE_GRID, DropColumn, n + 1);
    kit_check(Proc);
}

}  // namespace

int MTD_DropWinData_Dialog(Survey& sv) {
    clamp_to_data(sv);
    // Kept because loading the new dialog changes which one the kit calls address.
    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_WINDOW_DATA);
    kit_check(Proc);
    const WindowShown shown = fill_controls(sv);

    const int button = kit::dialog_show(kit::Show::Modal);
    kit_check(Proc);
    int status = 2;  // Cancel, or the dialog closed through its close box
    if (button == IDF_WINDOW_CONTINUE) {
        // Has to come before dialog_unload, since the values are still in the controls.
        read_controls(sv, shown);
        status = 0;
    }
    kit::dialog_unload();
    kit_check(Proc);
    // An earlier dialog is selected again only when there was one and it is still loaded, so that
    // the caller's next kit calls reach its own controls.
    if (previous != 0 && kit::dialog_loaded(previous)) kit::dialog_select(previous);
    return status;
}

}  // namespace kestrel
