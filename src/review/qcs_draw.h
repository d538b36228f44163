// Drawing one pseudosection: the colour fill of its grid, the station and
// frequency axes with their titles, and every data value at its place; on
// the screen or into a PNG file, through the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interaction/cft_data.h"
#include "interaction/graphics_map.h"
#include "kit/kit.h"
#include "review/qcs_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Graphics units of the drawing area: the whole window, 24 across by 17.8 up.
inline constexpr double SectionFrameWidth = 24.0;
inline constexpr double SectionFrameHeight = 17.8;

// The plot area for a view in a window r = height / width: the view's own
// shape (one station interval as long as one octave), 0.87 of the limiting
// direction.
kit::Rect qcs_plot_area(double r, const ViewBox& view);
// Clears the selected window (or page) and sets it up for a view: graphics
// units 0 to frame_width across and 0 to frame_height up, linear plot units
// the view's, clipped, in the plot area qcs_plot_area gives.
void qcs_view_window(const ViewBox& view, double frame_width, double frame_height);
// The levels of the colour fill and their colours (the first level takes
// none). May double data.ContourStep so that at most 256 levels are needed.
void qcs_levels(SectionData& data, const ColourFillTable& cft, std::vector<double>& levels,
                std::vector<std::int32_t>& colours);
// Where the turned "Frequency (hertz)" title goes left of a frame edge at
// frame_x whose numbers reach `numbers` graphics units out: 1.2 units out,
// or farther when the numbers are wider. In the current (title) font.
double qcs_side_title_x(double frame_x, double numbers);
// The text posted at a point.
std::string qcs_point_label(const SectionData& data, const SectionPoint& p);

// Black contour lines of the section's grid at the levels of its colour fill
// (one every ContourStep, which may double as for the fill), over what is
// drawn. Status 0, 1 when there is no grid or it cannot be drawn.
int QCS_Contours(SectionData& data);
// Draws the section into the current window (or hardcopy page). Status 0, or
// 1 when the colour fill could not be drawn (axes and values are then left out).
int qcs_plot_show(const Survey& sv, SectionData& data, const ColourFillTable& cft, std::string_view title,
                  const ViewBox& view);
// The size of a review window's PNG image: 32 cm across at the kit's PNG
// resolution, in the window's 24 : 17.8 shape (3780 x 2803 pixels).
kit::Size review_image_size();
// The same picture as a PNG file of review_image_size(). Status 0, 1 when it
// could not be written (reported).
int qcs_plot_png(const std::string& path, const Survey& sv, SectionData& data, const ColourFillTable& cft,
                 std::string_view title, const ViewBox& view);

}  // namespace kestrel
