#include <utility>

#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

constexpr int NShowRows = 6;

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
        return without_closing(control(control_id, ControlType::PushButton, x, y, width, 13, std::move(text)));
    };
    const auto centred = [](int control_id, int y, std::string text) {
        kit::Control c = control(control_id, ControlType::Label, 6, y, 116, 9, std::move(text));
        c.align = kit::Align::Centre;
        return c;
    };
    kit::Control slider = control(IDF_CURVES_TRACKBAR, ControlType::Trackbar, 6, 12, 116, 12);
    slider.min = 0;
    slider.max = 100;
    kit::Control last = control(IDF_CURVES_LAST, ControlType::Label, 64, 25, 58, 9, "1000.0");
    last.align = kit::Align::Right;
    d.controls = {
        centred(IDF_CURVES_SELECT_LABEL, 2, by_station ? "Select Station" : "Select Curve"),
        slider,
        control(IDF_CURVES_FIRST, ControlType::Label, 6, 25, 58, 9, "0.0"),
        last,
        centred(IDF_CURVES_DESCRIPTION, 34, "station key text"),
        button(IDF_CURVES_PREVIOUS, 6, 45, 56, "&Previous"),
        button(IDF_CURVES_NEXT, 66, 45, 56, "&Next"),
        centred(IDF_CURVES_ZOOM_LABEL, 60, "Plot Window Size"),
        button(IDF_CURVES_ZOOM_IN, 6, 70, 56, "Zoom In"),
        button(IDF_CURVES_ZOOM_ALL, 66, 70, 56, "Zoom All"),
        button(IDF_CURVES_SET_CUSTOM, 6, 85, 56, "Set Custom"),
        button(IDF_CURVES_ZOOM_CUSTOM, 66, 85, 56, "Zoom Custom"),
        button(IDF_CURVES_VIEW_SECTION, 6, 101, 56, "View Section"),
        by_station ? button(IDF_CURVES_BY_CURVE, 66, 101, 56, "View by Curve")
                   : button(IDF_CURVES_BY_STATION, 66, 101, 56, "View by Stn"),
        button(IDF_CURVES_UPDATE_DPLUS, 6, 116, 116, "Update D+"),
    };
    int y = 132;
    if (!by_station) {
        d.controls.push_back(control(IDF_CURVES_PER_PLOT_LABEL, ControlType::Label, 6, y + 1, 60, 10, "# Curves/Plot"));
        kit::Control spin = control(IDF_CURVES_PER_PLOT, ControlType::IntegerSpin, 70, y, 52, 12, "1");
        spin.min = 1;
        spin.max = 9;
        d.controls.push_back(spin);
        d.controls.push_back(button(IDF_CURVES_SHIFT, 6, y + 14, 116, "Shift Green Curve"));
        y += 30;
    }
    // Six rows of 10 units under a header row.
    kit::Control grid = control(IDF_CURVES_SHOW, ControlType::Grid, 6, y, 116, 72);
    grid.rows = NShowRows;
    grid.columns = {grid_column(GridColumnType::CheckBox, "", 12, "", false),
                    grid_column(GridColumnType::Text, "", 84, "", true)};
    d.controls.push_back(grid);
    y += 75;
    d.controls.push_back(button(IDF_CURVES_SAVE, 6, y, 56, "Save Data"));
    d.controls.push_back(button(IDF_CURVES_EXIT, 66, y, 56, "Exit Review"));
    y += 16;
    // Two lines each.
    for (const auto& [id, text] : {std::pair(IDF_CURVES_HELP_SET, "Left click on data point to set skip flag."),
                                   std::pair(IDF_CURVES_HELP_CLEAR, "Right click on point to clear skip flag."),
                                   std::pair(IDF_CURVES_HELP_DRAG, "Click and drag for multiple points.")}) {
        d.controls.push_back(control(id, ControlType::Label, 6, y, 116, 16, text));
        y += 16;
    }
    return d;
}

}  // namespace

kit::DialogTemplate dialog_101() { return review_curves(IDD_REVIEW_CURVES, false); }

kit::DialogTemplate dialog_140() { return review_curves(IDD_REVIEW_STATION, true); }

}  // namespace kestrel
