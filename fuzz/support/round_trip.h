// Load, save, load again: a sounding file loaded as Open loads it, saved
// with the sounding-file writer and the side file a save into a new folder
// writes beside it, and the save loaded the same way. The user in front of
// the kit answers every question of both loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "metadata/mdp_data.h"
#include "survey/mtd_data.h"

namespace kestrel::fuzz {

struct RoundTrip {
    int first_status = 0;         // of the load of the input; nothing else is done when nonzero
    int second_status = 0;        // of the load of the save
    std::string saved;            // the text the save wrote
    std::string saved_again;      // the text a save of the reload writes
    std::string saved_mde;        // the side file the save wrote
    std::string saved_mde_again;  // the side file a save of the reload writes
    std::unique_ptr<Survey> before, after;
    std::unique_ptr<MetadataRecords> md;  // of the load of the input
    std::vector<std::string> differences;
};

// `input` is loaded; the save goes to `saved_path` (".avg").
RoundTrip round_trip(const std::string& input, const std::string& saved_path);
// The two halves of it. The load of `input` into `rt.before` and `rt.md`,
// its status in `rt.first_status`; then the survey there, as the load or a
// command after it left it, saved, loaded again, saved again and compared.
void round_trip_load(RoundTrip& rt, const std::string& input);
void round_trip_of(RoundTrip& rt, const std::string& saved_path);

}  // namespace kestrel::fuzz
