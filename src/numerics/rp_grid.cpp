/*
 * Builds and reshapes the grid of spectral points on which a D+ model is solved. sample_wi lays
 * out the first grid and sizes the system, refine_wi places new points where the solved mu
 * changes, and prune_wi merges columns of equal value. After a grid change, carry_bounds
 * translates the saved previous model into a starting state for the solver. The comparisons of mu
 * rest on tolerances derived from spacing.
 */
#include "numerics/rp_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrel {

namespace {

bool differs(double prev, double cur) { return std::fabs(prev - cur) > 100.0 * spacing(cur); }
// The tolerances are absolute, about 1.4e-14 around 0 and 1.1e-13 around 1, to absorb rounding in
// values that sit on a bound.
bool at_zero(double v) { return std::fabs(v) < spacing(100.0); }
bool at_one(double v) { return std::fabs(v - 1.0) < spacing(1000.0); }
bool not_zero(double v) { return std::fabs(v) > spacing(0.0); }

}  // namespace

double spacing(double x) {
    const double a = std::fabs(x);
    if (!(a >= std::numeric_limits<double>::min())) return std::numeric_limits<double>::min();
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

void frq_span(int n, std::span<const double> f, double& fmin, double& fmax) {
    fmin = 1.0E32;
    fmax = -1.0E32;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        if (f[i] > 0) {
            fmin = std::min(fmin, f[i]);
            fmax = std::max(fmax, f[i]);
            any = true;
        }
    }
    if (!any && n > 0) fmin = fmax = std::fabs(f[0]);
}

void sample_wi(DPlusWorkspace& ws) {
    double fmin = 0;
    double fmax = 0;
    frq_span(ws.nDat, ws.fDat, fmin, fmax);
    // 20 data give 100 points; 200 data would give 460 and are held to 449.
    ws.nSpec = std::min(DPlusMaxSpec - 1, std::max(90, 2 * ws.nDat + 60));
    const double lo = std::log(fmin / 3.0);
    const double hi = std::log(60.0 * fmax);
    const double step = (hi - lo) / ws.nSpec;
    ws.lambda[0] = 0.0;
    for (int j = 1; j < ws.nSpec; ++j) ws.lambda[j] = std::exp(lo + (j - 1) * step);
    ws.repSign = 1.0;
    ws.nRow = 0;
    for (int i = 0; i < ws.nDat; ++i) ws.nRow += (ws.wRho[i] > 0) + (ws.wPhi[i] > 0);
    ws.hWgt.assign(ws.nRow, 1.0);
    // Room for the largest grid is reserved at once, so later grids can change nSpec without
    // resizing the matrix. The bounds below are likewise set for every possible column.
    ws.aMat.resize(static_cast<std::size_t>(ws.nRow) * DPlusMaxSpec);
    ws.bVec.assign(ws.nRow, 0.0);
    ws.muLo[0] = -500.0;
    ws.muHi[0] = 500.0;
    for (int j = 1; j < DPlusMaxSpec; ++j) {
        ws.muLo[j] = 0.0;
        ws.muHi[j] = 1.0;
    }
}

void refine_wi(DPlusWorkspace& ws) {
    const std::vector<double>& mu = ws.mu;
    std::vector<double>& lambda = ws.lambda;
    const int n = ws.nSpec;
    // Two places stay free for the top of the grid, which is always kept.
    constexpr int roomForSwitches = DPlusMaxSpec - 2;
    std::vector<double> pts;
    pts.reserve(DPlusMaxSpec);
    auto add = [&](double v, int limit) {
        if (static_cast<int>(pts.size()) < limit) pts.push_back(v);
    };
    for (int j = 1; j < n; ++j) {
        if (!differs(mu[j - 1], mu[j])) continue;
        add(lambda[j - 1], roomForSwitches);
        // A full jump between 0 and 1 also gets four points inside the interval above it: between
        // 10 and 20 they are 12.2, 14.4, 16.6 and 18.8.
        if (std::fabs(std::fabs(mu[j - 1] - mu[j]) - 1.0) < spacing(1000.0)) {
            for (int k = 1; k <= 4; ++k) add(lambda[j - 1] + k * 0.22 * (lambda[j] - lambda[j - 1]), roomForSwitches);
        }
    }
    add(lambda[n - 1], DPlusMaxSpec);
    // A model that is not zero at the top may extend further, so the grid grows to twice its
    // highest point.
    if (not_zero(mu[n - 1])) add(2.0 * lambda[n - 1], DPlusMaxSpec);
    // A fractional value becomes the single switch that gives the same area.
    for (int j = 1; j < n - 1; ++j) {
        if (at_zero(mu[j]) || at_one(mu[j])) continue;
        // Take mu = 0.3 between 10 and 20. If the interval below holds 1, the switch goes to 13;
        // if it holds 0, to 17. Either way a length of 3 is filled.
        if (at_one(mu[j - 1]))
            add(lambda[j - 1] + mu[j] * (lambda[j] - lambda[j - 1]), roomForSwitches);
        else if (at_zero(mu[j - 1]))
            add(lambda[j - 1] + (1.0 - mu[j]) * (lambda[j] - lambda[j - 1]), roomForSwitches);
    }
    const int c = static_cast<int>(pts.size());
    sort(c, pts);
    // lambda[0] stays 0 and the smallest point collected is not used.
    for (int j = 1; j < c; ++j) {
        lambda[j] = pts[j];
        // Nearly coincident points would give almost equal columns, so the lower one moves midway
        // between its neighbours: 8, 9.995, 10 becomes 8, 9, 10. Starting at j = 2 protects
        // lambda[0].
        if (j >= 2 && lambda[j - 1] / lambda[j] > 0.999) lambda[j - 1] = (lambda[j] + lambda[j - 2]) / 2.0;
    }
    ws.nSpec = c;
}

