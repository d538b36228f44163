// The synchronization review's data: the curves divided into sections (one
// transmitter and Z type each), the section on show as stations and points
// with their E and B phases, and the two grids of its colour fill, phase(E)
// above phase(B).
//
// Plot units: across, station intervals from the section's first station;
// up, log2 of the frequency, panel 1 raised by its offset. Indexes are
// 0-based.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "interaction/graphics_map.h"
#include "survey/mtd_data.h"

namespace kestrel {

struct SyncSection {
    int ZCmp = 0;
    double Tx_TrkStn = 0.0;
    int first = 0, last = 0;  // curves
    int nPoints = 0;
    double stn_first = 0.0, stn_last = 0.0;
    int max_nfreq = 0;
    float freq_low = 0.0f, freq_high = 0.0f;
};

struct SyncStation {
    int first = 0, last = 0;  // its points
    std::string label;        // Rx.Stn with (F14.3)
    float x = 0.0f;
    float time_offset = MissingValue;  // ms
};

struct SyncPoint {
    float y1 = 0.0f, y2 = 0.0f;                    // panel 1 and panel 2
    float zp1 = MissingValue, zp2 = MissingValue;  // E and B phase, mrad
    float zb2 = MissingValue;                      // B phase target of Auto Sync
    bool skip1 = false, skip2 = false;
    int curve = 0, freq = 0;
};

struct SyncData {
    std::vector<SyncSection> sections;
    int MaxSectionCurves = 0, MaxSectionPoints = 0, MXG = 0, MYG = 0;
    std::vector<SyncStation> stations;
    std::vector<SyncPoint> points;
    // The grids: node (i, j) is z[i + j * NXG].
    int NXG = 0, NYG = 0;
    std::vector<float> xg, yg1, yg2, zg1, zg2;
    float grid_bottom = 0.0f, grid_top = 0.0f;
    float offset1 = 0.0f;  // panel 1's y offset
    float phase_low = 1.0E32f, phase_high = -9.0E31f;
    float interval = 100.0f;  // contour interval, mrad
    std::string title, label1, label2;
    std::vector<float> ticks;
    std::vector<std::string> tick_labels;
};

// Divides the curves into sections and writes each curve's section (1-based)
// into its iView. Status 1 when there are no curves (reported).
int Sync_Initialize(Survey& sv, SyncData& d);
// Stations and points of section s (0-based). Status 1 (reported) when it
// is out of range or has no station or point.
int Sync_Plot_Initialize(const Survey& sv, SyncData& d, int s);
// The two grids of the section on show. Status 1 (reported) when they
// cannot be built.
int Sync_Grid(SyncData& d, int s);
// The colour range: the lowest and highest phase present among the points.
void sync_phase_range(SyncData& d);

}  // namespace kestrel
