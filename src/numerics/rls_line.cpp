/*
 * Fits a straight line robustly to a run of station coordinates, and also rotates points between
 * coordinate systems. linefit_get drives the fit: linefit_initialize fills the shared
 * LineFitStations with 32-bit offsets and supplies starting values, then linefit_iteration
 * improves the parameters through the residual, derivative and Cholesky routines. Initialization
 * has to come first, since the later steps read those offsets. The residuals left by one iteration
 * set the weights of the next.
 */
#include "numerics/rls_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/sort_util.h"
#include "numerics/rba_math.h"

namespace kestrel {

namespace {

constexpr float DegToRadF = 0.017453292f;
constexpr float RadToDegF = 57.295776f;
constexpr float PiF = std::numbers::pi_v<float>;
// Steps between neighbouring stations shorter than this are not directions.
constexpr float MinStep = 0.001f;
constexpr int MaxDampingTries = 6;
constexpr int MaxReweightSteps = 16;

std::size_t idx(int i) { return static_cast<std::size_t>(i); }
// Packed lower triangle, 0-based (i, j) with j <= i.
std::size_t packed(int i, int j) { return idx(i * (i + 1) / 2 + j); }

}  // namespace

// Reads v through a sorted index. With n = 8, q is 2 and sorted positions 3 to 6 stay, weighted
// about 0.15, 0.85, 0.85 and 0.15. Below four values there is nothing to trim, so the middle one
// is returned, the lower of two.
float taperedalphamean(int n, std::span<const float> v) {
    if (n < 1) return 0.0f;
    if (n == 1) return v[0];
    std::vector<int> order(idx(n));
    heapsort_r4(n, v, order);
    const int mid = (n + 1) / 2;  // 1-based middle position
    auto sorted = [&](int k) { return v[idx(order[idx(k - 1)])]; };
    if (n < 4) return sorted(mid);

    const int q = n / 4;
    const float centre = static_cast<float>(n + 1) / 2.0f;
    const float half_width = static_cast<float>(mid - q);
    float sum = 0.0f;
    float wsum = 0.0f;
    for (int k = q + 1; k <= n - q; ++k) {
        const float fArg = PiF * (static_cast<float>(k) - centre) / half_width;
        const float fWgt = 0.5f * (1.0f + std::cos(fArg));
        sum += fWgt * sorted(k);
        wsum += fWgt;
    }
    return wsum > 0.0f ? sum / wsum : sorted(mid);
}

void linefit_initialize(LineFitStations& st, int n, std::span<const double> x, std::span<const double> y,
                        double& x_origin, double& y_origin, float& azimuth, float& spacing, int& status) {
    status = 0;
    x_origin = 0.0;
    y_origin = 0.0;
    azimuth = 90.0f;
    spacing = 1.0f;
    if (n < 1) {
        status = 2;
        return;
    }
    if (n == 1) {
        x_origin = x[0];
        y_origin = y[0];
        status = 1;
        return;
    }

    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < n; ++i) {
        sx += x[idx(i)];
        sy += y[idx(i)];
    }
    st.x_origin = sx / n;
    st.y_origin = sy / n;
    st.x.resize(idx(n));
    st.y.resize(idx(n));
    float fx = 0.0f;
    float fy = 0.0f;
    for (int i = 0; i < n; ++i) {
        st.x[idx(i)] = static_cast<float>(x[idx(i)] - st.x_origin);
        st.y[idx(i)] = static_cast<float>(y[idx(i)] - st.y_origin);
        fx += st.x[idx(i)];
        fy += st.y[idx(i)];
    }
    // The rounded offsets need not sum to exactly zero, so their own mean is kept and added back
    // wherever an origin is formed.
    st.xc = fx / static_cast<float>(n);
    st.yc = fy / static_cast<float>(n);
    x_origin = st.x_origin + st.xc;
    y_origin = st.y_origin + st.yc;

    std::vector<float> lengths, cos_x, cos_y;
    float all_lengths = 0.0f;
    for (int i = 0; i + 1 < n; ++i) {
        const float dx = st.x[idx(i + 1)] - st.x[idx(i)];
        const float dy = st.y[idx(i + 1)] - st.y[idx(i)];
        const float d = std::sqrt(dx * dx + dy * dy);
        all_lengths += d;
        // Repeated stations give a step of zero length, which has no direction and would divide by
        // zero.
        if (d > MinStep) {
            lengths.push_back(d);
            cos_x.push_back(dx / d);
            cos_y.push_back(dy / d);
        }
    }
    if (lengths.empty()) {
        spacing = all_lengths / static_cast<float>(n - 1);
        status = 1;
        return;
    }
    const int used = static_cast<int>(lengths.size());
    // Averaging components instead of angles avoids the jump at north: 359 and 1 degree average to
    // 0, not 180. The east component goes first in atan2, so a step due east gives 90 degrees.
    const float cx = taperedalphamean(used, cos_x);
    const float cy = taperedalphamean(used, cos_y);
    azimuth = RadToDegF * std::atan2(cx, cy);
    spacing = taperedalphamean(used, lengths);
}

