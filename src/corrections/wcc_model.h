// The capacitive coupling of a receiver's setup wires: the ratio V by which
// it distorts the E field at frequency f for the time constant T of
// resistance, wire length and capacitance, its undoing and applying on the
// curves' data, and the settings the command keeps for the run.
#pragma once

#include <complex>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

struct WccSettings {
    float DefaultWireCap = 15.0f;  // pF/m
    double WCCStnTolerance = 1.0;  // station difference of a ".wcc" row
    bool ReadWCCFile = false;
};

// T = pi R L (1.0E-12 C) seconds: R ohm, L metres, C pF/m.
float coupling_time_constant(float R, float L, float C);

// V = (1 + i x) / (1 + 2 i x) with x = -|f T|: its magnitude, its phase in
// milliradians, and V itself.
float fvcmag(float f, float T);
float fvcphz(float f, float T);
std::complex<float> zvcfn(float f, float T);
// V with x = -(f pi R L C 1.0E-12), the time constant formed here.
std::complex<float> zvcratio(float f, float R, float L, float C);

// The curve's default wire capacitance: +DefaultWireCap when its three
// highest-frequency resistivities bend downwards (or lie straight), else
// -DefaultWireCap.
float curvature_default(const MTDRecord& c, float DefaultWireCap);

// The parameters the review takes for a curve: contact resistance (5000
// below 1 ohm), setup length (the dipole's below 1 m) and capacitance (20
// when unset).
float review_cnt_res(const MTDRecord& c);
float review_setup_length(const MTDRecord& c);
float review_wire_cap(const MTDRecord& c);

// Replaces the correction on every Zxy and Zyx curve i by the time constant
// T[i]: what WireCapApplied says was applied is undone, then T[i] applied
// and recorded there; positive T removes the coupling, negative applies it.
// Points outside 0.001 .. 1.0E9 ohm-m keep their values, missing values
// stay missing. Sets WCC_Correction.
void wcc_correction_apply(Survey& sv, bool& WCC_Correction, const std::vector<float>& T);

}  // namespace kestrel
