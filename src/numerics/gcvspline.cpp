/*
 * Fits a cubic smoothing spline to data with given relative errors and returns knot values, second
 * derivatives, standard errors and statistics. cubgcv has spint1 build the scaled band matrices
 * once, then calls spfit1 for trial smoothing parameters until a statistic of the fit meets its
 * target. The steps share one GcvWork: each trial overwrites the solution and the inverse bands,
 * and spcof1 and sperr1 read what the last trial left, so they must follow the search.
 */
#include "numerics/gcvspline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "numerics/cspline.h"

namespace kestrel {

namespace {

constexpr float EpsilonFloor = 1.0E-9f;   // floor of the machine epsilon in the first bracket
constexpr float HalfTolerance = 0.0005f;  // half the absolute tolerance of the search
constexpr float VarianceMatch = 0.01f;    // relative accuracy of the variance match
constexpr int MaxIterations = 32;

// Work arrays of the published routines, indexed 0..n+1 as published.
struct GcvWork {
    // The two extra places let the recurrences read zeros before the first and after the last row
    // instead of treating the ends separately.
    explicit GcvWork(int n)
        : a(n + 2),
          c1(n + 2),
          c2(n + 2),
          c3(n + 2),
          r1(n + 2),
          r2(n + 2),
          r3(n + 2),
          t1(n + 2),
          t2(n + 2),
          u(n + 2),
          v(n + 2),
          dfs(n + 2) {}
    std::vector<float> a;           // Q'f (rows 2..n-1)
    std::vector<float> c1, c2, c3;  // bands of Q'D^2Q
    std::vector<float> r1, r2, r3;  // factor, then bands of the inverse
    std::vector<float> t1, t2;      // bands of the knot-spacing matrix
    std::vector<float> u, v;        // solution and scaled residuals
    std::vector<float> dfs;         // errors scaled to unit mean square
    float avh = 0.0f;
    float avdf = 0.0f;
};

// 1-based view of a caller's array.
struct In {
    std::span<const float> s;
    float operator()(int i) const { return s[i - 1]; }
};

// Checks, scaling and the band matrices.
int spint1(int n, In x, In f, In df, GcvWork& w) {
    if (n < 3) return 130;
    float g = 0.0f;
    for (int i = 1; i <= n - 1; ++i) {
        const float h = x(i + 1) - x(i);
        if (h <= 0.0f) return 131;
        g += h;
    }
    w.avh = g / static_cast<float>(n - 1);
    g = 0.0f;
    for (int i = 1; i <= n; ++i) {
        if (df(i) <= 0.0f) return 132;
        g += df(i) * df(i);
    }
    w.avdf = std::sqrt(g / static_cast<float>(n));
    for (int i = 1; i <= n; ++i) w.dfs[i] = df(i) / w.avdf;

    // Spacings are taken in units of their mean, so the matrices do not depend on the unit of x;
    // spcof1 and sperr1 undo this with avh.
    float h = (x(2) - x(1)) / w.avh;
    float e = 0.0f;
    float ff = (f(2) - f(1)) / h;
    for (int i = 2; i <= n - 1; ++i) {
        g = h;
        h = (x(i + 1) - x(i)) / w.avh;
        e = ff;
        ff = (f(i + 1) - f(i)) / h;
        // The change of slope at knot i, which is 0 for points on a straight line.
        w.a[i] = ff - e;
        w.t1[i] = 2.0f * (g + h) / 3.0f;
        w.t2[i] = h / 3.0f;
        w.r3[i] = w.dfs[i - 1] / g;
        w.r1[i] = w.dfs[i + 1] / h;
        w.r2[i] = -w.dfs[i] / g - w.dfs[i] / h;
    }
    // The products below read ahead as far as r3[i + 2], which is r3[n + 1] for i = n - 1.
    w.r2[n] = 0.0f;
    w.r3[n] = 0.0f;
    w.r3[n + 1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        w.c1[i] = w.r1[i] * w.r1[i] + w.r2[i] * w.r2[i] + w.r3[i] * w.r3[i];
        w.c2[i] = w.r1[i] * w.r2[i + 1] + w.r2[i] * w.r3[i + 1];
        w.c3[i] = w.r1[i] * w.r3[i + 2];
    }
    return 0;
}

// One fit for the smoothing parameter rho, with its statistics; p and q are
// rho/(1+rho) and 1/(1+rho).
void spfit1(int n, In x, float rho, float avar, GcvWork& w, float& p, float& q, GcvStats& stat) {
    const float rho1 = 1.0f + rho;
    p = rho / rho1;
    q = 1.0f / rho1;
    // When rho is lost beside 1, or 1 beside rho, the weight is set to its exact limit: p = 0
    // interpolates the data, while q = 0 makes the second derivatives zero and the fit a straight
    // line.
    if (rho1 == 1.0f) p = 0.0f;
    if (rho1 == rho) q = 0.0f;

    // Rational Cholesky decomposition of p*c + q*t.
    float f = 0.0f, g = 0.0f, h = 0.0f;
    w.r1[0] = 0.0f;
    w.r1[1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        w.r3[i - 2] = g * w.r1[i - 2];
        w.r2[i - 1] = f * w.r1[i - 1];
        // r1 keeps the reciprocal of the pivot, so the backward solve multiplies by it.
        w.r1[i] = 1.0f / (p * w.c1[i] + q * w.t1[i] - f * w.r2[i - 1] - g * w.r3[i - 2]);
        f = p * w.c2[i] + q * w.t2[i] - h * w.r2[i - 1];
        g = h;
        h = p * w.c3[i];
    }

    w.u[0] = 0.0f;
    w.u[1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) w.u[i] = w.a[i] - w.r2[i - 1] * w.u[i - 1] - w.r3[i - 2] * w.u[i - 2];
    w.u[n] = 0.0f;
    w.u[n + 1] = 0.0f;
    for (int i = n - 1; i >= 2; --i) w.u[i] = w.r1[i] * w.u[i] - w.r2[i] * w.u[i + 1] - w.r3[i] * w.u[i + 2];

    // Residual vector.
    float e = 0.0f;
    h = 0.0f;
    for (int i = 1; i <= n - 1; ++i) {
        g = h;
        h = (w.u[i + 1] - w.u[i]) / ((x(i + 1) - x(i)) / w.avh);
        w.v[i] = w.dfs[i] * (h - g);
        e += w.v[i] * w.v[i];
    }
    w.v[n] = w.dfs[n] * (-h);
    e += w.v[n] * w.v[n];

    // Upper three bands of the inverse matrix.
    w.r1[n] = 0.0f;
    w.r2[n] = 0.0f;
    w.r1[n + 1] = 0.0f;
    // Goes from the last row up, as each row needs the inverse bands of the next two. g and h save
    // the factor entries before they are overwritten, so another solve needs a new decomposition.
    for (int i = n - 1; i >= 2; --i) {
        g = w.r2[i];
        h = w.r3[i];
        w.r2[i] = -g * w.r1[i + 1] - h * w.r2[i + 1];
        w.r3[i] = -g * w.r2[i + 1] - h * w.r1[i + 2];
        w.r1[i] = w.r1[i] - g * w.r2[i] - h * w.r3[i];
    }

    // Trace.
    f = 0.0f;
    g = 0.0f;
    h = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        f += w.r1[i] * w.c1[i];
        g += w.r2[i] * w.c2[i];
        h += w.r3[i] * w.c3[i];
    }
    // The matrices are symmetric, so the off-diagonal bands count twice.
    f += 2.0f * (g + h);

