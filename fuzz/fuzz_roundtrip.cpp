// Load, save, load again: the sounding file loaded as a user's Open loads it
// (every box accepted), saved with the sounding-file writer and loaded from
// the save, is the same survey within the rounding of the writer's edit
// descriptors. Any difference is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/fuzz_env.h"
#include "support/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    const std::string input = fuzz::fuzz_file(data, size, "survey.avg");
    std::ofstream(fuzz::fuzz_dir() + "/survey.mde", std::ios::trunc);
    const fuzz::RoundTrip rt = fuzz::round_trip(input, fuzz::fuzz_dir() + "/saved.avg");
    if (rt.differences.empty()) return 0;
    std::fprintf(stderr, "The survey saved and loaded again differs from the one loaded:\n");
    for (const std::string& d : rt.differences) std::fprintf(stderr, "  %s\n", d.c_str());
    std::fprintf(stderr, "--- the save:\n%s---\n", rt.saved.c_str());
    std::abort();
}
