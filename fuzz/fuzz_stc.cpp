// The static-correction file ".stc".
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "corrections/stc_file.h"
#include "support/fuzz_env.h"

// Reads the input bytes from memory into rows made anew for each run, and returns 0 whatever the
// reader makes of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    StcRows rows;
    stc_read(rows, in, "survey.stc");
    return 0;
}
