// Metadata lines ("$Group.Key = value") one by one through the group
// parser, at the sounding file's level, into one set of records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "metadata/md_keys.h"
#include "metadata/mdp_data.h"
#include "support/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    fuzz::fuzz_setup();
    auto md = std::make_unique<MetadataRecords>();
    mdp_initialize(*md);
    std::string_view text = fuzz::as_text(data, size);
    int nline = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        mdp_from_mde(*md, ++nline, text.substr(0, end), LevelAvg);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