    const float fn = static_cast<float>(n);
    stat[0] = p;
    stat[1] = f * p;
    // The residual degrees of freedom.
    stat[2] = fn * e / (f * f);
    // The generalized cross validation value, stat[3] / (stat[1]/n)^2. p cancels from it, so it
    // stays defined at p = 0.
    stat[3] = e * p * p / fn;
    stat[5] = e * p / f;
    // Estimates the mean square error of the fit. Without a given variance stat[5] takes its
    // place, and since stat[5] * stat[1] = n * stat[3], the longer formula shrinks to stat[5] -
    // stat[3].
    stat[4] = avar >= 0.0f ? std::max(stat[3] - 2.0f * avar * stat[1] / fn + avar, 0.0f) : stat[5] - stat[3];
}

// Spline values and second derivatives at the knots.
void spcof1(int n, In f, float p, float q, GcvWork& w, std::span<float> y, std::span<float> y2) {
    const float qh = q / (w.avh * w.avh);
    for (int i = 1; i <= n; ++i) {
        y[i - 1] = f(i) - p * w.dfs[i] * w.v[i];
        w.u[i] = qh * w.u[i];
    }
    // u holds half the second derivative. u[1] is 0 from the solve, so the spline has natural ends
    // on both sides.
    for (int i = 1; i <= n - 1; ++i) y2[i - 1] = 2.0f * w.u[i];
    y2[n - 1] = 0.0f;
}

// Bayesian standard errors from the diagonal of the influence matrix.
void sperr1(int n, In x, float p, float var, GcvWork& w, std::span<float> se) {
    float h = w.avh / (x(2) - x(1));
    se[0] = 1.0f - p * w.dfs[1] * w.dfs[1] * h * h * w.r1[2];
    // The inverse starts at row 2, so the row before it is set to zero for the step at i = 2.
    w.r1[1] = 0.0f;
    w.r2[1] = 0.0f;
    w.r3[1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        const float f = h;
        h = w.avh / (x(i + 1) - x(i));
        const float g = -f - h;
        const float f1 = f * w.r1[i - 1] + g * w.r2[i - 1] + h * w.r3[i - 1];
        const float g1 = f * w.r2[i - 1] + g * w.r1[i] + h * w.r2[i];
        const float h1 = f * w.r3[i - 1] + g * w.r2[i] + h * w.r1[i + 1];
        se[i - 1] = 1.0f - p * w.dfs[i] * w.dfs[i] * (f * f1 + g * g1 + h * h1);
    }
    se[n - 1] = 1.0f - p * w.dfs[n] * w.dfs[n] * h * h * w.r1[n - 1];
    // Rounding can leave a diagonal entry slightly negative, hence the limit at 0 before the root.
    for (int i = 1; i <= n; ++i) se[i - 1] = std::sqrt(std::max(se[i - 1] * var, 0.0f)) * w.dfs[i];
}

}  // namespace

