// Reader of the oracle fixture tables in tests/numerics/data: one "key: v1 v2 ..."
// line per vector, with blank lines and '#' comment lines skipped. The values
// are read as double and converted to T.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::testing {

template <typename T>
std::map<std::string, std::vector<T>> read_fixture_table(const std::string& name) {
    std::map<std::string, std::vector<T>> cases;
    std::ifstream in(std::string(KESTREL_TEST_DATA_DIR) + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        std::istringstream values(line.substr(colon + 1));
        std::vector<T>& v = cases[line.substr(0, colon)];
        for (double d; values >> d;) v.push_back(static_cast<T>(d));
    }
    return cases;
}

}  // namespace kestrel::testing
