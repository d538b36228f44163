/*
 * Gives each test a randomly numbered temporary folder with its own log, and takes both away
 * afterwards.
 */
#include "support/kit_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "foundation/log_file.h"
#include "resources/resource_table.h"

namespace kestrel::testing {

void KitTest::SetUp() {
    // Closes a log left open before, so that this test's log starts in its own folder.
    log_shutdown();
    ui_ = &kit::install_scripted(resource_table());
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("kestrel-test-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    ASSERT_EQ(log_initialize((dir_ / "kestrel").string()), 0);
}

void KitTest::TearDown() {
    log_shutdown();
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string KitTest::read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void KitTest::write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The file name follows from the "kestrel" stem given to log_initialize.
std::string KitTest::log_text() const { return read_text(dir_ / "kestrel.log"); }
std::string KitTest::err_text() const { return read_text(dir_ / "kestrel.err"); }

}  // namespace kestrel::testing
