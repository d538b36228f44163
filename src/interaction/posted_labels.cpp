/*
 * Thins out station labels: those sticking out of the range are dropped, the smallest positive
 * spacing among the rest sets a stride, and one label per stride stays.
 */
#include "interaction/posted_labels.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

int label_step(const std::vector<double>& xs, double width, double gap) {
    double spacing = 0.0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double d = xs[i] - xs[i - 1];
        if (d > 0.0 && (spacing == 0.0 || d < spacing)) spacing = d;
    }
    if (spacing <= 0.0) return 1;
    // Width 30, gap 6 and spacing 12 give 3; the 1e-9 keeps rounding from turning an exact 3 into
    // 4.
    return std::max(1, static_cast<int>(std::ceil((width + gap) / spacing - 1e-9)));
}

std::vector<bool> posted_stations(const std::vector<double>& gxs, double x0, double x1, double label_width,
                                  double gap) {
    const double half = 0.5 * label_width;
    std::vector<bool> posted(gxs.size(), false);
    std::vector<double> xs;
    for (std::size_t k = 0; k < gxs.size(); ++k)
        if (std::isfinite(gxs[k]) && gxs[k] - half >= x0 - 1e-9 && gxs[k] + half <= x1 + 1e-9) {
            posted[k] = true;
            xs.push_back(gxs[k]);
        }
    const int step = label_step(xs, label_width, gap);
    // Starting at -1 makes the first fitting station number 0, which is posted whatever the step.
    int shown = -1;
    for (std::size_t k = 0; k < gxs.size(); ++k)
        if (posted[k]) posted[k] = ++shown % step == 0;
    return posted;
}

}  // namespace kestrel
