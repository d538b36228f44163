/*
 * Pairs two frequency fields from a local helper with a check box, and hands the result back as a
 * template that holds no starting frequencies.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

// Gives both cut-offs the same range, 1 to 8192, and a width that ends at 100 + 56 = 156, just
// before the unit label at 162.
kit::Control frequency_field(int id, int y) {
    kit::Control c = dialog_parts::control(id, kit::ControlType::RealField, 100, y, 56, 12);
    c.min = 1.0;
    c.max = 8192.0;
    c.format = "(1P,G10.4E1)";
    return c;
}

}  // namespace

// "Merge NS and CS": the two cut-off frequencies of the natural-source and
// controlled-source merge, and whether the static shifts are frozen in.
kit::DialogTemplate dialog_125() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_NSCS_MERGE;
    d.caption = "Merge NS and CS";
    d.width = 200;
    d.height = 84;
    // The cut-offs are independent: with 10 in the upper field and 100 in the lower one, the
    // captions describe bands that overlap from 10 to 100.
    d.controls = {
        control(IDF_NSCS_CS_LABEL, ControlType::Label, 8, 10, 88, 10, "Use CSAMT data above"),
        frequency_field(IDF_NSCS_CS_CUTOFF, 8),
        control(IDF_NSCS_CS_UNIT, ControlType::Label, 162, 10, 30, 10, "hertz"),
        control(IDF_NSCS_NS_LABEL, ControlType::Label, 8, 26, 88, 10, "Use NSAMT data below"),
        frequency_field(IDF_NSCS_NS_CUTOFF, 24),
        control(IDF_NSCS_NS_UNIT, ControlType::Label, 162, 26, 30, 10, "hertz"),
        control(IDF_NSCS_FREEZE, ControlType::CheckBox, 8, 44, 184, 10, "Freeze static shift corrections"),
        continue_button(IDF_NSCS_CONTINUE, 40, 62),
        cancel_button(IDF_NSCS_CANCEL, 110, 62),
    };
    return d;
}

}  // namespace kestrel
