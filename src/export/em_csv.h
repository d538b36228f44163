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
// Room for every frequency of a station's three curves, however few of them
// coincide.
inline constexpr int EMTableFreq = 3 * MaxFreq;

// One station's values, by frequency (ascending) and component: magnitudes,
// errors in percent, phases and phase errors in milliradians.
struct EMComponentTable {
    int nf = 0;
    std::array<float, EMTableFreq> freq{};
    std::array<float, EMTableFreq> current{};
    using Values = std::array<std::array<float, EMComponents>, EMTableFreq>;
    Values mag{}, pcterr{}, phz{}, perr{};
};

// Station j (0-based) from its Zxy (Ex, By), Zyx (Ey, Bx) and Tzx (Bz)
// curves. Status 1 when j is out of range.
int csem_load_data(const Survey& sv, int j, EMComponentTable& t);

// Turns the horizontal pairs Ex, Ey and Bx, By of every frequency by
// `degrees`: a1' = cos t a1 - sin t a2, a2' = sin t a1 + cos t a2 on the
// complex values, the variances ((pct + 0.1 perr) 0.01 |a|)^2 carried the
// same way, each phase error 10 times its new error percent. A pair with a
// member lacking magnitude or phase becomes missing as a whole; a pair with
// a member lacking an error keeps its turned values with missing errors.
// Bz is left as it is. Status 0.
int csem_rotate_data(float degrees, EMComponentTable& t);

// The table's text.
void csem_write_csv_stream(std::ostream& out, const Survey& sv);

// Completes missing station positions from the station file, then writes
// the file through a temporary file. Status 0; 1 when there is no station,
// the station file is refused, or the file cannot be written (reported).
int csem_write_csv(Survey& sv, StationFile& stn, const ColourFillTable& cft, const std::string& DataFile,
                   const std::string& path);

}  // namespace kestrel
