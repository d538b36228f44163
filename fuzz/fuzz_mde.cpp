// The metadata side file ".mde".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>

#include "avgfile/mde_file.h"
#include "metadata/mdp_data.h"
#include "support/fuzz_env.h"
#include "survey/mtd_data.h"

// Reads the bytes from memory as a side file into a survey and records created for this one input
// and freed when it ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    std::istringstream in{std::string(fuzz::as_text(data, size))};
    auto sv = std::make_unique<Survey>();
    auto md = std::make_unique<MetadataRecords>();
    // The records are initialized before the read fills them.
    mdp_initialize(*md);
    mde_read(*sv, *md, in, "survey.mde");
    return 0;
}
