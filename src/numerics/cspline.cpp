/*
 * Fits splines through given points, then evaluates or integrates them from stored second
 * derivatives. A set routine solves a tridiagonal system in two sweeps and fills one array, which
 * the caller passes with the same knots and values to the matching evaluator. Both cubic variants
 * share the slope helpers and one integration template that sees the knots only through callables.
 * The tension spline has its own system, whose interval terms reduce to the cubic ones when the
 * tension vanishes, and its evaluator also needs the sigma of the fit.
 */
#include "numerics/cspline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/sort_util.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

constexpr float NaturalEnd = 0.99E30f;       // an end slope above it selects the natural end
constexpr float NaturalEndDx = 1.0E20f;      // the same for equally spaced knots
constexpr float KnotSpacingFactor = 100.0f;  // closest knots, in float spacings of the upper knot
constexpr float ZeroTension = 1.0E-6f;
constexpr float MinWidth = 1.0E-6f;  // narrowest piece worth integrating

// A repeated or descending pair fails the test too, its difference being zero or negative. When
// the result is true, at is the 0-based index of the upper knot of the first bad pair; otherwise
// at is left alone.
bool knots_too_close(int n, std::span<const float> x, int& at) {
    for (int i = 1; i < n; ++i) {
        if (x[i] - x[i - 1] < KnotSpacingFactor * float_spacing(x[i])) {
            at = i;
            return true;
        }
    }
    return false;
}

// Tangent slopes at the first and last knot.
float left_slope(std::span<const float> y, std::span<const float> y2, float h) {
    // The chord slope corrected by the end curvatures. For t^3 on [0, 1], y is 0, 1 and y2 is 0,
    // 6, so this gives 1 - 6/6 = 0 and right_slope gives 1 + 12/6 = 3.
    return (y[1] - y[0]) / h - (2.0f * y2[0] + y2[1]) * h / 6.0f;
}
float right_slope(int n, std::span<const float> y, std::span<const float> y2, float h) {
    return (y[n - 1] - y[n - 2]) / h + (2.0f * y2[n - 1] + y2[n - 2]) * h / 6.0f;
}

// S(t) on the piece [xi, xi + h] with the values and second derivatives of its ends.
float piece_value(float xi, float h, float ylo, float yhi, float y2lo, float y2hi, float t) {
    const float a = (xi + h - t) / h;
    const float b = 1.0f - a;
    return a * ylo + b * yhi + ((a * a * a - a) * y2lo + (b * b * b - b) * y2hi) * (h * h) / 6.0f;
}

// Integral of the piece from its left end xi to xi + u.
float piece_integral(float h, float ylo, float yhi, float y2lo, float y2hi, float u) {
    if (std::fabs(u) <= MinWidth) return 0.0f;
    // s is the slope at xi. The return line integrates the Taylor polynomial about xi term by
    // term, in nested form; for t^3 on [0, 1] it gives u^4/4.
    const float s = (yhi - ylo) / h - (2.0f * y2lo + y2hi) * h / 6.0f;
    return u * (ylo + u * (s / 2.0f + u * (y2lo / 6.0f + u * (y2hi - y2lo) / (24.0f * h))));
}

// Integral of the line y0 + slope (t - x0) from lo to hi.
float line_integral(float x0, float y0, float slope, float lo, float hi) {
    return (hi - lo) * (y0 + slope * (0.5f * (lo + hi) - x0));
}

