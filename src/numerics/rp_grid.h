// The grid of spectral points of a D+ fit: the first dense log-spaced grid,
// its refinement around the switches of the solution and the merging of runs
// of equal values.
#pragma once

#include <span>

#include "numerics/rp_data.h"

namespace kestrel {

// The distance from |x| to the next larger double; the smallest normal double
// for 0 (and for subnormal x).
double spacing(double x);

// The smallest and largest frequency above 0; both |f[0]| when there is none.
void frq_span(int n, std::span<const double> f, double& fmin, double& fmax);

// The first grid (min(449, max(90, 2 nDat + 60)) points from fmin/3 to 60
// fmax), nRow, unit row weights, the bounds and repSign = 1.
void sample_wi(DPlusWorkspace& ws);

// Replaces the grid by points at and around the transitions of mu. The new
// grid keeps at most DPlusMaxSpec points: when a solution has more switches
// than that allows, the highest are left unrefined.
void refine_wi(DPlusWorkspace& ws);

// The solver's starting state (its istate, with the count of bound variables
// last) for the current grid from the model prevMu on the grid prevLambda:
// each interval of the current grid takes the bound that the previous model
// holds on it, or is free where that model lies between the bounds or the
// interval spans a change of it; the constant term is free. false, istate
// untouched, when that leaves more free variables than nRow.
bool carry_bounds(DPlusWorkspace& ws);

// Merges runs of equal mu into the last column of each run.
void prune_wi(DPlusWorkspace& ws);

// Heapsort of a[0 .. n) into ascending order.
void sort(int n, std::span<double> a);

}  // namespace kestrel
