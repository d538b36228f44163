/*
 * Runs the review as a loop over modes, starting with the pseudosection. Each view is handed
 * ReviewMode, and its value after the call picks the next case: another view, a save, or the end.
 * The curve and station in ReviewState carry the position from view to view, and edits reach
 * RunState through the views' changed flags.
 */
#include "shell/review_data.h"

#include <algorithm>

#include "foundation/log_file.h"
#include "review/curve_review.h"
#include "review/qcs_review.h"
#include "shell/mtd_io.h"

namespace kestrel {

namespace {

// The first curve of the station in Z-type order, else `kept`.
int first_curve_of(const Survey& sv, int station, int kept) {
    // Entries of iMTD outside the curve table are passed over.
    if (station < 0 || station >= sv.NCSRx) return kept;
    for (int c : sv.hCSRx[static_cast<std::size_t>(station)].iMTD)
        if (c >= 0 && c < sv.NMTD) return c;
    return kept;
}

}  // namespace

int Review_Data(Program& p) {
    Survey& sv = p.survey;
    ReviewState& rs = p.review;
    RunState& run = p.run;
    int ReviewMode = ReviewPseudosection;
    inqwinterror("Review_Data 375");
    if (sv.NMTD < 1) return 1;
    logtext_reset();
    PseudosectionReview& qcs = rs.pseudosection;
    if (const int status = QCS_Initialize(sv, qcs.sections); status != 0) return status;
    // The curve is remembered between calls, and the survey may since have shrunk: curve 40 of a
    // survey now holding 12 becomes 11. The check for NMTD above keeps the bounds in order.
    rs.curve = std::clamp(rs.curve, 0, sv.NMTD - 1);

    for (;;) {
        switch (ReviewMode) {
            case ReviewPseudosection:
                qcs.changed = false;
                QCS_Review(sv, qcs, p.colours, run.DataFile, rs.curve, ReviewMode);
                // Only ever raised here, so a view without edits does not hide earlier unsaved
                // ones.
                if (qcs.changed) run.DataChanged = 1;
                rs.last_view = ReviewPseudosection;
                break;
            case ReviewCurve:
                rs.curves.changed = false;
                QCC_Review(sv, rs.curves, rs.curve, ReviewMode);
                if (rs.curves.changed) run.DataChanged = 1;
                rs.last_view = ReviewCurve;
                if (ReviewMode == ReviewStation) {
                    const int station = sv.hMTD[static_cast<std::size_t>(rs.curve)].iCSRx;
                    if (station >= 0) rs.station = station;
                }
                break;
            case ReviewStation: {
                const int before = rs.station;
                rs.curves.changed = false;
                QCT_Review(sv, rs.curves, rs.station, ReviewMode);
                if (rs.curves.changed) run.DataChanged = 1;
                rs.last_view = ReviewStation;
                // A station left as it was keeps the curve last reviewed, not the station's first.
                if (ReviewMode == ReviewCurve && rs.station != before)
                    rs.curve = first_curve_of(sv, rs.station, rs.curve);
                break;
            }
            case ReviewSave: {
                run.DataChanged = 1;
                // Makes put_data include the static-correction step even when no view reported a
                // change.
                run.StaticsChanged = 1;
                const int status = put_data(p);
                if (status != 0) return status;
                // Only the view cases set last_view, so this cannot lead straight back to the
                // save.
                ReviewMode = rs.last_view;
                break;
            }
            case ReviewMainClosed: return 3;
            default: return 0;
        }
    }
}

}  // namespace kestrel
