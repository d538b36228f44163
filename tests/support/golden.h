// Comparison of a writer's text with its golden file. With
// KESTREL_UPDATE_GOLDEN set in the environment the golden file is rewritten
// from the text instead (check the difference by hand before committing it).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace kestrel::testing {

inline void expect_golden_file(const std::filesystem::path& path, const std::string& text) {
    if (std::getenv("KESTREL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::ifstream in(path, std::ios::binary);
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(golden, text) << "differs from " << path;
}

}  // namespace kestrel::testing
