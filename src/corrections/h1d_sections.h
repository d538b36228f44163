// The data of the controlled-source H-field review: the curves divided into
// sections (one transmitter and one H component each), the points of the
// section on view, their grid of stations (columns) by frequencies (rows)
// with its gaps filled along each row, the lateral filter of that grid and
// the write-back of the repaired H field into the curves.
//
// Grid units: column i and row j of the grid lie at i and j (1-based); a
// point lies at its station's column and its frequency's row. Section,
// curve and frequency indexes are 0-based.
#pragma once

#include <vector>

#include "survey/mtd_data.h"

namespace kestrel {

inline constexpr int HxComponent = 1;
inline constexpr int HyComponent = 2;

struct H1DSection {
    int HCmp = 0;
    double Tx_TrkStn = 0.0;
    int first = 0, last = 0;  // curves
    std::vector<int> curves;  // its own curves, in stored order
    int nPoints = 0;
    double stn_first = 0.0, stn_last = 0.0;
    int max_nfreq = 0;
    float freq_low = 0.0f, freq_high = 0.0f;
    float bmag_min = 0.0f, bmag_max = 0.0f;
    std::vector<double> stations;  // sorted, distinct
    std::vector<float> freqs;      // sorted, distinct
};

// A run of consecutive curves of one station; its points follow each other.
struct H1DEntry {
    float x = 0.0f;  // its column
    int first = 0, count = 0;
};

struct H1DPoint {
    float y = 0.0f;  // its row, raised by tenths where an entry repeats it
    float hr = 0.0f, hi = 0.0f;
    bool skip = false;
    int curve = 0, freq = 0;
};

struct H1DData {
    std::vector<H1DSection> sections;
    int section = -1;  // the section the points are of
    std::vector<H1DEntry> entries;
    std::vector<H1DPoint> points;
    float value_min = 1.0E32f, value_max = -1.0E32f;
    float colour_low = 0.0f, colour_high = 1.0f, interval = 0.02f;
    // Node (i, j) of a grid is at [i + j * NXG].
    int NXG = 0, NYG = 0;
    std::vector<float> xg, yg, hrg, hig;
};

// Status 1 (reported) when there are no curves or no usable |H|.
int H1D_Initialize(const Survey& sv, H1DData& d);
// The points of section s. Status 1 (reported) when it is out of range or
// has no usable point.
int H1D_Plot_Initialize(const Survey& sv, H1DData& d, int s);
// The grids from the unskipped points, gaps filled along each row; a row
// with no unskipped point stays missing. The full plot ranges go into x1..y2.
// Status 1 (reported) for fewer than two stations or frequencies.
int H1D_Grid(H1DData& d, double& x1, double& x2, double& y1, double& y2);
// Each cell the plain mean of its row's cells within (width + 1) / 2
// columns either side; nothing for widths below 2.
void h1d_filter_data(H1DData& d, int width);
// The grid written back into the section's curves: |H| and its phase, |Z|,
// the impedance phase on the branch of the old one and the apparent
// resistivity. Points whose E field or grid cell is missing, or whose |H|
// is below 1.0E-6, are left as they are. The survey's statistics and
// splines are brought up to date. Status 1 when s is not the section on view.
int h1d_update_data(Survey& sv, const H1DData& d, int s);

}  // namespace kestrel
