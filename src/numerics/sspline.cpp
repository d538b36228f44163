/*
 * Builds cubic splines, smoothed or interpolating, and evaluates, differentiates and integrates
 * them; it also writes data tables as CSV. Both fitters store in column i the value and the first
 * three derivatives at x[i], so a piece reads c0 + c1 h + c2 h^2/2 + c3 h^3/6, and the evaluators
 * depend on that convention. With n points the pieces are columns 0 to n-2. The knots must rise
 * strictly, since their differences are divisors and the searches assume order. The smoothing fit
 * calls setupq once and then chol1d for each trial p.
 */
#include "numerics/sspline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "base/atomic_save.h"
#include "foundation/sort_util.h"
#include "foundation/str_write.h"

namespace kestrel {

namespace {

// The bands of de Boor's V (columns 1..7 of the published n x 7 array), with
// the published 1-based row numbers.
class Bands {
public:
    // Storage has n + 1 rows so that the row numbers 1..n can be used directly; row 0 is spare.
    explicit Bands(int n) : n_(n), v_(static_cast<std::size_t>(7) * (n + 1), 0.0f) {}
    float& operator()(int i, int col) { return v_[static_cast<std::size_t>(col - 1) * (n_ + 1) + i]; }

private:
    int n_;
    std::vector<float> v_;
};

// 1-based view of a 0-based array.
struct OneBased {
    float* p;
    float& operator()(int i) const { return p[i - 1]; }
};
struct OneBasedConst {
    const float* p;
    float operator()(int i) const { return p[i - 1]; }
};

// Interval lengths, the bands of Q'D and of (DQ)'(DQ), and Q'y.
void setupq(OneBasedConst x, OneBasedConst dx, OneBasedConst y, int npoint, Bands& v, OneBased qty) {
    // Needs at least 3 points. Column 4 receives the interval lengths, columns 1 to 3 the rows of
    // Q'D, and columns 5 to 7 the diagonal and the two upper bands of its product with its
    // transpose.
    const int npm1 = npoint - 1;
    v(1, 4) = x(2) - x(1);
    for (int i = 2; i <= npm1; ++i) {
        v(i, 4) = x(i + 1) - x(i);
        v(i, 1) = dx(i - 1) / v(i - 1, 4);
        v(i, 2) = -dx(i) / v(i, 4) - dx(i) / v(i - 1, 4);
        v(i, 3) = dx(i + 1) / v(i, 4);
    }
    v(npoint, 1) = 0.0f;
    for (int i = 2; i <= npm1; ++i) v(i, 5) = v(i, 1) * v(i, 1) + v(i, 2) * v(i, 2) + v(i, 3) * v(i, 3);
    for (int i = 3; i <= npm1; ++i) v(i - 1, 6) = v(i - 1, 2) * v(i, 1) + v(i - 1, 3) * v(i, 2);
    v(npm1, 6) = 0.0f;
    for (int i = 4; i <= npm1; ++i) v(i - 2, 7) = v(i - 2, 3) * v(i, 1);
    v(npm1 - 1, 7) = 0.0f;
    v(npm1, 7) = 0.0f;

    float prev = (y(2) - y(1)) / v(1, 4);
    for (int i = 2; i <= npm1; ++i) {
        // qty is the change of slope at each interior point and is 0 on a straight line. For x =
        // 0, 1, 2 and y = 0, 1, 4 it is 3 - 1 = 2.
        const float diff = (y(i + 1) - y(i)) / v(i, 4);
        qty(i) = diff - prev;
        prev = diff;
    }
}

// Solves (6(1-p) Q'D^2Q + pR) u = Q'y by a band Cholesky factorisation without
// square roots and forms qu = Qu.
void chol1d(float p, Bands& v, OneBasedConst qty, int npoint, OneBased u, OneBased qu) {
    const int npm1 = npoint - 1;
    const float six1mp = 6.0f * (1.0f - p);
    const float twop = 2.0f * p;
    for (int i = 2; i <= npm1; ++i) {
        // The factorisation below overwrites columns 1 to 3, so they are rebuilt here from columns
        // 4 to 7, which stay untouched. That is what allows repeated calls with a new p after a
        // single setupq.
        v(i, 1) = six1mp * v(i, 5) + twop * (v(i - 1, 4) + v(i, 4));
        v(i, 2) = six1mp * v(i, 6) + p * v(i, 4);
        v(i, 3) = six1mp * v(i, 7);
    }
    const int npm2 = npoint - 2;
    // Three points leave one interior unknown, which is a plain division.
    if (npm2 < 2) {
        u(1) = 0.0f;
        u(2) = qty(2) / v(2, 1);
        u(3) = 0.0f;
    } else {
        for (int i = 2; i <= npm2; ++i) {
            // Column 1 becomes the pivots and columns 2 and 3 the multipliers. Each ratio is
            // stored only after the old band value has been used to update the later rows.
            float ratio = v(i, 2) / v(i, 1);
            v(i + 1, 1) = v(i + 1, 1) - ratio * v(i, 2);
            v(i + 1, 2) = v(i + 1, 2) - ratio * v(i, 3);
            v(i, 2) = ratio;
            ratio = v(i, 3) / v(i, 1);
            v(i + 2, 1) = v(i + 2, 1) - ratio * v(i, 3);
            v(i, 3) = ratio;
        }
        u(1) = 0.0f;
        v(1, 3) = 0.0f;
        u(2) = qty(2);
        for (int i = 2; i <= npm2; ++i) u(i + 1) = qty(i + 1) - v(i, 2) * u(i) - v(i - 1, 3) * u(i - 1);
        // The end value has to be set before the backward loop, whose first turn reads u(i + 2) =
        // u(npoint).
        u(npoint) = 0.0f;
        u(npm1) = u(npm1) / v(npm1, 1);
        for (int i = npm2; i >= 2; --i) u(i) = u(i) / v(i, 1) - u(i + 1) * v(i, 2) - u(i + 2) * v(i, 3);
    }
    float prev = 0.0f;
    for (int i = 2; i <= npoint; ++i) {
        // qu(i) first holds the divided difference of u and is reduced to a difference of
        // neighbours on the next turn; prev keeps the unreduced value. The last entry has no right
        // neighbour, hence the change of sign after the loop.
        qu(i) = (u(i) - u(i - 1)) / v(i - 1, 4);
        qu(i - 1) = qu(i) - prev;
        prev = qu(i);
    }
    qu(npoint) = -qu(npoint);
}

// 36 sum (qu dy)^2: the weighted misfit of a fit, before the (1-p)^2 factor.
float misfit(int n, OneBasedConst qu, OneBasedConst dy) {
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        const float r = qu(i) * dy(i);
        sum += r * r;
    }
    return 36.0f * sum;
}

// 1/sqrt(sfq), with sfq floored so that a perfect fit does not divide by zero.
float inv_root(float sfq) { return 1.0f / std::sqrt(std::max(sfq, FLT_MIN)); }

// The piece of column i (0-based) evaluated at x[i] + h: value and slope.
void end_value_slope(const PPCoef& c, float h, float& value, float& slope) {
    value = ((c[3] / 3.0f * h + c[2]) / 2.0f * h + c[1]) * h + c[0];
    slope = (c[3] / 2.0f * h + c[2]) * h + c[1];
}

// Interval i (0-based, 0..n-2) with x[i] <= t < x[i+1], forced into range.
int piece_of(int n, std::span<const float> x, float t) {
    int jlo = -1;
    hunt_bracket_r4(n, x, t, jlo);
    return std::clamp(jlo, 0, n - 2);
}

}  // namespace

