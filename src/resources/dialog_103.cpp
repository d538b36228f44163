#include <string>

#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

kit::Control number_field(int id, int x, int y) {
    kit::Control f = dialog_parts::real_field(id, x, y, "(G10.4E1)");
    f.width = 44;
    return f;
}

}  // namespace

// "Static-Correction Filter": the width and frequency of a moving-average
// filter, and the dipole length and station spacing it works from.
kit::DialogTemplate dialog_103() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_STATIC_FILTER;
    d.caption = "Static-Correction Filter";
    d.width = 183;
    d.height = 99;
    kit::Control spacing = number_field(IDF_FILTER_SPACING, 132, 46);
    spacing.min = 1.0E-9;
    spacing.max = 9.999E9;
    kit::Control dipole = number_field(IDF_FILTER_DIPOLE, 60, 46);
    dipole.min = 1.0E-9;
    dipole.max = 9.999E9;
    d.controls = {
        control(IDF_FILTER_WIDTH_LABEL, ControlType::Label, 8, 10, 50, 10, "Filter will be"),
        number_field(IDF_FILTER_WIDTH, 60, 8),
        control(IDF_FILTER_WIDTH_UNIT, ControlType::Label, 108, 6, 72, 20, "dipole lengths wide = 1000 feet"),
        control(IDF_FILTER_FREQ_LABEL, ControlType::Label, 8, 30, 50, 10, "at frequency"),
        number_field(IDF_FILTER_FREQ, 60, 28),
        control(IDF_FILTER_FREQ_UNIT, ControlType::Label, 108, 30, 40, 10, "hertz."),
        control(IDF_FILTER_DIPOLE_LABEL, ControlType::Label, 8, 48, 50, 10, "Dipole length is"),
        dipole,
        control(IDF_FILTER_DIPOLE_UNIT, ControlType::Label, 108, 48, 22, 10, "kft ="),
        spacing,
        control(IDF_FILTER_SPACING_UNIT, ControlType::Label, 132, 60, 44, 10, "stn #"),
        continue_button(IDF_FILTER_CONTINUE, 36, 78),
        cancel_button(IDF_FILTER_CANCEL, 100, 78),
    };
    return d;
}

}  // namespace kestrel
