/*
 * Evaluates tabulated functions at a point and computes the coefficients of an interpolating
 * polynomial. The public routines for both precisions forward to shared templates, which deal with
 * empty and one-point tables first, then choose an interval and evaluate a line or a Hermite
 * cubic. Tables with explicit abscissae need them in ascending order for the interval search,
 * while the equal-interval form computes its interval directly. The templates keep no state
 * between calls, and a null status pointer is accepted throughout.
 */
#include "numerics/pn_intrp.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"

namespace kestrel {

namespace {

// The templates serve both precisions, so the error line naming the routine is looked up by type.
template <class T>
struct Names;
template <>
struct Names<float> {
    static constexpr const char* p1 = "P1Intrp_R4.ERROR: NP<1, no tabulated values to interpolate.";
    static constexpr const char* p2 = "P2Intrp_R4.ERROR: NP < 1";
    static constexpr const char* p2dx = "P2Intrp0_DX_R4.ERROR: NP < 1";
};
template <>
struct Names<double> {
    static constexpr const char* p1 = "P1Intrp_R8.ERROR: NP<1, no tabulated values to interpolate.";
    static constexpr const char* p2 = "P2Intrp_R8.ERROR: NP < 1";
    static constexpr const char* p2dx = "P2Intrp0_DX_R8.ERROR: NP < 1";
};

void report_no_table(const char* line) {
    MessageLines()[0] = line;
    logerr(1, MessageLines());
}

void put(int* status, int value) {
    if (status) *status = value;
}

// A tabulated abscissa counts as hit within 100 spacings of xi.
template <class T>
bool at_point(T xt, T xi) {
    return std::fabs(xt - xi) < T(100) * float_spacing(xi);
}

// An empty table: reported, 0 and status 0.
template <class T>
void no_table(const char* line, T& yi, int* status) {
    report_no_table(line);
    yi = T(0);
    put(status, 0);
}

// A table of one point (x1, y1): its value everywhere, status 3 at the point, else 1.
template <class T>
void single_point(T x1, T y1, T xi, T& yi, int* status) {
    yi = y1;
    put(status, at_point(x1, xi) ? 3 : 1);
}

// An infinite or NaN slope also fails this comparison and so counts as not given.
template <class T>
bool slope_given(T s) {
    return std::fabs(s) < T(1.0e6);
}

template <class T>
void hunt(int np, std::span<const T> x, T xi, int& jlo) {
    if constexpr (std::is_same_v<T, float>)
        hunt_bracket_r4(np, x, xi, jlo);
    else
        hunt_bracket_r8(np, x, xi, jlo);
}

// The interval from x[i] to x[i + 1] that serves xi: the first or the last
// one beyond the ends of the table (np >= 2).
template <class T>
int interval_of(int np, std::span<const T> x, T xi) {
    const int last = np - 1;
    if (xi <= x[0]) return 0;
    if (xi >= x[last]) return last - 1;
    // Only an xi strictly between the end abscissae gets this far. The clamp guarantees that i + 1
    // is a valid index whatever the hunt returns.
    int i = -1;
    hunt(np, x, xi, i);
    return std::clamp(i, 0, last - 1);
}

// Beyond an end the given slope is used; without one, control falls through to the end interval,
// whose line is extended. With points (0, 0) and (1, 10) and xi = -0.5, t = -0.5 and w = 1.5,
// giving yi = -5.
template <class T>
void linear(int np, std::span<const T> x, std::span<const T> y, const T slope[2], T xi, T& yi, int* status) {
    if (np < 1) return no_table(Names<T>::p1, yi, status);
    if (np == 1) return single_point(x[0], y[0], xi, yi, status);
    const int last = np - 1;
    if (xi <= x[0]) {
        if (slope_given(slope[0])) {
            yi = y[0] + slope[0] * (xi - x[0]);
            put(status, at_point(x[0], xi) ? 3 : 1);
            return;
        }
    } else if (xi >= x[last]) {
        if (slope_given(slope[1])) {
            yi = y[last] + slope[1] * (xi - x[last]);
            put(status, at_point(x[last], xi) ? 3 : 1);
            return;
        }
    }
    const int i = interval_of(np, x, xi);
    const T h = x[i + 1] - x[i];
    // Coinciding abscissae would make the division for t fail, so the two ordinates are averaged.
    if (std::fabs(h) <= T(1.0e-20)) {
        yi = T(0.5) * (y[i] + y[i + 1]);
        put(status, 2);
        return;
    }
    const T t = (xi - x[i]) / h;
    const T w = T(1) - t;
    yi = w * y[i] + t * y[i + 1];
    put(status, (w < T(0.01) || t < T(0.01)) ? 3 : 2);
}

// The cubic on 0 <= t <= 1 that equals ya at t = 0 and yb at t = 1. m1 and m2 are derivatives with
// respect to t, so callers must multiply slopes in x by the interval width first. When both equal
// yb - ya the result is the straight chord.
template <class T>
T hermite(T ya, T yb, T m1, T m2, T t) {
    const T u = T(1) - t;
    return ya * (T(2) * t + T(1)) * (u * u) + yb * (t * t) * (T(3) - T(2) * t) + m1 * (u * u) * t +
           m2 * (t * t) * (t - T(1));
}

template <class T>
int cubic_status(T t) {
    // Tested first, so a point slightly outside the interval, such as t = -0.005, gives 3 and not
    // 1.
    if (std::fabs(t) < T(0.01) || std::fabs(t - T(1)) < T(0.01)) return 3;
    if (t > T(0) && t < T(1)) return 2;
    return 1;
}

template <class T>
void cubic(int np, std::span<const T> x, std::span<const T> y, const T slope[2], T c, T xi, T& yi, int* status) {
    if (np < 1) return no_table(Names<T>::p2, yi, status);
    if (np == 1) return single_point(x[0], y[0], xi, yi, status);
    const T tiny = T(1.0e-5);
    // Two points define only a line, which is used inside and outside alike; neither the end
    // slopes nor the tension has an effect here.
    if (np == 2) {
        const T h = x[1] - x[0];
        const T s = h > tiny ? (y[1] - y[0]) / h : T(0);
        yi = y[0] + s * (xi - x[0]);
        if (at_point(x[0], xi) || at_point(x[1], xi))
            put(status, 3);
        else
            put(status, (xi > x[0] && xi < x[1]) ? 2 : 1);
        return;
    }
    const int last = np - 1;
    const int i = interval_of(np, x, xi);
    const T h = x[i + 1] - x[i];
    // The limit is absolute, not relative to x: a table with steps of 1.0E-5 or less gets averages
    // of neighbouring ordinates instead of a cubic.
    if (h <= tiny) {
        yi = T(0.5) * (y[i] + y[i + 1]);
        put(status, 2);
        return;
    }
    T d1;
    if (i == 0) {
        // Without an end slope the chord of the first interval stands in. Extrapolation returns
        // before the tension is applied, so it follows d1 unchanged.
        d1 = slope_given(slope[0]) ? slope[0] : (y[1] - y[0]) / h;
        if (xi <= x[0]) {
            yi = y[0] + d1 * (xi - x[0]);
            put(status, at_point(x[0], xi) ? 3 : 1);
            return;
        }
    } else {
        // The slope at x[i] of the parabola through the points i-1, i and i+1. With h0 = h = 1 the
        // weights are -1/2, 0 and 1/2, the central difference; with h0 = 1 and h = 2 they are
        // -2/3, 1/2 and 1/6.
        const T h0 = x[i] - x[i - 1];
        if (h0 > tiny)
            d1 = -h / ((h0 + h) * h0) * y[i - 1] + (h - h0) / (h * h0) * y[i] + h0 / ((h0 + h) * h) * y[i + 1];
        else
            d1 = (y[i + 1] - y[i]) / h;
    }
    T d2;
    if (i + 1 == last) {
        d2 = slope_given(slope[1]) ? slope[1] : (y[last] - y[last - 1]) / h;
        if (xi >= x[last]) {
            yi = y[last] + d2 * (xi - x[last]);
            put(status, at_point(x[last], xi) ? 3 : 1);
            return;
        }
    } else {
        // The same three-point slope at x[i + 1], using the next interval's width h2; a next
        // interval that is too narrow leaves the chord.
        const T h2 = x[i + 2] - x[i + 1];
        if (h2 > tiny)
            d2 = -h2 / ((h2 + h) * h) * y[i] + (h2 - h) / (h2 * h) * y[i + 1] + h / ((h2 + h) * h2) * y[i + 2];
        else
            d2 = (y[i + 1] - y[i]) / h;
    }
    const T dy = y[i + 1] - y[i];
    // Multiplying by h turns the slopes into derivatives in t. The tension c mixes in the chord,
    // and c = 1 makes both equal dy, which reduces the cubic to linear interpolation.
    const T m1 = (T(1) - c) * d1 * h + c * dy;
    const T m2 = (T(1) - c) * d2 * h + c * dy;
    const T t = (xi - x[i]) / h;
    yi = hermite(y[i], y[i + 1], m1, m2, t);
    put(status, cubic_status(t));
}

template <class T>
void cubic_dx(int np, T x0, T dx, std::span<const T> y, T c, T xi, T& yi, int* status) {
    if (np < 1) return no_table(Names<T>::p2dx, yi, status);
    if (np == 1) return single_point(x0, y[0], xi, yi, status);
    // dx must not be zero. k stays a floating-point number because a distant xi could give an
    // interval number too large for an int; ord clamps it before converting it to an index.
    const T k = std::floor((xi - x0) / dx);
    const T xa = x0 + k * dx;
    // Interval k runs from node k to node k + 1; indices are clamped to the table.
    auto ord = [&](int offset) {
        const double j = std::clamp(static_cast<double>(k) + offset, 0.0, static_cast<double>(np - 1));
        return y[static_cast<std::size_t>(j)];
    };
    // Clamping repeats the end ordinates. With np = 4 and k = -2 the four indices -3, -2, -1 and 0
    // all become 0, so the result is y[0].
    const T ym = ord(-1), ya = ord(0), yb = ord(1), yp = ord(2);
    // Central differences already in units of t: the division by 2 dx and the multiplication by dx
    // leave just the factor 0.5.
    const T d1 = T(0.5) * (yb - ym);
    const T d2 = T(0.5) * (yp - ya);
    const T m1 = (T(1) - c) * d1 + c * (yb - ya);
    const T m2 = (T(1) - c) * d2 + c * (yb - ya);
    const T t = (xi - xa) / dx;
    yi = hermite(ya, yb, m1, m2, t);
    put(status, cubic_status(t));
}

}  // namespace

void P1Intrp_R4(int np, std::span<const float> x, std::span<const float> y, const float slope[2], float xi, float& yi,
                int* status) {
    linear(np, x, y, slope, xi, yi, status);
}
void P1Intrp_R8(int np, std::span<const double> x, std::span<const double> y, const double slope[2], double xi,
                double& yi, int* status) {
    linear(np, x, y, slope, xi, yi, status);
}

void P2Intrp_R4(int np, std::span<const float> x, std::span<const float> y, const float slope[2], float tension,
                float xi, float& yi, int* status) {
    cubic(np, x, y, slope, tension, xi, yi, status);
}
void P2Intrp_R8(int np, std::span<const double> x, std::span<const double> y, const double slope[2], double tension,
                double xi, double& yi, int* status) {
    cubic(np, x, y, slope, tension, xi, yi, status);
}

void P2Intrp0_DX_R4(int np, float x0, float dx, std::span<const float> y, float tension, float xi, float& yi,
                    int* status) {
    cubic_dx(np, x0, dx, y, tension, xi, yi, status);
}
void P2Intrp0_DX_R8(int np, double x0, double dx, std::span<const double> y, double tension, double xi, double& yi,
                    int* status) {
    cubic_dx(np, x0, dx, y, tension, xi, yi, status);
}

// The master-polynomial method: s holds the coefficients of prod (x - x(j)),
// then each point's Lagrange polynomial is divided out by synthetic division.
// Written 1-based (S(k) is s[k-1]) like the textbook routine.
void pn_polycoef(int n, std::span<const float> x, std::span<const float> y, std::span<float> c) {
    if (n < 1) return;
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    auto S = [&](int k) -> float& { return s[k - 1]; };
    auto X = [&](int k) { return x[k - 1]; };
    auto C = [&](int k) -> float& { return c[k - 1]; };
    // c is cleared before x and y are read, so it must not overlap either of them.
    for (int k = 1; k <= n; ++k) C(k) = 0.0f;
    // S(k) becomes the coefficient of x^(k-1), with the leading 1 of x^n left implicit. Nodes 1
    // and 2 end with S(1) = 2 and S(2) = -3, for x^2 - 3x + 2. The inner loop ascends because S(j)
    // needs the old S(j + 1).
    S(n) = -X(1);
    for (int i = 2; i <= n; ++i) {
        for (int j = n + 1 - i; j <= n - 1; ++j) S(j) -= X(i) * S(j + 1);
        S(n) -= X(i);
    }
    for (int j = 1; j <= n; ++j) {
        // Horner's rule for the derivative of the master polynomial at X(j), which is the product
        // of X(j) minus every other node. For nodes 1 and 2 at X(1) it is 2 - 3 = -1. A repeated
        // node makes it zero, hence the need for distinct nodes.
        float phi = static_cast<float>(n);
        for (int k = n - 1; k >= 1; --k) phi = static_cast<float>(k) * S(k + 1) + X(j) * phi;
        const float ff = y[j - 1] / phi;
        // b runs through the quotient's coefficients from the highest power down. Dividing x^2 -
        // 3x + 2 by x - 1 gives 1, then -3 + 1 = -2, that is x - 2.
        float b = 1.0f;
        for (int k = n; k >= 1; --k) {
            C(k) += b * ff;
            b = S(k) + X(j) * b;
        }
    }
}

void pn_intrp() {}

}  // namespace kestrel