int cubgcv(int n, std::span<const float> x, std::span<const float> f, std::span<const float> df, float var,
           std::span<float> y, std::span<float> y2, std::span<float> se, GcvStats& stat) {
    // A negative n asks for no elements here and is then rejected with 130.
    const auto need = static_cast<std::size_t>(std::max(n, 0));
    if (x.size() < need) return 124;
    if (f.size() < need) return 125;
    if (df.size() < need) return 126;
    if (y.size() < need) return 127;
    if (y2.size() < need || se.size() < need) return 128;
    if (n < 3) return 130;

    GcvWork w(n);
    const In xs{x}, fs{f}, dfs{df};
    if (const int status = spint1(n, xs, fs, dfs, w); status != 0) return status;

    float avar = var;
    // dfs is df / avdf, so the variance takes the factor avdf^2 to keep variance * dfs^2 equal to
    // var * df^2.
    if (var > 0.0f) avar = var * w.avdf * w.avdf;

    GcvStats st{};
    float p = 0.0f, q = 0.0f;
    if (var == 0.0f) {
        // rho = 0 gives p = 0, so y reproduces f, and with a zero variance the standard errors are
        // 0.
        spfit1(n, xs, 0.0f, avar, w, p, q, st);
    } else {
        // g(r) = (search value of the fit at r) - |var|, zero-found by Brent's
        // method on [0, 1/eps]; g(0) is taken as -|var| without a fit.
        const float target = std::fabs(var);
        // Every call replaces w, p, q and st together, so these four belong to the same trial.
        auto search = [&](float r) {
            spfit1(n, xs, r, avar, w, p, q, st);
            return (avar >= 0.0f ? st[3] : st[2]) - target;
        };
        const float eps = std::max(FLT_EPSILON, EpsilonFloor);
        float a = 0.0f;
        float b = 1.0f / eps;
        float fa = -target;
        float fb = search(b);
        // If even the largest rho stays at or below the target, there is no sign change to search
        // and that smoothest fit is kept.
        if (fb > 0.0f) {
            float c = a, fc = fa, d = b - a, e = d;
            bool bracketed = false;  // c and fc hold the far end of the bracket
            for (int iter = 0; iter < MaxIterations; ++iter) {
                if (!bracketed) {
                    c = a;
                    fc = fa;
                    d = b - a;
                    e = d;
                    bracketed = true;
                }
                // Keeps b as the end with the smaller |g|, the better estimate of the zero.
                if (std::fabs(fc) < std::fabs(fb)) {
                    a = b;
                    b = c;
                    c = a;
                    fa = fb;
                    fb = fc;
                    fc = fa;
                }
                // The tolerance grows with b: at b = 1000 it is about 0.00024 + 0.0005.
                const float tol = 2.0f * eps * std::fabs(b) + HalfTolerance;
                const float m = 0.5f * (c - b);
                if (std::fabs(m) <= tol || std::fabs(fb) < VarianceMatch * target) break;
                if (std::fabs(e) < tol || std::fabs(fa) <= std::fabs(fb)) {
                    d = m;
                    e = d;
                } else {
                    float s = fb / fa;
                    float pp, qq;
                    // With only two distinct points the step is a secant step, otherwise inverse
                    // quadratic interpolation through three.
                    if (a == c) {
                        pp = 2.0f * m * s;
                        qq = 1.0f - s;
                    } else {
                        const float qa = fa / fc;
                        const float rb = fb / fc;
                        pp = s * (2.0f * m * qa * (qa - rb) - (b - a) * (rb - 1.0f));
                        qq = (qa - 1.0f) * (rb - 1.0f) * (s - 1.0f);
                    }
                    if (pp > 0.0f)
                        qq = -qq;
                    else
                        pp = -pp;
                    s = e;
                    e = d;
                    // The interpolated step is taken only if it stays within three quarters of the
                    // way to c and is shorter than half the step before last; otherwise the
                    // bracket is halved.
                    if (2.0f * pp < 3.0f * m * qq - std::fabs(tol * qq) && pp < std::fabs(0.5f * s * qq)) {
                        d = pp / qq;
                    } else {
                        d = m;
                        e = d;
                    }
                }
                a = b;
                fa = fb;
                if (std::fabs(d) > tol)
                    b += d;
                else
                    b += m > 0.0f ? tol : -tol;
                fb = search(b);
                if (std::fabs(fb) < VarianceMatch * target) break;
                // c must lie across the zero from b. If the signs now agree, the next pass uses
                // the previous b, held in a, as the far end.
                if (fb * (fc / std::fabs(fc)) > 0.0f) bracketed = false;
            }
        }
    }

    spcof1(n, fs, p, q, w, y, y2);
    // sperr1 needs the estimated variance in scaled units, so it is taken before stat[5] is
    // divided by avdf^2 below.
    if (var < 0.0f) avar = st[5];
    sperr1(n, xs, p, avar, w, se);
    st[5] = st[5] / (w.avdf * w.avdf);
    st[6] = w.avdf * w.avdf;
    stat = st;
    return 0;
}

float fcspline(int n, std::span<const float> x, std::span<const float> y, std::span<const float> y2, float t, int jd) {
    return fcspline_get(n, x, y, y2, t, jd);
}

}  // namespace kestrel
