/*
 * Lets the user edit the Auto Skip criteria in a grid, then zeroes the weights of the points they
 * reject and refits the splines. The caller's criteria change only after Continue, so a cancelled
 * dialog leaves them alone. Weights are only lowered here: a second run with looser limits does
 * not bring back points skipped by the first.
 */
#include <array>
#include <string>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"
#include "survey/mtd_edit.h"
#include "survey/mtd_edit_fields.h"
#include "survey/mtd_spline.h"

namespace kestrel {

namespace {

constexpr const char* Proc = "MTD_AutoSkip_Dialog";

// Grid columns of dialog 126.
constexpr int ApplyColumn = 1;
constexpr int LabelColumn = 2;
constexpr int LowColumn = 3;
constexpr int HighColumn = 4;

// Rows (0-based) whose low or high limit is not used.
constexpr bool low_used(int row) { return row == 0 || row == 1 || row == 4; }
// Both functions must agree with apply_criteria: row 4 tests only its low limit, rows 2, 3 and 5
// only their high one.
constexpr bool high_used(int row) { return row != 4; }

// Zeroes the weights a rejecting row names; counts a point once per row that
// newly skips it (the row's tested weight still above SkipWeight).
void skip(float& tested, float& other, bool both, int& count) {
    // Compared before zeroing, so a weight already at zero adds nothing. With both weights in use,
    // a point failing rows 0 and 1 counts once, since row 0 zeroes the phase weight too; one
    // failing rows 1 and 2 counts twice, since row 1 leaves the magnitude weight.
    if (tested > SkipWeight) ++count;
    tested = 0.0f;
    if (both) other = 0.0f;
}

int apply_criteria(Survey& sv, const AutoSkipCriteria& criteria) {
    const auto& r = criteria.rows;
    int count = 0;
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& rec = sv.hMTD[i];
        // Zxx and Zyy curves keep their weights whatever the criteria say.
        if (rec.ZCmp == Zxx || rec.ZCmp == Zyy) continue;
        for (int k = 0; k < rec.nFreq; ++k) {
            float& mw = rec.Z_mwgt[k];
            float& pw = rec.Z_pwgt[k];
            // A value equal to a limit passes. The phase rows 1 and 3 zero the phase weight alone,
            // so the point's magnitude stays in use; the other rows zero both.
            if (r[0].apply && (rec.SRes[k] < r[0].low || rec.SRes[k] > r[0].high)) skip(mw, pw, true, count);
            if (r[1].apply && (rec.ZPfld[k] < r[1].low || rec.ZPfld[k] > r[1].high)) skip(pw, mw, false, count);
            if (r[2].apply && rec.ARes_pcterr[k] > r[2].high) skip(mw, pw, true, count);
            if (r[3].apply && rec.Z_perr[k] > r[3].high) skip(pw, mw, false, count);
            // A negative coherence, or roughness in the next test, is not judged and cannot reject
            // the point.
            if (r[4].apply && rec.Coher[k] >= 0.0f && rec.Coher[k] < r[4].low) skip(mw, pw, true, count);
            if (r[5].apply && rec.ARrgh[k] >= 0.0f && rec.ARrgh[k] > r[5].high) skip(mw, pw, true, count);
        }
    }
    return count;
}

}  // namespace

int MTD_AutoSkip_Dialog(AutoSkipCriteria& criteria) {
    const int previous = kit::dialog_current();
    kit::dialog_load(IDD_AUTO_SKIP);
    kit_check(Proc);
    std::array<ShownReal, AutoSkipCriteria::NRows> low, high;
    for (int i = 0; i < AutoSkipCriteria::NRows; ++i) {
        const AutoSkipRow& row = criteria.rows[i];
        // Grid rows count from 1, criteria rows from 0.
        const int g = i + 1;
        kit::grid_put_checkbox(IDF_AUTOSKIP_GRID, ApplyColumn, g, row.apply);
        kit::grid_put_string(IDF_AUTOSKIP_GRID, LabelColumn, g, row.label);
        low[i] = grid_put_real_shown(IDF_AUTOSKIP_GRID, LowColumn, g, row.low);
        high[i] = grid_put_real_shown(IDF_AUTOSKIP_GRID, HighColumn, g, row.high);
        for (int c = 1; c <= 4; ++c) {
            // Hidden cells are still filled and read back; their unchanged text returns the stored
            // limit exactly.
            const bool hidden = (c == LowColumn && !low_used(i)) || (c == HighColumn && !high_used(i));
            kit::grid_set_cell_state(IDF_AUTOSKIP_GRID, c, g,
                                     hidden ? kit::FieldState::Hidden : kit::FieldState::Enabled);
        }
    }
    kit_check(Proc);

    const int button = kit::dialog_show(kit::Show::Modal);
    kit_check(Proc);
    int status = 2;  // Cancel, or the dialog closed through its close box
    if (button == IDF_AUTOSKIP_CONTINUE) {
        status = 0;
        for (int i = 0; i < AutoSkipCriteria::NRows; ++i) {
            AutoSkipRow& row = criteria.rows[i];
            const int g = i + 1;
            row.apply = kit::grid_get_checkbox(IDF_AUTOSKIP_GRID, ApplyColumn, g);
            grid_get_real_shown(IDF_AUTOSKIP_GRID, LowColumn, g, low[i], row.low);
            grid_get_real_shown(IDF_AUTOSKIP_GRID, HighColumn, g, high[i], row.high);
        }
        kit_check(Proc);
    }
    kit::dialog_unload();
    kit_check(Proc);
    if (previous != 0 && kit::dialog_loaded(previous)) kit::dialog_select(previous);
    return status;
}

int mtd_autoskip(Survey& sv, AutoSkipCriteria& criteria, int& DataChanged) {
    const int status = MTD_AutoSkip_Dialog(criteria);
    if (status != 0) return status;
    DataChanged = 1;
    logtext(" ");
    logtext("Applying Auto Skip criteria.");
    const int count = apply_criteria(sv, criteria);
    // Has to follow apply_criteria, so that the refit sees the new weights.
    const int spline_status = mtd_spline(sv);
    logtext(std::to_string(count) + " data points have been skipped.");
    return spline_status;
}

}  // namespace kestrel
