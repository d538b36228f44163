// The default orientation of the EM components, which the line header
// gives, and the stations and curves that take it.
#pragma once

#include <array>

#include "survey/mtd_data.h"

namespace kestrel {

// Heading, pitch and roll of the line header's default orientation: x along
// `XAzimuth`, z up (roll 0) or down (roll 180) as `ZPositive` says.
std::array<float, 3> csline_default_hpr(const CSLineRecord& line);

// Whether a file or the user gave the line's x azimuth or sense of z, so that
// its default orientation is saved: a reload takes it back from the saves.
bool csline_orientation_given(const CSLineRecord& line);

// Every station and every curve it lists take the default orientation, with
// source level 1.
void mtd_set_default_orientation(Survey& sv);

// The stations and curves whose orientation nobody gave (source level 0)
// take the default orientation and keep level 0, so that no save writes it.
// Without an x azimuth they keep their heading.
void mtd_follow_default_orientation(Survey& sv);

}  // namespace kestrel
