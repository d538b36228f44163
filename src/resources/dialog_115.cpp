#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

kit::Control limit(int id, int x, int y, const char* format, double min, double max) {
    kit::Control f = dialog_parts::real_field(id, x, y, format);
    f.width = 60;
    f.min = min;
    f.max = max;
    return f;
}

}  // namespace

// "Edit Plot Limits": minimum and maximum of the frequency, the apparent
// resistivity, the phase and the field magnitudes of the Plot Curves pages.
kit::DialogTemplate dialog_115() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_EDIT_PLOT_LIMITS;
    d.caption = "Edit Plot Limits";
    d.width = 156;
    d.height = 122;
    constexpr const char* Wide = "(1P,G14.4E1)";
    constexpr double Lo = 1.0E-20, Hi = 1.0E20;
    d.controls = {
        control(IDF_PLOT_MIN_LABEL, ControlType::Label, 30, 4, 60, 10, "Minimum"),
        control(IDF_PLOT_MAX_LABEL, ControlType::Label, 92, 4, 60, 10, "Maximum"),
        control(IDF_PLOT_FREQ_LABEL, ControlType::Label, 4, 14, 148, 9, "Frequency (hertz)"),
        limit(IDF_PLOT_FREQ_MIN, 30, 23, Wide, Lo, Hi),
        limit(IDF_PLOT_FREQ_MAX, 92, 23, Wide, Lo, Hi),
        control(IDF_PLOT_ARES_LABEL, ControlType::Label, 4, 36, 148, 9, "Resistivity (ohm-m)"),
        limit(IDF_PLOT_ARES_MIN, 30, 45, Wide, Lo, Hi),
        limit(IDF_PLOT_ARES_MAX, 92, 45, Wide, Lo, Hi),
        control(IDF_PLOT_PHASE_LABEL, ControlType::Label, 4, 58, 148, 9, "Phase(Z) (mrad)"),
        limit(IDF_PLOT_PHASE_MIN, 30, 67, "(F14.1)", -3142.0, 3142.0),
        limit(IDF_PLOT_PHASE_MAX, 92, 67, "(F14.1)", -3142.0, 3142.0),
        control(IDF_PLOT_E_LABEL, ControlType::Label, 4, 80, 26, 9, "|E|  (nV/m)"),
        limit(IDF_PLOT_E_MIN, 30, 80, Wide, Lo, Hi),
        limit(IDF_PLOT_E_MAX, 92, 80, Wide, Lo, Hi),
        control(IDF_PLOT_H_LABEL, ControlType::Label, 4, 93, 26, 9, "|H| (pT)"),
        limit(IDF_PLOT_H_MIN, 30, 93, Wide, Lo, Hi),
        limit(IDF_PLOT_H_MAX, 92, 93, Wide, Lo, Hi),
        continue_button(IDF_PLOT_LIMITS_CONTINUE, 20, 106),
        cancel_button(IDF_PLOT_LIMITS_CANCEL, 86, 106),
    };
    return d;
}

}  // namespace kestrel
