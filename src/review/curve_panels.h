// The page of the curve review windows: 34 by 30.5 cm with three panels (the
// apparent-resistivity plot, the phase plot under it on the same frequency
// axis, and the whole page for the legend and the mouse), the plot limits,
// and the conversions between the four coordinate systems:
//   window units   integers 0..9999 across the page, y downwards;
//   graphics units centimetres from a panel's (or the page's) lower left;
//   plot units     frequency (Hz, logarithmic) and the panel's quantity;
//   fractions      0..1 of the page or of a panel.
#pragma once

#include <array>

namespace kestrel {

inline constexpr float PageWidth = 34.0f;
inline constexpr float PageHeight = 30.5f;
inline constexpr int WindowUnits = 9999;

enum CurvePanelId { ResistivityPanel = 0, PhasePanel = 1, PagePanel = 2 };

// Character sizes of a panel: 10, 12, 14, 16 and 20 points.
inline constexpr std::array<float, 5> CharPoints = {10.0f, 12.0f, 14.0f, 16.0f, 20.0f};

struct CurvePanel {
    float page_width = PageWidth, page_height = PageHeight;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;  // on the page, cm
    float fleft = 0.0f, fbottom = 0.0f, fright = 0.0f, ftop = 0.0f;
    int wleft = 0, wbottom = 0, wright = 0, wtop = 0;  // window units
    float mleft = 0.0f, mbottom = 0.0f, mright = 0.0f, mtop = 0.0f;
    float plot_width = 0.0f, plot_height = 0.0f;
    float panel_width = 0.0f, panel_height = 0.0f;
    float pleft = 0.0f, pbottom = 0.0f, pright = 0.0f, ptop = 0.0f;  // plot area, panel cm
    float fpleft = 0.0f, fpbottom = 0.0f, fpright = 0.0f, fptop = 0.0f;
    float xmin = 1.0f, ymin = 0.0f, xmax = 10.0f, ymax = 1.0f;  // plot units
    // Height and width of each character size as fractions of the panel.
    std::array<std::array<float, 2>, CharPoints.size()> chars{};
};

using CurvePanels = std::array<CurvePanel, 3>;

// Frequency (Hz), apparent resistivity (ohm-m) and phase (mrad) limits.
struct PlotLimits {
    float FreqMin = 1.0f, FreqMax = 10000.0f;
    float AResMin = 0.0f, AResMax = 1000.0f;
    float ZPhzMin = 0.0f, ZPhzMax = 1600.0f;
};

// The three panels of the page.
CurvePanels qcc_initialize();
// The resistivity and phase panels with a right margin of `right` cm (room
// for the coherence and roughness scales), their axis limits kept.
void qcc_set_right_margin(CurvePanels& panels, float right);

// Makes the panel the target of the drawing that follows: its area of the
// page, graphics units in cm, its plot area and plot units.
void QCC_Set_Panel(const CurvePanel& panel);

void qcc_winunits_to_grunits(const CurvePanel& p, float wx, float wy, float& x, float& y);
// From the current graphics units of the kit.
void qcc_grunits_to_winunits(const CurvePanel& p, float x, float y, int& wx, int& wy);
void qcc_grunits_to_pgunits(const CurvePanel& p, float x, float y, float& freq, float& value);
void qcc_pgunits_to_grunits(const CurvePanel& p, float freq, float value, float& x, float& y);

}  // namespace kestrel
