/*
 * Computes weighted averages that resist outliers, weighted medians, and a running median filter.
 * The robust average takes its starting point and scale from the weighted median, then refines the
 * estimate by two re-weighting passes, Huber's weights before Hampel's. The median itself is read
 * by linear interpolation from a table of cumulative weights. The filter works in place on its
 * array and maintains a sorted window of its own.
 */
#include "numerics/rba_math.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/sort_util.h"
#include "numerics/pn_intrp.h"

namespace kestrel {

namespace {

constexpr float MinTotalWeight = 1.0E-7f;      // smallest total weight that counts
constexpr float TinyWeightPerValue = 2.0E-6f;  // below it per value the result is only a warning
constexpr float MinRobustWeight = 2.5f;        // smallest total weight for the robust stage
constexpr float WeightFloor = 1.0E-6f;         // floor of a weight in the median and of the relative scale
constexpr float MadToSd = 1.4826f;             // median absolute deviation to standard deviation
constexpr float FinalWeightFloor = 1.0E-12f;   // floor of a final weight, smallest total of an iteration
constexpr float Convergence = 0.001f;          // change of the average, in units of the scale
constexpr int MaxIterations = 16;

// Normalises by the total weight, with no correction for the number of values.
float weighted_sd(int n, std::span<const float> x, std::span<const float> w, float average) {
    float sw = 0.0f, swd = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = x[i] - average;
        sw += w[i];
        swd += w[i] * d * d;
    }
    return sw > MinTotalWeight ? std::sqrt(swd / sw) : 0.0f;
}

// One re-weighting pass; returns the estimate it ends with.
float reweight_pass(int n, std::span<const float> x, std::span<const float> w, float scale, float start,
                    float compare_with, float (*g)(float)) {
    float estimate = start;
    // compare_with affects only the first convergence test; later rounds compare successive
    // estimates.
    float previous = compare_with;
    for (int iter = 0; iter < MaxIterations; ++iter) {
        float sw = 0.0f, swx = 0.0f;
        for (int i = 0; i < n; ++i) {
            const float wi = w[i] * g(std::fabs(x[i] - estimate) / scale);
            sw += wi;
            swx += wi * x[i];
        }
        // Hampel's function can give every value weight zero; the last estimate is then kept and a
        // division by zero avoided.
        if (sw <= FinalWeightFloor) break;
        estimate = swx / sw;
        const bool converged = std::fabs(estimate - previous) < Convergence * scale;
        previous = estimate;
        if (converged) break;
    }
    return estimate;
}

}  // namespace

float fwgt_huber(float u) {
    const float a = std::fabs(u);
    return a <= 1.5f ? 1.0f : 1.5f / a;
}

float fwgt_hampel(float u) {
    const float a = std::fabs(u);
    if (a <= 1.5f) return 1.0f;
    if (a <= 3.5f) return 1.5f / a;
    // Falls to zero at 8 and meets the previous branch at 3.5, where both give 1.5 / 3.5. For a =
    // 5 it gives 1.5 * 3 / 22.5 = 0.2.
    if (a < 8.0f) return 1.5f * (8.0f - a) / (4.5f * a);
    return 0.0f;
}

// Places each sorted value at the middle of its share of the cumulative weight and interpolates at
// half the total. Values 1, 2 and 10 of weight 1 lie at 0.5, 1.5 and 2.5, so position 1.5 gives 2;
// values 1 and 3 give 2 as well. Signs of weights are ignored.
int rba_wgtmedian(int n, std::span<const float> x, std::span<const float> w, float& median) {
    median = MissingValue;
    if (n < 1) return 1;
    std::vector<int> idx(n);
    std::vector<float> position(n), sorted(n);
    heapsort_r4(n, x, idx);
    float total = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float wk = std::max(std::fabs(w[idx[k]]), WeightFloor);
        position[k] = total + wk / 2.0f;
        sorted[k] = x[idx[k]];
        total += wk;
    }
    const float no_slopes[2] = {HugeValue, HugeValue};
    P1Intrp_R4(n, position, sorted, no_slopes, 0.5f * total, median);
    return 0;
}

