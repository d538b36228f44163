/*
 * Runs the D+ settings dialog and edits the survey's settings record in place. The fields are
 * filled once from the clamped settings; after the first change, each pass of the message loop
 * reads them back into the record, recounts the output points through mtd_dplus_count and shows
 * the result. The texts remembered at filling let an unedited field give back its exact value.
 * Continue takes one more pass before the loop ends, while Cancel puts back the copy taken after
 * clamping.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/resource.h"
#include "kit/kit.h"
#include "survey/mtd_dplus.h"
#include "survey/mtd_edit_fields.h"

namespace kestrel {

namespace {

constexpr const char* Proc = "MTD_DPlus_Dialog";

// Copies a label table into strings for the kit's lists. The braces pick the vector's
// iterator-range constructor, because the array's iterators do not convert to std::string.
template <std::size_t N>
std::vector<std::string> labels(const std::array<const char*, N>& list) {
    return {list.begin(), list.end()};
}

// The texts shown in the real fields, for reading them back.
struct DPlusShown {
    ShownReal freq_min, freq_max, increment, ares_floor, phase_floor;
};

DPlusShown fill_controls(const DPlusSettingsRecord& s) {
    using D = DPlusSettingsRecord;
    kit::put_list(IDF_DPLUS_SPACING, labels(D::SpacingLabel), s.DPlusSpacing);
    DPlusShown shown;
    shown.freq_min = put_real_shown(IDF_DPLUS_FREQ_MIN, s.DPlusFreqMin);
    shown.freq_max = put_real_shown(IDF_DPLUS_FREQ_MAX, s.DPlusFreqMax);
    shown.increment = put_real_shown(IDF_DPLUS_INCREMENT, s.DPlusIncrement);
    kit::put_integer(IDF_DPLUS_POINTS, s.nDPlusFreq);
    kit::set_field_state(IDF_DPLUS_POINTS, kit::FieldState::Greyed);
    kit::put_list(IDF_DPLUS_METHOD, labels(D::MethodLabel), s.DPlusMethod);
    kit::put_list(IDF_DPLUS_DIAG_METHOD, labels(D::DiagMethodLabel), s.DPlusDiagMethod);
    shown.ares_floor = put_real_shown(IDF_DPLUS_ARES_FLOOR, s.DPlusAResFloor);
    shown.phase_floor = put_real_shown(IDF_DPLUS_PHASE_FLOOR, s.DPlusPhaseFloor);
    kit::put_checkbox(IDF_DPLUS_FIT_Z_FROM_PHASE, s.FitZFromPhase != 0);
    kit::put_list(IDF_DPLUS_PHASE_SMOOTHING, labels(D::PhaseSmoothingLabel), s.PhaseSmoothing);
    return shown;
}

// The selection is 1-based, like the setting it fills; one outside 1..count leaves the setting as
// it was.
void read_list(int control, int count, int& value) {
    const int selected = kit::get_list_selection(control);
    if (selected >= 1 && selected <= count) value = selected;
}

// A frequency or increment is taken only when it is a positive number: the
// point count divides by them and halves them.
void read_positive(int control, const ShownReal& shown, float& value) {
    // A rejected entry, say 0 or -2, leaves the last accepted value in the record, so the point
    // count stays defined while the user is still typing.
    float v = value;
    if (get_real_shown(control, shown, v) && v > 0.0f && std::isfinite(v)) value = v;
}

void read_controls(DPlusSettingsRecord& s, const DPlusShown& shown) {
    read_list(IDF_DPLUS_SPACING, 2, s.DPlusSpacing);
    read_positive(IDF_DPLUS_FREQ_MIN, shown.freq_min, s.DPlusFreqMin);
    read_positive(IDF_DPLUS_FREQ_MAX, shown.freq_max, s.DPlusFreqMax);
    read_positive(IDF_DPLUS_INCREMENT, shown.increment, s.DPlusIncrement);
    read_list(IDF_DPLUS_METHOD, 4, s.DPlusMethod);
    read_list(IDF_DPLUS_DIAG_METHOD, 3, s.DPlusDiagMethod);
    get_real_shown(IDF_DPLUS_ARES_FLOOR, shown.ares_floor, s.DPlusAResFloor);
    get_real_shown(IDF_DPLUS_PHASE_FLOOR, shown.phase_floor, s.DPlusPhaseFloor);
    s.FitZFromPhase = kit::get_checkbox(IDF_DPLUS_FIT_Z_FROM_PHASE) ? 1 : 0;
    read_list(IDF_DPLUS_PHASE_SMOOTHING, 3, s.PhaseSmoothing);
}

// Spacing 1..2 and method 1..4 are the same ranges that read_controls accepts from the lists.
void clamp_settings(DPlusSettingsRecord& s) {
    s.DPlusSpacing = std::clamp(s.DPlusSpacing, 1, 2);
    s.DPlusIncrement = std::clamp(s.DPlusIncrement, 0.1f, 10.0f);
    s.DPlusAResFloor = std::clamp(s.DPlusAResFloor, 0.1f, 100.0f);
    s.DPlusPhaseFloor = std::clamp(s.DPlusPhaseFloor, 1.0f, 1000.0f);
    s.DPlusMethod = std::clamp(s.DPlusMethod, 1, 4);
}

// Shows the point count of the settings, and the increment only when it applies.
void show_count(const DPlusSettingsRecord& s) {
    const kit::FieldState state = s.DPlusSpacing == 1 ? kit::FieldState::Enabled : kit::FieldState::Greyed;
    kit::set_field_state(IDF_DPLUS_INCREMENT, state);
    kit::set_field_state(IDF_DPLUS_INCREMENT_UNIT, state);
    kit::put_integer(IDF_DPLUS_POINTS, s.nDPlusFreq);
}

// Window 0 is current only for the clearing; the window selected before is made current again if
// it is still open.
void clear_main_window() {
    if (!kit::window_open(0)) return;
    const int current = kit::current_window();
    kit::select_window(0);
    kit::clear_window();
    if (kit::window_open(current)) kit::select_window(current);
}

}  // namespace

int MTD_DPlus_Dialog(Survey& sv) {
    DPlusSettingsRecord& s = sv.DPlusSettings;
    clamp_settings(s);
    // Taken after the clamp, so Cancel restores settings within range rather than the raw values
    // found on entry.
    const DPlusSettingsRecord saved = s;

    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_DPLUS_INTERPOLATION);
    kit::enable_messages(kit::FieldChanged, true);
    const DPlusShown shown = fill_controls(s);
    kit_check(Proc);
    kit::dialog_show(kit::Show::SemiModeless);
    kit_check(Proc);

    bool read_back = false;
    bool done = false;
    int status = 0;
    for (;;) {
        // The field calls name a control but no dialog, so this dialog is made current before each
        // pass reads or writes them.
        kit::dialog_select(IDD_DPLUS_INTERPOLATION);
        if (read_back) read_controls(s, shown);
        // The count may swap the range or double the increment in s, but the fields keep the
        // user's texts. The next read starts again from those texts, so a doubled increment does
        // not pile up from pass to pass.
        mtd_dplus_count(s, sv.nDataFreq);
        show_count(s);
        kit_check(Proc);
        // Tested after the read and the count, so Continue leaves with the final entries and an
        // nDPlusFreq that matches them.
        if (done) break;

        const kit::Message m = kit::wait_message();
        // Comes before the dialog filter, so the request ends the loop whichever dialog the
        // message names. Edits already read stay in s, unlike on Cancel.
        if (m.kind == kit::CloseRequest) {
            s.DPlusDone = 0;
            status = 3;
            break;
        }
        if (m.dialog != IDD_DPLUS_INTERPOLATION) continue;
        if (m.kind == kit::FieldChanged) {
            read_back = true;
        } else if (m.kind == kit::PushButton && m.value1 == IDF_DPLUS_CONTINUE) {
            read_back = true;
            done = true;
        } else if ((m.kind == kit::PushButton && m.value1 == IDF_DPLUS_CANCEL) || m.kind == kit::DialogClosed) {
            // The dialog's own close box counts as Cancel.
            s = saved;
            s.DPlusDone = 0;
            status = 1;
            break;
        }
    }

    kit::dialog_select(IDD_DPLUS_INTERPOLATION);
    kit::dialog_unload();
    kit::enable_messages(kit::FieldChanged, false);
    clear_main_window();
    kit_check(Proc);
    if (previous != 0 && kit::dialog_loaded(previous)) kit::dialog_select(previous);
    return status;
}

}  // namespace kestrel
