/*
 * Replaces spikes in a sampled curve by values taken from their good neighbours, and computes
 * medians of arrays. DeSpike marks a point by its residual against a running median, or by a
 * residual the caller supplies, then treats each unbroken run of marked points as one spike. The
 * medians select one or two ranks instead of sorting fully, which reorders the array they work on.
 */
#include "numerics/despike.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_write.h"
#include "numerics/rba_math.h"

namespace kestrel {

namespace {

// The (k+1)-th smallest of a[0..n-1] (0-based rank k); a is partly reordered.
float select_rank(int k, int n, std::span<float> a) {
    int status = 0;
    selectk_r4(k, n, a, status);
    return a[k];
}

int report_despike(const std::string& detail) {
    MessageLines() = {"DeSpike.ERROR", detail, ""};
    logerr(2, MessageLines());
    return 1;
}

}  // namespace

int DeSpike(int hw, float thr, float lo, float hi, int mode, int n, std::span<float> y, std::span<float> r) {
    const int w = 2 * hw + 1;
    if (hw < 1) return report_despike(fortran_write("(A,I0,A)", {"Maximum spike width = ", hw, " < 0"}).value_or(""));
    if (thr <= 0.0f)
        return report_despike(
            fortran_write("(A,1P,G14.5,A)", {"Spike detection threshold = ", thr, " <= 0"}).value_or(""));
    if (n < w)
        return report_despike(
            fortran_write("(A,I0,A,I0)", {"Number data points = ", n, " < 2*MaxDur=", 2 * hw}).value_or(""));

    if (mode >= 0) {
        // A copy is filtered so that y keeps its raw values for the subtraction; r is written only
        // after the filter has succeeded.
        std::vector<float> median(y.begin(), y.begin() + n);
        if (const int status = MedianFilter(w, n, median); status != 0) return status;
        // The value 2 thr puts an out-of-range point above the threshold however close to its
        // median it lies.
        for (int i = 0; i < n; ++i) r[i] = (y[i] < lo || y[i] > hi) ? 2.0f * thr : y[i] - median[i];
        if (mode == 0) return 0;
    }

    const bool linear = std::abs(mode) == 1;
    int i = 0;
    while (i < n) {
        if (std::fabs(r[i]) < thr) {
            ++i;
            continue;
        }
        const int i0 = i;
        int i1 = i;
        while (i1 + 1 < n && std::fabs(r[i1 + 1]) >= thr) ++i1;
        if (i0 == 0 && i1 == n - 1) {
            // Every point is a spike: nothing to replace them from.
        } else if (i0 == 0) {
            for (int p = 0; p <= i1; ++p) y[p] = y[i1 + 1];
        } else if (i1 == n - 1) {
            for (int p = i0; p <= i1; ++p) y[p] = y[i0 - 1];
        } else {
            // Both neighbours are below the threshold because the run is maximal. For a run from 4
            // to 6, len is 4 and t takes 0.25, 0.5 and 0.75, so neither neighbour's value is
            // simply repeated.
            const float ya = y[i0 - 1];
            const float yb = y[i1 + 1];
            const float len = static_cast<float>(i1 - i0 + 2);
            for (int p = i0; p <= i1; ++p) {
                const float t = static_cast<float>(p - i0 + 1) / len;
                if (linear) {
                    y[p] = (1.0f - t) * ya + t * yb;
                } else {
                    // The weight of ya leaves 1 and reaches 0 with zero slope: t = 0.25 gives
                    // about 0.85, where the line has 0.75.
                    const float c = 0.5f * (std::cos(std::numbers::pi_v<float> * t) + 1.0f);
                    y[p] = c * ya + (1.0f - c) * yb;
                }
            }
        }
        i = i1 + 2;  // the point after the run is below the threshold
    }
    return 0;
}

float median_zoffset(int n, std::span<const float> a, std::span<const float> b) {
    std::vector<float> d(n);
    for (int i = 0; i < n; ++i) d[i] = a[i] - b[i];
    const int k = n / 2;  // 0-based rank of the upper median
    float z = select_rank(k, n, d);
    // An even n averages the two middle ranks, 2 and 1 for n = 4. Selecting again from the
    // reordered d is fine, since reordering does not change ranks.
    if (n % 2 == 0) z = (z + select_rank(k - 1, n, d)) / 2.0f;
    return z;
}

int get_median(int n, std::span<float> x, float& med) {
    med = 0.0f;
    if (n <= 0) return 1;
    if (n == 1) {
        med = x[0];
    } else if (n == 2) {
        med = (x[0] + x[1]) * 0.5f;
    } else {
        const int h = n / 2;
        med = select_rank(h, n, x);
        if (n == 2 * h) med = (med + select_rank(h - 1, n, x)) * 0.5f;
    }
    return 0;
}

int get_medabsdev(int n, std::span<const float> x, float& med, float& mad) {
    med = 0.0f;
    mad = 0.0f;
    if (n <= 0) return 1;
    if (n == 1) {
        med = x[0];
    } else if (n == 2) {
        med = (x[0] + x[1]) * 0.5f;
        mad = std::fabs(x[0] - x[1]) * 0.5f;
    } else {
        std::vector<float> work(x.begin(), x.begin() + n);
        get_median(n, work, med);
        // Refilled from x because get_median has reordered work. For 1, 2, 10 the median is 2, the
        // deviations are 1, 0, 8 and mad is 1.
        for (int i = 0; i < n; ++i) work[i] = std::fabs(x[i] - med);
        get_median(n, work, mad);
    }
    return 0;
}

}  // namespace kestrel
