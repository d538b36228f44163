// Estimates of the wire capacitance of each Zxy and Zyx curve from the
// difference between its smoothing-spline phase and its observed phase at
// high frequency (1024 to 10000 Hz), which the coupling model explains; the
// phase-error fits behind them; and two tables of the results.
#pragma once

#include <string>

#include "survey/mtd_data.h"

namespace kestrel {

// A curve's phase errors (spline - observed, mrad) at its usable points.
struct PhaseErrors {
    std::vector<float> f, d;
};
// folded: the phase folded as the correction does and kept only in 0 .. pi/2;
// otherwise brought into -pi/4 .. 3 pi/4 by half turns.
PhaseErrors wcc_phase_errors(const MTDRecord& c, bool folded);

struct WccEstimate {
    float WireCap = 0.0f;       // pF/m, 5 to 15
    float TimeConstant = 0.0f;  // s
    float rms = 100.0f;         // percent of the phase error left
};

// The objective of the estimate at u = ln(T / 1.0E-5): the prior's pull
// towards u0 and the squared misfit of the coupling phase, over the count.
float fvcsum(const PhaseErrors& e, float lambda, float u0, float u);

// Estimates one curve's capacitance into its Rx.WireCap; the data and what
// they were corrected for stay as they are. Status 1 (logged) when no point
// is usable, the phase errors are all 0 or its setup length is not known.
int wcc_lsq_hmtd(MTDRecord& c, WccEstimate& estimate);
// Every Zxy and Zyx curve. Status 0.
int wcc_correction_estimate(Survey& sv);

struct PhaseErrorFit {
    float a = 0.0f, b = 0.0f;  // slope and offset
    float signal = 0.0f, noise = 0.0f;
};
// The weighted slope of the phase error against frequency. Status 1 without
// a usable point.
int wcc_lsq_zperr_hmtd(const MTDRecord& c, PhaseErrorFit& fit);
// Least-squares fits d = a (f - 1024), and d = a (f - 1024) + b. Status 1
// without a usable point or when the solver fails (reported).
int wcc_lsq_zperr_hmtd1(const MTDRecord& c, PhaseErrorFit& fit);
int wcc_lsq_zperr_hmtd2(const MTDRecord& c, PhaseErrorFit& fit);

// "Tx,Station,Rx.Cmp,CntRes,WireLength,WireCapacitance,ZPerrSlope0,Signal,
// Noise,NSR,VCmag,VCphz": one row per Zxy and Zyx curve with usable points
// and a known contact resistance and setup length. Status 0; 1 when the file
// cannot be written (reported).
int wcc_lsq_csv(const Survey& sv, const std::string& path);
// "Tx,Station,Rx.Cmp,Frequency,CntRes,SetupLength,ZPobs,ZPspl,ZPerr,ZPcap":
// one row per point from fmin to fmax of every curve but Zxx and Zyy, with
// the coupling phase of the curve's parameters. Status as wcc_lsq_csv.
int mtd_spline_csv(const Survey& sv, const std::string& path, float fmin, float fmax);

}  // namespace kestrel
