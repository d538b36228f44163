/*
 * Allocates the model arrays of a D+ workspace at full grid length and resets a workspace to its
 * empty state.
 */
#include "numerics/rp_data.h"

#include <algorithm>

namespace kestrel {

DPlusWorkspace::DPlusWorkspace() : lambda(DPlusMaxSpec), mu(DPlusMaxSpec), muLo(DPlusMaxSpec), muHi(DPlusMaxSpec) {}

void rp_data_initialize(DPlusWorkspace& ws) {
    ws.nDat = 0;
    ws.nRow = 0;
    ws.nSpec = 0;
    for (auto* v : {&ws.lambda, &ws.mu, &ws.muLo, &ws.muHi}) v->assign(DPlusMaxSpec, 0.0);
    // These arrays keep their current length; only the four grid arrays above are resized.
    for (auto* v : {&ws.fDat, &ws.rhoDat, &ws.phiDat, &ws.aMat, &ws.bVec}) std::fill(v->begin(), v->end(), 0.0);
    std::fill(ws.wRho.begin(), ws.wRho.end(), 1.0);
    std::fill(ws.wPhi.begin(), ws.wPhi.end(), 1.0);
    ws.repSign = 1.0;
}

}  // namespace kestrel
