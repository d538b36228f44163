// The EM-component table "<base>EM.csv": per receiver station and frequency
// the transmitter's position, current, azimuth and length, the station's
// position, and the magnitude, phase and their errors of Ex, Ey, Bx, By and
// Bz, the magnitudes normalised by the transmitter length.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "foundation/prm_data.h"
#include "interaction/cft_data.h"
#include "survey/mtd_data.h"
#include "survey/stn_file.h"

namespace kestrel {

inline constexpr int EMComponents = 5;  // Ex, Ey, Bx, By, Bz

// One station's values, by frequency (ascending) and component.
struct EMComponentTable {
    int nf = 0;
    std::array<float, MaxFreq> freq{};
    std::array<float, MaxFreq> current{};
    using Values = std::array<std::array<float, EMComponents>, MaxFreq>;
    Values mag{}, pcterr{}, phz{}, perr{};
};

// Station j (0-based) from its Zxy (Ex, By), Zyx (Ey, Bx) and Tzx (Bz)
// curves. Status 1 when j is out of range.
int csem_load_data(const Survey& sv, int j, EMComponentTable& t);

// The table's text.
void csem_write_csv_stream(std::ostream& out, const Survey& sv);

// Completes missing station positions from the station file, then writes
// the file through a temporary file. Status 0; 1 when there is no station,
// the station file is refused, or the file cannot be written (reported).
int csem_write_csv(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile,
                   const std::string& path);

}  // namespace kestrel