// The shared integral over knots given by `knot(i)`, with the piece index of
// an abscissa from `piece(t)` (0..n-2).
template <class Knot, class Piece>
float spline_quad(int n, Knot knot, Piece piece, std::span<const float> y, std::span<const float> y2, float a,
                  float b) {
    float lo = std::min(a, b);
    float hi = std::max(a, b);
    if (lo == hi || n < 1) return 0.0f;
    if (n == 1) return (a > b ? -1.0f : 1.0f) * (hi - lo) * y[0];
    const float x1 = knot(0), xn = knot(n - 1);
    const float s1 = left_slope(y, y2, knot(1) - x1);
    const float sn = right_slope(n, y, y2, xn - knot(n - 2));
    float sum = 0.0f;
    if (hi <= x1) {
        sum = line_integral(x1, y[0], s1, lo, hi);
    } else if (lo >= xn) {
        sum = line_integral(xn, y[n - 1], sn, lo, hi);
    } else {
        // Each overhang is integrated along the end tangent and the limit is then pulled in to the
        // knot, so the loop below stays within the knots.
        if (lo < x1) {
            sum += line_integral(x1, y[0], s1, lo, x1);
            lo = x1;
        }
        if (hi > xn) {
            sum += line_integral(xn, y[n - 1], sn, xn, hi);
            hi = xn;
        }
        const int ilo = piece(lo), ihi = piece(hi);
        for (int i = ilo; i <= ihi; ++i) {
            const float xi = knot(i), h = knot(i + 1) - xi;
            // The first and last pieces are clipped to the limits; in between, lower equals xi and
            // the second integral is zero. Knots 0, 1, 2, 3 with limits 0.5 and 2.5 give the local
            // ranges 0.5 to 1, 0 to 1 and 0 to 0.5.
            const float lower = std::max(xi, lo), upper = std::min(knot(i + 1), hi);
            sum += piece_integral(h, y[i], y[i + 1], y2[i], y2[i + 1], upper - xi) -
                   piece_integral(h, y[i], y[i + 1], y2[i], y2[i + 1], lower - xi);
        }
    }
    return a > b ? -sum : sum;
}

int bracket(int n, std::span<const float> x, float t) {
    int jlo = -1;
    hunt_bracket_r4(n, x, t, jlo);
    return std::clamp(jlo, 0, n - 2);
}

int equal_piece(int n, float x1, float dx, float t) {
    // The last knot has no piece to its right: with n = 5, x1 = 0, dx = 0.5 and t = 2 the quotient
    // is 4 and is clamped to 3.
    const int i = static_cast<int>(std::floor((t - x1) / dx));
    return std::clamp(i, 0, n - 2);
}

}  // namespace

