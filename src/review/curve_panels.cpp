/*
 * Lays out the three panels of the page and converts positions between their coordinate systems.
 * The geometry is worked out in panel() from edges and margins, and the converters use the stored
 * results, going from window units through panel centimetres to plot units and back. QCC_Set_Panel
 * hands the same geometry to the kit, which then holds it as its current state.
 */
#include "review/curve_panels.h"

#include <cmath>

#include "kit/kit.h"
#include "kit/plot.h"

namespace kestrel {

namespace {

constexpr float PointCm = 0.03528f;

int window_x(float f) { return static_cast<int>(std::lround(f * WindowUnits)); }
// Window y runs down the page: an edge 10 cm up is the fraction 0.3279 and becomes 9999 - 3278 =
// 6721.
int window_y(float f) { return WindowUnits - static_cast<int>(std::lround(f * WindowUnits)); }

CurvePanel panel(float left, float bottom, float right, float top, float ml, float mb, float mr, float mt) {
    CurvePanel p;
    p.left = left;
    p.bottom = bottom;
    p.right = right;
    p.top = top;
    p.fleft = left / p.page_width;
    p.fbottom = bottom / p.page_height;
    p.fright = right / p.page_width;
    p.ftop = top / p.page_height;
    p.wleft = window_x(p.fleft);
    p.wbottom = window_y(p.fbottom);
    p.wright = window_x(p.fright);
    p.wtop = window_y(p.ftop);
    p.mleft = ml;
    p.mbottom = mb;
    p.mright = mr;
    p.mtop = mt;
    p.panel_width = right - left;
    p.panel_height = top - bottom;
    p.plot_width = p.panel_width - ml - mr;
    p.plot_height = p.panel_height - mb - mt;
    p.pleft = ml;
    p.pbottom = mb;
    p.pright = ml + p.plot_width;
    p.ptop = mb + p.plot_height;
    p.fpleft = p.pleft / p.panel_width;
    p.fpbottom = p.pbottom / p.panel_height;
    p.fpright = p.pright / p.panel_width;
    p.fptop = p.ptop / p.panel_height;
    for (std::size_t k = 0; k < CharPoints.size(); ++k) {
        const float h = CharPoints[k] * PointCm / p.panel_height;
        // Characters are 0.445 times as wide as high in centimetres; the ratio of the panel's
        // sides turns this into a fraction of its width.
        p.chars[k] = {h, h * 0.445f * p.panel_height / p.panel_width};
    }
    return p;
}

}  // namespace

CurvePanels qcc_initialize() {
    // The resistivity plot area starts at 10 + 1.5 = 11.5 cm, where the phase panel ends without a
    // top margin, so the two plots share an edge. Equal left edges and side margins line up their
    // frequency axes.
    return {panel(7.5f, 10.0f, 34.0f, 30.5f, 1.5f, 1.5f, 1.0f, 1.0f),
            panel(7.5f, 0.0f, 34.0f, 11.5f, 1.5f, 1.5f, 1.0f, 0.0f),
            panel(0.0f, 0.0f, 34.0f, 30.5f, 1.5f, 1.5f, 1.0f, 0.0f)};
}

void qcc_set_right_margin(CurvePanels& panels, float right) {
    for (const int id : {ResistivityPanel, PhasePanel}) {
        CurvePanel& p = panels[static_cast<std::size_t>(id)];
        if (p.mright == right) continue;
        // Plot width and fractions depend on the margin, so the panel is rebuilt; panel() leaves
        // the axis limits at their defaults, hence the copies below.
        CurvePanel q = panel(p.left, p.bottom, p.left + p.panel_width, p.bottom + p.panel_height, p.mleft, p.mbottom,
                             right, p.mtop);
        q.xmin = p.xmin;
        q.xmax = p.xmax;
        q.ymin = p.ymin;
        q.ymax = p.ymax;
        p = q;
    }
}

void QCC_Set_Panel(const CurvePanel& p) {
    kit::set_area(p.fleft, p.fbottom, p.fright, p.ftop);
    kit::set_units(0.0, 0.0, p.panel_width, p.panel_height);
    kit::set_plot_area(p.fpleft, p.fpbottom, p.fpright, p.fptop);
    kit::set_plot_units(p.xmin, p.ymin, p.xmax, p.ymax);
}

void qcc_winunits_to_grunits(const CurvePanel& p, float wx, float wy, float& x, float& y) {
    const float fx = (wx - static_cast<float>(p.wleft)) / static_cast<float>(p.wright - p.wleft);
    // wtop is less than wbottom, so the quotient turns y upwards.
    const float fy = (wy - static_cast<float>(p.wbottom)) / static_cast<float>(p.wtop - p.wbottom);
    x = fx * p.panel_width;
    y = fy * p.panel_height;
}

void qcc_grunits_to_winunits(const CurvePanel& p, float x, float y, int& wx, int& wy) {
    // Panel p has to be the one last given to QCC_Set_Panel, as the units are the kit's current
    // ones.
    const kit::Rect u = kit::units();
    const double fx = (x - u.x1) / (u.x2 - u.x1);
    const double fy = (y - u.y1) / (u.y2 - u.y1);
    wx = p.wleft + static_cast<int>(std::lround((p.wright - p.wleft) * fx));
    wy = p.wbottom + static_cast<int>(std::lround((p.wtop - p.wbottom) * fy));
}

void qcc_grunits_to_pgunits(const CurvePanel& p, float x, float y, float& freq, float& value) {
    const float fx = (x - p.pleft) / (p.pright - p.pleft);
    const float fy = (y - p.pbottom) / (p.ptop - p.pbottom);
    // Equal distances are equal frequency ratios: halfway between 1 and 10000 Hz lies 100 Hz. The
    // value is linear, so on the resistivity panel it is the transformed resistivity, not ohm-m.
    freq = p.xmin * std::exp(std::log(p.xmax / p.xmin) * fx);
    value = p.ymin + (p.ymax - p.ymin) * fy;
}

void qcc_pgunits_to_grunits(const CurvePanel& p, float freq, float value, float& x, float& y) {
    const float fx = std::log(freq / p.xmin) / std::log(p.xmax / p.xmin);
    const float fy = (value - p.ymin) / (p.ymax - p.ymin);
    x = p.pleft + (p.pright - p.pleft) * fx;
    y = p.pbottom + (p.ptop - p.pbottom) * fy;
}

}  // namespace kestrel
