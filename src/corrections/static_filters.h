// The moving-average static-correction filters: each receiver station's
// corrected apparent resistivity at the static-correction frequency from its
// neighbours along the line. Stations of each transmitter are filtered on
// their own.
#pragma once

#include <span>
#include <string>

#include "survey/mtd_data.h"

namespace kestrel {

// Dialog 103 for menu 40008, 40009 or 40010: the filter's frequency and width
// (dipole lengths, or skin depths for the adaptive filter); the median dipole
// length and station spacing may be edited and are stored back. Status 0 on
// Continue; 1 on Cancel or another menu.
int Verify_Filter_Parameters(int menu_id, float FreqMin, float FreqMax, int unit_length, float& MedianDipoleLength,
                             float& MedianStnSpacing, float& frequency, float& width);

// The cosine-window weights of the stations at positions x around station j
// for a window `length` long over dipoles `dipole` long; first and last are
// the first and last stations of nonzero weight.
void hanning_wgt(double length, double dipole, std::span<const double> x, int j, std::span<double> weights, int& first,
                 int& last);

// Five-point trimmed moving average of the phase-adjusted log resistivities.
// Status 0; 1 with fewer than five stations or a bad station value (reported).
int TMA_Filter(std::span<const double> stations, std::span<const float> ares, std::span<const float> phase,
               std::span<float> sres);

// Cosine-weighted average of the impedances over `width` dipole lengths of
// `spacing` station numbers. Status 0; 1 with one station or bad station
// values (reported, at most six).
int flma_filter(float spacing, float width, std::span<const double> stations, float frequency,
                std::span<const float> ares, std::span<const float> phase, std::span<float> sres);

// Cosine-weighted average of the impedances over a window `width` skin depths
// long at each station, found by a root search; positions in metres from the
// dipole length `dipole_m` per `spacing` station numbers. Status 0; 1 with one
// station, bad station values or a failed search (reported).
int ama_filter(float spacing, float dipole_m, float width, std::span<const double> stations, float frequency,
               std::span<const float> ares, std::span<const float> phase, std::span<float> sres);

// The command for menu 40008 (TMA), 40009 (FLMA) and 40010 (AMA): asks for the settings,
// filters, shifts the curves and describes the filter in OutputTitle.
// Status 0; 1 on Cancel or failure, with the curves unchanged.
int static_filter(Survey& sv, int menu_id, int& DataChanged, int& StaticsChanged, std::string& OutputTitle);

}  // namespace kestrel
