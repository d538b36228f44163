/*
 * Maps values to an asinh10 axis and back, and lays out its ticks. asinh10_ticks() climbs the axis
 * in three runs, the negative powers of ten, the linear part and the positive powers, and hands
 * each value to TickLists, which transforms it and stores it if it lies on the axis.
 * plt_tidy_axis() supplies the step of the linear run.
 */
#include "review/curve_axis.h"

#include <algorithm>
#include <cmath>

#include "base/edit_format.h"
#include "foundation/str_helpers.h"
#include "foundation/str_write.h"
#include "interaction/igr_util.h"

namespace kestrel {

namespace {

constexpr std::size_t LabelLength = 8;

// Chooses the format by magnitude to stay within 8 characters: 0.25 gives 0.250, -150 gives -150,
// 20000 gives 2.0E+4, and 2e10 gives 2.0E+10 with a second exponent digit.
std::string tick_label(float v) {
    const float a = std::fabs(v);
    if (a < 0.999f) return str_cut(str_write_r4(v, "(F8.3)"), LabelLength);
    if (a < 9990.0f) return fortran_format("(I8)", static_cast<int>(std::lround(v)));
    if (a < 9.99e8f) return fortran_format("(1P,E8.1E1)", v);
    return fortran_format("(1P,E8.1E2)", v);
}

std::string left_justified(const std::string& label) {
    std::string s(str_trim(label));
    s.resize(std::max(s.size(), LabelLength), ' ');
    return s;
}

// Expects each run in ascending order. A tick below the axis is skipped with true, because later
// ones may still reach it.
class TickLists {
public:
    TickLists(float tmin, float tmax) : tmin_(tmin), tmax_(tmax) {}

    // False when the tick lies above the axis or the list is full: the run
    // of ticks it belongs to ends.
    bool minor(float v, float s) {
        const float t = fypofyd(v, s);
        if (t < tmin_) return true;
        if (t > tmax_ || ticks.nminor >= AsinhTicks::MaxMinor) return false;
        ticks.minor[static_cast<std::size_t>(ticks.nminor++)] = t;
        return true;
    }
    bool major(float v, float s, bool left) {
        const float t = fypofyd(v, s);
        if (t < tmin_) return true;
        if (t > tmax_ || ticks.nmajor >= AsinhTicks::MaxMajor) return false;
        const auto i = static_cast<std::size_t>(ticks.nmajor++);
        ticks.major[i] = t;
        ticks.labels[i] = left ? left_justified(tick_label(v)) : tick_label(v);
        return true;
    }
    bool full() const { return ticks.nminor >= AsinhTicks::MaxMinor || ticks.nmajor >= AsinhTicks::MaxMajor; }

    AsinhTicks ticks;

private:
    float tmin_, tmax_;
};

}  // namespace

float fypofyd(float value, float s) { return fasinh10(value, s); }

float fydofyp(float t, float s) { return fsinh10(t, s); }

// For 1 to 11 with n = 5, steps of 2 from 0 end at 10.02, short of 11, so the step grows to 5.
// Centring then moves start to -5, and the last line brings it back to 0 because xmin is positive.
void plt_tidy_axis(float xmin, float xmax, float n, float& start, float& end, float& step) {
    constexpr std::array<float, 5> nice = {1.0f, 2.0f, 5.0f, 10.0f, 20.0f};
    const float offset = xmin < 0.0f ? 0.99f : 0.01f;
    step = (xmax - xmin) / n;
    // Equal limits give a step of 0, which has no logarithm; here it becomes 1.
    if (step <= 0.0f) step = std::fabs(2.0f * step / n) + 1.0f;
    const float p = std::pow(10.0f, std::floor(std::log10(step)));
    // The 0.01 keeps a step of 2 at 2 even when rounding has put it a hair above.
    const float m = step / p - 0.01f;
    std::size_t k = 0;
    while (k + 1 < nice.size() && nice[k] < m) ++k;
    for (; k < nice.size(); ++k) {
        step = nice[k] * p;
        start = std::floor(xmin / step + offset) * step;
        end = start + (n + 0.01f) * step;
        if (end > xmax) break;
    }
    start -= step * std::trunc(((start - xmax) / step + n) / 2.0f);
    if (xmin * start < 0.0f) start = 0.0f;
}

AsinhTicks asinh10_ticks(float ymin, float ymax, int e, float height) {
    const float s = std::pow(10.0f, static_cast<float>(e));
    const float tmin = fypofyd(ymin, s);
    const float tmax = fypofyd(ymax, s);
    TickLists lists(tmin, tmax);

    // The linear part between -s and s.
    float lo = std::max(-s, ymin);
    float hi = std::min(ymax, s);
    float step = s;
    int nlinear = 0;
    if (lo < hi) {
        const float c = (fypofyd(hi, s) - fypofyd(lo, s)) * height / (tmax - tmin);
        if (c > 4.0f) {
            float start = 0.0f, end = 0.0f;
            plt_tidy_axis(lo, hi, c, start, end, step);
        }
        // The 0.1 leaves out -s and s themselves, which the power-of-ten runs mark. With s = 1 and
        // a step of 0.5 the ticks are -0.5, 0 and 0.5; with the step still at s, only 0 remains.
        lo = lo > -s ? std::ceil(lo / step) * step : std::ceil(lo / step + 0.1f) * step;
        hi = hi < s ? std::floor(hi / step) * step : std::floor(hi / step - 0.1f) * step;
        // A whole number of steps can come out a hair below itself in floats.
        nlinear = static_cast<int>(std::floor((hi - lo) / step + 1.0e-3f)) + 1;
    }

    // Decades count outward: k = 1 stands for s and k = -1 for -s. With e = 1, ymax = 1000 gives
    // khi = 3, whose base is 10^(1+3-1) = 1000. A limit inside the linear part keeps 0, which
    // leaves the run on its side empty.
    int klo = 0, khi = 0;
    if (ymin <= -s)
        klo = e - static_cast<int>(std::ceil(std::log10(-ymin))) - 1;
    else if (ymin >= s)
        klo = static_cast<int>(std::floor(std::log10(ymin))) - e - 1;
    if (ymax <= -s)
        khi = e - static_cast<int>(std::floor(std::log10(-ymax))) + 1;
    else if (ymax >= s)
        khi = static_cast<int>(std::ceil(std::log10(ymax))) - e + 1;

    bool going = true;
    for (int k = klo; going && k <= std::min(-1, khi); ++k) {
        const float base = -std::pow(10.0f, static_cast<float>(e + std::abs(k) - 1));
        // Counts down because the base is negative: -9 times the power lies lowest, and TickLists
        // needs rising values.
        for (int m = 9; m >= 1; --m)
            if (!lists.minor(static_cast<float>(m) * base, s)) break;
        going = lists.major(base, s, true);
    }
    for (int i = 0; going && i < nlinear; ++i) {
        const float v = lo + static_cast<float>(i) * step;
        if (fypofyd(v, s) < tmin) continue;
        if (fypofyd(v, s) > tmax || lists.full()) break;
        lists.minor(v, s);
        lists.major(v, s, false);
    }
    going = true;
    for (int k = std::max(1, klo); going && k <= khi; ++k) {
        const float base = std::pow(10.0f, static_cast<float>(e + k - 1));
        for (int m = 1; m <= 9; ++m)
            if (!lists.minor(static_cast<float>(m) * base, s)) break;
        going = lists.major(base, s, false);
    }
    return lists.ticks;
}

}  // namespace kestrel
