// The plot of a robust line fit of station coordinates.
#pragma once

#include <span>

namespace kestrel {

// Draws the stations and the fitted line (origin, azimuth in degrees) on the
// main window and waits for a key, a mouse press or 15 s. Status 1 for fewer
// than two stations (nothing drawn), else 0.
void linefit_plot(int n, std::span<const double> x, std::span<const double> y, double x0, double y0, float azimuth,
                  int& status);

}  // namespace kestrel
