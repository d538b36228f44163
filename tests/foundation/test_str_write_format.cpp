// The edit-descriptor engine against gfortran's own output: the table in
// data/edit_descriptors.txt was written by data/edit_descriptors.f90
// (gfortran 12), one value and format per line.
#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/str_write.h"

namespace kestrel {
namespace {

struct OracleCase {
    std::string kind, value, format, expected;
};

std::vector<OracleCase> read_oracle() {
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/edit_descriptors.txt");
    std::vector<OracleCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        OracleCase c;
        std::size_t a = line.find('|'), b = line.find('|', a + 1);
        // The format holds no '|', the output may hold anything up to the final '|'.
        std::size_t f = line.find(")|", b + 1);
        if (a == std::string::npos || b == std::string::npos || f == std::string::npos) continue;
        c.kind = line.substr(0, a);
        c.value = line.substr(a + 1, b - a - 1);
        c.format = line.substr(b + 1, f + 1 - b - 1);
        c.expected = line.substr(f + 2, line.size() - (f + 2) - 1);
        cases.push_back(c);
    }
    return cases;
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(FortranWrite, MatchesGfortranTable) {
    const auto cases = read_oracle();
    ASSERT_GT(cases.size(), 4000u);
    int failures = 0;
    for (const auto& c : cases) {
        if (c.expected == "!error") continue;  // gfortran's own buffer limit for F0.d of huge values
        std::optional<std::string> got;
        if (c.kind == "r4") {
            const auto bits = static_cast<std::uint32_t>(std::stoul(c.value, nullptr, 16));
            got = fortran_write(c.format, {FormatItem(std::bit_cast<float>(bits))});
        } else if (c.kind == "r8") {
            const auto bits = static_cast<std::uint64_t>(std::stoull(c.value, nullptr, 16));
            got = fortran_write(c.format, {FormatItem(std::bit_cast<double>(bits))});
        } else {
            got = fortran_write(c.format, {FormatItem(static_cast<long long>(std::stoll(c.value)))});
        }
        ASSERT_TRUE(got.has_value()) << c.kind << " " << c.value << " " << c.format;
        if (rtrim(*got) != c.expected) {
            ADD_FAILURE() << c.kind << " " << c.value << " " << c.format << ": got '" << rtrim(*got) << "', gfortran '"
                          << c.expected << "'";
            if (++failures > 40) return;
        }
    }
}

}  // namespace
}  // namespace kestrel
