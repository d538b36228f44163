/*
 * Builds a tall form whose numeric inputs come from one local helper that takes a format and a
 * range for each field. Position inputs are in a column at x = 100; the error, frequency and file
 * name inputs start at x = 70. The range hints beside some fields are separate label texts, so a
 * limit and its hint must be changed together.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

// Overrides the shared field's width with 60, so a field at x = 100 ends at 160 and one at 70 ends
// at 130, 2 units before the unit labels at 162 and 132.
kit::Control number(int id, int x, int y, const char* format, double min, double max) {
    kit::Control c = dialog_parts::real_field(id, x, y, format);
    c.width = 60;
    c.min = min;
    c.max = max;
    return c;
}

}  // namespace

// "Verify MARE2DEM model section x,y": where the first station lies on the
// model section, the Z direction, the data type, errors, frequencies and the
// output name. Shown modeless beside the transmitter and receiver map: every
// button is a message.
kit::DialogTemplate dialog_128() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_MARE2DEM_SECTION;
    d.caption = "Verify MARE2DEM model section x,y";
    d.width = 182;
    d.height = 262;
    NumberedLabels label(IDF_MARE_LABELS);
    // The 1.0E30 bounds leave coordinates practically unlimited, negative values included.
    kit::Control station = number(IDF_MARE_STATION, 100, 16, "(F14.1)", -1.0E30, 1.0E30);
    kit::Control east = number(IDF_MARE_EASTING, 100, 30, "(F14.1)", -1.0E30, 1.0E30);
    kit::Control north = number(IDF_MARE_NORTHING, 100, 44, "(F14.1)", -1.0E30, 1.0E30);
    // A full turn is accepted in either direction, so -90 and 270 are both valid entries for the
    // same heading.
    kit::Control azimuth = number(IDF_MARE_AZIMUTH, 100, 76, "(F8.1)", -360.0, 360.0);
    kit::Control name = control(IDF_MARE_NAME, ControlType::TextField, 70, 222, 60, 12);
    // Limits the text to 64. The endings are shown by a fixed label to the right of the field,
    // which is why the field is for the name without them.
    name.length = 64;
    // The error scale starts at 1 while the three floors start at 0, so a floor can be switched to
    // zero but the scale cannot. The "Drop data >" field needs a positive frequency, from 1.0E-6
    // up.
    d.controls = {
        label(6, 4, 158, "Model Section Trace"),
        label(6, 18, 90, "Station 1"),
        station,
        label(6, 32, 90, "Easting 1"),
        east,
        label(6, 46, 90, "Northing 1"),
        north,
        label(6, 60, 90, "Along-Line Coordinate 1"),
        number(IDF_MARE_MODEL_Y1, 100, 58, "(F14.1)", -1.0E30, 1.0E30),
        control(IDF_MARE_UNIT, ControlType::Label, 162, 60, 8, 10, "m"),
        label(6, 78, 90, "Model Section Azimuth"),
        azimuth,
        label(6, 94, 30, "Z+"),
        control(IDF_MARE_Z_POSITIVE, ControlType::DropDown, 100, 92, 40, 40),
        label(6, 110, 90, "CS output data type"),
        control(IDF_MARE_DATA_TYPE, ControlType::DropDown, 70, 108, 94, 60),
        label(6, 126, 60, "Error Scale"),
        number(IDF_MARE_ERROR_SCALE, 70, 124, "(F14.1)", 1.0, 100.0),
        label(132, 126, 46, "  (1 to 100)"),
        label(6, 140, 60, "E Error Floor"),
        number(IDF_MARE_E_FLOOR, 70, 138, "(F14.1)", 0.0, 100.0),
        label(132, 140, 46, "% (0 to 100)"),
        label(6, 154, 60, "B Error Floor"),
        number(IDF_MARE_B_FLOOR, 70, 152, "(F14.1)", 0.0, 100.0),
        label(132, 154, 46, "% (0 to 100)"),
        label(6, 168, 60, "Z Error Floor"),
        number(IDF_MARE_Z_FLOOR, 70, 166, "(F14.1)", 0.0, 100.0),
        label(132, 168, 46, "% (0 to 100)"),
        label(6, 184, 60, "Drop data >"),
        number(IDF_MARE_DROP_FREQ, 70, 182, "(1P,G14.4E1)", 1.0E-6, 1.0E10),
        label(132, 184, 30, "hertz"),
        control(IDF_MARE_USE_MT_Z, ControlType::CheckBox, 6, 198, 158, 10, "Use MT Z for CS far-field frequencies >"),
        number(IDF_MARE_MT_Z_FREQ, 70, 208, "(1P,G14.4E1)", -1.0E30, 1.0E30),
        label(132, 210, 30, "hertz"),
        label(6, 224, 60, "Output File Name"),
        name,
        label(132, 224, 46, ".EMData .prfl"),
        without_closing(continue_button(IDF_MARE_CONTINUE, 20, 242)),
        without_closing(cancel_button(IDF_MARE_CANCEL, 100, 242)),
    };
    return d;
}

}  // namespace kestrel