bool carry_bounds(DPlusWorkspace& ws) {
    const std::vector<double>& oldLambda = ws.prevLambda;
    const std::vector<double>& oldMu = ws.prevMu;
    const int oldN = static_cast<int>(oldLambda.size());
    if (oldN < 1) return false;
    const int n = ws.nSpec;
    auto sideOf = [](double v) { return at_zero(v) ? -1 : at_one(v) ? 1 : 0; };
    // -1 at the lower bound, +1 at the upper, 0 free.
    std::vector<int> side(n, 0);
    // Both grids ascend, so i only moves forward and is not reset for each new interval.
    int i = 1;  // the first old interval (oldLambda[i - 1], oldLambda[i]] above the current lower end
    for (int j = 1; j < n; ++j) {
        const double lo = ws.lambda[j - 1];
        const double hi = ws.lambda[j];
        while (i < oldN && oldLambda[i] <= lo) ++i;
        // Every old interval that overlaps (lo, hi] has to agree, and above
        // the old grid the model is 0.
        int s = i < oldN ? sideOf(oldMu[i]) : -1;
        for (int k = i + 1; s != 0 && k < oldN && oldLambda[k - 1] < hi; ++k)
            if (sideOf(oldMu[k]) != s) s = 0;
        // An interval reaching past the old top covers both 1 and the 0 above it, so it is left
        // free.
        if (s == 1 && hi > oldLambda[oldN - 1]) s = 0;
        side[j] = s;
    }
    int nFree = 0;
    for (int j = 0; j < n; ++j) nFree += side[j] == 0;
    if (nFree > ws.nRow) return false;
    ws.istate.assign(static_cast<std::size_t>(n) + 1, 0);
    int bound = 0;
    int free = n;
    // Bound variables first in ascending order, free ones from the end.
    for (int j = 0; j < n; ++j) {
        // Entries are 1-based so that the sign can mark the bound. Sides 0, -1, 1, 0 give -2, 3,
        // 4, 1, followed by the count 2.
        if (side[j] != 0)
            ws.istate[bound++] = side[j] * (j + 1);
        else
            ws.istate[--free] = j + 1;
    }
    ws.istate[n] = bound;
    return true;
}

void prune_wi(DPlusWorkspace& ws) {
    std::vector<double>& mu = ws.mu;
    std::vector<double>& lambda = ws.lambda;
    const int n = ws.nSpec;
    int c = 0;
    for (int j = 1; j < n; ++j) {
        // Compacts in place: c never exceeds j - 1, so no value is overwritten before it is read.
        // For mu = 2, 1, 1, 0 the points 0, 2 and 3 remain.
        if (differs(mu[j - 1], mu[j])) {
            lambda[c] = lambda[j - 1];
            mu[c] = mu[j - 1];
            ++c;
        }
    }
    const double top = lambda[n - 1];
    const double last = mu[n - 1];
    lambda[c] = top;
    mu[c] = last;
    ++c;
    // A column of value 0 at twice the top closes a model that does not end at zero.
    if (not_zero(last) && c < DPlusMaxSpec) {
        lambda[c] = 2.0 * top;
        mu[c] = 0.0;
        ++c;
    }
    ws.nSpec = c;
}

void sort(int n, std::span<double> a) {
    // A single element has to return here, as the loop below ends only when ir drops to exactly 1.
    if (n < 2) return;
    // 1-based heap, as in Numerical Recipes' hpsort.
    auto ra = [&](int i) -> double& { return a[i - 1]; };
    int l = (n >> 1) + 1;
    int ir = n;
    for (;;) {
        double rra;
        // While l is above 1 the heap is being built; after that, each round moves the largest
        // remaining value to the end.
        if (l > 1) {
            rra = ra(--l);
        } else {
            rra = ra(ir);
            ra(ir) = ra(1);
            if (--ir == 1) {
                ra(1) = rra;
                break;
            }
        }
        int i = l;
        int j = l + l;
        while (j <= ir) {
            if (j < ir && ra(j) < ra(j + 1)) ++j;
            if (rra < ra(j)) {
                ra(i) = ra(j);
                i = j;
                j <<= 1;
            } else {
                break;
            }
        }
        ra(i) = rra;
    }
}

}  // namespace kestrel
