// The station file ".stn" and the look-ups on what was read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "support/fuzz_env.h"
#include "survey/stn_file.h"

// Reads the bytes into a station file and, when the read returns 0, queries it for 15 pairs of
// line and station and for the trend of each line. The answers are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    auto stn = std::make_unique<StationFile>();
    if (stn_read_stream(*stn, in, "survey.stn", 10.0, {90.0f, 0.0f, 0.0f}, 1) != 0) return 0;
    for (double line : {10.0, 0.0, -1.0}) {
        for (double s : {-1.0E9, 0.0, 100.0, 100.5, 1.0E9}) {
            // These start from zero for each station, but within one pass xyz and info go from
            // look-up to look-up with whatever the earlier one left there.
            std::array<double, 3> xyz{};
            std::array<float, 3> hpr{};
            std::array<int, 2> info{};
            float ex = 0, ey = 0, hx = 0, hy = 0, depth = 0;
            std::string name;
            stn_get_dxyz(*stn, s, line, xyz, info);
            stn_get_fhpr(*stn, s, line, hpr, info);
            stn_get_cmpazm(*stn, s, line, ex, ey, hx, hy, info);
            stn_get_dxyzfd(*stn, s, line, xyz, depth, info);
            stn_get_sstnname(*stn, s, line, name);
        }
        double s0 = 0, x0 = 0, y0 = 0;
        float azm = 0, along_min = 0, along_max = 0;
        stn_get_trend(*stn, line, s0, x0, y0, azm, along_min, along_max);
    }
    return 0;
}