int rba_r4avg(int mode, int n, std::span<const float> x, std::span<const float> w, float& average, float& sd,
              std::span<float> wout) {
    average = MissingValue;
    sd = 0.0f;
    if (n < 1) return 1;
    if (n == 1) {
        average = x[0];
        wout[0] = 1.0f;
        return 0;
    }
    // Returns before the robust stage leave these unit weights in wout, which must hold n
    // elements.
    std::fill_n(wout.begin(), n, 1.0f);
    float sw = 0.0f, swx = 0.0f;
    for (int i = 0; i < n; ++i) {
        sw += w[i];
        swx += w[i] * x[i];
    }
    if (sw <= MinTotalWeight) return 1;
    const float mean = swx / sw;
    average = mean;
    // With 10 values, a total weight below 2.0E-5 gives -1; the plain mean and its deviation are
    // still returned.
    const int status = sw < TinyWeightPerValue * static_cast<float>(n) ? -1 : 0;
    if (mode != 2 || status != 0 || sw < MinRobustWeight) {
        sd = weighted_sd(n, x, w, average);
        return status;
    }

    float median = 0.0f, mad = 0.0f;
    rba_wgtmedian(n, x, w, median);
    std::vector<float> dev(n);
    for (int i = 0; i < n; ++i) dev[i] = std::fabs(x[i] - median);
    rba_wgtmedian(n, dev, w, mad);
    // If more than half the weight sits on one value, mad can be 0. The floor keeps the divisor
    // positive: 1.0E-4 for a mean of 100, 1.0E-12 for a mean of 0.
    const float scale = std::max(MadToSd * mad, WeightFloor * std::max(std::fabs(mean), WeightFloor));

    // Huber's weights never reach zero, so distant values still pull on the estimate. Hampel's
    // discard everything 8 scales or more away and therefore need this result as their start.
    const float huber = reweight_pass(n, x, w, scale, median, mean, fwgt_huber);
    average = reweight_pass(n, x, w, scale, huber, huber, fwgt_hampel);

    for (int i = 0; i < n; ++i)
        wout[i] = std::max(w[i] * fwgt_hampel(std::fabs(x[i] - average) / scale), FinalWeightFloor);
    sd = weighted_sd(n, x, wout, average);
    return 0;
}

int MedianFilter(int width, int n, std::span<float> y) {
    std::string detail;
    if (width < 3)
        detail = "Filter width too small: NWidth= " + std::to_string(width) + " < 3";
    else if (width % 2 == 0)
        detail = "Filter width = " + std::to_string(width) + " must be an odd number";
    else if (width > n)
        detail = "Filter width = " + std::to_string(width) + " > data array length = " + std::to_string(n);
    if (!detail.empty()) {
        MessageLines() = {"MedianFilter.ERROR", detail, ""};
        logerr(2, MessageLines());
        return 1;
    }

    // The window: values in ascending order with the sample number of each.
    const int h = (width - 1) / 2;
    // The window holds copies because y is overwritten with medians. Sample k + h + 1 is read
    // while still unfiltered, as writing has only reached k.
    std::vector<float> value(y.begin(), y.begin() + width);
    std::vector<int> sample(width);
    for (int j = 0; j < width; ++j) sample[j] = j;
    for (int j = 1; j < width; ++j) {
        const float v = value[j];
        const int s = sample[j];
        int k = j;
        for (; k > 0 && value[k - 1] > v; --k) {
            value[k] = value[k - 1];
            sample[k] = sample[k - 1];
        }
        value[k] = v;
        sample[k] = s;
    }

    for (int k = h; k <= n - 1 - h; ++k) {
        y[k] = value[h];
        if (k == n - 1 - h) break;
        // The oldest sample k - h leaves; sample k + h + 1 takes its slot.
        int slot = 0;
        while (slot < width && sample[slot] != k - h) ++slot;
        if (slot == width) return 1020;
        value[slot] = y[k + h + 1];
        sample[slot] = k + h + 1;
        // The remaining values are still sorted, so the newcomer moves one way only. In the window
        // 2, 5, 9, replacing 5 by 1 moves it to the front, and replacing it by 10 moves it to the
        // end.
        int j = slot;
        while (j > 0 && value[j - 1] > value[j]) {
            std::swap(value[j - 1], value[j]);
            std::swap(sample[j - 1], sample[j]);
            --j;
        }
        if (j == slot && !(j > 0 && std::fabs(value[j - 1] - value[j]) <= float_spacing(value[j]))) {
            while (j < width - 1 && value[j + 1] < value[j]) {
                std::swap(value[j + 1], value[j]);
                std::swap(sample[j + 1], sample[j]);
                ++j;
            }
        }
    }
    // The h samples at each end have no full window and take the nearest median. With width 5 and
    // n = 10, y[0] and y[1] copy y[2], while y[8] and y[9] copy y[7].
    std::fill(y.begin(), y.begin() + h, y[h]);
    std::fill(y.begin() + (n - h), y.begin() + n, y[n - 1 - h]);
    return 0;
}

}  // namespace kestrel
