// The plan map of the survey configuration editor: every receiver station
// with its E dipole and H sensor as arrows in their azimuths, every
// controlled-source transmitter as its wire outline, and a title block with
// each transmitter's distance from the receivers. Coordinates are eastings
// and northings in the survey's length unit, drawn less an origin.
#pragma once

#include <array>

#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr float PlanFrameWidth = 24.0f;
// The plot frame inside the window's graphics units: room on the left and
// below for the axis titles and numbers, on the right and above for the
// numbers of those sides.
inline constexpr float PlanPlotLeft = 1.5f, PlanPlotRight = 22.8f, PlanPlotBottom = 1.5f, PlanPlotTopGap = 0.8f;

struct MapExtent {
    float x1 = 0.0f, x2 = 1.0f, y1 = 0.0f, y2 = 1.0f;
};

struct PlanMap {
    // Transmitter outlines: 2 points a bipole, 5 a closed loop, 0 none.
    std::array<std::array<std::array<double, 2>, 5>, MaxCSTx> outline{};
    std::array<int, MaxCSTx> npoints{};
    std::array<float, MaxCSTx> separation{};
    double emin = 0.0, emax = 0.0, nmin = 0.0, nmax = 0.0;
    double emean = 0.0, nmean = 0.0;
    double x0 = 0.0, y0 = 0.0;  // the origin
    MapExtent extent, full;
    float aspect = 0.75f;  // window height / width
    bool ready = false;

    float frame_height() const { return PlanFrameWidth * aspect; }
    float plot_top() const { return frame_height() - PlanPlotTopGap; }
};

// Sets the map up from the survey; transmitter outlines not yet set are
// computed and stored in hCSTx with source level 1. Nothing when there are
// no stations.
void qcm_initialize(Survey& sv, PlanMap& m);
// Draws the map into the main window.
void qcm_plot_show(const Survey& sv, const PlanMap& m);
void qcm_post_csrx(const Survey& sv, const PlanMap& m);

// A box in graphics units becomes the current extent, widened to the
// frame's shape.
void qcm_zoom_in(PlanMap& m, float x1, float y1, float x2, float y2);
// Doubles the view about its centre, held inside the full extent.
void qcm_zoom_back(PlanMap& m);
void qcm_zoom_all(PlanMap& m);

// Opens a child window "Survey Configuration Plot" for the map, `window` its
// handle, with the survey configuration menu on the kit's menu bar (the one
// the main window shows): height min(0.8 x screen width, 0.85 x screen
// height), width min(1.25 x that height, screen width), in pixels. The
// editor draws its map in the main window and does not use it. Status 0, 1
// when the window could not be opened.
int qcm_plot_childwindow(int& window);

}  // namespace kestrel