// Looks for the p between 0 (a straight line) and 1 (interpolation) at which the sum of ((y -
// fit)/dy)^2 comes within 1 percent of s. A line that already meets s is kept, and the search
// stops after ten fits.
void smthspline(int n, std::span<const float> x, std::span<const float> y, std::span<const float> dy, float s,
                std::span<PPCoef> coef, float& p, float& sfq) {
    p = 1.0f;
    sfq = 0.0f;
    if (n < 3) {
        // Too few points to smooth: the interpolating line or constant.
        if (n < 1) return;
        coef[0] = {y[0], 0.0f, 0.0f, 0.0f};
        if (n == 2) {
            coef[0][1] = (y[1] - y[0]) / (x[1] - x[0]);
            coef[1] = {y[1], 0.0f, 0.0f, 0.0f};
        }
        return;
    }

    Bands v(n);
    std::vector<float> qty(n, 0.0f), u(n, 0.0f), qu(n, 0.0f);
    const OneBasedConst xs{x.data()}, ys{y.data()}, dys{dy.data()};
    const OneBased qtys{qty.data()}, us{u.data()}, qus{qu.data()};
    const OneBasedConst qtyc{qty.data()}, quc{qu.data()};

    setupq(xs, dys, ys, n, v, qtys);
    // With no error estimate at all (constant data give a zero rms) only the
    // interpolating spline meets the misfit; the p = 0 system would be singular.
    const bool no_errors = std::all_of(dy.begin(), dy.begin() + n, [](float d) { return d == 0.0f; });
    if (s <= 0.0f || no_errors) {
        p = 1.0f;
        chol1d(p, v, qtyc, n, us, qus);
        sfq = 0.0f;
    } else {
        // With p = 0 the second derivatives vanish and the fit is the weighted least-squares line,
        // the smoothest candidate; the search is needed only if its misfit exceeds s.
        p = 0.0f;
        chol1d(p, v, qtyc, n, us, qus);
        sfq = misfit(n, quc, dys);
        if (sfq > s) {
            float utru = 0.0f;
            for (int i = 2; i <= n; ++i) utru += v(i - 1, 4) * (us(i - 1) * (us(i - 1) + us(i)) + us(i) * us(i));
            // The search runs on 1/sqrt(sfq) because it is much closer to linear in q than sfq
            // itself, so few steps are needed.
            const float ooss = 1.0f / std::sqrt(s);
            float oosf = inv_root(sfq);
            if (utru > 0.0f) {
                // A Newton step from q = 0. Since sfq > s here, oosf is below ooss and q comes out
                // positive.
                float q = -(oosf - ooss) * sfq / (6.0f * utru * oosf);
                float qprev = 0.0f;
                float oosfprev = oosf;
                constexpr int MaxFits = 10;
                for (int fit = 1; fit <= MaxFits; ++fit) {
                    // q stands for p/(1 - p), so 1 - p = 1/(1 + q), which is why the misfit is
                    // divided by (1 + q)^2 below. For q = 3, p is 0.75 and the divisor 16.
                    p = q / (1.0f + q);
                    chol1d(p, v, qtyc, n, us, qus);
                    const float onepq = 1.0f + q;
                    sfq = misfit(n, quc, dys) / (onepq * onepq);
                    if (std::fabs(sfq - s) <= 0.01f * s || fit == MaxFits) break;
                    oosf = inv_root(sfq);
                    const float denom = oosf - oosfprev;
                    if (denom == 0.0f) break;  // no progress: keep this fit
                    // Secant step through the last two fits. Every way out of the loop comes
                    // before q changes, so p, sfq, u and qu belong to the same fit.
                    const float qnew = q + (ooss - oosf) * (q - qprev) / denom;
                    qprev = q;
                    oosfprev = oosf;
                    q = qnew;
                }
            } else {
                p = 0.0f;
            }
        }
    }

    const float six1mp = 6.0f * (1.0f - p);
    const float sixp = 6.0f * p;
    for (int i = 0; i < n; ++i) {
        // With p = 1 the correction is 0 and the fitted values equal y.
        coef[i][0] = y[i] - six1mp * dy[i] * dy[i] * qu[i];
        coef[i][2] = u[i] * sixp;
    }
    // A second loop is needed because each piece takes its third derivative and slope from the
    // finished value and second derivative of the next column.
    for (int i = 0; i < n - 1; ++i) {
        const float h = v(i + 1, 4);
        coef[i][3] = (coef[i + 1][2] - coef[i][2]) / h;
        coef[i][1] = (coef[i + 1][0] - coef[i][0]) / h - (coef[i][2] + coef[i][3] / 3.0f * h) / 2.0f * h;
    }
}

