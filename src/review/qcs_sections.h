// Pseudosections of one survey line: the curves divided into sections (one
// per transmitter and impedance type), one section and displayed quantity
// turned into stations and points, and those points interpolated onto the
// grid that the colour fill draws.
//
// Plot units: across, station intervals from the section's first station;
// up, log2 of the frequency (one unit an octave). Indexes are 0-based.
#pragma once

#include <string>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

struct PseudosectionRecord {
    int ZCmp = 0;
    double Tx_TrkStn = 0.0;
    int first = 0, last = 0;  // curves of hMTD
    int nPoints = 0;
    double stn_first = 0.0, stn_last = 0.0;
    int max_nfreq = 0;
    float freq_low = 0.0f, freq_high = 0.0f;
    float ares_min = 0.0f, ares_max = 0.0f, phase_min = 0.0f, phase_max = 0.0f;
};

struct SectionTable {
    std::vector<PseudosectionRecord> hSection;
    int NSection = 0;
    int MaxSectionCurves = 0;
    int MaxSectionPoints = 0;
};

// The displayed quantities.
enum Quantity { QuantityMagnitude = 1, QuantityFoldedPhase = 2, QuantityPhase = 3 };

// One point of a section: where it is, what it shows, and the curve and
// frequency it comes from.
struct SectionPoint {
    float y = 0.0f;  // log2 of the frequency, spread where frequencies repeat
    float value = 0.0f;
    bool skipped = false;
    int curve = 0;
    int freq = 0;
};

struct SectionStation {
    float number = 0.0f;  // Rx.Stn
    float x = 0.0f;
    int first = 0;  // its points: points[first .. first + count - 1], ascending y
    int count = 0;
};

// The section on show: its stations and points, the colour scale, and the
// grid of the colour fill (fZG[i + j * NXG], missing where blanked).
struct SectionData {
    int ZCmp = 0;
    std::vector<SectionStation> stations;
    std::vector<SectionPoint> points;
    bool LogValues = false;  // log10 resistivity: the colours run reversed too
    float ValueMin = 0.0f, ValueMax = 0.0f;
    float ColourMin = 0.0f, ColourMax = 1.0f, ContourStep = 1.0f;
    int NXG = 0, NYG = 0;
    std::vector<float> fXG, fYG, fZG;
    float x_min = 0.0f, x_max = 0.0f, y_min = 0.0f, y_max = 0.0f;  // the grid's extent
};

// Divides the curves into sections and writes each curve's section into its
// iView (1-based). Curves without points belong to none. Status 0, 1 when
// there are no curves (reported).
int QCS_Initialize(Survey& sv, SectionTable& sections);
// The stations and points of section iSection (0-based) for a quantity, and
// its colour scale. Points without a value (a missing phase or magnitude)
// are left out. Status 0, 1 when the section is out of range or has no
// station or point (reported).
int qcs_plot_initialize(const Survey& sv, const SectionTable& sections, int iSection, int iQuantity, SectionData& data);
// The grid of the section's points. Status 0, 1 when it cannot be built
// (reported; the grid is then empty).
int qcs_grid(SectionData& data);

}  // namespace kestrel
