/*
 * Chooses tick positions for a range of values and writes their numbers. Linear ranges are walked
 * in minor steps, each position being sorted into major or minor; logarithmic ranges are walked
 * decade by decade. Limits are accepted in either order, and a range that cannot be divided gives
 * an empty set. Each major tick gets exactly one label, possibly empty, so the two lists stay in
 * step.
 */
#include "kit/plot_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kit {

std::string tick_label(double value, double step) {
    char buf[48];
    step = std::fabs(step);
    // Rounding noise around zero would otherwise print as "-0.0" or a tiny exponent.
    if (std::fabs(value) < step * 1e-6) value = 0.0;
    const double biggest = std::max(std::fabs(value), step);
    if (biggest >= 1e7 || (step > 0.0 && step < 1e-5)) {
        std::snprintf(buf, sizeof buf, "%.3G", value);
        return buf;
    }
    // A step of 0.05 has log10 -1.3, floor -2, so 2 decimals. The 1e-9 guards exact powers of ten
    // against rounding down a further digit.
    const int decimals = step > 0.0 ? std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9))) : 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string decade_label(int k) {
    if (k >= 0 && k <= 6) return "1" + std::string(static_cast<std::size_t>(k), '0');
    if (k < 0 && k >= -4) return "0." + std::string(static_cast<std::size_t>(-k - 1), '0') + "1";
    char buf[16];
    std::snprintf(buf, sizeof buf, "1E%+d", k);
    return buf;
}

TickSet linear_ticks(double lo, double hi, double wanted) {
    TickSet t;
    if (lo > hi) std::swap(lo, hi);
    const double range = hi - lo;
    if (!(range > 0.0) || !std::isfinite(range)) return t;
    const double intervals = std::clamp(std::floor(wanted), 2.0, 10.0);
    const double raw = range / intervals;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    // For 0..7 with 5 wanted, raw is 1.4 and nice is 2: majors at 0, 2, 4, 6, minors every 0.5.
    const double nice = m <= 1.0 + 1e-9 ? 1.0 : m <= 2.0 + 1e-9 ? 2.0 : m <= 5.0 + 1e-9 ? 5.0 : 10.0;
    const double step = nice * power;
    const double minor_step = step / (nice == 2.0 ? 4.0 : 5.0);
    const double eps = range * 1e-9;
    // Multiplying a counter avoids the error that repeated adding would build up.
    for (double k = std::ceil((lo - eps) / minor_step);; k += 1.0) {
        const double v = k * minor_step;
        if (v > hi + eps) break;
        const double in_major = v / step;
        if (std::fabs(in_major - std::round(in_major)) < 1e-6) {
            const double major = std::round(in_major) * step;
            t.major.push_back(major);
            t.labels.push_back(tick_label(major, step));
        } else {
            t.minor.push_back(v);
        }
    }
    return t;
}

TickSet decade_ticks(double lo, double hi) {
    TickSet t;
    if (lo > hi) std::swap(lo, hi);
    if (!(lo > 0.0) || !std::isfinite(hi)) return t;
    const double tol = 1e-9;
    const int first = static_cast<int>(std::floor(std::log10(lo) + tol));
    const int last = static_cast<int>(std::ceil(std::log10(hi) - tol));
    auto in_range = [&](double v) { return v >= lo * (1 - tol) && v <= hi * (1 + tol); };
    int decades = 0;
    for (int k = first; k <= last; ++k) decades += in_range(std::pow(10.0, k)) ? 1 : 0;
    const int every = std::max(1, (decades + 11) / 12);
    for (int k = first; k <= last; ++k) {
        const double base = std::pow(10.0, k);
        if (in_range(base)) {
            t.major.push_back(base);
            // With 30 decades every is 3, so only multiples of 3 are numbered. The second % makes
            // the remainder of a negative k positive.
            t.labels.push_back(((k % every) + every) % every == 0 ? decade_label(k) : std::string());
        }
        for (int m = 2; m <= 9; ++m) {
            const double v = m * base;
            if (!in_range(v)) continue;
            if (decades >= 2) {
                t.minor.push_back(v);
            } else {
                t.major.push_back(v);
                t.labels.push_back(tick_label(v, base));
            }
        }
    }
    return t;
}

}  // namespace kit