// Interpolates by solving a tridiagonal system for the slopes at the knots. An end slope of
// magnitude up to 1E30 is imposed; a larger one asks for the not-a-knot condition at that end.
// coef doubles as work space, so its rows change meaning on the way: right-hand side then slope in
// row 2, interval length then second derivative in row 3, divided difference, pivot and third
// derivative in row 4.
int ppcspline(int n, std::span<const float> x, std::span<const float> y, float slope1, float slopen,
              std::span<PPCoef> coef) {
    if (n < 1) return 1;
    if (n == 1) {
        coef[0] = {y[0], 0.0f, 0.0f, 0.0f};
        return 0;
    }
    // c(r, m): row r (1..4) of column m (1..n), as in the published routine.
    auto c = [&](int r, int m) -> float& { return coef[m - 1][r - 1]; };
    auto tau = [&](int m) { return x[m - 1]; };
    constexpr float SlopeLimit = 1.0E30f;
    const int ibcbeg = std::fabs(slope1) <= SlopeLimit ? 1 : 0;
    const int ibcend = std::fabs(slopen) <= SlopeLimit ? 1 : 0;

    for (int m = 1; m <= n; ++m) c(1, m) = y[m - 1];
    if (ibcbeg == 1) c(2, 1) = slope1;
    if (ibcend == 1) c(2, n) = slopen;

    const int l = n - 1;
    for (int m = 2; m <= n; ++m) {
        c(3, m) = tau(m) - tau(m - 1);
        c(4, m) = (c(1, m) - c(1, m - 1)) / c(3, m);
    }

    bool interior = false;  // the interior equations and the right end still to do
    if (ibcbeg == 0) {
        if (n > 2) {
            c(4, 1) = c(3, 3);
            c(3, 1) = c(3, 2) + c(3, 3);
            c(2, 1) = ((c(3, 2) + 2.0f * c(3, 1)) * c(4, 2) * c(3, 3) + c(3, 2) * c(3, 2) * c(4, 3)) / c(3, 1);
            interior = true;
        } else {
            c(4, 1) = 1.0f;
            // Two points with a free left end: the sum of the two slopes is twice the divided
            // difference.
            c(3, 1) = 1.0f;
            c(2, 1) = 2.0f * c(4, 2);
        }
    } else {
        // A prescribed slope makes the first equation trivial: 1 times the slope plus 0 times the
        // next one.
        c(4, 1) = 1.0f;
        c(3, 1) = 0.0f;
        interior = n > 2;
    }

    // Right end, then the forward pass is completed (labels 28/29) unless the
    // end slope is prescribed.
    float g = 0.0f;
    bool complete = false;
    if (interior) {
        // Rows must go upwards: c(4, m - 1) is already a pivot, while c(4, m) and c(4, m + 1) are
        // still divided differences when the right-hand side reads them.
        for (int m = 2; m <= l; ++m) {
            g = -c(3, m + 1) / c(4, m - 1);
            c(2, m) = g * c(2, m - 1) + 3.0f * (c(3, m) * c(4, m + 1) + c(3, m + 1) * c(4, m));
            c(4, m) = g * c(3, m - 1) + 2.0f * (c(3, m) + c(3, m + 1));
        }
        if (ibcend == 0) {
            // With three points both not-a-knot conditions fall on the same middle knot, so a
            // separate end equation is used, and the curve is one parabola.
            if (n == 3 && ibcbeg == 0) {
                c(2, n) = 2.0f * c(4, n);
                c(4, n) = 1.0f;
                g = -1.0f / c(4, n - 1);
            } else {
                g = c(3, n - 1) + c(3, n);
                // The divided difference of the interval before last is computed again from the
                // values, because c(4, n - 1) now holds a pivot.
                c(2, n) = ((c(3, n) + 2.0f * g) * c(4, n) * c(3, n - 1) +
                           c(3, n) * c(3, n) * (c(1, n - 1) - c(1, n - 2)) / c(3, n - 1)) /
                          g;
                g = -g / c(4, n - 1);
                c(4, n) = c(3, n - 1);
            }
            complete = true;
        }
    } else if (ibcend == 0) {
        if (ibcbeg > 0) {
            c(2, n) = 2.0f * c(4, n);
            c(4, n) = 1.0f;
            g = -1.0f / c(4, n - 1);
            complete = true;
        } else {
            // The back substitution then gives the left end 2d - d = d, the same slope d as here.
            c(2, n) = c(4, n);  // n = 2, not-a-knot at both ends: the straight line
        }
    }
    if (complete) {
        c(4, n) = g * c(3, n - 1) + c(4, n);
        c(2, n) = (g * c(2, n - 1) + c(2, n)) / c(4, n);
    }

    for (int j = l; j >= 1; --j) c(2, j) = (c(2, j) - c(3, j) * c(2, j + 1)) / c(4, j);

    // Slopes become derivatives. For y = x^2 on 0..1 the slopes are 0 and 2, divdf1 is 1 and
    // divdf3 is 0, so the second derivative is 2 and the third 0. Writing to column i - 1 leaves
    // the length in column i intact for its own turn.
    for (int i = 2; i <= n; ++i) {
        const float dtau = c(3, i);
        const float divdf1 = (c(1, i) - c(1, i - 1)) / dtau;
        const float divdf3 = c(2, i - 1) + c(2, i) - 2.0f * divdf1;
        c(3, i - 1) = 2.0f * (divdf1 - c(2, i - 1) - divdf3) / dtau;
        c(4, i - 1) = (divdf3 / dtau) * (6.0f / dtau);
    }
    return 0;
}

