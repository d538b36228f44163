// The plain form of dialog 112, without the map.
#include "review/qcm_review.h"

#include "foundation/resource.h"
#include "interaction/review_controls.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"
#include "review/qcm_fields.h"

namespace kestrel {

// Returns 0 after Continue and 2 after Cancel or the closing of the dialog. fields.read() runs on
// Continue only, so the other ways out take over nothing from the controls.
int CSLine_Dialog00(Survey& sv) {
    qcm_clamp_header(sv);
    ConfigFields fields(sv, qcm_controlled_source(sv));
    WindowScope scope;
    // Declared after scope and so destroyed before it: the dialog goes first, then the window
    // scope.
    DialogLife dialog(IDD_SURVEY_CONFIG);
    fields.put();
    kit::dialog_show(kit::Show::Modeless);
    WindowLoop loop;
    loop.window = -1;
    loop.message = [&](const kit::Message& m, int& status) {
        if (m.kind == kit::PushButton && m.value1 == IDF_CFG_CONTINUE) {
            fields.read();
            status = 0;
            return Next::Leave;
        }
        if ((m.kind == kit::PushButton && m.value1 == IDF_CFG_CANCEL) ||
            (m.kind == kit::DialogClosed && m.value1 == IDD_SURVEY_CONFIG)) {
            status = 2;
            return Next::Leave;
        }
        return Next::Stay;
    };
    return run_window_loop(loop);
}

}  // namespace kestrel
