// The fitting loop of one D+ fit: sample a dense grid, solve, refine the grid
// around the switches of the solution (re-weighting the rows robustly between
// passes), merge equal columns, solve a last time and form the covariance.
#pragma once

#include "numerics/rp_data.h"

namespace kestrel {

// Runs the fit on the workspace's data with nIter refinement passes (1 for
// "Least Squares D+", 8 for "Robust D+") and returns the misfit of the final
// solve (the squared residual norm of the weighted system). status 1, with
// the misfit 1.0E32, when no datum takes part or a solve failed.
double rp_fit(DPlusWorkspace& ws, int nIter, int& status);

// Huber weight of a scaled residual: 1 up to 1.5, then 1.5/|r|.
float rwgt_huber(double r);

}  // namespace kestrel