// At azimuth 90 degrees c is 0 and s is 1, so a station 2 units south of the origin gets r = 2.
void linefit_forward(const LineFitStations& st, int n, int /*m*/, std::span<const float> p, std::span<float> r) {
    const float x0 = st.xc + p[0];
    const float y0 = st.yc + p[1];
    const float c = std::cos(p[2]);
    const float s = std::sin(p[2]);
    for (int i = 0; i < n; ++i) r[idx(i)] = c * (st.x[idx(i)] - x0) - s * (st.y[idx(i)] - y0);
}

void linefit_jacobian(const LineFitStations& st, int n, int /*m*/, std::span<const float> p, std::span<float> J,
                      int ld) {
    const float x0 = st.xc + p[0];
    const float y0 = st.yc + p[1];
    const float c = std::cos(p[2]);
    const float s = std::sin(p[2]);
    for (int i = 0; i < n; ++i) {
        J[idx(i)] = -c;
        J[idx(i + ld)] = s;
        // The derivative by azimuth is minus the station's position along the line, so distant
        // stations govern the direction.
        J[idx(i + 2 * ld)] = c * (y0 - st.y[idx(i)]) + s * (x0 - st.x[idx(i)]);
    }
}

float linefit_error(int n, std::span<const float> w, std::span<const float> r) {
    if (n < 1) return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) sum += w[idx(i)] * r[idx(i)] * r[idx(i)];
    return std::sqrt(sum / static_cast<float>(n));
}

// Each row builds on the finished rows above it. The packed matrix 4, 2, 5 becomes 0.5, 1, 0.5. On
// failure A is left partly overwritten.
int dllt(int m, int /*nsym*/, std::span<float> A) {
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j <= i; ++j) {
            float s = A[packed(i, j)];
            for (int k = 0; k < j; ++k) s -= A[packed(i, k)] * A[packed(j, k)];
            if (i == j) {
                // Written as a negated test so that NaN is refused as well.
                if (!(s > 0.0f)) return 1;
                A[packed(i, i)] = 1.0f / std::sqrt(s);
            } else {
                A[packed(i, j)] = s * A[packed(j, j)];
            }
        }
    }
    return 0;
}

void bllt(int m, int /*nsym*/, std::span<const float> L, std::span<const float> b, std::span<float> x) {
    for (int i = 0; i < m; ++i) {
        float s = b[idx(i)];
        for (int k = 0; k < i; ++k) s -= L[packed(i, k)] * x[idx(k)];
        x[idx(i)] = s * L[packed(i, i)];
    }
    // The second sweep solves with the transpose, so it reads L down column i, and it replaces the
    // intermediate result in x.
    for (int i = m - 1; i >= 0; --i) {
        float s = x[idx(i)];
        for (int k = i + 1; k < m; ++k) s -= L[packed(k, i)] * x[idx(k)];
        x[idx(i)] = s * L[packed(i, i)];
    }
}

void linefit_iteration(const LineFitStations& st, int n, int m, std::span<float> p, std::span<const float> w,
                       std::span<float> r, float& misfit, float& step) {
    misfit = 0.0f;
    step = 0.0f;
    linefit_forward(st, n, m, p, r);
    const float fRMS_DV0 = linefit_error(n, w, r);
    std::vector<float> J(idx(n * m));
    linefit_jacobian(st, n, m, p, J, n);

    const int nsym = m * (m + 1) / 2;
    std::vector<float> A(idx(nsym), 0.0f);
    std::vector<float> g(idx(m), 0.0f);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j <= i; ++j) {
            float s = 0.0f;
            // w enters once per product because it is already a squared row weight; linefit_error
            // uses it the same way, so the step and its acceptance test refer to the same sum.
            for (int l = 0; l < n; ++l) s += J[idx(l + j * n)] * w[idx(l)] * J[idx(l + i * n)];
            A[packed(i, j)] = s;
        }
        float s = 0.0f;
        for (int l = 0; l < n; ++l) s -= r[idx(l)] * w[idx(l)] * J[idx(l + i * n)];
        g[idx(i)] = s;
    }
    float largest = 0.0f;
    for (int i = 0; i < m; ++i) largest = std::max(largest, A[packed(i, i)]);
    // The first two Jacobian columns are the constants -c and s, hence multiples of each other:
    // moving the origin along the line changes no residual. The undamped normal matrix is
    // therefore singular, and this small term makes it solvable.
    float lambda = 1.0e-6f * largest;

    std::vector<float> B(idx(nsym));
    std::vector<float> dp(idx(m));
    std::vector<float> trial(idx(m));
    for (int iRDamp = 1; iRDamp <= MaxDampingTries; ++iRDamp) {
        // dllt overwrites its argument, so each try starts again from the undamped A and lambda
        // does not accumulate.
        B = A;
        for (int i = 0; i < m; ++i) B[packed(i, i)] += lambda;
        if (dllt(m, nsym, B) != 0) {
            // A zero lambda would stay zero under multiplication; the floor restarts it at 1e-11.
            lambda = 10.0f * std::max(lambda, 1.0e-12f);
            continue;
        }
        bllt(m, nsym, B, g, dp);
        float ss = 0.0f;
        for (int k = 0; k < m; ++k) {
            ss += dp[idx(k)] * dp[idx(k)];
            trial[idx(k)] = p[idx(k)] + dp[idx(k)];
        }
        step = std::sqrt(ss / static_cast<float>(m));
        linefit_forward(st, n, m, trial, r);
        misfit = linefit_error(n, w, r);
        if (misfit <= fRMS_DV0) {
            std::copy(trial.begin(), trial.end(), p.begin());
            return;
        }
        if (step < MinStep) return;
        lambda *= 10.0f;
    }
}

