// The capacitive-coupling parameter file ".wcc" and the look-up of rows.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "corrections/wcc_file.h"
#include "support/fuzz_env.h"

// Reads the bytes into a table and, only when the read returns 0, looks up 40 pairs of station and
// c in it, with stations as far out as 1.0E300 either way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    WCCTable table;
    if (wcc_read(table, in, "survey.wcc") != 0) return 0;
    for (int c = 0; c <= 9; ++c)
        for (double s : {-1.0E300, 0.0, 100.0, 1.0E300}) wcc_get_iwcc(table, s, c, 0.6);
    return 0;
}
