// Automatic tick positions and labels of the plot layer's axes.
#pragma once

#include <string>
#include <vector>

namespace kit {

struct TickSet {
    std::vector<double> major;
    std::vector<std::string> labels;  // one per major tick
    std::vector<double> minor;
};

// Nice steps of 1, 2 or 5 times a power of ten, at most `intervals` of them
// (held to 2 .. 10) where the range allows, with 4 or 5 minor intervals each.
TickSet linear_ticks(double lo, double hi, double intervals);
// Decades 10^k numbered, with minor ticks at 2..9 x 10^k; at most about 12
// numbered decades. A range without two decades in it numbers its 1..9 x 10^k.
TickSet decade_ticks(double lo, double hi);
// A tick value written for a given step: as many decimals as the step needs.
std::string tick_label(double value, double step);
// 10^k written out for -4 <= k <= 6 ("0.001", "1000"), else as "1E+7", "1E-5".
std::string decade_label(int k);

}  // namespace kit