void linefit_get(int n, std::span<const double> x, std::span<const double> y, double& fXS0, double& fYS0, float& fUazm,
                 float& along_min, float& along_max, float& across_mean, float& straightness, int& status) {
    fXS0 = fYS0 = 0.0;
    fUazm = along_min = along_max = across_mean = straightness = 0.0f;
    LineFitStations st;
    float spacing = 0.0f;
    linefit_initialize(st, n, x, y, fXS0, fYS0, fUazm, spacing, status);
    if (status != 0) return;

    const int m = LineFitParameters;
    const float d = spacing;
    std::vector<float> p = {0.0f, 0.0f, DegToRadF * fUazm};
    // Dividing by the spacing makes the misfit a pure number: an RMS distance of 1 at a spacing of
    // 100 gives 0.01, where re-weighting begins. d is above zero here, as it averages only steps
    // longer than MinStep.
    std::vector<float> w(idx(n), 1.0f / (d * d));
    std::vector<float> r(idx(n), 0.0f);
    float misfit = 0.0f;
    float step = 0.0f;
    linefit_iteration(st, n, m, p, w, r, misfit, step);

    // The misfit is relative to the station spacing; so is the scale of the
    // robust weights, which keeps the fit the same in any length unit.
    if (misfit >= 0.01f) {
        // The scale stays fixed during re-weighting. Its floor of 0.1 keeps tiny offsets on a
        // nearly straight line from counting as outliers: at spacing 100, a residual of 5 gives u
        // of at most 0.5.
        const float s = std::max(0.1f, misfit);
        const float r0 = std::sqrt((p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) / 3.0f);
        // Hampel weights can fall to zero, so they start from the residuals of the Huber fit and
        // not from those of the plain one.
        for (int iWgtType = 1; iWgtType <= 2; ++iWgtType) {
            for (int iMIter = 1; iMIter <= MaxReweightSteps; ++iMIter) {
                for (int i = 0; i < n; ++i) {
                    const float u = std::fabs(r[idx(i)]) / (s * d);
                    const float wgt = iWgtType == 1 ? fwgt_huber(u) : fwgt_hampel(u);
                    w[idx(i)] = (wgt / d) * (wgt / d);
                }
                linefit_iteration(st, n, m, p, w, r, misfit, step);
                if (step < 0.001f * r0 || step < 0.001f) break;
            }
        }
    }

    const float x0 = st.xc + p[0];
    const float y0 = st.yc + p[1];
    fXS0 = st.x_origin + static_cast<double>(x0);
    fYS0 = st.y_origin + static_cast<double>(y0);
    const float c = std::cos(p[2]);
    const float sn = std::sin(p[2]);
    float D = 0.0f;
    float C = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float a = sn * (st.x[idx(i)] - x0) + c * (st.y[idx(i)] - y0);
        const float across = sn * (st.y[idx(i)] - y0) - c * (st.x[idx(i)] - x0);
        // Both extremes start at 0, so the range includes the origin itself.
        along_min = std::min(along_min, a);
        along_max = std::max(along_max, a);
        D += std::sqrt(a * a + across * across);
        C += std::fabs(across);
    }
    // A mean offset of 1 at a mean distance of 100 from the origin gives 10 percent.
    straightness = D > 0.0f ? 100.0f * std::sqrt(C / D) : 0.0f;
    across_mean = C / static_cast<float>(n);
    // An azimuth of -90 becomes 270. fmod keeps the sign of its argument, so values below -360
    // need the second addition.
    float azimuth = std::fmod(360.0f + RadToDegF * p[2], 360.0f);
    if (azimuth < 0.0f) azimuth += 360.0f;
    fUazm = azimuth;
}

// With y pointing up, a positive angle turns the points clockwise: at 90 degrees (xc + 1, yc) goes
// to (0, -1) plus the offsets. Both differences are taken before anything is written, so u and v
// may be the arrays x and y themselves.
void xy2uv_rotate(int n, double angle, double xc, double yc, std::span<const double> x, std::span<const double> y,
                  double u_offset, double v_offset, std::span<double> u, std::span<double> v) {
    const double phi = angle * std::numbers::pi / 180.0;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    for (int i = 0; i < n; ++i) {
        const double dx = x[idx(i)] - xc;
        const double dy = y[idx(i)] - yc;
        u[idx(i)] = c * dx + s * dy + u_offset;
        v[idx(i)] = -s * dx + c * dy + v_offset;
    }
}

}  // namespace kestrel
