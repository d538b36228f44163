/*
 * Describes a form as plain data: captions in a left column, inputs from x = 112 and units from x
 * = 180. Nothing here reads or stores a value, so the caller reaches the inputs through their IDF_
 * ids.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Interpolation to equal-interval frequencies": output frequencies, methods and
// error floors of the D+ interpolation. Its caller runs the message loop of the
// semi-modeless dialog, so the buttons do not close it.
kit::DialogTemplate dialog_119() {
    using kit::ControlType;
    using namespace dialog_parts;
    // Label calls pass no id of their own; they all go through this one object, which starts from
    // the base id.
    NumberedLabels text(IDF_DPLUS_LABELS);
    kit::DialogTemplate d;
    d.id = IDD_DPLUS_INTERPOLATION;
    d.caption = "Interpolation to equal-interval frequencies";
    d.width = 260;
    d.height = 234;
    // Kept as a local because the range has to be set before the control is copied into the list.
    // Zero is a valid entry.
    kit::Control points = control(IDF_DPLUS_POINTS, ControlType::IntegerField, 112, 72, 40, 12);
    points.min = 0;
    points.max = 1000000;
    // Braced initialisers run left to right, so the labels are made in the order listed, and a
    // label inserted midway shifts the place of those after it. The increment's unit is built with
    // its own id instead, so code can address that one label by name.
    d.controls = {
        text(8, 8, 100, "Frequency Spacing"),
        control(IDF_DPLUS_SPACING, ControlType::DropDown, 112, 6, 140, 60),
        text(8, 26, 100, "Minimum"),
        real_field(IDF_DPLUS_FREQ_MIN, 112, 24, "(1P,G14.4E1)"),
        text(180, 26, 40, "Hz"),
        text(8, 42, 100, "Maximum"),
        real_field(IDF_DPLUS_FREQ_MAX, 112, 40, "(1P,G14.4E1)"),
        text(180, 42, 40, "Hz"),
        text(8, 58, 100, "Increment"),
        real_field(IDF_DPLUS_INCREMENT, 112, 56, "(F12.1)"),
        control(IDF_DPLUS_INCREMENT_UNIT, ControlType::Label, 180, 58, 60, 10, "log2(Hz)"),
        text(8, 74, 100, "=> # points"),
        points,
        text(8, 94, 104, "Primary Interpolation Method"),
        control(IDF_DPLUS_METHOD, ControlType::DropDown, 112, 92, 140, 60),
        text(8, 110, 104, "Zxx,Zyy Interpolation Method"),
        control(IDF_DPLUS_DIAG_METHOD, ControlType::DropDown, 112, 108, 140, 60),
        text(8, 128, 100, "Error Floor"),
        text(16, 142, 92, "App. Res."),
        real_field(IDF_DPLUS_ARES_FLOOR, 112, 140, "(F12.1)"),
        text(180, 142, 40, "%"),
        text(16, 158, 92, "Z Phase"),
        real_field(IDF_DPLUS_PHASE_FLOOR, 112, 156, "(F12.1)"),
        text(180, 158, 40, "mrad"),
        control(IDF_DPLUS_FIT_Z_FROM_PHASE, ControlType::CheckBox, 8, 174, 160, 12, "Fit | Z | from Phase Slope"),
        text(8, 192, 100, "Phase Smoothing"),
        control(IDF_DPLUS_PHASE_SMOOTHING, ControlType::DropDown, 112, 190, 100, 60),
        without_closing(continue_button(IDF_DPLUS_CONTINUE, 64, 212)),
        without_closing(cancel_button(IDF_DPLUS_CANCEL, 146, 212)),
    };
    return d;
}

}  // namespace kestrel
