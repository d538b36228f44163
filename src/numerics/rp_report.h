// Diagnostic tables of a D+ fit, written when the workspace's iVerbose asks.
#pragma once

#include "numerics/rp_data.h"

namespace kestrel {

// Writes the constant term (iVerbose > 0), the transitions of the solution
// (iVerbose > 1) and the tables of misfits (iVerbose > 3) to the run log
// file; the table of system misfits goes to ws.diagnostics when it is set.
void report(const DPlusWorkspace& ws);

}  // namespace kestrel