// During the forward sweep y2 holds elimination factors and u the reduced right-hand sides; only
// the backward sweep turns y2 into second derivatives. For knots 0, 1, 2 with values 0, 1, 0 and
// natural ends, row 1 gives p = 2, y2[1] = -0.25 and u[1] = -3, and the result is 0, -3, 0.
int cspline_set(int n, std::span<const float> x, std::span<const float> y, float yp1, float ypn, std::span<float> y2) {
    if (n < 1) return 1;
    if (n == 1) {
        y2[0] = 0.0f;
        return 0;
    }
    int at = 0;
    if (knots_too_close(n, x, at)) return 1;
    std::vector<float> u(n, 0.0f);
    if (yp1 > NaturalEnd) {
        y2[0] = 0.0f;
        u[0] = 0.0f;
    } else {
        // The slope condition is 2 y2[0] + y2[1] = (6/h)(chord slope - yp1). Halved, it leaves
        // -0.5 as the factor of y2[1] and u[0] as the constant part.
        y2[0] = -0.5f;
        u[0] = (3.0f / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    for (int i = 1; i < n - 1; ++i) {
        const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        // sig lies between 0 and 1 and the previous factor between -0.5 and 0, so p stays between
        // 1.5 and 2 and no pivoting is needed.
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0f) / p;
        u[i] = (6.0f * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                    (x[i + 1] - x[i - 1]) -
                sig * u[i - 1]) /
               p;
    }
    float qn = 0.0f, un = 0.0f;
    if (!(ypn > NaturalEnd)) {
        const float h = x[n - 1] - x[n - 2];
        qn = 0.5f;
        un = (3.0f / h) * (ypn - (y[n - 1] - y[n - 2]) / h);
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0f);
    // Runs downward because each entry needs the finished one above it; the y2[k] on the right is
    // still the factor.
    for (int k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
    return 0;
}

float fcspline_get(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float t,
                   int jd) {
    if (n < 1) return 0.0f;
    if (n == 1) return jd == 0 ? y[0] : 0.0f;
    if (t <= x[0]) {
        const float s1 = left_slope(y, y2, x[1] - x[0]);
        return jd == 0 ? y[0] + s1 * (t - x[0]) : jd == 1 ? s1 : 0.0f;
    }
    if (t >= x[n - 1]) {
        const float sn = right_slope(n, y, y2, x[n - 1] - x[n - 2]);
        return jd == 0 ? y[n - 1] + sn * (t - x[n - 1]) : jd == 1 ? sn : 0.0f;
    }
    const int i = bracket(n, x, t);
    const float h = x[i + 1] - x[i];
    const float a = (x[i + 1] - t) / h;
    const float b = 1.0f - a;
    if (jd == 1)
        return (y[i + 1] - y[i]) / h + ((3.0f * b * b - 1.0f) * y2[i + 1] - (3.0f * a * a - 1.0f) * y2[i]) * h / 6.0f;
    if (jd == 2) return a * y2[i] + b * y2[i + 1];
    return a * y[i] + b * y[i + 1] + ((a * a * a - a) * y2[i] + (b * b * b - b) * y2[i + 1]) * (h * h) / 6.0f;
}

float fcspline_quad(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float a,
                    float b) {
    return spline_quad(
        n, [&](int i) { return x[i]; }, [&](float t) { return bracket(n, x, t); }, y, y2, a, b);
}

void csplinedx_set(int n, float dx, std::span<const float> y, float yp1, float ypn, std::span<float> y2) {
    if (n < 1) return;
    if (n == 1) {
        y2[0] = 0.0f;
        return;
    }
    std::vector<float> u(n, 0.0f);
    // This limit is lower than the one in cspline_set: an end slope of 1.0E25 selects the natural
    // end here but counts as a slope there.
    if (yp1 > NaturalEndDx) {
        y2[0] = 0.0f;
        u[0] = 0.0f;
    } else {
        y2[0] = -0.5f;
        u[0] = (3.0f / dx) * ((y[1] - y[0]) / dx - yp1);
    }
    // Neighbouring intervals are equal, so the left one is half of the two together.
    constexpr float sig = 0.5f;
    for (int i = 1; i < n - 1; ++i) {
        const float p = sig * y2[i - 1] + 2.0f;
        y2[i] = (sig - 1.0f) / p;
        u[i] = (6.0f * ((y[i + 1] - y[i]) / dx - (y[i] - y[i - 1]) / dx) / (dx + dx) - sig * u[i - 1]) / p;
    }
    float qn = 0.0f, un = 0.0f;
    if (!(ypn > NaturalEndDx)) {
        qn = 0.5f;
        un = (3.0f / dx) * (ypn - (y[n - 1] - y[n - 2]) / dx);
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0f);
    for (int k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
}

float fcsplinedx_get(int n, float x1, float dx, std::span<const float> y, std::span<const float> y2, float t) {
    if (n < 1) return 0.0f;
    if (n == 1) return y[0];
    const float xn = x1 + static_cast<float>(n - 1) * dx;
    if (t <= x1) return y[0] + left_slope(y, y2, dx) * (t - x1);
    if (t >= xn) return y[n - 1] + right_slope(n, y, y2, dx) * (t - xn);
    const int i = equal_piece(n, x1, dx, t);
    return piece_value(x1 + static_cast<float>(i) * dx, dx, y[i], y[i + 1], y2[i], y2[i + 1], t);
}

float fcsplinedx_quad(int n, float x1, float dx, std::span<const float> y, std::span<const float> y2, float a,
                      float b) {
    return spline_quad(
        n, [&](int i) { return x1 + static_cast<float>(i) * dx; }, [&](float t) { return equal_piece(n, x1, dx, t); },
        y, y2, a, b);
}

// ------------------------------------------------------------ tension spline

void tspline_snhcsh(float x, int isw, float& sinhm, float& coshm) {
    // Subtracting 1 from sinh(x)/x or cosh(x) for small x would cancel most digits, so polynomials
    // and their ratios give the differences directly. Exponentials take over above 2.3, or above
    // 10.1 when isw is negative.
    constexpr float sp13 = .3029390e-5f, sp12 = .1975135e-3f, sp11 = .8334261e-2f, sp10 = .1666665e0f;
    constexpr float sp24 = .3693467e-7f, sp23 = .2459974e-5f, sp22 = .2018107e-3f, sp21 = .8315072e-2f,
                    sp20 = .1667035e0f;
    constexpr float sp33 = .6666558e-5f, sp32 = .6646307e-3f, sp31 = .4001477e-1f, sq32 = .2037930e-3f,
                    sq31 = -.6372739e-1f, sq30 = .6017497e1f;
    constexpr float sp43 = .2311816e-4f, sp42 = .2729702e-3f, sp41 = .9868757e-1f, sq42 = .1776637e-3f,
                    sq41 = -.7549779e-1f, sq40 = .9110034e1f;
    constexpr float cp4 = .2982628e-6f, cp3 = .2472673e-4f, cp2 = .1388967e-2f, cp1 = .4166665e-1f, cp0 = .5000000e0f;
    // Both functions are even, so the sign of x is dropped; tspline_ceez relies on this when it
    // passes negative distances.
    const float ax = std::fabs(x);
    auto sinhm_small = [&](float xs) { return xs * (((sp13 * xs + sp12) * xs + sp11) * xs + sp10); };
    // coshm is not written on this path, nor is sinhm for isw 1 and 2, so callers pass a dummy for
    // the output they do not need.
    if (isw < 0) {
        const float xs = ax * ax;
        if (ax <= 2.3f)
            sinhm = sinhm_small(xs);
        else if (ax <= 4.45f)
            sinhm = xs * ((((sp24 * xs + sp23) * xs + sp22) * xs + sp21) * xs + sp20);
        else if (ax <= 7.65f)
            sinhm = xs * (((sp33 * xs + sp32) * xs + sp31) * xs + 1.0f) / ((sq32 * xs + sq31) * xs + sq30);
        else if (ax <= 10.1f)
            sinhm = xs * (((sp43 * xs + sp42) * xs + sp41) * xs + 1.0f) / ((sq42 * xs + sq41) * xs + sq40);
        else
            sinhm = std::exp(ax) / (ax + ax) - 1.0f;
        return;
    }
    const float xs = ax * ax;
    if (isw < 2) {
        if (ax <= 2.3f) {
            coshm = xs * ((((cp4 * xs + cp3) * xs + cp2) * xs + cp1) * xs + cp0);
            if (isw == 0) sinhm = sinhm_small(xs);
        } else {
            const float expx = std::exp(ax);
            coshm = (expx + 1.0f / expx) / 2.0f - 1.0f;
            if (isw == 0) sinhm = (expx - 1.0f / expx) / (ax + ax) - 1.0f;
        }
        return;
    }
    if (ax <= 2.3f) {
        // The polynomial of the isw 0 case without its cp0 term and with one factor xs fewer,
        // which removes x^2/2 and divides by x^2 without a cancelling subtraction.
        coshm = xs * (((cp4 * xs + cp3) * xs + cp2) * xs + cp1);
        if (isw == 3) sinhm = sinhm_small(xs);
    } else {
        const float expx = std::exp(ax);
        coshm = ((expx + 1.0f / expx - xs) / 2.0f - 1.0f) / xs;
        if (isw == 3) sinhm = (expx - 1.0f / expx) / (ax + ax) - 1.0f;
    }
}

void tspline_terms(float sigma, float del, float& diag, float& sdiag) {
    // The limit of the formulas below, which would become 0/0 without tension. An interval of
    // length 3 gives 1 and 0.5.
    if (std::fabs(sigma) < ZeroTension) {
        diag = del / 3.0f;
        sdiag = del / 6.0f;
        return;
    }
    const float sigdel = sigma * del;
    float sinhm = 0.0f, coshm = 0.0f;
    tspline_snhcsh(sigdel, 0, sinhm, coshm);
    const float denom = sigma * sigdel * (1.0f + sinhm);
    diag = (coshm - sinhm) / denom;
    sdiag = sinhm / denom;
}

void tspline_ceez(float del1, float del2, float sigma, int n, float& c1, float& c2, float& c3) {
    if (n == 2) {
        c1 = -1.0f / del1;
        c2 = -c1;
        c3 = 0.0f;
        return;
    }
    // The end slope of the parabola through three points. Distances 1 and 2 give -1.5, 2 and -0.5,
    // so the values 0, 1, 4 of t^2 yield slope 0.
    if (std::fabs(sigma) < ZeroTension) {
        const float del = del2 - del1;
        c1 = -(del1 + del2) / (del1 * del2);
        c2 = del2 / (del1 * del);
        c3 = -del1 / (del2 * del);
        return;
    }
    float dummy = 0.0f, coshm1 = 0.0f, coshm2 = 0.0f, sinhmp = 0.0f, sinhmm = 0.0f;
    tspline_snhcsh(sigma * del1, 1, dummy, coshm1);
    tspline_snhcsh(sigma * del2, 1, dummy, coshm2);
    // cosh(sigma del2) - cosh(sigma del1) is formed as 2 sinh(delp) sinh(delm), which avoids
    // subtracting nearly equal numbers. Apart from rounding, the three coefficients add up to 0,
    // so constant data get a zero slope.
    const float delp = sigma * (del2 + del1) / 2.0f;
    const float delm = sigma * (del2 - del1) / 2.0f;
    tspline_snhcsh(delp, -1, sinhmp, dummy);
    tspline_snhcsh(delm, -1, sinhmm, dummy);
    const float denom = coshm1 * (del2 - del1) - 2.0f * del1 * delp * delm * (1.0f + sinhmp) * (1.0f + sinhmm);
    c1 = 2.0f * delp * delm * (1.0f + sinhmp) * (1.0f + sinhmm) / denom;
    c2 = -coshm2 / denom;
    c3 = coshm1 / denom;
}

int itspline_intrvl(float t, int n, std::span<const float> x) {
    if (n <= 2) return 0;
    // 1-based search of the published routine, started from its first interval.
    auto X = [&](int k) { return x[k - 1]; };
    int i = 1;
    int il = 0, ih = 0;
    if (t < X(i)) {
        return 0;  // t <= x(2) with i = 1
    } else if (t <= X(i + 1)) {
        return i - 1;
    } else if (t >= X(n - 1)) {
        return n - 2;
    } else {
        il = i + 1;
        ih = n - 1;
    }
    // Each step keeps X(il) <= t <= X(ih), which needs ascending knots. For knots 0, 1, 2, 3, 4
    // and t = 2.5, il = 2 and ih = 4 give i = 3, returned as 2.
    for (;;) {
        i = (il + ih) / 2;
        if (t < X(i))
            ih = i;
        else if (t > X(i + 1))
            il = i + 1;
        else
            return i - 1;
    }
}

int tspline_set(int n, std::span<const float> x, std::span<const float> y, float slp1, float slpn, int islpsw,
                float sigma, std::span<float> yp) {
    if (n < 1) {
        MessageLines() = {"TSpline_Set.ERROR: No XA(1:NX),YA(1:NX) data, NX<1", "", ""};
        logerr(1, MessageLines());
        return 1;
    }
    if (n == 1) {
        yp[0] = 0.0f;
        return 0;
    }
    int at = 0;
    if (knots_too_close(n, x, at)) {
        // at is the 0-based upper knot and so also the 1-based number of the lower one: at = 3
        // prints x[2] as XA(3) and x[3] as XA(4).
        const std::string first = "TSpline_Set: XA(" + std::to_string(at) +
                                  ")=" + str_write_r4(x[at - 1], "(1P,G14.6)") + " >= XA(" + std::to_string(at + 1) +
                                  ")=" + str_write_r4(x[at], "(1P,G14.6)");
        MessageLines() = {first, "XA(1:NX) must be ordered low to high with no repeats for spline interpolation.", ""};
        logerr(2, MessageLines());
        return 2;
    }

    // Dividing by the mean knot spacing makes sigma independent of the unit of x: 11 knots over a
    // range of 5 turn sigma 1 into 2. ftspline_get repeats this formula, so the two must stay
    // alike.
    const float sigmap = std::fabs(sigma) * static_cast<float>(n - 1) / (x[n - 1] - x[0]);
    float c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;
    float slpp1 = slp1;
    if (islpsw >= 2) {
        const float delx1 = x[1] - x[0];
        // For n = 2 the second distance is only a filler, since tspline_ceez returns before using
        // it.
        const float delx2 = n > 2 ? x[2] - x[0] : delx1 + delx1;
        tspline_ceez(delx1, delx2, sigmap, n, c1, c2, c3);
        slpp1 = c1 * y[0] + c2 * y[1];
        if (n > 2) slpp1 += c3 * y[2];
    }
    float slppn = slpn;
    if (islpsw == 1 || islpsw == 3) {
        const float delxn = x[n - 1] - x[n - 2];
        const float delxnm = n > 2 ? x[n - 1] - x[n - 3] : delxn + delxn;
        // The points are taken backwards from the last knot, so the distances are negative and the
        // left-end formula is mirrored.
        tspline_ceez(-delxn, -delxnm, sigmap, n, c1, c2, c3);
        slppn = c1 * y[n - 1] + c2 * y[n - 2];
        if (n > 2) slppn += c3 * y[n - 3];
    }

    // temp holds each superdiagonal term divided by its pivot, while yp carries the right-hand
    // side until the backward sweep. For knots 0, 1, 2, values 0, 1, 0, sigma 0 and both end
    // slopes 0, the forward sweep gives 3, -30/7, 6 and the backward sweep 6, -6, 6.
    std::vector<float> temp(n, 0.0f);
    float delx1 = x[1] - x[0];
    float dx1 = (y[1] - y[0]) / delx1;
    float diag1 = 0.0f, sdiag1 = 0.0f;
    tspline_terms(sigmap, delx1, diag1, sdiag1);
    yp[0] = (dx1 - slpp1) / diag1;
    temp[0] = sdiag1 / diag1;
    for (int i = 1; i < n - 1; ++i) {
        const float delx2 = x[i + 1] - x[i];
        const float dx2 = (y[i + 1] - y[i]) / delx2;
        float diag2 = 0.0f, sdiag2 = 0.0f;
        tspline_terms(sigmap, delx2, diag2, sdiag2);
        const float diag = diag1 + diag2 - sdiag1 * temp[i - 1];
        yp[i] = (dx2 - dx1 - sdiag1 * yp[i - 1]) / diag;
        temp[i] = sdiag2 / diag;
        // The terms of this interval become the left-hand terms of the next row, so each interval
        // is evaluated once.
        dx1 = dx2;
        diag1 = diag2;
        sdiag1 = sdiag2;
    }
    const float diag = diag1 - sdiag1 * temp[n - 2];
    yp[n - 1] = (slppn - dx1 - sdiag1 * yp[n - 2]) / diag;
    for (int i = n - 2; i >= 0; --i) yp[i] = yp[i] - temp[i] * yp[i + 1];
    return 0;
}

float ftspline_get(int n, std::span<const float> x, std::span<const float> y, std::span<const float> yp, float sigma,
                   float t) {
    if (n < 1) return 0.0f;
    if (n == 1) return y[0];
    if (t <= x[0]) return y[0] + (t - x[0]) * (y[1] - y[0]) / (x[1] - x[0]);
    if (t >= x[n - 1]) return y[n - 1] + (t - x[n - 1]) * (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]);
    const float sigmap = std::fabs(sigma) * static_cast<float>(n - 1) / (x[n - 1] - x[0]);
    const int i = itspline_intrvl(t, n, x);
    const float del1 = t - x[i];
    const float del2 = x[i + 1] - t;
    const float dels = x[i + 1] - x[i];
    const float sum = (y[i + 1] * del1 + y[i] * del2) / dels;
    if (sigmap < ZeroTension)
        return sum - del1 * del2 * ((dels + del1) * yp[i + 1] + (dels + del2) * yp[i]) / (6.0f * dels);
    float ss = 0.0f, s1 = 0.0f, s2 = 0.0f, dummy = 0.0f;
    tspline_snhcsh(sigmap * dels, -1, ss, dummy);
    tspline_snhcsh(sigmap * del1, -1, s1, dummy);
    tspline_snhcsh(sigmap * del2, -1, s2, dummy);
    // Both corrections vanish at the knots: at the left one del1 is 0 and s2 equals ss, so the
    // data values are reproduced.
    return sum + (yp[i + 1] * del1 * (s1 - ss) + yp[i] * del2 * (s2 - ss)) / (sigmap * sigmap * dels * (1.0f + ss));
}

}  // namespace kestrel
