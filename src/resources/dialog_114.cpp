#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

// "Plot data curves": the station slider with its ends, stations per page,
// error bars, stepping, the limits and text-block editors, export and exit.
// Shown modeless: every button is a message.
kit::DialogTemplate dialog_114() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_PLOT_CURVES;
    d.caption = "Plot data curves";
    d.width = 128;
    d.height = 176;
    const auto button = [](int id, int x, int y, int width, const char* text) {
        return without_closing(control(id, ControlType::PushButton, x, y, width, 13, text));
    };
    kit::Control caption = control(IDF_PLOT_SELECT_LABEL, ControlType::Label, 6, 2, 116, 9, "Select Station");
    caption.align = kit::Align::Centre;
    kit::Control slider = control(IDF_PLOT_STATION, ControlType::Trackbar, 6, 12, 116, 12);
    slider.min = 0;
    slider.max = 100;
    kit::Control last = control(IDF_PLOT_LAST, ControlType::Label, 64, 25, 58, 9, "1000.0");
    last.align = kit::Align::Right;
    kit::Control spin = control(IDF_PLOT_STATIONS_PER_PAGE, ControlType::IntegerSpin, 70, 54, 52, 12, "1");
    spin.min = 1;
    spin.max = 7;
    kit::Control bars = control(IDF_PLOT_ERROR_BARS, ControlType::CheckBox, 6, 70, 116, 10, "Plot error bars");
    bars.checked = true;
    d.controls = {
        caption,
        slider,
        control(IDF_PLOT_FIRST, ControlType::Label, 6, 25, 58, 9, "0.0"),
        last,
        button(IDF_PLOT_PREVIOUS, 6, 37, 56, "&Previous"),
        button(IDF_PLOT_NEXT, 66, 37, 56, "&Next"),
        control(IDF_PLOT_PER_PAGE_LABEL, ControlType::Label, 6, 55, 60, 10, "Stations/Plot"),
        spin,
        bars,
        button(IDF_PLOT_EDIT_LIMITS, 6, 86, 116, "Edit Plot Limits"),
        button(IDF_PLOT_ANNOTATION, 6, 102, 116, "Plot Annotation"),
        button(IDF_PLOT_EXPORT_THIS, 6, 118, 116, "Export This Plot"),
        button(IDF_PLOT_EXPORT_ALL, 6, 134, 116, "Export All Plots"),
        button(IDF_PLOT_EXIT, 6, 156, 116, "Exit Plot Curves"),
    };
    return d;
}

}  // namespace kestrel
