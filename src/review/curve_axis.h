// The apparent-resistivity axis of the curve review pages: an asinh10
// transform that is logarithmic well above its scale s, linear near zero and
// defined for negative values, its tick marks and labels, and the nice step
// of its linear part.
#pragma once

#include <array>
#include <string>

namespace kestrel {

// asinh(value / (2 s)) / ln 10, and its inverse.
float fypofyd(float value, float s);
float fydofyp(float t, float s);

// Nice axis start, end and step for about n intervals from xmin to xmax
// (steps 1, 2 or 5 times a power of ten).
void plt_tidy_axis(float xmin, float xmax, float n, float& start, float& end, float& step);

// Ticks of an asinh10 axis, positions in transformed units.
struct AsinhTicks {
    static constexpr int MaxMajor = 32;
    static constexpr int MaxMinor = 290;
    int nmajor = 0;
    std::array<float, MaxMajor> major{};
    std::array<std::string, MaxMajor> labels;  // 8 characters each
    int nminor = 0;
    std::array<float, MaxMinor> minor{};
};

// The ticks of an axis from ymin to ymax (ohm-m) with scale 10^e, drawn
// `height` cm high: the linear part around zero in nice steps when it is
// more than 4 cm high, else at zero alone; a major tick at each power of ten
// (negative ones with left-justified labels) with minor ticks at its
// multiples 1 to 9.
AsinhTicks asinh10_ticks(float ymin, float ymax, int e, float height);

}  // namespace kestrel
