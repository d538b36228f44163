/*
 * Brackets a minimum by walking downhill in growing steps, then narrows the bracket by parabolic
 * steps, with golden sections where a parabola cannot be relied on. The bracket's three abscissae
 * from mnbrak can go straight into fbrent, which accepts them in ascending or descending order.
 * Both call f once for each new abscissa and carry the values along.
 */
#include "numerics/min1d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrel {

namespace {

constexpr float Gold = 1.618034f;
constexpr float GoldSection = 0.381966f;
constexpr float ParabolaLimit = 100.0f;
constexpr float Tiny = 1.0E-20f;
constexpr float Zeps = 1.0E-10f;
constexpr int MaxIterations = 100;
// A function that keeps falling (or is not a number) ends the bracketing.
constexpr int MaxBracketSteps = 200;

float sign_of(float a, float b) { return b >= 0.0f ? std::fabs(a) : -std::fabs(a); }

}  // namespace

void mnbrak(float& a, float& b, float& c, float& fa, float& fb, float& fc, const Function1D& f) {
    fa = f(a);
    fb = f(b);
    // Makes a to b the downhill direction, so the search may run to the left and return a > b > c.
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    c = b + Gold * (b - a);
    fc = f(c);
    for (int step = 0; step < MaxBracketSteps && fb > fc; ++step) {
        const float r = (b - a) * (fb - fc), q = (b - c) * (fb - fa);
        // The vertex of the parabola through the three points. For (x-2)^2 at 0, 1 and 2.618, r =
        // 0.618 and q = 4.854, giving u = 2. Tiny keeps the divisor from zero when the points are
        // collinear; the far step that results is cut back to ulim.
        float u = b - ((b - c) * q - (b - a) * r) / (2.0f * sign_of(std::max(std::fabs(q - r), Tiny), q - r));
        const float ulim = b + ParabolaLimit * (c - b);
        float fu = 0.0f;
        if ((b - u) * (u - c) > 0.0f) {
            fu = f(u);
            if (fu < fc) {
                a = b;
                b = u;
                fa = fb;
                fb = fu;
                return;
            }
            if (fu > fb) {
                c = u;
                fc = fu;
                return;
            }
            u = c + Gold * (c - b);
            fu = f(u);
        } else if ((c - u) * (u - ulim) > 0.0f) {
            fu = f(u);
            if (fu < fc) {
                b = c;
                c = u;
                u = c + Gold * (c - b);
                fb = fc;
                fc = fu;
                fu = f(u);
            }
        } else if ((u - ulim) * (ulim - c) >= 0.0f) {
            u = ulim;
            fu = f(u);
        } else {
            u = c + Gold * (c - b);
            fu = f(u);
        }
        a = b;
        b = c;
        c = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
}

float fbrent(float ax, float bx, float cx, const Function1D& f, float tol, float& xmin) {
    float a = std::min(ax, cx), b = std::max(ax, cx);
    float x = bx, w = bx, v = bx;
    float fx = f(x), fw = fx, fv = fx;
    float d = 0.0f, e = 0.0f;
    // Abscissae no more than the spacing of floats at x apart are one.
    const auto same = [&x](float p, float q) {
        return std::fabs(p - q) <= std::nextafter(std::fabs(x), 1.0E38f) - std::fabs(x);
    };
    for (int iter = 0; iter < MaxIterations; ++iter) {
        const float xm = 0.5f * (a + b);
        const float tol1 = tol * std::fabs(x) + Zeps, tol2 = 2.0f * tol1;
        // Stops when both ends of the bracket lie within tol2 of x. Zeps in tol1 keeps the
        // tolerance above zero for a minimum at x = 0.
        if (std::fabs(x - xm) <= tol2 - 0.5f * (b - a)) break;
        bool golden = true;
        if (std::fabs(e) > tol1) {
            float r = (x - w) * (fx - fv);
            float q = (x - v) * (fx - fw);
            float p = (x - v) * q - (x - w) * r;
            q = 2.0f * (q - r);
            if (q > 0.0f) p = -p;
            q = std::fabs(q);
            const float etemp = e;
            e = d;
            // The parabolic step is taken only if it falls inside (a, b) and is shorter than half
            // the step before last; this forces the steps to shrink, and otherwise a golden
            // section follows.
            if (!(std::fabs(p) >= std::fabs(0.5f * q * etemp) || p <= q * (a - x) || p >= q * (b - x))) {
                d = p / q;
                const float u = x + d;
                if (u - a < tol2 || b - u < tol2) d = sign_of(tol1, xm - x);
                golden = false;
            }
        }
        if (golden) {
            e = x >= xm ? a - x : b - x;
            d = GoldSection * e;
        }
        // Never evaluates closer than tol1 to x, where differences in f would be mostly rounding.
        const float u = std::fabs(d) >= tol1 ? x + d : x + sign_of(tol1, d);
        const float fu = f(u);
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w;
            w = x;
            x = u;
            fv = fw;
            fw = fx;
            fx = fu;
        } else {
            // The trial point was worse, so x stays and u becomes the bracket end on its side.
            // Below, w keeps the second-best point and v the one before it, for the next parabola.
            if (u < x)
                a = u;
            else
                b = u;
            if (fu <= fw || same(w, x)) {
                v = w;
                w = u;
                fv = fw;
                fw = fu;
            } else if (fu <= fv || same(v, x) || same(v, w)) {
                v = u;
                fv = fu;
            }
        }
    }
    xmin = x;
    return fx;
}

}  // namespace kestrel
