#include "shell/review_data.h"

#include <algorithm>

#include "foundation/log_file.h"
#include "review/qcs_review.h"
#include "shell/mtd_io.h"

namespace kestrel {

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
    rs.curve = std::clamp(rs.curve, 0, sv.NMTD - 1);

    for (;;) {
        switch (ReviewMode) {
            case ReviewPseudosection:
                qcs.changed = false;
                QCS_Review(sv, qcs, p.colours, run.DataFile, rs.curve, ReviewMode);
                if (qcs.changed) run.DataChanged = 1;
                rs.last_view = ReviewPseudosection;
                break;
            case ReviewCurve:
            case ReviewStation:
                // The curve and station views come with their own windows.
                logtext("The curve and station views are not available: back to the pseudosections.");
                ReviewMode = ReviewPseudosection;
                break;
            case ReviewSave: {
                run.DataChanged = 1;
                run.StaticsChanged = 1;
                const int status = put_data(p);
                if (status != 0) return status;
                ReviewMode = rs.last_view;
                break;
            }
            case ReviewMainClosed: return 3;
            default: return 0;
        }
    }
}

}  // namespace kestrel
