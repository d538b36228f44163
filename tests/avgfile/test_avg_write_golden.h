// Comparison of a writer's text with its golden file in tests/avgfile/data.
// With KESTREL_UPDATE_GOLDEN set in the environment the golden file is
// rewritten from the text instead (check the difference by hand before
// committing it).
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "test_avg_write_survey.h"

namespace kestrel::testing {

inline void expect_golden(const std::string& name, const std::string& text) {
    const std::filesystem::path path = golden_path(name);
    if (std::getenv("KESTREL_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(read_file_text(path), text) << "differs from " << path;
}

}  // namespace kestrel::testing
