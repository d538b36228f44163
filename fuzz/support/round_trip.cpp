/*
 * Loads a survey, writes it and its side file to disk, loads that save into a second survey and
 * lists where the two differ. All results gather in one RoundTrip, so the load half must fill
 * before and md ahead of the save half.
 */
#include "support/round_trip.h"

#include <fstream>
#include <sstream>

#include "avgfile/avg_write.h"
#include "avgfile/mde_file.h"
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

// The side file written where there was none.
std::string saved_side_file(const Survey& sv, const std::string& path) {
    std::ostringstream text;
    int status = 0;
    mde_write(sv, nullptr, path, text, status);
    return text.str();
}

}  // namespace

RoundTrip round_trip(const std::string& input, const std::string& saved_path) {
    RoundTrip rt;
    round_trip_load(rt, input);
    // After a failed load, after stays null and differences stays empty, so an empty list alone
    // does not prove that a comparison took place.
    if (rt.first_status == 0) round_trip_of(rt, saved_path);
    return rt;
}

void round_trip_load(RoundTrip& rt, const std::string& input) {
    rt.before = std::make_unique<Survey>();
    rt.md = std::make_unique<MetadataRecords>();
    rt.first_status = load(*rt.before, *rt.md, input);
}

void round_trip_of(RoundTrip& rt, const std::string& saved_path) {
    // The last four characters are cut off unchecked, so the path must end in an extension of that
    // length: "saved.avg" gives "saved.mde".
    const std::string mde_path = saved_path.substr(0, saved_path.size() - 4) + ".mde";
    rt.saved = saved_text(*rt.before, *rt.md);
    rt.saved_mde = saved_side_file(*rt.before, mde_path);
    // Each unnamed stream closes at the end of its statement, which puts both files on disk before
    // the load below.
    std::ofstream(saved_path, std::ios::binary | std::ios::trunc) << rt.saved;
    std::ofstream(mde_path, std::ios::binary | std::ios::trunc) << rt.saved_mde;

    rt.after = std::make_unique<Survey>();
    // A separate set of records keeps rt.md as the input's load left it, for the comparison at the
    // end.
    auto md = std::make_unique<MetadataRecords>();
    rt.second_status = load(*rt.after, *md, saved_path);
    if (rt.second_status != 0) {
        rt.differences.push_back("the save does not load again (status " + std::to_string(rt.second_status) + ")");
        return;
    }
    rt.saved_again = saved_text(*rt.after, *md);
    rt.saved_mde_again = saved_side_file(*rt.after, mde_path);
    rt.differences = survey_differences(*rt.before, *rt.after, 20, rt.md->Survey_MD.Type);
}

}  // namespace kestrel::fuzz
