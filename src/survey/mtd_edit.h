// The bulk data-editing commands of the main menu: Auto Skip, Drop Skipped
// Data, Window Data and Drop, Rescale station numbers and Shift Ey stations,
// with their dialogs. Each returns its status: 0 done, 1 no curves, 2 Cancel
// (also a dialog closed through its close box), or the status of the last
// table rebuild it runs.
#pragma once

#include <array>
#include <string>

#include "survey/mtd_data.h"

namespace kestrel {

// One criterion of Auto Skip.
struct AutoSkipRow {
    std::string label;  // 22 characters
    bool apply = false;
    float low = 0.0f;
    float high = 0.0f;
};

// The Auto Skip criteria, kept by the caller for the run: rows 0..5 test the
// apparent resistivity, phase, resistivity error, phase error, coherence and
// roughness of each point.
struct AutoSkipCriteria {
    static constexpr int NRows = 6;
    std::array<AutoSkipRow, NRows> rows = {{
        {"Apparent Resistivity", false, 0.001f, 1.0E6f},
        {"Impedance Phase (mrad)", false, -3142.0f, 3142.0f},
        {"App. Res. Error (%)", false, 0.0f, 100.0f},
        {"Imp. Phase Error(mrad)", false, 0.0f, 1000.0f},
        {"Coherence (0 to 1)", false, 0.5f, 1.0f},
        {"Roughness", true, 0.0f, 5.0f},
    }};
};

// Auto Skip (dialog 126): zero weights of the Zxy, Zyx, ... points that the
// applied criteria reject, then refit the splines. Sets DataChanged after
// Continue. Status 2 on Cancel, else that of mtd_spline.
int mtd_autoskip(Survey& sv, AutoSkipCriteria& criteria, int& DataChanged);
int MTD_AutoSkip_Dialog(AutoSkipCriteria& criteria);

// Drop Skipped Data: removes the points whose magnitude weight is below
// SkipWeight and the curves left empty, then rebuilds the tables, the
// statistics and the splines. Sets DataChanged. Status 1 when there are no
// curves, else that of mtd_spline.
int mtd_drop_skipped_data(Survey& sv, int& DataChanged);

// Window Data and Drop (dialog 122, settings in sv.DataWindow): removes the
// curves and points outside the windows and the curves of the dropped
// transmitters and Z types, then rebuilds as Drop Skipped Data. Sets
// DataChanged after Continue. Status 2 on Cancel, else that of mtd_spline.
int mtd_drop_windowed_data(Survey& sv, int& DataChanged);
int MTD_DropWinData_Dialog(Survey& sv);

// Rescale station numbers (dialog 134): maps every curve's client station
// number from the current numbering (Stn_Beg, Stn_Inc) onto the needed one
// and makes receiver and client numbering coincide; rebuilds the station
// table and the statistics. Sets DataChanged after Continue. Status 2 on
// Cancel (or when the current increment is 0), else 0.
int mtd_scalestn(Survey& sv, int& DataChanged);
// beg, inc: the needed numbering in and out.
int MTD_ScaleStn_Dialog(double current_beg, double current_inc, double& beg, double& inc);

// Shift Ey stations (dialog 130): adds an offset (proposed: half a receiver
// station back) to the receiver station of every Zyx and Zyy curve and
// renumbers its client station; rebuilds the station table and the
// statistics. Never sets DataChanged. Status 1 when there are no curves,
// 2 on Cancel (or when the receiver increment is 0), else 0.
int mtd_eystnshift(Survey& sv);
int MTD_EyStnShift_Dialog(double& offset);

}  // namespace kestrel
