#include <string>
#include <utility>

#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

using dialog_parts::control;
using kit::ControlType;

kit::Control text_field(int id, int x, int y, int width, int length) {
    kit::Control c = control(id, ControlType::TextField, x, y, width, 12, "text");
    c.length = length;
    return c;
}

kit::Control integer_field(int id, int x, int y, int width, int min, int max) {
    kit::Control c = control(id, ControlType::IntegerField, x, y, width, 12, "0");
    c.min = min;
    c.max = max;
    return c;
}

kit::Control real(int id, int x, int y, int width, const char* format, double min, double max) {
    kit::Control c = dialog_parts::real_field(id, x, y, format);
    c.width = width;
    c.min = min;
    c.max = max;
    return c;
}

}  // namespace

// "Verify EDI file header values": the header texts and the acquisition
// date, units and component orientation, the UTM datum and zone, the
// reference point (grid or latitude and longitude), the information lines,
// the switches and the file name. Shown modeless: every button is a message.
kit::DialogTemplate dialog_104() {
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_EDI_HEADER;
    d.caption = "Verify EDI file header values";
    d.width = 330;
    d.height = 300;
    NumberedLabels label(IDF_EDI_LABELS);
    kit::Control info = control(IDF_EDI_INFO, ControlType::Grid, 6, 186, 318, 66);
    info.rows = 32;
    info.columns = {grid_column(kit::GridColumnType::Text, "Information Block Text", 300, "", false)};
    kit::Control group = control(IDF_EDI_REF_GROUP, ControlType::Group, 170, 92, 154, 56, "Reference. grid point");
    kit::Control y_azimuth = real(IDF_EDI_Y_AZIMUTH, 122, 118, 40, "(F8.0)", -360.0, 360.0);
    kit::Control one_file =
        control(IDF_EDI_ONE_FILE_PER_STN, ControlType::CheckBox, 110, 258, 100, 10, "Write one EDI file/station");
    one_file.checked = true;
    d.controls = {
        label(6, 8, 30, "Line"),
        text_field(IDF_EDI_LINE, 40, 6, 60, 16),
        label(110, 8, 30, "Project"),
        text_field(IDF_EDI_PROJECT, 144, 6, 180, 128),
        label(6, 24, 30, "for"),
        text_field(IDF_EDI_FOR, 40, 22, 120, 128),
        label(170, 24, 20, "Job"),
        text_field(IDF_EDI_JOB, 196, 22, 60, 16),
        label(262, 24, 12, "on"),
        integer_field(IDF_EDI_MONTH, 276, 22, 16, 1, 12),
        integer_field(IDF_EDI_DAY, 292, 22, 16, 1, 31),
        integer_field(IDF_EDI_YEAR, 308, 22, 16, 0, 99),
        label(6, 40, 30, "by"),
        text_field(IDF_EDI_BY, 40, 38, 120, 128),
        label(170, 40, 30, "State"),
        text_field(IDF_EDI_STATE, 202, 38, 122, 32),
        label(170, 56, 30, "Country"),
        text_field(IDF_EDI_COUNTRY, 202, 54, 122, 64),
        label(6, 56, 34, "Units"),
        control(IDF_EDI_LENGTH_UNIT, ControlType::DropDown, 40, 54, 40, 40),
        control(IDF_EDI_UTM, ControlType::CheckBox, 6, 74, 160, 10, "Station East,North is in UTM meters"),
        without_closing(control(IDF_EDI_LATLON_FROM_UTM, ControlType::PushButton, 170, 72, 154, 14,
                                "Set station lat,lon from UTM m east,north")),
        control(IDF_EDI_DATUM_LABEL, ControlType::Label, 6, 92, 40, 10, "UTM Datum"),
        control(IDF_EDI_DATUM, ControlType::DropDown, 50, 90, 114, 120),
        control(IDF_EDI_ZONE_LABEL, ControlType::Label, 6, 106, 40, 10, "UTM Zone"),
        control(IDF_EDI_ZONE, ControlType::DropDown, 50, 104, 70, 120),
        control(IDF_EDI_HEMISPHERE, ControlType::DropDown, 122, 104, 42, 40),
        label(6, 120, 60, "Cmp  X Azimuth"),
        real(IDF_EDI_X_AZIMUTH, 66, 118, 30, "(F8.0)", -360.0, 360.0),
        label(98, 120, 22, "=> Y"),
        y_azimuth,
        label(6, 136, 40, "Z positive"),
        control(IDF_EDI_Z_POSITIVE, ControlType::DropDown, 50, 134, 40, 40),
        group,
        control(IDF_EDI_REF_EAST_LABEL, ControlType::Label, 176, 104, 40, 10, "Easting"),
        real(IDF_EDI_REF_EAST, 220, 102, 98, "(F12.1)", -9.9E9, 9.9E9),
        control(IDF_EDI_REF_NORTH_LABEL, ControlType::Label, 176, 118, 40, 10, "Northing"),
        real(IDF_EDI_REF_NORTH, 220, 116, 98, "(F12.1)", -9.9E9, 9.9E9),
        control(IDF_EDI_REF_ELEV_LABEL, ControlType::Label, 176, 132, 40, 10, "Elevation"),
        real(IDF_EDI_REF_ELEV, 220, 130, 98, "(F12.1)", -9.9E9, 9.9E9),
        control(IDF_EDI_REF_LON_LABEL, ControlType::Label, 6, 154, 70, 10, "Ref point Longitude"),
        integer_field(IDF_EDI_LON_DEG, 80, 152, 24, 0, 180),
        integer_field(IDF_EDI_LON_MIN, 106, 152, 20, 0, 60),
        real(IDF_EDI_LON_SEC, 128, 152, 34, "(F6.3)", 0.0, 60.0),
        control(IDF_EDI_LON_EW, ControlType::DropDown, 164, 152, 30, 40),
        control(IDF_EDI_REF_LAT_LABEL, ControlType::Label, 6, 170, 70, 10, "Ref point Latitude"),
        integer_field(IDF_EDI_LAT_DEG, 80, 168, 24, 0, 90),
        integer_field(IDF_EDI_LAT_MIN, 106, 168, 20, 0, 60),
        real(IDF_EDI_LAT_SEC, 128, 168, 34, "(F6.3)", 0.0, 60.0),
        control(IDF_EDI_LAT_NS, ControlType::DropDown, 164, 168, 30, 40),
        control(IDF_EDI_REF_AT_STATIONS, ControlType::CheckBox, 210, 154, 114, 10, "Ref Points at Stations"),
        info,
        control(IDF_EDI_STATIC_CORRECTED, ControlType::CheckBox, 6, 258, 100, 10, "Save Static-Corrected Data"),
        one_file,
        label(6, 274, 50, "EDI file name"),
        text_field(IDF_EDI_FILE_NAME, 60, 272, 140, 64),
        without_closing(continue_button(IDF_EDI_CONTINUE, 210, 272)),
        without_closing(cancel_button(IDF_EDI_CANCEL, 270, 272)),
    };
    return d;
}

}  // namespace kestrel
