// The inversion static-shift table "*ARS.csv".
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "corrections/ars_file.h"
#include "support/fuzz_env.h"

// Parses the input bytes, held in memory, into a table made anew for each run, and returns 0
// whatever the reader makes of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    ArsTable table;
    ars_read(table, in, "surveyARS.csv");
    return 0;
}
