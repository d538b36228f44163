/*
 * Runs the coupling correction command: a modeless settings dialog, an optional table read, the
 * starting parameters of the curves, then the review. A nonzero status from the dialog or the read
 * ends the command before a curve is changed. The settings are edited in place in the caller's
 * CapacitiveCoupling while the dialog is open, so edits made before a Cancel stay in them.
 */
#include "corrections/wcc_correct.h"

#include <algorithm>
#include <cmath>

#include "corrections/wcc_review.h"
#include "foundation/file_util.h"
#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "foundation/str_helpers.h"
#include "interaction/dialog_fields.h"
#include "interaction/window_loop.h"
#include "kit/kit.h"

namespace kestrel {

namespace {

void show_file(const WccSettings& s, const std::string& path) {
    kit::put_checkbox(IDF_WCC_READ_FILE, s.ReadWCCFile);
    kit::put_string(IDF_WCC_FILE_NAME, str_trim(file_name_part(path).substr(0, 64)));
    inqwinterror("WCC_Correct_Dialog 255");
}

// The tolerance and the checkbox are taken only when the kit reports no error, so an unreadable
// entry leaves the earlier setting. The tolerance is kept at 1.0E-4 or more because wcc_get_iwcc
// accepts only distances strictly below it; at 0 no row would match.
void read_fields(WccSettings& s) {
    kit::dialog_select(IDD_WCC_CORRECTION);
    read_real_field(IDF_WCC_DEFAULT_CAP, s.DefaultWireCap);
    double tolerance = 0.0;
    if (kit::get_real(IDF_WCC_TOLERANCE, tolerance) && kit::last_error() == kit::NoError)
        s.WCCStnTolerance = std::max(1.0E-4, tolerance);
    const bool read = kit::get_checkbox(IDF_WCC_READ_FILE);
    if (kit::last_error() == kit::NoError) s.ReadWCCFile = read;
}

}  // namespace

// The starting tolerance is 0.6 of the station increment's magnitude: an increment of -50 gives
// 30, so a table row midway between two stations, 25 away, is still within reach of both.
int wcc_correct_dialog(const Survey& sv, WccSettings& s, std::string& path) {
    // Stations may run either way along the line; an unknown increment keeps
    // the tolerance as it was.
    if (is_present(sv.CSLine.Stn_Inc)) s.WCCStnTolerance = std::clamp(0.6 * std::fabs(sv.CSLine.Stn_Inc), 0.0, 1.0E6);
    s.DefaultWireCap = std::clamp(s.DefaultWireCap, 0.0f, 10000.0f);

    WindowScope scope;
    kit::dialog_load(IDD_WCC_CORRECTION);
    scope.enable(kit::FieldChanged);
    kit::put_real(IDF_WCC_DEFAULT_CAP, s.DefaultWireCap);
    kit::put_real(IDF_WCC_TOLERANCE, s.WCCStnTolerance);
    show_file(s, path);
    kit::dialog_show(kit::Show::Modeless);
    inqwinterror("WCC_Correct_Dialog 243");

    WindowLoop loop;
    loop.window = -1;
    loop.message = [&](const kit::Message& m, int& status) {
        if (m.kind == kit::FieldChanged) read_fields(s);
        if (m.kind == kit::DialogClosed && m.value1 == IDD_WCC_CORRECTION) {
            status = 1;
            return Next::Leave;
        }
        if (m.kind != kit::PushButton) return Next::Stay;
        if (m.value1 == IDF_WCC_CONTINUE) {
            // Read once more on Continue, so the settings match the fields even if no change
            // message came for the last edit.
            read_fields(s);
            status = 0;
            return Next::Leave;
        }
        if (m.value1 == IDF_WCC_CANCEL) {
            status = 1;
            return Next::Leave;
        }
        if (m.value1 == IDF_WCC_SELECT_FILE) {
            const auto chosen = kit::select_file(kit::FileMode::Open, "Input wcc file|*.wcc|",
                                                 "Vefify input *.wcc file name", path.substr(0, 1024));
            if (chosen && !str_blank(*chosen)) {
                path = *chosen;
                s.ReadWCCFile = true;
            }
            kit::dialog_select(IDD_WCC_CORRECTION);
            show_file(s, path);
        }
        return Next::Stay;
    };
    const int status = run_window_loop(loop);
    // The loop can also end because the dialog was closed, so it is unloaded only if it is still
    // loaded.
    if (kit::dialog_loaded(IDD_WCC_CORRECTION)) {
        kit::dialog_select(IDD_WCC_CORRECTION);
        kit::dialog_unload();
    }
    inqwinterror("WCC_Correct_Dialog 312");
    return status;
}

void wcc_set_parameters(Survey& sv, const CapacitiveCoupling& cc, bool from_file) {
    for (int i = 0; i < sv.NMTD; ++i) {
        MTDRecord& c = sv.hMTD[static_cast<std::size_t>(i)];
        if (!is_tensor_element(c.ZCmp)) {
            if (!from_file) c.Rx_WireCap = 0.0f;
            continue;
        }
        if (from_file) {
            // Integer division turns pairs of ZCmp codes into one table component: 1 and 2 give 1,
            // 3 and 4 give 2.
            const int row = wcc_get_iwcc(cc.table, c.Rx_Stn, (c.ZCmp + 1) / 2, cc.settings.WCCStnTolerance);
            if (row >= 0) {
                const WCCRow& r = cc.table.rows[static_cast<std::size_t>(row)];
                c.Rx_CntRes = r.CntRes;
                c.Rx_SetupLength = r.SetupLength;
                c.Rx_WireCap = r.WireCap;
            } else {
                // Without a matching row the curve keeps its contact resistance and setup length,
                // but a capacitance it already held is replaced.
                c.Rx_WireCap = curvature_default(c, cc.settings.DefaultWireCap);
            }
        } else if (!(std::fabs(c.Rx_WireCap) >= 1.0E-6f)) {
            c.Rx_WireCap = curvature_default(c, cc.settings.DefaultWireCap);
        }
    }
}

int wcc_correct(Survey& sv, bool& WCC_Correction, CapacitiveCoupling& cc, std::string& path) {
    if (!WCC_Correction) {
        if (const int status = wcc_correct_dialog(sv, cc.settings, path); status != 0) return status;
        // WCC_Read may ask for another file and store it in path, so the review below receives the
        // path that was really read.
        if (cc.settings.ReadWCCFile) {
            if (const int status = WCC_Read(cc.table, path); status != 0) return status;
        }
        wcc_set_parameters(sv, cc, cc.settings.ReadWCCFile);
    }
    return WCC_Review(sv, WCC_Correction, cc, path);
}

}  // namespace kestrel
