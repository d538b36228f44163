/*
 * Lays out a table of three quantities by two limits, all six fields coming from one local helper
 * that fixes their width and range. The ranges travel inside the template, so they are changed
 * here and not where the dialog is shown.
 */
#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

// Starts from the shared real field and overrides its width so two columns fit: 30 + 60 = 90 and
// 92 + 60 = 152, inside the dialog's 156.
kit::Control limit(int id, int x, int y, const char* format, double min, double max) {
    kit::Control f = dialog_parts::real_field(id, x, y, format);
    f.width = 60;
    f.min = min;
    f.max = max;
    return f;
}

}  // namespace

// "Edit Curve Plot Limits": minimum and maximum of the frequency, the
// apparent resistivity and the phase of the curve pages.
kit::DialogTemplate dialog_120() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_CURVE_PLOT_LIMITS;
    d.caption = "Edit Curve Plot Limits";
    d.width = 156;
    d.height = 90;
    constexpr const char* Wide = "(1P,G14.4E1)";
    // Both ends of a quantity share one range, and their order relative to each other is not
    // expressed here. Frequency must be above zero, while resistivity may be exactly 0.
    d.controls = {
        control(IDF_LIMITS_MIN_LABEL, ControlType::Label, 82, 4, 30, 10, "Minimum"),
        control(IDF_LIMITS_MAX_LABEL, ControlType::Label, 118, 4, 30, 10, "Maximum"),
        control(IDF_LIMITS_FREQ_LABEL, ControlType::Label, 4, 18, 70, 10, "Frequency (hertz)"),
        limit(IDF_LIMITS_FREQ_MIN, 30, 30, Wide, 1.0E-7, 1.0E7),
        limit(IDF_LIMITS_FREQ_MAX, 92, 30, Wide, 1.0E-7, 1.0E7),
        control(IDF_LIMITS_ARES_LABEL, ControlType::Label, 4, 44, 70, 10, "Resistivity (ohm-m)"),
        limit(IDF_LIMITS_ARES_MIN, 30, 44, Wide, 0.0, 1.0E21),
        limit(IDF_LIMITS_ARES_MAX, 92, 44, Wide, 0.0, 1.0E21),
        control(IDF_LIMITS_PHASE_LABEL, ControlType::Label, 4, 58, 70, 10, "Phase(Z) (mrad)"),
        limit(IDF_LIMITS_PHASE_MIN, 30, 58, "(F14.1)", -3142.0, 3142.0),
        limit(IDF_LIMITS_PHASE_MAX, 92, 58, "(F14.1)", -3142.0, 3142.0),
        continue_button(IDF_LIMITS_CONTINUE, 20, 72),
        cancel_button(IDF_LIMITS_CANCEL, 86, 72),
    };
    return d;
}

}  // namespace kestrel
