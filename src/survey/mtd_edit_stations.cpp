/*
 * Renumbers stations in two ways: a linear rescaling of the client numbers of all curves, and an
 * offset for the receiver stations of the Zyx and Zyy curves. Each command asks for its numbers in
 * a modal dialog, changes the curves in place and then rebuilds the station table and the
 * statistics. A zero increment is refused before its dialog loads, because the mapping divides by
 * it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "survey/mtd_edit.h"
#include "survey/mtd_edit_fields.h"
#include "survey/mtd_stats.h"
#include "survey/mtd_txrx.h"

namespace kestrel {

namespace {

// The station table, the station list and the statistics after station
// numbers changed, so that later plots and static-correction files see the
// new stations.
void rebuild_stations(Survey& sv) {
    mtd_txrx_list_reset(sv);
    mtd_data_stats(sv);
}

// A numbering with increment 0 maps every station onto one: refused.
bool refuse_zero_increment(double increment, const char* text, const char* title) {
    // True means the user has been told and the command must stop.
    if (increment != 0.0) return false;
    kit::message_box(kit::OK, kit::ExclamationIcon, 1, text, title);
    return true;
}

}  // namespace

int MTD_ScaleStn_Dialog(double current_beg, double current_inc, double& beg, double& inc) {
    constexpr const char* Proc = "MTD_ScaleStn_Dialog";
    if (refuse_zero_increment(current_inc,
                              "The current client station increment is 0: station numbers can not be rescaled.",
                              "Rescale trk & client stn #"))
        return 2;
    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_RESCALE_STATIONS);
    kit_check(Proc);
    kit::put_real(IDF_RESCALE_CURRENT_BEG, current_beg);
    kit::put_real(IDF_RESCALE_CURRENT_INC, current_inc);
    kit::set_field_state(IDF_RESCALE_CURRENT_BEG, kit::FieldState::Greyed);
    kit::set_field_state(IDF_RESCALE_CURRENT_INC, kit::FieldState::Greyed);
    const ShownReal shown_beg = put_real_shown(IDF_RESCALE_NEEDED_BEG, beg);
    const ShownReal shown_inc = put_real_shown(IDF_RESCALE_NEEDED_INC, inc);
    kit_check(Proc);

    const int button = kit::dialog_show(kit::Show::Modal);
    kit_check(Proc);
    int status = 2;  // Cancel, or the dialog closed through its close box
    if (button == IDF_RESCALE_CONTINUE) {
        get_real_shown(IDF_RESCALE_NEEDED_BEG, shown_beg, beg);
        get_real_shown(IDF_RESCALE_NEEDED_INC, shown_inc, inc);
        kit_check(Proc);
        beg = std::clamp(beg, -9.9E9, 9.9E9);
        // Keeps the sign but holds the size to at least 0.001, so the new increment can be a
        // divisor in a later rescaling: 0 becomes 0.001 and -0.0002 becomes -0.001.
        inc = std::copysign(std::max(std::fabs(inc), 0.001), inc == 0.0 ? 1.0 : inc);
        status = 0;
    }
    kit::dialog_unload();
    kit_check(Proc);
    if (previous != 0 && kit::dialog_loaded(previous)) kit::dialog_select(previous);
    return status;
}

int mtd_scalestn(Survey& sv, int& DataChanged) {
    CSLineRecord& line = sv.CSLine;
    const double b0 = line.Stn_Beg;
    const double i0 = line.Stn_Inc;
    double b1 = b0;
    double i1 = i0;
    const int status = MTD_ScaleStn_Dialog(b0, i0, b1, i1);
    if (status != 0) return status;
    DataChanged = 1;
    logtext(" ");
    logtext("Rescaling client station numbers.");
    // Keeps a station's position counted in increments. With b0 = 100, i0 = 1, b1 = 1000 and i1 =
    // 50, station 105 lies 5 increments on and becomes 5 * 50 / 1 + 1000 = 1250.
    auto rescaled = [&](double s) { return (s - b0) * i1 / i0 + b1; };
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        rec.Rx_Stn = rescaled(rec.Rx_Stn);
        // The receiver number is overwritten, not rescaled from its own value, which is why the
        // receiver numbering of the line is set to b1 and i1 below.
        rec.Rx_TrkStn = rec.Rx_Stn;
    }
    // The mapping uses the copies b0 and i0, so the plot limits further down are still converted
    // from the old numbering after these fields change.
    line.Stn_Beg = b1;
    line.Stn_Inc = i1;
    line.Stn_TrkBeg = b1;
    line.Stn_TrkInc = i1;
    // A plot range not set stays not set.
    if (is_present(line.Stn_Left)) line.Stn_Left = rescaled(line.Stn_Left);
    if (is_present(line.Stn_Right)) line.Stn_Right = rescaled(line.Stn_Right);
    rebuild_stations(sv);
    logtext(std::to_string(sv.NMTD) + " client station numbers rescaled.");
    return 0;
}

int MTD_EyStnShift_Dialog(double& offset) {
    constexpr const char* Proc = "MTD_EyStnShift_Dialog";
    offset = std::clamp(offset, -1000.0, 1000.0);
    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_EY_SHIFT);
    kit_check(Proc);
    const ShownReal shown = put_real_shown(IDF_EYSHIFT_OFFSET, offset);
    kit_check(Proc);

    const int button = kit::dialog_show(kit::Show::Modal);
    kit_check(Proc);
    int status = 2;  // Cancel, or the dialog closed through its close box
    if (button == IDF_EYSHIFT_CONTINUE) {
        get_real_shown(IDF_EYSHIFT_OFFSET, shown, offset);
        kit_check(Proc);
        status = 0;
    }
    kit::dialog_unload();
    kit_check(Proc);
    if (previous != 0 && kit::dialog_loaded(previous)) kit::dialog_select(previous);
    return status;
}

int mtd_eystnshift(Survey& sv) {
    if (sv.NMTD < 1) return 1;
    const CSLineRecord& line = sv.CSLine;
    const double trk_beg = line.Stn_TrkBeg;
    const double trk_inc = line.Stn_TrkInc;
    const double beg = line.Stn_Beg;
    const double inc = line.Stn_Inc;
    if (refuse_zero_increment(trk_inc, "The receiver station increment is 0: Ey station numbers can not be shifted.",
                              "Shift Zyx and Zyy stn #s"))
        return 2;
    // Half an increment back: with a receiver increment of 100 the dialog proposes -50.
    double offset = -trk_inc / 2.0;
    const int status = MTD_EyStnShift_Dialog(offset);
    if (status != 0) return status;
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        if (rec.ZCmp != Zyx && rec.ZCmp != Zyy) continue;
        // The offset is added to the stored number, so running the command again shifts the same
        // curves further.
        rec.Rx_TrkStn += offset;
        // Carries the shifted receiver station into client numbering. With trk_beg = 0, trk_inc =
        // 100, beg = 1 and inc = 1, receiver station 300 shifted by -50 is 250, and its client
        // station is 250 * 1 / 100 + 1 = 3.5.
        rec.Rx_Stn = (rec.Rx_TrkStn - trk_beg) * inc / trk_inc + beg;
    }
    rebuild_stations(sv);
    return 0;
}

}  // namespace kestrel
