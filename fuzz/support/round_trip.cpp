#include "support/round_trip.h"

#include <fstream>
#include <sstream>

#include "avgfile/avg_write.h"
#include "shell/mtd_io.h"
#include "support/survey_diff.h"

namespace kestrel::fuzz {

namespace {

int load(Survey& sv, MetadataRecords& md, const std::string& path) {
    mdp_initialize(md);
    return get_data(sv, md, path);
}

std::string saved_text(const Survey& sv, const MetadataRecords& md) {
    std::ostringstream text;
    avg_write_csamt(text, sv, md, "", "01/01/27");
    return text.str();
}

}  // namespace

RoundTrip round_trip(const std::string& input, const std::string& saved_path) {
    RoundTrip rt;
    round_trip_load(rt, input);
    if (rt.first_status == 0) round_trip_of(rt, saved_path);
    return rt;
}

void round_trip_load(RoundTrip& rt, const std::string& input) {
    rt.before = std::make_unique<Survey>();
    rt.md = std::make_unique<MetadataRecords>();
    rt.first_status = load(*rt.before, *rt.md, input);
}

void round_trip_of(RoundTrip& rt, const std::string& saved_path) {
    rt.saved = saved_text(*rt.before, *rt.md);
    std::ofstream(saved_path, std::ios::binary | std::ios::trunc) << rt.saved;
    std::ofstream(saved_path.substr(0, saved_path.size() - 4) + ".mde", std::ios::trunc);

    rt.after = std::make_unique<Survey>();
    auto md = std::make_unique<MetadataRecords>();
    rt.second_status = load(*rt.after, *md, saved_path);
    if (rt.second_status != 0) {
        rt.differences.push_back("the save does not load again (status " + std::to_string(rt.second_status) + ")");
        return;
    }
    rt.saved_again = saved_text(*rt.after, *md);
    rt.differences = survey_differences(*rt.before, *rt.after, 20, rt.md->Survey_MD.Type);
}

}  // namespace kestrel::fuzz
