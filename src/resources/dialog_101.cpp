#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

// The controls both "Review Data Curves" dialogs share, from the top: the
// slider with its ends, the description of what is shown, the stepping and
// zoom buttons, the buttons that leave, the quantities grid and the mouse
// help. `by_station` leaves room neither for the curves-per-plot spin nor for
// the shift button.
kit::DialogTemplate review_curves(int id, bool by_station) {
    using kit::ControlType;
    using kit::GridColumnType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = id;
    d.caption = "Review Data Curves";
    d.width = 128;
    d.height = by_station ? 286 : 305;
    const auto button = [](int control_id, int x, int y, int width, std::string text) {
        return without_closing(control(control_id, ControlType::PushButton, x, y, width, 14, std::move(text)));
    };
    kit::Control caption = control(IDF_CURVES_SELECT_LABEL, ControlType::Label, 6, 6, 116, 10,
                                   by_station ? "Select Station" : "Select Curve");
    caption.align = kit::Align::Centre;
    kit::Control slider = control(IDF_CURVES_TRACKBAR, ControlType::Trackbar, 6, 16, 116, 14);
    slider.min = 0;
    slider.max = 100;
    kit::Control last = control(IDF_CURVES_LAST, ControlType::Label, 64, 32, 58, 10, "1000.0");
    last.align = kit::Align::Right;
    kit::Control description = control(IDF_CURVES_DESCRIPTION, ControlType::Label, 6, 44, 116, 10, "station key text");
    description.align = kit::Align::Centre;
    kit::Control zoom = control(IDF_CURVES_ZOOM_LABEL, ControlType::Label, 6, 76, 116, 10, "Plot Window Size");
    zoom.align = kit::Align::Centre;
    d.controls = {
        caption,
        slider,
        control(IDF_CURVES_FIRST, ControlType::Label, 6, 32, 58, 10, "0.0"),
        last,
        description,
        button(IDF_CURVES_PREVIOUS, 6, 58, 56, "&Previous"),
        button(IDF_CURVES_NEXT, 66, 58, 56, "&Next"),
        zoom,
        button(IDF_CURVES_ZOOM_IN, 6, 88, 56, "Zoom In"),
        button(IDF_CURVES_ZOOM_ALL, 66, 88, 56, "Zoom All"),
        button(IDF_CURVES_SET_CUSTOM, 6, 106, 56, "Set Custom"),
        button(IDF_CURVES_ZOOM_CUSTOM, 66, 106, 56, "Zoom Custom"),
        button(IDF_CURVES_VIEW_SECTION, 6, 128, 56, "View Section"),
        by_station ? button(IDF_CURVES_BY_CURVE, 66, 128, 56, "View by Curve")
                   : button(IDF_CURVES_BY_STATION, 66, 128, 56, "View by Stn"),
        button(IDF_CURVES_UPDATE_DPLUS, 6, 146, 116, "Update D+"),
    };
    int y = 164;
    if (!by_station) {
        d.controls.push_back(control(IDF_CURVES_PER_PLOT_LABEL, ControlType::Label, 6, y + 2, 60, 10, "# Curves/Plot"));
        kit::Control spin = control(IDF_CURVES_PER_PLOT, ControlType::IntegerSpin, 70, y, 52, 12, "1");
        spin.min = 1;
        spin.max = 9;
        d.controls.push_back(spin);
        d.controls.push_back(button(IDF_CURVES_SHIFT, 6, y + 16, 116, "Shift Green Curve"));
        y += 34;
    }
    kit::Control grid = control(IDF_CURVES_SHOW, ControlType::Grid, 6, y, 116, 62);
    grid.rows = 6;
    grid.columns = {grid_column(GridColumnType::CheckBox, "", 14, "", false),
                    grid_column(GridColumnType::Text, "", 96, "", true)};
    d.controls.push_back(grid);
    y += 66;
    d.controls.push_back(button(IDF_CURVES_SAVE, 6, y, 56, "Save Data"));
    d.controls.push_back(button(IDF_CURVES_EXIT, 66, y, 56, "Exit Review"));
    y += 18;
    d.controls.push_back(
        control(IDF_CURVES_HELP_SET, ControlType::Label, 6, y, 116, 8, "Left click on data point to set skip flag."));
    d.controls.push_back(
        control(IDF_CURVES_HELP_CLEAR, ControlType::Label, 6, y + 8, 116, 8, "Right click on point to clear skip flag."));
    d.controls.push_back(
        control(IDF_CURVES_HELP_DRAG, ControlType::Label, 6, y + 16, 116, 8, "Click and drag for multiple points."));
    return d;
}

}  // namespace

kit::DialogTemplate dialog_101() { return review_curves(IDD_REVIEW_CURVES, false); }

kit::DialogTemplate dialog_140() { return review_curves(IDD_REVIEW_STATION, true); }

}  // namespace kestrel
