// The sounding file ".avg": the whole load of a survey line (count, read and
// the survey-model update after it), as a user's Open runs it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "metadata/mdp_data.h"
#include "shell/mtd_io.h"
#include "support/fuzz_env.h"
#include "survey/mtd_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    const std::string path = fuzz::fuzz_file(data, size, "survey.avg");
    auto sv = std::make_unique<Survey>();
    auto md = std::make_unique<MetadataRecords>();
    mdp_initialize(*md);
    get_data(*sv, *md, path);
    return 0;
}