// Outside the knots the curve goes on as a straight line with the end slope. On the right, value
// and slope are taken from the last piece at its far end. Returns 2 when there are fewer than two
// points.
int ppvalue(int n, std::span<const float> x, std::span<const PPCoef> coef, float t, float& value) {
    value = 0.0f;
    if (n <= 1) return 2;
    if (t <= x[0]) {
        value = coef[0][0] + coef[0][1] * (t - x[0]);
    } else if (t >= x[n - 1]) {
        const int i = n - 2;
        float v, s;
        end_value_slope(coef[i], x[n - 1] - x[i], v, s);
        value = v + s * (t - x[n - 1]);
    } else {
        const int i = piece_of(n, x, t);
        const float h = t - x[i];
        const PPCoef& c = coef[i];
        value = ((c[2] * 0.5f + c[3] * h / 6.0f) * h + c[1]) * h + c[0];
    }
    return 0;
}

int ppderiv(int j, int n, std::span<const float> x, std::span<const PPCoef> coef, float t, float& value) {
    value = 0.0f;
    if (j < 0 || n <= 1) return 2;
    // The fourth and higher derivatives of a cubic are 0, which is a valid answer and not an
    // error.
    if (j >= 4) return 0;
    // At or beyond an end knot the continuation is linear, so derivatives 2 and 3 stay 0.
    if (t <= x[0]) {
        if (j == 0) value = coef[0][0] + coef[0][1] * (t - x[0]);
        if (j == 1) value = coef[0][1];
    } else if (t >= x[n - 1]) {
        const int i = n - 2;
        float v, s;
        end_value_slope(coef[i], x[n - 1] - x[i], v, s);
        if (j == 0) value = v + s * (t - x[n - 1]);
        if (j == 1) value = s;
    } else {
        const int i = piece_of(n, x, t);
        const float h = t - x[i];
        // Nested evaluation of the j-th derivative. For j = 1 the turns give c3, then c3/2 h + c2,
        // then (c3/2 h + c2) h + c1.
        for (int m = 4; m >= j + 1; --m) value = value / static_cast<float>(m - j) * h + coef[i][m - 1];
    }
    return 0;
}

