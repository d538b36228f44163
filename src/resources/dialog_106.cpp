#include <string>
#include <utility>

#include "foundation/resource.h"
#include "resources/dialog_parts.h"
#include "resources/dialogs.h"

namespace kestrel {

namespace {

// A narrow real field with its text as the resource gives it.
kit::Control setting_field(int id, int y, std::string format, std::string text, double min, double max) {
    kit::Control f = dialog_parts::real_field(id, 70, y, std::move(format));
    f.width = 44;
    f.text = std::move(text);
    f.min = min;
    f.max = max;
    return f;
}

}  // namespace

// "Robust 2D smoothing filter": the along-line width, the frequency ratio
// down the sounding and the outliers' minimum weight.
kit::DialogTemplate dialog_106() {
    using kit::ControlType;
    using namespace dialog_parts;
    kit::DialogTemplate d;
    d.id = IDD_R2D_FILTER;
    d.caption = "Robust 2D smoothing filter";
    d.width = 180;
    d.height = 92;
    d.controls = {
        control(IDF_R2D_WIDTH_LABEL, ControlType::Label, 8, 10, 60, 10, "Along-Line Width"),
        setting_field(IDF_R2D_WIDTH, 8, "(1P,G10.4E1)", "100.00", 0.01, 1.0E5),
        control(IDF_R2D_WIDTH_UNIT, ControlType::Label, 118, 10, 56, 10, "stn #"),
        control(IDF_R2D_RATIO_LABEL, ControlType::Label, 8, 28, 60, 10, "Down Sounding"),
        setting_field(IDF_R2D_RATIO, 26, "(F10.2)", "0.10000", 0.01, 10.0),
        control(IDF_R2D_RATIO_UNIT, ControlType::Label, 118, 28, 56, 10, "frequency ratio"),
        control(IDF_R2D_WEIGHT_LABEL, ControlType::Label, 8, 46, 60, 10, "Outlier Weighting"),
        setting_field(IDF_R2D_MIN_WEIGHT, 44, "(F10.2)", "0.10000", 0.01, 0.99),
        control(IDF_R2D_WEIGHT_UNIT, ControlType::Label, 118, 46, 56, 10, "minimum weight"),
        continue_button(IDF_R2D_CONTINUE, 30, 68),
        cancel_button(IDF_R2D_CANCEL, 100, 68),
    };
    return d;
}

}  // namespace kestrel
