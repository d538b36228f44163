/*
 * Turns drawing commands into pixel rectangles and compares them pair by pair. label_boxes does
 * the geometry and drops commands without points and texts that are all blanks; label_faults and
 * crowded_rows each call it afresh, and label_report joins the faults into one message. Command
 * coordinates are fractions of the window, scaled to pixels before a text is rotated, so that
 * angles are true on a window that is not square.
 */
#include "support/label_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrel::testing {

namespace {

constexpr double Degree = 0.017453292519943295;

std::string pixel_box(const LabelBox& b) {
    char s[96];
    std::snprintf(s, sizeof s, " [%.0f..%.0f x %.0f..%.0f px]", b.x1, b.x2, b.y1, b.y2);
    return s;
}

std::string named(const LabelBox& b) { return b.name + pixel_box(b); }

}  // namespace

std::vector<LabelBox> label_boxes(const kit::DisplayList& list, kit::Size window) {
    const double W = window.width, H = window.height;
    std::vector<LabelBox> boxes;
    for (const kit::Command& c : list.commands()) {
        if (c.points.empty()) continue;
        const double ax = c.points.front().x * W, ay = c.points.front().y * H;
        if (c.shape == kit::Shape::Marker) {
            // The size is a fraction of the window's width in both directions, which keeps the
            // marker square: 0.02 in a window 800 pixels wide reaches 8 pixels each way.
            const double half = 0.5 * c.size * W;
            boxes.push_back({"marker", ax - half, ay - half, ax + half, ay + half, false});
            continue;
        }
        if (c.shape != kit::Shape::Text || c.text.find_first_not_of(' ') == std::string::npos) continue;
        // The blanks around a text take their room but show nothing.
        const std::size_t lead = c.text.find_first_not_of(' '), end = c.text.find_last_not_of(' ') + 1;
        const std::string trimmed = c.text.substr(lead, end - lead);
        const double cw = c.state.char_width * W;
        // Justification works on the full text, blanks included. " ab " centred at 10 pixels a
        // character starts at -20, and its visible part runs from -10 to 10.
        const double w = static_cast<double>(c.text.size()) * cw;
        const double h = c.state.char_height * H;
        const double start = c.state.justify == kit::Justify::Centre  ? -0.5 * w
                             : c.state.justify == kit::Justify::Right ? -w
                                                                      : 0.0;
        const double cs = std::cos(c.state.angle * Degree), sn = std::sin(c.state.angle * Degree);
        // The limits start inverted, so the first corner sets all four.
        LabelBox b{"\"" + trimmed + "\"", 1e300, 1e300, -1e300, -1e300, true};
        // The box is the upright rectangle around the four rotated corners. A left-justified text
        // 40 wide and 10 high, turned by 90 degrees, covers -10..0 across and 0..40 up from its
        // anchor.
        for (double u : {start + static_cast<double>(lead) * cw, start + static_cast<double>(end) * cw})
            for (double v : {0.0, h}) {
                const double x = ax + u * cs - v * sn, y = ay + u * sn + v * cs;
                b.x1 = std::min(b.x1, x);
                b.x2 = std::max(b.x2, x);
                b.y1 = std::min(b.y1, y);
                b.y2 = std::max(b.y2, y);
            }
        boxes.push_back(b);
    }
    return boxes;
}

std::vector<std::string> label_faults(const kit::DisplayList& list, kit::Size window, double slack) {
    const std::vector<LabelBox> boxes = label_boxes(list, window);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const LabelBox& a = boxes[i];
        if (!a.text) continue;
        if (a.x1 < -slack || a.y1 < -slack || a.x2 > window.width + slack || a.y2 > window.height + slack)
            faults.push_back(named(a) + " runs out of the window");
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            const LabelBox& b = boxes[j];
            // A pair of texts is met twice and counted from the lower index. A marker never takes
            // the part of a, so it is compared whatever its index.
            if (j == i || (b.text && j < i)) continue;
            // Overlap is the nearer right edge minus the farther left edge: 0..40 and 30..70 give
            // 10. It is negative for boxes that stand apart.
            const double dx = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
            const double dy = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
            if (dx > slack && dy > slack) faults.push_back(named(a) + " overlaps " + named(b));
        }
    }
    return faults;
}

std::vector<std::string> crowded_rows(const kit::DisplayList& list, kit::Size window, double min_gap) {
    const std::vector<LabelBox> boxes = label_boxes(list, window);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const LabelBox& a = boxes[i];
            const LabelBox& b = boxes[j];
            if (!a.text || !b.text || std::fabs(a.y1 - b.y1) > 1.0 || std::fabs(a.y2 - b.y2) > 1.0) continue;
            // 0..40 and 45..80 give a gap of 5. Overlapping texts give a negative gap and so fall
            // below a positive min_gap too.
            const double gap = std::max(a.x1, b.x1) - std::min(a.x2, b.x2);
            if (gap < min_gap) faults.push_back(named(a) + " is too close to " + named(b));
        }
    return faults;
}

std::string label_report(const std::string& where, const kit::DisplayList& list, kit::Size window) {
    std::string report;
    for (const std::string& f : label_faults(list, window)) report += where + ": " + f + "\n";
    return report;
}

}  // namespace kestrel::testing