// Sets mflag to -1 left of the knots, 0 inside and 1 at or beyond the last knot, where left is n -
// 1.
void ppintrv(int n, std::span<const float> x, float t, int& ilo, int& left, int& mflag) {
    if (ilo < 0 || ilo > n - 1) ilo = 0;
    if (n < 1 || t >= x[n - 1]) {
        left = std::max(n - 1, 0);
        mflag = 1;
    } else if (t < x[0]) {
        left = 0;
        mflag = -1;
    } else {
        // A t equal to a knot belongs to the interval that starts there: for knots 0, 1, 2 and t =
        // 1, left is 1.
        left = static_cast<int>(std::upper_bound(x.begin(), x.begin() + n, t) - x.begin()) - 1;
        mflag = 0;
    }
    ilo = left;
}

// Integrates piece by piece between the sorted limits and reverses the sign when a > b. For knots
// 0, 1, 2, 3 and limits 0.5 and 2.5 the parts are 0.5..1, 1..2 and 2..2.5.
float ppquad(int n, std::span<const float> x, std::span<const PPCoef> coef, float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    if (lo == hi || n < 2) return 0.0f;
    int ilo = 0, ilo_lo = 0, ilo_hi = 0, mflag = 0;
    ppintrv(n, x, lo, ilo, ilo_lo, mflag);
    ppintrv(n, x, hi, ilo, ilo_hi, mflag);
    // Below x[0] the first piece is continued; beyond x[n-1] the last piece
    // is (the last column holds no piece of its own).
    const int last = n - 2;
    ilo_lo = std::min(ilo_lo, last);
    ilo_hi = std::min(ilo_hi, last);

    auto antiderivative = [&](int i, float limit) {
        const float h = limit - x[i];
        if (std::fabs(h) <= 1.0E-6f) return 0.0f;
        const PPCoef& c = coef[i];
        return h * (c[0] + h * (c[1] / 2.0f + h * (c[2] / 6.0f + h * c[3] / 24.0f)));
    };
    float sum = 0.0f;
    for (int i = ilo_lo; i <= ilo_hi; ++i) {
        // The first and last piece take the limit itself, so the cubic is continued outside the
        // knots, unlike the straight line of ppvalue.
        const float lower = i == 0 ? lo : std::max(x[i], lo);
        const float upper = i == last ? hi : std::min(x[i + 1], hi);
        sum += antiderivative(i, upper) - antiderivative(i, lower);
    }
    return a > b ? -sum : sum;
}

int csv_write(std::ostream& out, int n, std::span<const float> xdata, std::span<const float> fdata,
              std::span<const float> ferror) {
    if (n < 1) return 1;
    constexpr std::string_view Format = "(1P,G14.6)";
    out << "Xdata,Fdata,Ferror\n";
    for (int i = 0; i < n; ++i) {
        out << str_write_r4(xdata[i], Format) << ',' << str_write_r4(fdata[i], Format) << ','
            << str_write_r4(ferror[i], Format) << '\n';
    }
    // A stream keeps its failed state, so one test at the end covers all the rows.
    return out ? 0 : 1;
}

// An n below 1 returns before the file is touched. Otherwise the stream version does the writing,
// and its code is turned into the success flag that atomic_save takes.
int csv_write(const std::filesystem::path& file, int n, std::span<const float> xdata, std::span<const float> fdata,
              std::span<const float> ferror) {
    if (n < 1) return 1;
    std::string error;
    return atomic_save(
        file, [&](std::ostream& out) { return csv_write(out, n, xdata, fdata, ferror) == 0; }, error);
}

}  // namespace kestrel
