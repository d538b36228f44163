// Comparison of a writer's text with its golden file in tests/avgfile/data
// (support/golden.h).
#pragma once

#include <string>

#include "support/golden.h"
#include "test_avg_write_survey.h"

namespace kestrel::testing {

inline void expect_golden(const std::string& name, const std::string& text) {
    expect_golden_file(golden_path(name), text);
}

}  // namespace kestrel::testing
