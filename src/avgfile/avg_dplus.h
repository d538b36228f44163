// The derived curves as sounding files: the D+ interpolated curves
// ("<base>dp.avg") and the curves of |Z| from the phase slope
// ("<base>ps.avg"). Both have a fixed column set and one label line per
// curve; neither file is backed up.
#pragma once

#include <ostream>
#include <string_view>

#include "avgfile/avg_write.h"

namespace kestrel {

inline constexpr std::string_view AvgTitleDPlus = " D+ interpolation to equal-interval frequencies on ";

// The transmitter current written for a derived curve: -1 (natural source)
// for a curve without a controlled source; else the median of the curve's
// measured currents from 0 to 10000, or 1 when it has none, so that the file
// reads back with the curve's transmitter.
float avg_curve_tx_current(const MTDRecord& c);

// The D+ file to a stream. Status 0, or 1 when a curve was left out.
int avg_write_dplus(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                    std::string_view date);
// The Z-from-phase file to a stream. Status as avg_write_dplus.
int avg_write_ps(std::ostream& out, const Survey& sv, const MetadataRecords& md, std::string_view OutputTitle,
                 std::string_view date);

// "<base>dp.avg". Status 0; 1 when there is no curve, no D+ result or no D+
// frequency (said in the log), when a curve was left out, or when the file
// could not be written.
int Avg_Write_DPlus(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle);
// "<base>ps.avg". Status as Avg_Write_DPlus.
int Avg_Write_PS(const Survey& sv, const MetadataRecords& md, std::string_view path, std::string_view OutputTitle);

}  // namespace kestrel
