// The round trip of the fuzz target as a test fixture: a copy of a sounding
// file loaded by the unattended user in a folder of the test's own, saved and
// loaded again; or loaded alone, for a command to run before the round trip.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/log_file.h"
#include "kit/kit.h"
#include "support/round_trip.h"
#include "support/unattended_user.h"

namespace kestrel::testing {

inline const std::filesystem::path ProjectDir = std::filesystem::path(KESTREL_SHARED_DATA_DIR).parent_path();
inline const std::filesystem::path FixtureDir = std::filesystem::path(KESTREL_TEST_DATA_DIR) / "roundtrip";

inline std::string read_text_of(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_shutdown();
        user_ = &fuzz::install_unattended_user();
        dir_ = std::filesystem::temp_directory_path() / ("kestrel-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        ASSERT_EQ(log_initialize((dir_ / "kestrel").string()), 0);
        kit::open_main_window({"test", -1, -1, 800, 600});
    }
    void TearDown() override {
        log_shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The round trip of a copy of `file` (with its side file, or an empty one).
    fuzz::RoundTrip run(const std::filesystem::path& file) {
        fuzz::RoundTrip rt = load(file);
        if (rt.first_status == 0) fuzz::round_trip_of(rt, saved_path());
        return rt;
    }
    fuzz::RoundTrip run_fixture(const std::string& name) { return run(FixtureDir / name); }

    // The load of a copy of `file` alone; fuzz::round_trip_of(rt, saved_path())
    // goes on from there.
    fuzz::RoundTrip load(const std::filesystem::path& file) {
        namespace fs = std::filesystem;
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
        fuzz::RoundTrip rt;
        fuzz::round_trip_load(rt, in.string());
        return rt;
    }
    std::string saved_path() const { return (dir_ / "saved.avg").string(); }

    const std::vector<std::string>& boxes() const { return user_->box_texts(); }
    int boxes_with(const std::string& text) const {
        return static_cast<int>(std::count_if(boxes().begin(), boxes().end(),
                                              [&](const std::string& b) { return b.find(text) != std::string::npos; }));
    }
    // The run log's text so far.
    std::string log_text() const { return read_text_of(dir_ / "kestrel.log"); }

    fuzz::UnattendedUser* user_ = nullptr;
    std::filesystem::path dir_;
};

}  // namespace kestrel::testing
