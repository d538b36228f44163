#include <string>

#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

using dialog_parts::control;
using kit::ControlType;

kit::Control label(int id, int x, int y, int width, const char* text) {
    return control(id, ControlType::Label, x, y + 2, width, 10, text);
}

kit::Control text(int id, int x, int y, int width, int length) {
    kit::Control c = control(id, ControlType::TextField, x, y, width, 12);
    c.length = length;
    return c;
}

kit::Control number(int id, int x, int y, const char* format, double min = -9.9E9, double max = 9.9E9) {
    kit::Control c = dialog_parts::real_field(id, x, y, format);
    c.width = 56;
    c.min = min;
    c.max = max;
    return c;
}

}  // namespace

// "CSAMT/NSAMT survey configuration": the line header, station numbering,
// the transmitters, the default component orientation, the UTM datum and
// zone and the optional station file. Shown modeless: every button is a
// message.
kit::DialogTemplate dialog_112() {
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_SURVEY_CONFIG;
    d.caption = "CSAMT/NSAMT survey configuration";
    d.width = 345;
    d.height = 367;
    kit::Control grid = control(IDF_CFG_TX_GRID, ControlType::Grid, 6, 194, 333, 62);
    grid.rows = 4;
    using kit::GridColumnType;
    grid.columns = {grid_column(GridColumnType::Real, "Tx Stn #", 44, "(F12.1)", false),
                    grid_column(GridColumnType::Real, "Length (m)", 44, "(F12.1)", false),
                    grid_column(GridColumnType::Real, "Azimuth", 40, "(F12.1)", false),
                    grid_column(GridColumnType::Real, "Easting", 50, "(F12.1)", false),
                    grid_column(GridColumnType::Real, "Northing", 50, "(F12.1)", false),
                    grid_column(GridColumnType::Real, "Separation", 44, "(F12.1)", true),
                    grid_column(GridColumnType::Real, "Direction", 40, "(F12.1)", true)};
    kit::Control count = control(IDF_CFG_STN_COUNT, ControlType::IntegerField, 296, 164, 40, 12);
    kit::Control utm = control(IDF_CFG_UTM, ControlType::CheckBox, 6, 318, 130, 10, "Stn east,north are in UTM meters");
    d.controls = {
        label(1015, 6, 6, 40, "Project"),
        text(IDF_CFG_JOB_NAME, 50, 6, 289, 128),
        label(1036, 6, 20, 40, "Area"),
        text(IDF_CFG_JOB_AREA, 50, 20, 289, 128),
        label(1004, 6, 34, 40, "for"),
        text(IDF_CFG_JOB_FOR, 50, 34, 289, 128),
        label(1005, 6, 48, 40, "by"),
        text(IDF_CFG_JOB_BY, 50, 48, 289, 128),
        label(1010, 6, 62, 40, "Job #"),
        text(IDF_CFG_JOB_NUMBER, 50, 62, 80, 16),
        label(1011, 140, 62, 24, "Date"),
        text(IDF_CFG_JOB_DATE, 166, 62, 80, 16),
        label(1033, 6, 78, 40, "Array"),
        control(IDF_CFG_ARRAY, ControlType::DropDown, 50, 78, 60, 50),
        label(1028, 140, 78, 50, "Length Units"),
        control(IDF_CFG_LENGTH_UNIT, ControlType::DropDown, 192, 78, 40, 40),
        label(1043, 6, 94, 40, "Line Name"),
        text(IDF_CFG_LINE_NAME, 50, 94, 60, 16),
        label(1044, 116, 94, 44, "Line Number"),
        number(IDF_CFG_LINE_NUMBER, 162, 94, "(F12.1)"),
        label(1045, 224, 94, 48, "Line Azimuth"),
        number(IDF_CFG_LINE_AZIMUTH, 272, 94, "(F12.1)"),
        label(1048, 330, 94, 14, "deg"),
        label(1104, 6, 112, 120, "Station Number Rescaling"),
        label(1105, 6, 124, 40, "Stn #"),
        label(1057, 50, 124, 56, "Beginning"),
        label(1060, 110, 124, 56, "Increment"),
        label(1053, 6, 136, 40, "TRK"),
        number(IDF_CFG_TRK_BEG, 50, 136, "(F12.2)"),
        number(IDF_CFG_TRK_INC, 110, 136, "(F12.2)"),
        label(1055, 6, 150, 40, "Rescaled"),
        number(IDF_CFG_STN_BEG, 50, 150, "(F12.2)"),
        number(IDF_CFG_STN_INC, 110, 150, "(F12.2)"),
        label(1062, 176, 124, 120, "Pseudosection Plotting"),
        label(1069, 176, 136, 40, "Stn Left"),
        number(IDF_CFG_STN_LEFT, 216, 136, "(F12.2)"),
        label(1070, 176, 150, 40, "Stn Right"),
        number(IDF_CFG_STN_RIGHT, 216, 150, "(F12.2)"),
        label(1076, 250, 164, 44, "=> # Stn"),
        count,
        label(1051, 6, 182, 80, "CS Transmitter"),
        grid,
        label(1065, 6, 262, 120, "Default EM Cmp Orientation"),
        label(1117, 6, 274, 40, "X Azimuth"),
        number(IDF_CFG_X_AZIMUTH, 50, 274, "(F12.1)", -360.0, 360.0),
        label(1118, 116, 274, 40, "Z Positive"),
        control(IDF_CFG_Z_POSITIVE, ControlType::DropDown, 158, 274, 40, 40),
        without_closing(control(IDF_CFG_DEFAULT_ORIENTATION, ControlType::PushButton, 206, 272, 133, 14,
                                "Set data to default EM cmp orientation")),
        control(IDF_CFG_Y_AZIMUTH_TEXT, ControlType::Label, 6, 290, 333, 8,
                "=> Y Azimuth = -180, phase(Zxy) should be in 3rd quadrant,"),
        control(IDF_CFG_QUADRANT_TEXT, ControlType::Label, 6, 298, 333, 8, "and phase(Zyx) in first quadrant"),
        control(IDF_CFG_MEDIAN_ZXY, ControlType::Label, 6, 306, 160, 8, "median phase(Zxy) data = -3149 mrad"),
        control(IDF_CFG_MEDIAN_ZYX, ControlType::Label, 176, 306, 160, 8, "median phase(Zyx) data = +0785 mrad"),
        utm,
        control(IDF_CFG_DATUM_LABEL, ControlType::Label, 140, 320, 40, 10, "UTM Datum"),
        text(IDF_CFG_DATUM, 182, 318, 70, 32),
        control(IDF_CFG_ZONE_LABEL, ControlType::Label, 6, 334, 40, 10, "UTM Zone"),
        control(IDF_CFG_ZONE, ControlType::DropDown, 50, 332, 70, 120),
        control(IDF_CFG_HEMISPHERE, ControlType::DropDown, 124, 332, 46, 40),
        label(1122, 176, 332, 16, ".stn"),
        control(IDF_CFG_STN_FILE, ControlType::Label, 194, 334, 90, 10),
        without_closing(control(IDF_CFG_READ_STN, ControlType::PushButton, 286, 332, 53, 13, "Read stn file")),
        label(1123, 6, 346, 200, "Optional stn file (may include heading,pitch,roll columns)."),
        without_closing(continue_button(IDF_CFG_CONTINUE, 228, 348)),
        without_closing(cancel_button(IDF_CFG_CANCEL, 289, 348)),
    };
    return d;
}

}  // namespace kestrel
