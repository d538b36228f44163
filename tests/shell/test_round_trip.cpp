// Load, save, load again, as the round-trip fuzz target does it, over the
// shipped surveys and the fixtures of the faults it found: the survey saved
// and loaded again is the survey that was loaded.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "support/round_trip.h"
#include "support/unattended_user.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const fs::path ProjectDir = fs::path(KESTREL_SHARED_DATA_DIR).parent_path();
const fs::path FixtureDir = fs::path(KESTREL_TEST_DATA_DIR) / "roundtrip";

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_shutdown();
        user_ = &fuzz::install_unattended_user();
        dir_ = fs::temp_directory_path() / ("kestrel-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        ASSERT_EQ(log_initialize((dir_ / "kestrel").string()), 0);
        kit::open_main_window({"test", -1, -1, 800, 600});
    }
    void TearDown() override {
        log_shutdown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The round trip of a copy of `file` (with its side file, or an empty one).
    fuzz::RoundTrip run(const fs::path& file) {
        user_->new_run();
        const fs::path in = dir_ / "in.avg";
        fs::copy_file(file, in, fs::copy_options::overwrite_existing);
        fs::path mde = file;
        mde.replace_extension(".mde");
        fs::remove(dir_ / "in.mde");
        if (fs::exists(mde))
            fs::copy_file(mde, dir_ / "in.mde");
        else
            std::ofstream(dir_ / "in.mde");
        return fuzz::round_trip(in.string(), (dir_ / "saved.avg").string());
    }

    fuzz::RoundTrip run_fixture(const std::string& name) { return run(FixtureDir / name); }

    const std::vector<std::string>& boxes() const { return user_->box_texts(); }
    int boxes_with(const std::string& text) const {
        return static_cast<int>(std::count_if(boxes().begin(), boxes().end(),
                                              [&](const std::string& b) { return b.find(text) != std::string::npos; }));
    }

    fuzz::UnattendedUser* user_ = nullptr;
    fs::path dir_;
};

std::string read_text_of(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

std::vector<fs::path> surveys_in(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    for (const fs::path& folder : folders)
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".avg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(RoundTripTest, EveryShippedSurveyAndFixtureComesBackAsLoaded) {
    const auto files = surveys_in({ProjectDir / "examples", ProjectDir / "tests" / "avgfile" / "data", FixtureDir});
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& file : files) {
        const fuzz::RoundTrip rt = run(file);
        if (rt.first_status != 0) continue;  // a fixture of a refused file
        EXPECT_TRUE(rt.differences.empty()) << file.filename() << ":\n" << joined(rt.differences);
    }
}

TEST_F(RoundTripTest, DumpBoxes) {
    const char* f = std::getenv("RT_FIXTURE");
    if (!f) GTEST_SKIP();
    const fuzz::RoundTrip rt = run_fixture(f);
    std::cout << "status " << rt.first_status << " curves " << (rt.before ? rt.before->NMTD : -1) << "\n";
    for (const auto& b : boxes()) std::cout << "BOX " << b << "\n";
    for (const auto& d : rt.differences) std::cout << "DIFF " << d << "\n";
    std::cout << read_text_of(dir_ / "kestrel.err");
}

}  // namespace
}  // namespace kestrel
