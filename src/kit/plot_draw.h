// Helpers the parts of the plot layer share: axis transforms, the plot area
// in window fractions, and a scope that draws in the plot layer's own
// graphics state and gives the caller's back afterwards.
#pragma once

#include "kit/display_list.h"
#include "kit/plot.h"

namespace kit::plotting {

// A plot value on an axis's linear coordinate (log10 on a logarithmic axis;
// NaN where the scale has no place for it), and back.
double to_axis(Axis axis, double v);
double from_axis(Axis axis, double t);
// Where a plot value lies across the plot area (0 at units x1/y1, 1 at x2/y2),
// and the value at such a fraction.
double axis_fraction(Axis axis, double v);
double fraction_value(Axis axis, double t);
// The plot area in window fractions.
Rect plot_window_fractions();
// Window fractions to the graphics units of the graphics area.
Point fraction_to_units(Point f);
// The same with the area and units looked up once, for the many points of
// one drawing call.
struct FractionsToUnits {
    Rect area = kit::area();
    Rect units = kit::units();
    Point operator()(Point f) const;
};
Point plot_to_fraction(double px, double py);

// Saves the graphics state and marker size, and clips to the plot area when
// `clipped` and plot clipping is on (else not at all); restores on leaving.
class DrawingScope {
public:
    explicit DrawingScope(bool clipped);
    ~DrawingScope();
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

private:
    GraphicsState saved_;
    double marker_size_;
};

}  // namespace kit::plotting
