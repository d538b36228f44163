// What a save and reload may change in a survey: nothing beyond the rounding
// of the edit descriptor each value is written with. The differences in the
// line header, the curves (header and points), the receiver-station entries
// and the transmitters, one text each.
#pragma once

#include <string>
#include <vector>

#include "survey/mtd_data.h"

namespace kestrel::fuzz {

// At most `limit` differences between the survey as loaded (`before`) and as
// loaded again from its save (`after`), of the survey type (a Survey.Type
// code, 3 CSAMT) the load gave.
std::vector<std::string> survey_differences(const Survey& before, const Survey& after, std::size_t limit = 20,
                                            int survey_type = 3);

}  // namespace kestrel::fuzz
